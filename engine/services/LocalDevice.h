// The headless device: every fact is settable, and every request to the system is recorded and
// never carried out (no browser opens, nothing is executed). A permission request acts like the
// system's permission dialog: the application loses the focus, the scripted answer arrives, and
// the focus comes back one delivery later. The client program sets the unique
// identifier from its command line or from the id it keeps in the data folder.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Completions.h"
#include "engine/services/DeviceService.h"

namespace engine {

class LocalDevice : public DeviceService {
  public:
    explicit LocalDevice(MainThreadQueue& queue = MainThreadQueue::Main());

    // A new random identifier of 32 hexadecimal digits, for a data folder that has none yet.
    static std::string GenerateIdentifier();

    std::string UniqueIdentifier() const override { return uniqueId_; }
    std::string Model() const override { return model_; }
    std::string Name() const override { return name_; }
    DeviceType Type() const override { return type_; }
    std::string OperatingSystem() const override { return os_; }
    int GraphicsDeviceId() const override { return graphicsId_; }
    std::string GraphicsDeviceName() const override { return graphicsName_; }
    std::optional<std::string> PackageName() const override { return packageName_; }
    std::optional<std::string> VersionName() const override { return versionName_; }

    bool HasPermission(const std::string& permission) const override {
        return granted_.count(permission) > 0;
    }
    void RequestPermission(const std::string& permission, PermissionDone done) override;

    void SetSystemUiVisibility(int flags) override { systemUi_ = flags; }
    int SystemUiVisibility() const override { return systemUi_; }
    void SetKeepScreenAwake(bool awake) override { keepAwake_ = awake; }
    bool KeepScreenAwake() const override { return keepAwake_; }
    void SetTargetFrameRate(int fps) override { targetFps_ = fps; }
    int TargetFrameRate() const override { return targetFps_; }
    NetworkReachability InternetReachability() const override { return reachability_; }

    void OpenUrl(const std::string& url) override { openedUrls_.push_back(url); }
    void OpenWebView(const std::string& url) override;
    void CloseWebView() override;
    bool IsWebViewOpen() const override { return webViewOpen_; }
    void SetWebViewMargins(int left, int top, int right, int bottom) override;
    void Quit(int exitCode = 0) override;
    bool QuitRequested() const override { return quitCount_ > 0; }

    int AddFocusHandler(FocusHandler handler) override;
    void RemoveFocusHandler(int id) override { focusHandlers_.erase(id); }
    bool HasFocus() const override { return focus_; }

    // --- control for tests and the client program ---
    // False (and no change) for an identifier shorter than 11 characters: the game cuts its
    // device id from positions 1 to 10.
    bool SetUniqueIdentifier(const std::string& id);
    void SetModel(std::string model) { model_ = std::move(model); }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetType(DeviceType type) { type_ = type; }
    void SetOperatingSystem(std::string os) { os_ = std::move(os); }
    void SetGraphicsDevice(int id, std::string name) {
        graphicsId_ = id;
        graphicsName_ = std::move(name);
    }
    void SetPackageName(std::optional<std::string> name) { packageName_ = std::move(name); }
    void SetVersionName(std::optional<std::string> name) { versionName_ = std::move(name); }
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    void Grant(const std::string& permission) { granted_.insert(permission); }
    void Revoke(const std::string& permission) { granted_.erase(permission); }
    // How the player answers requests of that permission; others get the default answer.
    void SetPermissionAnswer(const std::string& permission, PermissionAnswer answer) {
        answers_[permission] = answer;
    }
    // The answer to a permission nobody scripted (Denied unless set).
    void SetDefaultPermissionAnswer(PermissionAnswer answer) { defaultAnswer_ = answer; }
    // The next `count` requests of a permission nobody scripted are refused, whatever the default.
    void RefuseNextRequests(int count) { refuseNext_ = count; }
    const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }
    // The window gains or loses focus; handlers, then the current engine's components, hear of it
    // at once (this is called on the main thread).
    void SetFocus(bool hasFocus);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // "open <url>", "margins <left> <top> <right> <bottom>" and "close" in call order.
    const std::vector<std::string>& WebViewLog() const { return webViewLog_; }
    int QuitCount() const { return quitCount_; }
    int ExitCode() const { return exitCode_; }
    Completions& Async() { return completions_; }

  private:
    Completions completions_;
    int refuseNext_ = 0;
    std::string uniqueId_;
    std::string model_ = "Headless Device";
    std::string name_ = "headless";
    DeviceType type_ = DeviceType::Handheld;
    std::string os_ = "Headless OS";
    int graphicsId_ = 0;
    std::string graphicsName_ = "Null Device";
    std::optional<std::string> packageName_;
    std::optional<std::string> versionName_;
    std::set<std::string> granted_;
    std::map<std::string, PermissionAnswer> answers_;
    PermissionAnswer defaultAnswer_ = PermissionAnswer::Denied;
    std::vector<std::string> permissionRequests_;
    int systemUi_ = 0;
    bool keepAwake_ = false;
    int targetFps_ = -1;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls_;
    bool webViewOpen_ = false;
    std::vector<std::string> webViewLog_;
    int quitCount_ = 0;
    int exitCode_ = 0;
    std::map<int, FocusHandler> focusHandlers_;
    int nextFocusId_ = 1;
    bool focus_ = true;
};

}  // namespace engine
