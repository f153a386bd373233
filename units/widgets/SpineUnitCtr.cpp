/*
 * Puts a unit's animated figure on the skeleton component of a child object and drives its clips.
 * The SetSpineUnit overloads go through Show, which fetches the figure asset and builds its data;
 * they then set mirroring, sorting and skin and start the idle loop, or stop there if Show fails.
 * The clip, tint and order methods work on whatever figure was set last. The component pointer may
 * still be null, so most entry points check it, and the skeleton data is kept to answer questions
 * about clip lengths.
 */
#include "units/widgets/SpineUnitCtr.h"

#include <algorithm>
#include <array>

#include "app/assets/UnitFigures.h"

namespace {

struct Pose {
    const char* name;
    bool loop;
};

// Animations by number; 17 to 20 and 23, 24 queue a second clip (see PlayAnimation).
constexpr std::array<Pose, 25> kPoses{{
    {"Idle", true},         {"Die", false},           {"Run", true},     {"Attack", true},
    {"Damage", false},      {"Win", false},           {"Idle_M", true},  {"2_Bath", true},
    {"2_Drink", true},      {"2_Eat", true},          {"2_Panel", true}, {"2_Read", true},
    {"2_Sit", true},        {"2_Touch_Move", true},   {"2_Walk", true},  {"2_Sleep", true},
    {"2_Idle", true},       {"2_Table_Coffee", true}, {"2_Music", true}, {"Die", false},
    {"Ready", false},       {"2_Flowerpot", true},    {"2_Bird", true},  {"2_Touch", false},
    {"2_Touch_Rub", false},
}};

}  // namespace

