#include "foundation/utilities/Utils.h"

#include "content/crypto/Base64.h"
#include "foundation/files/StringUtil.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <cstring>
#include <fstream>

using Engine::Bytes;
using Engine::ByteSpan;
namespace Strings = Engine::Strings;

namespace {

Bytes FromBase64(const std::string& text)
{
    std::optional<Bytes> bytes = Tessar::Base64::Decode(text);
    if (!bytes)
        throw std::invalid_argument("The text is not Base64");
    return std::move(*bytes);
}

Bytes ToUtf16Bytes(const std::string& text)
{
    Bytes bytes;
    for (const char16_t unit : Strings::ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string FromUtf16Bytes(ByteSpan bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return Strings::FromUtf16(units);
}

/// DES in CBC mode, with the key as its own initialisation vector.
class TextCipher {
public:
    explicit TextCipher(const std::string& key) : _vector(ToUtf16Bytes(key))
    {
        if (_vector.size() != DES_KEY_SIZE)
            throw std::invalid_argument("The key must have 4 characters");
        des_set_key(&_context, _vector.data());
    }

    Bytes Encrypt(Bytes data)
    {
        const std::size_t padding = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
        data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
        cbc_encrypt(&_context, &Run<des_encrypt>, DES_BLOCK_SIZE, _vector.data(), data.size(), data.data(),
                    data.data());
        return data;
    }

    Bytes Decrypt(Bytes data)
    {
        if (data.empty() || data.size() % DES_BLOCK_SIZE != 0)
            throw std::invalid_argument("The encrypted text has the wrong length");
        cbc_decrypt(&_context, &Run<des_decrypt>, DES_BLOCK_SIZE, _vector.data(), data.size(), data.data(),
                    data.data());
        const std::uint8_t padding = data.back();
        if (padding == 0 || padding > DES_BLOCK_SIZE ||
            std::count(data.end() - padding, data.end(), padding) != padding)
            throw std::invalid_argument("The key is wrong, or the encrypted text is damaged");
        data.resize(data.size() - padding);
        return data;
    }

private:
    template <auto Direction>
    static void Run(const void* context, std::size_t length, std::uint8_t* to, const std::uint8_t* from)
    {
        Direction(static_cast<const des_ctx*>(context), length, to, from);
    }

    des_ctx _context;
    Bytes _vector;
};

class Md5 {
public:
    Md5() { md5_init(&_context); }
    void Add(std::string_view data) { md5_update(&_context, data.size(), Engine::AsBytes(data).data()); }
    Utils::Digest Finish()
    {
        Utils::Digest digest;
        md5_digest(&_context, digest.size(), digest.data());
        return digest;
    }

private:
    md5_ctx _context;
};

std::u16string UnitsOf(const std::optional<std::string>& text)
{
    if (!text)
        throw std::invalid_argument("A text is needed, not nil");
    return Strings::ToUtf16(*text);
}

constexpr bool InRange(int unit, int first, int last)
{
    return unit >= first && unit <= last;
}

constexpr bool IsDigit(char16_t unit)
{
    return InRange(unit, '0', '9');
}

constexpr bool FitsInName(char16_t unit)
{
    return IsDigit(unit) || InRange(unit, 'a', 'z') || InRange(unit, 'A', 'Z') || InRange(unit, 0x4E00, 0x9FBB);
}

} // namespace

std::string Utils::Encode(const std::string& message)
{
    return Tessar::Base64::Encode(Engine::AsBytes(message));
}

std::string Utils::Decode(const std::string& message)
{
    return StringUtil::ByteToString(FromBase64(message));
}

bool Utils::IsNumeric(const std::string& str)
{
    return !str.empty() && std::ranges::all_of(Strings::ToUtf16(str), &Strings::IsNumber);
}

bool Utils::IsNumber(const std::optional<std::string>& strNumber)
{
    return std::ranges::all_of(UnitsOf(strNumber), &IsDigit);
}

bool Utils::NameCheck(const std::optional<std::string>& value)
{
    return !std::ranges::all_of(UnitsOf(value), &FitsInName);
}

bool Utils::IsEmojiCharacter(int codePoint)
{
    return !(codePoint == 0 || codePoint == '\t' || codePoint == '\n' || codePoint == '\r' ||
             InRange(codePoint, 0x20, 0xD7FF) || InRange(codePoint, 0xE000, 0xFFFD));
}

std::vector<std::string> Utils::String2Array(const std::string& value)
{
    std::vector<std::string> characters;
    for (const char16_t unit : Strings::ToUtf16(value))
        characters.push_back(Strings::FromUtf16({&unit, 1}));
    return characters;
}

std::string Utils::StringFormat(const std::string& text, const std::vector<Engine::Any>& args)
{
    std::vector<Strings::Argument> arguments;
    arguments.reserve(args.size());
    for (const Engine::Any& value : args)
        arguments.push_back(value.ToArgument());
    return Strings::FormatWith(text, arguments);
}

std::string Utils::HashToMD5Hex(const std::string& sourceStr)
{
    std::string hex;
    for (const std::uint8_t byte : md5str(sourceStr))
        hex += Strings::ToString(byte, "X2");
    return Strings::ToLower(hex);
}

Utils::Digest Utils::md5str(std::string_view content)
{
    Md5 md5;
    md5.Add(content);
    return md5.Finish();
}

Utils::Digest Utils::md5file(const std::string& file)
{
    constexpr std::size_t chunkSize = 64 * 1024;
    std::string chunk(chunkSize, '\0');
    std::ifstream stream(file, std::ios::binary);
    Md5 md5;
    while (stream.read(chunk.data(), chunkSize) || stream.gcount() > 0)
        md5.Add({chunk.data(), static_cast<std::size_t>(stream.gcount())});
    if (!stream.eof())
        throw std::runtime_error("md5file() fail, error:" + file + ": " + std::strerror(errno));
    return md5.Finish();
}

std::string Utils::Encrypt(const std::string& str, const std::string& encryptKey)
{
    return Tessar::Base64::Encode(TextCipher(encryptKey).Encrypt(ToUtf16Bytes(str)));
}

std::string Utils::Decrypt(const std::string& str, const std::string& encryptKey)
{
    return FromUtf16Bytes(TextCipher(encryptKey).Decrypt(FromBase64(str)));
}
