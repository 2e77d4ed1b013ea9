/*
 * Stores a shader's property values and answers reads with a fallback when nothing was set.
 * Floats, colours and vectors share one kind of entry, a Vector4, so the typed getters are views
 * of the same value. A texture's scale and offset live together in a further vector property,
 * named after the texture. Describe opens all this to scripts, where a property id arrives as an
 * Any, and to files, where values travel as dictionaries by name.
 */
#include "engine/graphics/Material.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/ShaderSource.h"

namespace Engine {
namespace {

constexpr Vector4 NoTiling{1, 1, 0, 0};
constexpr auto Id = &PropertyId::FromScript;

template <class Value>
using ByName = Dictionary<std::string, Value>;

/// The vector property that holds a texture's scale and offset.
PropertyId TilingId(PropertyId texture)
{
    // Remembers each derived id by the texture's number, so the name is joined and looked up only
    // on first use. For "_MainTex" the entry is "_MainTex_ST".
    static std::unordered_map<int, PropertyId> known;
    const auto [entry, added] = known.try_emplace(texture.Number());
    if (added)
        entry->second = texture.Name() + "_ST";
    return entry->second;
}

// The getter for properties that can only be written. Floats and colours already come out of
// VectorsOf, so returning them here would list them twice.
template <class Value>
ByName<Value> Nothing(const Material&)
{
    return {};
}

// The setter is a template argument, which makes each instance a plain function that can be handed
// to Property. It merges: values already in the material but not named in the dictionary stay as
// they are.
template <class Value, void (Material::*Set)(PropertyId, Value)>
void SetEach(Material& material, ByName<Value> values)
{
    for (const auto& [name, value] : values)
        (material.*Set)(name, value);
}

ByName<Vector4> VectorsOf(const Material& material)
{
    ByName<Vector4> vectors;
    // Entries that were set as floats or colours are included, since whatever is not a texture is
    // held as a vector. Shader defaults are not, because only set values have entries.
    for (const ShaderValues::Entry& entry : material.Values().Entries())
        if (!entry.isTexture)
            vectors[entry.id.Name()] = entry.vector;
    return vectors;
}

ByName<Ref<Texture>> TexturesOf(const Material& material)
{
    ByName<Ref<Texture>> textures;
    for (const ShaderValues::Entry& entry : material.Values().Entries())
        if (entry.isTexture)
            textures[entry.id.Name()] = entry.texture;
    return textures;
}

} // namespace

ENGINE_TYPE(Material, Asset);

void Material::Describe(Type<Material>& type)
{
    DescribeFileFields(type);
    type.Constructor<Ref<Shader>>()
        .Factory([](const Material& source) { return source.Clone(); })
        .Property("passCount", [](const Material& self) { return self._shader ? self._shader->PassCount() : 0; })
        .Method("HasProperty", [](const Material& self, Any id) { return self.HasProperty(Id(id)); })
        .Method("GetFloat", [](const Material& self, Any id) { return self.GetFloat(Id(id)); })
        .Method("GetColor", [](const Material& self, Any id) { return self.GetColor(Id(id)); })
        .Method("GetVector", [](const Material& self, Any id) { return self.GetVector(Id(id)); })
        .Method("GetTexture", [](const Material& self, Any id) { return self.GetTexture(Id(id)); })
        .Method("GetTextureScale", [](const Material& self, Any id) { return self.GetTextureScale(Id(id)); })
        .Method("GetTextureOffset", [](const Material& self, Any id) { return self.GetTextureOffset(Id(id)); })
        .Method("SetFloat", [](Material& self, Any id, float value) { self.SetFloat(Id(id), value); })
        .Method("SetColor", [](Material& self, Any id, Color value) { self.SetColor(Id(id), value); })
        .Method("SetVector", [](Material& self, Any id, Vector4 value) { self.SetVector(Id(id), value); })
        .Method("SetTexture", [](Material& self, Any id, Ref<Texture> value) { self.SetTexture(Id(id), value); })
        .Method("SetTextureScale", [](Material& self, Any id, Vector2 value) { self.SetTextureScale(Id(id), value); })
        .Method("SetTextureOffset", [](Material& self, Any id, Vector2 value) { self.SetTextureOffset(Id(id), value); })
        .Method("EnableKeyword", [](Material& self, const std::string& keyword) { self.SetKeyword(keyword, true); })
        .Method("DisableKeyword", [](Material& self, const std::string& keyword) { self.SetKeyword(keyword, false); })
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
        .Holds(&Material::_values);
}

/// A copy takes every value through "vectors" and "textures"; the others are further ways to write them.
void Material::DescribeFileFields(Type<Material>& type)
{
    // The dictionaries go through the same public setters as scripts do, so a loaded value and one
    // set from code end up in the same entry.
    type.Field("shader", &Material::_shader)
        .Field("keywords", &Material::_keywords, TemplateOnly)
        .Property("renderQueue", &Material::GetRenderQueue, &Material::SetRenderQueue, ScriptAndTemplate)
        .Property("vectors", &VectorsOf, &SetEach<Vector4, &Material::SetVector>, TemplateOnly)
        .Property("textures", &TexturesOf, &SetEach<Ref<Texture>, &Material::SetTexture>, TemplateOnly)
        .Property("floats", &Nothing<float>, &SetEach<float, &Material::SetFloat>, LoadOnly)
        .Property("colors", &Nothing<Color>, &SetEach<Color, &Material::SetColor>, LoadOnly)
        .Property("color", &Material::MainColor, &Material::SetMainColor, ScriptOnly | LoadOnly)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture, ScriptOnly | LoadOnly)
        .Property(
            "mainTextureScale", [](const Material& self) { return self.GetTextureScale(MainTextureId()); },
            [](Material& self, Vector2 scale) { self.SetTextureScale(MainTextureId(), scale); }, ScriptOnly | LoadOnly)
        .Property(
            "mainTextureOffset", [](const Material& self) { return self.GetTextureOffset(MainTextureId()); },
            [](Material& self, Vector2 offset) { self.SetTextureOffset(MainTextureId(), offset); },
            ScriptOnly | LoadOnly);
}

