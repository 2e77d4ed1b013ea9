/*
 * Collects the sizes that components ask for and runs the layouts that depend on them. A change
 * climbs to the outermost rectangle whose layout it can affect and queues that root once.
 * RebuildPending then works through the queue in rounds, laying out each root from the top down,
 * widths before heights. The queue and the rebuilding flag are shared by the whole program.
 */
#include "engine/ui/layout/Layout.h"

#include "engine/Engine.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

ENGINE_TYPE(LayoutRebuilder);

namespace {

/// One layout may resize another, and so on; what is left after these rounds waits for the next frame.
constexpr int MostRounds = 16;

std::vector<Ref<RectTransform>> pending;
bool rebuilding = false;

const ResetHook reset([] { pending.clear(); });

/// One of the three sizes, as the sources of an object settle it.
struct Vote {
    void Add(float stated, int statedPriority)
    {
        // Written as a negation so that NaN is turned away along with negative values.
        if (!(stated >= 0) || statedPriority < priority)
            return;
        // A stated 50 at priority 1 replaces an 80 at priority 0; at equal priority the 80 would
        // stay.
        value = statedPriority > priority ? stated : std::max(value, stated);
        priority = statedPriority;
    }

    float value = 0;
    int priority = std::numeric_limits<int>::min();
};

bool PlacesChildren(const RectTransform& rect)
{
    bool places = false;
    ForEachActive<LayoutController>(rect.Owner(), [&](auto& controller) { places |= controller.ControlsChildren(); });
    return places;
}

void Apply(const RectTransform& rect, int axis)
{
    // The descent ends at a rectangle without an active controller, so layouts further below it
    // are not reached from here.
    if (!FirstActive<LayoutController>(rect.Owner()))
        return;
    // A rectangle gets its own size before its children are placed in it.
    for (const bool children : {false, true}) {
        ForEachActive<LayoutController>(rect.Owner(), [&](LayoutController& controller) {
            if (controller.ControlsChildren() == children)
                controller.ApplyLayout(axis);
        });
    }
    for (Transform* child = rect.FirstChild(); child; child = child->NextSibling())
        if (const RectTransform* childRect = Cast<RectTransform>(child))
            Apply(*childRect, axis);
}

} // namespace

void LayoutRebuilder::Describe(Type<LayoutRebuilder>& type)
{
    type.StaticMethod("MarkLayoutForRebuild", &MarkLayoutForRebuild)
        .StaticMethod("ForceRebuildLayoutImmediate", &ForceRebuildLayoutImmediate);
}

LayoutSizes LayoutRebuilder::Measure(const RectTransform& rect, int axis)
{
    Vote min, preferred, flexible;
    ForEachActive<LayoutSource>(rect.Owner(), [&](LayoutSource& source) {
        const LayoutSizes sizes = source.Measure(axis == Axis::Horizontal ? Axis::Horizontal : Axis::Vertical);
        min.Add(sizes.min, source.LayoutPriority());
        preferred.Add(sizes.preferred, source.LayoutPriority());
        flexible.Add(sizes.flexible, source.LayoutPriority());
    });
    // Each size is voted on separately, so the preferred one could come out below the minimum: 100
    // and 60 become 100 and 100.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    RectTransform* root = &rect;
    // A parent that merely sizes itself does not place this rectangle, so the climb stops there.
    while (RectTransform* parent = Cast<RectTransform>(root->Parent().Get())) {
        if (!PlacesChildren(*parent))
            break;
        root = parent;
    }
    if (!root->_layoutQueued && FirstActive<LayoutController>(root->Owner())) {
        root->_layoutQueued = true;
        pending.emplace_back(root);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    Apply(rect, Axis::Horizontal);
    // Needs the finished widths, since a height may depend on them, as in a flexible grid.
    Apply(rect, Axis::Vertical);
}

void LayoutRebuilder::RebuildPending()
{
    // A call made from within a layout returns at once and leaves the work to the outer loop.
    if (rebuilding)
        return;
    rebuilding = true;
    for (int round = 0; round < MostRounds && !pending.empty(); ++round) {
        // Roots queued during this round land behind `count` and wait for the next one.
        const auto count = std::ssize(pending);
        for (int i = 0; i < count; ++i) {
            // Refers to the rectangle and not to its place in `pending`, which may move when a
            // layout queues more.
            RectTransform& root = *pending[i];
            Guarded([&] { ForceRebuildLayoutImmediate(root); });
            // Only now, so that the changes which the layout makes itself do not queue it again.
            root._layoutQueued = false;
        }
        pending.erase(pending.begin(), pending.begin() + count);
    }
    rebuilding = false;
}

} // namespace Engine
