/*
 * Keeps the open screens in an array of slots whose order is their drawing order. GetUILayer sends
 * a screen to the fixed layer, to root 0 or, through PlaceOnTop, to a slot; CloseUI empties the
 * slot and closes the gap. `m_CurrentLayer` is the slot of the latest placing and also limits how
 * far SlotOf searches, so it has to change together with the array. Attach does the parenting and
 * passes the new base to the sorting nodes.
 */
#include "ui/sorting/UITopMgr.h"

#include "engine/Engine.h"
#include "foundation/logging/Debugger.h"
#include "ui/modules/UISystem.h"
#include "ui/sorting/UIRoot.h"
#include "ui/sorting/UISortBase.h"

ENGINE_TYPE(UITopMgr, Engine::Component);

using Engine::Transform;

namespace {

constexpr int FixedBase = 29000;
constexpr int FixedStep = 100;
/// How far above the current slot a record is still looked for.
constexpr int ScanMargin = 3;

const Engine::ResetHook reset([] { UITopMgr::instance = nullptr; });

void Attach(const Ref<Transform>& parent, Transform& child, int baseSort, bool isLayer)
{
    child.SetParent(parent, Engine::Keep::LocalPose);
    child.SetLocalScale(Vector3::One);
    child.SetLocalPosition(Vector3::Zero);
    int index = 0;
    // Hidden nodes are numbered too, so a node's index does not depend on what is shown.
    for (const Ref<UISortBase>& node : child.GetComponentsInChildren<UISortBase>(Engine::Search::IncludeInactive))
        node->RestSort(baseSort, index++, isLayer);
}

} // namespace

void UITopMgr::Describe(Engine::Type<UITopMgr>& type)
{
    type.Field("m_FixedLayer", &UITopMgr::m_FixedLayer, Engine::TemplateOnly)
        .Field("m_TopUIList", &UITopMgr::m_TopUIList, Engine::TemplateOnly)
        .Holds(&UITopMgr::m_LayerChildUI);
}

Ref<Transform> UITopMgr::GetUILayer(int layer, Ref<Transform> child)
{
    Engine::Log::Info("layer=" + std::to_string(layer));
    const auto kind = static_cast<UILayer>(layer);
    if (kind == UILayer::Fixed) {
        ResetFixedLayer(child);
        return m_FixedLayer;
    }
    // Not recorded in a slot, so CloseUI finds nothing to free for such a child.
    if (kind == UILayer::Item) {
        const Ref<Transform> root = Root(0);
        SetParent(root, child, 0, false);
        return root;
    }
    if (!child)
        return Root(m_TopUIList.HasIndex(layer) ? layer : 0);
    // The screen in the current slot stays there, unless that is slot 0. Any other is placed anew
    // on top.
    const int slot = GetLayer(child);
    return slot == NoSlot ? PlaceOnTop(kind == UILayer::FULL, child) : Root(slot);
}

Ref<Transform> UITopMgr::PlaceOnTop(bool isFull, const Ref<Transform>& child)
{
    if (m_CurrentLayer + 1 >= m_TopUIList.Count())
        ResetSort();
    if (isFull)
        ResetLayer();
    // With slot 2 current, the next screen gets slot 3 and base 3000; a full one gets slot 0 and
    // base 0.
    m_CurrentLayer = isFull ? 0 : m_CurrentLayer + 1;
    // Placing goes on regardless: with 5 roots, slot 6 lies under the last root, with base 6000.
    if (m_CurrentLayer >= m_TopUIList.Count())
        Debugger::LogWarning("层级过大 LayerId: {0}", m_CurrentLayer);

    const Ref<Transform> parent = Root(m_CurrentLayer);
    Engine::Log::Info(Engine::Strings::Format("curLayer={0},m_CurrentLayer={1}", NoSlot, m_CurrentLayer));
    SetParent(parent, child, m_CurrentLayer * LAYER_SIZE, true);
    return parent;
}

