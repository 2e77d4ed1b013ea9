/*
 * Turns shader text into an asset that owns its parsed source and its programs, and keeps the
 * global property values and keywords that scripts can switch. Parse enters the new shader in a
 * list that Find searches by declared name; one made by the constructor alone is not entered. The
 * list holds plain pointers, so both unloading and destruction take the shader out.
 */
#include "engine/graphics/Shader.h"

#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"
#include "engine/graphics/ShaderSource.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/gl/Context.h"
#include "engine/graphics/gl/ShaderPrograms.h"

namespace Engine {
namespace {

std::vector<Shader*> loadedShaders;
std::vector<std::string> globalKeywords;
ShaderValues globalValues;

const ResetHook resetGlobals([] {
    loadedShaders.clear();
    globalKeywords.clear();
    globalValues = {};
});

const AssetLoader shaderLoader(".shader", typeid(Shader),
                               [](const AssetFile& file) -> Ref<Asset> { return Shader::Parse(AsText(file.bytes)); });

} // namespace

ENGINE_TYPE(Shader, Asset);

void Shader::Describe(Type<Shader>& type)
{
    // Script calls pass a name or a number; this turns either into an id and throws for anything
    // else.
    constexpr auto Id = &PropertyId::FromScript;
    type.Property("isSupported", &Shader::IsSupported)
        .Property("passCount", &Shader::PassCount)
        .StaticMethod("Find", &Shader::Find)
        .StaticMethod("PropertyToID", [](std::string_view name) { return PropertyId(name).Number(); })
        .StaticMethod("EnableKeyword", [](std::string_view keyword) { SetKeyword(keyword, true); })
        .StaticMethod("DisableKeyword", [](std::string_view keyword) { SetKeyword(keyword, false); })
        .StaticMethod("IsKeywordEnabled", &Shader::IsKeywordEnabled)
        .StaticMethod("GetGlobalFloat", [](Any id) { return Globals().GetFloat(Id(id)); })
        .StaticMethod("GetGlobalVector", [](Any id) { return Globals().GetVector(Id(id)); })
        .StaticMethod("GetGlobalColor", [](Any id) { return Globals().GetColor(Id(id)); })
        .StaticMethod("GetGlobalTexture", [](Any id) { return Globals().GetTexture(Id(id)); })
        .StaticMethod("SetGlobalFloat", [](Any id, float value) { Globals().SetFloat(Id(id), value); })
        .StaticMethod("SetGlobalVector", [](Any id, Vector4 value) { Globals().SetVector(Id(id), value); })
        .StaticMethod("SetGlobalColor", [](Any id, Color value) { Globals().SetColor(Id(id), value); })
        .StaticMethod("SetGlobalTexture", [](Any id, Ref<Texture> value) { Globals().SetTexture(Id(id), value); });
}

// The programs are built from the source that `_source` owns, so `_source` must stay declared
// before `_programs`: members are initialised in the order of declaration and destroyed in
// reverse.
Shader::Shader(ShaderSource source)
    : _source(std::make_unique<ShaderSource>(std::move(source))),
      _programs(std::make_unique<Gl::ShaderPrograms>(*_source))
{
    name = _source->name;
}

Shader::~Shader()
{
    std::erase(loadedShaders, this);
}

Ref<Shader> Shader::Parse(std::string_view text)
{
    Ref<Shader> shader = New<Shader>(ShaderSource::Parse(text));
    loadedShaders.push_back(shader.Get());
    return shader;
}

Ref<Shader> Shader::Find(std::string_view declaredName)
{
    // Searched from the back, so of two loaded shaders that declare the same name the later one is
    // found. A loaded shader also hides a built-in one of that name.
    const auto found = std::find_if(loadedShaders.rbegin(), loadedShaders.rend(),
                                    [&](const Shader* shader) { return shader->Source().name == declaredName; });
    return found != loadedShaders.rend() ? *found : BuiltInAsset::Find<Shader>(declaredName);
}

ShaderValues& Shader::Globals()
{
    return globalValues;
}

void Shader::SetKeyword(std::string_view keyword, bool enabled)
{
    // Erasing first keeps a keyword in the list at most once, so enabling it twice and disabling
    // it once leaves it off.
    std::erase(globalKeywords, keyword);
    if (enabled)
        globalKeywords.emplace_back(keyword);
}

bool Shader::IsKeywordEnabled(std::string_view keyword)
{
    return std::ranges::find(globalKeywords, keyword) != globalKeywords.end();
}

bool Shader::IsSupported()
{
    // Asking for each pass's program brings failures to light. Without a context nothing is asked
    // for, and the answer rests on failures already recorded.
    if (Gl::Context::Exists())
        for (int pass = 0; pass < PassCount(); ++pass)
            _programs->Get({.pass = pass});
    return !_programs->HasFailed();
}

int Shader::PassCount() const
{
    return static_cast<int>(_source->passes.size());
}

bool Shader::HasProperty(PropertyId id) const
{
    return _source->FindProperty(id) != nullptr;
}

void Shader::OnUnload()
{
    std::erase(loadedShaders, this);
    _programs->Clear();
}

} // namespace Engine
