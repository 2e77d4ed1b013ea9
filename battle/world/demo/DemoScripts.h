#pragma once

#include "engine/Engine.h"

// Small components for demo scenes.

namespace Engine {
class Text;
}

/// Turns to a new random yaw every few seconds.
class DemoTurretRandomRotate : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoTurretRandomRotate>& type);

    float min = -30;
    float max = 30;

private:
    void OnStart() override { StartSequence(ChooseTargets()); }
    void OnFrame() override;
    Engine::Sequence ChooseTargets();

    Quaternion targetRot;
    float rotateSpeed = 0;
};

/// Escape switches between two panels.
class DemoUIInstruction : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoUIInstruction>& type);

    bool show = false;
    Ref<Engine::SceneObject> instructionObjShow;
    Ref<Engine::SceneObject> instructionObjHide;

private:
    void OnStart() override { Apply(); }
    void OnFrame() override;
    void Apply();
};

class DemoUnitHover : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoUnitHover>& type);

    float magnitude = 1;
    float frequency = 6.5f; ///< Radians a second.

private:
    void OnStart() override;
    void OnFrame() override;

    Vector3 defaultPos;
    float offset1 = 0;
};

/// A menu of four demo scenes. A template wires its buttons to the methods.
class DemoUIMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoUIMenu>& type);

    void OnButton(int index);
    void OnHoverButton(int index);
    void OnExitButton(int index);
    void OnLink();

    bool loadMobileScene = false;
    Ref<Engine::SceneObject> tooltipObj;
    Ref<Engine::Text> lbTooltip;
    /// One for each of the menu's four buttons, after "Mobile" or "Demo".
    List<std::string> sceneNames{"Weapons", "Abilities", "Units", "Effects"};
    List<std::string> tooltips;
    std::string link;

private:
    void OnStart() override;

    Vector3 tooltipStartingPos;
};

/// Data for scenes; no code reads it.
struct ScenePoints : Engine::Component {
    static void Describe(Engine::Type<ScenePoints>& type) { type.Field("xs", &ScenePoints::xs); }

    List<float> xs;
};

/// Data for scenes; no code reads it.
struct NodeViewProp : Engine::Component {
    static void Describe(Engine::Type<NodeViewProp>& type) { type.Field("offDis", &NodeViewProp::offDis); }

    float offDis = 0;
};
