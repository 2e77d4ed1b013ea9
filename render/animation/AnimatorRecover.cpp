/*
 * Saves one animator parameter, or the current state, into a member on disabling and writes it
 * back on enabling. paramType picks the same member in both switches, so a new type needs a case
 * in each. The animator reference comes from OnStart; an enabling or disabling before that does
 * nothing.
 */
#include "render/animation/AnimatorRecover.h"

#include "engine/animation/Animator.h"

ENGINE_ENUM(AnimatorRecover::ParamType, Trigger, BOOL, INT, FLOAT);
ENGINE_TYPE(AnimatorRecover, Engine::Component);

void AnimatorRecover::Describe(Engine::Type<AnimatorRecover>& type)
{
    type.Field("paramType", &AnimatorRecover::paramType)
        .Field("paramName", &AnimatorRecover::paramName)
        .Holds(&AnimatorRecover::_Animator);
}

void AnimatorRecover::OnStart()
{
    _Animator = GetComponent<Engine::Animator>();
}

void AnimatorRecover::OnEnable()
{
    if (!_Animator)
        return;
    switch (paramType) {
    case ParamType::Trigger: _Animator->Play(_stateNameHash); break;
    case ParamType::BOOL: _Animator->SetBool(paramName, _CurrBool); break;
    case ParamType::INT: _Animator->SetInteger(paramName, _CurrInt); break;
    case ParamType::FLOAT: _Animator->SetFloat(paramName, _CurrFloat); break;
    }
}

void AnimatorRecover::OnDisable()
{
    if (!_Animator)
        return;
    switch (paramType) {
    // Only the state's hash is kept, not how far it had played, and paramName plays no part here.
    case ParamType::Trigger: _stateNameHash = _Animator->CurrentState().shortNameHash; break;
    case ParamType::BOOL: _CurrBool = _Animator->GetBool(paramName); break;
    case ParamType::INT: _CurrInt = _Animator->GetInteger(paramName); break;
    case ParamType::FLOAT: _CurrFloat = _Animator->GetFloat(paramName); break;
    }
}
