/*
 * Builds objects from JSON text: a template or scene as a tree, or a single asset or record. Trees
 * go through two phases. Shaping creates the objects and components and notes each component with
 * its JSON node in _unfilled; Fill then reads their fields and calls OnLoaded, by which time
 * references within the file can find their targets. Values go through ReadValue, which picks a
 * reader by the kind of the destination type and recurses for containers and records. Loads can
 * nest, so active and postponed are shared between loaders, and decide which templates can be
 * copied now and which must wait.
 */
#include "engine/assets/JsonLoader.h"

#include "engine/core/types/NamedCallback.h"
#include "engine/scene/TemplateCopy.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Kind = ValueType::Kind;

// Bounds the recursion of the functions below, which call themselves once or more per level of the
// document.
constexpr int DeepestNesting = 128;
constexpr std::string_view BuiltInBundle = "builtin";

/// The templates and scenes being read, outermost first.
std::vector<const JsonLoader*> active;
/// Templates that start from one which refers back to them. They are filled, in this order, once that is complete.
std::deque<JsonLoader> postponed;

// Decides which members a file may set: fields and members with a setter, not static, whose access
// passes the TemplateOnly test.
bool IsLoaded(const Member& member)
{
    return (member.kind == Member::Kind::Field || member.setter) && !member.isStatic &&
           Has(member.access, TemplateOnly);
}

const Member* FindLoaded(const TypeInfo& type, std::string_view name)
{
    const auto& members = type.AllMembers();
    // Searched from the back, so that where two loaded members share a name, the later one in
    // AllMembers wins.
    const auto found = std::find_if(members.rbegin(), members.rend(),
                                    [&](const Member* member) { return member->name == name && IsLoaded(*member); });
    return found == members.rend() ? nullptr : *found;
}

} // namespace

/// Extends the place that errors name, for its own lifetime.
struct JsonLoader::Step {
    // Remembers the old length before appending, so that the destructor can cut the place back.
    // Nested steps build up a text such as "children[2].components[0]", and have to end in the
    // reverse order of their creation, as scopes do.
    Step(JsonLoader& loader, const std::string& key) : place(loader._place), length(place.size())
    {
        place.append(place.empty() ? "" : ".").append(key);
    }
    Step(JsonLoader& loader, std::size_t index) : place(loader._place), length(place.size())
    {
        place += Strings::Format("[{0}]", index);
    }
    ~Step() { place.resize(length); }

    std::string& place;
    std::size_t length;
};

/// Counts a file as being read, for its own lifetime.
struct JsonLoader::Activity {
    explicit Activity(const JsonLoader& loader)
    {
        // A file may come up again by way of a field, but not by way of copies alone.
        for (auto outer = active.rbegin(); outer != active.rend() && !(*outer)->_filling; ++outer)
            if ((*outer)->_fileName == loader._fileName)
                loader.Fail("it contains itself");
        active.push_back(&loader);
    }
    ~Activity() { active.pop_back(); }
};

// Takes what follows the last slash or colon, up to the first dot: "ui/menu.scene.json" gives
// "menu". With no slash or colon, npos + 1 wraps to 0 and nothing is removed.
std::string AssetNameOf(std::string_view path)
{
    path.remove_prefix(path.find_last_of("/:") + 1);
    return std::string(path.substr(0, path.find('.')));
}

JsonLoader::JsonLoader(std::string_view text, std::string fileName, Ref<AssetBundle> bundle, Announce announce)
    : _fileName(std::move(fileName)), _bundle(std::move(bundle)), _announce(std::move(announce))
{
    // Called by the parser as it goes, so deep input is refused before the whole document is
    // built. Fail throws a ContentError, which the catch for the library's exceptions below lets
    // through.
    const auto limitDepth = [&](int depth, Node::parse_event_t, Node&) {
        if (depth > DeepestNesting)
            Fail("it is nested too deeply");
        return true;
    };
    try {
        // The last two arguments make the parser throw on errors and skip comments in the text.
        _document = std::make_unique<Node>(Node::parse(text, limitDepth, true, true));
    } catch (const Node::exception& error) {
        const std::string_view reason = error.what();
        Fail(std::string(reason.substr(reason.find(' ') + 1))); // Without the library's code for it.
    }
}

