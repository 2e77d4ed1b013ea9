/*
 * Opens, covers and closes screens by name. AUTO and HALF screens share the stack _openList, while
 * FREE ones go on _openFreeTypeList and need not be on top to be closed. Opening an AUTO screen
 * hides what lies beneath, down to the nearest AUTO one; closing it pops the stack and opens that
 * same stretch again, lowest first. Scripts run inside these calls and may open, close or destroy
 * screens, so _opening and _closing hold what is under way. The backup methods save and put back
 * names alone, without showing or hiding a screen.
 */
#include "ui/screens/UIManager.h"

#include "engine/Engine.h"
#include "foundation/logging/Debugger.h"
#include "foundation/pools/ListPool.h"
#include "foundation/utilities/ScopeExit.h"
#include "ui/sorting/UITopMgr.h"

namespace Log = Engine::Log;
using Engine::Strings::Format;

namespace {

// CloseFreeTypeUIToMain hands these out as plain ints, so callers depend on the numbers.
enum FreeWalkResult { NothingDone = 0, StoppedBySpecial = 1, ClosedOne = 2 };

std::string TopOf(const List<std::string>& stack)
{
    return stack.IsEmpty() ? "" : stack[stack.Count() - 1];
}

/// From the last name down to the second.
std::vector<std::string> BackwardsWithoutFirst(const List<std::string>& names)
{
    // For a, b, c this gives c, b. The result is a copy, so a caller may close screens while it
    // walks it. An empty list takes nothing off rend(), since the range would otherwise end before
    // it begins.
    return {names.Items().rbegin(), names.Items().rend() - (names.IsEmpty() ? 0 : 1)};
}

/// A walk down the stack ends with a full screen, or with a name that is not cached.
bool EndsWalk(const Ref<UISystem>& screen)
{
    return screen.IsNull() || screen->autoManageLevel == AutoManageLevel::AUTO;
}

} // namespace

Ref<UISystem> UIManager::Open(std::string uiName)
{
    _lastUIName = TopOf(_openList);
    // The top name itself may pass: OpenPeek and a screen that is on the stack but hidden rely on
    // it.
    if (uiName != _lastUIName && _openList.Contains(uiName)) {
        Debugger::LogError("<UIManager> 无法通过Open方法打开一个已经打开的界面<color=red>{0}</color>，"
                           "请通过Close返回已经打开的界面。当前栈顶界面为：{1}",
                           uiName, _lastUIName);
        return nullptr;
    }
    // Its scripts run inside this call. Opening it again from them would load another copy under the same name, or
    // place and stack it twice.
    if (_opening.Contains(uiName)) {
        Debugger::LogError("<UIManager> {0} is still opening: a second Open of it is refused", uiName);
        return nullptr;
    }
    if (IsUIOpen(uiName))
        return GetDlg(uiName);

    _opening.Add(uiName);
    // Clears the mark on each way out, including the return for a failed load.
    const ScopeExit opened([&] { _opening.Remove(uiName); });
    Ref<UISystem> screen = GetDlg(uiName);
    if (screen)
        screen->Owner().SetActive(true);
    else
        screen = Load(uiName);
    // From here on, each script that has run may have destroyed the screen.
    if (!screen)
        return nullptr;
    Place(*screen);
    // Taking it out first moves a known screen to the end of the list instead of listing it twice.
    _UIList.Remove(screen);
    _UIList.Add(screen);

    if (screen->isOpen())
        screen->OnShow();
    else
        screen->OnOpen();
    // A screen that closed itself in its own script is no longer open and must not get onto the
    // stack.
    if (screen && screen->isOpen())
        OnOpen(*screen);
    return screen;
}

void UIManager::OpenPeek()
{
    if (!_openList.IsEmpty())
        Open(TopOf(_openList));
}

void UIManager::OnOpen(UISystem& screen)
{
    if (!_openList.IsEmpty() && TopOf(_openList) == screen.Name())
        return;
    // Runs before the new name is added; otherwise the walk would start at the new screen, hide it
    // and stop there.
    if (screen.autoManageLevel == AutoManageLevel::AUTO)
        HideCoveredScreens();
    List<std::string>& names = screen.autoManageLevel == AutoManageLevel::FREE ? _openFreeTypeList : _openList;
    if (!names.Contains(screen.uiName))
        names.Add(screen.uiName);
}

