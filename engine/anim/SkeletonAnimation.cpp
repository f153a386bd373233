/*
 * Ties a skeleton and its animation state to the frame loop. Both are built together on first use,
 * and each frame Advance moves the state's time and then calls Pose. While the pose is shown Pose
 * updates the bones at once; otherwise it only sets poseStale_, and skeleton() does the work when
 * somebody asks for it. Code that reads bones must therefore go through skeleton(), while flip and
 * colour can use skeleton_ right after Initialize. BoneFollower reads bones this way in
 * LateUpdate, and the registration at the end makes both components and the skeleton asset type
 * known to the engine.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/assets/AssetKind.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"
#include "engine/tween/UITweener.h"

#include <stdexcept>

namespace engine {

void SkeletonAnimation::Initialize(bool overwrite) {
    if (state_ && !overwrite)
        return;
    SetSkeletonData(SkeletonDataLibrary::Ins().Get(skeletonDataName));
}

// Replaces skeleton and state as a pair, since both must be built from the same data. Pointers got
// earlier from state() or skeleton() dangle afterwards.
void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data) {
    if (!data)
        data = SkeletonDataLibrary::Ins().Get("");
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!initialSkinName.empty() && initialSkinName != "default")
        skeleton_->SetSkin(initialSkinName);
    skeleton_->flipX = initialFlipX;
    if (!animationName_.empty()) {
        // With state_ now built, SetAnimationName plays the clip rather than storing it, so the
        // waiting name is moved out first and is used up by this build.
        std::string name = animationName_;
        animationName_.clear();
        SetAnimationName(name);
    }
}

AnimationState* SkeletonAnimation::state() {
    Initialize();
    return state_.get();
}

Skeleton* SkeletonAnimation::skeleton() {
    Initialize();
    if (poseStale_) {
        // A stale pose is taken once; further bone reads in the same frame find the flag down and
        // cost nothing more.
        poseStale_ = false;
        skeleton_->UpdatePose(*state_);
    }
    return skeleton_.get();
}

void SkeletonAnimation::Pose() {
    if (poseShown) {
        poseStale_ = false;
        skeleton_->UpdatePose(*state_);
    } else {
        poseStale_ = true;
    }
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopClip) {
    TrackEntryPtr e = state()->SetAnimation(track, name, loopClip);
    Pose();
    return e;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopClip, float delay) {
    TrackEntryPtr e = state()->AddAnimation(track, name, loopClip, delay);
    Pose();
    return e;
}

TrackEntryPtr SkeletonAnimation::SetEmptyAnimation(int track, float mixDuration) {
    return state()->SetEmptyAnimation(track, mixDuration);
}

// Before the build this is the name waiting to be played, afterwards what track 0 really plays.
// The view may point into a string of this component, so copy it before changing the animation.
std::string_view SkeletonAnimation::AnimationName() {
    if (!state_)
        return animationName_;
    return state_->CurrentName(0);
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (!state_) {
        // Nothing is built just for a name; SetSkeletonData plays it later, with the value `loop`
        // has then.
        animationName_ = std::string(name);
        return;
    }
    // Setting the name that already plays leaves the clip running where it is, even if `loop` has
    // changed since.
    if (state_->CurrentName(0) == name)
        return;
    if (name.empty()) {
        state_->ClearTrack(0);
    } else {
        state_->SetAnimation(0, name, loop);
    }
    Pose();
}

const SkeletonAnimationClip* SkeletonAnimation::FindAnimation(std::string_view name) {
    return state()->data().FindAnimation(name);
}

float SkeletonAnimation::AnimationDuration(std::string_view name) {
    const SkeletonAnimationClip* clip = FindAnimation(name);
    return clip ? clip->duration : 0.0f;
}

int SkeletonAnimation::CountEvents(std::string_view clip, std::string_view prefix) {
    const SkeletonAnimationClip* c = FindAnimation(clip);
    return c ? c->CountEvents(prefix) : 0;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!skeleton()->SetSkin(name))
        return false;
    // Besides moving the bones back, this empties the skeleton's record of posed clips. Without it
    // Pose would find the same clips as before and leave the bones at the set-up pose.
    skeleton_->SetToSetupPose();
    Pose();
    return true;
}

// Flip and colour are no part of the pose: read without taking it.
bool SkeletonAnimation::flipX() {
    Initialize();
    return skeleton_->flipX;
}
void SkeletonAnimation::SetFlipX(bool flip) {
    Initialize();
    skeleton_->flipX = flip;
}

Color SkeletonAnimation::color() {
    Initialize();
    Skeleton* s = skeleton_.get();
    return {s->r, s->g, s->b, s->a};
}

void SkeletonAnimation::SetColor(Color c) {
    Initialize();
    Skeleton* s = skeleton_.get();
    s->r = c.r;
    s->g = c.g;
    s->b = c.b;
    s->a = c.a;
}

void SkeletonAnimation::SetAlpha(float a) {
    Initialize();
    skeleton_->a = a;
}

bool SkeletonAnimation::HasBone(std::string_view bone) {
    return skeleton()->FindBone(bone) >= 0;
}

Vector3 SkeletonAnimation::BoneLocalPosition(std::string_view bone) {
    int b = skeleton()->FindBone(bone);
    if (b < 0) {
        Debug::LogWarning("SkeletonAnimation: no bone '" + std::string(bone) + "' in " +
                          skeleton_->data().name());
        return {};
    }
    BonePoint p = skeleton_->BoneLocal(b);
    return {p.x, p.y, 0.0f};
}

Vector3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) {
    // The call to skeleton() also brings a stale pose up to date, which is why skeleton_ can be
    // read directly below.
    int b = skeleton()->FindBone(bone);
    if (b < 0) {
        Debug::LogWarning("SkeletonAnimation: no bone '" + std::string(bone) + "' in " +
                          skeleton_->data().name());
        return transform()->position();
    }
    BonePoint p = skeleton_->BoneWorld(b);
    return transform()->TransformPoint({p.x, p.y, 0.0f});
}

void SkeletonAnimation::Advance(float delta) {
    if (!state_)
        Initialize();
    // The state's listeners may run in here, so skeleton_ and state_ have to be looked at afresh
    // afterwards.
    state_->Update(delta * timeScale);
    // A listener may have rebuilt or destroyed the state.
    if (skeleton_ && state_)
        Pose();
}

void SkeletonAnimation::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool SkeletonAnimation::QuietUpdate(float delta, float unscaledDelta) {
    // The order matters: state_ is tested before it is used, and the state is stepped only once a
    // shown pose has been ruled out, because a shown pose has to go through the full update.
    if (!state_ || (skeleton_ && poseShown) ||
        !state_->QuietUpdate((unscaledTime ? unscaledDelta : delta) * timeScale))
        return false;
    // The pose is not shown on this path, so this only marks it stale for the next bone read.
    if (skeleton_)
        Pose();
    return true;
}

long SkeletonAnimation::QuietFramesAhead(float delta, float unscaledDelta) const {
    if (!state_ || (skeleton_ && poseShown))
        return 0;
    // The step is scaled just as in QuietUpdate: a delta of 0.02 at timeScale 0.5 asks about steps
    // of 0.01.
    return state_->DozingSteps((unscaledTime ? unscaledDelta : delta) * timeScale);
}

// Needs a built state, which holds whenever QuietFramesAhead has just returned more than 0.
// However many frames are stepped, the pose is marked or taken once, at the end.
void SkeletonAnimation::QuietUpdates(float delta, float unscaledDelta, long frames) {
    state_->DozeSteps((unscaledTime ? unscaledDelta : delta) * timeScale, frames);
    if (skeleton_)
        Pose();
}

void SkeletonAnimation::Deserialize(const nlohmann::json& fields) {
    // The second key is tried only when the first one gave no value.
    if (!ReadField(fields, "skeletonDataName", skeletonDataName))
        ReadField(fields, "skeletonDataAsset", skeletonDataName);
    ReadField(fields, "initialSkinName", initialSkinName);
    ReadField(fields, "initialFlipX", initialFlipX);
    ReadField(fields, "loop", loop);
    ReadField(fields, "timeScale", timeScale);
    ReadField(fields, "unscaledTime", unscaledTime);
    ReadField(fields, "sortingLayerName", sortingLayerName);
    ReadField(fields, "sortingOrder", sortingOrder);
    ReadField(fields, "animationName", animationName_);
    Color c = Color::white;
    // A colour lives in the skeleton, so it forces the build here. It is read last so that the
    // data name, skin, flip, loop and animation name above are already in place for that build.
    if (ReadField(fields, "color", c)) {
        Initialize();
        SetColor(c);
    }
}

BoneFollower* BoneFollower::Follow(GameObject* follower, SkeletonAnimation* skeleton, std::string bone,
                                   float seconds, Vector3 offset) {
    if (!follower || !skeleton)
        return nullptr;
    BoneFollower* f = follower->AddComponent<BoneFollower>();
    f->skeletonAnimation = skeleton;
    f->boneName = std::move(bone);
    f->seconds = seconds;
    f->offset = offset;
    // Placed now, so the object does not wait at its old position until the first LateUpdate.
    f->Place();
    return f;
}

void BoneFollower::Place() {
    SkeletonAnimation* s = skeletonAnimation;
    // An unknown bone leaves the object where it is, and asking HasBone first avoids a warning
    // every frame.
    if (!s || !s->HasBone(boneName))
        return;
    transform()->SetPosition(s->BoneWorldPosition(boneName) + offset);
}

void BoneFollower::LateUpdate() {
    if (!skeletonAnimation) {
        Destroy(this);
        return;
    }
    Place();
    // With 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, -0.01, and the third frame
    // removes the follower. A start value of 0 lasts for one LateUpdate; a negative one is never
    // counted down.
    if (seconds >= 0.0f) {
        seconds -= Time::deltaTime();
        if (seconds <= 0.0f)
            Destroy(this);
    }
}

void RegisterAnimClasses(ClassRegistry<Component>& registry) {
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<BoneFollower>("BoneFollower");
    TweenTargets::RegisterAlpha<SkeletonAnimation>();
    TweenTargets::RegisterColor<SkeletonAnimation>();
    // Skeleton data inside bundles and resources reads through the same parser as the loose files.
    AssetTypes::Register<SkeletonData>(AssetKind::SkeletonData, [](const AssetSource& source) {
        std::string error;
        // The raw file text is used when the source has it; otherwise its JSON is written out as
        // text, so both cases go through Parse.
        std::string text = source.fileContent ? *source.fileContent : source.Json().dump();
        auto data = SkeletonData::Parse(text, source.name, &error);
        if (!data)
            throw std::runtime_error(error);
        return data;
    });
}

}  // namespace engine
