#pragma once

#include "engine/Engine.h"
#include "engine/tween/Ease.h"

/// Moves its object, facing forwards, through world way points that the scripts add. A move cannot be stopped.
class DomoveSimpleScript : public Engine::Component {
public:
    static void Describe(Engine::Type<DomoveSimpleScript>& type);

    /// The points are dropped when a move completes, those added during it too.
    void AddWayPoint(Vector3 V) { m_PointList.Add(V); }
    /// Takes `Spd` seconds, calling `stepFunc` at each point and `F` at the end, in place of an earlier move's.
    void DoMove(float Spd, Engine::Action F, Engine::Action stepFunc, Engine::Ease moveType);
    bool IsMoving() const { return !m_isStop; }

    float m_Speed = 5;     ///< Despite its name, the seconds of the whole path.
    float m_CheckTime = 1; ///< For the scripts; the motion does not depend on it.
    List<Vector3> m_PointList;

private:
    void OnComplete();

    Engine::Action mf_Complete;
    bool m_isStop = true;
};
