#pragma once

#include "engine/assets/Json.h"

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// Reads one JSON file into objects: first their shape, so that references may point anywhere, then their fields.
class JsonLoader {
public:
    /// Hears of the file's object before its fields are read, which lets files refer to each other. It answers
    /// the object that stands for the file: another one, if a template that it starts from had it loaded meanwhile.
    using Announce = std::function<Ref<Object>(Ref<Object>)>;

    JsonLoader(std::string_view text, std::string fileName, Ref<AssetBundle> bundle, Announce announce = {});
    JsonLoader(JsonLoader&&) noexcept;
    ~JsonLoader();

    Ref<SceneObject> LoadTemplate();
    Ref<SceneObject> LoadScene();
    Ref<Object> LoadObject();
    /// The bundles named by the file's "@bundle:name" references.
    std::vector<std::string> NamedBundles() const;

private:
    using Node = nlohmann::ordered_json;
    struct Step;
    struct Activity;
    struct Unfilled {
        Ref<Component> component;
        const Node* node;
        std::string place;
    };

    [[noreturn]] void Fail(const std::string& reason) const;
    template <class Function>
    void Attempt(Function function);
    template <class T>
    T Read(const Node& node);

    Ref<SceneObject> FinishTree(const std::function<void()>& shape);
    void Fill();
    static bool IsUnfinished(const Ref<SceneObject>& top);
    Ref<SceneObject> MakeObject(const Node& node, Transform* parent);
    void Shape(const Node& node, SceneObject& object, bool isCopy);
    void ShapeComponents(const Node& nodes, SceneObject& object, bool isCopy);
    void ShapeChildren(const Node& nodes, SceneObject& object, bool isCopy);
    const TypeInfo& NamedType(const Node& node);

    void ReadMembers(const Node& node, const TypeInfo& type, void* self, bool isCounted);
    void ReadValue(const Node& node, const ValueType& type, void* value);
    void ReadNumbers(const Node& node, std::span<float> numbers, std::size_t least);
    std::int64_t ReadInteger(const Node& node, const ValueType& type);
    Color ReadColor(const Node& node);
    void ReadRecord(const Node& node, const TypeInfo& type, void* value);
    void ReadDictionary(const Node& node, const ValueType& type, void* value);
    Any ReadAny(const Node& node);
    CallbackBase ReadCallback(const Node& node, const ValueType& type);
    void ReadHandle(const Node& node, const ValueType& type, Handle& handle);
    Ref<Object> FindAsset(std::string_view reference, const TypeInfo& type);
    Ref<SceneObject> FindObject(std::string_view path);
    Ref<Object> FindInFile(std::string_view reference, const std::function<bool(Object&)>& fits,
                           const std::string& wanted);

    std::unique_ptr<Node> _document;
    std::string _fileName;
    Ref<AssetBundle> _bundle;
    Announce _announce;
    std::string _place; ///< The field being read.
    Ref<SceneObject> _top;
    Ref<SceneObject> _current; ///< Paths start from here.
    std::vector<Unfilled> _unfilled;
    std::vector<std::function<void()>> _lateCopies; ///< Of templates that were unfinished when this file was shaped.
    bool _filling = false;
};

/// A file's name without its folders and endings.
std::string AssetNameOf(std::string_view path);

} // namespace Engine
