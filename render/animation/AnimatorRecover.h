#pragma once

#include "engine/Engine.h"

namespace Engine {
class Animator;
}

/// Keeps one parameter of the animator on its object, or its state, while the object is inactive.
class AnimatorRecover : public Engine::Component {
public:
    /// Trigger keeps the state.
    enum class ParamType { Trigger, BOOL, INT, FLOAT };

    static void Describe(Engine::Type<AnimatorRecover>& type);

    ParamType paramType = ParamType::Trigger;
    std::string paramName;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Engine::Animator> _Animator;
    bool _CurrBool = false;
    int _CurrInt = 0;
    float _CurrFloat = 0;
    int _stateNameHash = 0;
};
