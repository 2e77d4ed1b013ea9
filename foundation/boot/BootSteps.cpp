#include "foundation/boot/Boot.h"

#include "content/audio/AudioManager.h"
#include "content/localization/Localization.h"
#include "content/network/NetworkManager.h"
#include "content/packages/FSUtils.h"
#include "content/resources/ResourceManager.h"
#include "content/sync/DLCManager.h"
#include "content/sync/SpecialFiles.h"
#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "foundation/boot/AssetsUpdate.h"
#include "foundation/boot/DummyBootView.h"
#include "foundation/boot/UpdateManager.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/utilities/Utils.h"
#include "render/fx/ClickEffect.h"
#include "ui/screens/UIManager.h"

using Engine::NextFrame;
using Engine::SceneObject;

namespace {

constexpr const char* UpdateScreenName = "AssetsUpdate";
/// How often start-up syncs what it found damaged and reads the content again. Damage that fresh copies do not mend
/// lies elsewhere.
constexpr int MostRepairRounds = 2;

int RepairsSoFar()
{
    return DLCManager::instance ? DLCManager::instance->repairs : 0;
}

void LogException(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
}

/// Reports how long each step took, whatever the logging switch says.
class StepTimer {
public:
    void Report(const std::string& step)
    {
        const float now = Engine::Time::Now();
        Engine::Log::Warning("use time ." + step + ".............." + Engine::Strings::ToString(now - _start));
        _start = now;
    }

private:
    float _start = Engine::Time::Now();
};

} // namespace

Engine::Sequence Boot::Bootstrap()
{
    StepTimer timer;
    Step_Init();
    co_await NextFrame();
    DLCManager::instance->Init();
    co_await NextFrame();
    timer.Report("Step_Init");

    _assetsUpdate->Hint("check game version");
    co_await NextFrame();
    if (AppConst::UpdatableResource())
        co_await Step_Update();
    timer.Report("Step_Update");

    _assetsUpdate->Hint("loading game");
    co_await NextFrame();
    co_await Step_Load();
    _assetsUpdate->HideHint();
    timer.Report("Step_Load");
}

void Boot::Step_Init()
{
    Debugger::Create(AppConst::logPath);
    Debugger::Log("<Boot> init step begin");
    Utils::Add<DLCManager>(Owner());
    Utils::Add<ResourceManager>(Owner());
    Utils::Add<UIManager>(Owner());
    Localization::Init();
    _assetsUpdate = CreateView();
    Utils::Add<LuaManager>(Owner());
    Utils::Add<NetworkManager>(Owner());
    Utils::Add<UpdateManager>(Owner());
    Debugger::Log("<Boot> init step end");
}

Ref<IBootView> Boot::CreateView()
{
    if (const Ref<SceneObject> original = LoadAssetUpdate(); original && original->GetComponent<AssetsUpdate>()) {
        // Under the root canvas from the start: on its own, a canvas in the screen would resize it to the display.
        const Ref<SceneObject> object = Engine::Instantiate(original, UIManager::instance->GetUIRoot());
        object->name = UpdateScreenName;
        const Ref<AssetsUpdate> screen = object->GetComponent<AssetsUpdate>();
        screen->Hint("initializing ...");
        return screen;
    }
    const Ref<DummyBootView> view = New<DummyBootView>();
    view->Init();
    return view;
}

Ref<SceneObject> Boot::LoadAssetUpdate()
{
    if (AppConst::resourceMode == 0) {
        Debugger::LogError("<ResourceManager> this mode only valid in editor.");
        return nullptr;
    }
    const std::optional<Engine::Bytes> bytes =
        Tessar::FSUtils::LoadRaw(std::string(ContentFolder) + SpecialFiles::UpdateScreen);
    if (!bytes) {
        Debugger::LogWarning("<Boot> update view file load failed");
        return nullptr;
    }
    // The content manager has no state yet: it repairs a damaged file once it has, so that the next start has the
    // screen.
    const Ref<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(*bytes);
    if (!bundle) {
        Debugger::LogWarning("<Boot> update ab load failed");
        DLCManager::ReportDamaged(SpecialFiles::UpdateScreen, std::nullopt, "it is not a bundle");
        return nullptr;
    }
    const Ref<SceneObject> original = bundle->Load<SceneObject>(UpdateScreenName);
    if (!original && bundle->Contains(UpdateScreenName))
        DLCManager::ReportDamaged(SpecialFiles::UpdateScreen, std::nullopt,
                                  Engine::Strings::Format("its template {0} does not load", UpdateScreenName));
    bundle->Unload(false);
    return original;
}

Engine::Sequence Boot::Step_Update()
{
    Debugger::Log("<Boot> resource update begin");
    const Ref<UpdateManager> updater = UpdateManager::instance;
    updater->view = _assetsUpdate;
    updater->BeginUpdate();
    while (!updater->isFinish())
        co_await NextFrame();
    Debugger::Log("<Boot> resource update end");
    Engine::Destroy(updater);
}

Engine::Sequence Boot::Step_Load()
{
    Debugger::Log("<Boot> resource load begin");
    const Ref<LuaManager> scripts = LuaManager::instance;
    for (int round = 0;; ++round) {
        const int repairsBefore = RepairsSoFar();
        co_await LoadContent();
        _assetsUpdate->UpdateDone();
        std::exception_ptr failure;
        // Damage found by the mounts is repaired first: the scripts would read those packages as they start.
        if (RepairsSoFar() == repairsBefore || round == MostRepairRounds) {
            try {
                scripts->Init();
            } catch (const std::exception&) {
                failure = std::current_exception();
            }
        }
        if (RepairsSoFar() == repairsBefore || round == MostRepairRounds) {
            if (failure)
                std::rethrow_exception(failure);
            break;
        }
        if (failure)
            LogException(failure);
        co_await SyncRepairs();
        // Its dialog has asked for the restart, which comes at the end of the frame.
        if (DLCManager::instance->downloadError)
            co_return;
    }
    while (!scripts->Call<bool>("g_lua_prepare"))
        co_await NextFrame();
    scripts->Call("g_lua_start");
    NetworkManager::instance->Init();
    co_await NextFrame();

    if (AudioManager::instance)
        AudioManager::instance->LoadMixer();
    UIManager::instance->Init();
    DLCManager::instance->inPlay = true;
    Debugger::Log("<Boot> resource load end");
    Utils::Add<ClickEffect>(Owner());
    scripts->Call("g_app_init");
    scripts->Call("g_app_start");
    UpdateManager::ForgetFailedStarts();
}

Engine::Sequence Boot::LoadContent()
{
    ResourceManager::instance->OnInit();
    co_await NextFrame();
    if (AppConst::UpdatableResource()) {
        const std::vector<std::string> packages = DLCManager::instance->GetAllResourceDLC();
        for (const std::string& package : packages) {
            ResourceManager::instance->Mount(package);
            co_await NextFrame();
        }
    }
}

/// Brings back what start-up found damaged, before the content is read again. The update step's manager is gone by
/// now, so a fresh one shows the progress.
Engine::Sequence Boot::SyncRepairs()
{
    Debugger::Log("<Boot> repairing damaged content");
    const Ref<UpdateManager> updater = Utils::Add<UpdateManager>(Owner());
    updater->view = _assetsUpdate;
    updater->BeginRepair();
    while (!updater->isFinish())
        co_await NextFrame();
    Engine::Destroy(updater);
}