// Moving a loader leaves the parsed document where it is on the heap, so the node pointers in
// _unfilled stay valid when FinishTree moves a loader into postponed.
JsonLoader::JsonLoader(JsonLoader&&) noexcept = default;
JsonLoader::~JsonLoader() = default;

// Builds "file: place: reason", without the place at the top level. It does not return, and
// callers rely on that to go on without a check.
void JsonLoader::Fail(const std::string& reason) const
{
    throw ContentError(_fileName + ": " + (_place.empty() ? "" : _place + ": ") + reason);
}

/// Gives the present place to whatever a setter or a class's own check throws.
template <class Function>
void JsonLoader::Attempt(Function function)
{
    try {
        function();
    } catch (const ContentError& error) {
        // An error that begins with this file's name got its place where it arose, and by now the
        // steps inside function have been undone, so it passes unchanged. One from another file is
        // wrapped, which gives a message like "a.json: components[0].mesh: b.json: reason".
        if (std::string_view(error.what()).starts_with(_fileName))
            throw;
        Fail(error.what());
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

// Starts from a default value, so a record read this way has defaults in the fields that the node
// leaves out.
template <class T>
T JsonLoader::Read(const Node& node)
{
    T value{};
    ReadValue(node, ValueTypeOf<T>(), &value);
    return value;
}

// Collects the bundles that string values refer to, in lower case: "@UI:panel" gives "ui". Names
// can repeat, and "@panel", which names no bundle, adds nothing. Keys of objects are not looked
// at.
std::vector<std::string> JsonLoader::NamedBundles() const
{
    std::vector<std::string> names;
    // Takes itself as a parameter, because a lambda cannot call itself by name.
    const auto visit = [&](const auto& self, const Node& node) -> void {
        if (node.is_structured()) {
            for (const Node& child : node)
                self(self, child);
        } else if (const auto* text = node.get_ptr<const std::string*>(); text && text->starts_with('@')) {
            if (const std::size_t colon = text->find(':');
                colon != text->npos && text->substr(1, colon - 1) != BuiltInBundle)
                names.push_back(Strings::ToLower(text->substr(1, colon - 1)));
        }
    };
    visit(visit, *_document);
    return names;
}

Ref<SceneObject> JsonLoader::LoadTemplate()
{
    return FinishTree([&] {
        // Set before shaping, so that FinishTree can destroy the half-built tree on failure. The
        // name from the file comes first and gives way to a "name" field, which Shape reads.
        _top = MakeObject(*_document, nullptr);
        _top->name = AssetNameOf(_fileName);
        Shape(*_document, *_top, _document->contains("template"));
    });
}

Ref<SceneObject> JsonLoader::LoadScene()
{
    return FinishTree([&] {
        // Also catches a document that is not an object, for which contains is false, before at is
        // called on it.
        if (!_document->contains("objects") || _document->size() != 1)
            Fail("a scene has one field, \"objects\"");
        _top = SceneObject::CreateTemplate(AssetNameOf(_fileName));
        const Step step(*this, "objects");
        ShapeChildren(_document->at("objects"), *_top, false);
    });
}

// Runs shape, announces the tree and fills it, or postpones the filling if the tree holds copies
// of an unfinished one. On failure it destroys what it built and rethrows.
Ref<SceneObject> JsonLoader::FinishTree(const std::function<void()>& shape)
{
    // Worked out before this loader joins active. It is true when no load around this one is
    // filling; such a load empties the queue, while one started from within a Fill leaves that to
    // the load outside.
    const bool fillsPostponed = std::ranges::none_of(active, &JsonLoader::_filling);
    const Activity activity(*this);
    try {
        Attempt(shape);
        // Announcing comes after shaping and before filling, so that a field which leads back to
        // this file can be given the tree that exists already. If the answer is another object,
        // that one is used and the tree built here is destroyed.
        if (const Ref<Object> known = _announce ? _announce(_top) : Ref<Object>(_top); known != _top) {
            DestroyNow(_top);
            return Cast<SceneObject>(known);
        }
        // The caller gets the top at once, with its fields still unread. This loader is empty
        // after the move, but stays in active until the function returns.
        if (!_lateCopies.empty())
            return postponed.emplace_back(std::move(*this))._top;
        Fill();
        // Each loader is removed after its Fill, so IsUnfinished holds for it meanwhile. Templates
        // postponed during that Fill join at the back, which leaves a deque's front element in
        // place. This loader's _filling stays set, so loads nested in the loop do not start
        // emptying the queue themselves.
        for (; fillsPostponed && !postponed.empty(); postponed.pop_front())
            postponed.front().Fill();
    } catch (const std::exception&) {
        DestroyNow(_top);
        // The waiting templates are dropped too, since what they copy may be the tree that has
        // just failed.
        for (; fillsPostponed && !postponed.empty(); postponed.pop_front())
            DestroyNow(postponed.front()._top);
        throw;
    }
    return _top;
}

// The order of the three passes matters. Late copies bring the original's values first, then the
// file's own fields override them, and OnLoaded runs last, when the fields of all components noted
// in this file have been read.
void JsonLoader::Fill()
{
    _filling = true;
    for (const auto& copyFields : _lateCopies)
        Attempt(copyFields);
    for (const Unfilled& entry : _unfilled) {
        // Puts back the place noted while shaping, so that errors name the right component, and
        // sets the object from which relative references start.
        _place = entry.place;
        _current = entry.component->Owner();
        ReadMembers(*entry.node, entry.component->GetType(), entry.component.Untyped(), true);
    }
    for (const Unfilled& entry : _unfilled) {
        _place = entry.place;
        Attempt([&] { entry.component->OnLoaded(); });
    }
}

// Tells whether a tree may still lack field values. It holds for trees that are being shaped or
// filled and for those in the queue, and makes MakeObject delay the copying of values.
bool JsonLoader::IsUnfinished(const Ref<SceneObject>& top)
{
    return std::ranges::find(active, top, &JsonLoader::_top) != active.end() ||
           std::ranges::find(postponed, top, &JsonLoader::_top) != postponed.end();
}

Ref<Object> JsonLoader::LoadObject()
{
    const TypeInfo& type = NamedType(*_document);
    if (type.IsA(TypeOf<Component>()))
        Fail(type.name + " is a component, and belongs in a template");
    Ref<Object> object;
    Attempt([&] { object = type.Create(); });
    if (const auto asset = Cast<Asset>(object))
        asset->name = AssetNameOf(_fileName);
    // Announced before its fields are read, so that a reference back to this object can find it.
    if (_announce)
        _announce(object);
    try {
        ReadMembers(*_document, type, object.Get(), true);
        Attempt([&] { object->OnLoaded(); });
    } catch (const ContentError&) {
        DestroyNow(object);
        throw;
    }
    return object;
}

// Accepts a node of whatever shape, because contains is false for all but objects. Callers that
// have just a class name wrap it as {"type": name} to get the same checks and messages.
const TypeInfo& JsonLoader::NamedType(const Node& node)
{
    if (!node.contains("type") || !node.at("type").is_string())
        Fail("an object with a \"type\" is expected");
    const auto name = node.at("type").get<std::string>();
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type)
        Fail("there is no type \"" + name + "\"");
    return *type;
}

// Creates the bare object for a node, either as a copy of another template or new. Without a
// parent it becomes the top of a template. Shape applies the remaining fields afterwards.
Ref<SceneObject> JsonLoader::MakeObject(const Node& node, Transform* parent)
{
    if (node.contains("template")) {
        const Step step(*this, "template");
        // Reading the reference can load another file, and so run a whole nested load before this
        // line returns.
        const auto original = Read<Ref<SceneObject>>(node.at("template"));
        if (!original)
            Fail("a template is expected");
        const TemplateCopy copy(*original);
        // The copy's objects exist already and can be shaped, but the values of an unfinished
        // original are not there yet. Fill runs the kept function later.
        if (IsUnfinished(original))
            _lateCopies.push_back(copy.fill);
        else
            copy.fill();
        copy.top->GetTransform().SetParent(parent, Keep::LocalPose);
        return copy.top;
    }
    // A "rect" field decides the transform's type at creation. If no type of that name is
    // registered, a plain Transform is made. A copy does not get here and keeps the transform it
    // was copied with.
    const TypeInfo* rectType = node.contains("rect") ? TypeInfo::Find("Engine.RectTransform") : nullptr;
    const TypeInfo& transformType = rectType ? *rectType : TypeOf<Transform>();
    return parent ? SceneObject::Create("", parent, transformType) : SceneObject::CreateTemplate("", transformType);
}

// Applies an object's own fields at once and notes the rectangle and components for Fill. isCopy
// says that the object came from a template, so that entries can match the components and children
// it already has.
void JsonLoader::Shape(const Node& node, SceneObject& object, bool isCopy)
{
    if (!node.is_object())
        Fail("an object is expected");
    Transform& transform = object.GetTransform();
    // First whatever its place in the file, so that a rectangle is settled before its components and children.
    if (node.contains("rect"))
        _unfilled.push_back({transform, &node.at("rect"), Step(*this, "rect").place});
    // A key that is not known fails, so a misspelt field is reported. "rect" has been noted above
    // and "template" was used by MakeObject, so both are passed over here.
    for (const auto& [key, value] : node.items()) {
        const Step step(*this, key);
        if (key == "name")
            object.name = Read<std::string>(value);
        else if (key == "tag")
            object.tag = Read<std::string>(value);
        else if (key == "active")
            object.SetActive(Read<bool>(value));
        else if (key == "layer")
            Attempt([&, layer = Read<int>(value)] { object.SetLayer(layer); });
        else if (key == "position")
            transform.SetLocalPosition(Read<Vector3>(value));
        else if (key == "rotation")
            transform.SetLocalRotation(Read<Quaternion>(value));
        else if (key == "scale")
            transform.SetLocalScale(Read<Vector3>(value));
        else if (key == "components")
            ShapeComponents(value, object, isCopy);
        else if (key == "children")
            ShapeChildren(value, object, isCopy);
        else if (key != "rect" && key != "template")
            Fail("an object has no such field");
    }
}

void JsonLoader::ShapeComponents(const Node& nodes, SceneObject& object, bool isCopy)
{
    if (!nodes.is_array())
        Fail("an array is expected");
    // Taken before the loop adds components, so an entry matches what the template brought, not
    // what an earlier entry added. Two entries of one type without an inherited match give two
    // components.
    const std::vector<Ref<Component>> inherited = isCopy ? object.Components() : std::vector<Ref<Component>>();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Step step(*this, i);
        const TypeInfo& type = NamedType(nodes[i]);
        // Compares exact types: an entry for a base class does not match an inherited component of
        // a derived one, but adds a new component.
        const auto same =
            std::ranges::find_if(inherited, [&](const Ref<Component>& c) { return &c->GetType() == &type; });
        Attempt([&] {
            _unfilled.push_back({same != inherited.end() ? *same : object.AddComponent(type), &nodes[i], _place});
        });
    }
}

