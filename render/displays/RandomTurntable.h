#pragma once

#include "engine/Engine.h"

namespace Engine {
class RectTransform;
class VerticalLayoutGroup;
} // namespace Engine
class UIMod;

/// Spins a vertical reel to a chosen item, on the real clock. Only its own object moves; an item that has left the
/// reel at the front rejoins it at the back.
class RandomTurntable : public Engine::Component {
public:
    static void Describe(Engine::Type<RandomTurntable>& type);

    /// Lays the reel out. Throws when it has no items, or one is missing.
    void Init();
    /// Spins to item `id`, then calls `act`.
    void StartTurn(int id, Engine::Action act);
    /// Moves the front item to the back.
    void ChangePos();

    Ref<UIMod> uIMod; ///< Its module loads the sound.
    std::string TurnSoundPath;
    bool Direction = false; ///< True: upwards.
    float DurationTime = 3;
    int CylinderNum = 3; ///< Whole turns in a spin.
    Engine::Curve Curve = Engine::Curve::Linear(0, 0, 1, 1);
    Ref<Engine::VerticalLayoutGroup> LayoutGroup; ///< It gives the spacing, and is switched off.
    float Offset = 2;                             ///< Shifts the end position, in gaps.
    bool IsStart = false;
    int StartShow = 0; ///< The item that shows before a spin.
    List<Ref<Engine::RectTransform>> transformList;

private:
    void OnFrame() override;
    void PlayTurnSound() const;
    float Pitch() const { return weith + space; }

    float timeTurn = 0;
    float targetLength = 0;
    Engine::Action finishCallBack;
    float directionNum = 0;
    std::vector<Ref<Engine::RectTransform>> transQueue; ///< Front first.
    int enqueneTimes = 0;                               ///< The items recycled in this spin.
    float space = 30;
    float weith = 0; ///< An item's height.
};
