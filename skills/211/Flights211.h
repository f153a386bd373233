// The plays of the family whose effects fly: a projectile (or a creature) leaves the caster's side and
// reaches its target at the row's own hit moment, its flight time taken from that moment. One class, a
// table of the numbers.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "engine/tween/Ease.h"

namespace family211 {

// Where a flight goes: to the main target alone, one flyer to each struck target (the first is the
// template's child, the others copies of it beside it), or across the field by `at` (the play's space)
// over `seconds` whatever the targets.
enum class FlightTo { MAIN_TARGET, EACH_TARGET, SWEEP };

// A move that adds up on a flyer on real time: by `by` (in the play's space, x times the side) over
// `seconds`, `after` that long after the flyer shows; with `yoyo` there and back again without end.
struct FlightDrift {
    engine::Vector3 by{};
    float seconds = 0;
    engine::Ease ease = engine::Ease::Linear;
    float after = 0;
    bool yoyo = false;
};

struct Flight211 {
    int id = 0;
    int child = 0;
    int enemyChild = -1;  // the flyer for a caster not on the player side; < 0: the same
    float launch = 0;     // seconds after the clip starts
    // In the play's space (x times the side, unless the row turns the play's object for the side).
    engine::Vector3 from{};
    engine::Vector3 at{};  // about its target's place (x times the side); a sweep's way
    float seconds = 0;     // a sweep's length
    FlightTo to = FlightTo::MAIN_TARGET;
    engine::Ease ease = engine::Ease::Linear;
    float rise = 0;  // how high the path arcs over its middle
    // Whole amounts added to where it lands, drawn from the hit effects' presentation stream in
    // [x0, x1) and [y0, y1); an empty range: none.
    SkillScatter scatter{0, 0, 0, 0};
    int impactPart = -1;  // the flyer's part shown as it lands, its part 0 hidden; < 0: it just goes
    float landShake = 0;  // the camera's jolt as it lands (strength; 0: none), over `landShakeSeconds`
    float landShakeSeconds = 0.15f;
    // >= 0: the flyers show where they set off from that long after the clip starts, before they fly; the
    // figure on their part 0 loops `waitClip` from then and `leapClip` from `leapAt`, each when it has it.
    float showAt = -1;
    std::string_view waitClip, leapClip;
    float leapAt = 0;
    // >= 0: that long after the clip starts each flyer is drawn over its target (its order + 3), no
    // longer over the caster.
    float targetLayerAt = -1;
    // >= 0: the figure on the flyer's part 0 drawn that far over the caster's order as it shows and over
    // its target's as it leaps, the flyer's particles over its target's by 3 from the start.
    int figureOver = -1;
    // > 0: as it lands the flyer is handed to its target, which keeps it that many seconds of real time,
    // past the play's end.
    float handedSeconds = 0;
    // MAIN_TARGET: one flyer (the child, then copies of it) for each of the first `count` timed steps,
    // each launched `apart` after the one before and landing at its step's moment.
    int count = 1;
    float apart = 0;
    // > 0: each flight takes that many seconds of real time, whatever its step's moment (it may land after
    // its hit); 0: it lands at its hit moment, on the battle's clock.
    float realSeconds = 0;
    // Its `seconds` (a sweep's, or to its hit moment) run on real time, whatever the time scale.
    bool realTime = false;
    // What it does as it lands (its impact part shown, the camera's jolt) comes at its hit moment on the
    // battle's clock, wherever its flight has taken it by then; the flight goes on to its end.
    bool landsAtHit = false;
    // With `realSeconds`: the row's timed steps wait for the flight (as the battle's clock counts its real
    // seconds as it sets off), so its hit and callbacks come as it lands.
    bool stepsOnLanding = false;
    // >= 0: the play object's child shown where the flyer lands as it lands, drawn over its target by
    // `impactOrder`.
    int impactChild = -1;
    int impactOrder = 6;
    // The impact child shows where the flyer is at the row's hit, not as it lands.
    bool impactAtHit = false;
    // `from`'s x as given whatever the caster's side.
    bool unsidedFrom = false;
    // >= 0: as it sets off the flyer is drawn over the caster by this.
    int setOffOrder = -1;
    // It stays shown where it lands (a flyer without an impact part goes as it lands otherwise).
    bool staysShown = false;
    // With `showAt`: moves that add up on the flyer from its showing, before and through its flight (which
    // then moves it by the way to its goal as it sets off, the drifts going on over it).
    std::vector<FlightDrift> drifts;
};

std::span<const Flight211> Flights();
const Flight211* FlightOf(int id);

class FlightPlay211 : public TableSkillPlay {
  public:
    void Awake() override;

  protected:
    void OnClipStart() override;
    float StepsLead() const override;
    void AfterHitStep() override;

  private:
    engine::Routine Fly(const Flight211& flight);
    // The moment (seconds after the clip starts) the row strikes the target at `index`.
    float HitMoment(size_t index) const;
    // The moment (seconds after the clip starts) of the row's timed step at that index.
    float StepMoment(size_t step) const;
    // A flyer (the source, or a copy of it beside it) shown where it sets off from.
    engine::GameObject* SetOff(engine::GameObject* source, bool copy, engine::Vector3 from,
                               const Flight211& flight);
    // Its way onto the target, landing `seconds` later.
    // `hitAt`: its hit's moment after the clip's start.
    void SendOff(engine::GameObject* flyer, BattleUnitCtr* target, const Flight211& flight, float seconds,
                 float hitAt);
    // The figure on the flyer's part 0 loops that clip, when it has it.
    static void Loop(engine::GameObject* flyer, std::string_view clip);
    static engine::GameObject* Figure(engine::GameObject* flyer);
    // The flyers of the use under way, as they set off.
    std::vector<engine::Ref<engine::GameObject>> flying_;
    // Where the flight's drifts have taken a flyer `seconds` of real time after it showed (the world's
    // offset), and the flyers held on them until they set off.
    engine::Vector3 DriftAt(const Flight211& flight, float seconds) const;
    engine::Routine Drift(const Flight211& flight, std::vector<engine::Ref<engine::GameObject>> flyers);
    // Runs `land` at that time of the battle's clock, unless the use has stopped.
    engine::Routine LandAt(double at, std::function<void()> land);
    double clipAt_ = 0;     // when the use's clip started
    double driftFrom_ = 0;  // the real time the flyers showed
    bool drifting_ = false;
};

void RegisterFlights();

}  // namespace family211
