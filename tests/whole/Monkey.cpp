/*
 * Writes one-line Lua scripts from the type descriptions and runs them against live objects.
 * PlayWith takes an object from the zoo and goes through the hostility rounds; for each member Use
 * builds an expression, Value and its siblings fill in the arguments, and Run evaluates the text
 * and counts the outcome. The scripts can call back into Meddle, which enters Use again while the
 * outer call still runs, so both levels share _inPlay, _hostility and _meddlingLeft. The random
 * choices come from _dice, so their order in the code is part of what a seed means.
 */
#include "tests/whole/Monkey.h"

#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Frame.h"
#include "tests/whole/Watchdog.h"

namespace Testing {

using namespace Engine;
using Kind = ValueType::Kind;

namespace {

/// A round uses each member once. The first ones build up the state that the later ones upset.
constexpr int HostilityByRound[] = {0, 0, 10, 35, 10, 35, 70, 20};
constexpr int CallsPerFrame = 20;
// Chance that a member is used again with a class when a base that scripts can name already offers
// it.
constexpr int InheritedPercentage = 12;
constexpr int MeddlingPerStep = 3;
// Tables at this depth stay empty, which ends records and lists that contain their own kind.
constexpr int DeepestValue = 2;
constexpr float ShortFrame = 1.0f / 60, LongFrame = 0.12f;
/// Pixels from the middle of the screen, where new widgets lie.
constexpr int FingerReach = 45;

// `inf`, `nan`, `answering` and `failing` are names that the generated values refer to. The
// wrappers look up the global `meddle` at each call, so replacing that global later also changes
// functions made earlier. A hook that does not exist stays nil. `tablePaths` sorts the names
// because `pairs` has no fixed order, and a table reachable twice gets just the first path found.
constexpr const char* Helpers = R"(
    require "Engine.Animation"
    require "Engine.RenderTexture"
    o, nan, inf = {}, 0 / 0, 1 / 0
    function print() end
    function meddle() end

    function answering(value) return function() meddle() return value end end
    function failing() error("a script's own error") end

    for _, hook in ipairs {"g_kex_on_event", "g_ai_task_complete", "g_ai_instance_event", "g_ai_instance_destroy",
                           "CalculateDamage", "CalculateProp"} do
        local own = _G[hook]
        _G[hook] = own and function(...) meddle() return own(...) end
    end

    -- Modules without a script of their own hear of their widgets through this one.
    local anyModule = {OnEvent = answering(), OnParam = answering(0), OnOpen = answering(), OnClose = answering()}
    local ownTable = LuaUIManager.GetUILuaTable
    function LuaUIManager.GetUILuaTable(name)
        local found, module = pcall(ownTable, name)
        return found and module or anyModule
    end

