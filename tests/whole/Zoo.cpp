/*
 * Collects, builds and destroys the engine objects that a test run plays with, and numbers them
 * for Lua. Every object enters through Add, which stores it in the Lua table under its number and
 * follows its components and described values to further objects. Live and Destroyed look among
 * those objects first and breed a new one only when none fits. Breeding either spawns a rig or
 * goes through Make, Furnish and Fill, which call one another with a depth that ends the
 * recursion. Entries are never removed, so a number stays valid after its object is destroyed.
 */
#include "tests/whole/Zoo.h"

#include "tests/support/EngineTest.h"
#include "tests/whole/Rigs.h"

namespace Testing {

using namespace Engine;
using Kind = ValueType::Kind;

namespace {

// Compared with the whole name, prefix included. A subclass of a listed class is admitted unless
// it is listed too.
constexpr std::string_view LeftOut[] = {"AppConst",
                                        "AssetsUpdate",
                                        "Boot",
                                        "ConfigHandler",
                                        "DLCManager",
                                        "Debugger",
                                        "DummyBootView",
                                        "Engine.Application",
                                        "Engine.LuaLooper",
                                        "Engine.Preferences",
                                        "FileUtil",
                                        "GameSDK",
                                        "GameSDKListener",
                                        "GameSDKLogger",
                                        "GameSDKTool",
                                        "GameplayTestUtil",
                                        "LuaManager",
                                        "NetworkManager",
                                        "ResourceManager",
                                        "Splash",
                                        "TableHandler",
                                        "UpdateManager"};

/// Many of its other members write files or send requests.
constexpr std::string_view HarmlessUtils[] = {"AddComponent",
                                              "ClearChild",
                                              "ChangeLayer",
                                              "TransparencySortMode",
                                              "IsPointerOverUIObject",
                                              "GetCharacterWidth",
                                              "ScreenPointToLocalPointInRectangle",
                                              "GetPreferredSize",
                                              "StringFormat"};

/// What a designer is likely to have put beside a component.
constexpr const char* ScreenCompanions[] = {"Image",           "Text",   "ScrollView", "CanvasGroup",
                                            "GridLayoutGroup", "Slider", "Animator",   "RawImage"};
constexpr const char* WorldCompanions[] = {"SphereCollider", "CapsuleCollider", "RigidBody",    "MeshRenderer",
                                           "Animator",       "ParticleSystem",  "LineRenderer", "NavigationAgent"};

// Controls bred under this screen find a resource loader and a module when they search upwards, as
// UIImage and UIButton do.
constexpr const char* Screen = R"({"name": "Zoo", "layer": 5, "rect": {}, "components": [
    {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "ResModuleUtility"}, {"type": "UIMod"}]})";

// Breed starts at depth 0, so an object's fields are filled at 1 and the fields of those parts at
// 2. Parts made at 2 are created, but their own fields stay as they are.
constexpr int DeepestPart = 2;

// Takes the name without its prefix. A missing class throws, so a wrong name in the lists above
// stops the run instead of yielding null.
const TypeInfo& Named(const char* name)
{
    const TypeInfo* type = TypeInfo::Find(std::string("Engine.") + name);
    return type ? *type : throw std::logic_error(std::string("There is no class ") + name);
}

bool IsLeftOut(Object& object)
{
    // Destroying or moving an object would do the same to the components on it.
    const auto* transform = Cast<Transform>(&object);
    // Null for a component other than a transform, which is then judged by its own class alone.
    const auto* holder = transform ? &transform->Owner() : Cast<SceneObject>(&object);
    return !Zoo::Admits(object.GetType()) ||
           (holder && std::ranges::any_of(holder->Components(), [](const Ref<Component>& component) {
                return !Zoo::Admits(component->GetType());
            }));
}

// Gives the first component that fits, or null. Only components are searched, so a class that is
// not one finds nothing.
Ref<Object> FindIn(const SceneObject& object, const TypeInfo& type)
{
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>())
        if (component->GetType().IsA(type))
            return component;
    return nullptr;
}

} // namespace

Zoo::Zoo(Dice& dice, LuaTable table, Transform& uiRoot)
    : _dice(dice), _table(std::move(table)), _screen(EngineTest::Spawn(Screen, uiRoot)->GetTransform())
{}

bool Zoo::Admits(const TypeInfo& type)
{
    return std::ranges::find(LeftOut, type.name) == std::end(LeftOut);
}

bool Zoo::Admits(const Member& member)
{
    // On a texture of the greatest size, these two are sound but cannot be told from a hang.
    if (member.name == "EncodeToPNG" || member.name == "GetPixels")
        return false;
    // The owner's class matters here only if it is Utils; other classes are judged by the overload
    // for types.
    return Engine::Has(member.access, ScriptOnly) &&
           (member.owner->name != "Utils" || std::ranges::find(HarmlessUtils, member.name) != std::end(HarmlessUtils));
}