void JsonLoader::ShapeChildren(const Node& nodes, SceneObject& object, bool isCopy)
{
    if (!nodes.is_array())
        Fail("an array is expected");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Step step(*this, i);
        const Node& node = nodes[i];
        // In a copy, a child whose name is found changes the inherited child. One without a name,
        // or with a new name, is added beside the inherited ones.
        const bool named = isCopy && node.contains("name");
        if (const auto inherited = named ? object.GetTransform().Find(Read<std::string>(node.at("name"))) : nullptr)
            Shape(node, inherited->Owner(), true);
        else
            Shape(node, *MakeObject(node, &object.GetTransform()), node.contains("template"));
    }
}

// Sets the members that the node names and leaves the others as they are, which is how a copy
// keeps its template's values. isCounted tells that self is an Object; with a plain record it is
// false, and setters are refused because Write needs an Object.
void JsonLoader::ReadMembers(const Node& node, const TypeInfo& type, void* self, bool isCounted)
{
    if (!node.is_object())
        Fail("an object is expected");
    for (const auto& [key, value] : node.items()) {
        const Member* member = FindLoaded(type, key);
        // "type" names the class, unless the class has a field of that name and the value is not a class's name.
        if (key == "type" && isCounted &&
            (!member || (value.is_string() && TypeInfo::Find(value.get<std::string>()) == &type)))
            continue;
        const Step step(*this, key);
        if (!member || (member->setter && !isCounted))
            Fail(type.name + " has no such field");
        if (member->kind == Member::Kind::Field) {
            ReadValue(value, *member->type, member->Address(self));
        } else {
            // A setter cannot be written to in place, so the value is read into a temporary of the
            // type of the setter's last parameter and then handed over.
            const Any parsed(*member->setter.parameters.back().type, nullptr);
            ReadValue(value, *parsed.GetType(), parsed.Data());
            Attempt([&] { member->Write(*static_cast<Object*>(self), parsed); });
        }
    }
}

