#pragma once

#include "battle/core/units/UnitTracker.h"
#include "battle/world/audio/AudioManager.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "tests/support/BattleTest.h"
#include "tests/support/MediaFiles.h"

namespace Testing {

/// A battle with a bundle: the monsters "@Grunt" and "@Brute" of 10 hit points, the plain objects "@Spark" and
/// "@Flash", and the one-second sounds "@Beep" and "@Boop".
class WorldTest : public BattleTest {
protected:
    using Objects = std::vector<Ref<Engine::SceneObject>>;

    /// A new object with one component of the Kestrix namespace. `fields` are JSON members of the component,
    /// `extra` of the object.
    template <class T>
    static Ref<T> Add(const std::string& fields = "", const std::string& extra = "")
    {
        return Spawn(Describe<T>(fields, extra))->template GetComponent<T>();
    }
    template <class T>
    static std::string Describe(const std::string& fields, const std::string& extra = "",
                                const std::string& others = "")
    {
        const auto more = [](const std::string& text) { return text.empty() ? text : ", " + text; };
        return R"({"name": "Thing", "components": [{"type": ")" + Engine::TypeOf<T>().name + '"' + more(fields) + "}" +
               more(others) + "]" + more(extra) + "}";
    }

    /// The active copies of a template.
    static Objects Shown(std::string_view name)
    {
        Objects shown;
        for (const Ref<Engine::Transform>& transform : Engine::SceneObject::FindAll<Engine::Transform>()) {
            if (transform->Name().starts_with(name))
                shown.emplace_back(transform->Owner());
        }
        return shown;
    }
    static std::vector<Vector3> PlacesOf(std::string_view name)
    {
        std::vector<Vector3> places;
        for (const Ref<Engine::SceneObject>& object : Shown(name))
            places.push_back(object->GetTransform().Position());
        return places;
    }
    /// As "object:clip".
    static std::vector<std::string> Playing()
    {
        std::vector<std::string> playing;
        for (const Ref<Engine::AudioSource>& source : Engine::SceneObject::FindAll<Engine::AudioSource>()) {
            if (source->IsPlaying())
                playing.push_back(source->Name() + ":" + source->clip->name);
        }
        return playing;
    }
    static void KillMonsters()
    {
        for (const Ref<Kestrix::Unit>& unit : Kestrix::UnitTracker::allUnitList.Snapshot()) {
            if (!unit->IsPlayer())
                unit->Destroyed(0);
        }
    }
    /// Moves it there and lets the contacts come.
    static void Step(Engine::Component& thing, Vector3 position)
    {
        thing.GetTransform().SetPosition(position);
        RunFrames(2);
    }

    const std::string monster = R"({"components": [{"type": "CapsuleCollider", "center": [0, 1, 0]},
                                                   {"type": "Kestrix.UnitAI"}]})";
    const Ref<Engine::AssetBundle> bundle = Bundle("world", {{"Grunt.template.json", monster},
                                                             {"Brute.template.json", monster},
                                                             {"Spark.template.json", "{}"},
                                                             {"Flash.template.json", "{}"},
                                                             {"Beep.wav", WavTone(1)},
                                                             {"Boop.wav", WavTone(1)}});
};

} // namespace Testing
