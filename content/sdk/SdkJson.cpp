/*
 * Reads an SDK answer into optional fields and writes name and value pairs as a JSON object, with
 * ordered_json keeping the names in the order they were added.
 */
#include "content/sdk/SdkJson.h"

#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

namespace SdkJson {
namespace {

using Json = nlohmann::ordered_json;

/// A number, or a text that holds one.
std::optional<int> IntegerOf(const Json& value)
{
    if (value.is_string())
        return Engine::Strings::ParseInt(value.get<std::string>());
    return value.is_number() ? Engine::Strings::ParseInt(Engine::Strings::ToString(value.get<double>())) : std::nullopt;
}

} // namespace

Answer ReadAnswer(const std::string& text)
{
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object and so leaves by the return below.
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_object())
        return {};
    // On a non-const object, [] adds a missing name as null, which IntegerOf turns into none.
    Answer answer{IntegerOf(json["cbType"]), IntegerOf(json["succ"])};
    if (const Json& domainList = json["domainList"]; domainList.is_string())
        answer.domainList = domainList.get<std::string>();
    return answer;
}

std::string WriteObject(std::span<const std::string> keyValues)
{
    Json json = Json::object();
    for (; keyValues.size() >= 2; keyValues = keyValues.subspan(2))
        if (!json.emplace(keyValues[0], keyValues[1]).second)
            throw std::invalid_argument("The key " + keyValues[0] + " is given twice");
    // Reports quote whatever scripts logged, which need not be UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace SdkJson
