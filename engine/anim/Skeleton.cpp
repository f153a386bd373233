/*
 * Keeps one figure's bone positions, each relative to its parent. UpdatePose fills them from the
 * clips current on a state's tracks, and BoneLocal and BoneWorld only read them, so a newly
 * started clip shows in them after the next UpdatePose. posedFrom_ records which clip each track
 * gave last time, which lets an unchanged set of clips skip the work.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Debug.h"

namespace engine {

Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
    if (!data_)
        data_ = SkeletonData::Fallback();
    skin_ = data_->skins().empty() ? "default" : data_->skins().front();
    SetToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!data_->HasSkin(name)) {
        Debug::LogWarning("Skeleton: no skin '" + std::string(name) + "' in " + data_->name());
        return false;
    }
    skin_ = std::string(name);
    return true;
}

void Skeleton::SetToSetupPose() {
    const auto& bones = data_->bones();
    local_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        local_[i] = {bones[i].x, bones[i].y};
    // With the record empty, the next UpdatePose takes the poses again as long as the state has a
    // track.
    posedFrom_.clear();
}

void Skeleton::UpdatePose(const AnimationState& state) {
    int tracks = state.TrackCount();
    bool same = static_cast<int>(posedFrom_.size()) == tracks;
    for (int t = 0; same && t < tracks; ++t) {
        TrackEntry* e = state.GetCurrent(t);
        same = posedFrom_[t] == (e ? e->animation() : nullptr);
    }
    if (same)
        return;
    const auto& bones = data_->bones();
    for (size_t i = 0; i < bones.size(); ++i)
        local_[i] = {bones[i].x, bones[i].y};
    posedFrom_.assign(tracks, nullptr);
    for (int t = 0; t < tracks; ++t) {
        TrackEntry* e = state.GetCurrent(t);
        if (!e)
            continue;
        posedFrom_[t] = e->animation();
        for (const BonePose& p : e->animation()->bones) {
            if (p.bone >= 0 && static_cast<size_t>(p.bone) < local_.size())
                local_[p.bone] = {p.x, p.y};
        }
    }
}

BonePoint Skeleton::BoneLocal(int bone) const {
    if (bone < 0 || static_cast<size_t>(bone) >= local_.size())
        return {};
    return local_[bone];
}

BonePoint Skeleton::BoneWorld(int bone) const {
    BonePoint w;
    const auto& bones = data_->bones();
    // A parent at (10, 0) and a child at (2, 3) give (12, 3), or (-12, 3) with flipX. An unknown
    // index adds nothing and gives zero.
    for (int b = bone; b >= 0 && static_cast<size_t>(b) < bones.size(); b = bones[b].parent) {
        w.x += local_[b].x;
        w.y += local_[b].y;
    }
    if (flipX)
        w.x = -w.x;
    return w;
}

}  // namespace engine
