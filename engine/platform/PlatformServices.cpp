#include "engine/platform/PlatformServices.h"

#include <memory>
#include <optional>

#include "engine/platform/PlayerPrefs.h"

namespace engine {

PlatformHookIds AttachPlatformServices(Engine& engine, HttpClient& http) {
    PlatformHookIds ids;
    ids.http = engine.AddFrameHook(FramePhase::Services, [&http] { http.Poll(); });
    // Shared, not captured by value: the loop may copy a hook before calling it. The keeper goes with
    // the hook's last copy, when the engine drops its hooks.
    struct PrefsWrites {
        PlayerPrefs::LoopKeeps keeps;
        std::optional<double> changedAt;  // when the oldest change not yet written was seen
    };
    auto writes = std::make_shared<PrefsWrites>();
    ids.prefs = engine.AddFrameHook(FramePhase::EndOfFrame, [writes, &engine] {
        if (!PlayerPrefs::HasPendingChanges()) {
            writes->changedAt.reset();
            return;
        }
        const double now = engine.clock().unscaledTime;
        if (!writes->changedAt)
            writes->changedAt = now;
        if (now - *writes->changedAt >= kPrefsSaveSeconds) {
            PlayerPrefs::Update();
            writes->changedAt.reset();
        }
    });
    return ids;
}

}  // namespace engine