// Writes into existing storage, so value must point to an object of exactly the given type.
// Scalars are overwritten, containers are emptied first, and records keep the fields that are left
// out.
void JsonLoader::ReadValue(const Node& node, const ValueType& type, void* value)
{
    const auto expect = [&](bool isRight) {
        if (!isRight)
            Fail("expected " + type.Name() + ", found " + node.type_name());
    };
    // The same storage seen as floats, used by the vector, rectangle and quaternion cases. A
    // Vector3 of 12 bytes gives 3 numbers.
    const std::span floats(static_cast<float*>(value), type.size / sizeof(float));
    switch (type.kind) {
    case Kind::Bool:
        expect(node.is_boolean());
        *static_cast<bool*>(value) = node.get<bool>();
        break;
    case Kind::Integer: type.WriteInteger(value, ReadInteger(node, type)); break;
    case Kind::Float:
        expect(node.is_number());
        *static_cast<float*>(value) = node.get<float>();
        break;
    case Kind::Double:
        expect(node.is_number());
        *static_cast<double*>(value) = node.get<double>();
        break;
    case Kind::String:
        expect(node.is_string());
        *static_cast<std::string*>(value) = node.get<std::string>();
        break;
    case Kind::Bytes: {
        const auto numbers = Read<std::vector<int>>(node);
        static_cast<Bytes*>(value)->assign(numbers.begin(), numbers.end());
        break;
    }
    case Kind::Vector2:
    case Kind::Vector3:
    case Kind::Vector4:
    case Kind::Rect: ReadNumbers(node, floats, floats.size()); break;
    case Kind::Vector2Int: {
        const auto pair = Read<Vector2>(node);
        *static_cast<Vector2Int*>(value) = {Math::ToInt(pair.x), Math::ToInt(pair.y)};
        break;
    }
    case Kind::Quaternion:
        // Three numbers are Euler angles and four are the quaternion's own. The three are first
        // stored in the quaternion itself, and are read as arguments before the result overwrites
        // them.
        ReadNumbers(node, floats, 3);
        if (node.size() == 3)
            *static_cast<Quaternion*>(value) = Quaternion::Euler(floats[0], floats[1], floats[2]);
        break;
    case Kind::Color: *static_cast<Color*>(value) = ReadColor(node); break;
    case Kind::Color32: *static_cast<Color32*>(value) = Color32::From(ReadColor(node)); break;
    case Kind::Record: ReadRecord(node, type.info(), value); break;
    case Kind::Handle: ReadHandle(node, type, *static_cast<Handle*>(value)); break;
    case Kind::Optional:
        // Emptied first, so that null clears a value that came from a template.
        type.Reset(value);
        if (!node.is_null())
            ReadValue(node, type.element(), type.container.insert(value, 0));
        break;
    case Kind::Array:
    case Kind::List:
        // Null counts as an empty list, since its size is 0. The elements replace those that were
        // there and are not added to them.
        expect(node.is_array() || node.is_null());
        type.Reset(value);
        for (std::size_t i = 0; i < node.size(); ++i) {
            const Step step(*this, i);
            ReadValue(node[i], type.element(), type.container.insert(value, static_cast<int>(i)));
        }
        break;
    case Kind::Dictionary:
        expect(node.is_object());
        ReadDictionary(node, type, value);
        break;
    case Kind::Callback: *static_cast<CallbackBase*>(value) = ReadCallback(node, type); break;
    case Kind::Event:
        expect(node.is_array());
        // Callbacks that came from a template are dropped, so the file's list is the whole list.
        static_cast<EventBase*>(value)->Clear();
        for (std::size_t i = 0; i < node.size(); ++i) {
            const Step step(*this, i);
            static_cast<EventBase*>(value)->AddUntyped(ReadCallback(node[i], type));
        }
        break;
    case Kind::Class: *static_cast<ClassRef*>(value) = {&NamedType(Node{{"type", node}})}; break;
    case Kind::Any: *static_cast<Any*>(value) = ReadAny(node); break;
    default: Fail("a " + type.Name() + " cannot be written in a file");
    }
}

