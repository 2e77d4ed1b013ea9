#pragma once

#include "engine/scene/Component.h"

class UIText;

/// Keeps the UIText on its object showing what the one on its parent shows, looking about ten times a second.
class UITextCopy : public Engine::Component {
public:
    static void Describe(Engine::Type<UITextCopy>& type);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<UIText> m_Parent;
    Ref<UIText> m_Text;
    float m_Dtime = 0;
};
