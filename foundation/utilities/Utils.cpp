/*
 * Describes the Utils functions to scripts, grouped by subject in three helpers that Describe
 * calls, and implements those for time text, components, child objects, layers, bit flags and
 * logging. The function bodies here keep no state between calls; they compute from their arguments
 * or pass the work to the engine.
 */
#include "foundation/utilities/Utils.h"

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/utilities/GameObjectUtil.h"

ENGINE_TYPE(Utils);

using Engine::Component;
using Engine::Overload;
using Engine::SceneObject;
using Engine::Transform;

namespace {

constexpr int IntBits = 32;

// Copies the digest into the engine's byte type, which is what scripts receive from md5str and
// md5file.
Engine::Bytes ToBytes(const Utils::Digest& digest)
{
    return {digest.begin(), digest.end()};
}

// The offset wraps at 32, so the shift stays in range: 33 gives bit 1, and -1, converted to
// unsigned, gives bit 31. The unsigned 1 lets bit 31 be formed without touching a sign.
unsigned BitOf(int offset)
{
    return 1u << (static_cast<unsigned>(offset) % IntBits);
}

void DescribeObjects(Engine::Type<Utils>& type)
{
    // Both forms share one script name, and Overload picks each by its parameter types. They
    // behave differently when the object already has such a component.
    type.StaticMethod("AddComponent", Overload<Ref<SceneObject>, Engine::ClassRef>(&Utils::AddComponent))
        .StaticMethod("AddComponent",
                      Overload<SceneObject&, const std::string&, const std::string&>(&Utils::AddComponent))
        .StaticMethod("ClearChild", &Utils::ClearChild)
        .StaticMethod("ChangeLayer", &Utils::ChangeLayer)
        .StaticMethod("TransparencySortMode", &Utils::TransparencySortMode)
        .StaticMethod("IsPointerOverUIObject", &Utils::IsPointerOverUIObject)
        .StaticMethod("GetCharacterWidth", &Utils::GetCharacterWidth)
        .StaticMethod("ScreenPointToLocalPointInRectangle", &Utils::ScreenPointToLocalPointInRectangle)
        .StaticMethod("GetPreferredSize", &Utils::GetPreferredSize)
        .StaticMethod("SaveScreen2Photo", &Utils::SaveScreen2Photo);
}

void DescribeTexts(Engine::Type<Utils>& type)
{
    type.StaticMethod("Encode", &Utils::Encode)
        .StaticMethod("Decode", &Utils::Decode)
        .StaticMethod("IsNumeric", &Utils::IsNumeric)
        .StaticMethod("IsNumber", &Utils::IsNumber)
        .StaticMethod("NameCheck", &Utils::NameCheck)
        .StaticMethod("IsEmojiCharacter", &Utils::IsEmojiCharacter)
        .StaticMethod("String2Array", &Utils::String2Array)
        .StaticMethod("StringFormat", &Utils::StringFormat)
        .StaticMethod("StringFormat",
                      [](const std::string& text, const Engine::Rest<Engine::Any>& args) {
                          // The script's trailing arguments arrive gathered in `args` and are
                          // passed on as one list.
                          return Utils::StringFormat(text, args);
                      })
        .StaticMethod("md5str", [](const std::string& content) { return ToBytes(Utils::md5str(content)); })
        .StaticMethod("md5file", [](const std::string& file) { return ToBytes(Utils::md5file(file)); })
        .StaticMethod("HashToMD5Hex", &Utils::HashToMD5Hex)
        .StaticMethod("Encrypt", &Utils::Encrypt)
        .StaticMethod("Decrypt", &Utils::Decrypt);
}

void DescribeSystem(Engine::Type<Utils>& type)
{
    type.StaticProperty("platform", &Utils::platform)
        .StaticProperty("isMobilePlatform", &Utils::isMobilePlatform)
        .StaticProperty("operatingSystem", &Utils::operatingSystem)
        .StaticProperty("deviceUniqueIdentifier", &Utils::deviceUniqueIdentifier)
        .StaticProperty("deviceModel", &Utils::deviceModel)
        .StaticProperty("systemLanguage", &Utils::systemLanguage)
        .StaticMethod("MemSize", &Utils::MemSize)
        .StaticMethod("Vibrate", &Utils::Vibrate)
        .StaticMethod("GetTime", &Utils::GetTime)
        .StaticMethod("GetMillisecond", &Utils::GetMillisecond)
        .StaticMethod("GetTimeFormat", &Utils::GetTimeFormat)
        .StaticMethod("GetFileText", &Utils::GetFileText)
        .StaticMethod("Exists", &Utils::Exists)
        .StaticMethod("CreateDirectory", &Utils::CreateDirectory)
        .StaticMethod("GetFiles", &Utils::GetFiles)
        .StaticMethod("GetFilesNum", &Utils::GetFilesNum)
        .StaticMethod("FileTimeString", &Utils::FileTimeString)
        .StaticMethod("FileTimeInt", &Utils::FileTimeInt)
        .StaticMethod("FileSize", &Utils::FileSize)
        .StaticMethod("MW3TryGet", &Utils::MW3TryGet)
        .StaticMethod("MW3Post", &Utils::MW3Post);
}

} // namespace

