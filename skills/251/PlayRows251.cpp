#include "skills/251/Family251.h"

#include <vector>

namespace family251 {
namespace {

constexpr bool kDeals = true, kShows = false;
// The timed steps begin this long after the clip starts.
constexpr float kFirstStepLead = 0.1f;

// `n` hits of `share` each, `wait` apart (the first `first` after the clip starts).
std::vector<SkillTimedHit> Volleys(int n, float share, float wait, float first) {
    std::vector<SkillTimedHit> hits;
    for (int i = 0; i < n; ++i) hits.push_back({i == 0 ? first : wait, share});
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

// Where a use tests that its caster still stands, when not after its ready phase and at every step.
SkillPlayRow Testing(SkillPlayRow r, SkillCasterTests tests) {
    r.casterTests = tests;
    return r;
}

// A status shown on every target `lead` seconds after the ready phase; the callbacks 0.5 s later. The
// caster plays no clip.
SkillPlayRow Status(int id, std::string_view statusTemplate, float lead) {
    SkillPlayRow r = Timed(id, kShows, {{lead + 0.5f, 1.0f}}, "", statusTemplate);
    r.hitPlace = kOnTarget;
    return r;
}

}  // namespace

std::span<const SkillPlayRow> PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        std::vector<SkillPlayRow> r = {
            // Every target struck once with the full power, one after another, however many there are.
            Testing(Timed(251001, kDeals, {{0.7f, 1.0f}}, ""), kCasterTestedNowhere),
            // Three strikes: a quarter, a quarter, a half; the caster tested again once it has run
            // (Staging251).
            Testing(Timed(251003, kDeals, {{0.8f, 0.25f}, {0.5f, 0.25f}, {0.4f, 0.5f}}), kCasterTestedAfterReady),
            // Heals its caster by value1 % (Steps251), then the callback.
            Timed(251004, kDeals, {{0.95f, 1.0f}}, "Skill_2"),
            Testing(Timed(251005, kDeals, Volleys(3, 1.0f / 3, 0.1f, 1.45f), "Skill_3", "PF_SPE_BluntHit"), kCasterTestedNowhere),
            Timed(251006, kShows, {{0.95f, 1.0f}}, "Skill_2"),
            // The callback calls the reinforcements in; they show once it returns.
            Timed(251007, kShows, {{0.1f, 1.0f}}, "Skill_3"),
            Timed(251008, kShows, {{0.65f, 1.0f}}, "Skill_2"),
            Timed(251009, kDeals, Volleys(10, 0.1f, 0.2f, 2.5f), "Skill", "PF_SPE_BluntHit"),
            Timed(251010, kDeals, {{0.65f, 1.0f}}, "Skill_2"),
            Timed(251011, kDeals, Volleys(5, 0.2f, 0.2f, 2.1f), "Skill", "PF_SPE_BossLightningHit"),
            Timed(251012, kShows, {{1.8f, 1.0f}}, "Skill_2"),
            Timed(251013, kDeals, Volleys(5, 0.2f, 0.2f, 2.1f), "Skill", "PF_SPE_BossLightningHit"),
            // Its own ready phase ran past the playing list; here it goes through the non-player one.
            Timed(251014, kShows, {{1.7f, 1.0f}}, "Skill_2"),
            Status(251015, "PF_SPE_AttackUp", 0.7f),
            Flashing(OnEvents(251016, kDeals, "PF_SPE_BiteHit")),
            Status(251017, "PF_SPE_BuffCancel", 0.7f),
            Flashing(OnEvents(251018, kDeals, "PF_SPE_BossCrawHit")),
            Status(251019, "PF_SPE_Reflect", 0.7f),
            Flashing(OnEvents(251020, kDeals, "PF_SPE_BluntHit")),
            // Heals its caster by value1 % (Steps251).
            Timed(251021, kDeals, {{1.2f, 1.0f}}, "", "PF_EQ_Heal"),
            // The freeze and the stun show and land at the last event, striking nobody.
            Flashing(PerTarget(OnEvents(251022, kShows, "PF_SPE_Freeze"), SkillPoolLayout::LAST_HIT)),
            Status(251023, "PF_SPE_MagicDefenceDown", 0.7f),
            OnEvents(251024, kDeals, "PF_SPE_BossBluntHit"),
            Status(251025, "PF_SPE_AttackUp", 0.7f),
            Flashing(OnEvents(251026, kDeals, "PF_SPE_BossCrawHit")),
            Status(251027, "PF_SPE_SpeedUp", 0.7f),
            Flashing(OnEvents(251028, kDeals, "PF_SPE_BossCrawHit")),
            Status(251029, "PF_SPE_AttackDown", 0.7f),
            // Ten strikes on a timer, no clip.
            Timed(251030, kDeals, Volleys(10, 0.1f, 0.2f, 1.1f), ""),
            Status(251031, "PF_SPE_DefenceUp", 0.7f),
            OnEvents(251032, kDeals, "PF_SPE_BossBluntHit"),
            PerTarget(OnEvents(251033, kShows, "PF_SPE_BluntHit"), SkillPoolLayout::LAST_HIT),
            PerTarget(OnEvents(251034, kDeals, "PF_SPE_BluntHit"), SkillPoolLayout::PER_TARGET),
            Status(251035, "PF_SPE_BuffCancel", 1.0f),
            OnEvents(251036, kDeals, ""),
            Status(251037, "PF_SPE_DeepWound", 1.0f),
            Flashing(OnEvents(251038, kDeals, "")),
            Status(251039, "PF_SPE_DefenceDown", 1.2f),
            Flashing(OnEvents(251040, kDeals, "PF_SPE_BossBluntHit")),
            Status(251041, "PF_SPE_AttackUp", 1.2f),
            // Each event's share lands in two ticks 0.15 s apart (Steps251).
            Flashing(OnEvents(251042, kDeals, "PF_SPE_BossDrillHit")),
            Status(251043, "PF_SPE_Poison", 0.7f),
            OnEvents(251044, kDeals, "PF_SPE_BossWebHit"),
            Status(251045, "PF_SPE_MagicDefenceDown", 0.7f),
            OnEvents(251046, kDeals, "PF_SPE_BossWebHit"),
            Status(251047, "PF_SPE_Paralysis", 1.2f),
            OnEvents(251048, kDeals, "PF_SPE_BossLightningHit"),
            Status(251049, "PF_EQ_Heal", 1.2f),
            OnEvents(251050, kDeals, "PF_SPE_BossLightningHit"),
            // The callback calls the reinforcements in.
            Timed(251051, kShows, {{1.0f, 1.0f}}, ""),
            OnEvents(251052, kDeals, "PF_SPE_BossCrawHit"),
            Status(251053, "PF_SPE_AttackUp", 1.2f),
            OnEvents(251054, kDeals, "PF_SPE_BossCrawHit"),
            Status(251055, "PF_SPE_AllDefenceUp", 1.2f),
            OnEvents(251056, kDeals, "PF_SPE_BluntHit"),
            Status(251057, "PF_SPE_Endurance", 1.2f),
            Status(251058, "", 1.2f),
            OnEvents(251063, kDeals, "PF_SPE_GunHit"),
            OnEvents(251064, kDeals, "PF_SPE_GunHit"),
            Status(251067, "PF_SPE_AttackUp", 1.2f),
            Status(251068, "PF_EQ_Heal", 1.2f),
            Status(251069, "PF_SPE_MagicDefenceUp", 1.0f),
            OnEvents(251070, kDeals, "PF_SPE_GunHit"),
            Status(251071, "PF_SPE_DefenceUp", 1.0f),
            OnEvents(251072, kDeals, "PF_SPE_GunHit"),
            // Five ticks of the full power that ignore defence, after the beams' charge (Steps251).
            Timed(251073, kDeals, Volleys(5, 1.0f, 0.1f, 4.4f), "Skill"),
        };
        for (SkillPlayRow& row : r) {
            switch (row.id) {
                // The plays that zoom in on their strike or their caster; the end step gives the camera
                // back for every one of them.
                case 251001: row.targetSpacing = 0.5f; break;
                case 251003: row.zoom = 0; break;  // its run zooms onto the way to its target
                case 251004:
                case 251006:
                    // Onto 40 % of the way to the caster, as the heal or buff shows.
                    row.pointZoom = {.at = SkillZoomAt::CASTER, .toward = 0.4f, .seconds = 0.2f, .zoom = 0.85f,
                                     .raise = true, .mainOnly = false, .moment = kFirstStepLead + 0.95f};
                    break;
                // Beside the caster as the three hits begin.
                case 251005: row.localZoom = {.x = 200, .y = -50, .seconds = 0.2f, .zoom = 0.9f, .at = kFirstStepLead + 1.45f}; break;
                default: break;
            }
            switch (row.id) {
                case 251024:
                case 251032:
                case 251048:
                case 251050: row.hitPlace = kClose; break;
                case 251056:
                case 251063:
                case 251070:
                case 251072: row.hitPlace = kByTurns; break;
                case 251022: row.hitPlace = {{0, 0, 0}, {{-60, 60, 35, 115}}}; break;
                case 251033: row.hitPlace = {{0, 75, 0}, {{-60, 60, -15, 45}}}; break;
                case 251003:
                case 251011:
                case 251030: row.hitPlace = kScattered; break;
                case 251013: row.hitPlace = {{0, 50, 0}, {kAround}}; break;
                case 251043: row.hitPlace = {{0, 75, 0}, {}}; break;
                case 251019:
                case 251057:
                case 251058: row.hitPlace = {{-45, 45, 0}, {}}; break;
                case 251001:
                case 251008:
                case 251010:
                case 251014:
                case 251021: row.hitPlace = kOnTarget; break;
                default: break;
            }
            // The camera bounces a random way after each hit's targets: hard at the three blows, lightly
            // through the ten volleys.
            if (row.id == 251005) row.hitBounce = {.distance = 35, .seconds = 0.08f, .count = 1};
            if (row.id == 251009) row.hitBounce = {.distance = 5, .seconds = 0.1f, .count = 2};
            // The volleys on a timer shake the camera as the event strikes do.
            if (row.id == 251011 || row.id == 251013 || row.id == 251030) {
                row.shake = 15;
                row.shakeSeconds = 0.15f;
            }
            // The hit effects by turn: bites and claws, blunt and great blunt hits.
            switch (row.id) {
                case 251016: row.hitEffectTurns = {"PF_SPE_BiteHit", "PF_SPE_BossCrawHit"}; break;
                case 251018:
                case 251052:
                case 251054: row.hitEffectTurns = {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}; break;
                case 251020:
                case 251056: row.hitEffectTurns = {"PF_SPE_BluntHit", "PF_SPE_BossBluntHit"}; break;
                default: break;
            }
            switch (row.id) {
                case 251016: row.hitSounds = {{923047, 0, true}, {922052, 0, true}}; break;
                case 251036: row.hitSounds = {{923046, 0, true}, {922052, 0, true}}; break;
                case 251040: row.hitSounds = {{923048, 0, true}, {922053, 0, true}}; break;
                case 251044: row.hitSounds = {{923049, 0, true}}; break;
                case 251063:
                case 251064: row.hitSounds = {{923050, 0, true}}; break;
                case 251070: row.hitSounds = {{923051, 0, true}, {922054, 0, true}}; break;
                default: break;
            }
            // The flash of the play's own particle, at the bone point of the weapon's without its offset.
            if (row.id == 251024 || row.id == 251036) row.flash = SkillFlash::OWN;
            // The cast effect shows with the clip, the buff or heal effect with the strike.
            if (row.id == 251004 || row.id == 251006) row.shownChildren = {{0, 0, -1}, {1, kFirstStepLead + 0.95f, 3}};
            // The cast effect half a second before the strike shows on the targets.
            if (row.id == 251012) row.shownChildren = {{0, kFirstStepLead + 1.3f, 50}};
            // The two cast effects, 0.3 s into the clip.
            if (row.id == 251014) row.shownChildren = {{0, 0.3f, 4}, {1, 0.3f, 4}};
            // A flash of its own at each of the three strikes.
            if (row.id == 251003) row.shownChildren = {{0, kFirstStepLead + 0.8f, 2}, {1, kFirstStepLead + 1.3f, -1}, {2, kFirstStepLead + 1.7f, 3}};
            // The cast effect with the clip, behind the caster.
            if (row.id == 251005) row.shownChildren = {{0, 0, -1}};
            if (row.id == 251007) row.shownChildren = {{0, 0, 3}};
            // The sky over the caster with the clip, 165 up; the rain a second later, high over the field.
            if (row.id == 251030)
                row.shownChildren = {{0, 0, 3, SkillChildPlace::LOCAL, {0, 165, 0}},
                                     {1, 1.0f, 60, SkillChildPlace::ORIGIN, {450, 1050, 0}}};
            // The ready effect at the play's origin, not under the caster's pelvis.
            switch (row.id) {
                case 251007: case 251019: case 251020: case 251021: case 251022: case 251023: case 251024:
                case 251025: case 251026: case 251027: case 251029: case 251035: case 251036: case 251037:
                case 251038: case 251039: case 251040: case 251041: case 251042: case 251043: case 251045:
                case 251046: case 251056: case 251063: case 251064: case 251069: case 251070: case 251071:
                case 251072: row.readyCentered = true; break;
                default: break;
            }
            // The copies whose first part is drawn behind their target; 251003's strikes well over it.
            switch (row.id) {
                case 251008: case 251010: case 251014: case 251015: case 251023: case 251025: case 251027:
                case 251029: case 251031: case 251039: case 251041: case 251045: case 251047: case 251053:
                case 251055: case 251067: case 251069: case 251071: row.hitPartBehind = true; break;
                case 251003: row.hitOrder = 6; break;
                default: break;
            }
            // The strikes shown half as large again.
            if (row.id == 251008 || row.id == 251010 || row.id == 251011 || row.id == 251013) row.poolScale = 1.5f;
            // The plays on a template of their own pool the child that shows their strike on each target.
            switch (row.id) {
                case 251001:  // the first attack effect, one per target
                case 251008:
                case 251009:
                case 251010: row.hitEffectChild = 0; break;
                case 251005:
                case 251012:
                case 251036:
                case 251038: row.hitEffectChild = 1; break;
                case 251011:
                case 251013:
                case 251014:
                case 251030: row.hitEffectChild = 2; break;
                case 251003: row.hitEffectChild = 3; break;
                default: break;
            }
        }
        return r;
    }();
    return rows;
}

}  // namespace family251
