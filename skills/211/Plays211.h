// The plays of the family with steps of their own: the amount or the kind of their hits.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/skills/HealPlay.h"
#include "battle/skills/SkillPlayForm.h"
#include "skills/211/Flights211.h"

namespace family211 {

// A meteor shower: three small meteors a target, one every 3.6 s / their number, each falling for 0.5 s
// and striking its target for 0.2 of its power; then a large one, and a last blow of 0.4 on every target.
// Each target's power passes once through its logic's modifier as the clip starts.
class SP_211064 : public TableSkillPlay {
  public:
    std::function<float(BattleUnitCtr*, float)> modifier;
    std::vector<float> powerByTarget;                          // in the order of the targets
    int meteorCount = 10;                                      // the small meteors: 3 a target
    std::vector<engine::Ref<engine::GameObject>> landingPool;  // one landing effect a meteor

    // This use's steps for `targets` targets: the small meteors' strikes, each on its target, and the
    // last blow on all (seconds from when the steps begin, 0.1 s after the clip).
    static std::vector<SkillTimedHit> Strikes(int targets);
    // Whether a falling body at world height `y` lands its effect now, when it has not yet.
    static bool Lands(bool landed, float y) { return !landed && y < 0.96f; }

    void Awake() override;
    void Start() override;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    bool ShowsStrike(size_t) override { return false; }  // the meteors show themselves
    void OnClipStart() override;
    void AfterHitStep() override;
    void AfterLastHit() override;

  private:
    engine::Routine Shower();
    engine::Routine Fall();
    engine::Routine MeteorFall(engine::GameObject* meteor, float scale, int index);
    std::optional<SkillPlayRow> useRow_;
};

// The plays whose per-target effect carries figures on skeletons of their own: as each target's copy shows
// there, each figure is drawn over the target by its offset at full alpha and plays its clip (or starts
// its own first clip over), the copy's particle parts are layered on the target, and the parts that wait
// show their moment later. Before that the figures are unseen (alpha 0).
struct PooledFigure {
    std::vector<int> path;  // in the copy; empty: the copy itself
    int over = 0;           // its order over the target's
    std::string_view clip;  // empty: its own first clip, started over
    bool loop = false;
    float fadeAt = -1;  // >= 0: it fades out that many seconds after the copy shows, over `fadeFor`
    float fadeFor = 0.5f;
    float at = 0;  // > 0: it stays unseen until that many seconds after the copy shows
};
struct PooledPart {
    std::vector<int> path;
    int over = 0;
    float at = 0;         // > 0: hidden until that many seconds after the copy shows
    bool redHit = false;  // its target flashes red as it shows
};
struct PooledFigures {
    int id;
    std::vector<PooledFigure> figures;
    std::vector<PooledPart> parts;
};
const PooledFigures* PooledFiguresOf(int id);

class FigurePlay : public TableSkillPlay {
  public:
    void Awake() override;

  protected:
    void OnStrike(BattleUnitCtr* target) override;

  private:
    const PooledFigures* Figures() const;
    engine::Routine ShowLater(engine::Ref<engine::GameObject> part, float at,
                              engine::Ref<BattleUnitCtr> target, bool red);
    // The figure over its target at full alpha, playing its clip.
    static void Appear(engine::GameObject* figure, const PooledFigure& f, BattleUnitCtr* target);
    engine::Routine AppearLater(engine::Ref<engine::GameObject> figure, const PooledFigure* f,
                                engine::Ref<BattleUnitCtr> target);
};

// The second callback (the caster's own effect) comes once the caster stands at its place again after its
// way back, not with the first at the hits' end.
class SP_211070 : public TableSkillPlay {
  protected:
    void OnClipStart() override;
    engine::Routine Closing() override;

  private:
    Action atPlace_;
};

// Each target in turn, `apart` after the one before, takes `hits` hits of 1 / hits `gap` apart from `first`
// seconds into the clip, and its callback `gap` after its last; the caster's attack ends with the last hit
// and the use `end` seconds into the clip, `endPerTarget` later for each further target. 211079: a strike
// effect high over the field first; 211042: a leap and the marks on the targets.
struct Stagger {
    int id;
    float first, apart, gap;
    int hits;
    float end, endPerTarget;
};
const Stagger* StaggerOf(int id);

class StaggeredStrikes : public TableSkillPlay {
  public:
    // This use's steps for `targets` targets, each on its target (seconds from when the steps begin, 0.1 s
    // after the clip).
    static std::vector<SkillTimedHit> Strikes(const Stagger& stagger, int targets);
    void Start() override;