void Utils::Describe(Engine::Type<Utils>& type)
{
    DescribeObjects(type);
    DescribeTexts(type);
    DescribeSystem(type);
    type.StaticMethod("get_sflag", &get_sflag)
        .StaticMethod("get_int_sflag", &get_int_sflag)
        .StaticMethod("set_int_sflag", &set_int_sflag)
        .StaticMethod("byteAndOp", &byteAndOp)
        .StaticMethod("IntAndOp", &IntAndOp)
        .StaticMethod("Log", &Log)
        .StaticMethod("LogWarning", &LogWarning)
        .StaticMethod("LogError", &LogError);
}

std::int64_t Utils::GetTime()
{
    return Engine::Time::UnixMilliseconds();
}

// Only the millisecond part of the local clock, which starts again with every second. Spans need
// GetTime.
int Utils::GetMillisecond()
{
    return Engine::Time::LocalDate().millisecond;
}

// Units that are zero are left out, and from one day up the seconds are too: 3600 gives "1h", 3661
// gives "1h 1m 1s" and 90061 gives "1d 1h 1m".
std::string Utils::GetTimeFormat(int second)
{
    constexpr int minute = 60, hour = 60 * minute, day = 24 * hour;
    // Handled apart because `append` skips zero counts: 0 must give "0s", not an empty text.
    if (second < minute)
        return std::to_string(second % minute) + "s";

    std::string text;
    const auto append = [&](int count, char unit) {
        if (count > 0)
            text += (text.empty() ? "" : " ") + std::to_string(count) + unit;
    };
    append(second / day, 'd');
    // The remainder strips the larger units before the division: 90061 leaves 3661 after whole
    // days, which is 1 hour.
    append(second % day / hour, 'h');
    append(second % hour / minute, 'm');
    if (second < day)
        append(second % minute, 's');
    return text;
}

// Safe to repeat: a component of the class, or of one derived from it, is returned instead of
// adding a second.
Ref<Component> Utils::AddComponent(Ref<SceneObject> go, Engine::ClassRef type)
{
    if (!go)
        return nullptr;
    // Tested after the object, so a null object gives null even when the class is missing too.
    if (!type.type)
        throw std::invalid_argument("A component class is needed");
    for (const Ref<Component>& component : go->Components())
        if (component && component->GetType().IsA(*type.type))
            return component;
    return go->AddComponent(*type.type);
}

// Unlike the class form, this does not look for an existing component, so each successful call
// adds another. `assembly` acts as a leading name: "A" and "B" look up "A.B", while an empty one
// leaves `classname` as it is.
Ref<Component> Utils::AddComponent(SceneObject& go, const std::string& assembly, const std::string& classname)
{
    const std::string name = assembly.empty() ? classname : assembly + "." + classname;
    // The answer is taken as it comes, without the whole-name comparison that ScriptModule makes.
    const Engine::TypeInfo* type = Engine::TypeInfo::Find(name);
    if (!type)
        throw std::invalid_argument("There is no class " + name);
    return go.AddComponent(*type);
}

void Utils::ClearChild(Ref<Transform> transform)
{
    if (!transform)
        return;
    // Counts down so that the indexes still to be visited stay valid even if a destroyed child
    // leaves the list at once.
    for (int i = transform->ChildCount() - 1; i >= 0; --i)
        Engine::Destroy(transform->GetChild(i).Owner());
}

// Reaches the transform's own object and everything below it.
void Utils::ChangeLayer(Transform& transform, int layer)
{
    GameObjectUtil::SetLayer(transform.Owner(), layer, true);
}

void Utils::TransparencySortMode(Engine::Camera& camera, int mode)
{
    // The cast checks nothing, so `mode` has to be the number of an engine sort mode.
    camera.transparencySortMode = static_cast<Engine::TransparencySortMode>(mode);
}

std::uint8_t Utils::get_sflag(std::uint8_t sflag, std::uint8_t offset)
{
    // The limit keeps BitOf from wrapping, since an offset of 32 would otherwise read bit 0. For
    // the flags 5, offset 2 gives 1, and offsets 1 and 8 give 0.
    return offset < 8 && (sflag & BitOf(offset)) != 0;
}

// Gives 1 or 0. Here the offset does wrap, so 32 reads bit 0; bit 31, the sign, reads like the
// others.
int Utils::get_int_sflag(int sflag, int offset)
{
    return (sflag & BitOf(offset)) != 0;
}

// Returns the new flags, which the caller must store: flags 4 with offset 1 give 6. A bit that is
// already set stays set, and offset 31 makes the result negative.
int Utils::set_int_sflag(int sflag, int offset)
{
    return static_cast<int>(sflag | BitOf(offset));
}

// The three log functions pass the text on as it is and differ only in level.
void Utils::Log(const std::string& str)
{
    Engine::Log::Info(str);
}

void Utils::LogWarning(const std::string& str)
{
    Engine::Log::Warning(str);
}

void Utils::LogError(const std::string& str)
{
    Engine::Log::Error(str);
}
