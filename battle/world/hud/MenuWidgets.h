/*
 * Gives menu code typed access to the parts of an entry's scene object. The wrappers are plain
 * values, not components: copying one copies its references, and both copies act on the same scene
 * object. UIButton extends UIObject, and the select and perk items extend UIButton. Parts are
 * looked up once, during construction, so a child added or renamed later is not noticed. Pointer
 * events arrive by a separate route, through a UIItemCallback component that SetCallback puts on
 * the root.
 */
#pragma once

#include "battle/world/hud/UI.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Kestrix_UI {

/// Relays the pointer events of its object.
class UIItemCallback : public Engine::Component,
                       public Engine::PointerEnterHandler,
                       public Engine::PointerExitHandler,
                       public Engine::PointerDownHandler,
                       public Engine::PointerUpHandler {
public:
    using Hover = Engine::Callback<void(Engine::SceneObject&)>;
    using Press = Engine::Callback<void(Engine::SceneObject&, int pointerId)>;

    static void Describe(Engine::Type<UIItemCallback>& type);

    // The hover callbacks receive just the object; the press callbacks also get the pointer id,
    // which tells several touches apart.
    void OnPointerEnter(Engine::PointerEventData&) override { enterCB(Owner()); }
    void OnPointerExit(Engine::PointerEventData&) override { exitCB(Owner()); }
    void OnPointerDown(Engine::PointerEventData& event) override { downCB(Owner(), event.pointerId); }
    void OnPointerUp(Engine::PointerEventData& event) override { upCB(Owner(), event.pointerId); }

    // SetCallback fills in all four together.
    Hover enterCB, exitCB;
    Press downCB, upCB;
};

/// A menu entry's parts, found among its object's children by name. Each constructor runs its own class's Init after
/// its base's.
class UIObject {
public:
    explicit UIObject(Engine::SceneObject& root);
    static UIObject Clone(Engine::SceneObject& source, const std::string& name = "", Vector3 posOffset = {});

    // Sets the whole group at once, so pass every callback the entry needs in the same call.
    void SetCallback(UIItemCallback::Hover enter, UIItemCallback::Hover exit, UIItemCallback::Press down,
                     UIItemCallback::Press up);

    Ref<Engine::SceneObject> rootObj;
    Ref<Engine::RectTransform> rectT;
    // From the root itself, while imgIcon and label come from its children "Image" and "Text".
    Ref<Engine::Image> imgRoot;
    Ref<Engine::Image> imgIcon;
    Ref<Engine::Text> label;
    // Null until SetCallback has run.
    Ref<UIItemCallback> itemCallback;

protected:
    /// The last child of that name.
    Ref<Engine::SceneObject> Child(std::string_view name) const;
    // Null if the child is missing or has no such component, so a caller cannot tell the two cases
    // apart.
    template <class T>
    Ref<T> Part(std::string_view name) const
    {
        const Ref<Engine::SceneObject> child = Child(name);
        return child ? child->GetComponent<T>() : nullptr;
    }

private:
    void Init();
};

// Adds the button, two further labels and three highlight images to the basic parts.
class UIButton : public UIObject {
public:
    explicit UIButton(Engine::SceneObject& root);
    static UIButton Clone(Engine::SceneObject& source, const std::string& name = "", Vector3 posOffset = {});

    /// Activating also turns the hover and disabled highlights off.
    void SetActive(bool active);

    Ref<Engine::Text> labelAlt;
    Ref<Engine::Text> labelAlt2;
    // The root's button, unless UISelectItem replaces it with the one on buttonObj.
    Ref<Engine::Button> button;
    Ref<Engine::Image> imgHoverHighlight;
    Ref<Engine::Image> imgDisHighlight;
    Ref<Engine::Image> imgHighlight;

private:
    void Init();
};

// A button with a selection mark, whose clickable part may be a separate child.
class UISelectItem : public UIButton {
public:
    explicit UISelectItem(Engine::SceneObject& root);
    static UISelectItem Clone(Engine::SceneObject& source, const std::string& name = "", Vector3 posOffset = {});

    Ref<Engine::SceneObject> selectHighlight;
    // Null when the entry has no child "ButtonSelect"; button then still refers to the root's.
    Ref<Engine::SceneObject> buttonObj;

private:
    void Init();
};

// A button with marks for the states of a perk and a connector. Construction changes the scene: it
// hides the selection mark and, if both connector parts exist, moves them out of the item.
class UIPerkItem : public UIButton {
public:
    explicit UIPerkItem(Engine::SceneObject& root);
    static UIPerkItem Clone(Engine::SceneObject& source, const std::string& name = "", Vector3 posOffset = {});

    // Not set by construction; it stays -1 until the code that uses the item assigns it.
    int perkID = -1;
    Ref<Engine::SceneObject> selectHighlight;
    Ref<Engine::SceneObject> purchasedHighlight;
    Ref<Engine::SceneObject> unavailableHighlight;
    // When both parts exist, this one ends up inactive under connectorBG, which itself sits beside
    // the item under the same parent. Code that hides or destroys the item has to handle
    // connectorBG separately.
    Ref<Engine::SceneObject> connector;
    Ref<Engine::SceneObject> connectorBG;

private:
    void Init();
};

} // namespace Kestrix_UI
