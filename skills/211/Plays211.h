// The plays of the family with steps of their own: the amount or the kind of their hits.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/skills/SkillPlayForm.h"

namespace family211 {

// A meteor shower: three small meteors a target, one every 3.6 s / their number, each falling for 0.5 s
// and striking its target for 0.2 of its power; then a large one, and a last blow of 0.4 on every target.
// Each target's power passes once through its logic's modifier as the clip starts.
class SP_211064 : public TableSkillPlay {
public:
    std::function<float(BattleUnitCtr*, float)> modifier;
    std::vector<float> powerByTarget;  // in the order of the targets
    int meteorCount = 10;              // the small meteors: 3 a target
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

// The thrown blade strikes harder the lower its target's hp: power x (1 + (1 - hp ratio) / 3).
class SP_211068 : public TableSkillPlay {
protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// A heal play: each hit heals its target by value1 % of its max hp instead of striking it.
class HealPlay : public TableSkillPlay {
protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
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

private:
    engine::Routine DrawThenPlay();
    std::optional<SkillPlayRow> drawnRow_;  // the row with this use's volleys
};

// A leap and three slash stages: two to five full hits, 0.2 s apart.
class SP_211054 : public DrawnVolleysPlay {
protected:
    int Low() const override { return 2; }
    int High() const override { return 6; }
    float Gap(int) const override { return 0.2f; }
};

// Five summons: two to four full hits, spread over 1.2 s.
class SP_211084 : public DrawnVolleysPlay {
protected:
    int Low() const override { return 2; }
    int High() const override { return 5; }
    float Gap(int n) const override { return 1.2f / static_cast<float>(n); }
};

// Each target's charge flies in from behind and above its place to stand there as the first volley strikes,
// and sweeps off ahead and up once the last volley has struck.
class SP_211096 : public TableSkillPlay {
public:
    // A charge's way from its place, `t` seconds into its flight in (of `seconds`) or out (of 0.5 s), x
    // toward the side.
    static engine::Vector3 InOffset(float t, float seconds, float side);
    static engine::Vector3 OutOffset(float t, float side);

protected:
    void OnClipStart() override;

private:
    engine::Routine Charges();
};

}  // namespace family211
