#pragma once

#include "engine/core/types/TypeInfo.h"

#include <stdexcept>

namespace Engine {

/// A callback wired in a template: a described method of an object, by name.
class NamedCallback : public CallbackBody {
public:
    void Invoke(void*, void* const* arguments) override
    {
        if (!target)
            return;
        std::vector<Any> values;
        if (!argument.IsNil())
            values.push_back(argument);
        for (std::size_t i = 0; argument.IsNil() && i < parameters.size(); ++i)
            values.emplace_back(parameters[i](), arguments[i]);
        if (!CallByName(*target, method, values))
            throw std::invalid_argument(target->GetType().name + "." + method + " does not take the arguments given");
    }

    Ref<Object> target;
    std::string method;
    Any argument; ///< Unless nil, it is passed in place of the caller's arguments.
    std::span<const ValueType::Getter> parameters;
};

} // namespace Engine
