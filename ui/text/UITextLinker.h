#pragma once

#include "engine/ui/text/Text.h"

/// Gives the text control on its object the text of another, in every frame.
class UITextLinker : public Engine::Component {
public:
    static void Describe(Engine::Type<UITextLinker>& type);

    Ref<Engine::Text> LinkText;

private:
    void OnCreate() override { text = GetComponent<Engine::Text>(); }
    void OnFrame() override;

    Ref<Engine::Text> text;
};
