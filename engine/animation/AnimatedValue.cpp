/*
 * Reads and writes object values as up to four numbers, whether they are a transform's own or
 * described members of a component. Resolve turns a path's names into a kind, a type, a member and
 * a channel once; an AnimatedValue then binds the result to one object at or below a root. Reading
 * and writing go through the whole value, and a picked channel is cut out of it or put into it.
 * Resolve must come before Width or the binding.
 */
#include "engine/animation/AnimatedValue.h"

#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace Engine {

namespace {

using ValueKind = ValueType::Kind;

/// 0 for a type that cannot be animated.
int WidthOf(const ValueType& type)
{
    switch (type.kind) {
    case ValueKind::Bool:
    case ValueKind::Integer:
    case ValueKind::Float: return 1;
    case ValueKind::Vector2: return 2;
    case ValueKind::Vector3: return 3;
    case ValueKind::Vector4:
    case ValueKind::Color: return 4;
    default: return 0;
    }
}

/// -1 when the name has no ending such as ".x".
int ChannelOf(std::string_view property)
{
    if (property.size() < 2 || property[property.size() - 2] != '.')
        return -1;
    const std::size_t index = std::string_view("xyzwrgba").find(property.back());
    // The second half of the string repeats the first by place: "b" stands at 6 and gives 2, just
    // as "z" does.
    return index == std::string_view::npos ? -1 : static_cast<int>(index % 4);
}

ValuePath::Kind ObjectValueNamed(std::string_view name)
{
    using Kind = ValuePath::Kind;
    constexpr std::pair<std::string_view, Kind> kinds[] = {
        {"position", Kind::Position}, {"rotation", Kind::Rotation}, {"scale", Kind::Scale}, {"active", Kind::Active}};
    for (const auto& [kindName, kind] : kinds)
        if (name == kindName)
            return kind;
    throw std::invalid_argument(fmt::format("\"{}\" is not position, rotation, scale or active", name));
}

bool CanAnimate(const Member* member)
{
    // A member that is no field needs a setter, whereas a field is written without one.
    return member && !member->isStatic && (member->kind == Member::Kind::Field || member->setter) &&
           WidthOf(*member->type) > 0;
}

} // namespace

void ValuePath::Resolve()
{
    const int picked = ChannelOf(property);
    const std::string name = property.substr(0, property.size() - (picked < 0 ? 0 : 2));
    if (component.empty()) {
        kind = ObjectValueNamed(name);
    } else {
        kind = Kind::Member;
        type = TypeInfo::Find(component);
        if (!type || !type->IsA(TypeOf<Component>()))
            throw std::invalid_argument(fmt::format("\"{}\" is not a component", component));
        member = type->FindMember(name);
        if (!CanAnimate(member))
            throw std::invalid_argument(fmt::format("{} has no member \"{}\" that can be animated", component, name));
    }
    // Width answers 1 as long as a channel is set, so one left over from an earlier Resolve would
    // get an ending such as ".y" refused.
    channel = -1;
    // A rotation takes no ending at all. "position.w" fails too, since 3 is not below the width of
    // 3.
    if (picked >= 0 && (kind == Kind::Rotation || picked >= Width()))
        throw std::invalid_argument(fmt::format("\"{}\" names no number of that value", property));
    channel = picked;
}

int ValuePath::Width() const
{
    if (channel >= 0 || kind == Kind::Active)
        return 1;
    return kind == Kind::Member ? WidthOf(*member->type) : kind == Kind::Rotation ? 4 : 3;
}

AnimatedValue::AnimatedValue(const ValuePath& path, const Transform& root)
    : _kind(path.kind), _member(path.member), _channel(path.channel)
{
    const Ref<Transform> transform = path.path.empty() ? root.GetTransform() : root.Find(path.path);
    if (!transform || _kind != ValuePath::Kind::Member) {
        _target = transform;
        return;
    }
    const auto& components = transform->Owner().Components();
    // The first component of the type, or of one derived from it, is taken; with none, the target
    // stays null.
    const auto found = std::ranges::find_if(
        components, [&](const Ref<Component>& component) { return component && component->GetType().IsA(*path.type); });
    if (found != components.end())
        _target = *found;
}

Vector4 AnimatedValue::Read() const
{
    return _channel < 0 ? ReadWhole() : Vector4{ReadWhole()[_channel]};
}

void AnimatedValue::Write(Vector4 value) const
{
    if (_channel < 0)
        return WriteWhole(value);
    // The other numbers are read back first so that they survive: 9 written to channel 1 of (1, 2,
    // 3) gives (1, 9, 3).
    Vector4 whole = ReadWhole();
    whole[_channel] = value.x;
    WriteWhole(whole);
}

Vector4 AnimatedValue::ReadWhole() const
{
    const Transform& transform = _target->GetTransform();
    switch (_kind) {
    case ValuePath::Kind::Position: return Vector4::From(transform.LocalPosition());
    case ValuePath::Kind::Rotation: return ToNumbers(transform.LocalRotation());
    case ValuePath::Kind::Scale: return Vector4::From(transform.LocalScale());
    case ValuePath::Kind::Active: return {transform.Owner().ActiveSelf() ? 1.0f : 0.0f};
    case ValuePath::Kind::Member: break;
    }

    const Any value = _member->Read(*_target);
    if (const bool* flag = value.As<bool>())
        return {*flag ? 1.0f : 0.0f};
    if (const std::optional<double> number = value.AsNumber())
        return {static_cast<float>(*number)};
    // Only vectors and colours get this far. CanAnimate has held them to four numbers, so the
    // bytes fit.
    float numbers[4] = {};
    std::memcpy(numbers, value.Data(), _member->type->size);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void AnimatedValue::WriteWhole(Vector4 value) const
{
    Transform& transform = _target->GetTransform();
    const bool isOn = value.x >= 0.5f;
    switch (_kind) {
    case ValuePath::Kind::Position: return transform.SetLocalPosition(value.XYZ());
    // The four numbers may come in at another length, and a rotation needs length one.
    case ValuePath::Kind::Rotation: return transform.SetLocalRotation(ToRotation(value).Normalized());
    case ValuePath::Kind::Scale: return transform.SetLocalScale(value.XYZ());
    case ValuePath::Kind::Active: return transform.Owner().SetActive(isOn);
    case ValuePath::Kind::Member: break;
    }

    const ValueType& type = *_member->type;
    // The value is built in the member's own type first. A Vector2 takes just x and y from the
    // copy below, because type.size bounds it.
    const Any converted(type, nullptr);
    if (type.kind == ValueKind::Bool)
        *static_cast<bool*>(converted.Data()) = isOn;
    else if (type.kind == ValueKind::Integer)
        type.WriteInteger(converted.Data(), Math::RoundToInt(value.x));
    else
        std::memcpy(converted.Data(), &value, type.size);
    _member->Write(*_target, converted);
}

} // namespace Engine