// Accepts from least to numbers.size() entries. Numbers not given keep what the caller put there,
// such as the alpha of 1 in ReadColor.
void JsonLoader::ReadNumbers(const Node& node, std::span<float> numbers, std::size_t least)
{
    if (!node.is_array() || node.size() < least || node.size() > numbers.size())
        Fail(Strings::Format(least == numbers.size() ? "expected {0} numbers" : "expected {0} or {1} numbers", least,
                             numbers.size()));
    for (std::size_t i = 0; i < node.size(); ++i)
        numbers[i] = Read<float>(node[i]);
}

std::int64_t JsonLoader::ReadInteger(const Node& node, const ValueType& type)
{
    if (node.is_number_integer())
        return node.get<std::int64_t>();
    // For a type with constants, an array combines flags: two names with the values 1 and 4 give 1
    // | 4 = 5, and an empty array gives 0.
    if (type.info && node.is_array()) {
        std::int64_t flags = 0;
        for (const Node& flag : node)
            flags |= ReadInteger(flag, type);
        return flags;
    }
    // Reached by 1.5 and also by 1.0, which the parser keeps as a floating-point number.
    if (!type.info || !node.is_string())
        Fail("expected " + type.Name() + ", found " + (node.is_number() ? "a fraction" : node.type_name()));
    for (const TypeInfo::Constant& constant : type.info().constants)
        if (node == constant.name)
            return constant.value;
    Fail(type.Name() + " has no constant \"" + node.get<std::string>() + "\"");
}

