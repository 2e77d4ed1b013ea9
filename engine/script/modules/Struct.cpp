// The Lua module "struct": pack(format, ...), unpack(format, data[, position]) and size(format).
//
//   < > =  little-endian, big-endian, native     ![n]  align to at most n bytes     x  a zero byte
//   b B h H l L T  integers, lower case signed   i[n] I[n]  integers of n bytes     f d  float, double
//   s  a zero-ended string     c[n]  n characters; c0 packs a whole string, and unpacks as many as the last number

#include "engine/script/Binding.h"

#include <bit>
#include <cstring>

namespace Engine::Script {
namespace {

/// The interpreter's longest string: no format may describe more.
constexpr std::size_t LongestString = 0x7fffff00;

[[noreturn]] void ThrowTooLarge()
{
    throw LuaError("struct: the format is larger than any string");
}

// `padding` zero bytes come before `size` data bytes. The size is 0 for s and c0, whose length
// comes from the data.
struct Item {
    char code;
    std::size_t size;
    std::size_t padding;
    bool bigEndian;

    bool IsText() const { return code == 'c' || code == 's'; }
};

// Reads the format one item at a time; byte order and alignment hold for the items after them. It
// points into the Lua string at argument 1, which must stay on the stack meanwhile.
class Format {
public:
    explicit Format(lua_State* L) : _rest(luaL_checkstring(L, 1)) {}

    /// The next item, which would start at `offset`.
    std::optional<Item> Next(std::size_t offset)
    {
        while (*_rest) {
            const char code = *_rest++;
            if (code == '<' || code == '>' || code == '=') {
                // Native order is treated as little-endian, so = has the same effect as <.
                _bigEndian = code == '>';
            } else if (code == '!') {
                // A bare ! means 8. The check below also rejects !0, since 0 has no bit set.
                _alignment = Number(8);
                if (!std::has_single_bit(_alignment))
                    throw LuaError("struct: the alignment is not a power of 2");
            } else if (code != ' ') {
                Item item{code, SizeOf(code), 0, _bigEndian};
                // An item aligns to its own size or to the limit, whichever is smaller. With !4,
                // an i4 at offset 5 gets (4 - 1) % 4 = 3 zero bytes and starts at 8. The outer
                // remainder turns a full step into 0 when the offset already fits.
                if (const std::size_t step = std::min(item.size, _alignment); step > 1 && !item.IsText())
                    item.padding = (step - offset % step) % step;
                return item;
            }
        }
        return std::nullopt;
    }

private:
    std::size_t Number(std::size_t fallback)
    {
        // strtoul moves _rest past the digits. The digit test comes first because strtoul alone
        // would also accept leading spaces and a sign.
        return std::isdigit(static_cast<unsigned char>(*_rest)) ? std::strtoul(_rest, const_cast<char**>(&_rest), 10)
                                                                : fallback;
    }

    std::size_t SizeOf(char code)
    {
        switch (code) {
        case 'b':
        case 'B':
        case 'x': return 1;
        case 'h':
        case 'H': return 2;
        case 'f': return 4;
        case 'l':
        case 'L':
        case 'T':
        case 'd': return 8;
        case 's': return 0;
        case 'c':
            if (const std::size_t count = Number(1); count <= LongestString)
                return count;
            // This call does not return, so control cannot run on into the integer case.
            ThrowTooLarge();
        case 'i':
        case 'I':
            if (const std::size_t size = Number(4); size >= 1 && size <= 8)
                return size;
            throw LuaError("struct: an integer has 1 to 8 bytes");
        default: throw LuaError(std::string("struct: '") + code + "' is not a format");
        }
    }

    const char* _rest;
    std::size_t _alignment = 1;
    bool _bigEndian = false;
};

// The bits to write, in the low bytes of the result. Negative integers go through the signed type
// to get two's complement: -2 as a little-endian h is written as FE FF.
std::uint64_t BitsOf(char code, double number)
{
    if (code == 'f')
        return std::bit_cast<std::uint32_t>(static_cast<float>(number));
    if (code == 'd')
        return std::bit_cast<std::uint64_t>(number);
    return number < 0 ? static_cast<std::uint64_t>(Math::ToInt<std::int64_t>(number))
                      : Math::ToInt<std::uint64_t>(number);
}

double NumberOf(const Item& item, std::string_view bytes)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < item.size; ++i)
        bits = bits << 8 | static_cast<std::uint8_t>(bytes[item.bigEndian ? i : item.size - 1 - i]);
    if (item.code == 'f')
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (item.code == 'd')
        return std::bit_cast<double>(bits);
    // Moves the item's top bit to bit 63 and back, so that the right shift copies the sign: for h,
    // unused is 48 and 0xFFFE becomes -2. Sizes of 1 to 8 keep the shift between 0 and 56.
    const std::size_t unused = 64 - item.size * 8;
    return std::islower(item.code) ? static_cast<double>(static_cast<std::int64_t>(bits << unused) >> unused)
                                   : static_cast<double>(bits);
}