  protected:
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine Strike();
    engine::Routine CallBack(engine::Ref<BattleUnitCtr> target, float gap);
    std::optional<SkillPlayRow> useRow_;
    std::vector<int> struck_;  // the hits each target has taken this use
};

// The thrown blade strikes harder the lower its target's hp: power x (1 + (1 - hp ratio) / 3).
class SP_211068 : public FlightPlay211 {
  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// Every target takes N full hits, N drawn once a use from [low, high) on the battle's stream once the
// play's start checks pass; the volleys are `gap(N)` seconds apart.
class DrawnVolleysPlay : public TableSkillPlay {
  public:
    void Start() override;
    int drawnHits = 0;  // this use's N

  protected:
    virtual int Low() const = 0;
    virtual int High() const = 0;
    virtual float Gap(int n) const = 0;
    // This use's steps for N: N full volleys, the first at the row's first step, `Gap(N)` apart.
    virtual std::vector<SkillTimedHit> Steps(int n, float first) const;

  private:
    engine::Routine DrawThenPlay();
    std::optional<SkillPlayRow> drawnRow_;  // the row with this use's volleys
};

// A leap and three slash stages, 0.8 s, 1.05 s and 1.45 s into the clip, each starting a run of volleys
// 0.2 s apart: (N + 1) / 2 - 1, N / 2 and one, so every target takes N full hits (two to five).
class SP_211054 : public DrawnVolleysPlay {
  public:
    static constexpr float kStages[3] = {0.8f, 1.05f, 1.45f};
    static constexpr float kGap = 0.2f;
    // The moments (seconds after the clip starts) of the N volleys, in order.
    static std::vector<float> VolleyMoments(int n);

  protected:
    int Low() const override { return 2; }
    int High() const override { return 6; }
    float Gap(int) const override { return kGap; }
    std::vector<SkillTimedHit> Steps(int n, float first) const override;
};

// A storm of two to five waves: the storm shows 0.6 s into the clip and its waves follow 1.2 s / N apart
// from 1.2 s / N after it, each a full hit on every target that pierces `defencePierce` of its defence,
// shown on each and calling back for each.
class SP_211058 : public DrawnVolleysPlay {
  public:
    static constexpr float kStorm = 0.6f, kSpan = 1.2f;
    using SkillPlayBG::Init;
    float defencePierce = 0;  // only this play's own set-up gives it; the skill's logic leaves it at 0
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, float pierce);

  protected:
    int Low() const override { return 2; }
    int High() const override { return 6; }
    float Gap(int n) const override { return kSpan / static_cast<float>(n); }
    std::vector<SkillTimedHit> Steps(int n, float first) const override;
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

// Five summons: two to four full hits, spread over 1.2 s. Each summon comes out in its own look, fading
// in on real time, runs on together with the others 1.8 s after the first came out, to its end point
// tilted toward the field, attacks, and shows its attack effect 0.4 s later, before the first volley (the
// third's lands on the target at the third place, or stays hidden without one); it stops and disappears
// 2 s after that. The hits show once, kHitsLead before the first volley, on every target but the one at
// the third place (the third summon's strike is its hit), and stay until the callbacks.
class SP_211084 : public DrawnVolleysPlay {
  public:
    static constexpr int kSummons = 5;
    static constexpr float kHitsLead = 0.2f;
    // The target at the third place, the first one standing there; none when nobody does.
    BattleUnitCtr* ThirdPlace() const;
    // Seconds from the first summon's coming out to their run, the run's length and the attack's wind-up.
    static constexpr float kGather = 1.8f, kRun = 0.4f, kWindUp = 0.4f;
    // Summon k's (1 to 5) end point in the play's space, x toward the side, and its tilt.
    static engine::Vector3 EndPoint(int k, float side);
    static float Tilt(int k) { return 30.0f - 10.0f * static_cast<float>(k); }
    // Its orders over the caster's: the skeleton's, the attack effect's and that effect's second part's.
    static int Over(int k) { return k <= 2 ? -5 : 5; }

  protected:
    int Low() const override { return 2; }
    int High() const override { return 5; }
    float Gap(int n) const override { return 1.2f / static_cast<float>(n); }
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }

  private:
    engine::Routine Summon(int k, float appear, float run, float attack, float strike);
    engine::Routine Hits();
};

// A play whose caster goes back to an idle of its own: "Idle_2" for a caster whose owned unit has a link,
// "Idle_1" otherwise (an enemy has no owned unit), after its clip and after a cancel alike.
class OwnIdlePlay : public TableSkillPlay {
  public:
    std::string idleClip = "Idle_1";
    void Start() override;

