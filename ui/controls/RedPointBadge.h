#pragma once

#include "engine/core/types/Type.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaValue.h"

/// What a click does to the badge's count.
enum class ERedPointRemove { None, RemoveOne, Reset };

/// A notification badge that the scripts keep, bound while its control is enabled. Mix it into a component.
class RedPointBadge {
public:
    /// Only a bound badge binds again at once, after it has been released under its old id.
    void SetRedPointId(std::string id);

    std::string redPointId;
    ERedPointRemove redPointRemove = ERedPointRemove::None;
    Ref<Engine::Transform> redPointTranf;

protected:
    template <class Control>
    static void DescribeBadge(Engine::Type<Control>& type)
    {
        type.Field("redPointId", &RedPointBadge::redPointId)
            .Field("redPointRemove", &RedPointBadge::redPointRemove)
            .Field("redPointTranf", &RedPointBadge::redPointTranf)
            .Method("SetRedPointId", &RedPointBadge::SetRedPointId)
            .Holds(&RedPointBadge::_logic);
    }

    void FindBadgeLogic();
    void SetBadgeEnabled(bool enabled);
    void CountBadgeClick() const;

private:
    struct Logic {
        Engine::LuaFunction bind, unbind, reset, subtract;
    };

    void Bind();
    void Unbind();

    Logic _logic;
    bool isBindRedPoint = false;
};