Color JsonLoader::ReadColor(const Node& node)
{
    if (node.is_string()) {
        const std::optional<Color> color = Color::ParseHtml(node.get<std::string>());
        if (!color)
            Fail("\"" + node.get<std::string>() + "\" is not a colour");
        return *color;
    }
    float channels[4] = {0, 0, 0, 1};
    ReadNumbers(node, channels, 3);
    return {channels[0], channels[1], channels[2], channels[3]};
}

void JsonLoader::ReadRecord(const Node& node, const TypeInfo& type, void* value)
{
    if (!node.is_array())
        return ReadMembers(node, type, value, false);
    // An array gives the fields by position, in the order of AllMembers without the setters and
    // the members that are not loaded. Reordering a record's fields therefore changes the meaning
    // of such arrays.
    std::vector<const Member*> fields = type.AllMembers();
    std::erase_if(fields, [](const Member* member) { return !IsLoaded(*member) || member->setter; });
    // With a single field that is a container, the array is that container's content: [1, 2, 3]
    // fills a list of three rather than naming three fields.
    if (fields.size() == 1 && fields[0]->type->container.insert)
        return ReadValue(node, *fields[0]->type, fields[0]->Address(value));
    if (node.size() > fields.size())
        Fail(Strings::Format("{0} has only {1} fields", type.name, fields.size()));
    for (std::size_t i = 0; i < node.size(); ++i) {
        const Step step(*this, i);
        ReadValue(node[i], *fields[i]->type, fields[i]->Address(value));
    }
}

