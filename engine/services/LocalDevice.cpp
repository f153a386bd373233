/*
 * Simulates a device in memory: permission dialogs, a web view, quitting and focus change only
 * fields, logs and callbacks here. A permission request picks its answer at once but hands it to
 * completions_, which then plays the dialog as focus lost, answer given, focus regained. Both
 * focus steps go through SetFocus, which tells the registered handlers first and the current
 * engine, if there is one, last.
 */
#include "engine/services/LocalDevice.h"

#include <random>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown:
            return "Unknown";
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
    }
    // Reached only when the value matches no enumerator, such as a cast integer.
    return "Unknown";
}

LocalDevice::LocalDevice(MainThreadQueue& queue) : completions_(queue), uniqueId_(GenerateIdentifier()) {}

std::string LocalDevice::GenerateIdentifier() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device seed;
    std::mt19937_64 bits(seed());
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The low four bits of each draw pick one digit: 1010 in binary is 10, giving 'a'.
        id.push_back(kHex[bits() & 15u]);
    }
    return id;
}

// Ten characters are refused and the old identifier stays; eleven are accepted.
bool LocalDevice::SetUniqueIdentifier(const std::string& id) {
    if (id.size() < 11) {
        Debug::LogWarning("LocalDevice: unique identifier \"" + id +
                          "\" is shorter than 11 characters; kept \"" + uniqueId_ + "\"");
        return false;
    }
    uniqueId_ = id;
    return true;
}

void LocalDevice::RequestPermission(const std::string& permission, PermissionDone done) {
    permissionRequests_.push_back(permission);
    auto it = answers_.find(permission);
    // An existing grant wins over an entry in answers_, which wins over the default.
    PermissionAnswer answer = HasPermission(permission) ? PermissionAnswer::Granted
                              : it != answers_.end()    ? it->second
                                                        : defaultAnswer_;
    // Only requests that would fall to the default use up a refusal: with refuseNext_ at 1, the
    // first is denied and the second gets defaultAnswer_.
    if (!HasPermission(permission) && it == answers_.end() && refuseNext_ > 0) {
        answer = PermissionAnswer::Denied;
        --refuseNext_;
    }
    completions_.Deliver([this, permission, answer, done = std::move(done)] {
        SetFocus(false);
        if (answer == PermissionAnswer::Granted) {
            // Stored before done runs, so the callback already finds the grant in place.
            granted_.insert(permission);
        }
        if (done) {
            done(permission, answer);
        }
        // The dialog closes after the answer: the application is in front again a frame later,
        // where games read what the player chose.
        completions_.Deliver([this] { SetFocus(true); });
    });
}

void LocalDevice::OpenWebView(const std::string& url) {
    webViewOpen_ = true;
    webViewLog_.push_back("open " + url);
}

void LocalDevice::SetWebViewMargins(int left, int top, int right, int bottom) {
    webViewLog_.push_back("margins " + std::to_string(left) + " " + std::to_string(top) + " " +
                          std::to_string(right) + " " + std::to_string(bottom));
}

void LocalDevice::CloseWebView() {
    webViewOpen_ = false;
    webViewLog_.push_back("close");
}

void LocalDevice::Quit(int exitCode) {
    // The first exit code wins: Quit(3) then Quit(0) leaves exitCode_ at 3 and quitCount_ at 2.
    if (quitCount_ == 0) {
        exitCode_ = exitCode;
    }
    ++quitCount_;
}

int LocalDevice::AddFocusHandler(FocusHandler handler) {
    const int id = nextFocusId_++;
    focusHandlers_[id] = std::move(handler);
    return id;
}

// Handlers are called even when the focus value has not changed.
void LocalDevice::SetFocus(bool hasFocus) {
    focus_ = hasFocus;
    // A handler may remove itself or others while running.
    auto handlers = focusHandlers_;
    for (auto& [id, handler] : handlers) {
        // The loop walks the copy but checks the live map, so a handler removed by an earlier one
        // is skipped, and one added meanwhile waits for the next call.
        if (focusHandlers_.count(id) > 0 && handler) {
            handler(hasFocus);
        }
    }
    // Components hear it too, as the platform's focus events reach every script.
    if (Engine* engine = Engine::Current()) {
        engine->SendApplicationFocus(hasFocus);
    }
}

}  // namespace engine
