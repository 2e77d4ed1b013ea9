#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>

namespace Engine {

/// Its text gives the file, the field and the reason.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Objects from JSON text, as docs/content.md describes it. `fileName` is for messages; "@name" looks in `bundle`
/// first. All throw ContentError and then leave nothing behind.
namespace Json {

Ref<SceneObject> LoadTemplate(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle = nullptr);
/// `{"type": ..., <fields>}`: an asset or a record.
Ref<Object> LoadObject(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle = nullptr);
/// A scene's objects, as the children of a template.
Ref<SceneObject> LoadScene(std::string_view text, const std::string& fileName, Ref<AssetBundle> bundle = nullptr);

} // namespace Json
} // namespace Engine
