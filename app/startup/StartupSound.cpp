/*
 * Forwards to SoundManager and starts playback as coroutines on the manager itself, so callers
 * need not wait; with no manager the calls do nothing.
 */
#include "app/startup/StartupSound.h"

#include "app/sound/SoundManager.h"

namespace startup_sound {

void Init() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->InitSoundManager();
}

void PlayBgm(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(id));
}

void PlaySfx(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(id, 1.0f));
}

}  // namespace startup_sound
