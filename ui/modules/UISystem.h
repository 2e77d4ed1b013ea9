#pragma once

#include "ui/modules/UIMod.h"

/// Where a screen is placed. FULL starts the slots afresh; the next five take the slot above the current one.
enum class UILayer { FULL = 0, POP, TOP, TOP2, TOP3, TOP4, Item = 90, Fixed = 99 };

/// What becomes of a closed screen.
enum class UIState {
    NORMAL,      ///< Cached, and released when the cache grows.
    DONTDESTROY, ///< Cached for good.
    DESTROYONCLOSE,
};

/// How a screen stacks.
enum class AutoManageLevel {
    AUTO, ///< A full screen on the stack, which hides those below it.
    HALF, ///< A pop-up on the stack.
    FREE, ///< Outside the stack.
};

/// A screen: a module that the screen manager opens, hides, shows and closes by name.
class UISystem : public UIMod {
public:
    static void Describe(Engine::Type<UISystem>& type);

    // For the screen manager only.
    void OnOpen();
    void OnClose();
    void OnShow();
    void OnHide();

    /// Sends "SetSortGroup" with the parent canvas's order to everything on and below this object.
    void UpdateSorting();
    void ReUpdateSorting() { UpdateSorting(); }

    /// Stays true while the screen is hidden under another.
    bool isOpen() const { return _isOpen; }
    bool IsDestroy() const { return isDestroy; }

    UILayer layer = UILayer::POP;
    UIState uiState = UIState::NORMAL;
    AutoManageLevel autoManageLevel = AutoManageLevel::AUTO;
    // Read by the scripts when they set up the backdrop.
    bool bloom = false;
    bool blur = false;
    bool blurNeverChace = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Engine::LuaFunction _onHide;
    Engine::LuaFunction _onShow;
    Engine::LuaFunction _onEnable;
    Engine::LuaFunction _onDisable;
    bool _isOpen = false;
    bool isDestroy = false;
};
