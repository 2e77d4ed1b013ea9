/*
 * Steers the listed agents over a navigation mesh with a Detour crowd and copies the result back
 * to their transforms. Each update enlarges the crowd if it is too small, puts waiting agents on
 * the mesh, hands outside changes to the walkers, steps the crowd once and then moves the objects.
 * The query and the crowd exist just as long as there is a mesh, so a check of the mesh stands for
 * all three. An agent's `_slot` is its index in the crowd, or -1 while it is off the mesh, and
 * `_placedAt` is the position last seen or written here, which reveals moves made by others.
 */
#include "engine/navigation/detail/NavigationCrowd.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/detail/Slots.h"
#include "engine/scene/Frame.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

namespace Engine {
namespace {

using PhysicsDetail::Bounded;

constexpr int LeastCapacity = 64;
constexpr int SearchNodes = 512;
constexpr float TypicalRadius = 0.6f; ///< Sizes the grid in which agents find their neighbours.
constexpr float LeastRadius = 0.01f;
constexpr float GreatestRadius = 20;
constexpr float NeighbourRangeInRadii = 5;
constexpr float ShortcutRange = 15;
/// How far from the mesh an agent may be and still step onto it.
constexpr float SnapRange = 2;
/// The nearest place to a point beyond this is looked for from here.
constexpr float FarFromMesh = 100;
/// A goal that has moved less is followed along the mesh, without a search.
constexpr float SlideRange = 2;
/// A goal that cannot be followed so is searched for again once it has moved this far.
constexpr float ReplanRange = 0.5f;
// Ground distance within which a goal moved along the mesh counts as having arrived.
constexpr float SamePlace = 0.01f;
// The direction of a slower velocity is too unsteady to turn towards, so the rotation is kept.
constexpr float LeastSpeedToTurn = 0.1f;

NavigationCrowd crowd;
const ResetHook reset([] { crowd = {}; });
const FrameSystem update(Phase::Navigation, [] { crowd.Update(Time::Delta()); });

Vector3 ToVector(const float* xyz)
{
    return {xyz[0], xyz[1], xyz[2]};
}

float GroundDistance(Vector3 a, Vector3 b)
{
    return (a - b).WithY(0).Magnitude();
}

float NotNegative(float value)
{
    return std::max(0.0f, Bounded(value));
}

dtCrowdAgentParams ParametersOf(const NavigationAgent& agent, float speed, bool hasNeighbours)
{
    dtCrowdAgentParams parameters{};
    // The clamp also sets the neighbour range below: a radius of 0.6 looks 3 units around, and a
    // radius of 0 is raised to 0.01 and looks 0.05 around.
    parameters.radius = Math::Clamp(Bounded(agent.radius), LeastRadius, GreatestRadius);
    parameters.height = NotNegative(agent.height);
    parameters.maxAcceleration = NotNegative(agent.acceleration);
    parameters.maxSpeed = speed;
    parameters.collisionQueryRange = agent.avoidance ? parameters.radius * NeighbourRangeInRadii : 0;
    parameters.pathOptimizationRange = ShortcutRange;
    // At speed 0 the flags stay 0, so avoidance does not steer an agent that is meant to stand.
    if (speed > 0) {
        // Avoidance also shuns the mesh's edge, so it is left off for an agent that is alone.
        parameters.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                 (hasNeighbours ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    }
    return parameters;
}

} // namespace

NavigationCrowd& NavigationCrowd::Get()
{
    return crowd;
}

void NavigationCrowd::SetMesh(NavigationMesh mesh, const NavigationSurface* surface)
{
    // A null mesh is allowed: the agents stay listed but off the mesh until another one is set.
    _surface = surface;
    _mesh = std::move(mesh);
    Restart();
}

/// With room for twice the agents that there are. They all step onto the mesh anew.
void NavigationCrowd::Restart()
{
    // The slots index the crowd that is freed below. At -1, the next update adds the agents to the
    // new one.
    for (NavigationAgent* agent : _agents)
        agent->_slot = -1;
    _query.reset();
    _crowd.reset();
    if (!_mesh)
        return;
    _query.reset(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    _query->init(_mesh.get(), SearchNodes);
    _crowd.reset(dtAllocCrowd(), dtFreeCrowd);
    // 10 agents get 64 places and 65 get 130, so growing one by one seldom causes another restart.
    _crowd->init(std::max(LeastCapacity, static_cast<int>(_agents.size()) * 2), TypicalRadius, _mesh.get());

    // Few samples of the velocity: hundreds of agents take them in every frame.
    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    // Set 0 is the one the agents use, since ParametersOf leaves their avoidance type at zero.
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
}

std::optional<NavigationCrowd::Place> NavigationCrowd::Locate(Vector3 point, float maxDistance) const
{
    // Written as a negation so that a NaN distance is refused too. Infinity passes and means
    // anywhere on the mesh.
    if (!_mesh || !point.IsFinite() || !(maxDistance >= 0))
        return std::nullopt;
    // A search visits every tile-sized cell of its box, so the box is kept to the surroundings of the one tile.
    const dtMeshHeader& tile = *std::as_const(*_mesh).getTile(0)->header;
    Vector3 center, reach;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = tile.bmin[axis], high = tile.bmax[axis];
        // With a tile from 0 to 50 and a point at 500, the centre becomes 150 and the reach at
        // most 150, so the box still covers the whole tile.
        center[axis] = Math::Clamp(point[axis], low - FarFromMesh, high + FarFromMesh);
        reach[axis] = std::min(maxDistance, high - low + FarFromMesh);
    }
    Place place;
    _query->findNearestPoly(&center.x, &reach.x, _crowd->getFilter(0), &place.polygon, &place.point.x);
    // Polygon 0 means that nothing was found. The distance is measured again from the point
    // itself, because the box has corners beyond the limit and its centre may have been clamped.
    if (place.polygon == 0 || Vector3::Distance(point, place.point) > maxDistance)
        return std::nullopt;
    return place;
}

std::optional<Vector3> NavigationCrowd::NearestPoint(Vector3 point, float maxDistance) const
{
    const std::optional<Place> place = Locate(point, maxDistance);
    return place ? std::optional(place->point) : std::nullopt;
}

void NavigationCrowd::Add(NavigationAgent& agent)
{
    // `_listSlot` is the place in this list and is separate from `_slot`, the place in the crowd,
    // which the next update assigns.
    PhysicsDetail::AddOnce(_agents, agent, &NavigationAgent::_listSlot);
}

void NavigationCrowd::Remove(NavigationAgent& agent)
{
    // The slot is cleared as it is given up, because the crowd may hand it to another agent.
    if (agent.IsOnMesh())
        _crowd->removeAgent(std::exchange(agent._slot, -1));
    PhysicsDetail::RemoveIfListed(_agents, agent, &NavigationAgent::_listSlot);
}

std::optional<float> NavigationCrowd::PathLength(const NavigationAgent& agent) const
{
    const dtCrowdAgent* walker = agent.IsOnMesh() ? _crowd->getAgent(agent._slot) : nullptr;
    if (!walker || walker->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::nullopt;
    // Only the next few corners are known, and the last of them may be the goal as it was a frame ago.
    float length = 0;
    Vector3 from = ToVector(walker->npos);
    // Stops before the end corner and measures to the corridor's target instead. From (0, 0, 0)
    // over a corner at (3, 0, 0) to a target at (3, 0, 5) gives 3 + 5 = 8. Beyond the known
    // corners the rest counts as a straight line, so a winding path comes out too short.
    for (int i = 0; i < walker->ncorners && !(walker->cornerFlags[i] & DT_STRAIGHTPATH_END); ++i) {
        const Vector3 corner = ToVector(&walker->cornerVerts[i * 3]);
        length += GroundDistance(std::exchange(from, corner), corner);
    }
    return length + GroundDistance(from, ToVector(walker->corridor.getTarget()));
}

void NavigationCrowd::StepOntoMesh(NavigationAgent& agent)
{
    // TakeOverChanges runs next in the same update and would otherwise take the position for a
    // move by others.
    agent._placedAt = agent.GetTransform().Position();
    if (const std::optional<Place> place = Locate(agent._placedAt, SnapRange)) {
        const dtCrowdAgentParams parameters = ParametersOf(agent, 0, false);
        agent._slot = _crowd->addAgent(&place->point.x, &parameters);
        // A new walker has no target, so the destination has to be requested again.
        agent._destinationChanged = true;
    }
}

// Drags the end of a finished, complete path along the mesh. False means that the goal was not
// reached this way, for instance because an edge stopped it, though the corridor's target may have
// moved already.
bool NavigationCrowd::SlideGoal(dtCrowdAgent& walker, Vector3 goal)
{
    dtPathCorridor& corridor = walker.corridor;
    if (walker.targetState != DT_CROWDAGENT_TARGET_VALID || walker.partial ||
        Vector3::Distance(goal, ToVector(corridor.getTarget())) > SlideRange)
        return false;
    corridor.moveTargetPosition(&goal.x, _query.get(), _crowd->getFilter(0));
    // The crowd checks these copies when it validates the path, so they must follow the corridor.
    dtVcopy(walker.targetPos, corridor.getTarget());
    walker.targetRef = corridor.getLastPoly();
    return GroundDistance(goal, ToVector(corridor.getTarget())) < SamePlace;
}

void NavigationCrowd::Replan(NavigationAgent& agent, dtCrowdAgent& walker)
{
    if (!agent._destination) {
        agent._destinationChanged = false;
        _crowd->resetMoveTarget(agent._slot);
        return;
    }
    const Vector3 goal = *agent._destination;
    const bool hasPlan =
        walker.targetState != DT_CROWDAGENT_TARGET_NONE && walker.targetState != DT_CROWDAGENT_TARGET_FAILED;
    const bool searching = hasPlan && walker.targetState != DT_CROWDAGENT_TARGET_VALID;
    // Small moves add up, as `_plannedFor` stays put when neither a slide nor a search succeeds:
    // two moves of 0.3 make 0.6 and cause a search.
    const bool nearPlan = hasPlan && Vector3::Distance(goal, agent._plannedFor) < ReplanRange;
    agent._destinationChanged = searching && nearPlan; // It slides there once the search is done.
    if (SlideGoal(walker, goal)) {
        agent._plannedFor = goal;
        return;
    }
    if (nearPlan)
        return;

    // The small box is cheap and usually enough. The whole mesh is searched only for a goal that
    // is not near it.
    std::optional<Place> place = Locate(goal, SnapRange);
    if (!place)
        place = Locate(goal, Math::Infinity);
    if (place)
        _crowd->requestMoveTarget(agent._slot, place->polygon, &place->point.x);
    agent._plannedFor = goal;
    // The known corners lead to the former goal. The crowd finds new ones in its update.
    walker.ncorners = 0;
}

/// Slow enough to come to rest at the stopping distance.
float NavigationCrowd::AllowedSpeed(const NavigationAgent& agent) const
{
    if (agent.isStopped || !agent._destination)
        return 0;
    // From v² = 2ad: an acceleration of 8 with 4 units left allows a speed of 8, and with 0.25
    // left a speed of 2. Inside the stopping distance the room is 0, and so is the speed.
    const float room = NotNegative(agent.RemainingDistance() - agent.stoppingDistance);
    return std::min(NotNegative(agent.speed), std::sqrt(2 * NotNegative(agent.acceleration) * room));
}

void NavigationCrowd::TakeOverChanges(NavigationAgent& agent, dtCrowdAgent& walker)
{
    const Vector3 position = Bounded(agent.GetTransform().Position());
    // Something else has moved the object. The walker follows along the mesh, so an edge can stop
    // it, and MoveObject then puts the object where the walker got to.
    if (position != agent._placedAt && walker.state == DT_CROWDAGENT_STATE_WALKING) {
        walker.corridor.movePosition(&position.x, _query.get(), _crowd->getFilter(0));
        dtVcopy(walker.npos, walker.corridor.getPos());
    }
    if (agent._destinationChanged)
        Replan(agent, walker);
    dtVcopy(walker.vel, &agent._velocity.x);
    // Comes after Replan, so that the speed is worked out for the current plan. The neighbour
    // count is from the previous step, so a newcomer spends its first step without avoidance.
    walker.params = ParametersOf(agent, AllowedSpeed(agent), walker.nneis > 0);
}

void NavigationCrowd::MoveObject(NavigationAgent& agent, const dtCrowdAgent& walker, float seconds)
{
    Transform& transform = agent.GetTransform();
    agent._velocity = ToVector(walker.vel);
    agent._placedAt = ToVector(walker.npos);
    // Vertical speed is left out, so that an agent on a slope stays upright.
    if (const Vector3 heading = agent._velocity.WithY(0); heading.Magnitude() > LeastSpeedToTurn) {
        const float turn = NotNegative(agent.angularSpeed) * seconds;
        transform.SetPositionAndRotation(
            agent._placedAt, Quaternion::RotateTowards(transform.Rotation(), Quaternion::LookRotation(heading), turn));
    } else if (transform.Position() != agent._placedAt) {
        // Written only on a difference, which leaves the transform of a resting agent untouched.
        transform.SetPosition(agent._placedAt);
    }
}

void NavigationCrowd::Update(float seconds)
{
    if (!_mesh || _agents.empty() || seconds <= 0)
        return;
    // `getAgentCount` is the crowd's capacity, not the number of agents in use. The check comes
    // before any agent is added, so each finds a free slot.
    if (static_cast<int>(_agents.size()) > _crowd->getAgentCount())
        Restart();
    for (NavigationAgent* agent : _agents) {
        if (!agent->IsOnMesh())
            StepOntoMesh(*agent);
        if (agent->IsOnMesh())
            TakeOverChanges(*agent, *_crowd->getEditableAgent(agent->_slot));
    }
    // All changes are handed over before this one step and read back after it, so no agent reacts
    // to a half-updated crowd.
    _crowd->update(seconds, nullptr);
    for (NavigationAgent* agent : _agents) {
        if (agent->IsOnMesh())
            MoveObject(*agent, *_crowd->getAgent(agent->_slot), seconds);
    }
}

} // namespace Engine
