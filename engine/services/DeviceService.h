// Facts and switches of the device the client runs on, and the few things it asks of the system:
// permissions, opening an address, a web view, quitting, focus changes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
const char* DeviceTypeName(DeviceType type);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

class DeviceService {
  public:
    using PermissionDone = std::function<void(const std::string& permission, PermissionAnswer answer)>;
    using FocusHandler = std::function<void(bool hasFocus)>;
    virtual ~DeviceService() = default;

    // A stable identifier of this device, at least 11 characters.
    virtual std::string UniqueIdentifier() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string Name() const = 0;
    virtual DeviceType Type() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual int GraphicsDeviceId() const = 0;
    virtual std::string GraphicsDeviceName() const = 0;
    // None where the platform cannot tell.
    virtual std::optional<std::string> PackageName() const = 0;
    virtual std::optional<std::string> VersionName() const = 0;

    virtual bool HasPermission(const std::string& permission) const = 0;
    // Asks the player; `done` runs on the main thread with the answer.
    virtual void RequestPermission(const std::string& permission, PermissionDone done) = 0;

    virtual void SetSystemUiVisibility(int flags) = 0;
    virtual int SystemUiVisibility() const = 0;
    virtual void SetKeepScreenAwake(bool awake) = 0;
    virtual bool KeepScreenAwake() const = 0;
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual NetworkReachability InternetReachability() const = 0;

    // Hands an address to the system's URL handler.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OpenWebView(const std::string& url) = 0;
    virtual void CloseWebView() = 0;
    virtual bool IsWebViewOpen() const = 0;
    // Insets of the in-game web view from the screen's edges, in pixels.
    virtual void SetWebViewMargins(int left, int top, int right, int bottom) = 0;
    // Asks the application to end; the frame loop ends once it sees QuitRequested.
    virtual void Quit(int exitCode = 0) = 0;
    virtual bool QuitRequested() const = 0;

    // Focus changes of the application window (gained: true).
    virtual int AddFocusHandler(FocusHandler handler) = 0;
    virtual void RemoveFocusHandler(int id) = 0;
    virtual bool HasFocus() const = 0;
};

}  // namespace engine
