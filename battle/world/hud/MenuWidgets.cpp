/*
 * Builds the wrappers for menu entries and fills in their references. A Clone copies a scene
 * object through UI::Clone and passes the copy to the matching constructor. The constructors run
 * from UIObject down to the derived class, and each Init adds its own parts with Child or Part. A
 * part that is absent is left null, so code that uses one has to test it first. UIPerkItem also
 * rearranges the scene objects it finds.
 */
#include "battle/world/hud/MenuWidgets.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

namespace Kestrix_UI {

ENGINE_TYPE(UIItemCallback, Engine::Component);

void UIItemCallback::Describe(Engine::Type<UIItemCallback>& type)
{
    type.Holds(&UIItemCallback::enterCB, &UIItemCallback::exitCB, &UIItemCallback::downCB, &UIItemCallback::upCB);
}

// Init is not virtual: each class hides its base's version, and each constructor calls its own. A
// UISelectItem therefore runs three of them, from UIObject's to its own.
UIObject::UIObject(Engine::SceneObject& root) : rootObj(root)
{
    Init();
}

UIButton::UIButton(Engine::SceneObject& root) : UIObject(root)
{
    Init();
}

UISelectItem::UISelectItem(Engine::SceneObject& root) : UIButton(root)
{
    Init();
}

UIPerkItem::UIPerkItem(Engine::SceneObject& root) : UIButton(root)
{
    Init();
}

// The derived classes each have their own Clone, because this one would return a plain UIObject
// without their parts.
UIObject UIObject::Clone(Engine::SceneObject& source, const std::string& name, Vector3 posOffset)
{
    return UIObject(*UI::Clone(source, name, posOffset));
}

UIButton UIButton::Clone(Engine::SceneObject& source, const std::string& name, Vector3 posOffset)
{
    return UIButton(*UI::Clone(source, name, posOffset));
}

UISelectItem UISelectItem::Clone(Engine::SceneObject& source, const std::string& name, Vector3 posOffset)
{
    return UISelectItem(*UI::Clone(source, name, posOffset));
}

UIPerkItem UIPerkItem::Clone(Engine::SceneObject& source, const std::string& name, Vector3 posOffset)
{
    return UIPerkItem(*UI::Clone(source, name, posOffset));
}

Ref<Engine::SceneObject> UIObject::Child(std::string_view name) const
{
    Ref<Engine::SceneObject> found;
    // The loop does not stop at a match, so a later child replaces an earlier one. It visits
    // direct children, not deeper ones, and the result is null when no name matches.
    for (Engine::Transform* child = rootObj->GetTransform().FirstChild(); child; child = child->NextSibling())
        if (child->Name() == name)
            found = child->Owner();
    return found;
}

void UIObject::Init()
{
    rectT = Engine::RectTransform::Of(*rootObj);
    imgRoot = rootObj->GetComponent<Engine::Image>();
    imgIcon = Part<Engine::Image>("Image");
    label = Part<Engine::Text>("Text");
}

void UIObject::SetCallback(UIItemCallback::Hover enter, UIItemCallback::Hover exit, UIItemCallback::Press down,
                           UIItemCallback::Press up)
{
    // The relay goes on the root object, and that is the object the callbacks receive.
    itemCallback = rootObj->AddComponent<UIItemCallback>();
    itemCallback->enterCB = std::move(enter);
    itemCallback->exitCB = std::move(exit);
    itemCallback->downCB = std::move(down);
    itemCallback->upCB = std::move(up);
}

void UIButton::Init()
{
    labelAlt = Part<Engine::Text>("TextAlt");
    labelAlt2 = Part<Engine::Text>("TextAlt2");
    // The button is expected on the root itself, unlike the highlights and labels, which are
    // children.
    button = rootObj->GetComponent<Engine::Button>();
    imgHoverHighlight = Part<Engine::Image>("HoverHighlight");
    imgDisHighlight = Part<Engine::Image>("DisableHighlight");
    imgHighlight = Part<Engine::Image>("Highlight");
}

void UIButton::SetActive(bool active)
{
    rootObj->SetActive(active);
    // Deactivating leaves the highlights alone, and imgHighlight is not changed in either case.
    for (const Ref<Engine::Image>& highlight : {imgHoverHighlight, imgDisHighlight})
        if (active && highlight)
            highlight->SetEnabled(false);
}

void UISelectItem::Init()
{
    selectHighlight = Child("ImageSelect");
    // An item with a "ButtonSelect" child uses that child's button in place of the root's, which
    // UIButton::Init found. Without such a child the root's button stays.
    if ((buttonObj = Child("ButtonSelect")))
        button = buttonObj->GetComponent<Engine::Button>();
}

void UIPerkItem::Init()
{
    selectHighlight = Child("SelectHighlight");
    UI::SetShown(selectHighlight, false);
    purchasedHighlight = Child("PurchasedHighlight");
    unavailableHighlight = Child("UnavailableHighlight");
    connector = Child("Connector");
    connectorBG = Child("ConnectorBG");
    // The connector moves under its background, and the background moves out to become a sibling
    // of the item. Both have to be found first, because Child looks among the root's direct
    // children. Afterwards, hiding the item does not hide the background, and another wrapper
    // around the same root will not find the pair.
    if (connector && connectorBG) {
        connector->GetTransform().SetParent(connectorBG->GetTransform());
        connectorBG->GetTransform().SetParent(rootObj->GetTransform().Parent());
        connector->SetActive(false);
    }
}

} // namespace Kestrix_UI
