#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Where sounds with a place are heard from. Flat sounds need no listener.
class AudioListener : public Component {
public:
    /// The one that has been enabled for the longest; null without any.
    static Ref<AudioListener> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