void Zoo::Add(const Ref<Object>& object)
{
    // IsNull is true for an empty reference only, so a destroyed object, which tests false as a
    // bool, is still taken in and numbered.
    if (object.IsNull() || _numbers.contains(object.Get()) || IsLeftOut(*object))
        return;
    // The object must be registered before its links are followed. A component leads to its owner
    // and the owner back to the component, and only the lookup in _numbers ends that circle.
    _objects.push_back(object);
    // The size after the push is the number, so the first object is 1, as Lua counts, while its
    // index in _objects is 0.
    _table.Set(_numbers[object.Get()] = static_cast<int>(_objects.size()), object);

    if (const auto holder = Cast<SceneObject>(object))
        for (const Ref<Component>& component : holder->GetComponentsInChildren<Component>(Search::IncludeInactive))
            Add(component);
    if (const auto component = Cast<Component>(object))
        Add(component->Owner());
    for (const Member* member : object->GetType().AllMembers()) {
        // A field is read straight from memory, even on a destroyed object. A property runs its
        // getter, so it is read only while the object is live.
        if (member->kind == Member::Kind::Field && !member->isStatic)
            AddValue(*member->type, member->Address(object.Get()));
        else if (member->kind == Member::Kind::Property && object && Engine::Has(member->access, TemplateOnly))
            AddValue(*member->type, member->Read(*object).Data());
    }
}

// Only handles and containers lead to objects. A list of lists is followed down to its innermost
// handles.
void Zoo::AddValue(const ValueType& type, const void* value)
{
    if (type.kind == Kind::Handle)
        Add(static_cast<const Handle*>(value)->Untyped());
    for (int i = 0; type.container.count && i < type.container.count(value); ++i)
        AddValue(type.element(), type.container.at(value, i));
}

void Zoo::AddScenes()
{
    // Components are enough to search for, since Add brings in the owner of each one that it
    // accepts.
    for (const Ref<Component>& component : SceneObject::FindAll<Component>(Search::IncludeInactive))
        Add(component);
}

Ref<Object> Zoo::Find(const TypeInfo& type, bool live)
{
    // Gathered in the order of _objects, so equal dice and an equal history give the same pick.
    std::vector<Object*> found;
    for (const Ref<Object>& object : _objects)
        if (static_cast<bool>(object) == live && object->GetType().IsA(type))
            found.push_back(object.Get());
    return found.empty() ? nullptr : _dice.Pick(found);
}

Ref<Object> Zoo::Live(const TypeInfo& type)
{
    const Ref<Object> found = Find(type, true);
    return found ? found : Breed(type);
}

// The victim is bred first, which also numbers it, and destroyed afterwards, so NameOf can still
// name it.
Ref<Object> Zoo::Destroyed(const TypeInfo& type)
{
    // Must ask IsNull: what was found is destroyed, so a plain bool test would reject it.
    if (Ref<Object> found = Find(type, false); !found.IsNull())
        return found;
    Ref<Object> victim = Breed(type);
    const auto component = Cast<Component>(victim);
    // A component goes down with its whole object, and so do the other components on it.
    DestroyNow(component ? Ref<Object>(component->Owner()) : victim);
    return victim;
}

Ref<Object> Zoo::AnyLive()
{
    // The entry picked only supplies a class. It may be destroyed itself, and Live then finds or
    // breeds another of that class.
    return Live(_dice.Pick(_objects)->GetType());
}

std::string Zoo::NameOf(const Ref<Object>& object) const
{
    const auto number = _numbers.find(object.Get());
    if (number == _numbers.end())
        return "nil";
    // A live Engine.Image with number 3 gives o[3]--[[Engine.Image]], and once destroyed
    // o[3]--[[destroyed Engine.Image]]. The block form of the comment lets more Lua follow on the
    // same line.
    return Strings::Format("o[{0}]--[[{1}{2}]]", number->second, object ? "" : "destroyed ", object->GetType().name);
}

Ref<Object> Zoo::Breed(const TypeInfo& type)
{
    // Once the screen is destroyed, everything goes into the world and no rigs are used.
    const bool inWorld = type.name.starts_with("Kestrix.") || !_screen || _dice.Percent(10);
    // An empty name means that Make builds the object. A rig is spawned under the screen even if
    // inWorld is true.
    const std::string rig = _screen && _dice.Percent(90) ? RigFor(type.name) : "";
    Ref<Object> object =
        rig.empty() ? Make(type, inWorld ? nullptr : _screen, 0) : FindIn(*EngineTest::Spawn(rig, _screen), type);
    // Null, from a rig without the class or from Make, passes through: Add ignores it and the
    // caller receives it.
    Add(object);
    return object;
}

