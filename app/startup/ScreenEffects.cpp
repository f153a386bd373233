#include "app/startup/ScreenEffects.h"

#include "app/scene/SceneManager.h"
#include "engine/tween/UITweener.h"

namespace screen_effects {

void PlaySound(int soundId) {
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->hooks.playSfx)
        sm->hooks.playSfx(soundId, 1.0f);
}

engine::Routine PressBounce(engine::Ref<engine::GameObject> target, int soundId) {
    if (!target)
        co_return;
    if (soundId != 0)
        PlaySound(soundId);
    constexpr float kStepSeconds = 0.05f;
    for (float scale : {0.9f, 1.05f, 1.0f}) {
        engine::GameObject* go = target.get();
        if (!go)
            co_return;
        engine::TweenScale::Begin(go, kStepSeconds, engine::Vector3(scale, scale, scale));
        engine::WaitForSeconds pause{kStepSeconds * 2};
        co_await pause;
    }
}

}  // namespace screen_effects
