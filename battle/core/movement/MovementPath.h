#pragma once

#include "engine/Engine.h"

struct Waypoint {
    static void Describe(Engine::Type<Waypoint>& type);

    static Waypoint FromVector4(Vector4 v) { return {v.XYZ(), v.w, 0}; }
    Vector4 AsVector4() const { return Vector4::From(position, roll); }

    Vector3 position;      ///< In the path object's own space.
    float roll = 0;        ///< Degrees about the path's forward.
    float speedFactor = 0; ///< The segment that starts here is travelled 1 + this times as fast.
};

/// A smooth curve through waypoints. A path position counts waypoints: 1.5 is midway from the second to the third.
/// After moving a waypoint, call InvalidateDistanceCache.
class MovementPath : public Engine::Component {
public:
    /// For debug drawing.
    class Appearance : public Engine::Object {
    public:
        static void Describe(Engine::Type<Appearance>& type);

        Color pathColor = Color::Green;
        float width = 0.2f;
    };

    static void Describe(Engine::Type<MovementPath>& type);

    float MinPos() const { return 0; }
    float MaxPos() const;
    bool Looped() const { return m_Looped; }
    /// Wraps on a looped path, clamps on an open one.
    virtual float StandardizePos(float pos) const;
    /// Answers the standardized position. The end of an open path belongs to its last segment.
    float GetBoundingIndices(float pos, int& indexA, int& indexB) const;

    // In world space.
    Vector3 EvaluatePosition(float pos);
    /// Not normalised.
    Vector3 EvaluateTangent(float pos);
    Quaternion EvaluateOrientation(float pos);
    float GetSpeedFactor(float pos) const;
    static Quaternion RollAroundForward(float angle) { return Quaternion::AngleAxis(angle, Vector3::Forward); }

    float PathLength();
    int DistanceCacheSampleStepsPerSegment() const { return m_Resolution; }
    bool DistanceCacheIsValid() const;
    void InvalidateDistanceCache();
    /// Throws when that would take an unreasonable number of samples.
    void ResamplePath(int stepsPerSegment);
    void UpdateControlPoints();
    /// The path positions at equal steps of distance, as last sampled.
    const std::vector<float>& DistanceToPos() const { return m_DistanceToPos; }

    int m_Resolution = 20; ///< Samples per segment for the length.
    Ref<Appearance> m_Appearance = New<Appearance>();
    bool m_Looped = false;
    List<Waypoint> m_Waypoints;

private:
    struct Segment;

    void OnDebugDraw() override;

    Segment SegmentAt(float pos);
    int SampleCount(float posStep) const;
    void InvertDistances(float posStep);

    std::vector<float> m_DistanceToPos;
    std::vector<float> m_PosToDistance;
    int m_CachedSampleSteps = 0;
    float m_PathLength = 0;
    std::vector<Vector4> m_ControlPoints1; ///< Position and roll, by the waypoint that starts the segment.
    std::vector<Vector4> m_ControlPoints2;
    bool m_IsLoopedCache = false;
};
