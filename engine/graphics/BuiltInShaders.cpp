/*
 * Registers each built-in shader and a material for it under fixed names, and hands the materials
 * out by shader name. Registration runs during static initialization and stores functions that
 * build the assets, so no shader is parsed at that point. Material::BuiltIn then looks up the
 * material once and keeps it in a slot with the same index as the table row, until a reset empties
 * the slots.
 */
#include "engine/core/Reset.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ShaderSource.h"

#include <fmt/format.h>

namespace Engine {
namespace {

struct BuiltInShader {
    const char* name;
    const char* materialName;
    const char* text;
};

// clang-format off
constexpr BuiltInShader BuiltInShaders[] = {
    {"Lit", "LitMaterial",
#include "engine/graphics/shaders/Lit.shader.inc"
    },
    {"Unlit", "UnlitMaterial",
#include "engine/graphics/shaders/Unlit.shader.inc"
    },
    {"Transparent", "TransparentMaterial",
#include "engine/graphics/shaders/Transparent.shader.inc"
    },
    {"Additive", "AdditiveMaterial",
#include "engine/graphics/shaders/Additive.shader.inc"
    },
    {"Sprite", "SpriteMaterial",
#include "engine/graphics/shaders/Sprite.shader.inc"
    },
    {"UI", "UIMaterial",
#include "engine/graphics/shaders/UI.shader.inc"
    },
    {"Screen", "ScreenMaterial",
#include "engine/graphics/shaders/Screen.shader.inc"
    },
    {"Blur", "BlurMaterial",
#include "engine/graphics/shaders/Blur.shader.inc"
    },
    {"DepthOfField", "DepthOfFieldMaterial",
#include "engine/graphics/shaders/DepthOfField.shader.inc"
    },
    {"Fallback", "FallbackMaterial",
#include "engine/graphics/shaders/Fallback.shader.inc"
    },
    {"Custom/Lightning", "LightningMaterial",
#include "engine/graphics/shaders/Lightning.shader.inc"
    },
    {"RV/RV_3DTextrue_ImageEffectAutoAShader", "AutoAlphaMaterial",
#include "engine/graphics/shaders/AutoAlpha.shader.inc"
    },
};
// clang-format on
constexpr std::size_t Count = std::size(BuiltInShaders);

// The row is a template argument because the functions below capture nothing: each instance has an
// `Entry` of its own that they can name.
template <std::size_t Index>
struct Registration {
    static constexpr const BuiltInShader& Entry = BuiltInShaders[Index];

    BuiltInAsset shader{Entry.name, []() -> Ref<Asset> { return New<Shader>(ShaderSource::Parse(Entry.text)); }};
    // Looks the shader up by name instead of parsing the text again.
    BuiltInAsset material{Entry.materialName,
                          []() -> Ref<Asset> { return New<Material>(BuiltInAsset::Find<Shader>(Entry.name)); }};
};

template <std::size_t... Index>
bool RegisterAll(std::index_sequence<Index...>)
{
    (Registration<Index>(), ...);
    return true;
}

// The variable exists so that its initializer runs RegisterAll at startup.
[[maybe_unused]] const bool registered = RegisterAll(std::make_index_sequence<Count>());

/// Every frame asks for these.
std::array<Ref<Material>, Count> materials;
const ResetHook forgetMaterials([] { materials = {}; });

} // namespace

// Compares names exactly, so case matters, and throws for an unknown one. Callers get the same
// material each time until a reset; one that wants its own property values should clone it, as
// CameraBlur does.
Ref<Material> Material::BuiltIn(std::string_view shaderName)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (shaderName != BuiltInShaders[i].name)
            continue;
        if (!materials[i])
            materials[i] = BuiltInAsset::Find<Material>(BuiltInShaders[i].materialName);
        return materials[i];
    }
    throw std::invalid_argument(fmt::format("No built-in shader is named \"{}\"", shaderName));
}

} // namespace Engine
