/*
 * Names value types for messages and moves integers of any width and sign to and from 64 bits,
 * using only what the type's record says.
 */
#include "engine/core/types/ValueType.h"

#include "engine/core/types/TypeInfo.h"

#include <bit>
#include <cstring>

namespace Engine {

static_assert(std::endian::native == std::endian::little, "Integers of any width are read through their low bytes");

std::string ValueType::Name() const
{
    switch (kind) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return "boolean";
    case Kind::Integer: return info ? info().name : "integer";
    case Kind::Float:
    case Kind::Double: return "number";
    case Kind::String:
    case Kind::Bytes: return "string";
    case Kind::Vector2: return "Vector2";
    case Kind::Vector3: return "Vector3";
    case Kind::Vector4: return "Vector4";
    case Kind::Quaternion: return "Quaternion";
    case Kind::Color:
    case Kind::Color32: return "Color";
    case Kind::Rect: return "Rect";
    case Kind::Vector2Int: return "Vector2Int";
    case Kind::Record:
    case Kind::Handle: return info().name;
    case Kind::Optional: return element().Name();
    case Kind::Array:
    case Kind::List: return "list of " + element().Name();
    // Nested types are named in turn, as in "dictionary from string to list of integer".
    case Kind::Dictionary: return "dictionary from " + key().Name() + " to " + element().Name();
    case Kind::Callback:
    case Kind::LuaFunction: return "function";
    case Kind::Event: return "event";
    case Kind::Class: return "class";
    case Kind::LuaTable: return "table";
    case Kind::Sequence: return "sequence";
    case Kind::Any:
    case Kind::LuaValue: break;
    }
    return "value";
}

std::int64_t ValueType::ReadInteger(const void* value) const
{
    if (size == sizeof(int) && isSigned) {
        int number;
        std::memcpy(&number, value, sizeof number);
        return number;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    // Shifting up and back down extends the sign: for the single byte 0xFF, 56 bits are unused and
    // the signed result is -1.
    const std::size_t unused = 64 - size * 8;
    return isSigned ? static_cast<std::int64_t>(bits << unused) >> unused : static_cast<std::int64_t>(bits);
}

void ValueType::WriteInteger(void* value, std::int64_t number) const
{
    // Signed types lose a bit to the sign: one byte gives 7 value bits and -128 to 127, unsigned 8
    // bits and 0 to 255. The cap at 63 keeps a 64-bit unsigned type within what `number` can hold.
    const std::size_t valueBits = std::min<std::size_t>(size * 8 - (isSigned ? 1 : 0), 63);
    const auto highest = static_cast<std::int64_t>((std::uint64_t{1} << valueBits) - 1);
    number = Math::Clamp(number, isSigned ? -highest - 1 : 0, highest);
    std::memcpy(value, &number, size);
}

void ValueType::Reset(void* value) const
{
    // `value` must hold a live object, which is rebuilt in the same storage.
    destroy(value);
    construct(value);
}

} // namespace Engine
