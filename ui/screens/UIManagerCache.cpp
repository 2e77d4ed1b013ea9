#include "ui/screens/UIManager.h"

#include "content/resources/ResourceManager.h"
#include "engine/Engine.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

#include <set>

using Engine::SceneObject;

Ref<UISystem> UIManager::GetDlg(const std::string& uiName) const
{
    const Ref<UISystem>* screen = _UIListByName.Find(uiName);
    return screen ? *screen : nullptr;
}

bool UIManager::IsUIOpen(const std::string& uiName) const
{
    const Ref<UISystem> screen = GetDlg(uiName);
    return screen && screen->Owner().ActiveSelf();
}

Ref<UISystem> UIManager::Load(const std::string& uiName)
{
    if (const Ref<UISystem> destroyed = GetDlg(uiName); !destroyed.IsNull())
        Forget(*destroyed);
    if (AppConst::autoDestroyUI && _UIListByName.Count() >= UI_MAXCOUNT)
        OnReleaseAsset();

    const Ref<SceneObject> original =
        ResourceManager::instance->LoadAsset<SceneObject>(uiName, ResType::Prefab, uiName, false);
    if (!original)
        throw std::runtime_error("<UIManager> there is no template for the screen " + uiName);
    // Under the root canvas from the start: on its own, the screen's canvas would resize it to the display.
    const Ref<SceneObject> object = Engine::Instantiate(original, _UIRoot);
    if (!object)
        return nullptr;

    const Ref<UISystem> screen = object->GetComponent<UISystem>();
    if (!screen) {
        Engine::Destroy(object);
        throw std::runtime_error("<UIManager> the template of the screen " + uiName + " has no UISystem");
    }
    if (screen->uiName != uiName) {
        Engine::Destroy(object);
        Debugger::LogError("<UIManager> UI名称不一致，需要打开的是{0}，实际得到的是：{1}", uiName, screen->uiName);
        return nullptr;
    }
    object->name = uiName;
    _UIListByName[uiName] = screen;
    return screen;
}

void UIManager::UnloadUI(UISystem& screen)
{
    Engine::DestroyNow(screen.Owner());
    Forget(screen);
}

void UIManager::Forget(UISystem& screen)
{
    _UIList.Remove(screen);
    // By identity: scripts can rename the screen, and can load another under its name while it goes.
    const auto entry =
        std::ranges::find_if(_UIListByName, [&](const auto& cached) { return cached.second == &screen; });
    if (entry != _UIListByName.end())
        _UIListByName.Remove(std::string(entry->first));
}

void UIManager::UnloadAllUI(bool)
{
    const auto cached = _UIListByName;
    for (const auto& [name, screen] : cached) {
        if (screen) {
            screen->OnClose();
            FreeSlot(*screen);
        }
        UnloadUI(*screen);
    }
}

void UIManager::OnReleaseAsset()
{
    // They are neither closed nor hidden first, and a free screen goes even while it is open.
    for (const Ref<UISystem>& screen : ChooseScreensToRelease()) {
        Forget(*screen);
        Engine::DestroyNow(screen->Owner());
    }
}

/// The least recently opened that may go, with the cached screens nested in them; the most recent of them first.
std::vector<Ref<UISystem>> UIManager::ChooseScreensToRelease() const
{
    std::set<int, std::greater<>> positions;
    for (int i = 0; i < _UIList.Count() && std::ssize(positions) < UI_DESCOUNT; ++i) {
        const UISystem& screen = *_UIList[i];
        if (screen.uiState != UIState::NORMAL || _openList.Contains(screen.Name()))
            continue;
        positions.insert(i);
        for (const Ref<UISystem>& nested : screen.GetComponentsInChildren<UISystem>(Engine::Search::IncludeInactive))
            if (const int position = _UIList.IndexOf(nested); position >= 0)
                positions.insert(position);
    }
    std::vector<Ref<UISystem>> chosen;
    chosen.reserve(positions.size());
    for (const int position : positions)
        chosen.push_back(_UIList[position]);
    return chosen;
}
