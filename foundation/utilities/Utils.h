#pragma once

#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine {
class Camera;
class RectTransform;
class Text;
} // namespace Engine

/// Small services, nearly all of them for the scripts. Failures throw unless a result says otherwise.
class Utils {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static void Describe(Engine::Type<Utils>& type);

    // Time

    /// Milliseconds since 1970 in UTC.
    static std::int64_t GetTime();
    static int GetMillisecond();
    /// Such as "1d 1h 1m", "1h 1s" or "59s".
    static std::string GetTimeFormat(int second);

    // Components and hierarchy

    /// The existing component of that type, else a new one. Null for an absent object.
    static Ref<Engine::Component> AddComponent(Ref<Engine::SceneObject> go, Engine::ClassRef type);
    /// Always a new one, of the class `assembly`.`classname`.
    static Ref<Engine::Component> AddComponent(Engine::SceneObject& go, const std::string& assembly,
                                               const std::string& classname);
    /// A fresh T. The old ones stay beside it until the end of the frame. Null for an absent object.
    template <class T>
    static Ref<T> Add(Ref<Engine::SceneObject> go)
    {
        Del<T>(go);
        return go ? go->AddComponent<T>() : nullptr;
    }
    template <class T>
    static Ref<T> Add(Ref<Engine::Transform> transform)
    {
        return transform ? Add<T>(transform->Owner()) : nullptr;
    }
    template <class T>
    static void Del(Ref<Engine::SceneObject> go)
    {
        if (!go)
            return;
        for (const Ref<T>& component : go->GetComponents<T>())
            Engine::Destroy(component);
    }
    static void ClearChild(Ref<Engine::Transform> transform);
    /// Of the whole branch.
    static void ChangeLayer(Engine::Transform& transform, int layer);
    static void TransparencySortMode(Engine::Camera& camera, int mode);
    static void Vibrate();

    // Text. A character is a UTF-16 unit.

    /// Base64.
    static std::string Encode(const std::string& message);
    static std::string Decode(const std::string& message);
    /// Numeric characters of any script; false when empty.
    static bool IsNumeric(const std::string& str);
    /// The digits 0 to 9; true when empty.
    static bool IsNumber(const std::optional<std::string>& strNumber);
    /// True means NOT acceptable: it holds something besides ASCII letters, digits and CJK ideographs.
    static bool NameCheck(const std::optional<std::string>& value);
    static bool IsEmojiCharacter(int codePoint);
    static std::vector<std::string> String2Array(const std::string& value);
    static std::string StringFormat(const std::string& text, const std::vector<Engine::Any>& args);

    // Hashes and the text cipher

    static std::string HashToMD5Hex(const std::string& sourceStr);
    static Digest md5str(std::string_view content);
    static Digest md5file(const std::string& file);
    /// DES-CBC over UTF-16, as Base64. The key has four characters and is the initialisation vector too. It is what
    /// peers and stored texts use, and no protection.
    static std::string Encrypt(const std::string& str, const std::string& encryptKey);
    static std::string Decrypt(const std::string& str, const std::string& encryptKey);

    // Files

    static std::string GetFileText(const std::string& path);
    /// Whether a FOLDER is there.
    static bool Exists(const std::string& path);
    static void CreateDirectory(const std::string& path);
    /// The paths of the files directly in the folder, sorted.
    static std::vector<std::string> GetFiles(const std::string& path);
    static int GetFilesNum(const std::string& path);
    /// The last write in local time: as "yyyy-MM-dd HH:mm:ss", and as seconds since the year 1.
    static std::string FileTimeString(const std::string& filename);
    static double FileTimeInt(const std::string& filename);
    static std::int64_t FileSize(const std::string& filename);

    // Web requests, which block the frame

    /// `res` is the body, or else the failure's text.
    static bool MW3TryGet(const std::string& Paths, std::string& res);
    /// Posts a form. "%" and "+" go out as they are, so scripts may encode values themselves.
    static std::string MW3Post(const std::string& Paths, const Dictionary<std::string, std::string>& parameters);

    // Device and UI

    static int platform();
    static bool isMobilePlatform();
    static std::string operatingSystem();
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static int systemLanguage();
    /// Megabytes.
    static int MemSize();
    static bool NetAvailable();
    static bool IsWifi();
    static bool IsPointerOverUIObject(const std::string& objectName);
    /// The advance of the first character in pixels; of "." for none.
    static int GetCharacterWidth(Engine::Text& text, const std::optional<std::string>& str);
    static Vector2 ScreenPointToLocalPointInRectangle(Engine::RectTransform& rect, Vector2 screenPoint,
                                                      Ref<Engine::Camera> camera);
    /// Axis 0 is horizontal, 1 vertical.
    static float GetPreferredSize(Engine::RectTransform& rect, int axis);
    /// Saves the screen under the data folder's "ScreenShot" a second from now, and hands the file to the SDK.
    static Engine::Sequence SaveScreen2Photo();

    // Bit flags and the engine's log

    static std::uint8_t get_sflag(std::uint8_t sflag, std::uint8_t offset);
    static int get_int_sflag(int sflag, int offset);
    static int set_int_sflag(int sflag, int offset);
    static std::uint8_t byteAndOp(std::uint8_t value, std::uint8_t i) { return value & i; }
    static int IntAndOp(int value, int i) { return value & i; }
    static void Log(const std::string& str);
    static void LogWarning(const std::string& str);
    static void LogError(const std::string& str);
};
