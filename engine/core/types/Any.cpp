/*
 * Stores, copies, releases and converts a value whose type is known only at run time. The type's
 * description does the constructing, assigning and destroying, while Data() finds the bytes in the
 * inline buffer or on the heap. A null type means nil, and releasing returns the object to that
 * state. Conversions go by the type's kind, with numbers passing through double.
 */
#include "engine/core/types/Any.h"

#include "engine/core/types/TypeInfo.h"

namespace Engine {

using Kind = ValueType::Kind;

Any::Any(const ValueType& type, const void* value) : _type(&type)
{
    // Must precede construct, because Data() chooses the heap block by _large. A 32-byte value
    // still fits inline; one of 33 bytes does not.
    if (type.size > sizeof _small)
        _large = ::operator new(type.size);
    // assign needs a live object to write to, so the default is built first.
    type.construct(Data());
    if (value)
        type.assign(Data(), value);
}

Any::Any(const Any& other)
{
    *this = other;
}

Any& Any::operator=(const Any& other)
{
    // Releasing first would destroy the very value about to be copied.
    if (this == &other)
        return *this;
    Release();
    // Release has left nothing to destroy or free, so a new object can be built in place; a nil
    // source leaves this one nil.
    if (other._type)
        new (this) Any(*other._type, other.Data());
    return *this;
}

Any::~Any()
{
    Release();
}

void Any::Release()
{
    // The value is destroyed before its block is freed. Clearing both pointers makes a second call
    // harmless.
    if (_type)
        std::exchange(_type, nullptr)->destroy(Data());
    if (_large)
        ::operator delete(std::exchange(_large, nullptr));
}

std::optional<double> Any::AsNumber() const
{
    if (const auto* number = As<float>())
        return *number;
    if (const auto* number = As<double>())
        return *number;
    // Covers every integer width through one reader; beyond 2^53 the double may be rounded.
    if (_type && _type->kind == Kind::Integer)
        return static_cast<double>(_type->ReadInteger(Data()));
    return std::nullopt;
}

Ref<Object> Any::AsObject() const
{
    return _type && _type->kind == Kind::Handle ? static_cast<const Handle*>(Data())->Untyped() : nullptr;
}

// The order of the tests matters. Nil is settled before the optional and handle cases, so `_type`
// can be read there. An optional converts into its element by recursion: an integer 5 for an
// optional float arrives as 5.0.
bool Any::ConvertTo(const ValueType& type, void* value) const
{
    const std::optional<double> number = AsNumber();
    // Tested first so that an integer of the same type is copied exactly rather than through
    // double.
    if (&type == _type)
        type.assign(value, Data());
    else if (type.kind == Kind::Any)
        *static_cast<Any*>(value) = *this;
    else if (number && type.kind == Kind::Float)
        *static_cast<float*>(value) = static_cast<float>(*number);
    else if (number && type.kind == Kind::Double)
        *static_cast<double*>(value) = *number;
    else if (number && type.kind == Kind::Integer)
        type.WriteInteger(value, Math::ToInt<std::int64_t>(*number));
    else if (IsNil() && (type.kind == Kind::Handle || type.kind == Kind::Optional || type.kind == Kind::String))
        type.Reset(value);
    else if (type.kind == Kind::Optional)
        return ConvertTo(type.element(), type.container.insert(value, 0));
    else if (type.kind == Kind::Handle && _type->kind == Kind::Handle &&
             (AsObject().IsNull() || type.accepts(*AsObject())))
        *static_cast<Handle*>(value) = AsObject();
    else
        return false;
    return true;
}

Strings::Argument Any::ToArgument() const
{
    // The switch reads _type, which is null for nil.
    if (IsNil())
        return {};
    switch (_type->kind) {
    case Kind::Bool: return *As<bool>();
    case Kind::Integer: return _type->ReadInteger(Data());
    case Kind::Float: return *As<float>();
    case Kind::Double: return *As<double>();
    case Kind::String: return *As<std::string>();
    case Kind::Vector2: return Strings::Format("({0:F1}, {1:F1})", As<Vector2>()->x, As<Vector2>()->y);
    case Kind::Vector3:
        return Strings::Format("({0:F1}, {1:F1}, {2:F1})", As<Vector3>()->x, As<Vector3>()->y, As<Vector3>()->z);
    // A handle shows the name of its object's type, and a null one an empty text.
    case Kind::Handle: return AsObject().IsNull() ? std::string() : AsObject()->GetType().name;
    default: return _type->Name();
    }
}

} // namespace Engine
