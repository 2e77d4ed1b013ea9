/*
 * Draws what an AI unit is doing as lines, circles, fans and labels, from the fields that its
 * commands, movement and searches leave behind. OnDebugDraw is the entry point and draws nothing
 * once the game is over or the unit is destroyed. The pet's search circle and the state drawing
 * each have a flag, while search points are drawn whenever the list holds some.
 */
#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "engine/core/DebugLines.h"
#include "foundation/utilities/CustomGizmo.h"

namespace Kestrix {

namespace {

namespace Gizmo = ActUtil::CustomGizmo;

void DrawPointer(Vector3 from, Vector3 to, Color color)
{
    constexpr float TipRadius = 0.1f;
    Engine::DebugLines::Draw(from, to, color);
    Engine::DebugLines::DrawSphere(to, TipRadius, color);
}

std::string_view LabelOf(AICommand command)
{
    switch (command) {
    case AICommand::MoveTo: return Gizmo::Text_MV;
    case AICommand::NavToTarget: return Gizmo::Text_NT;
    case AICommand::UseAbility: return Gizmo::Text_AB;
    case AICommand::EngageTarget: return Gizmo::Text_ATK;
    case AICommand::TurnToTarget: return Gizmo::Text_TT;
    case AICommand::Perform: return Gizmo::Text_P;
    case AICommand::EvadeTarget: return Gizmo::Text_EVD;
    case AICommand::TowardTarget: return Gizmo::Text_TWD;
    case AICommand::Wander: return Gizmo::Text_WANDER;
    case AICommand::PetFollow: return Gizmo::Text_PF;
    case AICommand::PetShield: return Gizmo::Text_PS;
    case AICommand::NPCFollow: return Gizmo::Text_NF;
    // Idle ends here too, though DrawCommand does not ask for its label.
    default: return {};
    }
}

} // namespace

void UnitAI::SetDebugSearch(bool on)
{
    _debugSearch = on;
    // OnDebugDraw looks at the list and not at the flag, so the points must go for their lines to
    // vanish.
    if (!on)
        _searchPoints.clear();
}

void UnitAI::OnDebugDraw()
{
    if (GameControl::IsGameOver() || destroyed)
        return;
    if (_debugPetTarget && _petTargetSearchRadius > 0)
        Gizmo::DrawCircle(_petTargetSearchCenter, _petTargetSearchRadius);
    // Entry 0 is where the search started and the rest are the points it found, so an empty list
    // draws nothing.
    for (std::size_t i = 1; i < _searchPoints.size(); ++i)
        DrawPointer(_searchPoints[0], _searchPoints[i], Color::Green);
    if (_debugAI) {
        DrawMovementState();
        DrawCommand();
    }
}

void UnitAI::DrawMovementState() const
{
    if (_movementState == MovementState::Destination)
        DrawPointer(Position(), moveDst, Color::Magenta);
    else if (_movementState != MovementState::Still && target)
        DrawPointer(Position(), target->Position(),
                    _movementState == MovementState::Target ? Color::Magenta : Color::Gray);
}

void UnitAI::DrawCommand() const
{
    if ((_cmd == AICommand::NavToTarget || _cmd == AICommand::EngageTarget) && stopDistance > 0 && stopAngle > 0)
        Gizmo::DrawFan(Position(), GetTransform().Forward(), stopDistance, stopAngle);
    if (_cmd != AICommand::Idle)
        Gizmo::DrawText(LabelOf(_cmd), Position());
}

} // namespace Kestrix
