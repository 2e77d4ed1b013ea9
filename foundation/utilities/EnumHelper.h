#pragma once

#include "engine/core/types/TypeInfo.h"

/// Declare one at namespace scope to give an enumeration's member a description. The first for a member counts.
struct EnumDescriptionAttribute {
    EnumDescriptionAttribute(const Engine::Any& member, std::string description);
};

/// How a tool should label a field, and the range that it should offer.
struct LabelAttribute {
    static constexpr float NoRange = -10000;

    std::string label;
    float min = NoRange;
    float max = NoRange;
};

namespace EnumHelper {

/// The member's name, or the number when no member has that value. Throws for nil and for what is no enumeration.
std::string GetName(const Engine::Any& value);
/// The member's description; failing that, as GetName.
std::string GetDescription(const Engine::Any& value);

} // namespace EnumHelper
