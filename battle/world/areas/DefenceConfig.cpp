/*
 * Collects the anchors of the defence mode from the scene hierarchy and draws them for debugging.
 * One table ties the name of each group's child to the list it fills and to its debug look, so
 * creation and drawing walk the same rows. The component publishes itself through the static
 * `instance`, which the reset hook empties.
 */
#include "battle/world/areas/DefenceConfig.h"

#include "engine/core/DebugLines.h"

namespace Kestrix {
namespace {

struct Group {
    const char* name;
    DefenceConfig::Anchors DefenceConfig::*anchors;
    Color color;
    float radius, lineLength;
};

// The second entry is a pointer to member, which both loops apply to `this` to reach the list.
constexpr Group Groups[] = {{"Ally", &DefenceConfig::allyPos, Color::Blue, 1, 2},
                            {"Barrier", &DefenceConfig::barrierPos, Color::Green, 2, 3},
                            {"Supply", &DefenceConfig::supplyPos, Color::Yellow, 2, 3},
                            {"Home", &DefenceConfig::homePos, Color::Red, 3, 3}};

const Engine::ResetHook reset([] { DefenceConfig::instance = nullptr; });

} // namespace

ENGINE_TYPE(DefenceConfig, Engine::Component);

void DefenceConfig::Describe(Engine::Type<DefenceConfig>& type)
{
    type.StaticField("instance", &instance)
        .Field("allyPos", &DefenceConfig::allyPos, Engine::ScriptOnly)
        .Field("barrierPos", &DefenceConfig::barrierPos, Engine::ScriptOnly)
        .Field("supplyPos", &DefenceConfig::supplyPos, Engine::ScriptOnly)
        .Field("homePos", &DefenceConfig::homePos, Engine::ScriptOnly);
}

void DefenceConfig::OnCreate()
{
    instance = this;
    for (const Group& group : Groups) {
        Anchors& anchors = this->*group.anchors;
        // Clearing comes before the lookup, so a group without a matching child ends up with an
        // empty list.
        anchors.Clear();
        if (const Ref<Engine::Transform> parent = GetTransform().Find(group.name)) {
            for (const Ref<Engine::Transform>& child : parent->Children())
                anchors.Add(child->Owner());
        }
    }
}

void DefenceConfig::OnDebugDraw()
{
    for (const Group& group : Groups) {
        for (const Ref<Engine::SceneObject>& anchor : this->*group.anchors) {
            // The lists are filled once, at creation, and an empty reference has no transform to
            // draw.
            if (!anchor)
                continue;
            const Engine::Transform& place = anchor->GetTransform();
            Engine::DebugLines::DrawSphere(place.Position(), group.radius, group.color);
            Engine::DebugLines::Draw(place.Position(), place.Position() + place.Forward() * group.lineLength,
                                     group.color);
        }
    }
}

} // namespace Kestrix