Material::Material(Ref<Shader> shader) : _shader(std::move(shader))
{
    if (_shader)
        name = _shader->Source().name;
}

Ref<Material> Material::Clone() const
{
    Ref<Material> copy = New<Material>(*this);
    // The copy constructor also takes over the owner's id. Without this reset the copy would pass
    // for the private material of the renderer that owns the source.
    copy->_ownerId = 0;
    return copy;
}

PropertyId Material::MainColorId()
{
    static const PropertyId id = "_Color";
    return id;
}

PropertyId Material::MainTextureId()
{
    static const PropertyId id = "_MainTex";
    return id;
}

Vector4 Material::GetVector(PropertyId id) const
{
    // A set value wins, then the default the shader declares, then zero. GetFloat and GetColor
    // come through here too, so they share this order, and a material without a shader reads zero
    // for what was never set.
    if (const ShaderValues::Entry* entry = _values.Find(id))
        return entry->vector;
    const ShaderProperty* declared = _shader ? _shader->Source().FindProperty(id) : nullptr;
    return declared ? declared->defaultValue : Vector4{};
}

Vector4 Material::Tiling(PropertyId texture) const
{
    // Looks at the set values directly instead of calling GetVector, whose last resort of zero
    // would shrink the texture to a single point. Unset tiling is therefore scale 1 and offset 0,
    // even if the shader declares a default for it.
    const ShaderValues::Entry* entry = _values.Find(TilingId(texture));
    return entry ? entry->vector : NoTiling;
}

Vector2 Material::GetTextureScale(PropertyId texture) const
{
    const Vector4 tiling = Tiling(texture);
    return {tiling.x, tiling.y};
}

Vector2 Material::GetTextureOffset(PropertyId texture) const
{
    const Vector4 tiling = Tiling(texture);
    return {tiling.z, tiling.w};
}

void Material::SetTextureScale(PropertyId texture, Vector2 scale)
{
    // Scale and offset share one vector, so the half that is not being changed must be read back
    // first. With offset (0.5, 0), setting scale (2, 3) stores (2, 3, 0.5, 0).
    const Vector2 offset = GetTextureOffset(texture);
    SetVector(TilingId(texture), {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset)
{
    const Vector2 scale = GetTextureScale(texture);
    SetVector(TilingId(texture), {scale.x, scale.y, offset.x, offset.y});
}

int Material::GetRenderQueue() const
{
    // Any negative number means "not set", so SetRenderQueue(-1) returns the choice to the shader.
    // Since it is resolved on each call, a later change of shader then changes the queue as well.
    if (_renderQueue >= 0)
        return _renderQueue;
    return _shader ? _shader->Source().queue : RenderQueue::Geometry;
}

void Material::SetKeyword(const std::string& keyword, bool enabled)
{
    // Erasing before adding keeps each keyword in the list at most once, however often it is
    // enabled, so disabling it once is enough. Enabling one again moves it to the end.
    std::erase(_keywords, keyword);
    if (enabled)
        _keywords.push_back(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

} // namespace Engine
