// The Lua module "pb".
//
//   pb.load(descriptorSet)     true, or false and a reason
//   pb.encode(type, table)     the bytes; a value that does not fit its field is an error
//   pb.decode(type, bytes)     the table, or nil and a reason
//   pb.enum(type, value)       a constant's number for its name, or its name for its number
//
// Enumerations decode to their names and encode from names or numbers. A 64-bit integer is a number while that is
// exact, and beyond 2^53 a string of decimal digits; both encode. Absent fields decode to their defaults, repeated
// ones to empty tables; absent messages and members of a oneof are nil.

#include "engine/script/Binding.h"

#include <charconv>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

namespace Engine::Script {
namespace {

using google::protobuf::Message;
using Field = google::protobuf::FieldDescriptor;

constexpr int DeepestMessage = 64;
constexpr std::int64_t LargestExact = std::int64_t{1} << 53;

struct Schema : google::protobuf::DescriptorPool::ErrorCollector {
    void AddError(const std::string& file, const std::string& element, const Message*, ErrorLocation,
                  const std::string& reason) override
    {
        lastError = file + ": " + element + ": " + reason;
    }

    google::protobuf::DescriptorPool pool;
    google::protobuf::DynamicMessageFactory factory;
    std::string lastError;
};

std::string TextAt(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return {text, length};
}

std::string TypeName(lua_State* L)
{
    const std::string name = TextAt(L, 1);
    return name.starts_with('.') ? name.substr(1) : name;
}

std::unique_ptr<Message> NewMessage(lua_State* L)
{
    auto& schema = Upvalue<Schema>(L);
    const auto* type = schema.pool.FindMessageTypeByName(TypeName(L));
    if (!type)
        throw LuaError("pb: there is no message type '" + TypeName(L) + "'");
    return std::unique_ptr<Message>(schema.factory.GetPrototype(type)->New());
}

[[noreturn]] void Refuse(lua_State* L, const Field& field)
{
    throw LuaError("pb: " + field.full_name() + " (" + field.type_name() + ") cannot take this " + Describe(L, -1));
}

// Encoding reads the value on top of the stack.

template <class Integer>
Integer ToInteger(lua_State* L, const Field& field)
{
    Integer value = 0;
    if (lua_type(L, -1) == LUA_TNUMBER) {
        value = Math::ToInt<Integer>(lua_tonumber(L, -1));
        if (static_cast<double>(value) == lua_tonumber(L, -1))
            return value;
    } else if (lua_type(L, -1) == LUA_TSTRING) {
        const std::string text = TextAt(L, -1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    Refuse(L, field);
}

int ToEnum(lua_State* L, const Field& field)
{
    const auto* constant = lua_type(L, -1) == LUA_TSTRING ? field.enum_type()->FindValueByName(TextAt(L, -1)) : nullptr;
    return constant ? constant->number() : ToInteger<int>(L, field);
}

void Fill(lua_State* L, Message& message, int depth);

/// Sets a single field, or appends to a repeated one.
void Put(lua_State* L, Message& message, const Field& field, int depth)
{
    using Reflection = google::protobuf::Reflection;
    const Reflection& access = *message.GetReflection();
    const auto put = [&](auto set, auto add, auto value) {
        (access.*(field.is_repeated() ? add : set))(&message, &field, value);
    };
    const auto expect = [&](int type) {
        if (lua_type(L, -1) != type)
            Refuse(L, field);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
        return put(&Reflection::SetInt32, &Reflection::AddInt32, ToInteger<std::int32_t>(L, field));
    case Field::CPPTYPE_INT64:
        return put(&Reflection::SetInt64, &Reflection::AddInt64, ToInteger<std::int64_t>(L, field));
    case Field::CPPTYPE_UINT32:
        return put(&Reflection::SetUInt32, &Reflection::AddUInt32, ToInteger<std::uint32_t>(L, field));
    case Field::CPPTYPE_UINT64:
        return put(&Reflection::SetUInt64, &Reflection::AddUInt64, ToInteger<std::uint64_t>(L, field));
    case Field::CPPTYPE_ENUM: return put(&Reflection::SetEnumValue, &Reflection::AddEnumValue, ToEnum(L, field));
    case Field::CPPTYPE_DOUBLE:
        expect(LUA_TNUMBER);
        return put(&Reflection::SetDouble, &Reflection::AddDouble, lua_tonumber(L, -1));
    case Field::CPPTYPE_FLOAT:
        expect(LUA_TNUMBER);
        return put(&Reflection::SetFloat, &Reflection::AddFloat, static_cast<float>(lua_tonumber(L, -1)));
    case Field::CPPTYPE_BOOL:
        expect(LUA_TBOOLEAN);
        return put(&Reflection::SetBool, &Reflection::AddBool, lua_toboolean(L, -1) != 0);
    case Field::CPPTYPE_STRING:
        expect(LUA_TSTRING);
        return put(&Reflection::SetString, &Reflection::AddString, TextAt(L, -1));
    case Field::CPPTYPE_MESSAGE:
        expect(LUA_TTABLE);
        return Fill(
            L, *(field.is_repeated() ? access.AddMessage(&message, &field) : access.MutableMessage(&message, &field)),
            depth + 1);
    }
}

void PutAll(lua_State* L, Message& message, const Field& field, int depth)
{
    if (!lua_istable(L, -1))
        Refuse(L, field);
    if (field.is_map()) {
        for (lua_pushnil(L); lua_next(L, -2);) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            Put(L, entry, *field.message_type()->map_value(), depth);
            lua_pop(L, 1);
            Put(L, entry, *field.message_type()->map_key(), depth);
        }
        return;
    }
    for (int i = 1, count = static_cast<int>(lua_objlen(L, -1)); i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        Put(L, message, field, depth);
        lua_pop(L, 1);
    }
}

void Fill(lua_State* L, Message& message, int depth)
{
    if (depth > DeepestMessage)
        throw LuaError("pb: the table is nested too deeply");
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const Field& field = *message.GetDescriptor()->field(i);
        lua_getfield(L, -1, field.name().c_str());
        if (!lua_isnil(L, -1))
            (field.is_repeated() ? PutAll : Put)(L, message, field, depth);
        lua_pop(L, 1);
    }
}

void PushText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
}

template <class Integer>
void PushInteger(lua_State* L, Integer value)
{
    if (std::cmp_less_equal(value, LargestExact) && std::cmp_greater_equal(value, -LargestExact))
        lua_pushnumber(L, static_cast<double>(value));
    else
        PushText(L, std::to_string(value));
}

void PushMessage(lua_State* L, const Message& message);

/// `index` counts in a repeated field.
void PushValue(lua_State* L, const Message& message, const Field& field, int index = 0)
{
    using Reflection = google::protobuf::Reflection;
    const Reflection& access = *message.GetReflection();
    const auto get = [&](auto single, auto repeated) {
        return field.is_repeated() ? (access.*repeated)(message, &field, index) : (access.*single)(message, &field);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return PushInteger(L, get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32));
    case Field::CPPTYPE_INT64: return PushInteger(L, get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64));
    case Field::CPPTYPE_UINT32: return PushInteger(L, get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32));
    case Field::CPPTYPE_UINT64: return PushInteger(L, get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64));
    case Field::CPPTYPE_DOUBLE: return lua_pushnumber(L, get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case Field::CPPTYPE_FLOAT: return lua_pushnumber(L, get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case Field::CPPTYPE_BOOL: return lua_pushboolean(L, get(&Reflection::GetBool, &Reflection::GetRepeatedBool));
    case Field::CPPTYPE_STRING: return PushText(L, get(&Reflection::GetString, &Reflection::GetRepeatedString));
    case Field::CPPTYPE_ENUM: {
        const int number = get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
        const auto* constant = field.enum_type()->FindValueByNumber(number);
        return constant ? PushText(L, constant->name()) : PushInteger(L, number);
    }
    case Field::CPPTYPE_MESSAGE:
        return PushMessage(L, field.is_repeated() ? access.GetRepeatedMessage(message, &field, index)
                                                  : access.GetMessage(message, &field));
    }
}