    function tablePaths()
        local paths, seen = {}, {[_G] = true, [package] = true}
        local function walk(from, prefix)
            local names = {}
            for name, value in pairs(from) do
                if type(name) == "string" and name:match("^[%a_][%w_]*$") and type(value) == "table" then
                    names[#names + 1] = name
                end
            end
            table.sort(names)
            for _, name in ipairs(names) do
                if not seen[from[name]] then
                    seen[from[name]], paths[#paths + 1] = true, prefix .. name
                    walk(from[name], prefix .. name .. ".")
                end
            end
        end
        walk(_G, "")
        return paths
    end
)";

/// Answers the table for the zoo.
LuaTable Prepare(LuaState& lua)
{
    // Runs while _zoo is being initialised, so the helpers exist before the first generated
    // script. `meddle` is still the empty function at this point.
    lua.DoString(Helpers);
    return lua.Globals().Get<LuaTable>("o");
}

} // namespace

Monkey::Monkey(unsigned seed, LuaState& lua, Transform& uiRoot)
    : _dice(seed), _lua(lua), _zoo(_dice, Prepare(lua), uiRoot)
{
    // The action holds a bare `this`, so the destructor has to put an empty function in its place.
    _lua->Globals().Set("meddle", Action([this] { Meddle(); }));
    FindClassTables();
}

Monkey::~Monkey()
{
    // Functions from `answering` and the wrapped hooks can outlive the monkey and still call
    // `meddle`. The state itself may already be gone.
    if (_lua)
        _lua->DoString("function meddle() end");
}

std::vector<const TypeInfo*> Monkey::Classes()
{
    std::vector<const TypeInfo*> classes = TypeInfo::All();
    std::erase_if(classes, [](const TypeInfo* type) { return !type->constants.empty() || !Zoo::Admits(*type); });
    // Sorting makes the order independent of registration, which a seeded shuffle of this list
    // needs to give the same result again.
    std::ranges::sort(classes, {}, &TypeInfo::name);
    return classes;
}

void Monkey::FindClassTables()
{
    // Evaluates each path as a class reference; a table that is no class raises a LuaError and is
    // passed over. `emplace` keeps the first path of a type that has several.
    for (const std::string& path : _lua->Evaluate<std::vector<std::string>>("return tablePaths()")) {
        try {
            _classTables.emplace(_lua->Evaluate<ClassRef>("return " + path).type, path);
        } catch (const LuaError&) {
            // Some other table.
        }
    }
}

// Climbs to the nearest class with a table, since a script sees an object of an unnamed class as
// that base. The result is shuffled, so a caller that wants one random member can take the first.
std::vector<const Member*> Monkey::MembersToUse(const TypeInfo& type)
{
    const TypeInfo* seenAs = &type;
    while (seenAs && !_classTables.contains(seenAs))
        seenAs = seenAs->base;
    if (!seenAs)
        return {};
    std::vector<const Member*> members;
    for (const Member* member : seenAs->AllMembers()) {
        // With C derived from H and H from B, where only H has no table, the members of H count as
        // added by C, while those of B pass at InheritedPercentage.
        const bool isAdded = member->owner == &type || !_classTables.contains(member->owner);
        if (Zoo::Admits(*member) && (isAdded || _dice.Percent(InheritedPercentage)))
            members.push_back(member);
    }
    _dice.Shuffle(members);
    return members;
}

void Monkey::PlayWith(const TypeInfo& type)
{
    if (HasRuinedTheGame())
        return;
    Watchdog::BeginStep("-- making " + type.name);
    _zoo.AddScenes();
    // Classes without a table are always bred; the others take a live object about half of the
    // time.
    _inPlay = _dice.Percent(50) && _classTables.contains(&type) ? _zoo.Live(type) : _zoo.Breed(type);
    RunFrame();
    int calls = 0;
    for (const int hostility : HostilityByRound) {
        _hostility = hostility;
        for (const Member* member : MembersToUse(type)) {
            // A call may leave nothing in play, so another live object takes over. The 3 percent
            // also spread the calls over several objects.
            if (!_inPlay || _dice.Percent(3))
                _inPlay = _zoo.Live(type);
            // Refilled for each call. Meddling nests through Run, and this budget is what ends the
            // nesting.
            _meddlingLeft = MeddlingPerStep;
            // Integer division gives a destroyed object a chance of 70 / 7 = 10 percent in the
            // harshest round, 35 / 7 = 5 in the middle ones and none at hostility 0.
            Use(type, *member, _dice.Percent(hostility / 7) ? _zoo.Destroyed(type) : _inPlay);
            if (++calls % CallsPerFrame == 0)
                RunFrame();
        }
        // One attempt from outside any script call. In the first two rounds it does nothing,
        // because a chance of 0 never succeeds.
        _meddlingLeft = 1;
        Meddle();
        if (_classTables.contains(&type))
            RunFrame();
    }
    RunFrame();
}

bool Monkey::HasRuinedTheGame() const
{
    return !_lua || Object::LiveCount() > _mostObjects;
}

// Reached from PlayWith and, through the Lua global, from the middle of a running script or frame.
void Monkey::Meddle()
{
    if (_meddlingLeft == 0 || !_dice.Percent(_hostility))
        return;
    // Spent before anything runs, so that a nested call already sees the smaller budget.
    --_meddlingLeft;
    const Ref<Object> object = _inPlay && _dice.Percent(70) ? _inPlay : _zoo.AnyLive();
    if (!object)
        return;
    const auto component = Cast<Component>(object);
    // Only components whose owner the zoo knows are destroyed, switched off or cloned this way.
    if (component && _zoo.Has(component->Owner()) && _dice.Percent(20)) {
        Run(Strings::Format(_dice.Pick({"SceneObject.DestroyNow({0})", "SceneObject.DestroyNow({0}.sceneObject)",
                                        "{0}.sceneObject:SetActive(false)",
                                        "{0}.sceneObject:SetActive(false) {0}.sceneObject:SetActive(true)",
                                        "return SceneObject.Instantiate({0}, {0}.transform.parent)"}),
                            _zoo.NameOf(object)));
    } else if (const auto members = MembersToUse(object->GetType()); !members.empty()) {
        Use(object->GetType(), *members.front(), object);
    }
}

void Monkey::Use(const TypeInfo& type, const Member& member, const Ref<Object>& object)
{
    const bool isFunction = member.kind == Member::Kind::Method || member.kind == Member::Kind::Constructor;
    // A static member needs a class table to be named through, any other member needs an object.
    if (member.isStatic ? !_classTables.contains(&type) : object.IsNull())
        return;
    const std::string target = member.isStatic ? _classTables[&type] : _zoo.NameOf(object);
    // Gives `Class.Name` for static members, `object:Name` for methods, where the colon passes the
    // object, and `object.Name` for fields.
    const std::string place = target + (isFunction && !member.isStatic ? ":" : ".") + member.name;
    Run(isFunction ? "return " + place + "(" + Arguments(member) + ")" : Access(place, member));
}

// Lists and events are mostly changed in place. Otherwise a writable member is usually assigned
// and then read back in the same script, as in `x.size = 3 return x.size`, so that setter and
// getter both run.
std::string Monkey::Access(const std::string& place, const Member& member)
{
    const ValueType& type = *member.type;
    if ((type.kind == Kind::List || type.kind == Kind::Array) && _dice.Percent(60)) {
        const std::string element = Value(type.element());
        return place +
               Strings::Format(_dice.Pick({":Add({0})", ":Insert(0, {0})", "[0] = {0}", ":RemoveAt(0)", ":Clear()"}),
                               element);
    }
    if (type.kind == Kind::Event && _dice.Percent(60))
        return place + ":Add(" + Value(type) + ")";
    const bool writes = !Has(member.access, ReadOnly) && _dice.Percent(70);
    return (writes ? place + " = " + Value(type) + " " : "") + "return " + place;
}

void Monkey::Run(const std::string& code)
{
    // Recorded before the evaluation, so the newest step is the one that hangs or crashes. Nested
    // steps are indented by two spaces per level.
    Watchdog::BeginStep(std::string(2 * _nesting, ' ') + code);
    ++_nesting;
    try {
        // An object that a script returns joins the zoo and can turn up in later calls.
        _zoo.Add(_lua->Evaluate<Any>(code).AsObject());
        ++worked;
    } catch (const LuaError&) {
        ++refused;
    }
    --_nesting;
}

void Monkey::RunFrame()
{
    if (HasRuinedTheGame())
        return;
    Watchdog::BeginStep("-- a frame");
    // The frame calls hooks and callbacks that meddle, so it gets a budget of its own.
    _meddlingLeft = MeddlingPerStep;
    MoveFinger();
    // One frame in ten lasts 0.12 seconds, about seven short ones.
    Time::SetFixedFrameTime(_dice.Percent(10) ? LongFrame : ShortFrame);
    Frame::Run();
}

void Monkey::DrawFrame()
{
    Screen::RequestResolution(90, 160);
    // Drawing is on for this one frame and off again afterwards.
    Graphics::SetDrawEveryFrame(true);
    RunFrame();
    Graphics::SetDrawEveryFrame(false);
}

void Monkey::MoveFinger()
{
    // Ranges from -45 to 44. The braces below evaluate x before y, which keeps the order of the
    // dice fixed.
    const auto offset = [this] { return static_cast<float>(_dice.Below(2 * FingerReach) - FingerReach); };
    const Vector2 point{Screen::Width() / 2.0f + offset(), Screen::Height() / 2.0f + offset()};
    // A touch starts with a down, then each frame moves it with 65 percent or lifts it; after an
    // up the next call starts anew.
    if (!std::exchange(_touching, true))
        Input::FeedTouchDown(0, point);
    else if ((_touching = _dice.Percent(65)))
        Input::FeedTouchMove(0, point);
    else
        Input::FeedTouchUp(0, point);
}

std::string Monkey::Arguments(const Member& member)
{
    std::string list;
    // The first parameter of a non-static member is the object, which the colon call supplies. Out
    // parameters are not passed.
    for (const Parameter& parameter : member.function.parameters.subspan(member.isStatic ? 0 : 1))
        if (!parameter.out)
            list += (list.empty() ? "" : ", ") + Value(*parameter.type);
    return list;
}

std::string Monkey::Value(const ValueType& type, int depth)
{
    // At hostility 70 this makes 7 percent of the values nil, at 35 it makes 3, below 10 none.
    if (_dice.Percent(_hostility / 10))
        return "nil";
    switch (type.kind) {
    case Kind::Bool: return _dice.Pick({"true", "false"});
    case Kind::Integer:
        // Prefers a declared constant; with the chance of the hostility any number goes in
        // instead.
        if (type.info && !type.info().constants.empty() && !_dice.Percent(_hostility))
            return std::to_string(_dice.Pick(type.info().constants).value);
        return Number(true);
    case Kind::Float:
    case Kind::Double: return Number(false);
    case Kind::String:
    case Kind::Bytes: return Text();
    case Kind::Vector2:
    case Kind::Vector2Int: return Tuple("Vector2", 2);
    case Kind::Vector3: return Tuple("Vector3", 3);
    case Kind::Vector4: return Tuple("Vector4", 4);
    case Kind::Quaternion: return Tuple("Quaternion", 4);
    case Kind::Color:
    case Kind::Color32: return Tuple("Color", 4);
    case Kind::Rect: return Tuple("Rect", 4);
    case Kind::Handle: return Instance(type.info());
    case Kind::Optional: return Value(type.element(), depth);
    case Kind::Record:
    case Kind::Array:
    case Kind::List:
    case Kind::Dictionary: return Table(type, depth);
    case Kind::Callback:
    case Kind::Event:
    case Kind::LuaFunction:
        if (_dice.Percent(_hostility / 3))
            return "failing";
        // The function meddles when the game calls it, then answers a value of the expected result
        // type, if there is one.
        return "answering(" + (type.element && type.element().kind != Kind::Nil ? Value(type.element()) : "") + ")";
    case Kind::Class: return "'" + _dice.Pick(Classes())->name + "'";
    // Whatever key the game reads from this table, it finds a function that answers a number.
    case Kind::LuaTable: return "setmetatable({}, {__index = function() return answering(" + Number(true) + ") end})";
    case Kind::Any:
    case Kind::LuaValue:
        return Value(*_dice.Pick(std::array{&ValueTypeOf<int>(), &ValueTypeOf<float>(), &ValueTypeOf<std::string>(),
                                            &ValueTypeOf<std::string>(), &ValueTypeOf<Vector3>(),
                                            &ValueTypeOf<Ref<Object>>(), &ValueTypeOf<LuaTable>()}));
    default: return "nil";
    }
}

std::string Monkey::Number(bool whole)
{
    // Hostile numbers ignore `whole`, so an integer parameter can also receive 1e-30 or nan.
    if (_dice.Percent(_hostility))
        return _dice.Pick({"0", "-1", "-1000", "1e-30", "1e9", "2147483647", "-2147483648", "3e38", "-3e38", "inf",
                           "-inf", "nan", "nan"});
    return whole ? _dice.Pick({"0", "1", "1", "2", "3", "5", "20"})
                 : _dice.Pick({"0", "0.02", "0.1", "0.5", "1", "3", "100"});
}

std::string Monkey::Tuple(const char* name, int size)
{
    // The first number stands outside the loop to get the commas right: size 2 gives `Vector2(0.5,
    // 1)`.
    std::string numbers = Number(false);
    while (--size > 0)
        numbers += ", " + Number(false);
    return name + ("(" + numbers + ")");
}

std::string Monkey::Text()
{
    // The doubled backslashes leave the escapes to Lua, which turns them into a zero byte and into
    // bytes that are not valid UTF-8.
    if (_dice.Percent(_hostility))
        return _dice.Pick(
            {"''", "'\\0'", "'\\255\\192'", "'{0}{9}{'", "'<color=<size=1e9>'", "'/'", "('long '):rep(200)", "'-1'"});
    return _dice.Pick({"'Part'", "'Grunt'", "'Bolt'", "'Blaster'", "'Sparks'", "'Pause'", "'Result'", "'Glow'", "'Zap'",
                       "'_Color'", "'1'", "'Label'"});
}

// Tries in turn a hostile choice, the object in play or its owner, a live object from the zoo, a
// constructor call and finally nil.
std::string Monkey::Instance(const TypeInfo& type)
{
    if (_dice.Percent(_hostility))
        return _dice.Percent(40) ? "nil" : _zoo.NameOf(_zoo.Destroyed(type));
    // Hands the object to its own members now and then, to get self-references such as a parent
    // that is its own child.
    if (_inPlay && _dice.Percent(15)) {
        const auto component = Cast<Component>(_inPlay);
        if (_inPlay->GetType().IsA(type))
            return _zoo.NameOf(_inPlay);
        if (component && &type == &TypeOf<SceneObject>())
            return _zoo.NameOf(component->Owner());
    }
    if (const Ref<Object> object = _zoo.Live(type))
        return _zoo.NameOf(object);
    const Member* constructor = type.FindMember("New");
    return constructor && _classTables.contains(&type) ? _classTables[&type] + "(" + Arguments(*constructor) + ")"
                                                       : "nil";
}

std::string Monkey::Table(const ValueType& type, int depth)
{
    std::string entries;
    if (type.kind == Kind::Record) {
        for (const Member* member : type.info().AllMembers())
            if (depth < DeepestValue && member->kind == Member::Kind::Field && Zoo::Admits(*member))
                entries += member->name + " = " + Value(*member->type, depth + 1) + ", ";
    } else {
        // Zero to four entries at depths 0 and 1, none at depth 2. A nil or nan key makes Lua
        // raise an error, which Run counts as refused.
        for (int count = depth < DeepestValue ? _dice.Below(5) : 0; count > 0; --count) {
            if (type.kind == Kind::Dictionary)
                entries += "[ " + Value(type.key(), depth + 1) + " ] = ";
            entries += Value(type.element(), depth + 1) + ", ";
        }
    }
    return "{" + entries + "}";
}

} // namespace Testing
