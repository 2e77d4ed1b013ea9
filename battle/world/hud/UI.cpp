/*
 * Gives the HUD stateless helpers that copy template objects, turn screen points into a
 * rectangle's local points, switch objects on and off and drive fill bars. The switching and bar
 * helpers accept null handles, so a widget can call them for parts its scene leaves out.
 */
#include "battle/world/hud/UI.h"

#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/graphics/Image.h"

namespace Kestrix_UI {

float UI::GetScaleFactor()
{
    // Screen pixels per design unit, by width: 1600 pixels over 800 give 2.
    return Engine::Screen::Size().x / referenceWidth;
}

Ref<Engine::SceneObject> UI::Clone(Engine::SceneObject& source, const std::string& name, Vector3 posOffset)
{
    const Engine::Transform& original = source.GetTransform();
    // A template's own parent is no place for a live copy.
    const auto copy =
        Engine::Instantiate(Ref<Engine::SceneObject>(source), source.IsTemplate() ? nullptr : original.Parent());
    copy->name = name.empty() ? source.name : name;
    copy->GetTransform().SetLocalPosition(original.LocalPosition() + posOffset);
    copy->GetTransform().SetLocalScale(Vector3::One);
    return copy;
}

Vector2 UI::ScreenToLocal(const Engine::RectTransform& space, Vector2 screenPoint, const Ref<Engine::Camera>& camera)
{
    return Engine::RectTransformUtility::ScreenPointToLocalPoint(space, screenPoint, camera).value_or(Vector2());
}

void UI::SetShown(const Ref<Engine::SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void UI::SetFill(const Ref<Engine::Image>& image, float part, float whole)
{
    if (image)
        image->SetFillAmount(part / whole);
}

void UI::Trail(const Ref<Engine::Image>& trailing, const Ref<Engine::Image>& leading, float step)
{
    // Needs the leading bar to be set first. With a step of 0.008, a trailing 0.500 over 0.495
    // sinks to 0.492, and the next call lifts it to 0.495, where it rests.
    if (trailing && leading)
        trailing->SetFillAmount(trailing->FillAmount() > leading->FillAmount() ? trailing->FillAmount() - step
                                                                               : leading->FillAmount());
}

} // namespace Kestrix_UI
