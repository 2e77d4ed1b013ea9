#pragma once

#include "engine/scene/Component.h"

class IBootView;

/// The update step of start-up: checks the server's version, sends the player to the store when the app is too old,
/// and has the content brought up to date. A failure is a dialog whose button restarts the app.
class UpdateManager : public Engine::Component {
public:
    static constexpr const char* ERR_LOCAL = "Local File Corrupted";
    static constexpr const char* ERR_NET = "Network Error";
    static constexpr const char* ERR_INTERNAL = "Internal Error";
    static constexpr const char* MUST_UPDATE_FROM_STORE = "Update is mandatory for starting the game.";
    static constexpr const char* SUGGEST_UPDATE = "New update is available, Download now?";
    static constexpr const char* ERR_LOCAL_FILE_LIST_PARSE = "Local File Corrupted E010";
    static constexpr const char* ERR_GET_REMOTE_FILE_LIST = "Network Error E011";
    static constexpr const char* ERR_REMOTE_FILE_LIST_PARSE = "Network Error E012";
    static constexpr const char* ERR_CANNOT_GET_VERSION = "Network Error E013";
    static constexpr const char* MUST_UPDATE_NO_ADDR = MUST_UPDATE_FROM_STORE;
    static constexpr const char* ERR_FAILED_TO_GET_FILELIST = "Network Error E015";
    static constexpr const char* ERR_DOWNLOAD_MANAGER = "Internal Error E019";
    static constexpr const char* ERR_SOME_RESOURCE_CANNOT_DOWNLOAD = "Network Error E016";
    static constexpr const char* ERR_PARSE_VERSION_FAILED = "Network Error E017";

    static void Describe(Engine::Type<UpdateManager>& type);

    /// Set `view` first.
    void BeginUpdate();
    /// Syncs only what the content manager wants now, as the update does: with progress, the network watch and the
    /// failure dialog. Start-up uses it for content that it found damaged. Set `view` first.
    void BeginRepair();
    /// Stays false where only a restart leads on.
    bool isFinish() const { return _isFinish; }
    void UpdateProgress();
    /// A start has reached the scripts: the next failed one restarts after the shortest back-off again.
    static void ForgetFailedStarts();

    static inline Ref<UpdateManager> instance;
    Ref<IBootView> view;

private:
    void OnCreate() override { instance = this; }
    void OnFrame() override;

    Engine::Sequence CheckVer(int versionCode);
    Engine::Sequence FetchVersionText(int versionCode);
    Engine::Sequence GetRemoteVersionContent(std::string versionHost, int versionCode);
    Engine::Sequence WaitUpdateHostFromSDKFinish();
    Engine::Sequence DemandStoreUpdate();
    Engine::Sequence OfferStoreUpdate(std::string shopURL);
    Engine::Sequence UpdateContent(int remoteVer);
    Engine::Sequence DownloadNewFileList(int remoteVer);
    Engine::Sequence SyncContent(int localVer);
    Engine::Sequence SyncRepairs();
    /// E016 when the sync gave up, or when a file that a start needs is still one found beyond repair.
    Engine::Sequence FailOnUnusableContent();
    Engine::Sequence OnCheckNetwork();
    /// The dialog of a failure, whose confirm restarts. A view that confirms itself restarts after a back-off. Either
    /// way the progress reports stop.
    Engine::Sequence ShowFailure(const char* title, const char* text);
    /// For a view that confirms itself, which has no player to wait for: the restart that a confirm leads to waits
    /// longer after each start in a row that did not reach the scripts, so that a lasting state does not have every
    /// such client ask the servers, or open the store, again at once.
    Engine::Sequence ConfirmThenBackOff(const char* title, const char* text, Engine::Action confirm,
                                        Engine::Action cancel);

    bool _isFinish = false;
    float m_Dtime = 0;         ///< Since the last progress report.
    bool isNeedUpdate = false; ///< The content is being synced.
};
