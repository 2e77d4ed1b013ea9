#include "foundation/boot/UpdateManager.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/sdk/GameSDK.h"
#include "content/sync/DLCManager.h"
#include "content/sync/FileList.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/net/HttpRequest.h"
#include "foundation/boot/Boot.h"
#include "foundation/boot/IBootView.h"
#include "foundation/config/AppConst.h"
#include "foundation/config/ConfigHandler.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/Utils.h"

ENGINE_TYPE(UpdateManager, Engine::Component);

using Engine::HttpRequest;
using Engine::Sequence;
using Engine::Strings::Format;

namespace {

constexpr const char* VersionFileName = "version.txt";
constexpr const char* ErrorTitle = "Error";

// All in seconds.
constexpr float VersionTimeout = 15;
constexpr float FileListTimeout = 30;
constexpr float ProgressInterval = 0.5f;
constexpr float HostPollInterval = 0.3f;
constexpr float NetworkCheckInterval = 2;
constexpr float RestartDelay = 1;
/// Before a view that confirms itself restarts a failed start: doubled after each failed start in a row, up to the
/// most. With no player to wait for, every client in a lasting failure would otherwise ask the servers again at once.
constexpr float FirstRestartBackOff = 5;
constexpr float MostRestartBackOff = 5 * 60;

/// Of the process: a restart keeps it, and a start that reaches the scripts ends it.
int failedStartsInARow = 0;

const Engine::ResetHook reset([] {
    UpdateManager::instance = nullptr;
    failedStartsInARow = 0;
});

float NextRestartBackOff()
{
    float backOff = FirstRestartBackOff;
    for (int earlier = 0; earlier < failedStartsInARow && backOff < MostRestartBackOff; ++earlier)
        backOff *= 2;
    ++failedStartsInARow;
    return std::min(backOff, MostRestartBackOff);
}

/// The server's version text.
struct RemoteVersion {
    int lowestAllowed;
    int lowestRecommended;
    int current;
    int contentRevision;
    std::string shopURL;
};

std::optional<int> ReadCode(const ConfigHandler& config, const char* key)
{
    const std::string text = config.ReadValue(key, "0");
    const std::optional<int> code = Engine::Strings::ParseInt(text);
    if (!code)
        Debugger::LogError("<Update> {0}: \"{1}\" is not a valid {2}", VersionFileName, text, key);
    return code;
}

/// None for an empty text, and for a value that is not a number.
std::optional<RemoteVersion> ParseRemoteVersion(const std::string& text)
{
    const Ref<ConfigHandler> config = New<ConfigHandler>();
    config->OpenFromMemory(text);
    const std::optional<int> min = ReadCode(*config, "Min"), rec = ReadCode(*config, "Rec"),
                             cur = ReadCode(*config, "Cur"), res = ReadCode(*config, "Res");
    if (text.empty() || !min || !rec || !cur || !res)
        return std::nullopt;
    return RemoteVersion{*min, *rec, *cur, *res, config->ReadValue("ShopURL", "")};
}

Ref<HttpRequest> Get(const std::string& url, float timeout)
{
    return HttpRequest::Send({.url = url, .timeout = timeout});
}

/// Stores nothing unless the block holds a list that can be read.
bool StoreFileList(Engine::ByteSpan packedBlock)
{
    try {
        const Engine::PooledBytes plain = Tessar::CryptoFS::DecryptDecompressBuffer(packedBlock, CDK::key);
        if (!New<FileList>()->LoadFromMemory(plain))
            return false;
        Engine::Files::Replace(AppConst::resourcesPath + FileList::FileName, plain);
        return true;
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return false;
    }
}

} // namespace

void UpdateManager::Describe(Engine::Type<UpdateManager>& type)
{
    type.Holds(&UpdateManager::view);
}

void UpdateManager::BeginUpdate()
{
    _isFinish = false;
    AppConst::versionContent.clear();
    const Ref<ConfigHandler> packaged = New<ConfigHandler>();
    packaged->OpenFromPackage(VersionFileName);
    AppConst::pkgVersion = ReadCode(*packaged, "Pkg").value_or(0);
    StartSequence(CheckVer(AppConst::pkgVersion));
}

void UpdateManager::BeginRepair()
{
    _isFinish = false;
    StartSequence(SyncRepairs());
}

Sequence UpdateManager::SyncRepairs()
{
    StartSequence(OnCheckNetwork());
    co_await SyncContent(DLCManager::instance->Rev());
    _isFinish = true;
}

