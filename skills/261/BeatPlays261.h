// The kept plays of 261030 to 261072 and the normal-attack play of 261043. Every kept play is one
// behaviour, Play261: a use is its ready phase (and walk), its clip, then a timeline of beats whose
// times count from the clip's start: strikes (a share of the attack to all targets or the first, each
// target optionally later by its place in the list), per-target and plain callbacks, the caster's
// attack end, effects shown, and the end. A row gives its beats from the use (how many targets, how
// many entries its template holds), so a table of rows is every play.
//
// Contract:
// - Outcomes land only on the timeline; camera, effects and sound never gate them.
// - A target's own callbacks (onTargetHit, onTargetHit2) run where the row puts them; the plain ones
//   (onSkillEnd, onSkillEnd2) at its ON_HIT beat. Support plays never end the caster's attack.
// - A play with a follow-up (isSkillFinish) ends the attack and walks back only while the flag holds;
//   a logic that clears it during the callbacks keeps the caster where it stands.
// - A dead caster stops the outcome; the use still ends through SkillEndReuse, which parks the pool
//   and the effects the use showed.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillTextureScroll.h"
#include "engine/media/Material.h"
#include "engine/tween/Ease.h"

namespace family261_beats {

enum class BeatKind {
    STRIKE,       // share x attack to each aimed target, on its next pool entry
    PLACE,        // the target's pool entry shown at it, nothing dealt
    TARGET_CALL,  // onTargetHit then onTargetHit2 for each aimed target
    ON_HIT,       // onSkillEnd then onSkillEnd2
    ATTACK_END,   // the caster's attack end
    PLAY_END,     // onPlayEnd
    SHOW,         // child `child` of the play object switched on (off again at the end)
    HIDE,         // and off before the end
    TINT,         // each aimed target's figure tinted red
    BG_ON,        // the row's special background on
    BG_OFF,       // and off
    END,          // SkillEndReuse(row's delay)
    HOLD,         // SetSkillEnd alone: the caster stays where it stands for the follow-up
    CAMERA,       // the beat's camera step (its own `at` unused)
    FIGURE,       // the beat's figure plays its clip
    BACK,         // the row's follow-up clip, then its loop clip, on the caster (after a clip played alone)
    DASH,         // the caster's figure moves along its local x (the unit stays at its spot)
    UI_OFF,       // the caster's bars and buff effects hidden
    UI_ON,        // and shown again
    LAUNCH,       // a projectile on its way to the first target (see Beat::launchSeconds)
    LIFT,         // each aimed target's figure moves by `lift` along its local y (see Beat::lift)
    STOP,         // child `child`'s particles stop emitting; it stays shown until the end
};
enum class Aim { ALL, FIRST };
// Whether a beat runs: always, only while isSkillFinish holds, or only once a follow-up cleared it.
enum class When { ALWAYS, FINISHING, HELD };

// A summoned figure's clip: the skeleton on the play object's part at `part` (child indices), or with
// `onEntry` the one on child 0 of each aimed target's pool entry. It shows (hidden again at the end), takes
// `alpha` when that is >= 0, and plays `clip` from its start, looping with `loop`. With `fromCaster` the
// entry first stands at the caster's figure, moved by `by` in its parent's space (the play object's turn
// takes it the other way for the enemy side). With `runSeconds` > 0 a part
// stands at `runFrom` in the play object's space and runs along its x by `runX` over that time, linear (the
// play object's turn takes it the other way for the enemy side). With `runOnField` it leaves the play object
// for the caster's parent as it sets off, keeping its place, and runs by `runX` times the side in that
// space; it comes back under the play object as the use ends.
struct BeatFigure {
    std::vector<int> part;
    bool onEntry = false;
    std::string_view clip;
    bool loop = false;
    float alpha = -1;
    bool fromCaster = false;
    engine::Vector3 by{};
    float runSeconds = 0;
    engine::Vector3 runFrom{};
    float runX = 0;
    bool runOnField = false;
    // A pooled figure grows from scale 0 to its own over `grow` seconds as it shows; 0: as it stands.
    float grow = 0;
    // The entry's parts switched off, then on, at this beat (its burst); < 0: none.
    int hidePart = -1, showPart = -1;
    // With `flySeconds` > 0 the entry flies from where it stands to its target's place raised by `landUp`,
    // at an even pace, rising `rise` over the first half of the way and back down over the second; the
    // strike that meets it leaves it where it landed.
    float flySeconds = 0;
    float rise = 0;
    float landUp = 0;
    // A pooled figure drawn over its target at this offset as it shows; 0: the row's fixed order, if any.
    int overTarget = 0;
    // > 0: the figure fades out over that many seconds, `fadeOutAfter` seconds after this beat.
    float fadeOut = 0;
    float fadeOutAfter = 0;
    // The trail on the figure (the particles of its child 0): 1 starts emitting, -1 stops; 0: as it is.
    int trail = 0;
    // What `grow` scales and `partRise` moves: the figure's part at these child indices; empty: the figure.
    std::vector<int> growPart;
    // It grows to this uniform scale with `growEase`, and from where it stands with `growOn`; 0: to its own
    // scale, from 0.
    float growTo = 0;
    engine::Ease growEase = engine::Ease::Unset;
    bool growOn = false;
    // That part moves by this along its local y, from where it stands, over `partRiseSeconds` (0: at once).
    float partRise = 0, partRiseSeconds = 0;
    // The children of the entry's part `hideChildrenOf` switched off (< 0: none), then the entry's part at
    // `showPath` (child indices) on (empty: none).
    int hideChildrenOf = -1;
    std::vector<int> showPath;
    // The figure's part at `layerPart` on its target's layer at the fixed order `layerOrder`; empty: none.
    std::vector<int> layerPart;
    int layerOrder = 0;
    // The figure switches off once the rest of the beat is done.
    bool figureOff = false;
};

struct Beat {
    BeatKind kind = BeatKind::STRIKE;
    float at = 0;       // seconds after the clip starts
    float share = 0;    // STRIKE: of attack
    float stagger = 0;  // each target i comes i x stagger later
    Aim aim = Aim::ALL;
    int child = -1;  // SHOW: the child; STRIKE: the pool entry shown for the whole strike (-1: per target)
    When when = When::ALWAYS;
    int target = -1;  // that target alone (by its place in the list)
    SkillCameraStep camera;
    BeatFigure figure;
    // SHOW: the child first stands at the first aimed target's place, raised by `up` in its own space.
    bool atTarget = false;
    float up = 0;
    // SHOW: the child then follows this bone of the caster's; none when the bone is empty.
    SkillTrack track;
    // SHOW, HIDE: the part under the child at these child indices (shown with the child); empty: the child.
    std::vector<int> part;
    // STRIKE: its entry at the row's height over the target, without the row's scatter.
    bool plain = false;
    // STRIKE: its entry at this local scale from then on; 0: as it stands.
    float entryScale = 0;
    // BACK: queued behind the running clip instead of cutting it off.
    bool behind = false;
    // DASH: to this local x times the side, over that many seconds, at an even pace.
    float dashX = 0, dashSeconds = 0;
    // LAUNCH: the first target's entry for its strike number `child` sets off from `from` (x times the
    // side) in its parent's space, its burst (part 1) put away, and reaches the target over `launchSeconds`,
    // speeding up, drifting by the row's height and scatter on the way. Its strike leaves it where it flies
    // and shows its burst for its body (part 0); a second after the use ends the body is back, the burst
    // away.
    engine::Vector3 from{};
    float launchSeconds = 0;
    // SHOW: the child stands on the field (under the caster's parent) at this local place, x times the side
    // with `fieldSided`, and comes back under the play object, where it stands, as the use ends.
    bool onField = false;
    engine::Vector3 fieldAt{};
    bool fieldSided = false;
    // SHOW: the child rides on the caster's figure (following its dash), back under the play object as the
    // use ends.
    bool onFigure = false;
    // SHOW: the child first stands at this local place under the play object, x times the side; with
    // `fromOrigin` at the world origin, moved by it in its parent's space.
    bool placed = false;
    engine::Vector3 placeAt{};
    bool fromOrigin = false;
    // ... x as given (a play object turned for the enemy side turns it already).
    bool placeUnsided = false;
    // LIFT: by this much over `liftSeconds` with `liftEase`; what a use lifted comes down as it ends.
    float lift = 0, liftSeconds = 0;
    engine::Ease liftEase = engine::Ease::Unset;
};

// What a row's beats depend on.
struct Use261 {
    int targets = 0;
    int entries = 0;             // the row's counted children (countChild's), or its default
    std::vector<float> flights;  // per target, drawn on the battle's stream when the row asks for them
};

struct Play261Row {
    int id = 0;
    std::string_view readyClip = "Ready";
    bool hide = false;         // HideOtherUnits before the ready phase
    bool keepTargets = false;  // ... keeping the targets shown
    SkillPlayBG::MovePosition move = SkillPlayBG::MovePosition::None;
    std::string_view clip = "Skill";
    std::string_view followUp;
    std::string_view loopClip = "Idle_Battle";
    int hitTemplate = -1;  // the child pooled under hitEffectRoot; -1: none
    int perTarget = 1;     // pool entries per target (one per strike of a target); 0: the count + 1
    int groupChild = -1;   // or a child whose own children are the pool (and which is hitEffectRoot)
    int countChild = -1;   // the child whose children the row counts (Use261::entries); -1: none
    int defaultCount = 0;  // the count when the object lacks that child (no template)
    bool mirror = false;   // the play object turned for the enemy side at set-up
    float flightLow = 0, flightHigh = 0;  // per-target flight times, in tenths: [low, high)
    float endDelay = 0;
    int bgColor = -1;           // the special background's SkillBgColor; -1: none
    int bgEffect = 0;           // its SkillBgEffect
    bool bgFollowsSide = true;  // its direction the caster's side, else 1
    bool flashes = false;       // each strike posts EFFECT_HIT (the HIT background flashes)
    int hitSound = 0;           // played at each strike; 0: none
    std::vector<Beat> (*beats)(const Use261&) = nullptr;
    // Parts drawn at fixed orders on the caster's layer, set once before the pool copies its child.
    std::vector<SkillChildLayer> childLayers;
    // The group's entries at fixed orders by where the template puts them: above the group's origin, else
    // below; the last entry's part "Back" at its own. 0: none.
    int groupAbove = 0, groupBelow = 0, groupBack = 0;
    // Each pool entry's figure (the skeleton on its child 0) at this fixed order as it shows; < 0: none.
    int entryFigureOrder = -1;
    // Before the ready phase: ZoomLocal(readyZoomX times the side, 0; 0.3; 0.9); 0: none.
    float readyZoomX = 0;
    // The zoom onto where the walk goes, as it sets off (a camera beat's MOVE point).
    SkillMoveZoom walkZoom;
    // Parts drawn at the caster's order plus `order` on its layer, set as the clip starts, in this order.
    std::vector<SkillChildLayer> clipOrders;
    // > 0: what the use showed stays on this long after the end step (the background goes with it).
    float offAfterEnd = 0;
    // How far over its target's place a pool entry stands as it is placed.
    float entryUp = 75;
    // A struck entry's scatter about that place, drawn on the hit effects' stream: x in [lo, hi), y the same.
    std::array<int, 2> scatterX{0, 0}, scatterY{0, 0};
    // A placed entry's order over its target.
    int entryOrder = 3;
    // Parts switched off at set-up (child index paths), each shown by a beat of its own.
    std::vector<std::vector<int>> offAtSetUp;
    // The clip plays alone (looping with `clipLoops`); its follow-up waits for the BACK beat.
    bool clipAlone = false;
    bool clipLoops = false;
    // The child pooled in place of `hitTemplate` for the enemy side (its mirrored twin); -1: none.
    int enemyHitTemplate = -1;
    // The caster's drawing order (and her bars') from the clip's start, until she walks back; < 0: as it is.
    int casterOrder = -1;
    // The hit template's local scale, which its copies take over; 0: as the template has it.
    float hitScale = 0;
    // The caster's own entry, when she is among the targets, this far beside her (x times the side).
    float ownEntryX = 0;
    // >= 0: a placed entry is drawn at this order on the caster's layer, whatever its target's order.
    int entryFixedOrder = -1;
    // A placed entry's child 0 (its back part) at its target's order plus this, or the first target's with
    // `entryBackAtFirst`; 0: as the entry is drawn.
    int entryBackOrder = 0;
    bool entryBackAtFirst = false;
    // The children of this part that stand right of its origin (local x > 0) go behind the caster (her order
    // - 1) as the clip starts; -1: none.
    int behindWhenRight = -1;
    // BACK: a clip looping at `backThenSpeed` between the follow-up and the loop clip, for one round of it;
    // empty: none.
    std::string_view backThen;
    float backThenSpeed = 1;
    // The skill clip's pace from moments after it starts.
    std::vector<SkillClipPace> clipPaces;
    // The play object stands at the ready phase's effect place under the caster from the clip's start.
    bool atReadyEffect = false;
};

std::span<const Play261Row> PlayRows();
const Play261Row* PlayRowOf(std::string_view className);
// Registers SP_<id> for every kept play and SP_261043.
void RegisterPlays();

class Play261 : public TableSkillPlay, public SkillFollowUpHold {
  public:
    const Play261Row* Row261() const;
    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;
    void OnSkillCancle() override;
    void OnDestroy() override;