Ref<Object> Zoo::Make(const TypeInfo& type, const Ref<Transform>& parent, int depth)
{
    // Below a RectTransform, new objects get a RectTransform too, and with it a companion meant
    // for screens.
    const bool onScreen = parent && parent->GetType().IsA(Named("RectTransform"));
    if (&type == &TypeOf<SceneObject>() || type.IsA(TypeOf<Transform>())) {
        const bool rect = onScreen || &type == &Named("RectTransform");
        const auto object = SceneObject::Create("Part", parent, rect ? Named("RectTransform") : TypeOf<Transform>());
        object->AddComponent(Named(rect ? _dice.Pick(ScreenCompanions) : _dice.Pick(WorldCompanions)));
        // Children are made at DeepestPart, so they have none of their own.
        for (int children = depth < DeepestPart ? _dice.Below(3) : 0; children > 0; --children)
            Make(type, object->GetTransform(), DeepestPart);
        return &type == &TypeOf<SceneObject>() ? Ref<Object>(object) : Ref<Object>(object->GetTransform());
    }

    std::vector<const TypeInfo*> kinds;
    // Transforms are skipped because they come with a scene object and are handled above. A
    // request for a base class such as Component would otherwise list them.
    for (const TypeInfo* kind : TypeInfo::All())
        if (kind->create && kind->IsA(type) && Admits(*kind) && !kind->IsA(TypeOf<Transform>()))
            kinds.push_back(kind);
    if (kinds.empty())
        return nullptr;
    // Makes the pick depend on the names and not on the order in which the classes are registered.
    std::ranges::sort(kinds, {}, &TypeInfo::name);
    // A class that can be created is usually taken itself; otherwise the draw is from the list,
    // which may contain it again. One that cannot be created always gets a draw.
    const TypeInfo& kind = type.create && _dice.Percent(70) ? type : *_dice.Pick(kinds);
    if (!kind.IsA(TypeOf<Component>())) {
        Ref<Object> record = kind.Create();
        Furnish(*record, parent, depth);
        return record;
    }

    const auto holder = Cast<SceneObject>(Make(TypeOf<SceneObject>(), parent, depth));
    // Kept inactive until the fields are filled, so the component does not become active half
    // furnished.
    holder->SetActive(false);
    const Ref<Component> component = holder->AddComponent(kind);
    Furnish(*component, holder->GetTransform(), depth);
    // Loops over a copy, because a setter or OnLoaded may add components to the holder. Companions
    // are furnished one level deeper, which gives them fewer parts.
    for (const Ref<Component>& companion : std::vector(holder->Components()))
        if (companion != component)
            Furnish(*companion, holder->GetTransform(), depth + 1);
    holder->SetActive(true);
    return component;
}

void Zoo::Furnish(Object& object, const Ref<Transform>& parent, int depth)
{
    for (const Member* member : object.GetType().AllMembers()) {
        // The last test leaves about one eligible member in twenty untouched, so empty references
        // occur as well.
        if (depth >= DeepestPart || !member->type || member->isStatic || !Engine::Has(member->access, TemplateOnly) ||
            _dice.Percent(5))
            continue;
        if (member->kind == Member::Kind::Field) {
            Fill(*member->type, member->Address(&object), parent, depth + 1);
        } else if (member->setter && member->type->kind == Kind::Handle) {
            // A property has no address to fill. Its handle is read into a value, filled there and
            // passed to the setter, which runs even if Fill changed nothing.
            const Any value = member->Read(object);
            Fill(*member->type, value.Data(), parent, depth + 1);
            Guarded([&] { member->Write(object, value); });
        }
    }
    // Comes after the members, so that it sees them filled. It runs at DeepestPart too, where
    // nothing was filled.
    Guarded([&] { object.OnLoaded(); });
}

// Adds to what is there and does not replace it: a handle that is set and a container with
// elements are kept, and a bool is only ever turned on.
void Zoo::Fill(const ValueType& type, void* value, const Ref<Transform>& parent, int depth)
{
    if (type.kind == Kind::Handle && static_cast<Handle*>(value)->IsNull()) {
        *static_cast<Handle*>(value) = MakePart(type.info(), parent, depth);
    } else if ((type.kind == Kind::List || type.kind == Kind::Array) && type.container.count(value) == 0) {
        // Each new element is filled before the next insertion, which may move the elements and
        // invalidate the address.
        for (int count = _dice.Below(3); count > 0; --count)
            Fill(type.element(), type.container.insert(value, 0), parent, depth);
    } else if (type.kind == Kind::Bool && _dice.Percent(15)) {
        *static_cast<bool*>(value) = true;
    } else if (type.kind == Kind::Integer && type.info && !type.info().constants.empty() && _dice.Percent(50)) {
        // Only integers with described constants, such as ERedPointRemove, are changed, so the
        // value is one of those that the type names.
        type.WriteInteger(value, _dice.Pick(type.info().constants).value);
    }
}

Ref<Object> Zoo::MakePart(const TypeInfo& type, const Ref<Transform>& parent, int depth)
{
    // Assets are not made but taken from the live ones in the zoo, so the field stays null when it
    // holds none that fits.
    return type.IsA(TypeOf<Asset>()) ? Find(type, true) : Make(type, parent, depth);
}

} // namespace Testing
