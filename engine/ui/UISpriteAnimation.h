// UISpriteAnimation: steps a sprite through the atlas sprites whose names start with a prefix (in
// name order) at a frame rate, on unscaled time. A single pass (loop off) ends after its last frame;
// with fewer than two frames it ends on its first update.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UISprite;

class UISpriteAnimation : public Component {
  public:
    int framesPerSecond = 30;
    std::string namePrefix;
    bool loop = true;
    bool pixelPerfect = true;  // each frame takes its atlas size

    bool isPlaying() const { return active_; }
    int frameIndex() const { return index_; }
    const std::vector<std::string>& frames() const { return names_; }

    void Play() { active_ = true; }
    void Pause() { active_ = false; }
    // Back to the first frame (shown at once), playing.
    void ResetToBeginning();
    // Re-reads the frame names from the sprite's atlas (after changing the prefix or atlas).
    void RebuildSpriteList();

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void Show();

    UISprite* sprite_ = nullptr;
    std::vector<std::string> names_;
    int index_ = 0;
    float delta_ = 0.0f;
    bool active_ = true;
};

}  // namespace engine
