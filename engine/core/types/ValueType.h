/*
 * Builds at compile time a constant record for a C++ type, through which code can handle its
 * values by untyped pointers. ValueTypeOf takes size and lifetime operations from MakeStorage,
 * then lets the overload of Shape that fits the type add the kind and what that kind needs.
 * Records refer to each other through getter functions, so nested types are resolved when asked
 * for. Held does the same for members whose handle classes may be only declared.
 */
#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Callback.h"
#include "engine/core/Dictionary.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Geometry.h"
#include "engine/core/math/Quaternion.h"

#include <new>
#include <optional>

namespace Engine {

class Any;
class LuaFunction;
class LuaTable;
class LuaValue;
class Sequence;

// The records below use these only by address or inside a lambda, so a declaration is enough here;
// TypeInfo.h defines them.
template <class T>
const TypeInfo& TypeOf();
template <class T>
T* Cast(Object* object);

/// A class as a value. Scripts give a class table or a type name.
struct ClassRef {
    const TypeInfo* type = nullptr;
};

/// As the last parameter of a described method: all the remaining arguments of a script's call.
template <class T>
struct Rest : std::vector<T> {
    using std::vector<T>::vector;
};

/// The shape of a C++ type, with the few operations that loading, copying and the Lua binding need. Those are written
/// once against this record, so that describing a class instantiates almost nothing.
struct ValueType {
    // Decides which fields of the record are set; function pointers that do not apply to a kind
    // stay null and must not be called.
    enum class Kind {
        Nil,
        Bool,
        Integer,
        Float,
        Double,
        String,
        Bytes,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Color32,
        Rect,
        Vector2Int,
        Record,
        Handle,
        Optional,
        Array,
        List,
        Dictionary,
        Callback,
        Event,
        Class,
        Any,
        LuaValue,
        LuaFunction,
        LuaTable,
        Sequence,
    };

    /// Of arrays, lists and optionals (at most one element); dictionaries use `count`, `at` and the rest.
    struct Container {
        // `at` and `insert` return the element's address, to be used before the container next
        // changes. In a sequence, `insert` puts a default value before `index`, and the count as
        // index appends.
        int (*count)(const void*) = nullptr;
        void* (*at)(const void*, int index) = nullptr;
        void* (*insert)(void*, int index) = nullptr;
        void (*erase)(void*, int index) = nullptr;
        const void* (*keyAt)(const void*, int index) = nullptr;
        void* (*find)(const void*, const void* key, bool add) = nullptr;
        bool (*remove)(void*, const void* key) = nullptr;
    };
    using Getter = const ValueType& (*)();

    /// For error messages.
    std::string Name() const;
    /// Of an integer or an enumeration; writing saturates.
    std::int64_t ReadInteger(const void* value) const;
    void WriteInteger(void* value, std::int64_t number) const;
    /// Assigns a default value.
    void Reset(void* value) const;