    // The beats of this use in the order they run, with each target's stagger laid out; each step points
    // into `beats`, which the steps must not outlive.
    struct Step {
        float at;
        const Beat* beat;
        int target;  // -1: every aimed target
    };
    std::vector<Step> Timeline(const std::vector<Beat>& beats, const Use261& use) const;

  protected:
    Use261 MakeUse();
    virtual void RunBeat(const Step& step);
    void Strike(const Beat& beat, int target);
    void Place(int target, bool plain = true);
    // The row's height over a target with its scatter drawn.
    static engine::Vector3 Scattered(const Play261Row& row);
    // The pool entry of the target at `i` for its next strike; none past the pool.
    engine::GameObject* EntryOf(int i) const;
    void Figure(const BeatFigure& figure, const Step& step);
    // Switches off what the use showed, the special background too.
    void HideShown();
    // Switches those off after `seconds`, whatever the next use shows meanwhile.
    engine::Routine HideLater(std::vector<engine::Ref<engine::GameObject>> shown, float seconds);
    void Background(bool on);
    // The aimed targets of a beat (all, or the first alone), or the one of a laid-out step.
    std::vector<int> Aimed(const Step& step) const;

    engine::GameObject* Bound(int index) const;
    // The part at `path` under the bound child `index`; the child itself for an empty path.
    engine::GameObject* Bound(int index, const std::vector<int>& path) const;

