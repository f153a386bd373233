// VideoPlayer: which clip plays, whether it shows and plays, recorded; no frames. A clip whose length
// is known (the clip-length table under "Video/<clip>", or SetLength) ends on real time unless it
// loops, calling the loop-point handlers once per end from the frame loop's Update (a looping clip:
// once per wrap seen between two frames).
// The target camera is the camera it is drawn for (recorded; none until set, and none again once that
// camera's object is gone).
// Template fields: "clip", "url", "isLooping", "playOnAwake", "shown".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/AudioPlayback.h"
#include "engine/media/Camera.h"

namespace engine {

class VideoPlayer : public Component {
  public:
    using Handler = std::function<void(VideoPlayer&)>;

    std::string clip;  // clip name
    std::string url;
    bool playOnAwake = false;
    bool shown = true;  // drawn to its target

    bool isLooping() const { return playback_.loop(); }
    void SetLooping(bool loop);
    // Length in seconds; 0 when unknown (then only Stop ends it).
    double length() const;
    void SetLength(double seconds) { length_ = seconds; }

    void Show(bool value) { shown = value; }
    Camera* targetCamera() const { return targetCamera_.get(); }
    void SetTargetCamera(Camera* camera) { targetCamera_ = Ref<Camera>(camera); }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return playback_.paused(); }
    double time() const;
    int playCount() const { return playCount_; }

    void AddLoopPointReached(Handler handler) { loopPointReached_.push_back(std::move(handler)); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::shared_ptr<AudioClip> Record() const;

    AudioPlayback playback_;
    double length_ = -1;  // -1: from the table
    int playCount_ = 0;
    bool waitingForEnd_ = false;
    std::vector<Handler> loopPointReached_;
    Ref<Camera> targetCamera_;
    double lastTime_ = 0;  // position seen by the last Update, to see a loop wrap
};

}  // namespace engine
