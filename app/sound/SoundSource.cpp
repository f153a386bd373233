/*
 * Supplies the playing methods of the audio source when the build finds no
 * engine/media/AudioSource.h. Each start passes the clip and the current unscaled time to
 * playback_ and then adds an entry to the play log.
 */
#include "app/sound/SoundSource.h"

#if !__has_include("engine/media/AudioSource.h")
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Walks up the parents and puts each name in front, giving for example
// "_SoundManager/SFX/PLAY_SFX"; a null object gives an empty path.
std::string PathOf(const engine::GameObject* go) {
    std::string path;
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        path = path.empty() ? t->name() : t->name() + "/" + path;
    }
    return path;
}

}  // namespace

// Unscaled time keeps playback independent of the game speed; without an engine it is 0.
double SoundSource::Now() const {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->clock().unscaledTime : 0.0;
}

void SoundSource::Log(const engine::AudioClip& played, bool oneShot, double delay, float volumeScale) {
    engine::AudioPlayEntry entry;
    if (engine::Engine* e = engine::Engine::Current()) {
        entry.frame = static_cast<int64_t>(e->clock().frameCount);
        entry.time = e->clock().time;
        entry.unscaledTime = e->clock().unscaledTime;
    }
    entry.source = PathOf(gameObject());
    entry.clip = played.name;
    entry.clipPath = played.path;
    entry.oneShot = oneShot;
    entry.delay = delay;
    // A one-shot is logged as not looping, whatever the source's own loop setting.
    entry.loop = !oneShot && loop();
    entry.volume = volume * volumeScale;
    entry.pitch = pitch();
    entry.muted = mute;
    engine::AudioPlayLog::Ins().Add(std::move(entry));
}

void SoundSource::Play() {
    if (!clip) {
        engine::Debug::LogWarning("SoundSource " + PathOf(gameObject()) + ": Play without a clip");
        return;
    }
    playback_.Play(clip, Now(), 0);
    Log(*clip, false, 0, 1.0f);
}

void SoundSource::PlayScheduled(double time) {
    if (!clip) {
        return;
    }
    // A start at 12.5 requested at 10.0 waits 2.5 seconds; a moment already past plays at once.
    const double delay = std::max(0.0, time - Now());
    playback_.Play(clip, Now(), delay);
    Log(*clip, false, delay, 1.0f);
}

void SoundSource::PlayOneShot(std::shared_ptr<engine::AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    playback_.PlayOneShot(oneShot, Now());
    Log(*oneShot, true, 0, volumeScale);
}
#endif
