#pragma once

#include <optional>
#include <span>
#include <string>

/// The JSON that passes between the game and the SDK.
namespace SdkJson {

/// What the bridge reads of an answer. A field that is missing or of the wrong kind is none.
struct Answer {
    std::optional<int> cbType;
    std::optional<int> succ;
    std::optional<std::string> domainList;
};

/// Never throws: what is not a JSON object has no fields.
Answer ReadAnswer(const std::string& text);
/// An object of strings, in the order given, from alternating names and values. A last name without a value is left
/// out, and a name given twice throws.
std::string WriteObject(std::span<const std::string> keyValues);

} // namespace SdkJson
