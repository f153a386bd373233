// The skeleton as a component: loads its skeleton data by name, plays clips on its animation state and
// advances it every frame by the clock (scaled delta, or unscaled when `unscaledTime`) times its own
// `timeScale`, so a clip's time scale is the global time scale x timeScale x the entry's time scale.
// Bones read through the object's transform; colour, alpha, flip, skin and sorting are recorded state.
//
// Template fields: "skeletonDataName" (also "skeletonDataAsset"), "animationName", "loop", "timeScale",
// "initialSkinName", "initialFlipX", "unscaledTime", "sortingLayerName", "sortingOrder", "color".
#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonAnimation : public Component {
    // What every frame's update reads first, in one place.
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool poseStale_ = false;

  public:
    float timeScale = 1.0f;
    bool unscaledTime = false;
    // Off: the clips' times, events and ends run as ever, but the pose is taken only when a bone is read
    // (nothing draws the figure, so nothing else needs it).
    bool poseShown = true;
    bool loop = false;
    bool initialFlipX = false;
    std::string skeletonDataName;
    std::string initialSkinName;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Builds skeleton and state from skeletonDataName (the fallback when missing); with `overwrite`
    // rebuilds even when built. Listeners on the old state are dropped with it.
    void Initialize(bool overwrite = false);
    void SetSkeletonData(SkeletonDataPtr data);
    bool valid() const { return state_ != nullptr; }

    AnimationState* state();
    Skeleton* skeleton();
    // Shorthands on the state.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loopClip);
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loopClip, float delay);
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);

    // Track 0's clip name ("" when none). Setting it plays the clip on track 0 with `loop` unless it
    // already plays there; "" clears the track.
    std::string_view AnimationName();
    void SetAnimationName(std::string_view name);

    const SkeletonAnimationClip* FindAnimation(std::string_view name);
    // Clip length in seconds; 0 when the skeleton has no such clip.
    float AnimationDuration(std::string_view name);
    int CountEvents(std::string_view clip, std::string_view prefix);

    // False (skin kept) for an unknown skin. Rebuilds the pose for the new skin.
    bool SetSkin(std::string_view name);
    bool flipX();
    void SetFlipX(bool flip);
    Color color();
    void SetColor(Color c);
    float alpha() { return color().a; }
    void SetAlpha(float a);

    // Bone positions; zero when the skeleton has no such bone (with a warning once per name).
    Vector3 BoneLocalPosition(std::string_view bone);
    Vector3 BoneWorldPosition(std::string_view bone);
    bool HasBone(std::string_view bone);

    // Advances by an explicit delta of scaled time (what Update does with the clock).
    void Advance(float delta);

    void Awake() override {
        if (!skeletonDataName.empty())
            Initialize();
    }
    void Update() override;
    // Quiet while the state only moves track times and nothing takes the pose each frame.
    bool QuietUpdate(float delta, float unscaledDelta) override;
    // The steps the state dozes through, while nothing takes the pose each frame.
    long QuietFramesAhead(float delta, float unscaledDelta) const override;
    void QuietUpdates(float delta, float unscaledDelta, long frames) override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    // Takes the pose of the clips now current, or leaves it for the next bone read when not shown.
    void Pose();

    std::string animationName_;
};

// Keeps its object at a skeleton bone's world position (plus an offset) for `seconds` of scaled time
// (forever when negative), then removes itself.
class BoneFollower : public Component {
  public:
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string boneName;
    Vector3 offset;
    float seconds = -1.0f;

    // Adds a follower to `follower` and places it at once.
    static BoneFollower* Follow(GameObject* follower, SkeletonAnimation* skeleton, std::string bone,
                                float seconds, Vector3 offset = {});

    void LateUpdate() override;
    void Place();
};

void RegisterAnimClasses(ClassRegistry<Component>& registry);

}  // namespace engine
