/*
 * Manages how a unit's renderers and materials look: draw order, emission colour, the flash on
 * damage and the outline. CollectRenderers sorts the renderers into a mesh list and a skinned list
 * and gathers their materials, so it has to run before the colour methods have anything to tint.
 * The base colour is the resting state: a damage flash fades back to it, and effects change it
 * through SetBaseColor. EnableBold and DisableBold add and remove the outline material, with
 * `bold` telling which of the two is due.
 */
#include "battle/core/support/CommonResource.h"
#include "battle/core/support/WarnOnce.h"
#include "battle/core/units/Unit.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace Kestrix {

namespace {

using Engine::Material;
using Engine::Renderer;

/// Units draw after the level's geometry.
constexpr int LowestRenderQueue = 2010;

Ref<Material> BoldMaterial()
{
    return CommonResource::instance ? CommonResource::instance->boldMaterial : nullptr;
}

/// A renderer's own copy of a material carries that material's name inside its own.
bool IsOrCopies(const Ref<Material>& material, const Material& original)
{
    return material == &original ||
           (material && !original.name.empty() && material->name.find(original.name) != std::string::npos);
}

bool IsSkinned(const Ref<Renderer>& renderer)
{
    return Engine::Cast<Engine::SkinnedMeshRenderer>(renderer.Get()) != nullptr;
}

// Skinned renderers are ruled out first, so that no renderer counts as both kinds.
bool IsMesh(const Ref<Renderer>& renderer)
{
    return !IsSkinned(renderer) && Engine::Cast<Engine::MeshRenderer>(renderer.Get()) != nullptr;
}

} // namespace

void Unit::CollectRenderers()
{
    // Passed on one at a time, because AddRenderers goes by the kind of the first in its list and
    // would drop the others.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>())
        AddRenderers({renderer});
    for (const Ref<Renderer>& renderer : AllRenderers())
        for (const Ref<Material>& material : renderer->Materials())
            Live().thisRendererMats.push_back(material);
}

/// The live ones, mesh renderers first.
Unit::Renderers Unit::AllRenderers() const
{
    const Living& live = Live();
    Renderers all = live.thisRenderers;
    all.insert(all.end(), live.thisSkinRenderers.begin(), live.thisSkinRenderers.end());
    std::erase_if(all, [](const Ref<Renderer>& renderer) { return !renderer; });
    return all;
}

/// The unit's list for the kind of the first renderer; null when there is none.
Unit::Renderers* Unit::RenderersLike(const List<Ref<Renderer>>& renderers)
{
    if (renderers.IsEmpty() || !renderers[0])
        return nullptr;
    Living& live = Live();
    return IsMesh(renderers[0]) ? &live.thisRenderers : IsSkinned(renderers[0]) ? &live.thisSkinRenderers : nullptr;
}

// In a mixed list only the renderers of the first one's kind are taken. An empty list, or one that
// starts with null, adds nothing.
void Unit::AddRenderers(const List<Ref<Renderer>>& renderers)
{
    if (Renderers* const own = RenderersLike(renderers))
        std::ranges::copy_if(renderers.Items(), std::back_inserter(*own),
                             own == &Live().thisRenderers ? IsMesh : IsSkinned);
}

void Unit::RemoveRenderers(const List<Ref<Renderer>>& renderers)
{
    if (Renderers* const own = RenderersLike(renderers))
        std::erase_if(*own, [&](const Ref<Renderer>& renderer) { return renderers.Contains(renderer); });
}

// The widest horizontal extent, with height left out: bounds of 2 by 5 by 3 give 3. Zero without
// renderers.
float Unit::BlobShadowSize() const
{
    float widest = 0;
    for (const Ref<Renderer>& renderer : AllRenderers()) {
        const Vector3 size = renderer->WorldBounds().Size();
        widest = std::max({widest, size.x, size.z});
    }
    return widest;
}

void Unit::LiftRenderQueues()
{
    // Only ever raises a queue: 2000 becomes 2010, while 3000 stays.
    for (const Ref<Renderer>& renderer : AllRenderers())
        if (const Ref<Material> material = renderer->GetMaterial())
            material->SetRenderQueue(std::max(material->GetRenderQueue(), LowestRenderQueue));
}

void Unit::_setEffectColor(Color valColor)
{
    static const Engine::PropertyId emission = "_Emission";

    // Neutral units keep the emission they have, though SetBaseColor still stores the colour.
    if (unitType == UnitType::Neutral)
        return;
    for (const Ref<Material>& material : Live().thisRendererMats)
        if (material)
            material->SetColor(emission, valColor);
}

void Unit::SetBaseColor(Color color)
{
    Live().baseColor = color;
    _setEffectColor(color);
}

// Holds for one flash: UpdateDamageEffect puts the original colour and time back when the flash
// runs out.
void Unit::OverrideDamageEffect(Color clr, float duration)
{
    damageEffectColor = clr;
    damageEffectTime = duration;
}

void Unit::UpdateDamageEffect()
{
    Living& live = Live();
    if (!(live.currentDamageEffectTime > 0))
        return;
    // Falls from 1 to 0 as time runs out. With a damageEffectTime of 0.2 and 0.05 left it is 0.25,
    // a quarter of the way from the base colour to the damage colour.
    const float strength = live.currentDamageEffectTime / damageEffectTime;
    // A damageEffectTime of zero would make the strength infinite; the colour is then left alone
    // while the countdown goes on.
    if (std::isfinite(strength))
        _setEffectColor(live.baseColor + (damageEffectColor - live.baseColor) * strength);

    live.currentDamageEffectTime -= Engine::Time::Delta();
    if (live.currentDamageEffectTime <= 0) {
        OverrideDamageEffect(live.origDamageEffectColor, live.origDamageEffectTime);
        _setEffectColor(live.baseColor);
        live.currentDamageEffectTime = 0;
    }
}

void Unit::EnableBold()
{
    const Living& live = Live();
    // The `bold` test keeps a second outline from being added. Without renderers the flag stays
    // off, so a later call can still succeed.
    if (!enableBold || live.bold || (live.thisRenderers.empty() && live.thisSkinRenderers.empty()))
        return;
    const Ref<Material> outline = BoldMaterial();
    if (!outline) {
        WarnOnce("units are not highlighted: the scene has no CommonResource with a boldMaterial");
        return;
    }
    for (const Ref<Renderer>& renderer : AllRenderers()) {
        std::vector<Ref<Material>> materials = renderer->Materials();
        // One above the outline's queue, so the unit's own materials sort after it.
        for (const Ref<Material>& material : materials)
            if (material)
                material->SetRenderQueue(Engine::Math::WrappingAdd(outline->GetRenderQueue(), 1));
        materials.push_back(outline);
        renderer->SetMaterials(std::move(materials));
    }
    Live().bold = true;
}

void Unit::DisableBold()
{
    if (!Live().bold)
        return;
    const Ref<Material> outline = BoldMaterial();
    // `bold` stays set, so the outline can still be removed by a later call.
    if (!outline)
        return;
    for (const Ref<Renderer>& renderer : AllRenderers()) {
        std::vector<Ref<Material>> materials = renderer->SharedMaterials();
        // Compared by name as well, since the renderer may hold its own copy of the outline, which
        // is a different object.
        std::erase_if(materials, [&](const Ref<Material>& material) { return IsOrCopies(material, *outline); });
        renderer->SetMaterials(std::move(materials));
    }
    Live().bold = false;
}

} // namespace Kestrix
