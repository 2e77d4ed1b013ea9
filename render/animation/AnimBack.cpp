#include "render/animation/AnimBack.h"

#include "foundation/lua/LuaManager.h"

ENGINE_TYPE(AnimBack, Engine::Component);

void AnimBack::Describe(Engine::Type<AnimBack>& type)
{
    type.Method("AnimBackFunc", &AnimBack::AnimBackFunc)
        .Method("AnimBackSpFunc", &AnimBack::AnimBackSpFunc)
        .Method("AddFunc", &AnimBack::AddFunc)
        .Holds(&AnimBack::_backFunc);
}

void AnimBack::AnimBackFunc(const std::string& animName)
{
    const std::size_t comma = animName.find(',');
    Call(animName, comma == std::string::npos ? std::nullopt : std::optional(animName.substr(comma + 1)));
}

void AnimBack::AnimBackSpFunc(const std::string& animName)
{
    Call(animName, Name());
}

void AnimBack::Call(std::string_view event, const std::optional<std::string>& argument)
{
    // Taken out first, so that it may set the next one.
    if (const Engine::Callback<std::string()> once = std::exchange(_backFunc, nullptr))
        once();
    else if (const Engine::LuaFunction function = LuaManager::FindFunction(event.substr(0, event.find(','))))
        function.Call(argument);
}
