#pragma once

#include "engine/Engine.h"

/// Moves its object in a straight line: to a point, or freely along a direction. Each move stops the one before.
class ObjMove : public Engine::Component {
public:
    enum class Mode { LOCAL, WORLD };

    static void Describe(Engine::Type<ObjMove>& type);

    void MoveByTime(Vector3 to, float duration);
    /// With a speed of 0 it stays at its start until it is stopped.
    void MoveBySpeed(Vector3 to, float speed);
    /// `speed` is a distance per frame, not per second.
    void MoveByFree(float speed, float duration, Vector3 dirction);
    void Stop() { _move.Stop(); }
    void Pause() { _pause = true; }
    void Resume() { _pause = false; }

    Mode mode = Mode::WORLD;
    Vector3 toPos; ///< The end of a timed move, or the direction of a free one.
    float costDuration = 0;
    bool playOnEnable = false;
    float currSpeed = 0; ///< Above 0, enabling starts a free move.
    bool ignoreZ = true; ///< A timed move keeps the object's z.

private:
    void OnEnable() override;
    /// Only forgets the move, which goes on while the object is active.
    void OnDisable() override { _move = {}; }

    Engine::Sequence TimedMove();
    Engine::Sequence FreeMove();
    Vector3 Position() const;
    void SetPosition(Vector3 position) const;
    Vector3 AtOwnDepth(Vector3 point) const { return ignoreZ ? point.WithZ(Position().z) : point; }

    Engine::Sequence _move;
    bool _pause = false;
};