Sequence UpdateManager::CheckVer(int versionCode)
{
    if (const std::string key = AppConst::UnansweredHostKey(); !key.empty()) {
        Debugger::LogError("<Update> app.txt has no {0}, and without the publisher's SDK (SDKMode=1) nothing gives one",
                           key);
        co_await ShowFailure(ErrorTitle, ERR_CANNOT_GET_VERSION);
        co_return;
    }
    co_await FetchVersionText(versionCode);
    const std::optional<RemoteVersion> remote = ParseRemoteVersion(AppConst::versionContent);
    if (!remote) {
        Debugger::LogError("<Update> failed to parse version.");
        co_await ShowFailure(ErrorTitle, ERR_CANNOT_GET_VERSION);
        co_return;
    }
    co_await WaitUpdateHostFromSDKFinish();
    AppConst::curVersion = remote->current;
    AppConst::resVersion = remote->contentRevision;
    if (!remote->shopURL.empty())
        AppConst::shopURL = remote->shopURL;

    // An app that is newer than the server knows, such as one under review, keeps the content that it came with.
    if (versionCode <= remote->current) {
        if (versionCode < remote->lowestAllowed) {
            co_await DemandStoreUpdate();
            co_return;
        }
        if (versionCode < remote->lowestRecommended && !remote->shopURL.empty()) {
            const Sequence offer = OfferStoreUpdate(remote->shopURL);
            co_await offer;
        }
        co_await UpdateContent(remote->contentRevision);
    }
    _isFinish = true;
}

Sequence UpdateManager::FetchVersionText(int versionCode)
{
    // The SDK's answer is then the version host too.
    if (AppConst::versionHost == AppConst::HostFromSdk)
        co_await WaitUpdateHostFromSDKFinish();
    const Sequence fromMainHost = GetRemoteVersionContent(AppConst::versionHost, versionCode);
    co_await fromMainHost;
    if (AppConst::versionContent.empty() && !AppConst::versionHost_bk.empty()) {
        const Sequence fromBackupHost = GetRemoteVersionContent(AppConst::versionHost_bk, versionCode);
        co_await fromBackupHost;
    }
}

Sequence UpdateManager::GetRemoteVersionContent(std::string versionHost, int versionCode)
{
    AppConst::versionContent.clear();
    const std::string url =
        Format("{0}/{1}/{2}/{3}?vc={4}&res={5}&t={6}", versionHost, AppConst::track, AppConst::platformName,
               VersionFileName, versionCode, DLCManager::instance->Rev(), Engine::Time::UnixMilliseconds() / 1000);
    // Still "sdk" when no SDK gave a host: that is no server's name, and looking it up would ask whatever network the
    // device is on for one.
    if (versionHost == AppConst::HostFromSdk) {
        Debugger::LogError("<Update> Cannot get version from：" + url);
        co_return;
    }
    const Ref<HttpRequest> request = Get(url, VersionTimeout);
    const Ref<Engine::AsyncOperation> answer = request;
    co_await answer;
    if (!request->Error().empty()) {
        Debugger::LogError("<Update> Cannot get version from：" + url);
        co_return;
    }
    AppConst::versionContent = request->Text();
    if (AppConst::versionContent.empty())
        Debugger::LogError("<Update> empty version resp:" + url);
}

Sequence UpdateManager::WaitUpdateHostFromSDKFinish()
{
    for (;;) {
        if (AppConst::updateHost == AppConst::HostFromSdk) {
            AppConst::updateHost = AppConst::HostBeingFetched;
            GameSDK::GetUpdateCDNPath();
        }
        if (AppConst::updateHost != AppConst::HostBeingFetched)
            co_return;
        co_await Engine::Seconds(HostPollInterval);
    }
}

Sequence UpdateManager::DemandStoreUpdate()
{
    const char* const title = "App outdate";
    Debugger::LogError("App is outdated, please download new version from store.");
    const Engine::Action openStore = [] { Engine::Application::OpenUrl(AppConst::shopURL); };
    const Sequence dialog = AppConst::shopURL.empty() ? ShowFailure(title, MUST_UPDATE_NO_ADDR)
                            : view->ConfirmsItself()
                                ? ConfirmThenBackOff(title, MUST_UPDATE_FROM_STORE, openStore, nullptr)
                                : view->ShowConfirm(title, MUST_UPDATE_FROM_STORE, openStore, nullptr);
    co_await dialog;
    co_await Engine::Seconds(RestartDelay);
    Boot::ReBoot();
}

Sequence UpdateManager::OfferStoreUpdate(std::string shopURL)
{
    const Engine::Action decline = [] {};
    if (view->ConfirmsItself())
        return ConfirmThenBackOff(
            "New Version Available", SUGGEST_UPDATE, [shopURL] { Engine::Application::OpenUrl(shopURL); }, decline);
    const auto openStore = [shopURL] {
        Engine::Application::OpenUrl(shopURL);
        Boot::ReBoot();
    };
    return view->ShowConfirm("New Version Available", SUGGEST_UPDATE, openStore, decline);
}

// After a failure's dialog this goes on regardless: the restart that it asked for comes at the end of the frame.
Sequence UpdateManager::UpdateContent(int remoteVer)
{
    const int localVer = DLCManager::instance->Rev();
    Debugger::Log("<Update> Remote Res version：{0}", remoteVer);
    if (remoteVer > localVer) {
        Debugger::Log("<Update> new resource version available. {0} -> {1}", localVer, remoteVer);
        co_await DownloadNewFileList(remoteVer);
        Debugger::Log("<Update> remote version download finish {0}", remoteVer);
        if (!DLCManager::instance->ReloadLocalRepo()) {
            Debugger::LogError("<Update> unable load new filelist {0}", remoteVer);
            co_await ShowFailure(ERR_NET, ERR_PARSE_VERSION_FAILED);
        }
    }
    if (DLCManager::instance->NeedSync())
        co_await SyncContent(localVer);
    else
        co_await FailOnUnusableContent();
}