// Show repeats this lookup, so a figure can be set before Awake has run.
void SpineUnitCtr::Awake() {
    if (animation_ == nullptr)
        animation_ = GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void SpineUnitCtr::OnDestroy() {
    data_.reset();
    animation_ = nullptr;
}

// The hook, when set, replaces the asset lookup completely; its null result is not retried
// elsewhere.
SkeletonDataAssetPtr SpineUnitCtr::SmallFigure(int id) {
    return UnitSkeletons ? UnitSkeletons(id) : UnitSmallFigure(id);
}

// Returns false before touching the component when the component, asset or data is missing, so the
// previous figure stays up and GetAnimationTime keeps answering for it.
bool SpineUnitCtr::Show(int skeletonId, float scale, float mix) {
    if (animation_ == nullptr)
        animation_ = GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (animation_ == nullptr)
        return false;
    SkeletonDataAssetPtr asset = SmallFigure(skeletonId);
    if (asset == nullptr)
        return false;
    // Scale and crossfade go on the figure asset, as every user of it does before handing it over.
    asset->scale = scale;
    asset->defaultMix = mix;
    // The data is asked for after scale and mix are written, so that it is built with them.
    engine::SkeletonDataPtr data = asset->GetSkeletonData();
    if (data == nullptr)
        return false;
    data_ = std::move(data);
    animation_->SetSkeletonData(data_);
    return true;
}

// Needs a successful Show first, as animation_ is used unchecked. A skeleton without "Idle" gets
// "Idle_2" when linked and "Idle_1" otherwise; bareId forces "Idle_1".
void SpineUnitCtr::LoopIdle(bool linked, bool bareId) {
    if (animation_->FindAnimation("Idle") != nullptr) {
        animation_->SetAnimation(0, "Idle", true);
    } else {
        animation_->SetAnimation(0, (linked && !bareId) ? "Idle_2" : "Idle_1", true);
    }
}

void SpineUnitCtr::SetSpineUnit(const p_unit& unit, const std::string& sortingLayer, float scale,
                                const std::string& skin, bool keepFacing, int sortingOrder) {
    (void)skin;  // replaced by the unit's own skin before the skeleton is built
    if (!Show(unit.origin_id, scale, 0.15f))
        return;
    // Ids below 120000 are mirrored unless the caller keeps the facing: 111044 is flipped, 120001
    // is not.
    animation_->SetFlipX(!keepFacing && unit.origin_id < 120000);
    animation_->sortingLayerName = sortingLayer;
    animation_->sortingOrder = sortingOrder;
    animation_->SetSkin(unit.link == 1 ? "Char_2" : "Char_1");
    // Runs after the SetSkin above, so for a unit_id up to 119999 this choice is the one that
    // stands.
    SpineSetSkin_2(animation_, unit);
    LoopIdle(unit.link == 1, false);
}

void SpineUnitCtr::SetSpineUnit(const r_unit& unit, int linked, const std::string& sortingLayer, float scale,
                                const std::string& skin) {
    const int id = unit.spine_id;
    if (!Show(id, scale, 0.2f))
        return;
    animation_->SetFlipX(id == 191001 || id == 191028 || id == 191069);
    animation_->sortingLayerName = sortingLayer;
    animation_->sortingOrder = 50;
    if (!skin.empty())
        animation_->SetSkin(skin);
    // For ids up to 119999 this replaces the caller's skin, which therefore lasts only on higher
    // ids.
    SpineSetSkin_1(animation_, id, linked);
    LoopIdle(linked == 1, false);
}

void SpineUnitCtr::SetSpineUnit(int skeletonId, const std::string& sortingLayer, float scale) {
    if (!Show(skeletonId, scale, 0.2f))
        return;
    animation_->SetFlipX(skeletonId == 191001 || skeletonId == 191028 || skeletonId == 191069);
    animation_->sortingLayerName = sortingLayer;
    animation_->sortingOrder = 50;
    SpineSetSkin_1(animation_, skeletonId, 0);
    LoopIdle(false, true);
}

// Numbers outside 0 to 24 are ignored. The clip starts at once on track 0, and some numbers then
// queue a follow-up on the same track.
void SpineUnitCtr::PlayAnimation(int number, float timeScale) {
    if (animation_ == nullptr || !animation_->valid() || number < 0 ||
        number >= static_cast<int>(kPoses.size()))
        return;
    const Pose& pose = kPoses[static_cast<size_t>(number)];
    auto entry = animation_->SetAnimation(0, pose.name, pose.loop);
    if (entry)
        entry->SetTimeScale(timeScale);
    engine::TrackEntryPtr next;
    switch (number) {
        case 17:
        case 18: {
            // Number 17 looks for "2_Table_Coffee_Idle" and 18 for "2_Music_Idle". Without that
            // clip the looping pose started above simply goes on.
            const std::string idle = std::string(pose.name) + "_Idle";
            if (animation_->FindAnimation(idle) != nullptr) {
                // Started again without looping, so that it plays once and hands over to the
                // queued idle.
                entry = animation_->SetAnimation(0, pose.name, false);
                if (entry)
                    entry->SetTimeScale(timeScale);
                next = animation_->AddAnimation(0, idle, true, 0);
                if (next)
                    next->SetTimeScale(timeScale);
            }
            break;
        }
        case 19:
        case 20:
            // The delay of 3 seconds holds the end of the "Die" or "Ready" clip before the idle
            // takes over.
            animation_->AddAnimation(0, "2_Idle", true, 3.0f);
            break;
        case 23:
            next = animation_->AddAnimation(0, "2_Idle", true, 0);
            if (next)
                next->SetTimeScale(timeScale);
            break;
        case 24:
            // The rub itself runs at normal speed whatever was asked; timeScale applies to the
            // idle after it.
            if (entry)
                entry->SetTimeScale(1.0f);
            next = animation_->AddAnimation(0, "2_Idle", true, 0);
            if (next)
                next->SetTimeScale(timeScale);
            break;
        default:
            break;
    }
}

std::string SpineUnitCtr::GetAnimationName() {
    return animation_ != nullptr && animation_->valid() ? std::string(animation_->AnimationName())
                                                        : std::string();
}

// The clip's own length in seconds, without any time scale; 0 when no figure is set or the clip is
// unknown.
float SpineUnitCtr::GetAnimationTime(const std::string& name) const {
    if (data_ == nullptr)
        return 0;
    const auto* clip = data_->FindAnimation(name);
    return clip != nullptr ? clip->duration : 0;
}

// A running blink is stopped first, so that two loops don't step the same colour.
void SpineUnitCtr::Blinking_Spine_Red() {
    if (blink_.IsRunning())
        blink_.Stop();
    blink_ = StartCoroutine(Blink());
}

void SpineUnitCtr::Blinking_Spine_Red_Stop() {
    // Green and blue go back to full only if a blink was running, so a tint set by other means is
    // kept. Red and alpha are not changed.
    if (blink_.IsRunning() && animation_ != nullptr) {
        engine::Color color = animation_->color();
        color.g = 1;
        color.b = 1;
        animation_->SetColor(color);
        blink_.Stop();
    }
    blink_ = engine::Coroutine();
}

// Lowers green and blue by 0.1 every 0.05 s and turns round at 0 and 1, so each way takes about
// half a second. Green alone decides the turn, as both move together.
engine::Routine SpineUnitCtr::Blink() {
    float step = -0.1f;
    engine::WaitForSeconds pause{0.05f};  // one blink step, reused
    while (animation_ != nullptr) {
        engine::Color color = animation_->color();
        color.g += step;
        color.b += step;
        animation_->SetColor(color);
        if (color.g <= 0) {
            step = 0.1f;
        } else if (color.g >= 1) {
            step = -0.1f;
        }
        // An inactive figure ends its blink here with the colour restored, so it doesn't come back
        // half red.
        if (!gameObject()->activeInHierarchy()) {
            Blinking_Spine_Red_Stop();
            co_return;
        }
        co_await pause;
    }
}

void SpineUnitCtr::Flip(bool mirrored) {
    if (animation_ == nullptr)
        return;
    animation_->SetFlipX(mirrored);
}

void SpineUnitCtr::SetSkeletonAnimationOrder(int order) {
    if (animation_ != nullptr)
        animation_->sortingOrder = order;
}

void SpineUnitCtr::SpineSetSkin_1(engine::SkeletonAnimation* animation, int id, int linked) {
    if (animation == nullptr || id > 119999)
        return;
    animation->SetSkin(linked != 0 ? "Char_2" : "Char_1");
}

// Tests unit_id, while the figure itself is chosen by origin_id. Any link other than 0 counts as
// linked.
void SpineUnitCtr::SpineSetSkin_2(engine::SkeletonAnimation* animation, const p_unit& unit) {
    if (animation == nullptr || unit.unit_id > 119999)
        return;
    animation->SetSkin(unit.link == 0 ? "Char_1" : "Char_2");
}

// Offsets are vertical: 111044 gives -150, 111057 gives -80, 113020 gives 100, and an unlisted id
// gives no offset.
engine::Vector3 SpineUnitCtr::TempGetChangeSpriteChar(int unit_id) {
    static constexpr int kDown150[] = {111044, 111051, 112061, 113002, 113062};
    static constexpr int kDown80[] = {111057, 112023, 112025, 112045, 113066, 114067};
    static constexpr int kUp100[] = {113020, 114015};
    auto in = [unit_id](const auto& ids) {
        return std::find(std::begin(ids), std::end(ids), unit_id) != std::end(ids);
    };
    if (in(kDown150))
        return {0, -150, 0};
    if (in(kDown80))
        return {0, -80, 0};
    if (in(kUp100))
        return {0, 100, 0};
    return {0, 0, 0};
}
