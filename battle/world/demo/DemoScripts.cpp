/*
 * Animates and controls demo scenes with small components that work independently of each other.
 * The turret and the hovering unit move their own transforms on each frame, with random values
 * that keep copies out of step. The instruction component swaps two panels on a key press. The
 * menu responds to button indices, which select a scene name, a tooltip text and the tooltip's
 * height.
 */
#include "battle/world/demo/DemoScripts.h"

#include "battle/world/hud/UI.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/text/Text.h"

using Kestrix_UI::UI;

ENGINE_TYPE(DemoTurretRandomRotate, Engine::Component);
ENGINE_TYPE(DemoUIInstruction, Engine::Component);
ENGINE_TYPE(DemoUnitHover, Engine::Component);
ENGINE_TYPE(DemoUIMenu, Engine::Component);
ENGINE_TYPE(ScenePoints, Engine::Component);
ENGINE_TYPE(NodeViewProp, Engine::Component);

void DemoTurretRandomRotate::Describe(Engine::Type<DemoTurretRandomRotate>& type)
{
    type.Field("min", &DemoTurretRandomRotate::min).Field("max", &DemoTurretRandomRotate::max);
}

// Picks the goals that OnFrame turns towards. Until the first wait of 1 to 5 seconds is over,
// rotateSpeed is 0, so the turret keeps the rotation it has in the scene.
Engine::Sequence DemoTurretRandomRotate::ChooseTargets()
{
    co_await Engine::Seconds(Engine::Random::Range(1.0f, 5.0f));
    for (;;) {
        rotateSpeed = static_cast<float>(Engine::Random::Range(3, 6));
        // The yaw is local, so min and max are degrees relative to the parent, not to where the
        // turret last pointed.
        targetRot = Quaternion::Euler(0, Engine::Random::Range(min, max), 0);
        co_await Engine::Seconds(Engine::Random::Range(3.0f, 5.0f));
    }
}

void DemoTurretRandomRotate::OnFrame()
{
    // Each frame covers a share of the angle that is left, so the turn is quick at first and then
    // eases out. At 60 frames a second and a speed of 3 the share is 3 / 60, or 5%.
    GetTransform().SetLocalRotation(
        Quaternion::Slerp(GetTransform().LocalRotation(), targetRot, Engine::Time::Delta() * rotateSpeed));
}

void DemoUIInstruction::Describe(Engine::Type<DemoUIInstruction>& type)
{
    type.Field("show", &DemoUIInstruction::show)
        .Field("instructionObjShow", &DemoUIInstruction::instructionObjShow)
        .Field("instructionObjHide", &DemoUIInstruction::instructionObjHide);
}

void DemoUIInstruction::OnFrame()
{
    if (Engine::Input::KeyPressed(Engine::Key::Escape)) {
        show = !show;
        Apply();
    }
}

// Shows exactly one of the two panels. OnStart calls it too, so the scene begins in the state that
// show asks for.
void DemoUIInstruction::Apply()
{
    UI::SetShown(instructionObjShow, show);
    UI::SetShown(instructionObjHide, !show);
}

void DemoUnitHover::Describe(Engine::Type<DemoUnitHover>& type)
{
    type.Field("magnitude", &DemoUnitHover::magnitude).Field("frequency", &DemoUnitHover::frequency);
}

void DemoUnitHover::OnStart()
{
    defaultPos = GetTransform().LocalPosition();
    // A random phase in radians, so that units with the same frequency do not bob together.
    offset1 = Engine::Random::Range(-frequency, frequency);
}

void DemoUnitHover::OnFrame()
{
    // The height is measured from the starting position, not from the last frame, so the unit
    // cannot drift. It stays within magnitude above and below, and a frequency of 6.5 gives
    // roughly one cycle a second.
    GetTransform().SetLocalPosition(defaultPos +
                                    Vector3::Up * (magnitude * std::sin(frequency * Engine::Time::Now() + offset1)));
}

void DemoUIMenu::Describe(Engine::Type<DemoUIMenu>& type)
{
    type.Field("loadMobileScene", &DemoUIMenu::loadMobileScene)
        .Field("tooltipObj", &DemoUIMenu::tooltipObj)
        .Field("lbTooltip", &DemoUIMenu::lbTooltip)
        .Field("sceneNames", &DemoUIMenu::sceneNames)
        .Field("tooltips", &DemoUIMenu::tooltips)
        .Field("link", &DemoUIMenu::link)
        .Method("OnButton", &DemoUIMenu::OnButton)
        .Method("OnHoverButton", &DemoUIMenu::OnHoverButton)
        .Method("OnExitButton", &DemoUIMenu::OnExitButton)
        .Method("OnLink", &DemoUIMenu::OnLink);
}

void DemoUIMenu::OnStart()
{
    UI::SetShown(tooltipObj, false);
    // OnHoverButton measures from this position, so it has to be saved before the tooltip is first
    // moved.
    if (tooltipObj)
        tooltipStartingPos = tooltipObj->GetTransform().LocalPosition();
}

// With the default names, index 1 loads "MobileAbilities" if loadMobileScene is set and
// "DemoAbilities" otherwise.
void DemoUIMenu::OnButton(int index)
{
    constexpr int Buttons = 4;
    // Another index has no scene: loading one without a name would only log an error.
    if (index < Buttons && sceneNames.HasIndex(index))
        Engine::Scenes::Load((loadMobileScene ? "Mobile" : "Demo") + sceneNames[index]);
}

void DemoUIMenu::OnHoverButton(int index)
{
    constexpr float ButtonPitch = 45;
    // A button without a tooltip entry clears the label, which would otherwise keep the text of
    // the button before it.
    if (lbTooltip)
        lbTooltip->SetText(tooltips.HasIndex(index) ? tooltips[index] : "");
    if (!tooltipObj)
        return;
    // Index 0 stays at the starting position and index 2 goes 90 units below it. The tooltip is
    // moved before it is shown, so it does not appear at the old place.
    tooltipObj->GetTransform().SetLocalPosition(tooltipStartingPos +
                                                Vector3::Down * (ButtonPitch * static_cast<float>(index)));
    tooltipObj->SetActive(true);
}

void DemoUIMenu::OnExitButton(int)
{
    UI::SetShown(tooltipObj, false);
}

void DemoUIMenu::OnLink()
{
    if (!link.empty())
        Engine::Application::OpenUrl(link);
}