void JsonLoader::ReadDictionary(const Node& node, const ValueType& type, void* value)
{
    type.Reset(value);
    for (const auto& [name, entry] : node.items()) {
        const Step step(*this, name);
        const Any key(type.key(), nullptr);
        // JSON keys are text. For integer keys "12" becomes the number 12, while a text that is no
        // number goes on as a string, which ReadInteger can match to a constant's name.
        const auto number = type.key().kind == Kind::Integer ? Strings::ParseLong(name) : std::nullopt;
        ReadValue(number ? Node(*number) : Node(name), type.key(), key.Data());
        ReadValue(entry, type.element(), type.container.find(value, key.Data(), true));
    }
}

// With no type to go by, the shape of the JSON decides. Whole numbers become int and others float,
// and arrays become vectors of 2, 3 or 4 numbers, with other lengths failing in the Vector4 case.
// Objects and texts that start with '@' become object references.
Any JsonLoader::ReadAny(const Node& node)
{
    if (node.is_null())
        return {};
    if (node.is_boolean())
        return node.get<bool>();
    if (node.is_number())
        return node.is_number_integer() ? Any(Read<int>(node)) : Any(node.get<float>());
    if (node.is_array())
        return node.size() == 2   ? Any(Read<Vector2>(node))
               : node.size() == 3 ? Any(Read<Vector3>(node))
                                  : Any(Read<Vector4>(node));
    if (node.is_string() && !node.get<std::string>().starts_with('@'))
        return node.get<std::string>();
    return Read<Ref<Object>>(node);
}

CallbackBase JsonLoader::ReadCallback(const Node& node, const ValueType& type)
{
    if (node.is_null())
        return {};
    // The size has to match the known keys exactly, so an extra key is refused.
    if (!node.contains("target") || !node.contains("method") || node.size() != 2 + node.count("argument"))
        Fail("a callback has a \"target\", a \"method\" and optionally an \"argument\"");
    const auto callback = New<NamedCallback>();
    callback->method = Read<std::string>(node.at("method"));
    callback->parameters = type.parameters;
    if (node.contains("argument"))
        callback->argument = ReadAny(node.at("argument"));
    const auto hasMethod = [&](Object& object) {
        const Member* member = object.GetType().FindMember(callback->method);
        return member && member->kind == Member::Kind::Method;
    };
    // Comes after the method is set, because hasMethod looks for it. The target is the object
    // itself if it has the method, otherwise its first component that does.
    callback->target = FindInFile(Read<std::string>(node.at("target")), hasMethod, "method " + callback->method);
    return {callback};
}

void JsonLoader::ReadHandle(const Node& node, const ValueType& type, Handle& handle)
{
    if (node.is_null()) {
        handle = {};
    } else if (node.is_string()) {
        const auto reference = node.get<std::string>();
        handle = reference.starts_with('@') ? FindAsset(reference, type.info())
                                            : FindInFile(reference, type.accepts, type.Name());
    } else {
        // "type" picks the class to create, unless the handle's class has a loaded field of that
        // name; then the handle's own class is used.
        const bool namesClass = node.contains("type") && !FindLoaded(type.info(), "type");
        const TypeInfo& actual = namesClass ? NamedType(node) : type.info();
        // A component needs an owner and so cannot be written in place, and a class without a
        // create function cannot be made.
        if (!node.is_object() || actual.IsA(TypeOf<Component>()) || !actual.create)
            Fail("expected a reference to " + type.Name() + ", found " + node.type_name());
        // A record that is there already keeps the fields that the file leaves out. An asset may be shared.
        const bool reuse = handle && &handle.Untyped()->GetType() == &actual && !Cast<Asset>(handle);
        const Ref<Object> object = reuse ? handle.Untyped() : actual.Create();
        if (!type.accepts(*object))
            Fail(actual.name + " is not a " + type.Name());
        ReadMembers(node, actual, object.Get(), true);
        Attempt([&] { object->OnLoaded(); });
        // Assigned last, so that after a failure the handle still refers to what it did before.
        handle = object;
    }
}