    Kind kind = Kind::Nil;
    std::size_t size = 0;
    bool isSigned = false;
    bool isRest = false;
    // `construct` expects raw storage of `size` bytes, `destroy` leaves it raw again, and `assign`
    // needs a live value on both sides.
    void (*construct)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    // A function, so that the record can be a compile-time constant while the TypeInfo is looked
    // up at the first call.
    const TypeInfo& (*info)() = nullptr;        ///< Of a handle, record or enumeration.
    bool (*accepts)(Object&) = nullptr;         ///< Of a handle.
    Object& (*identity)(const void*) = nullptr; ///< Of a list, dictionary or event.
    Object* (*peek)(const void*) = nullptr;     ///< The same, but null where none was made yet, and making none.
    Getter element = nullptr;                   ///< Also a callback's result.
    Getter key = nullptr;
    Getter asList = nullptr; ///< Of an array: the list that scripts get in its place.
    Container container;
    std::span<const Getter> parameters; ///< Of a callback or event.
};

template <class T>
const ValueType& ValueTypeOf();

namespace Detail {

using Kind = ValueType::Kind;

// Record here means only that no plain kind was given: Shape then goes on to ask for enumerations,
// integers and described classes.
template <class T>
inline constexpr Kind PlainKind = Kind::Record;
#define ENGINE_PLAIN_KIND(T, K)                                                                                        \
    template <>                                                                                                        \
    inline constexpr Kind PlainKind<T> = Kind::K
ENGINE_PLAIN_KIND(std::nullptr_t, Nil);
ENGINE_PLAIN_KIND(bool, Bool);
ENGINE_PLAIN_KIND(float, Float);
ENGINE_PLAIN_KIND(double, Double);
ENGINE_PLAIN_KIND(std::string, String);
ENGINE_PLAIN_KIND(Bytes, Bytes);
ENGINE_PLAIN_KIND(Vector2, Vector2);
ENGINE_PLAIN_KIND(Vector3, Vector3);
ENGINE_PLAIN_KIND(Vector4, Vector4);
ENGINE_PLAIN_KIND(Quaternion, Quaternion);
ENGINE_PLAIN_KIND(Color, Color);
ENGINE_PLAIN_KIND(Color32, Color32);
ENGINE_PLAIN_KIND(Rect, Rect);
ENGINE_PLAIN_KIND(Vector2Int, Vector2Int);
ENGINE_PLAIN_KIND(ClassRef, Class);
ENGINE_PLAIN_KIND(Any, Any);
ENGINE_PLAIN_KIND(LuaValue, LuaValue);
ENGINE_PLAIN_KIND(LuaFunction, LuaFunction);
ENGINE_PLAIN_KIND(LuaTable, LuaTable);
ENGINE_PLAIN_KIND(Sequence, Sequence);
#undef ENGINE_PLAIN_KIND

template <class T>
auto& ItemsOf(const void* value)
{
    // The operations take const pointers even where they return writable elements, so constness is
    // dropped here; callers must not write through the result into a truly const container.
    T& container = *static_cast<T*>(const_cast<void*>(value));
    if constexpr (requires { container.Items(); })
        return container.Items();
    else
        return container;
}

template <class T, class Element>
constexpr void ShapeSequence(ValueType& type, Kind kind, ValueType::Getter element = &ValueTypeOf<Element>)
{
    type.kind = kind;
    type.element = element;
    type.container.count = [](const void* v) { return static_cast<int>(ItemsOf<T>(v).size()); };
    type.container.at = [](const void* v, int i) -> void* { return &ItemsOf<T>(v)[i]; };
    type.container.insert = [](void* v, int i) -> void* { return &*ItemsOf<T>(v).emplace(ItemsOf<T>(v).begin() + i); };
    type.container.erase = [](void* v, int i) { ItemsOf<T>(v).erase(ItemsOf<T>(v).begin() + i); };
}

// The closing null keeps the array from being empty when there are no parameters; the spans over
// it leave it out.
template <class... Parameters>
inline constexpr ValueType::Getter ParameterTypes[] = {&ValueTypeOf<Stored<Parameters>>..., nullptr};

// The pointer is always null and serves only to pick an overload: those below for Ref, List and
// other templates are more specialised than this one, which takes the rest.
template <class T>
constexpr void Shape(ValueType& type, T*)
{
    // Plain kinds come first, because bool is also an integral type and would otherwise become an
    // Integer.
    if constexpr (PlainKind<T> != Kind::Record) {
        type.kind = PlainKind<T>;
    } else if constexpr (std::is_enum_v<T>) {
        // An enumeration is an integer of its underlying width and sign that also has `info`, by
        // which Name tells the two apart.
        Shape(type, static_cast<std::underlying_type_t<T>*>(nullptr));
        type.info = &TypeOf<T>;
    } else if constexpr (std::is_integral_v<T>) {
        type.kind = Kind::Integer;
        type.isSigned = std::is_signed_v<T>;
    } else {
        static_assert(
            requires(Type<T> & description) { T::Describe(description); },
            "This type cannot be described: give it a Describe, or list the member under Holds");
        type.kind = Kind::Record;
        type.info = &TypeOf<T>;
    }
}
template <class T>
constexpr void Shape(ValueType& type, Ref<T>*)
{
    type.kind = Kind::Handle;
    type.info = &TypeOf<T>;
    type.accepts = [](Object& object) { return Cast<T>(&object) != nullptr; };
}
template <class T>
constexpr void Shape(ValueType& type, List<T>*)
{
    ShapeSequence<List<T>, T>(type, Kind::List);
}
template <class T>
requires(!std::is_same_v<T, std::uint8_t>) constexpr void Shape(ValueType& type, std::vector<T>*)
{
    // std::vector<bool> packs its elements into bits, so `at` would have no address to return.
    static_assert(!std::is_same_v<T, bool>, "Use List<bool>");
    ShapeSequence<std::vector<T>, T>(type, Kind::Array);
    type.asList = &ValueTypeOf<List<T>>;
}
// Needs its own overload: for a type derived from std::vector the general one is the closer match.
template <class T>
constexpr void Shape(ValueType& type, Rest<T>*)
{
    ShapeSequence<Rest<T>, T>(type, Kind::Array);
    type.asList = &ValueTypeOf<List<T>>;
    type.isRest = true;
}
template <class T>
constexpr void Shape(ValueType& type, std::optional<T>*)
{
    type.kind = Kind::Optional;
    type.element = &ValueTypeOf<T>;
    type.container.count = [](const void* v) { return ItemsOf<std::optional<T>>(v) ? 1 : 0; };
    // Valid only while `count` gives 1, since an empty optional has no value to point to.
    type.container.at = [](const void* v, int) -> void* { return &*ItemsOf<std::optional<T>>(v); };
    // Replaces a present value with a default one, so the count never exceeds 1.
    type.container.insert = [](void* v, int) -> void* { return &ItemsOf<std::optional<T>>(v).emplace(); };
    type.container.erase = [](void* v, int) { ItemsOf<std::optional<T>>(v).reset(); };
}
template <class Key, class Value>
constexpr void Shape(ValueType& type, Dictionary<Key, Value>*, ValueType::Getter key = &ValueTypeOf<Key>,
                     ValueType::Getter element = &ValueTypeOf<Value>)
{
    using T = Dictionary<Key, Value>;
    type.kind = Kind::Dictionary;
    type.key = key;
    type.element = element;
    type.container.count = [](const void* v) { return ItemsOf<T>(v).Count(); };
    type.container.at = [](const void* v, int i) -> void* { return &ItemsOf<T>(v).Entries().At(i).second; };
    type.container.keyAt = [](const void* v, int i) -> const void* { return &ItemsOf<T>(v).Entries().At(i).first; };
    // `key` must point to a Key of exactly this type, as nothing is converted. With `add` the
    // dictionary is indexed, otherwise only searched.
    type.container.find = [](const void* v, const void* key, bool add) -> void* {
        return add ? &ItemsOf<T>(v)[*static_cast<const Key*>(key)] : ItemsOf<T>(v).Find(*static_cast<const Key*>(key));
    };
    type.container.remove = [](void* v, const void* key) {
        return ItemsOf<T>(v).Remove(*static_cast<const Key*>(key));
    };
}
template <class Result, class... Parameters>
constexpr void Shape(ValueType& type, Callback<Result(Parameters...)>*)
{
    type.kind = Kind::Callback;
    type.parameters = {ParameterTypes<Parameters...>, sizeof...(Parameters)};
    if constexpr (!std::is_void_v<Result>)
        type.element = &ValueTypeOf<Result>;
}
template <class... Parameters>
constexpr void Shape(ValueType& type, Event<Parameters...>*)
{
    type.kind = Kind::Event;
    type.parameters = {ParameterTypes<Parameters...>, sizeof...(Parameters)};
}

template <class T>
constexpr ValueType MakeStorage()
{
    ValueType type;
    type.size = sizeof(T);
    // The parentheses matter: T() sets numbers and pointers to zero, where a bare T would leave
    // them unset.
    type.construct = [](void* value) { new (value) T(); };
    type.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (requires(T & shared) { shared.Identity(); }) {
        type.identity = [](const void* value) -> Object& { return static_cast<const T*>(value)->Identity(); };
        type.peek = [](const void* value) { return static_cast<const T*>(value)->PeekIdentity(); };
    }
    return type;
}

template <class T>
constexpr ValueType MakeValueType()
{
    // Shape sets no size or lifetime operation, so an enumeration keeps those of its own type even
    // though its shape comes from the underlying one.
    ValueType type = MakeStorage<T>();
    Shape(type, static_cast<T*>(nullptr));
    return type;
}

/// The shape of a member listed under `Holds`, which may be of any type, and whose handles may be to classes that are
/// only declared: those are seen as handles to any object. `known` is false for a type that cannot be described, and
/// for callbacks and events, which a destroyed object lets go of whatever it keeps.
template <class T>
struct Held {
    // Asks the same questions as Shape without setting off its static_assert, so a type can be
    // passed over instead of stopping the build.
    static constexpr bool known = [] {
        if constexpr (PlainKind<T> != Kind::Record || std::is_enum_v<T> || std::is_integral_v<T>)
            return true;
        else
            return requires(Type<T> & description)
            {
                T::Describe(description);
            };
    }();
    static const ValueType& Type() { return ValueTypeOf<T>(); }
};
template <class T>
struct Held<Ref<T>> {
    static constexpr bool known = true;
    static const ValueType& Type()
    {
        // A record apart from that of ValueTypeOf<Ref<T>>, at another address. A Cast would need T
        // to be complete, so `info` names Object and every object is accepted.
        static constinit const ValueType type = [] {
            ValueType made = MakeStorage<Ref<T>>();
            made.kind = Kind::Handle;
            made.info = &TypeOf<Object>;
            made.accepts = [](Object&) { return true; };
            return made;
        }();
        return type;
    }
};
template <class Sequence, class Element, Kind SequenceKind>
struct HeldSequence {
    static constexpr bool known = Held<Element>::known && !std::is_same_v<Element, bool>;
    static const ValueType& Type()
    {
        static constinit const ValueType type = [] {
            ValueType made = MakeStorage<Sequence>();
            // Passing Held's getter lets the classes of handles inside nested sequences be only
            // declared too, as in List<List<Ref<T>>>.
            ShapeSequence<Sequence, Element>(made, SequenceKind, &Held<Element>::Type);
            return made;
        }();
        return type;
    }
};
template <class T>
requires(!std::is_same_v<T, std::uint8_t>) struct Held<std::vector<T>> : HeldSequence<std::vector<T>, T, Kind::Array> {
};
template <class T>
struct Held<List<T>> : HeldSequence<List<T>, T, Kind::List> {};
template <class Key, class Value>
struct Held<Dictionary<Key, Value>> {
    static constexpr bool known = Held<Key>::known && Held<Value>::known;
    static const ValueType& Type()
    {
        static constinit const ValueType type = [] {
            ValueType made = MakeStorage<Dictionary<Key, Value>>();
            // Without the two getters, the defaults would shape key and value through ValueTypeOf,
            // whose handles need complete classes.
            Shape(made, static_cast<Dictionary<Key, Value>*>(nullptr), &Held<Key>::Type, &Held<Value>::Type);
            return made;
        }();
        return type;
    }
};

} // namespace Detail

/// One record per type, so addresses compare.
template <class T>
const ValueType& ValueTypeOf()
{
    // Built at compile time, so it is ready before any initialiser runs. It holds only the
    // addresses of other getters, so a type that contains itself through a list does not recurse
    // endlessly.
    static constinit const ValueType type = Detail::MakeValueType<T>();
    return type;
}

/// A value with its type, not owned.
struct ValueView {
    const ValueType* type;
    const void* value;
};

} // namespace Engine
