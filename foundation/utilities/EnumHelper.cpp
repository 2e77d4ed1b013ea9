/*
 * Turns a boxed enumeration value into text. MemberOf reduces the value to its type and number,
 * which together key the description map, so equal numbers of different enumerations stay apart.
 */
#include "foundation/utilities/EnumHelper.h"

#include <map>
#include <stdexcept>

namespace {

using EnumMember = std::pair<const Engine::TypeInfo*, std::int64_t>;

EnumMember MemberOf(const Engine::Any& value)
{
    const Engine::ValueType* type = value.GetType();
    // An integer without `info` is not tied to an enumeration and is refused like nil.
    if (!type || type->kind != Engine::ValueType::Kind::Integer || !type->info)
        throw std::invalid_argument("value");
    return {&type->info(), type->ReadInteger(value.Data())};
}

std::map<EnumMember, std::string>& Descriptions()
{
    // Built on first use, because attributes at namespace scope in other sources may be
    // constructed before this source's own statics.
    static std::map<EnumMember, std::string> descriptions;
    return descriptions;
}

} // namespace

EnumDescriptionAttribute::EnumDescriptionAttribute(const Engine::Any& member, std::string description)
{
    Descriptions().try_emplace(MemberOf(member), std::move(description));
}

std::string EnumHelper::GetName(const Engine::Any& value)
{
    const auto [type, number] = MemberOf(value);
    // When several constants share a number, the first one listed gives the name.
    const auto found = std::ranges::find(type->constants, number, &Engine::TypeInfo::Constant::value);
    return found == type->constants.end() ? std::to_string(number) : found->name;
}

std::string EnumHelper::GetDescription(const Engine::Any& value)
{
    const auto found = Descriptions().find(MemberOf(value));
    return found == Descriptions().end() ? GetName(value) : found->second;
}