std::string_view CheckText(lua_State* L, int argument)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, argument, &length);
    return {text, length};
}

int Pack(lua_State* L)
{
    Format format(L);
    std::string packed;
    int argument = 1;
    while (const std::optional<Item> item = format.Next(packed.size())) {
        packed.append(item->padding, '\0');
        if (item->IsText()) {
            const std::string_view text = CheckText(L, ++argument);
            luaL_argcheck(L, text.size() >= item->size, argument, "string too short");
            packed.append(item->size ? text.substr(0, item->size) : text).append(item->code == 's' ? 1 : 0, '\0');
            continue;
        }
        const std::uint64_t bits = item->code == 'x' ? 0 : BitsOf(item->code, luaL_checknumber(L, ++argument));
        // Only the low item->size bytes are written, so 300 as B becomes 44.
        for (std::size_t i = 0; i < item->size; ++i)
            packed += static_cast<char>(bits >> 8 * (item->bigEndian ? item->size - 1 - i : i));
    }
    lua_pushlstring(L, packed.data(), packed.size());
    return 1;
}

int Unpack(lua_State* L)
{
    Format format(L);
    const std::string_view data = CheckText(L, 2);
    const double position = luaL_optnumber(L, 3, 1);
    // NaN fails both comparisons and is rejected. One past the last byte is allowed, so reading
    // may start at the very end.
    luaL_argcheck(L, position >= 1 && position <= static_cast<double>(data.size()) + 1, 3, "position outside the data");
    auto offset = static_cast<std::size_t>(position) - 1;
    const int arguments = lua_gettop(L);
    while (std::optional<Item> item = format.Next(offset)) {
        offset += item->padding;
        if (item->code == 'c' && item->size == 0) {
            // c0 takes its length from the previous result and removes it. With "bc0" and the
            // bytes 3, a, b, c, b pushes 3, c0 replaces it by "abc", and the final position is 5.
            // Comparing with `arguments` keeps c0 from using up the caller's own arguments.
            luaL_argcheck(L, lua_gettop(L) > arguments && lua_type(L, -1) == LUA_TNUMBER, 1,
                          "c0 needs a number before it");
            item->size = Math::ToInt<std::size_t>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        } else if (item->code == 's') {
            // Without a zero byte find returns npos, and the size becomes too large for the check
            // below.
            item->size = data.find('\0', offset) - offset;
        }
        // Padding may have moved the offset past the end, so it is tested first; otherwise the
        // subtraction would wrap around.
        luaL_argcheck(L, offset <= data.size() && item->size <= data.size() - offset, 2, "data string too short");
        // One slot for this result and one for the final position.
        luaL_checkstack(L, 2, "too many results");
        if (item->IsText())
            lua_pushlstring(L, data.data() + offset, item->size);
        else if (item->code != 'x')
            lua_pushnumber(L, NumberOf(*item, data.substr(offset)));
        offset += item->size + (item->code == 's' ? 1 : 0);
    }
    lua_pushnumber(L, static_cast<double>(offset + 1));
    return lua_gettop(L) - arguments;
}

int Size(lua_State* L)
{
    Format format(L);
    std::size_t size = 0;
    while (const std::optional<Item> item = format.Next(size)) {
        // Rejects s and c0, the items of size 0.
        luaL_argcheck(L, item->size > 0, 1, "the size depends on the data");
        // `size` stays at or below LongestString, so the subtraction cannot wrap.
        if (item->padding + item->size > LongestString - size)
            ThrowTooLarge();
        size += item->padding + item->size;
    }
    lua_pushnumber(L, static_cast<double>(size));
    return 1;
}

} // namespace

int OpenStruct(lua_State* L)
{
    lua_newtable(L);
    SetFunction(L, "pack", Protected<Pack>);
    SetFunction(L, "unpack", Protected<Unpack>);
    SetFunction(L, "size", Protected<Size>);
    return 1;
}

} // namespace Engine::Script