void UIManager::HideCoveredScreens()
{
    // Works on a copy, because an OnHide script may open or close screens and so change the stack
    // during the walk.
    const Names stack = _openList.Snapshot();
    for (auto name = stack.rbegin(); name != stack.rend(); ++name) {
        const Ref<UISystem> screen = GetDlg(*name);
        if (screen) {
            screen->Owner().SetActive(false);
            FreeSlot(*screen);
        }
        // Also one that is hidden already: it hears of it again.
        if (screen)
            screen->OnHide();
        if (EndsWalk(screen))
            return;
    }
}

void UIManager::Close(Ref<UISystem> uiSystem)
{
    Close(uiSystem->uiName);
}

void UIManager::Close(std::string uiName)
{
    // A screen that a script destroyed behind the manager's back must still be able to leave the stack.
    const Ref<UISystem> screen = GetDlg(uiName);
    if (screen.IsNull() || _closing.Contains(screen))
        return;
    // Read now, because CloseScreen may unload the screen. The name leaves its list only after
    // CloseScreen, so closing scripts still find it listed.
    const AutoManageLevel level = screen->autoManageLevel;
    if (level == AutoManageLevel::FREE) {
        CloseScreen(*screen);
        removeFromFreeTypeList(uiName);
    } else if (CheckIsOnTop(*screen, uiName)) {
        CloseScreen(*screen);
        Pop();
        // A HALF screen hid nothing when it opened, so nothing waits to be shown again.
        if (level != AutoManageLevel::HALF)
            ReopenUncoveredScreens();
    }
}

// An empty stack counts as on top, so any cached AUTO or HALF screen can then be closed. The Pop
// that follows finds nothing to remove.
bool UIManager::CheckIsOnTop(const UISystem& screen, const std::string& uiName) const
{
    if (_openList.IsEmpty() || TopOf(_openList) == uiName)
        return true;
    Debugger::LogError(screen.autoManageLevel == AutoManageLevel::HALF
                           ? "<UIMopenanager> 无法关闭非栈顶界面<color=red>{0}</color>。当前栈顶界面为：{1}"
                           : "<UIManager> 无法通过关闭非栈顶界面<color=red>{0}</color>。当前栈顶界面为：{1}",
                       uiName, TopOf(_openList));
    return false;
}

void UIManager::CloseScreen(UISystem& screen)
{
    // Otherwise a script that closes its screen while being told of the closing would pop the stack twice.
    _closing.Add(screen);
    const ScopeExit closed([&] { _closing.Remove(screen); });
    if (!screen.IsDestroyed())
        screen.Owner().SetActive(false);
    FreeSlot(screen);
    OnClose(screen);
}

void UIManager::OnClose(UISystem& screen)
{
    if (!screen.IsDestroyed())
        screen.OnClose();
    // Stands outside the test above, so a screen that is already destroyed is still unloaded when
    // its state asks for it.
    if (screen.uiState == UIState::DESTROYONCLOSE)
        UnloadUI(screen);
}

// Pops down to and including the nearest AUTO screen, then opens the names in their old order.
// With Main (AUTO), Bag (AUTO) and Tip (HALF) left, it takes Tip and Bag, stops, and opens Bag,
// then Tip; Main stays listed. The names have to come off first, because Open refuses a listed
// name that is not on top.
void UIManager::ReopenUncoveredScreens()
{
    List<std::string> taken = ListPool<std::string>::Get();
    while (!_openList.IsEmpty()) {
        taken.Add(Pop());
        if (EndsWalk(GetDlg(TopOf(taken))))
            break;
    }
    for (int i = taken.Count() - 1; i >= 0; --i)
        Open(taken[i]);
    ListPool<std::string>::Release(taken);
}

std::string UIManager::Pop()
{
    std::string top = TopOf(_openList);
    if (!_openList.IsEmpty())
        _openList.RemoveAt(_openList.Count() - 1);
    return top;
}

void UIManager::CloseAllUI()
{
    ClearStack();
    // The names are gathered first, since Close may unload a screen and change the map during the
    // loop.
    Names cached;
    for (const auto& entry : _UIListByName)
        cached.push_back(entry.first);
    for (const std::string& name : cached)
        Close(name);
}

// Deals with the free screens first. If one of them is closed, or a special name stops the walk,
// the stack stays as it is, so one call may not reach the first screen. The special names do not
// protect screens on the stack.
void UIManager::CloseOtherUIToMain(const Names& specialNameStr)
{
    Log::Info("CloseOtherUIToMain 1");
    if (CloseTopFreeScreenOrStop(specialNameStr))
        return;
    Log::Info("CloseOtherUIToMain 2");
    if (_openList.IsEmpty())
        return;
    Log::Info("CloseOtherUIToMain 3");
    // Goes from the top down to index 1, since Close refuses a screen that is not on top. With
    // Main, Bag and Shop all AUTO, closing Shop opens Bag again at index 1, where the next round
    // closes it.
    for (int i = _openList.Count() - 1; i > 0; --i) {
        // Scripts run by the last Close may have shortened the stack below i.
        if (!_openList.HasIndex(i))
            continue;
        Log::Info(Format("CloseOtherUIToMain Close,i={0},name={1}", i, _openList[i]));
        Close(_openList[i]);
    }
}

