#pragma once

#include "engine/scene/SceneObject.h"

/// Shows another object some time after each enabling, and hides it again when disabled.
class DelayObject : public Engine::Component {
public:
    static void Describe(Engine::Type<DelayObject>& type);

    float DyTime = 0; ///< Game seconds.
    Ref<Engine::Transform> m_AttachObj;

private:
    void OnEnable() override { Rewind(); }
    void OnFrame() override;
    void OnDisable() override { Rewind(); }
    void Rewind();

    float m_DTime = 0;
};
