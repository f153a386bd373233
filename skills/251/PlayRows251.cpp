#include "skills/251/Family251.h"
#include "skills/251/Plays251.h"

#include <string_view>
#include <utility>
#include <vector>

namespace family251 {
namespace {

constexpr bool kDeals = true, kShows = false;

// `n` hits of `share` each, `wait` apart (the first `first` after the clip starts).
std::vector<SkillTimedHit> Volleys(int n, float share, float wait, float first) {
    std::vector<SkillTimedHit> hits;
    for (int i = 0; i < n; ++i)
        hits.push_back({i == 0 ? first : wait, share});
    return hits;
}

// A monster play after the non-player ready phase, without a camera zoom of its own.
SkillPlayRow Monster(int id, bool deals, std::string_view clip) {
    SkillPlayRow r;
    r.id = id;
    r.ready = SkillReadyKind::NPC;
    r.clip = clip;
    r.zoom = 0;
    r.deals = deals;
    return r;
}

// Where the hit effects show about their targets: 75 up and scattered (the usual), close around the
// target, high and close by turns, or as the play's own.
const SkillScatter kAround{-60, 60, -45, 60};
const SkillHitPlace kScattered{{0, 75, 0}, {kAround}};
const SkillHitPlace kClose{{0, 0, 0}, {{-60, 60, -15, 15}}};
const SkillHitPlace kByTurns{{0, 0, 0}, {{-60, 60, 20, 135}, {-60, 60, -15, 15}}};
const SkillHitPlace kOnTarget{{0, 0, 0}, {}};

// One hit on each event of the caster's clip "Skill" whose name begins with "Skill": power / events
// each, so a use deals the power to each target; the camera shakes at each, and the callbacks come at
// the last event.
SkillPlayRow OnEvents(int id, bool deals, std::string_view hitEffect) {
    SkillPlayRow r = Monster(id, deals, "Skill");
    r.hits = SkillHitRule::SKILL_ALIVE;
    r.hitEffect = hitEffect;
    r.hitPlace = kScattered;
    r.shake = 15;
    r.shakeSeconds = 0.15f;
    return r;
}

// The pool holds one copy per target: shown at the last event alone (the shake with it), or moved
// afresh at every event.
SkillPlayRow PerTarget(SkillPlayRow r, SkillPoolLayout layout) {
    r.pool = layout;
    return r;
}

// The caster's weapon flashes at each of its events.
SkillPlayRow Flashing(SkillPlayRow r) {
    r.flash = SkillFlash::UNIT;
    return r;
}

// A play of the row's timed steps.
SkillPlayRow Timed(int id, bool deals, std::vector<SkillTimedHit> timed, std::string_view clip = "Skill",
                   std::string_view hitEffect = "") {
    SkillPlayRow r = Monster(id, deals, clip);
    r.hits = SkillHitRule::TIMED;
    r.timed = std::move(timed);
    r.hitEffect = hitEffect;
    return r;
}

// The play holds `seconds` after its last step (or its callbacks, when later).
SkillPlayRow Holding(SkillPlayRow r, float seconds) {
    r.leastHold = seconds;
    return r;
}

// The callbacks `at` seconds after the timed steps begin, apart from the hits.
SkillPlayRow Impact(SkillPlayRow r, float at) {
    r.impact = at;
    return r;
}

// Where a use tests that its caster still stands, when not after its ready phase and at every step.
SkillPlayRow Testing(SkillPlayRow r, SkillCasterTests tests) {
    r.casterTests = tests;
    return r;
}

// A status shown on every target `lead` seconds after the ready phase, the callbacks 0.5 s later and the
// end `tail` after them. The caster plays no clip.
SkillPlayRow Status(int id, std::string_view statusTemplate, float lead, float tail) {
    constexpr float kShownAhead = 0.5f;
    SkillPlayRow r =
        Holding(Timed(id, kShows, StepsFromClip({{lead + kShownAhead, 1.0f}}), "", statusTemplate), tail);
    r.hitPlace = kOnTarget;
    r.pool = SkillPoolLayout::PER_TARGET;
    r.poolAhead = kShownAhead;
    return r;
}

// The ready effect at the play's origin, not under the caster's pelvis.
SkillPlayRow Centered(SkillPlayRow r) {
    r.readyCentered = true;
    return r;
}

// The pooled copies' first part drawn behind their target.
SkillPlayRow Behind(SkillPlayRow r) {
    r.hitPartBehind = true;
    return r;
}

// The hit effects shown about the targets as `place` puts them.
SkillPlayRow Placed(SkillPlayRow r, SkillHitPlace place) {
    r.hitPlace = std::move(place);
    return r;
}

// The play's own template pools its child `child` to show the strike on each target.
SkillPlayRow Pooled(SkillPlayRow r, int child) {
    r.hitEffectChild = child;
    return r;
}

// The hit effects by turn (bites and claws, blunt and great blunt hits).
SkillPlayRow ByTurns(SkillPlayRow r, std::vector<std::string_view> turns) {
    r.hitEffectTurns = std::move(turns);
    return r;
}

// The sounds of each hit, in turn, on the scaled clock.
SkillPlayRow Sounding(SkillPlayRow r, std::vector<SkillHitSound> sounds) {
    r.hitSounds = std::move(sounds);
    return r;
}

// The volleys on a timer shake the camera as the event strikes do.
SkillPlayRow Shaking(SkillPlayRow r) {
    r.shake = 15;
    r.shakeSeconds = 0.15f;
    return r;
}

// The strikes shown half as large again.
SkillPlayRow Large(SkillPlayRow r) {
    r.poolScale = 1.5f;
    return r;
}

const SkillHitPlace kBeside{{-45, 45, 0}, {}};
const SkillBounce kHardBounce{.distance = 35, .seconds = 0.08f, .count = 1};
const SkillBounce kLightBounce{.distance = 5, .seconds = 0.1f, .count = 2};
// Onto 40 % of the way to the caster, as the heal or buff shows.
const SkillPointZoom kOntoCaster{.at = SkillZoomAt::CASTER,
                                 .toward = 0.4f,
                                 .seconds = 0.2f,
                                 .zoom = 0.85f,
                                 .raise = true,
                                 .mainOnly = false,
                                 .moment = 0.95f};
// The lightning's five volleys, and its callbacks 0.2 s after the last.
const std::vector<SkillTimedHit> kBoltVolleys = Volleys(5, 0.2f, 0.2f, OnStepsClock(2.1f));
constexpr float kAfterBolts = OnStepsClock(2.1f) + 5 * 0.2f;
// The cast effect shows with the clip, the buff or heal effect with the strike.
const std::vector<SkillShownChild> kCastThenBuff{{0, 0, -1}, {1, 0.95f, 3}};

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    // Each play's zoom, places, sounds, shown children and pool as it stands; the end step gives the
    // camera back for every one that zooms.
    static const std::vector<SkillPlayRow> rows = {
        // Without a ready phase: every target struck once with the full power, one after another, 0.5 s
        // apart from 0.7 s, however many there are, its attack effect (pooled, one per target) 0.2 s before
        // its strike; the play ends 1.2 s after the last effect's strike.
        PlayRowWith(Holding(Pooled(Placed(Testing(Timed(251001, kDeals, StepsFromClip({{0.7f, 1.0f}}), ""),
                                                  kCasterTestedNowhere),
                                          kOnTarget),
                                   0),
                            1.5f),
                    [](SkillPlayRow& p) {
                        p.ready = SkillReadyKind::NONE;
                        p.targetSpacing = 0.5f;
                        p.pool = SkillPoolLayout::PER_TARGET;
                        p.poolAhead = SP_251001::kEffectLead;
                        p.endZoomOut = 0.3f;
                    }),
        // Three strikes after the run (Staging251, which tests the caster again): a quarter, a quarter, a
        // half, 0.8 s, 1.3 s and 1.7 s into its clip, counted from the run's start; its way back a second
        // after the last. Its run zooms onto the way to its target; a flash of its own at each strike, the
        // strikes well over the target.
        PlayRowWith(
            Holding(Pooled(Placed(Testing(Timed(251003, kDeals, {{0.8f, 0.25f}, {0.5f, 0.25f}, {0.4f, 0.5f}}),
                                          kCasterTestedAfterReady),
                                  kScattered),
                           3),
                    1.0f),
            [](SkillPlayRow& p) {
                p.zoom = 0;
                p.hitOrder = 6;
                p.stepsWithClip = true;
            }),
        // Heals its caster by value1 % (Steps251), then the callback.
        PlayRowWith(Holding(Timed(251004, kDeals, StepsFromClip({{0.95f, 1.0f}}), "Skill_2"), 1.5f),
                    [](SkillPlayRow& p) {
                        p.pointZoom = kOntoCaster;
                        p.shownChildren = kCastThenBuff;
                    }),
        // The camera out 0.45 s into the clip, beside the caster as the three hits begin a second later,
        // 0.1 s apart, bouncing hard at each; the cast effect with the clip, behind the caster. The play
        // ends 1.1 s after the last hit.
        PlayRowWith(
            Holding(Pooled(Testing(Timed(251005, kDeals, Volleys(3, 1.0f / 3, 0.1f, OnStepsClock(1.45f)),
                                         "Skill_3", "PF_SPE_BluntHit"),
                                   kCasterTestedNowhere),
                           1),
                    1.1f),
            [](SkillPlayRow& p) {
                p.localZoom = {.x = 200, .y = -50, .seconds = 0.2f, .zoom = 0.9f, .at = 1.45f};
                p.cameraSteps = {{.at = 0.45f, .kind = SkillCameraKind::ZOOM_OUT, .seconds = 0.5f}};
                p.hitBounce = kHardBounce;
                p.shownChildren = {{0, 0, -1}};
            }),
        PlayRowWith(Holding(Timed(251006, kShows, StepsFromClip({{0.95f, 1.0f}}), "Skill_2"), 1.5f),
                    [](SkillPlayRow& p) {
                        p.pointZoom = kOntoCaster;
                        p.shownChildren = kCastThenBuff;
                    }),
        // The callback calls the reinforcements in as the clip starts; they show once it returns, and the
        // play ends 2.4 s into the clip.
        PlayRowWith(Holding(Centered(Timed(251007, kShows, {{0, 1.0f}}, "Skill_3")), 2.4f),
                    [](SkillPlayRow& p) {
                        p.shownChildren = {{0, 0, 3}};
                        p.stepsWithClip = true;
                    }),
        Holding(Large(Pooled(Behind(Placed(Timed(251008, kShows, StepsFromClip({{0.65f, 1.0f}}), "Skill_2"),
                                           kOnTarget)),
                             0)),
                2.0f),
        // Ten volleys 0.2 s apart, from 2.3 s into the clip and a tenth more for each target (Staging251),
        // the camera bouncing lightly at each; the callbacks 0.2 s after the last, and a second later the way
        // off (a tenth longer for each target).
        PlayRowWith(Holding(Impact(Pooled(Timed(251009, kDeals, Volleys(10, 0.1f, 0.2f, OnStepsClock(2.3f)),
                                                "Skill", "PF_SPE_BluntHit"),
                                          0),
                                   OnStepsClock(2.3f) + 10 * 0.2f),
                            1.0f),
                    [](SkillPlayRow& p) { p.hitBounce = kLightBounce; }),
        Holding(Large(Pooled(Behind(Placed(Timed(251010, kDeals, StepsFromClip({{0.65f, 1.0f}}), "Skill_2"),
                                           kOnTarget)),
                             0)),
                2.0f),
        // Five volleys 0.2 s apart from 2.1 s into the clip, with the bolts; the callbacks 0.2 s after the
        // last, as the bolts go, and the end a second later.
        Holding(Impact(Large(Pooled(Shaking(Placed(Timed(251011, kDeals, kBoltVolleys, "Skill",
                                                         "PF_SPE_BossLightningHit"),
                                                   kScattered)),
                                    2)),
                       kAfterBolts),
                1.0f),
        // The cast effect 1.3 s into the clip, half a second before the strike shows on the targets; the end
        // a second after it.
        PlayRowWith(Holding(Pooled(Timed(251012, kShows, StepsFromClip({{1.8f, 1.0f}}), "Skill_2"), 1), 1.0f),
                    [](SkillPlayRow& p) {
                        p.shownChildren = {{0, 1.3f, 50}};
                    }),
        Holding(Impact(Large(Pooled(Shaking(Placed(Timed(251013, kDeals, kBoltVolleys, "Skill",
                                                         "PF_SPE_BossLightningHit"),
                                                   {{0, 50, 0}, {kAround}})),
                                    2)),
                       kAfterBolts),
                1.0f),
        // Its own ready phase ran past the playing list; here it goes through the non-player one. The two
        // cast effects 0.3 s into the clip, the strike on the targets 0.9 s later and the callbacks half a
        // second after it.
        PlayRowWith(
            Impact(Pooled(Behind(Placed(Timed(251014, kShows, StepsFromClip({{1.2f, 1.0f}}), "Skill_2"),
                                        kOnTarget)),
                          2),
                   OnStepsClock(1.7f)),
            [](SkillPlayRow& p) {
                p.shownChildren = {{0, 0.3f, 4}, {1, 0.3f, 4}};
            }),
        Behind(Status(251015, "PF_SPE_AttackUp", 0.7f, 2)),
        Sounding(ByTurns(Flashing(OnEvents(251016, kDeals, "PF_SPE_BiteHit")),
                         {"PF_SPE_BiteHit", "PF_SPE_BossCrawHit"}),
                 {{923047, 0, true}, {922052, 0, true}}),
        Status(251017, "PF_SPE_BuffCancel", 0.7f, 2),
        ByTurns(Flashing(OnEvents(251018, kDeals, "PF_SPE_BossCrawHit")),
                {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}),
        Centered(Placed(Status(251019, "PF_SPE_Reflect", 0.7f, 2.5f), kBeside)),
        Centered(ByTurns(Flashing(OnEvents(251020, kDeals, "PF_SPE_BluntHit")),
                         {"PF_SPE_BluntHit", "PF_SPE_BossBluntHit"})),
        // Heals its caster by value1 % (Steps251), as a status play does its callbacks.
        PlayRowWith(Centered(Status(251021, "PF_EQ_Heal", 0.7f, 2)), [](SkillPlayRow& p) { p.deals = true; }),
        // The freeze and the stun show and land at the last event, striking nobody.
        Centered(
            Placed(Flashing(PerTarget(OnEvents(251022, kShows, "PF_SPE_Freeze"), SkillPoolLayout::LAST_HIT)),
                   {{0, 0, 0}, {{-60, 60, 35, 115}}})),
        Centered(Behind(Status(251023, "PF_SPE_MagicDefenceDown", 0.7f, 2))),
        // The flash of the play's own particle, at the bone point of the weapon's without its offset.
        PlayRowWith(Centered(Placed(OnEvents(251024, kDeals, "PF_SPE_BossBluntHit"), kClose)),
                    [](SkillPlayRow& p) { p.flash = SkillFlash::OWN; }),
        Centered(Behind(Status(251025, "PF_SPE_AttackUp", 0.7f, 2))),
        Centered(Flashing(OnEvents(251026, kDeals, "PF_SPE_BossCrawHit"))),
        Centered(Behind(Status(251027, "PF_SPE_SpeedUp", 0.7f, 2))),
        Flashing(OnEvents(251028, kDeals, "PF_SPE_BossCrawHit")),
        Centered(Behind(Status(251029, "PF_SPE_AttackDown", 0.7f, 2))),
        // Ten strikes on a timer, no clip. The sky over the caster with the clip, 165 up; the rain a second
        // later, high over the field.
        PlayRowWith(
            Pooled(Shaking(Placed(Timed(251030, kDeals, Volleys(10, 0.1f, 0.2f, 1.1f), ""), kScattered)), 2),
            [](SkillPlayRow& p) {
                p.shownChildren = {{0, 0, 3, SkillChildPlace::LOCAL, {0, 165, 0}},
                                   {1, 1.0f, 60, SkillChildPlace::ORIGIN, {450, 1050, 0}}};
            }),
        Behind(Status(251031, "PF_SPE_DefenceUp", 0.7f, 2)),
        Placed(OnEvents(251032, kDeals, "PF_SPE_BossBluntHit"), kClose),
        Placed(PerTarget(OnEvents(251033, kShows, "PF_SPE_BluntHit"), SkillPoolLayout::LAST_HIT),
               {{0, 75, 0}, {{-60, 60, -15, 45}}}),
        PerTarget(OnEvents(251034, kDeals, "PF_SPE_BluntHit"), SkillPoolLayout::PER_TARGET),
        Centered(Status(251035, "PF_SPE_BuffCancel", 1.0f, 1.5f)),
        PlayRowWith(
            Pooled(Centered(Sounding(OnEvents(251036, kDeals, ""), {{923046, 0, true}, {922052, 0, true}})),
                   1),
            [](SkillPlayRow& p) { p.flash = SkillFlash::OWN; }),
        Centered(Status(251037, "PF_SPE_DeepWound", 1.0f, 2)),
        Pooled(Centered(Flashing(OnEvents(251038, kDeals, ""))), 1),
        Centered(Behind(Status(251039, "PF_SPE_DefenceDown", 1.2f, 1.5f))),
        Centered(Sounding(Flashing(OnEvents(251040, kDeals, "PF_SPE_BossBluntHit")),
                          {{923048, 0, true}, {922053, 0, true}})),
        Centered(Behind(Status(251041, "PF_SPE_AttackUp", 1.2f, 1.5f))),
        // Each event's share lands in two ticks 0.15 s apart (Steps251).
        Centered(Flashing(OnEvents(251042, kDeals, "PF_SPE_BossDrillHit"))),
        Centered(Placed(Status(251043, "PF_SPE_Poison", 0.7f, 2), {{0, 75, 0}, {}})),
        Sounding(OnEvents(251044, kDeals, "PF_SPE_BossWebHit"), {{923049, 0, true}}),
        Centered(Behind(Status(251045, "PF_SPE_MagicDefenceDown", 0.7f, 2))),
        Centered(OnEvents(251046, kDeals, "PF_SPE_BossWebHit")),
        Behind(Status(251047, "PF_SPE_Paralysis", 1.2f, 1.5f)),
        Placed(OnEvents(251048, kDeals, "PF_SPE_BossLightningHit"), kClose),
        Status(251049, "PF_EQ_Heal", 1.2f, 1.5f),
        Placed(OnEvents(251050, kDeals, "PF_SPE_BossLightningHit"), kClose),
        // The callback calls the reinforcements in a second after the ready phase; the end 2.4 s later.
        Holding(Timed(251051, kShows, StepsFromClip({{1.0f, 1.0f}}), ""), 2.4f),
        ByTurns(OnEvents(251052, kDeals, "PF_SPE_BossCrawHit"),
                {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}),
        Behind(Status(251053, "PF_SPE_AttackUp", 1.2f, 1.5f)),
        ByTurns(OnEvents(251054, kDeals, "PF_SPE_BossCrawHit"),
                {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}),
        Behind(Status(251055, "PF_SPE_AllDefenceUp", 1.2f, 1.5f)),
        Centered(ByTurns(Placed(OnEvents(251056, kDeals, "PF_SPE_BluntHit"), kByTurns),
                         {"PF_SPE_BluntHit", "PF_SPE_BossBluntHit"})),
        Placed(Status(251057, "PF_SPE_Endurance", 1.2f, 2.5f), kBeside),
        Placed(Status(251058, "PF_EQ_Cure", 1.2f, 2.5f), kBeside),
        Centered(Sounding(Placed(OnEvents(251063, kDeals, "PF_SPE_GunHit"), kByTurns), {{923050, 0, true}})),
        Centered(Sounding(OnEvents(251064, kDeals, "PF_SPE_GunHit"), {{923050, 0, true}})),
        Behind(Status(251067, "PF_SPE_AttackUp", 1.2f, 1.5f)),
        Status(251068, "PF_EQ_Heal", 1.2f, 1.5f),
        Centered(Behind(Status(251069, "PF_SPE_MagicDefenceUp", 1.0f, 1.5f))),
        Centered(Sounding(Placed(OnEvents(251070, kDeals, "PF_SPE_GunHit"), kByTurns),
                          {{923051, 0, true}, {922054, 0, true}})),
        Centered(Behind(Status(251071, "PF_SPE_DefenceUp", 1.0f, 1.5f))),
        Centered(Placed(OnEvents(251072, kDeals, "PF_SPE_GunHit"), kByTurns)),
        // No ready phase: "Ready" as the use starts, then "Ready_Idle"; the beams charge and the clip
        // "Skill" comes 4.5 s in (Steps251, which tests the caster on the way), five ticks of the full
        // power that ignore defence 0.1 s apart from 5 s, and the end 1.6 s after the last.
        PlayRowWith(
            Holding(Testing(Timed(251073, kDeals, Volleys(5, 1.0f, 0.1f, OnStepsClock(5.0f)), "Ready"),
                            kCasterTestedAtStart),
                    1.6f),
            [](SkillPlayRow& p) {
                p.ready = SkillReadyKind::NONE;
                p.loopClip = "Ready_Idle";
            }),
    };
    return rows;
}

}  // namespace family251