Sequence UpdateManager::DownloadNewFileList(int remoteVer)
{
    StartSequence(OnCheckNetwork());
    const std::string url =
        Format("{0}/{1}/{2}/{3}/", AppConst::updateHost, AppConst::track, AppConst::platformName, remoteVer) +
        FileList::FileName;
    const Ref<HttpRequest> request = Get(url, FileListTimeout);
    const Ref<Engine::AsyncOperation> answer = request;
    co_await answer;
    if (!request->Error().empty()) {
        Debugger::LogError("<Update> failed to get: " + url);
        Debugger::LogError("<Update> failed to get filelist error: " + request->Error());
        co_await ShowFailure(ErrorTitle, ERR_FAILED_TO_GET_FILELIST);
    } else if (request->Body().empty()) {
        Debugger::LogError("<Update> E11 remote filelist empty");
        co_await ShowFailure(ErrorTitle, ERR_GET_REMOTE_FILE_LIST);
    } else if (!StoreFileList(request->Body())) {
        Debugger::LogError("<Update> E12 remote filelist parse fail");
        co_await ShowFailure(ErrorTitle, ERR_REMOTE_FILE_LIST_PARSE);
    }
}

Sequence UpdateManager::SyncContent(int localVer)
{
    const Ref<DLCManager> content = DLCManager::instance;
    Debugger::Log("<Update> sync dlc {0} begin", localVer);
    isNeedUpdate = true;
    content->Sync();
    while (content->running)
        co_await Engine::NextFrame();
    co_await FailOnUnusableContent();
    Debugger::Log("<Update> sync dlc {0} end", localVer);
    isNeedUpdate = false;
}

// Judged only now: the sync may just have installed a mended revision of a file found beyond repair earlier, even
// before the content manager had its state.
Sequence UpdateManager::FailOnUnusableContent()
{
    const Ref<DLCManager> content = DLCManager::instance;
    if (content->JudgeBeyondRepair() && view->ConfirmsItself()) {
        // A restart would find the same file again, and confirm again, for ever: the start ends at the dialog, as it
        // waits at the update screen's.
        isNeedUpdate = false;
        const Sequence dialog = view->ShowConfirm(ERR_NET, ERR_SOME_RESOURCE_CANNOT_DOWNLOAD, nullptr, nullptr);
        co_await dialog;
        Debugger::LogWarning("<Update> a restart cannot mend the damaged content, so the start ends here");
        for (;;)
            co_await Engine::NextFrame();
    }
    if (content->downloadError)
        co_await ShowFailure(ERR_NET, ERR_SOME_RESOURCE_CANNOT_DOWNLOAD);
}

Sequence UpdateManager::OnCheckNetwork()
{
    for (;;) {
        co_await Engine::Seconds(NetworkCheckInterval);
        if (!Utils::NetAvailable())
            Debugger::LogError("<Download> network unreachable");
    }
}

Sequence UpdateManager::ShowFailure(const char* title, const char* text)
{
    // The start ends at the dialog: nothing is synced under it, and the log-only view would log each report.
    isNeedUpdate = false;
    if (!view->ConfirmsItself())
        return view->ShowConfirm(title, text, &Boot::ReBoot, nullptr);
    return ConfirmThenBackOff(title, text, nullptr, nullptr);
}

// The dialog lasts until the restart, as a player's would: what awaits it goes on only in the frame of the restart.
Sequence UpdateManager::ConfirmThenBackOff(const char* title, const char* text, Engine::Action confirm,
                                           Engine::Action cancel)
{
    isNeedUpdate = false;
    const auto confirmed = std::make_shared<bool>(false);
    const Sequence dialog = view->ShowConfirm(
        title, text,
        [confirmed, confirm] {
            *confirmed = true;
            confirm();
        },
        cancel);
    co_await dialog;
    if (!*confirmed)
        co_return;
    const float backOff = NextRestartBackOff();
    Debugger::LogWarning("<Update> the start does not go on, so it starts again in {0} s", backOff);
    co_await Engine::RealSeconds(backOff);
    Boot::ReBoot();
}

void UpdateManager::ForgetFailedStarts()
{
    failedStartsInARow = 0;
}

void UpdateManager::OnFrame()
{
    if (_isFinish)
        return;
    m_Dtime += Engine::Time::Delta();
    if (m_Dtime > ProgressInterval && isNeedUpdate) {
        m_Dtime = 0;
        UpdateProgress();
    }
}

void UpdateManager::UpdateProgress()
{
    constexpr float bytesPerMebibyte = 1 << 20;
    if (!view)
        return;
    const float downloaded = DLCManager::instance->DownloadedSize() / bytesPerMebibyte;
    const float total = static_cast<float>(DLCManager::instance->totalDownloadBytes) / bytesPerMebibyte;
    view->UpdateProgress(Format("UpdateProgress：{0:0.00}M/{1:0.00}M", downloaded, total), "", "v",
                         total > 0 ? downloaded / total : 0);
}