void UITopMgr::CloseUI(Ref<Transform> child)
{
    // Both this and `hadHole` must be read before the slot is freed: the scan limit follows
    // `m_CurrentLayer`, and the freed slot would itself count as a hole.
    const int lastSlot = LastScannedSlot();
    const auto used = std::span(m_LayerChildUI).first(std::min(m_CurrentLayer + 1, SlotCount));
    const bool hadHole = std::ranges::any_of(used, std::logical_not());

    const int freed = SlotOf(child);
    if (freed != NoSlot)
        m_LayerChildUI[freed] = nullptr;
    if (freed == 0) {
        // Nothing moves into the full screen's slot now; the next close fills it.
        m_CurrentLayer = HighestOccupiedSlot();
    } else if (freed > 0) {
        m_CurrentLayer = std::max(m_CurrentLayer - 1, 0);
        // Upwards, so that each screen moves into a slot just vacated. Closing slot 1 of 0 to 3
        // moves 2 to 1 and 3 to 2, and slot 2 becomes current.
        for (int slot = freed + 1; slot <= lastSlot; ++slot)
            Move(slot, slot - 1, slot - 1);
    }
    if (hadHole)
        ResetSort();
}

int UITopMgr::PeekLayer(const Ref<Transform>& child) const
{
    const int slot = SlotOf(child);
    return slot > 0 && slot == m_CurrentLayer ? slot : NoSlot;
}

int UITopMgr::GetLayer(const Ref<Transform>& child)
{
    if (const int slot = SlotOf(child); slot > 0 && slot != m_CurrentLayer)
        m_LayerChildUI[slot] = nullptr;
    return PeekLayer(child);
}

void UITopMgr::SetParent(Ref<Transform> parent, Ref<Transform> child, int baseSort, bool isLayer)
{
    if (!parent || !child)
        return;
    if (isLayer)
        Record(child, std::min(m_CurrentLayer, SlotCount - 1));
    Attach(parent, *child, baseSort, isLayer);
}

void UITopMgr::ResetSort()
{
    int firstFree = static_cast<int>(std::ranges::find_if(m_LayerChildUI, std::logical_not()) - m_LayerChildUI.begin());
    if (firstFree == SlotCount)
        return;
    // `firstFree` is an empty slot throughout, and the screens keep their order. With 0, 2 and 3
    // taken, 2 moves to 1 and 3 to 2, and the current slot becomes 2.
    for (int slot = firstFree + 1; slot < SlotCount; ++slot)
        if (m_LayerChildUI[slot])
            Move(slot, firstFree++, slot); // It gets a lower base but keeps the root of the slot that it leaves.
    // When no slot is taken, `m_CurrentLayer` keeps its value.
    if (firstFree > 0)
        m_CurrentLayer = firstFree - 1;
}

void UITopMgr::ResetFixedLayer(Ref<Transform> child)
{
    if (!m_FixedLayer)
        return;
    int shown = 0;
    for (const Transform* sibling = m_FixedLayer->FirstChild(); sibling; sibling = sibling->NextSibling())
        shown += sibling->Owner().ActiveSelf() ? 1 : 0;
    // Two active children in the layer give 29000 + 2 * 100 = 29200.
    SetParent(m_FixedLayer, std::move(child), FixedBase + FixedStep * shown, false);
}

Ref<Transform> UITopMgr::Root(int index) const
{
    if (!m_TopUIList.IsEmpty())
        return m_TopUIList[std::min(index, m_TopUIList.Count() - 1)];
    Engine::Log::Error("<UITopMgr> m_TopUIList has no layer roots");
    const Ref<Engine::SceneObject> uiRoot = Engine::SceneObject::Find(UIRoot::ObjectName);
    return uiRoot ? uiRoot->GetTransform() : GetTransform();
}

int UITopMgr::LastScannedSlot() const
{
    return std::min(m_CurrentLayer + ScanMargin, SlotCount - 1);
}

int UITopMgr::SlotOf(const Ref<Transform>& child) const
{
    // A null child must not be compared, since it would match the first empty slot.
    for (int slot = 0; child && slot <= LastScannedSlot(); ++slot)
        if (m_LayerChildUI[slot] == child)
            return slot;
    return NoSlot;
}

int UITopMgr::HighestOccupiedSlot() const
{
    int slot = SlotCount - 1;
    while (slot > 0 && !m_LayerChildUI[slot])
        --slot;
    // Also 0 when every slot is empty.
    return slot;
}

void UITopMgr::Record(const Ref<Transform>& child, int slot)
{
    // Keeps a screen in one slot at most; this also clears slot 0, which GetLayer leaves alone.
    std::replace(m_LayerChildUI.begin(), m_LayerChildUI.end(), child, Ref<Transform>());
    m_LayerChildUI[slot] = child;
}

void UITopMgr::Move(int from, int to, int root)
{
    // A copy, not a reference, because Record empties the entry that it comes from.
    if (const Ref<Transform> screen = m_LayerChildUI[from]) {
        Record(screen, to);
        Attach(Root(root), *screen, to * LAYER_SIZE, true);
    }
}
