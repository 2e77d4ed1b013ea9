#pragma once

#include "engine/scene/SceneObject.h"

#include <array>

/// Gives each open screen a slot: slot n lies under layer root n with the sorting base n x 1000, so that a later screen
/// covers the earlier ones. The slots close up when screens go.
class UITopMgr : public Engine::Component {
public:
    using Transform = Engine::Transform;

    static constexpr int LAYER_SIZE = 1000;
    static constexpr int NoSlot = -1;

    static void Describe(Engine::Type<UITopMgr>& type);

    /// Places the screen as its UILayer asks and answers its parent. Without a child it only answers a root.
    Ref<Transform> GetUILayer(int layer, Ref<Transform> child);
    /// Frees the screen's slot and moves the later ones down.
    void CloseUI(Ref<Transform> child);
    /// The screen's slot if that is the current one and not 0; else NoSlot.
    int PeekLayer(const Ref<Transform>& child) const;
    /// The same, and a screen in another slot above 0 loses it.
    int GetLayer(const Ref<Transform>& child);
    int GetCurrentLayer() const { return m_CurrentLayer; }

    /// Parents the screen and sorts its nodes. With `isLayer` it is recorded in the current slot.
    void SetParent(Ref<Transform> parent, Ref<Transform> child, int baseSort, bool isLayer);
    /// Closes the holes between the slots.
    void ResetSort();
    /// Forgets every slot; the screens stay where they are.
    void ResetLayer() { m_LayerChildUI = {}; }
    void ResetFixedLayer(Ref<Transform> child);

    static inline Ref<UITopMgr> instance;
    Ref<Transform> m_FixedLayer;
    List<Ref<Transform>> m_TopUIList; ///< The layer roots.

private:
    static constexpr int SlotCount = 30;

    void OnCreate() override { instance = this; }
    Ref<Transform> Root(int index) const;
    Ref<Transform> PlaceOnTop(bool isFull, const Ref<Transform>& child);
    int LastScannedSlot() const;
    int SlotOf(const Ref<Transform>& child) const;
    int HighestOccupiedSlot() const;
    void Record(const Ref<Transform>& child, int slot);
    void Move(int from, int to, int root);

    int m_CurrentLayer = 0;
    std::array<Ref<Transform>, SlotCount> m_LayerChildUI; ///< A destroyed screen leaves its slot empty.
};