    std::vector<engine::Ref<engine::GameObject>> children_;  // the object's children as made, by index
    int counted_ = -1;          // the counted child's children at set-up; -1: no such child
    std::vector<int> strikes_;  // per target: strikes taken this use
    std::vector<bool> flown_;   // per target: its entry flew to it this use, and stays where it landed
    std::map<const engine::GameObject*, engine::Vector3> grownScale_;  // a growing figure's own scale
    std::vector<engine::Ref<engine::GameObject>> shown_;
    // Parts running on the field under the caster's parent, back under the play object as the use ends.
    std::vector<engine::Ref<engine::GameObject>> onField_;
    void BackFromField();
    // The caster's figure back at its own place and her bars shown, however the use ended.
    void CasterBack();
    void Launch(const Beat& beat);
    engine::Routine Fly(engine::Ref<engine::GameObject> entry, engine::Vector3 to, engine::Vector3 drift,
                        float seconds);
    engine::Routine ReadyLaunchedLater(std::vector<engine::Ref<engine::GameObject>> entries, float seconds);
    std::vector<engine::Ref<engine::GameObject>> launched_;
    // The target figures this use lifts: where each stood and how far it is lifted.
    struct Lifted {
        engine::Ref<engine::GameObject> figure;
        float from = 0, by = 0;
    };
    std::map<const engine::GameObject*, Lifted> lifted_;
    float dashFrom_ = 0;
    bool dashed_ = false;
    bool uiHidden_ = false;
    bool poolMade_ = false;
    bool bgOn_ = false;
    mutable const Play261Row* row261_ = nullptr;
};

// 261047: its hit effects scroll their material while they show; the scroll stops with the use.
class SP_261047 : public Play261 {
  public:
    void InitHitEffectRoot() override;
    bool Scrolling() const { return scroll_.running(); }
    std::shared_ptr<engine::Material> scrolled;  // child 1's particle material, shared by its copies

  protected:
    void RunBeat(const Step& step) override;

  private:
    SkillTextureScroll scroll_;
};

// 261045: the summoned figure, drawn at 95 and unseen until its use, appears afresh as the background
// comes, rages from the first hit, calms after the last and fades out before the use ends.
class SP_261045 : public Play261 {
  public:
    void InitHitEffectRoot() override;

  protected:
    void RunBeat(const Step& step) override;

  private:
    engine::Routine FadeOut();
    bool setUp_ = false;
    bool raging_ = false;
};

// 261043: a normal attack whose hit events each deal two blows, 0.4 and 0.6 of the event's share.
class SP_261043 : public SP_NormalAttack {
  public:
    engine::Routine PlayHit() override;

  protected:
    // One blow on a target; a test records it instead.
    virtual void DealBlow(BattleUnitCtr* target, float amount);
};

}  // namespace family261_beats