Ref<Object> JsonLoader::FindAsset(std::string_view reference, const TypeInfo& type)
{
    // "@ui:panel" gives the bundle "ui" and the name "panel". "@panel" gives an empty bundle name,
    // which lets the loop below try all loaded bundles.
    const std::size_t colon = reference.find(':');
    const std::string bundleName = colon == reference.npos ? "" : Strings::ToLower(reference.substr(1, colon - 1));
    const std::string_view name = reference.substr(colon == reference.npos ? 1 : colon + 1);

    Ref<Object> asset;
    if (bundleName == BuiltInBundle)
        asset = BuiltInAsset::Find(name, type);
    std::vector<Ref<AssetBundle>> bundles = AssetBundle::Loaded();
    // Moves this file's own bundle to the front and keeps the order of the rest, so its asset wins
    // when several bundles have one of that name.
    std::stable_partition(bundles.begin(), bundles.end(),
                          [&](const Ref<AssetBundle>& bundle) { return bundle == _bundle; });
    for (const Ref<AssetBundle>& bundle : bundles)
        if (!asset && (bundleName.empty() || bundle->BuiltName() == bundleName))
            asset = bundle->Load(name, type);
    if (!asset)
        Fail(Strings::Format("\"{0}\" is no {1} of a loaded bundle", reference, type.name));
    return asset;
}

Ref<SceneObject> JsonLoader::FindObject(std::string_view path)
{
    // Without a current object, as in LoadObject, there is nowhere to start and the result is
    // null, so _top is not touched below.
    Ref<Transform> at = _current ? &_current->GetTransform() : nullptr;
    for (const std::string& part : Strings::Split(path, '/')) {
        if (!at)
            break;
        // "#Door" jumps to the first object of that name in the whole tree, wherever the path had
        // got to, so "#Door/Handle" continues from there.
        if (part.starts_with('#')) {
            const auto all = _top->GetComponentsInChildren<Transform>(Search::IncludeInactive);
            const auto named =
                std::ranges::find_if(all, [&](const Ref<Transform>& t) { return t->Name() == part.substr(1); });
            at = named == all.end() ? nullptr : *named;
        } else if (part == "..") {
            // Going above the top leaves null, which ends the loop at the next part.
            at = at->Parent();
        } else if (part != "." && !part.empty()) {
            at = at->Find(part);
        }
    }
    return at ? &at->Owner() : nullptr;
}

Ref<Object> JsonLoader::FindInFile(std::string_view reference, const std::function<bool(Object&)>& fits,
                                   const std::string& wanted)
{
    const std::size_t colon = reference.find(':');
    const Ref<SceneObject> object = FindObject(reference.substr(0, colon));
    if (!object)
        Fail(Strings::Format("\"{0}\" names no object of this file", reference));
    // The part after the colon narrows the search to components of that class or a derived one:
    // "../Lamp:Light" looks for a Light on the sibling Lamp. An empty path, as in ":Light", means
    // the current object.
    const TypeInfo* chosen =
        colon == reference.npos ? nullptr : &NamedType(Node{{"type", reference.substr(colon + 1)}});
    // Without a class the object itself comes before its components, so a reference that accepts
    // both gets the object.
    if (!chosen && fits(*object))
        return object;
    for (const Ref<Component>& component : object->Components())
        if ((!chosen || component->GetType().IsA(*chosen)) && fits(*component))
            return component;
    Fail(Strings::Format("\"{0}\" has no {1}", reference, wanted));
}

Ref<SceneObject> Json::LoadTemplate(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle)
{
    // The loader is a temporary. If it has to wait for another template, FinishTree moves its
    // state into postponed, and the tree returned here is filled later.
    return JsonLoader(text, fileName, std::move(bundle)).LoadTemplate();
}

Ref<Object> Json::LoadObject(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle)
{
    return JsonLoader(text, fileName, std::move(bundle)).LoadObject();
}

Ref<SceneObject> Json::LoadScene(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle)
{
    return JsonLoader(text, fileName, std::move(bundle)).LoadScene();
}

} // namespace Engine
