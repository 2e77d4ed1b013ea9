/*
 * Adds an open state to a module, kept apart from whether its object is enabled. The manager's
 * calls drive `_isOpen` and the open and close notices, while enabling and disabling only reach
 * script functions of their own. A screen opened before it has started is announced by the
 * inherited `OnStart`.
 */
#include "ui/modules/UISystem.h"

#include "engine/Engine.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/sorting/UISort.h"

ENGINE_TYPE(UISystem, UIMod);
ENGINE_ENUM(UILayer, FULL, POP, TOP, TOP2, TOP3, TOP4, Item, Fixed);
ENGINE_ENUM(UIState, NORMAL, DONTDESTROY, DESTROYONCLOSE);
ENGINE_ENUM(AutoManageLevel, AUTO, HALF, FREE);

void UISystem::Describe(Engine::Type<UISystem>& type)
{
    type.Field("layer", &UISystem::layer)
        .Field("uiState", &UISystem::uiState)
        .Field("autoManageLevel", &UISystem::autoManageLevel)
        .Field("bloom", &UISystem::bloom)
        .Field("blur", &UISystem::blur)
        .Field("blurNeverChace", &UISystem::blurNeverChace)
        .Property("isOpen", &UISystem::isOpen)
        .Property("IsDestroy", &UISystem::IsDestroy)
        .Method("UpdateSorting", &UISystem::UpdateSorting)
        .Method("ReUpdateSorting", &UISystem::ReUpdateSorting)
        .Holds(&UISystem::_onHide, &UISystem::_onShow, &UISystem::_onEnable, &UISystem::_onDisable);
}

void UISystem::OnCreate()
{
    UIMod::OnCreate();
    // The script's OnInit may already have destroyed the screen.
    if (isDestroy || IsDestroyed())
        return;
    // After the early return above these stay empty, and `CallScript` then skips them.
    _onHide = GetLuaTable().GetFunction("OnHide");
    _onShow = GetLuaTable().GetFunction("OnShow");
    _onEnable = GetLuaTable().GetFunction("OnEnable");
    _onDisable = GetLuaTable().GetFunction("OnDisable");
    Owner().GetOrAddComponent<UISort>();
}

// Replaces the base version without calling it, so switching the object on does not count as
// opening; pruning must therefore be started here.
void UISystem::OnEnable()
{
    CallScript(_onEnable);
    StartPruning();
}

void UISystem::OnDisable()
{
    CallScript(_onDisable);
}

void UISystem::OnDestroy()
{
    // Set before the base class calls the script, so `IsDestroy` is already true in the final
    // `OnClose` and `OnDestroy`.
    isDestroy = true;
    UIMod::OnDestroy();
}

void UISystem::OnOpen()
{
    // A screen that has not started yet opens when it starts.
    if (!std::exchange(_isOpen, true) && !isFirst())
        TellOpened();
}

void UISystem::OnClose()
{
    // Closing a screen that is not open tells nobody, so repeated calls are harmless.
    if (std::exchange(_isOpen, false))
        TellClosed();
}

// Sends the same broadcast as a real opening but leaves `_isOpen` alone.
void UISystem::OnShow()
{
    CallScript(_onShow);
    BoardcastOpen();
}

void UISystem::OnHide()
{
    CallScript(_onHide);
    BoardcastClose();
}

void UISystem::UpdateSorting()
{
    const Ref<Engine::Transform> parent = GetTransform().Parent();
    // Looks at the direct parent only; without a parent, or a canvas on it, nothing is sent.
    if (const Ref<Engine::Canvas> canvas = parent ? parent->GetComponent<Engine::Canvas>() : nullptr)
        Owner().BroadcastMessage("SetSortGroup", canvas->SortingOrder());
}
