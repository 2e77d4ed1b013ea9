#pragma once

#include "battle/world/hud/UI.h"

namespace Kestrix_UI {

/// A stack of short messages that zoom in, hold and fade, mostly on the real clock.
class UIMessage : public Engine::Component {
public:
    static void Describe(Engine::Type<UIMessage>& type);
    /// A clear colour stands for the template's.
    static void Display(const std::string& message, Color color = Color::Clear);

    static inline Ref<UIMessage> instance;
    bool enableZoom = true;
    bool fadeOut = true;
    bool scaleDown = true;
    Ref<Engine::SceneObject> msgObj; ///< The template: an object with a text.

private:
    void OnCreate() override;
    void OnStart() override;

    void Post(const std::string& message, Color color);
    Engine::Sequence Live(Ref<Engine::Transform> message);
    void ScaleTo(Engine::Transform& message, float scale, float duration);

    List<Ref<Engine::Transform>> msgTList; ///< Oldest first.
    int msgCounter = 1;
    Color defaultColor = Color::White;
};

} // namespace Kestrix_UI
