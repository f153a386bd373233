// A skeleton instance: its skin, flip, colour and the bone positions of the clips playing now (bones
// hold still within a clip; the last track with a pose for a bone wins, else the set-up pose).
#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BonePoint {
    float x = 0.0f, y = 0.0f;
};

class Skeleton {
  public:
    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& data() const { return *data_; }

    // False (and a warning) when the data has no such skin; the skin is kept then.
    bool SetSkin(std::string_view name);
    const std::string& Skin() const { return skin_; }
    // Bones back to the set-up pose.
    void SetToSetupPose();
    // Takes the poses of the clips now current on the state's tracks.
    void UpdatePose(const AnimationState& state);

    int FindBone(std::string_view name) const { return data_->FindBone(name); }
    // Bone position relative to its parent, in skeleton units (flip not applied).
    BonePoint BoneLocal(int bone) const;
    // Bone position in skeleton space: the parent chain added up, mirrored when flipX is set.
    BonePoint BoneWorld(int bone) const;

    bool flipX = false;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  private:
    SkeletonDataPtr data_;
    std::string skin_;
    std::vector<BonePoint> local_;
    std::vector<const SkeletonAnimationClip*> posedFrom_;  // per track, what the pose was taken from
};

}  // namespace engine
