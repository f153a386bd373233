#include "engine/platform/PlatformServices.h"

#include <memory>

#include "engine/platform/PlayerPrefs.h"

namespace engine {

PlatformHookIds AttachPlatformServices(Engine& engine, HttpClient& http) {
    PlatformHookIds ids;
    ids.http = engine.AddFrameHook(FramePhase::Services, [&http] { http.Poll(); });
    // Shared, not captured by value: the loop may copy a hook before calling it.
    auto sinceSave = std::make_shared<int>(kPrefsSaveFrames);
    ids.prefs = engine.AddFrameHook(FramePhase::EndOfFrame, [sinceSave] {
        if (++*sinceSave < kPrefsSaveFrames) {
            return;
        }
        if (PlayerPrefs::HasPendingChanges()) {
            PlayerPrefs::Update();
            *sinceSave = 0;
        }
    });
    return ids;
}

}  // namespace engine
