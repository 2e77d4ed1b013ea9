/*
 * Runs a path tween over the points gathered so far and tracks whether it is under way. Scripts
 * add points, then call DoMove; OnComplete empties the list for the next path and calls the script
 * back.
 */
#include "render/tweens/DomoveSimpleScript.h"

#include "engine/tween/PathTween.h"

ENGINE_TYPE(DomoveSimpleScript, Engine::Component);

void DomoveSimpleScript::Describe(Engine::Type<DomoveSimpleScript>& type)
{
    using Self = DomoveSimpleScript;
    type.Field("m_Speed", &Self::m_Speed)
        .Field("m_CheckTime", &Self::m_CheckTime)
        .Field("m_PointList", &Self::m_PointList)
        .Method("AddWayPoint", &Self::AddWayPoint)
        .Method("DoMove", &Self::DoMove)
        .Method("IsMoving", &Self::IsMoving)
        .Holds(&Self::mf_Complete);
}

void DomoveSimpleScript::DoMove(float Spd, Engine::Action F, Engine::Action stepFunc, Engine::Ease moveType)
{
    m_Speed = Spd;
    mf_Complete = std::move(F);
    const Engine::PathOptions options{.orientation = Engine::PathOrientation::ToPath};
    New<Engine::PathTween>(GetTransform(), m_PointList.Snapshot(), m_Speed, options)
        ->OnWayPoint([stepFunc](int) { stepFunc(); })
        .SetEase(moveType)
        .OnComplete({this, &DomoveSimpleScript::OnComplete});
    m_isStop = false;
}

void DomoveSimpleScript::OnComplete()
{
    // The flag and the list are reset first, so the callback already finds IsMoving false and no
    // points left.
    m_isStop = true;
    m_PointList.Clear();
    // The tween may finish after the component is destroyed; the script is not called then.
    if (!IsDestroyed())
        mf_Complete();
}
