/*
 * Ties a control's badge object to the scripts' logic under an id. FindBadgeLogic must run before
 * the first Bind, since binding, releasing and counting do nothing without the script functions.
 * isBindRedPoint records whether the scripts hold the object, which keeps bind and unbind calls
 * paired.
 */
#include "ui/controls/RedPointBadge.h"

#include "engine/scene/SceneObject.h"
#include "foundation/lua/LuaManager.h"

ENGINE_ENUM(ERedPointRemove, None, RemoveOne, Reset);

void RedPointBadge::SetRedPointId(std::string id)
{
    // An unbound badge binds when its control is next enabled.
    if (!isBindRedPoint) {
        redPointId = std::move(id);
        return;
    }
    // Under the old id: the scripts know the badge's object by that one.
    Unbind();
    redPointId = std::move(id);
    Bind();
}

void RedPointBadge::FindBadgeLogic()
{
    const Ref<LuaManager> scripts = LuaManager::instance;
    if (!scripts || !scripts->lua() || !redPointTranf)
        return;
    // Without the table, _logic stays as it was; if that is empty, the badge does nothing.
    if (const auto table = scripts->Call<Engine::LuaTable>("LuaUIManager.GetLuaTable", "logic.RedPointLogic"))
        _logic = {table.GetFunction("BindRedPointObj"), table.GetFunction("UnBindRedPointObj"),
                  table.GetFunction("ResetRedPointCount"), table.GetFunction("SubRedPointCount")};
}

void RedPointBadge::SetBadgeEnabled(bool enabled)
{
    if (enabled)
        Bind();
    else
        Unbind();
}

void RedPointBadge::CountBadgeClick() const
{
    // Removing one needs the reset function too.
    if (!_logic.reset || !isBindRedPoint)
        return;
    if (redPointRemove == ERedPointRemove::Reset)
        _logic.reset.Call(redPointId, 0, true);
    else if (redPointRemove == ERedPointRemove::RemoveOne && _logic.subtract)
        _logic.subtract.Call(redPointId, 1, true);
}

void RedPointBadge::Bind()
{
    if (isBindRedPoint || redPointId.empty() || !_logic.bind || !redPointTranf)
        return;
    // Set before the call, so a script that comes back into Bind finds the badge bound and does
    // not bind it twice.
    isBindRedPoint = true;
    _logic.bind.Call(redPointId, redPointTranf->Owner());
}

void RedPointBadge::Unbind()
{
    if (!isBindRedPoint || redPointId.empty() || !_logic.unbind || !redPointTranf)
        return;
    isBindRedPoint = false;
    _logic.unbind.Call(redPointId, redPointTranf->Owner());
}