  protected:
    std::string_view LoopClip() const override { return idleClip; }
    // Stops the play's routines and puts the caster's track 0 on its idle, looping.
    void BackToIdle();
};

// A self buff whose cancel only puts the caster back on its idle: the camera, the skill time scale and
// a main skill's course are left as they are.
class SP_211067 : public OwnIdlePlay {
  public:
    void OnSkillCancle() override;
};

// Four chains bind the target a second before the beam, two ahead of the caster and two behind, above
// and below: each flies in, sways there, shows its orb, then its line and its end piece at the target for
// 2 s, and thins away. From the beam's moment the chains' one material scrolls (real time) until 0.1 s after
// the callbacks, when the hit effect stops too; the beam's core shows with the hit effect.
class SP_211066 : public OwnIdlePlay {
  public:
    static constexpr int kChains = 4;
    // Seconds the chains set off before the beam shows.
    static constexpr float kChainLead = 1.0f;
    // The chain's parts, and its place and order over the caster's by its turn.
    static constexpr int kOrb = 0, kLine = 1, kEnd = 2;
    static float Side(int chain) { return chain % 2 == 0 ? 1.0f : -1.0f; }
    static bool Rear(int chain) { return chain >= 2; }
    static engine::Vector3 ChainPlace(int chain) {
        return Rear(chain) ? engine::Vector3{45, Side(chain) * 80 + 105, 0}
                           : engine::Vector3{-75, Side(chain) * 80 + 45, 0};
    }
    static int ChainOrder(int chain) { return Rear(chain) ? -2 : 3; }

    std::vector<engine::Ref<engine::GameObject>> chainPool;  // the template's chain and three copies
    std::shared_ptr<engine::Material> chainMaterial;         // the chains' lines' one material

    void Awake() override;
    bool Scrolling() const { return scroll_.running(); }
    // The caster on its idle at the track's own pace, then the base's steps.
    void OnSkillCancle() override;

  protected:
    void OnClipStart() override;
    void OnDestroy() override;

  private:
    // Chain `turn`'s course, from `at` seconds after the clip starts.
    engine::Routine ChainRoutine(engine::Ref<engine::GameObject> chain, int turn, float at);
    engine::Routine Beam();
    // The moment (seconds after the clip starts) the row shows the child at that index.
    float ShownAt(int child) const;
    SkillTextureScroll scroll_;
};

// Each target's charge flies in from behind and above its place (ahead of the caster at its target's
// height), the next a tenth of a second after it;
// half a second after the last has set off they rumble there, a second later they show their impact and
// their landing and shake hard as the first volley strikes, and with the callbacks they sweep off ahead and
// up one after another. Everything from the rumble on comes a tenth later for every charge. It shows the
// look of the caster's link.
class SP_211096 : public TableSkillPlay {
  public:
    // The charge's parts: the two looks, the rumble, the impact and the landing at the target.
    static constexpr int kRumble = 2, kImpact = 3, kLanding = 4, kParts = 5;
    // The first charge sets off that long into the clip, each further one kApart later; a flight in lasts
    // kFlight (real time), as does the way off.
    static constexpr float kFlyIn = 0.8f, kApart = 0.1f, kFlight = 0.5f;
    // Its place in the play's space: kAhead toward the caster's facing, kUp over its target.
    static constexpr float kAhead = 225, kUp = 90;
    // The look a caster's charge shows: its link's (the first for a caster without an owned unit).
    static int Variant(BattleUnitCtr* caster);
    // A charge's way from its place, `t` seconds into its flight in (of `seconds`) or out (of 0.5 s), x
    // toward the side.
    static engine::Vector3 InOffset(float t, float seconds, float side);
    static engine::Vector3 OutOffset(float t, float side);

  protected:
    void OnClipStart() override;
    float StepsLead() const override;
    engine::Routine Closing() override;
    bool ShowsStrike(size_t) override { return false; }  // the charges stand where they flew in

  private:
    engine::Routine Charges();
};

// The lightning's three ends stand far ahead of the orb (high, level, low) and sway up and down across the
// field once it shows: each shifted back by half its swing, then over and back twice, a leg of 0.2 to 0.5 s
// drawn for each from the hit effects' presentation stream, on real time. Its lines are drawn over the
// caster.
class SP_211098 : public TableSkillPlay {
  public:
    static constexpr float kSwing = 300;
    // The end's place and swing (y toward the top) before its sway.
    static engine::Vector3 EndPlace(int end) { return {1200, 600.0f - 600.0f * static_cast<float>(end), 0}; }
    static float Swing(int end) { return end == 1 ? -kSwing : kSwing; }

    std::vector<engine::Ref<engine::GameObject>> ends;  // found as the object is made
    std::vector<float> legs;                            // this use's drawn legs

    void Awake() override;

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Sway(float at);
    // The orb drifts on toward the field for a second from where it shows, then shrinks and sinks a little
    // as the lightning breaks out.
    engine::Routine Drift(float at);
};

}  // namespace family211
