// A keyframed curve (cubic Hermite between keys, clamped outside them), used by the toolkit tweeners to
// shape their factor and copied between tweeners.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // (0,0) to (1,1) with tangents 0,1 and 1,0: the toolkit tweener's default.
    static AnimationCurve Default();
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at time t; an empty curve gives t itself (identity), one key gives its value.
    float Evaluate(float t) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