void PushAll(lua_State* L, const Message& message, const Field& field)
{
    lua_newtable(L);
    for (int i = 0; i < message.GetReflection()->FieldSize(message, &field); ++i) {
        if (field.is_map()) {
            const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, i);
            PushValue(L, entry, *field.message_type()->map_key());
            PushValue(L, entry, *field.message_type()->map_value());
        } else {
            lua_pushinteger(L, i + 1);
            PushValue(L, message, field, i);
        }
        lua_rawset(L, -3);
    }
}

void PushMessage(lua_State* L, const Message& message)
{
    lua_newtable(L);
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const Field& field = *message.GetDescriptor()->field(i);
        if (field.is_repeated())
            PushAll(L, message, field);
        else if (message.GetReflection()->HasField(message, &field) ||
                 (!field.message_type() && !field.containing_oneof()))
            PushValue(L, message, field);
        else
            continue;
        lua_setfield(L, -2, field.name().c_str());
    }
}

int Failure(lua_State* L, bool asFalse, const std::string& reason)
{
    asFalse ? lua_pushboolean(L, false) : lua_pushnil(L);
    PushText(L, reason);
    return 2;
}

int Load(lua_State* L)
{
    auto& schema = Upvalue<Schema>(L);
    google::protobuf::FileDescriptorSet set;
    if (!set.ParseFromString(TextAt(L, 1)))
        return Failure(L, true, "not a descriptor set");
    for (const auto& file : set.file())
        if (!schema.pool.BuildFileCollectingErrors(file, &schema))
            return Failure(L, true, schema.lastError);
    lua_pushboolean(L, true);
    return 1;
}