// Returns true when the caller must stop: at an open special screen, or after closing one screen.
// The first name in the free list is never looked at.
bool UIManager::CloseTopFreeScreenOrStop(const Names& specialNameStr)
{
    for (const std::string& name : BackwardsWithoutFirst(_openFreeTypeList)) {
        if (IsUIOpen(name) && isContain(specialNameStr, name)) {
            Log::Info("CloseOtherUIToMain return,name=" + name);
            return true;
        }
        const Ref<UISystem> screen = GetDlg(name);
        const int slot = screen ? Slots().PeekLayer(screen->GetTransform()) : UITopMgr::NoSlot;
        Log::Info(Format("CloseOtherUIToMain layerIndex={0},currentLayer={1}", slot, Slots().GetCurrentLayer()));
        // Stricter than CloseFreeTypeUIToMain: the screen must also sit in the current layer slot.
        // One that is not cached has NoSlot.
        if (IsOpenAboveTop(name) && slot == Slots().GetCurrentLayer()) {
            Log::Info("CloseOtherUIToMain Close,name=" + name);
            Close(name);
            return true;
        }
    }
    return false;
}

// Closes at most one screen for each call, the last listed one that is open above TOP. A special
// screen stops the walk only if it is met before that one.
int UIManager::CloseFreeTypeUIToMain(const Names& specialNameStr)
{
    FreeWalkResult result = NothingDone;
    for (const std::string& name : BackwardsWithoutFirst(_openFreeTypeList)) {
        if (IsUIOpen(name) && isContain(specialNameStr, name)) {
            Log::Info(Format("CloseFreeTypeUIToMain return,name={0},type={1}", name, StoppedBySpecial));
            return StoppedBySpecial;
        }
        if (IsOpenAboveTop(name)) {
            Close(name);
            result = ClosedOne;
            break;
        }
    }
    Log::Info(Format("CloseFreeTypeUIToMain type={0}", result));
    return result;
}

void UIManager::CloseAutoAndHalfTypeUIToMain()
{
    for (int i = _openList.Count() - 1; i > 0; --i)
        if (_openList.HasIndex(i))
            Close(_openList[i]);
}

bool UIManager::isContain(const Names& specialNameStr, const std::string& name) const
{
    return std::ranges::find(specialNameStr, name) != specialNameStr.end();
}

void UIManager::removeFromFreeTypeList(const std::string& name)
{
    // A name is listed at most once.
    if (const int index = _openFreeTypeList.IndexOf(name); index > 0)
        _openFreeTypeList.RemoveAt(index);
}

bool UIManager::IsOpenAboveTop(const std::string& uiName) const
{
    return IsUIOpen(uiName) && GetDlg(uiName)->layer > UILayer::TOP;
}

bool UIManager::IsOpenFreeTypeUI() const
{
    return std::ranges::any_of(_openFreeTypeList.Items(),
                               [this](const std::string& name) { return IsOpenAboveTop(name); });
}

bool UIManager::IsOpenAutoAndHalfTypeUI() const
{
    return !_openList.IsEmpty() && !IsUIOpen(_openList[0]);
}

void UIManager::BackupStack()
{
    // There is one backup at a time, and the earlier list goes back to the pool before it is
    // replaced.
    if (_backupList)
        ListPool<std::string>::Release(*_backupList);
    _backupList = ListPool<std::string>::Get();
    _backupList->Items() = _openList.Items();
}

// Keeps the names below uiName: Main, Bag, Shop with Bag leaves Main. A name that is not listed
// leaves the whole stack in the backup.
void UIManager::BackupStack(const std::string& uiName)
{
    BackupStack();
    if (const int index = _backupList->IndexOf(uiName); index >= 0)
        _backupList->Items().resize(index);
}

void UIManager::RecoverStackByBackup()
{
    if (!_backupList)
        return;
    // The backup becomes the stack and the old stack goes to the pool. The reset gives up the
    // backup, so a second call does nothing until BackupStack runs again.
    ListPool<std::string>::Release(std::exchange(_openList, *_backupList));
    _backupList.reset();
}
