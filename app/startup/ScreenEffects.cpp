/*
 * Runs three scale tweens in turn on one object, after an optional sound, as a routine the caller
 * starts or awaits.
 */
#include "app/startup/ScreenEffects.h"

#include "app/popup/PopUpManager.h"
#include "engine/tween/UITweener.h"

namespace screen_effects {

engine::Routine PressBounce(engine::Ref<engine::GameObject> target, int soundId) {
    if (!target)
        co_return;
    if (soundId != 0)
        PopUpManager::PlaySound(soundId);
    constexpr float kStepSeconds = 0.05f;
    for (float scale : {0.9f, 1.05f, 1.0f}) {
        // Looked up again on each pass, since the object may be destroyed while the routine waits.
        engine::GameObject* go = target.get();
        if (!go)
            co_return;
        engine::TweenScale::Begin(go, kStepSeconds, engine::Vector3(scale, scale, scale));
        // The 0.1 s wait covers the 0.05 s tween and leaves 0.05 s before the next.
        engine::WaitForSeconds pause{kStepSeconds * 2};
        co_await pause;
    }
}

}  // namespace screen_effects
