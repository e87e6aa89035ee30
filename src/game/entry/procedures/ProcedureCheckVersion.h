#pragma once
/// Decides where the resources come from before they are updated and loaded. Online it reads
/// the version file from the common server, which names this build's check address; the
/// check address answers with the version record, which either forces an application update
/// or gives the root of the resource updates. Offline, or when the version file cannot be had,
/// it takes the local version record of the package. It then brings the resource version
/// list up to date and hands over to the resource update, or, as a re-check started by the
/// main procedure, returns there.
#include <optional>
#include <string>

#include "framework/data/QXModelBase.h"
#include "game/entry/procedures/GameProcedure.h"

namespace sol {
struct WebRequestSuccessEventArgs;
struct WebRequestFailureEventArgs;
}  // namespace sol

namespace sol::game {

class ProcedureCheckVersion : public GameProcedure {
public:
    static constexpr int MaxRetryTime = 3;
    static constexpr int kVersionFileRequest = 1, kCheckAddressRequest = 2;
    /// How long a retry dialog's click waits before it takes effect, in seconds.
    static constexpr float kRetryClickDelay = 1;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureComponent& owner) override;
    void OnLeave(ProcedureComponent& owner, bool isShutdown) override;

    /// "{0}_{1}_{2}" of a version name of three parts ("1.4.0" gives "1_4_0"), else empty.
    static std::string MainVersionName(std::string_view versionName);
    /// "{0}_{1}_{2}_{3}" of the latest game version and the resource version, else empty.
    static std::string ResourceVersionName(const VersionInfo& info);
    /// The update root, the resource version name and the platform folder, joined with "/".
    static std::string UpdatePrefix(const VersionInfo& info, bool testUrl, std::string_view platformFolder);
    /// The update prefix of the offline path: the read-only folder with "/" separators. Only
    /// the system's own separators change, so a backslash in a folder's name stays.
    static std::string OfflinePrefix(const std::string& readOnlyPath);

    int RetryTime() const { return mRetryTime; }
    const std::optional<VersionInfo>& CurrentVersionInfo() const { return m_VersionInfo; }
    static const std::string& CurrentResourceVersion() { return mCurResVersion; }

private:
    void RequestVersionFile();
    void RequestCheckAddress();
    void OnVersionFile(const std::string& text);
    void OnCheckAnswer(const std::string& text);
    void TakeOfflinePath();
    void VersionListStep();
    void ForceUpdate();
    void ShowRetryDialog(std::string_view titleKey, std::string_view messageKey, std::function<void()> retry);
    bool ListMatches(int internalResourceVersion) const;
    void OnWebSuccess(const void* sender, WebRequestSuccessEventArgs& args);
    void OnWebFailure(const void* sender, WebRequestFailureEventArgs& args);

    std::optional<VersionInfo> m_VersionInfo;
    std::optional<BuildInfo> m_BuildInfo;
    ProcedureComponent* m_procedureOwner = nullptr;
    inline static std::string mCurMainVersion;
    inline static std::string mCurResVersion;
    int mRetryTime = 0;
    int mRequestVInfo = 0;
    bool mOffline = false;
    /// Offline with no local version record: the installed list is used unchecked.
    bool mInstalledListAsItIs = false;
    bool mActive = false;
};

}  // namespace sol::game