int Encode(lua_State* L)
{
    const auto message = NewMessage(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    Fill(L, *message, 0);
    if (!message->IsInitialized())
        throw LuaError("pb: " + TypeName(L) + " lacks " + message->InitializationErrorString());
    PushText(L, message->SerializeAsString());
    return 1;
}

int Decode(lua_State* L)
{
    const auto message = NewMessage(L);
    if (!message->ParsePartialFromString(TextAt(L, 2)) || !message->IsInitialized())
        return Failure(L, false, "the bytes are not a " + TypeName(L));
    PushMessage(L, *message);
    return 1;
}

int Enum(lua_State* L)
{
    const auto* type = Upvalue<Schema>(L).pool.FindEnumTypeByName(TypeName(L));
    if (!type)
        throw LuaError("pb: there is no enumeration '" + TypeName(L) + "'");
    const bool byNumber = lua_type(L, 2) == LUA_TNUMBER;
    const auto* constant =
        byNumber ? type->FindValueByNumber(Math::ToInt(lua_tonumber(L, 2))) : type->FindValueByName(TextAt(L, 2));
    if (!constant)
        return 0;
    byNumber ? PushText(L, constant->name()) : PushInteger(L, constant->number());
    return 1;
}

} // namespace

int OpenProtobuf(lua_State* L)
{
    auto* schema = new (lua_newuserdata(L, sizeof(Schema))) Schema;
    lua_newtable(L);
    SetFunction(L, "__gc", [](lua_State* L) { return std::destroy_at(static_cast<Schema*>(lua_touserdata(L, 1))), 0; });
    lua_setmetatable(L, -2);
    luaL_ref(L, LUA_REGISTRYINDEX); // Kept until the state closes.

    lua_newtable(L);
    SetFunction(L, "load", Protected<Load>, schema);
    SetFunction(L, "encode", Protected<Encode>, schema);
    SetFunction(L, "decode", Protected<Decode>, schema);
    SetFunction(L, "enum", Protected<Enum>, schema);
    return 1;
}

} // namespace Engine::Script
