// The staging of the 261 plays as the staging watch tells it, each play on its template from the skill
// bundle, made and used through its skill's logic on the small field: the caster's clip with its pace, the
// back and loop clips as they take over, the special background on and off, the camera's calls, the parts
// and marks shown with their places and hidden, and the sounds, each at its moment after the clip starts.
// One table of the plays and their moments; a moment is a line of its kind that holds its detail, told
// at that time (or at any time, for a clip whose length the play leaves to its figure).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillStagingWatch.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "skills/261/BeatPlays261.h"
#include "skills/261/StepPlays261.h"
#include "skills/261/TimedPlays261.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using engine::Vector3;

// Any negative value would work the same, since the readers test only the sign. In a play's
// `moments` it drops the time check, so a matching line at any time will do. In its `never` list
// it does the opposite of relaxing: a matching line from the clip's start onward fails the test
// however late it comes.
constexpr double kAny = -1;  // a moment whose time the play leaves to its figure's clips

// One expected line. `at` counts seconds from the caster's clip that starts the play's clock, not
// from the start of the use, and `kind` must equal the told kind exactly. `detail` is a set of
// fragments split by `|` which `Holds` looks for, so it may leave out parts of the line that do
// not matter, such as the rest of a shake's settings.
struct Moment {
    double at;
    std::string kind;
    std::string detail;  // the line holds it
};

// One line as the watch told it. Unlike in `Moment`, `at` is the engine's own running time, so a
// reader must subtract the clip's start before comparing the two.
struct Told {
    double at;
    std::string kind, detail;
};

// Sets up one caster, two more allies and three enemies at fixed places, and turns one use of a
// skill into a list of told lines through `Watched`. The tests that need to look at objects or
// clips themselves drive the logic by hand with the same field. The places and clip lengths chosen
// here are built into the numbers of the table below, so a change to them means working those
// numbers out again.
class Staging261Test : public skilltest::SkillFamilyFixture {
  protected:
    // The plays' own classes again: the family tests put recording stand-ins under some of their names.
    static void OwnClasses() {
        // The registry is global and outlives a single test, so what is registered here stays in
        // force for tests that run later in the same process. The name strings are the keys a
        // class is found by, so each must carry the id of the play it serves.
        auto& r = engine::ComponentRegistry::Global();
        using namespace family261_timed;
        r.Register<SP_261003>("SP_261003");
        r.Register<SP_261008>("SP_261008");
        r.Register<SP_261011>("SP_261011");
        r.Register<SP_261012>("SP_261012");
        r.Register<SP_261015>("SP_261015");
        r.Register<SP_261017>("SP_261017");
        r.Register<SP_261018>("SP_261018");
        r.Register<SP_261021>("SP_261021");
        r.Register<SP_261023>("SP_261023");
        r.Register<SP_261024>("SP_261024");
        r.Register<SP_261026>("SP_261026");
        r.Register<SP_261027>("SP_261027");
        r.Register<SP_261078>("SP_261078");
        r.Register<SP_261080>("SP_261080");
        r.Register<SP_261086>("SP_261086");
        r.Register<SP_261087>("SP_261087");
        r.Register<SP_261089>("SP_261089");
        r.Register<SP_261090>("SP_261090");
        r.Register<SP_261093>("SP_261093");
        r.Register<SP_261095>("SP_261095");
        r.Register<SP_261098>("SP_261098");
        r.Register<SP_261099>("SP_261099");
        r.Register<SP_261101>("SP_261101");
        r.Register<SP_261102>("SP_261102");
        r.Register<SP_261105>("SP_261105");
        // These plays have no class of their own: one shared class is registered under each of
        // their names. A play that gains its own class has to leave this list, or a later
        // registration here would take its name back to the shared one.
        for (int id : {261005, 261009, 261029, 261081, 261083, 261084, 261096, 261107, 261111, 261117, 261118,
                       261122, 261129})
            r.Register<TableSkillPlay>("SP_" + std::to_string(id));
        // These are written with their namespace in full, as the `using` above brings in only the
        // timed family's names.
        r.Register<family261_steps::SP_261114>("SP_261114");
        r.Register<family261_steps::SP_261119>("SP_261119");
        r.Register<family261_steps::SP_261120>("SP_261120");
        r.Register<family261_steps::SP_261126>("SP_261126");
        r.Register<family261_steps::SP_261132>("SP_261132");
        r.Register<family261_steps::SP_261123>("SP_261123");
        r.Register<family261_steps::SP_261108>("SP_261108");
        r.Register<family261_steps::SP_261110>("SP_261110");
        r.Register<family261_steps::SP_261130>("SP_261130");
        r.Register<family261_steps::SP_261141>("SP_261141");
        r.Register<family261_steps::SP_261142>("SP_261142");
        r.Register<family261_steps::SP_261145>("SP_261145");
        r.Register<family261_steps::SP_261147>("SP_261147");
        // This runs after the step classes, so an id put in this list wins over a class registered
        // for it further up.
        for (int id : {261129, 261133, 261148, 261014, 261020, 261092, 261116, 261125})
            r.Register<TableSkillPlay>("SP_" + std::to_string(id));
    }
    // The order matters. The base makes the field the units stand on, the classes must be in place
    // before any skill is used, and the staging watch comes last because it is built from the
    // finished field.
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        OwnClasses();
        // Half health leaves room for heals to land. The caster gets no place of her own here,
        // unlike the other units, so the places written with `At(c)` follow wherever the fixture
        // puts her.
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.5f, .attack = 1000});
        // Needs the caster from the line above, since it puts a figure on her. The table test
        // calls it again for each play with that play's own clip length, so this 1 s is what the
        // other tests run on.
        CasterClips(1.0f);
        // The caster is the first entry, so a skill used on `allies` reaches her too and the table
        // can expect a mark on her own place. The loops over the others rely on this and start at
        // 1.
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        // Starting at 1 keeps the caster's larger clip set, which was given to her just before.
        // The 0.8 s of "2_Music" is the length of the dance that the test of 261081 watches begin
        // and end.
        for (size_t i = 1; i < allies.size(); ++i)
            Figure(allies[i], {{"Idle_Battle", 1, {}}, {"2_Music", 0.8f, {}}, {"2_Touch_Rub", 0.8f, {}}});
        // The large health lets an enemy stand through a play of many hits. The positions 0, 1 and
        // 2 follow the order of the vector, so `foes[2]` is the one at the third place, which
        // 261012 is expected to leave without a mark.
        for (int i = 0; i < 3; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i, .maxHp = 100000}));
        // Several camera moves in the table are worked out from these places. For 261006 the
        // target is this ally at (-450, 40), and the expected scroll of (-315, 20) is seven tenths
        // of its x and half of its y.
        allies[1]->transform()->SetLocalPosition({-450, 40, 0});
        allies[2]->transform()->SetLocalPosition({-600, -40, 0});
        // This gives (300, 0), (450, 40) and (600, 80), so no two enemies share an x or a y and a
        // mark on the wrong one cannot match. Literal places in the table rest on these: in 261082
        // the caster is expected at (200, 40), 250 short of the middle enemy, and the camera at
        // (325, 40), halfway between the two.
        for (size_t i = 0; i < foes.size(); ++i)
            foes[i]->transform()->SetLocalPosition(
                {300.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
        // The field gets the same list the tests use as targets, with the caster in front.
        field()->battleUnitCtrList_Main = allies;
        RememberRatios();
        // Made in place here and not as a plain member, because the field it needs exists only
        // once the base's set-up has run.
        staging_.emplace(field());
    }
    // Taken down in the reverse of the set-up. The callback goes first, so nothing told while the
    // objects are being cleared can reach a lambda of a finished test, then the watch goes while
    // the field it was built from is still there, and the base comes last.
    void TearDown() override {
        skillstaging::Watch({});
        staging_.reset();
        SkillFamilyFixture::TearDown();
    }

    // The caster's skill clips `length` seconds long, its back clips short.
    void CasterClips(float length) {
        // The list is built anew on each call and handed over whole, so a clip missing from it is
        // missing for the play as well. A play added to the table with a clip name not listed here
        // needs that name added first.
        std::vector<Clip> clips;
        // Case counts: some plays ask for "Skill" and others, such as 261083 and 261084, for
        // "skill", so both are listed. These clips carry no events, and only their length varies
        // between plays.
        for (const char* clip : {"Skill", "Skill_1", "Skill_2", "Skill_3", "skill", "Skill2", "Buff"})
            clips.push_back({clip, length, {}});
        // These stay at 0.4 s whatever `length` is. A play that goes on to its idle when the back
        // clip is over therefore does so soon: 261026 starts its back clip at 0.9 s and must not
        // show an idle before that.
        for (const char* clip : {"Skill_Back", "Skill_2_Back", "skill_Back", "Back"})
            clips.push_back({clip, 0.4f, {}});
        for (const char* clip :
             {"Ready", "Ready_2", "Ready2", "Idle_Battle", "Idle", "Idle_1", "Idle_2", "Run"})
            clips.push_back({clip, 1.0f, {}});
        // The normal attack's clip, its hit at 0.4 s.
        clips.push_back({"Attack", 1.0f, {{"Hit", 0.4f}}});
        // The clips must be complete before this call, as it is what gives them to the caster.
        Figure(caster, clips);
    }
    // A unit's place in the battle's space, moved by (x, y), as the lines write it.
    std::string At(BattleUnitCtr* u, float x = 0, float y = 0) const {
        return " at " + skillstaging::Place(InScene(u->transform()->position()) + Vector3{x, y, 0});
    }
    // For a point given in world units, not a unit's place plus an offset. 261005 uses it to
    // expect its large effect one world unit above the origin, which `InScene` turns into the
    // battle's own scale.
    std::string At(Vector3 world) const { return " at " + skillstaging::Place(InScene(world)); }
    // Turns a world point into the field's local space, the space the told lines are written in,
    // so expected and told places can be compared as text. The cast is there because `field()`
    // cannot be called on a const object, and the call through it only reads the transform.
    Vector3 InScene(Vector3 world) const {
        return const_cast<Staging261Test*>(this)->field()->transform()->InverseTransformPoint(world);
    }

    // One use of the skill through its logic on those targets, watched to a while after its end.
    std::vector<Told> Watched(int id, const std::vector<BattleUnitCtr*>& targets) {
        // Collects every line from the making of the logic to four seconds after the play is done.
        // It is returned as it stands, with engine times, since only the caller knows which clip
        // starts the clock.
        std::vector<Told> told;
        // The kind and detail arrive as views, so they are copied into strings here, as the list
        // is read long after the call that told them. The lambda holds the local list by
        // reference, which ties it to this one use.
        skillstaging::Watch([&](std::string_view kind, std::string_view detail) {
            told.push_back({engine::Time::timeAsDouble(), std::string(kind), std::string(detail)});
        });
        // The callback is set before the logic is made, so lines told while it is being made are
        // kept too. They come before the clock starts, and the table test leaves them out of its
        // checks on lines that must not come.
        TableSkillInfo* logic = Logic(id, Skill(id));
        if (!logic)
            return told;
        // Set through its address by the coroutine below, so it has to outlive that coroutine's
        // run. That is why it lives in this function, which waits for it.
        bool done = false;
        // Only starts the use; nothing is played through until the clock is moved on below.
        logic->StartCoroutine(Drive(logic, targets, &done));
        // An expectation and not an assertion, so a play that is not done within 20 s fails the
        // test but still returns its lines, and the caller's messages can show how far it came.
        EXPECT_TRUE(RunUntil(
            [&] {
                // The sample is taken before `done` is read, so the state in which the play
                // finishes is still looked at. It stands in the polled condition in order to run
                // each time the condition is tried, which gives lines their time to within a
                // frame.
                skillstaging::Sample();
                return done;
            },
            20));
        // 240 steps of a sixtieth make 4 s after the end, because some parts outlast the play.
        // 261005 ends at 2.1 s but hides its large effect at 3.6 s, and 261083 ends at 3.9 s and
        // hides its aura at 4.9 s. Without this stretch those lines would be reported as missing.
        for (int i = 0; i < 240; ++i) {
            // One frame at a time, with a sample after each. A single run of 4 s would leave one
            // sample at its end and put every sampled change at that moment.
            RunSeconds(1.0 / 60);
            skillstaging::Sample();
        }
        // The callback has to go before the list it refers to is returned, and before the logic is
        // destroyed, so that parts cleared away with it are not told as if the play had hidden
        // them.
        skillstaging::Watch({});
        // Each use makes its own logic, so it is removed here and does not act in the next play of
        // the loop.
        engine::Destroy(logic);
        // Gives the destroyed logic and whatever still runs a few frames to go before the next use
        // starts on the same field.
        RunSeconds(0.1);
        return told;
    }

    // Empty until `SetUp` has a field to build it from, and emptied again in `TearDown` before
    // that field goes.
    std::optional<skilltest::StagingWatch> staging_;
};

// Whether a line holds every part of `parts` ("A|B": both A and B).
bool Holds(const std::string& line, const std::string& parts) {
    // Start of the part being looked for. Each part is searched from the start of the line, so the
    // parts may stand in any order and may overlap. An empty string, as after a closing `|`, is
    // found in any line and so adds no condition.
    size_t from = 0;
    for (;;) {
        const size_t bar = parts.find('|', from);
        // With no further `|`, the count is npos and `substr` takes the rest. In
        // "SP_261005/LargeEffect| at (...)" the first `|` is at index 21, so the first part is the
        // 21 characters before it, and the second starts at 22 with the space of " at ". One part
        // not found settles the answer, and the rest are not looked at.
        if (line.find(parts.substr(from, bar == std::string::npos ? bar : bar - from)) == std::string::npos)
            return false;
        // This was the last part, and it was found as all before it were. The check comes after
        // the search, so a text without any `|` is still looked for once, as a whole.
        if (bar == std::string::npos)
            return true;
        // Steps over the separator. When the `|` is the last character, this equals the length of
        // the text, which `substr` accepts and answers with an empty string.
        from = bar + 1;
    }
}

// Writes the whole list for failure messages, one line each, with times counted from `t0` so they
// can be held against the table. A caller with no clock passes 0 and gets engine times. A line
// told before the clip started shows a negative time.
std::string All(const std::vector<Told>& told, double t0) {
    std::string out;
    for (const auto& t : told)
        out += std::to_string(t.at - t0) + " " + t.kind + " " + t.detail + "\n";
    return out;
}

// Runs each entry of the table as one use on the same field, finds the caster's clip that starts
// its clock, then checks that each expected line came near its time and that no forbidden line
// came too early. Failures are gathered rather than ending the test, so one run reports on all the
// plays.
TEST_F(Staging261Test, EachPlaysStagingComesAtItsMoments) {
    // Kept in a local of the whole test because the plays are made from its templates one after
    // another inside the loop.
    skilltest::SkillBundleTemplates bundle;
    // Short names for the units keep the table's rows readable. They are taken once, before the
    // first play, and the same units then serve the whole table.
    BattleUnitCtr* c = caster;
    BattleUnitCtr* a1 = allies[1];
    BattleUnitCtr* a2 = allies[2];
    BattleUnitCtr* f0 = foes[0];
    BattleUnitCtr* f1 = foes[1];
    BattleUnitCtr* f2 = foes[2];
    // A play for one enemy is aimed at the middle one and not at the first, so a play that took
    // the first enemy of the field instead would be seen by its place. `kAllies` includes the
    // caster, while `kAlly` does not.
    const std::vector<BattleUnitCtr*> kFoes = foes, kAllies = allies, kMain = {f1}, kAlly = {a1};
    // One play with its expected lines. The last two fields have defaults, so most rows stop after
    // the moments. A row that needs its own clip length must also write out the `never` list
    // before it.
    struct Case {
        int id;
        std::vector<BattleUnitCtr*> targets;
        // Compared with the start of the told line, not the whole of it. "caster Skill speed 1"
        // does not match the start of a "caster Skill_2 speed 1" line, but it would match one that
        // goes on as "speed 1.4" or "speed 1 loop", so the pace is worth writing in full where it
        // is part of the check.
        std::string clip;  // the caster's skill clip line that starts the clock
        // The order of the entries does not matter, as each is looked for in the whole list by
        // itself. Two entries may be met by the same told line. Where a play says the same thing
        // twice, as 261027 does with its zoom out at 4.05 and 4.65, the times are what make both
        // needed.
        std::vector<Moment> moments;
        // With a time, the entry sets an earliest moment: 261083 may go to "Idle_Battle" from 3.4
        // s on, which catches an idle that cuts in ahead of the back clip. It does not require the
        // line to come at all. An expected line that must come as well belongs in `moments`.
        std::vector<Moment> never = {};  // lines that must not come before their time (kAny: not at all)
        // 261015 sets this to 3. Its pace drops at 1.2 s and picks up again at 2.0 s, and a clip
        // of 1 s would be over before the first of these.
        float clipLength = 1;            // of the caster's skill clip
    };
    // The places are turned into text here, while the units stand where the set-up put them and
    // before the first play moves anyone. Scattered places written as plain numbers also depend on
    // the seed set in the loop: for 261128 the hit at (462, 146) is 12 across and 106 up from the
    // middle enemy at (450, 40). Times are seconds of play, and a play's row has to name the lines
    // as the watch words them, down to the decimals.
    const Case cases[] = {
        // Ally support: the marks on the units' own places ahead of the callback.
        {261005,
         kAllies,
         "caster Skill speed 1",
         {{0, "shown", "SP_261005/LargeEffect|" + At(Vector3{0, 1, 0})},
          {0.4, "shown", "SP_261005/FieldEffect"},
          {0.4, "shown", "TargetEffect|" + At(c)},
          {0.4, "shown", "TargetEffect|" + At(a1)},
          {0.4, "shown", "TargetEffect|" + At(a2)},
          {2.1, "end", "caster SP_261005"},
          {3.6, "hidden", "SP_261005/LargeEffect"}}},
        {261006,
         kAlly,
         "caster Skill speed 1",
         // The summon on the one it brings back, the scroll and the zoom most of the way over to it.
         {{0.56, "background", "on color 0 kind 1 side 1"},
          {0.56, "camera", "size 0.8 over 0.5"},
          {0.56, "camera", "move by (-315.0,20.0) over 0.5"},
          {0.76, "shown", "SP_261006/CasterEffect"},
          {0.76, "shown", "SP_261006/SummonHolder|" + At(a1)},
          {0.86, "shown", "SP_261006/SummonHolder/Glow"},
          {1.46, "shown", "SP_261006/SummonHolder/Burst"},
          {2.76, "background", "off"},
          {2.76, "hidden", "SP_261006/CasterEffect"},
          {2.76, "end", "caster SP_261006"}}},
        {261008,
         kAllies,
         "caster Skill speed 1",
         {{0.2, "shown", "SP_261008/Floater1"},
          {0.2, "shown", "TargetEffect|" + At(c)},
          {0.2, "shown", "TargetEffect|" + At(a2)},
          {2.7, "end", "caster SP_261008"}}},
        {261009,
         kAllies,
         "caster Skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "shown", "SP_261009/Sweep at (-750.0,825.0)"},
          {0, "camera", "zoom 0.85 beside (-200.0,0.0) over 0.5"},
          {0, "camera", "move by (-120.0,0.0) over 0.5"},
          {0.2, "shown", "SP_261009/FieldEffect"},
          {0.3, "shown", "TargetEffect|" + At(a1)},
          {2.8, "background", "off"},
          {2.8, "end", "caster SP_261009"}}},
        {261017,
         kAlly,
         "caster Skill_2 speed 1",
         {{0.15, "shown", "TargetEffect|" + At(a1)},
          {0.6, "shown", "SP_261017/CasterEffect|" + At(c, 110, 170)},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {2.4, "end", "caster SP_261017"}}},
        // Multi-hit strikes.
        {261003,
         kMain,
         "caster Skill speed 1.4",
         {{0.7, "shown", "SP_261003/Effect1"},
          {1.2, "shown", "SP_261003/Effect2"},
          {1.3, "background", "on color 2 kind 0 side 1"},
          {1.3, "camera", "move by (0.0,200.0) over 0.3"},
          {2.55, "camera", "shake 120 over 0.3 axes 2 decay 0.9 pulses 2 step 0.02"},
          {2.55, "shown", "SP_261003/HitEffectRoot/HitEffect"},
          {3.15, "camera", "shake 125 over 0.3 axes 2"},
          {3.7, "camera", "shake 160 over 0.5 axes 0"},
          {4.3, "background", "off"},
          {5.3, "camera", "zoom out over 0.5"}}},
        {261011,
         kFoes,
         "caster Skill_2 speed 1.5",
         {{0.3, "shown", "SP_261011/CasterEffect"},
          {0.7, "camera", "zoom 0.9 beside (200.0,0.0) over 0.3"},
          {0.7, "shown", "TargetEffect|" + At(f0)},
          {0.8, "shown", "TargetEffect|" + At(f1)},
          {0.9, "shown", "TargetEffect|" + At(f2)},
          {1.1, "sound", "922068"},
          {1.1, "camera", "shake 30 over 0.5 axes 0 decay 0.98"},
          {3.1, "end", "caster SP_261011"}}},
        {261015,
         kFoes,
         "caster Skill speed 1",
         {{0.7, "background", "on color 2 kind 0 side 1"},
          {0.7, "shown", "SP_261015/Aura"},
          {1.2, "clip", "caster Skill speed 0.1"},
          {2.0, "clip", "caster Skill speed 1"},
          {2.0, "shown", "SP_261015/Burst"},
          {2.0, "camera", "size 1.1 over 0.2"},
          {2.0, "camera", "shake 40 over 2 axes 0 decay 0.98"},
          {2.0, "shown", "SP_261015/HitEffectRoot/Slash at"},
          {3.5, "shown", "Slash(Clone)#21"},
          {3.5, "shown", "Slash(Clone)#22"},
          {kAny, "clip", "caster Skill_Back speed 1 loop"},
          {3.9, "background", "off"},
          {4.4, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "Slash(Clone)#23"}},
         3},
        {261018,
         kFoes,
         "caster Skill speed 1",
         {{0.8, "background", "on color 4 kind 0 side 1"},
          {1.6, "shown", "SP_261018/Wave1"},
          {1.6, "camera", "move by (225.0,0.0) over 0.25"},
          {1.8, "camera", "shake 55 over 0.1"},
          {1.8, "shown", "SP_261018/HitEffectRoot/HitEffect"},
          {2.3, "camera", "move by (-225.0,0.0) over 0.3"},
          {2.6, "shown", "SP_261018/Wave2"},
          {2.8, "camera", "shake 60 over 0.1"},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {3.5, "background", "off"},
          {4.3, "camera", "zoom out over 0.5"}}},
        // Five creatures: a mark on each target but the one at the third place.
        {261012,
         kFoes,
         "caster Skill speed 1",
         // The columns beside the caster at Center_Back (-390, 0), their places ahead, half as far again as
         // drawn; the marks at 2.25.
         {{0.2, "shown", "SP_261012/Creature1 at (-427.5,225.0)"},
          {0.4, "shown", "SP_261012/Creature2 at (-315.0,112.5)"},
          {1.0, "shown", "SP_261012/Creature5 at (-427.5,-225.0)"},
          {2.4, "shown", "SP_261012/Creature1 moved to (-240.0,225.0)"},
          {2.4, "shown", "SP_261012/Creature3 moved to (-90.0,0.0)"},
          {2.4, "shown", "SP_261012/Creature5 moved to (-255.0,-225.0)"},
          {1.9, "camera", "zoom 1 beside (80.0,0.0) over 1"},
          {2.7, "background", "on color 4 kind 0 side 1"},
          {2.9, "camera", "shake 25 over 1.5 axes 0 decay 0.97"},
          {2.9, "shown", "HitEffect|" + At(f0, 0, 75) + " scale 2.25"},
          {2.9, "shown", "HitEffect|" + At(f1, 0, 75) + " scale 2.25"},
          {4.3, "hidden", "SP_261012/HitEffectRoot/HitEffect"},
          {4.8, "background", "off"},
          {5.8, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffect|" + At(f2, 0, 75)}}},
        // Area multi-hits.
        {261021,
         kFoes,
         "caster Skill speed 1",
         {{1.5, "background", "on color 3 kind 0 side 1"},
          // Behind the caster and far ahead of her, who stands at (-150, 0) in the middle of the field.
          {1.5, "shown", "SP_261021/CasterEffect at (-180.0,75.0)"},
          {2.5, "shown", "SP_261021/FrontEffect at (225.0,0.0)"},
          {2.6, "camera", "shake 50 over 2 axes 0 decay 0.98"},
          {2.6, "shown", "SP_261021/HitEffectRoot/HitEffect"},
          {4.6, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffect|" + At(f0, 0, 75)}}},
        {261024,
         kFoes,
         "caster Skill speed 1",
         {{0, "camera", "move by (250.0,0.0) over 0.3"},
          {0.85, "background", "on color 2 kind 0 side 1"},
          {0.85, "shown", "SP_261024/SideEffect"},
          {0.85, "shown", "SP_261024/Sparkle"},
          {0.85, "camera", "shake 15 over 0.1 axes 0 decay 0.98"},
          {1.75, "shown", "SP_261024/SideEffect moved to"},
          {2.35, "camera", "shake 35 over 0.4 axes 0 decay 0.9"},
          {2.35, "shown", "scale 1.5"},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {2.85, "background", "off"},
          {3.35, "camera", "zoom out over 0.5"}}},
        {261078,
         kFoes,
         "caster Skill_2 speed 1",
         {{0.1, "shown", "SP_261078/BoneEffect"},
          {1.6, "camera", "zoom 1.05 beside (200.0,0.0) over 0.5"},
          {1.6, "background", "on color 4 kind 0 side 1"},
          {1.6, "camera", "shake 10 over 2.5 axes 0 decay 1 pulses 0"},
          {1.8, "shown", "SP_261078/HitEffectRoot/HitEffect"},
          {4.1, "background", "off"},
          {4.4, "end", "caster SP_261078"}},
         {{kAny, "shown", "HitEffect|" + At(f0, 0, 75)}}},
        // Blessings on every ally.
        {261026,
         kAllies,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261026/CasterEffect"},
          {0.9, "shown", "AllyEffect|" + At(c, 0, 110)},
          {0.9, "shown", "AllyEffect|" + At(a1, 0, 110)},
          {0.9, "clip", "caster Skill_2_Back speed 1"},
          {1.9, "end", "caster SP_261026"},
          {kAny, "clip", "caster Idle speed 1 loop"}},
         {{0.9, "clip", "caster Idle"}}},
        {261029,
         kAllies,
         "caster Skill speed 1",
         {{0, "shown", "SP_261029/Aura|" + At(c, -30, 135)},
          {0.3, "shown", "AllyEffect|" + At(c, -10, 0)},
          {0.3, "shown", "AllyEffect|" + At(a1)},
          {0.3, "shown", "AllyEffect|" + At(a2)},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {1.7, "hidden", "SP_261029/Aura"},
          {1.7, "end", "caster SP_261029"}}},
        {261081,
         kAllies,
         "caster Skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "shown", "SP_261081/Music"},
          {0, "camera", "move by (-200.0,-50.0) over 0.5"},
          {1.2, "camera", "size 0.75 over 0.2"},
          {2.7, "camera", "size 0.85 over 0.2"},
          {3.7, "background", "off"},
          {3.7, "end", "caster SP_261081"}}},
        {261083,
         kAllies,
         "caster skill speed 1",
         {{0.4, "shown", "SP_261083/Aura"},
          {0.9, "shown", "AllyEffect|" + At(c)},
          {0.9, "shown", "AllyEffect|" + At(a2)},
          {3.4, "clip", "caster skill_Back speed 1"},
          {3.9, "end", "caster SP_261083"},
          {4.9, "hidden", "SP_261083/Aura"}},
         {{3.4, "clip", "caster Idle_Battle"}}},
        {261084,
         kAllies,
         "caster skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "camera", "size 0.8 over 0.5"},
          {0, "camera", "move by (-180.0,0.0) over 0.5"},
          {0.8, "shown", "AllyEffect|" + At(a1)},
          {2.0, "background", "off"},
          {2.0, "clip", "caster skill_Back speed 1"},
          {2.0, "camera", "zoom out over 0.5"},
          {2.5, "end", "caster SP_261084"}},
         {{2.0, "clip", "caster Idle_Battle"}}},
        // Flights to one target.
        {261023,
         kMain,
         "caster Skill_2 speed 1",
         {{0.8, "shown", "SP_261023/Bolt"},
          {1.4, "hidden", "SP_261023/Bolt"},
          {1.4, "shown", "SP_261023/HitEffectRoot/Impact"},
          {2.0, "end", "caster SP_261023"}}},
        {261080,
         kMain,
         "caster Skill_1 speed 1",
         {{1.4, "shown", "SP_261080/Figure"},
          {1.4, "shown", "SP_261080/Burst"},
          {1.4, "camera", "move by (350.0,0.0) over 0.6"},
          {1.5, "shown", "SP_261080/HitEffectRoot/HitEffect"},
          {3.0, "camera", "zoom out over 0.5"},
          {4.0, "hidden", "SP_261080/Figure"},
          {4.0, "hidden", "SP_261080/Burst"}}},
        {261087,
         kMain,
         "caster Skill speed 1",
         {{0.4, "background", "on color 2 kind 0 side 1"},
          {1.7, "camera", "shake 80 over 0.4"},
          {1.7, "shown", "Impact|" + At(f1, 0, 75)},
          {2.2, "background", "off"},
          {2.7, "end", "caster SP_261087"}}},
        // Summoned figures.
        {261027,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261027/Opening"},
          {0.2, "background", "on color 1 kind 0 side 1"},
          {0.2, "shown", "SP_261027/Field"},
          {1.2, "shown", "SP_261027/Figures"},
          {1.2, "camera", "shake 20 over 0.1"},
          {2.65, "camera", "shake 80 over 0.5 axes 0 decay 0.95"},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {4.05, "background", "off"},
          {4.05, "camera", "zoom out over 0.5"},
          {4.65, "camera", "zoom out over 0.5"}}},
        {261086,
         kFoes,
         "caster Skill_2 speed 1",
         {{0.15, "shown", "SP_261086/CasterEffect"},
          {0.15, "camera", "zoom 1 beside (50.0,-20.0) over 0.4"},
          {0.15, "shown", "TargetEffect|" + At(f0)},
          {3.05, "end", "caster SP_261086"}}},
        // Barrages.
        {261093,
         kFoes,
         "caster Skill speed 1",
         {{0, "shown", "SP_261093/Aura"},
          {0.6, "shown", "SP_261093/VolleyField"},
          {0.6, "background", "on color 4 kind 0 side 1"},
          {0.6, "camera", "shake 30 over 1.8"},
          {0.84, "shown", "SP_261093/HitEffectRoot/HitEffect"},
          {2.3, "background", "off"},
          {3.3, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffect|" + At(f0, 0, 75)}}},
        {261096,
         kFoes,
         "caster Skill speed 1",
         {{0.8, "background", "on color 2 kind 0 side 1"},
          {0.8, "shown", "SP_261096/Aura"},
          {1.2, "camera", "size 0.95 over 0.3"},
          {1.6, "camera", "shake 30 over 0.2"},
          {1.6, "shown", "SP_261096/HitEffectRoot/HitEffect"},
          {4.1, "background", "off"},
          {4.6, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffect|" + At(f0, 0, 75)}}},
        {261102,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 2 kind 0 side 1"},
          {0, "shown", "SP_261102/Aura"},
          {0.5, "camera", "zoom 0.9 beside (150.0,0.0) over 0.5"},
          {0.5, "shown", "Marker|" + At(f0)},
          {0.5, "shown", "Marker|" + At(f2)},
          {2.0, "camera", "shake 30 over 0.2"},
          {3.0, "camera", "shake 80 over 0.3 axes 0 decay 0.9 pulses 2 step 0.015"},
          {3.4, "background", "off"},
          {3.4, "clip", "caster Skill_2_Back speed 1"},
          {3.8, "end", "caster SP_261102"}},
         {{3.4, "clip", "caster Idle_Battle"}, {kAny, "hidden", "SP_261102/Aura"}}},
        // Close-in strikes: the strike effect where the play stands.
        {261098,
         kFoes,
         "caster Skill speed 1",
         {{0.9, "shown", "SP_261098/StrikeEffect"},
          {0.9, "camera", "shake 80 over 0.2"},
          {2.9, "end", "caster SP_261098"}},
         {{kAny, "shown", "HitEffectRoot/StrikeEffect"}}},
        {261107,
         kFoes,
         "caster Skill speed 1",
         {{0.5, "camera", "move by (250.0,20.0) over 0.5"},
          {1.0, "shown", "SP_261107/StrikeEffect"},
          {1.0, "camera", "shake 80 over 0.2"},
          {2.1, "camera", "move by (-200.0,0.0) over 1.5"},
          {4.1, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffectRoot/StrikeEffect"}}},
        {261101,
         kMain,
         "caster Skill speed 1",
         {{0, "shown", "SP_261101/Over"},
          {0, "camera", "move by (200.0,0.0) over 0.5"},
          {1.4, "shown", "SP_261101/Under"},
          {1.4, "shown", "HitEffect|" + At(f1, 0, 100)},
          {1.8, "camera", "shake 50 over 0.2"},
          {2.5, "camera", "zoom out over 0.5"}}},
        // Projectiles and drones.
        {261095,
         kFoes,
         "caster Skill_2 speed 1",
         {{0.8, "shown", "SP_261095/HitEffectRoot/Shot|" + At(c, 75, 90)},
          {0.8, "camera", "zoom 0.8 onto"},
          {1.8, "shown", "Shot/Impact"},
          {1.8, "sound", "922067"},
          {1.8, "camera", "shake 50 over 0.3"},
          {2.0, "sound", "922067"},
          {3.2, "end", "caster SP_261095"}}},
        {261099,
         kMain,
         "caster Skill_2 speed 1",
         {{1.4, "background", "on color 2 kind 0 side 1"},
          {1.5, "shown", "SP_261099/HitEffectRoot/Shot"},
          {2.7, "camera", "shake 30 over 0.1"},
          {4.2, "background", "off"},
          {4.7, "end", "caster SP_261099"}},
         {{4.7, "clip", "caster Idle_Battle"}}},
        {261090,
         kMain,
         "caster Skill speed 1",
         {{1.0, "shown", "SP_261090/HitEffectRoot/Drone at (-240.0,530.0)"},
          {1.0, "shown", "Drone(Clone)#0"},
          {2.0, "background", "on color 4 kind 0 side 1"},
          {2.0, "shown", "SP_261090/Beam"},
          {2.0, "camera", "shake 5 over 0.5 axes 2 decay 1"},
          {2.0, "shown", "Drone/Orb"},
          {2.5, "shown", "SP_261090/Beam/Cylinder"},
          {2.5, "shown", "SP_261090/HitEffect|" + At(f1, 0, 100)},
          {2.5, "shown", "Drone/Line"},
          {2.5, "shown", "Drone/EndPiece"},
          {2.5, "camera", "shake 50 over 2.25"},
          {4.5, "hidden", "Drone/EndPiece"},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {kAny, "clip", "caster Idle_1 speed 1 loop"},
          {4.6, "background", "off"},
          {6.1, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "HitEffectRoot/HitEffect"}}},
        // Plays without damage.
        {261089,
         kAlly,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261089/DroneHolder|" + At(a1)},
          {2.2, "clip", "caster Skill_2_Back speed 1"},
          {kAny, "clip", "caster Idle_1 speed 1 loop"}},
         {{2.2, "clip", "caster Idle"}}},
        {261105,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 4 kind 0 side 1"},
          {0, "shown", "SP_261105/Gate"},
          {0.5, "shown", "TargetEffect|" + At(f0)},
          {0.5, "shown", "TargetEffect|" + At(f2)},
          {0.5, "camera", "zoom 0.95 beside (70.0,0.0) over 0.5"},
          {1.3, "background", "off"},
          {1.7, "end", "caster SP_261105"}}},
        // Main-target, per-target and barrage plays on their steps.
        {261118,
         kMain,
         "caster Skill speed 1",
         {{0, "camera", "move by (150.0,0.0) over 0.8"},
          {0.8, "shown", "SP_261118/Flash_1"},
          {0.8, "camera", "shake 100 over 0.3 axes 1 decay 0.7"},
          {1.3, "shown", "SP_261118/Flash_2"},
          {1.7, "camera", "shake 120 over 0.4 axes 1 decay 0.8"},
          {2.7, "camera", "zoom out over 0.5"}},
         {{kAny, "shown", "TargetEffect|" + At(f1, 0, 75)}}},
        // Five piercing volleys, each strike drawn about its target at one and a half times its size.
        {261126,
         kFoes,
         "caster Skill speed 1",
         {{1.0, "background", "on color 2 kind 0 side 1"},
          // The orb before the caster at Center_Back (-390, 0), the play turned to the field: drifting back
          // by 60 as it charges, then down to 60 over her as it lets go.
          {1.0, "shown", "SP_261126/ChargeOrb"},
          {2.0, "shown", "SP_261126/ChargeOrb moved to (-210.0,90.0)"},
          {2.1, "shown", "SP_261126/ChargeOrb moved to (-210.0,60.0)"},
          // The lightning's ends 1200 behind the play's turned space, swaying up and down.
          {kAny, "shown", "SP_261126/Lightning/Bolt_1/LightningEnd moved to (810.0,"},
          {kAny, "shown", "SP_261126/Lightning/Bolt_3/LightningEnd moved to (810.0,"},
          {2.1, "shown", "SP_261126/Lightning"},
          {2.1, "shown", "HitEffect|scale 1.5"},
          {4.1, "hidden", "SP_261126/Lightning"},
          {4.6, "background", "off"}},
         {{kAny, "shown", "HitEffect|" + At(f0, 0, 75)}}},
        {261111,
         kAllies,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0.8, "shown", "SP_261111/Aura|" + At(c, -30, 135)},
          {0.9, "shown", "AllyEffect|" + At(c, -20, 0)},
          {0.9, "shown", "AllyEffect|" + At(a1)},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {2.2, "background", "off"},
          {2.2, "camera", "zoom out over 0.5"},
          {2.7, "end", "caster SP_261111"}}},
        {261117,
         kAllies,
         "caster Skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "camera", "zoom 0.85 beside (-200.0,0.0) over 0.5"},
          {0.15, "shown", "SP_261117/Aura"},
          {0.15, "shown", "Shield|" + At(a1, 0, 100)},
          {0.15, "shown", "Shield|" + At(a2, 0, 100)},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {1.65, "end", "caster SP_261117"}}},
        {261120,
         kFoes,
         "caster Skill_3 speed 1",
         {{0, "shown", "SP_261120/CasterEffect"},
          {0, "shown", "TargetEffect|" + At(f0)},
          {0, "shown", "TargetEffect|" + At(f1)},
          {0.45, "background", "on color 2 kind 0 side 1"},
          {0.45, "camera", "zoom out over 0.5"},
          {1.45, "camera", "zoom 0.9 beside (200.0,0.0) over 0.2"},
          {1.45, "shown", "TargetEffect/Field"},
          {1.45, "shown", "TargetEffect/Strike_1"},
          {1.55, "shown", "TargetEffect/Strike_2"},
          {2.25, "background", "off"},
          {2.75, "end", "caster SP_261120"}}},
        {261132,
         kAllies,
         "caster Skill speed 1",
         {{0, "camera", "move by (-200.0,0.0) over 0.5"},
          {3.2, "shown", "AllyEffect|" + At(a1)},
          {3.2, "shown", "AllyEffect|" + At(c)},
          {4.2, "end", "caster SP_261132"}}},
        {261147,
         kMain,
         "caster Skill speed 1",
         {{1.0, "camera", "move by (300.0,0.0) over 0.5"},
          // Shown 300 behind its place (a frame into its slide back), on its way without a stop until it
          // has shot off by 1000 after the tenth hit: its slide by 150 out-quad and 1.8 s old then.
          {1.0, "shown", "SP_261147/SummonRoot"},
          {1.3, "shown", "Spark|" + At(f1, -120, 120)},
          {1.5, "shown", "Spark(Clone)#0|" + At(f1, -100, 120)},
          {3.6, "shown",
           "SP_261147/SummonRoot moved to " + skillstaging::Place(InScene(f1->transform()->position()) +
                                                                  Vector3{-250 + 148.5f + 1000, 120, 0})},
          {5.6, "camera", "zoom out over 0.5"}}},
        {261122,
         kAllies,
         "caster Skill_2 speed 1",
         {{0.65, "shown", "TargetEffect|" + At(a1) + " scale 1.5"},
          {0.65, "shown", "TargetEffect|" + At(c) + " scale 1.5"}}},
        {261114,
         kFoes,
         "caster Skill_2 speed 1",
         {{1.2, "camera", "zoom 1.1 beside (100.0,0.0) over 0.5"},
          {1.2, "shown", "SP_261114/HitEffectRoot/Meteor at"},
          {1.7, "camera", "shake 24 over 0.1"},
          {1.7, "shown", "Meteor/Impact"},
          {2.1, "shown", "Meteor(Clone)#8"},
          {3.6, "camera", "zoom out over 0.3"},
          {3.6, "end", "caster SP_261114"}},
         {{kAny, "shown", "Meteor(Clone)#9"}}},
        // The main-target strikes, the drones, the carriers, the cut-in's summon and the blows on every
        // enemy.
        {261108,
         kMain,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 4 kind 0 side 1"},
          {0.7, "camera", "size 0.75 over 0.5"},
          {0.7, "camera", "move by (180.0,20.0) over 0.5"},
          {1.2, "shown", "SP_261108/Blast"},
          {1.2, "camera", "shake 120 over 0.3 axes 2 decay 0.9"},
          {2.1, "background", "off"}}},
        {261110,
         kMain,
         "caster Skill_1 speed 1",
         {{0, "shown", "SP_261110/Charge"},
          {0, "camera", "zoom 0.8 onto"},
          {0.3, "shown", "SP_261110/Muzzle"},
          {0.3, "camera", "shake 2 over 0.9 axes 2 decay 1"},
          {0.3, "camera", "size 0.7 over 0.6"},
          {1.25, "camera", "zoom 0.9 onto"},
          {1.25, "shown", "SP_261110/Projectile"},
          {kAny, "shown", "SP_261110/Impact"},
          {kAny, "camera", "shake 65 over 0.5"},
          {2.85, "camera", "zoom out over 0.5"}}},
        {261129,
         kMain,
         "caster Skill2 speed 1",
         {{0, "camera", "move by (200.0,0.0) over 0.5"},
          // Ahead of and over the caster, who stands 250 before her target.
          {1.6, "shown", "SP_261129/Flourish|" + At(f1, -250 + 80, 100)},
          {1.9, "shown", "SP_261129/HitEffectRoot/HitEffect"},
          {1.9, "camera", "shake 30 over 0.1"},
          {2.5, "shown", "HitEffect(Clone)#1"},
          {5.3, "camera", "zoom out over 0.5"}}},
        {261123,
         kFoes,
         "caster Skill speed 1",
         {{0.8, "camera", "size 1.1 over 0.5"},
          {0.8, "background", "on color 2 kind 0 side 1"},
          {0.8, "shown", "SP_261123/HitEffectRoot/Drone at"},
          {0.9, "shown", "Drone(Clone)#1"},
          {1.3, "camera", "zoom out over 0.5"},
          {1.8, "camera", "size 0.95 over 0.3"},
          {1.8, "camera", "move by (100.0,0.0) over 0.3"},
          {1.8, "camera", "shake 50 over 2 axes 0 decay 0.95"}}},
        {261130,
         kFoes,
         "caster Skill_2 speed 1",
         {{2.0, "background", "on color 2 kind 0 side 1"},
          {2.0, "camera", "zoom 1 beside (45.0,0.0) over 0.6"},
          {2.0, "shown", "SP_261130/HitEffectRoot/Carrier"}}},
        {261142,
         kAllies,
         "caster Skill_2 speed 1",
         {{0.7, "shown", "SP_261142/Figure at (0.0,0.0)"},
          {0.7, "shown", "SP_261142/CenterEffect at (0.0,0.0)"},
          {1.3, "camera", "zoom 0.95 onto (0.0,0.0) over 0.3 raised"},
          {1.45, "camera", "shake 50 over 0.1 axes 2"},
          {2.05, "background", "on color 4 kind 1 side 1"},
          {3.35, "shown", "SP_261142/Figure/Aura"},
          {3.55, "shown", "AllyEffect|" + At(a1)},
          {4.55, "background", "off"},
          {5.25, "end", "caster SP_261142"}}},
        {261133,
         kFoes,
         "caster Skill_2 speed 1",
         {{0.65, "background", "on color 4 kind 0 side 1"},
          {0.65, "camera", "size 1 over 0.3"},
          {0.65, "camera", "move by (250.0,0.0) over 0.5"},
          {1.35, "camera", "shake 40 over 0.5 axes 0 decay 0.95"},
          {1.35, "shown", "SP_261133/StrikeFigure" + At(Vector3{0.3f, -0.8f, 0})},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {2.45, "background", "off"},
          {2.45, "hidden", "SP_261133/StrikeFigure"}}},
        {261141,
         kFoes,
         "caster Buff speed 1",
         {{0, "camera", "zoom 0.85 onto (0.0,0.0) over 0.5"},
          {0, "camera", "move by (-200.0,0.0) over 0.5"},
          {0.2, "shown", "SP_261141/Aura"},
          {kAny, "clip", "caster Skill speed 1"},
          {kAny, "shown", "SP_261141/Blast1"},
          {kAny, "shown", "SP_261141/Blast3"},
          {kAny, "camera", "shake 70 over 0.5 axes 0 decay 0.95 pulses 1 step 0.01"}}},
        {261148,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "camera", "zoom 0.8 onto"},
          {0.1, "shown", "SP_261148/Charge"},
          {1.6, "camera", "zoom 1.05 beside (200.0,0.0) over 0.5"},
          {1.6, "background", "on color 2 kind 0 side 1"},
          {1.6, "hidden", "SP_261148/Charge"},
          {1.6, "shown", "SP_261148/SummonRoot"},
          {1.9, "hidden", "SP_261148/SummonRoot"},
          {1.9, "shown", "SP_261148/Blast"},
          {1.9, "camera", "shake 10 over 2 axes 0 decay 1 pulses 0"},
          {2.05, "shown", "SP_261148/HitEffectRoot/HitEffect"},
          {3.9, "background", "off"},
          {4.2, "camera", "zoom out over 0.5"}}},
        {261145,
         kMain,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261145/CasterEffect"},
          {0, "background", "on color 1 kind 0 side 1"},
          {0, "camera", "size 0.75 over 1.6"},
          {0, "camera", "move by (80.0,0.0) over 1.6"},
          {1.6, "shown", "SP_261145/TargetEffect|" + At(f1, 0, 120)},
          {1.6, "camera", "size 1 over 0.5"},
          {3.1, "camera", "shake 20 over 1.3 axes 0 decay 0.98"},
          {3.1, "shown", "SP_261145/HitEffectRoot/Spark"}},
         // Scattered over the target, none on the one spot a hit stands by default.
         {{kAny, "shown", "Spark|" + At(f1, 0, 75)}}},
        // The one-shot buff, heal and debuff plays.
        {261014,
         {c},
         "caster Skill_2 speed 1",
         {{0.6, "shown", "SP_261014/Aura"},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {2.1, "end", "caster SP_261014"}},
         {{kAny, "shown", "SP_261014/Effect"}}},
        {261020,
         kAllies,
         "caster Skill_2 speed 1",
         {{0.7, "shown", "Mark|" + At(a1)},
          {0.7, "shown", "Mark|" + At(c)},
          {3.2, "end", "caster SP_261020"}}},
        {261092,
         kAllies,
         "caster Skill speed 1",
         {{0.6, "shown", "SP_261092/Aura"},
          {0.6, "shown", "Mark|" + At(a1, 0, 100)},
          {2.1, "end", "caster SP_261092"}}},
        {261116,
         kAlly,
         "caster Skill speed 1",
         {{0.15, "shown", "SP_261116/CasterEffect"},
          {0.15, "shown", "Mark|" + At(a1)},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {1.65, "end", "caster SP_261116"}}},
        {261119,
         kAllies,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261119/CasterEffect"},
          {0.95, "shown", "TargetEffect|" + At(a1)},
          {0.95, "shown", "TargetEffect|" + At(c)},
          {2.45, "end", "caster SP_261119"}}},
        {261125,
         kFoes,
         "caster Skill_2 speed 1",
         {{0.3, "shown", "SP_261125/Aura"},
          {0.3, "shown", "SP_261125/CasterEffect"},
          {1.2, "camera", "zoom 0.9 beside (200.0,0.0) over 0.3"},
          {1.2, "shown", "TargetEffect|" + At(f0)},
          {3.2, "end", "caster SP_261125"}}},
        // The heroines' own normal attacks, on the clip's hit at 0.4 s or on their own courses.
        // Their hit effects on the clip's hit: scattered by steps of 10 (261100), of 6 (261128, 261140), 100
        // over the target (261131), on it (261146).
        {261100,
         kMain,
         "caster Attack speed 1",
         {{0.4, "sound", "922046"}, {0.4, "shown", "HitEffectRoot/HitEffect at (390.0,170.0)"}}},
        {261128,
         kMain,
         "caster Attack speed 1",
         {{0.4, "shown", "HitEffectRoot/HitEffect at (462.0,146.0)"}}},
        {261131,
         kMain,
         "caster Attack speed 1",
         {{0.4, "shown", "HitEffectRoot/HitEffect|" + At(f1, 0, 100)}}},
        {261140, kMain, "caster Attack speed 1", {{0.4, "shown", "HitEffectRoot/Hit1 at (414.0,158.0)"}}},
        {261146,
         kMain,
         "caster Attack speed 1",
         {{0.4, "shown", "HitEffectRoot/HitEffect|" + At(f1)},
          {0.4, "camera", "shake 80 over 0.3 axes 0 decay 0.7 pulses 2"}}},
        {261079,
         kMain,
         "caster Attack speed 1",
         {{0, "camera", "zoom 0.9 onto (0.0,0.0) over 0.2 raised"},
          {1.2, "camera", "zoom 0.9 onto (225.0,20.0) over 0.45 raised"},
          {1.7, "shown", "HitEffectRoot/HitEffect|" + At(f1)},
          {1.7, "camera", "shake 80 over 0.3 axes 0 decay 0.7 pulses 2"},
          {2.75, "camera", "zoom out over 0.5"},
          {3.25, "hidden", "HitEffectRoot/HitEffect"}}},
        {261082,
         kMain,
         "caster Attack speed 1",
         {{0.1, "camera", "zoom 0.85 onto (325.0,40.0) over 0.4 raised"},
          {0.1, "caster", "caster moves from"},
          {0.45, "caster", "caster at (200.0,40.0)"},
          {1.1, "sound", "922046"},
          {1.2, "shown", "HitEffectRoot/HitEffect"},
          {1.2, "camera", "shake 80 over 0.3"},
          {1.7, "camera", "zoom out over 0.5"}}},
        {261097,
         kMain,
         "caster Attack speed 1",
         {{0.4, "camera", "shake 60 over 0.2 axes 0 decay 0.7 pulses 1"},
          {0.4, "shown", "HitEffectRoot/HitEffect|" + At(f1)}}},
        {261103,
         kMain,
         "caster Attack speed 1",
         {{0.65, "camera", "zoom 0.9 onto (225.0,20.0) over 0.25 raised"},
          {0.95, "shown", "HitEffectRoot/HitEffect"},
          {0.95, "camera", "shake 80 over 0.3"},
          {2.05, "camera", "zoom out over 0.5"},
          {3.05, "end", "caster SP_261103"}}},
        {261143,
         kMain,
         "caster Attack speed 1",
         {{0.4, "shown", "HitEffectRoot/Shot at"},
          {0.4, "shown", "HitEffectRoot/Shot(Clone) at"},
          {0.6, "shown", "Shot/Impact"},
          {0.6, "camera", "shake 30 over 0.1"},
          {0.7, "shown", "Shot(Clone)/Impact"},
          {1.9, "camera", "zoom out over 0.5"},
          {2.9, "end", "caster SP_261143"}}},
        {261043,
         kMain,
         "caster Attack speed 1",
         {{0.5, "shown", "HitEffectRoot/|" + At(f1)},
          {0.7, "camera", "shake 50 over 0.2 axes 0 decay 0.7 pulses 1"},
          {0.95, "camera", "shake 60 over 0.2 axes 0 decay 0.7 pulses 1"}}},
        // The beat plays: supports, strikes that stay or walk, waves and per-target routines.
        {261033,
         kMain,
         "caster Skill_2 speed 1",
         {{0, "camera", "zoom 0.7 onto"},
          {0.7, "shown", "SP_261033/HitEffectRoot/Leaper"},
          {1.7, "background", "on color 101 kind 2 side 1"},
          {1.7, "camera", "zoom 0.85 onto"},
          {2.6, "shown", "Leaper/Burst"},
          {2.6, "camera", "jolt 20 over 0.15"},
          {3.2, "background", "off"},
          {3.2, "end", "caster SP_261033"}}},
        {261035,
         kAllies,
         "caster Skill_2 speed 1",
         {{0.2, "shown", "SP_261035/Cast"},
          {0.3, "shown", "Hit|" + At(a1)},
          {1.8, "end", "caster SP_261035"}}},
        {261045,
         kFoes,
         "caster Skill speed 1",
         {{0.7, "shown", "SP_261045/Cast"},
          {0.7, "shown", "SP_261045/Figure"},
          {1.3, "camera", "zoom 0.95 onto"},
          {1.3, "camera", "move by (0.0,50.0) over 0.3"},
          {1.3, "background", "on color 1 kind 0 side 1"},
          {1.45, "shown", "SP_261045/Impact"},
          {1.45, "camera", "shake 50 over 0.1 axes 2"},
          {2.05, "camera", "move by (150.0,0.0) over 0.3"},
          {2.05, "shown", "SP_261045/HitGroup/Hit_0"},
          {4.25, "shown", "SP_261045/HitGroup/Hit_14"},
          {4.25, "camera", "shake 100 over 0.8"},
          {4.55, "background", "off"},
          {5.75, "camera", "zoom out over 0.5"}}},

        {261030,
         kAllies,
         "caster Skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "shown", "SP_261030/Cast|" + At(c, -30, 135)},
          {0, "camera", "size 0.8 over 0.5"},
          {0, "camera", "move by (-180.0,0.0) over 0.5"},
          {0.3, "shown", "Hit|" + At(c, -10, 0)},
          {0.3, "shown", "Hit|" + At(a1)},
          {1.7, "background", "off"},
          {1.7, "camera", "zoom out over 0.5"},
          {2.2, "end", "caster SP_261030"}}},
        {261032,
         kFoes,
         "caster Skill speed 1",
         {{1.0, "shown", "SP_261032/Sky at (-500.0,900.0)"},
          {1.0, "camera", "zoom 1 beside (30.0,0.0) over 0.5"},
          {1.2, "shown", "Hit|" + At(f0)},
          {1.3, "shown", "Hit|" + At(f1)},
          {1.4, "shown", "Hit|" + At(f2)},
          {5.2, "end", "caster SP_261032"}}},
        {261036,
         kMain,
         "caster Skill speed 1",
         {{0, "camera", "zoom 0.85 onto (0.0,0.0) over 0.5"},
          {0.85, "background", "on color 100 kind 2 side 1"},
          {0.85, "shown", "Projectile|at (165.0,60.0)"},
          {0.85, "camera", "bounce 15 over 0.05 swings 1 toward 2"},
          {1.25, "camera", "zoom 0.9 onto"},
          {1.45, "shown", "Projectile/Burst"},
          {1.45, "camera", "shake 60 over 0.2 axes 0 decay 0.7 pulses 2"},
          {1.45, "sound", "922067"},
          {1.65, "sound", "922067"},
          {1.85, "background", "off"},
          {2.35, "end", "caster SP_261036"}}},
        {261038,
         {c},
         "caster Skill speed 1 loop",
         {{0.45, "shown", "SP_261038/Aura"},
          {kAny, "clip", "caster Skill_Back speed 1"},
          {2.95, "end", "caster SP_261038"}}},
        {261039,
         kMain,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 3 kind 0 side 1"},
          {0.5, "camera", "move by (150.0,0.0) over 0.3"},
          {0.8, "shown", "SP_261039/Slash at"},
          {0.8, "shown", "SP_261039/HitEffectRoot/Hit"},
          {0.8, "camera", "shake 100 over 0.2"},
          {1.05, "shown", "SP_261039/Slash/Slash_1"},
          {1.45, "shown", "SP_261039/Slash/Slash_2"},
          {1.45, "camera", "shake 120 over 0.5"},
          {1.95, "background", "off"},
          // Its logic's follow-up is due (every chance lands): the use ends with the caster at the front.
          {2.45, "end", "caster SP_261039"}},
         {{kAny, "camera", "zoom out over 0.5"}}},
        {261042,
         kMain,
         "caster Skill speed 1",
         {{0.6, "shown", "SP_261042/Cast"},
          {2.3, "background", "on color 1 kind 0 side 1"},
          {2.4, "shown", "SP_261042/Streak"},
          {2.6, "shown", "SP_261042/Hit|" + At(f1, 0, 50)},
          {2.6, "camera", "shake 50 over 0.2"},
          {3.2, "background", "off"},
          {3.7, "camera", "zoom out over 0.5"}}},
        {261044,
         kAllies,
         "caster Skill speed 1",
         {{0.85, "shown", "SP_261044/Cast"},
          {0.9, "shown", "Hit|" + At(a1)},
          {0.9, "shown", "Hit|" + At(c)},
          {2.3, "end", "caster SP_261044"}}},
        {261047,
         kAllies,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261047/Cast"},
          {0.9, "shown", "Hit|" + At(a1, 0, 100)},
          {kAny, "clip", "caster Skill_2_Back speed 1"},
          {2.9, "end", "caster SP_261047"}}},
        {261048,
         kFoes,
         "caster Skill speed 1",
         {{0, "shown", "SP_261048/Cast_0"},
          {0.25, "background", "on color 1 kind 0 side 1"},
          {0.25, "shown", "SP_261048/Cast_1"},
          {0.25, "shown", "SP_261048/Pelvis"},
          {0.25, "shown", "Hit|" + At(f0)},
          {0.25, "camera", "zoom 0.95 beside (70.0,0.0) over 0.5"},
          {1.45, "shown", "Hit/Burst"},
          {1.85, "background", "off"},
          {2.25, "end", "caster SP_261048"}}},
        {261053,
         kFoes,
         "caster Skill speed 1",
         {{0, "shown", "SP_261053/Field at (50.0,100.0)"},
          {0, "camera", "zoom 0.8 onto (0.0,0.0) over 0.3 raised"},
          {0.25, "shown", "SP_261053/Cast"},
          {0.775, "camera", "zoom 1.15 beside (250.0,0.0) over 0.5"},
          {1.275, "shown", "Hit"},
          {1.275, "camera", "bounce 15 over 0.05"},
          {3.775, "clip", "caster Back speed 1"},
          {4.075, "shown", "SP_261053/Final at (350.0,50.0)"},
          {4.075, "camera", "shake 150 over 0.5"},
          {4.175, "hidden", "SP_261053/Field"},
          {5.075, "end", "caster SP_261053"}},
         {{3.775, "clip", "caster Idle_Battle"}}},
        {261054,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "background", "on color 1 kind 0 side 1"},
          {0.3, "shown", "Hit|" + At(f0)},
          {0.8, "camera", "zoom 0.9 beside (150.0,0.0) over 0.5"},
          {1.5, "shown", "SP_261054/Shock"},
          {1.5, "camera", "shake 30 over 0.2"},
          {1.9, "clip", "caster Back speed 1"},
          {2.9, "camera", "shake 80 over 0.3 axes 0 decay 0.9 pulses 2 step 0.015"},
          {2.9, "background", "off"},
          {3.5, "camera", "zoom out over 0.5"}},
         {{1.9, "clip", "caster Idle_Battle"}}},
        {261057,
         kFoes,
         "caster Skill speed 1",
         {{0.35, "background", "on color 2 kind 0 side 1"},
          {0.35, "camera", "zoom 1 beside (45.0,0.0) over 0.6"},
          {kAny, "shown", "Hit/Burst"},
          {kAny, "sound", "922067"},
          {2.05, "background", "off"},
          {2.55, "end", "caster SP_261057"}}},
        {261060,
         kAllies,
         "caster Skill speed 1",
         {{0, "background", "on color 0 kind 1 side 1"},
          {0, "camera", "zoom 0.85 beside (-200.0,0.0) over 0.5"},
          {0, "camera", "move by (-80.0,0.0) over 0.5"},
          {1.45, "shown", "SP_261060/Cast"},
          {1.5, "shown", "Hit|" + At(a1)},
          {2.9, "background", "off"},
          {2.9, "end", "caster SP_261060"}}},
        {261069,
         kFoes,
         "caster Skill_2 speed 1",
         {{0, "shown", "SP_261069/Cast"},
          {0, "background", "on color 1 kind 0 side 1"},
          {0, "camera", "size 0.75 over 1.6"},
          {0, "camera", "move by (80.0,0.0) over 1.6"},
          {1.6, "camera", "size 1 over 0.1"},
          {1.6, "shown", "SP_261069/Wave"},
          {1.6, "shown", "SP_261069/HitEffectRoot/Hit"},
          {1.625, "camera", "bounce 60 over 0.05 swings 2 toward 4"},
          {1.925, "camera", "shake 100 over 0.4"},
          {3.55, "background", "off"},
          {3.85, "camera", "zoom out over 0.5"}}},
        // The charge at half pace.
        {261072,
         kMain,
         "caster Skill speed 0.5",
         // The charge 75 over the caster on her target's line (0, 40), where her ready effect stood, and
         // the release ahead of her and over it.
         {{0, "shown", "SP_261072/Volley at (0.0,115.0)"},
          {0.7, "clip", "caster Skill speed 1"},
          {0.7, "background", "on color 2 kind 0 side 1"},
          {0.9, "shown", "SP_261072/Release at (75.0,215.0)"},
          {0.9, "camera", "shake 25 over 0.1 axes 0 decay 0.95 pulses 1"},
          {1.9, "camera", "shake 55 over 0.4"},
          {1.9, "shown", "scale 1"},
          {2.4, "background", "off"},
          {2.9, "camera", "zoom out over 0.5"}}},
    };
    // The plays share one field, so each turn first sets back what the last play may have changed:
    // the units, the random streams and the caster's clips. The order of the rows should therefore
    // not matter to the result.
    for (const Case& k : cases) {
        // Adds the play's id to each failure inside this turn, including the one from the time
        // limit in `Watched`, which does not name the play itself.
        SCOPED_TRACE(k.id);
        // Has to come before the clips and the use, so that the play starts from the field's first
        // state and not from what the previous play left, such as lost health or a moved unit.
        Reset();
        // Each play draws its places from streams of its own seed, whatever the plays before it drew.
        SeedBattleRandom(7);
        // Done for each play even where the length is the default, as the row before may have
        // asked for another. After 261015 with its 3 s, the next row needs its 1 s back.
        CasterClips(k.clipLength);
        // The complete use, run to its end and beyond, before anything is checked. The checks
        // below work on the finished list and do not touch the field.
        const std::vector<Told> told = Watched(k.id, k.targets);
        // Negative stands for a clip not found. Engine time does not run below zero here, so it
        // cannot be taken for a real start.
        double t0 = -1;
        // Stops at the first match, which matters when a play returns to the same clip and pace.
        // 261015 tells "caster Skill speed 1" at its start, "speed 0.1" at 1.2 s and "speed 1"
        // again at 2.0 s. Taking the last one would shift each of its times by 2 s.
        for (const Told& t : told)
            if (t.kind == "clip" && t.detail.rfind(k.clip, 0) == 0) {
                // The time of the told line itself, so getting ready, a cut-in or anything else
                // ahead of the clip has no part in the play's times.
                t0 = t.at;
                break;
            }
        // Without a start there is nothing to measure from, and each moment would fail in turn.
        // One failure with the full list in engine times says more, and `continue` lets the
        // remaining plays run.
        if (t0 < 0) {
            ADD_FAILURE() << "missing " << k.id << ": no clip " << k.clip << "\n" << All(told, 0);
            continue;
        }
        // Put together once per play, since both loops below may need it in their messages.
        const std::string all = All(told, t0);
        // Within the frame a moment lands on (a sixtieth of a second here).
        constexpr double kNear = 1.0 / 60 + 0.001;
        // Each expected line is looked for among all the told ones. Kind and fragments must match,
        // and the time may differ by up to 1/60 + 0.001, about 0.0177 s, either way. A moment at
        // 2.55 is thus met from about 2.532 to 2.568. The extra thousandth is room for rounding,
        // so a line exactly one frame off still counts.
        for (const Moment& m : k.moments) {
            // Turns true with the first fitting line and stays so. Lines of the right kind and
            // detail at a wrong time are passed over and not counted as faults, since a play may
            // do the same thing more than once.
            bool seen = false;
            for (const Told& t : told)
                if (t.kind == m.kind && Holds(t.detail, m.detail) &&
                    (m.at < 0 || std::abs(t.at - t0 - m.at) <= kNear))
                    seen = true;
            // The message gives the full list as well, because a missing line is most often there
            // at another time or in slightly other words. A time of -1 in it stands for a moment
            // that could have come at any time.
            EXPECT_TRUE(seen) << "missing " << k.id << ": " << m.kind << " " << m.detail << " at " << m.at
                              << "\n"
                              << all;
        }
        // The mirror of the loop above: here a match is what can fail, and a list without any
        // match passes silently. A misspelt fragment in `never` would therefore go unnoticed, so
        // its wording has to be taken from a line the watch really tells.
        for (const Moment& m : k.never) {
            // No early stop, so each offending line gets its own message.
            for (const Told& t : told) {
                // Lines from before the clip are left out, as the caster may well be in her idle
                // while she gets ready. The small allowance keeps in a line told in the clip's own
                // frame, even if the two times differ by rounding.
                if (t.kind == m.kind && Holds(t.detail, m.detail) && t.at >= t0 - 1e-6) {
                    // With `kAny` the first half is false, so any match fails. With a time, the
                    // line must not come earlier than that time less the same tolerance: for
                    // 261026 and its 0.9, an idle at 0.89 s passes and one at 0.85 s fails.
                    // "caster Idle" is a fragment, so it covers "Idle_Battle" and the other idles
                    // too.
                    EXPECT_TRUE(m.at >= 0 && t.at - t0 >= m.at - kNear)
                        << "too soon: " << m.kind << " " << t.detail << "\n"
                        << all;
                }
            }
        }
    }
}

// An enemy's 261120 and 261123 ready as the enemies do (no cut-in, no zoom onto the caster); the other
// plays ready as the heroines do whichever side casts them.
TEST_F(Staging261Test, AnEnemysUseReadiesAsItsPlaySays) {
    // The ready effect is expected from all three plays, while the cut-in tells them apart. No
    // clock is needed, as the test asks only whether such lines were told at all during the use.
    skilltest::SkillBundleTemplates bundle;
    // The sides are changed on the units themselves, after the set-up, so the places, clips and
    // lists stay as they are. The caster becomes an enemy here.
    caster->unit.unit_side = UnitSide::NPC;
    // The targets change over with the caster, so they are still her opponents and the skill is
    // not used on her own side.
    for (BattleUnitCtr* foe : foes)
        foe->unit.unit_side = UnitSide::PLAYER;
    // The flag says whether the play readies as the enemies do when an enemy casts it. 261021 is
    // the counter-check with false: without it, a cut-in that never came for any enemy's use would
    // pass.
    const std::pair<int, bool> cases[] = {{261120, true}, {261123, true}, {261021, false}};
    for (const auto& [id, enemies] : cases) {
        SCOPED_TRACE(id);
        // Takes place after the sides were changed, and again for each id, so that each use starts
        // with the units as they were at first.
        Reset();
        const std::vector<Told> told = Watched(id, foes);
        // Both are looked for over the whole list, including the lines before the caster's skill
        // clip, which is where the getting ready takes place.
        bool cutIn = false, ready = false;
        // Each flag keeps its value once set, so one line of the kind is enough, wherever it
        // stands.
        for (const Told& t : told) {
            cutIn = cutIn || t.kind == "cut-in";
            ready = ready || t.kind == "ready";
        }
        // Checked for all three, so that the missing cut-in of the first two cannot come from a
        // use that did not get ready at all.
        EXPECT_TRUE(ready) << All(told, 0);
        // 261120 and 261123 must have no cut-in here and 261021 must have one, hence the negated
        // flag.
        EXPECT_EQ(cutIn, !enemies) << All(told, 0);
    }
    // Puts the sides back as `SetUp` left them, so the tear-down meets the units in the state it
    // was written for.
    caster->unit.unit_side = UnitSide::PLAYER;
    for (BattleUnitCtr* foe : foes)
        foe->unit.unit_side = UnitSide::NPC;
}

// On a field without the cut-in (the headless runner's), a beat play's background is told on and off at
// its moments as every other play's is.
TEST_F(Staging261Test, ABeatPlaysBackgroundIsToldWithoutTheCutIn) {
    // The same uses as in the large table, but on a field that lacks one part. Only whether the
    // two lines come is checked here; their times are held by the rows of 261033 and 261036.
    skilltest::SkillBundleTemplates bundle;
    // Taken away before the first use, so neither play finds it at any point of its run. Each test
    // gets its own fixture object, with its own set-up, so nothing here puts it back.
    field()->skillCutInCtr = nullptr;
    // Both plays are aimed at the middle enemy, as in their rows of the table.
    const std::pair<int, std::vector<BattleUnitCtr*>> cases[] = {{261033, {foes[1]}}, {261036, {foes[1]}}};
    for (const auto& [id, targets] : cases) {
        SCOPED_TRACE(id);
        Reset();
        const std::vector<Told> told = Watched(id, targets);
        // Two separate flags, as a background that comes on and stays on is a different failure
        // from one that is not told at all.
        bool on = false, off = false;
        for (const Told& t : told) {
            // The space after "on" belongs to the check: a told line goes on with its colour, as
            // in "on color 101 kind 2 side 1".
            on = on || (t.kind == "background" && t.detail.starts_with("on "));
            off = off || (t.kind == "background" && t.detail.starts_with("off"));
        }
        // Both expectations print the whole list, as with neither line told the rest shows whether
        // the play itself ran.
        EXPECT_TRUE(on) << All(told, 0);
        EXPECT_TRUE(off) << All(told, 0);
    }
}

// 261014 keeps its second effect in its object and never shows it.
TEST_F(Staging261Test, AKeptPartStaysHidden) {
    // The table already forbids a "shown" line for this part. This test looks at the object itself
    // on each poll, so it does not depend on what the watch chooses to tell, and it also proves
    // that the part exists.
    skilltest::SkillBundleTemplates bundle;
    TableSkillInfo* logic = Logic(261014, Skill(261014));
    // An assertion, because the lines below use the pointer at once.
    ASSERT_NE(logic, nullptr);
    // `made` guards against an empty success: if the object or its part were not found, for
    // instance after a change of name, `shown` would stay false and the test would pass without
    // having looked at anything.
    bool done = false, made = false, shown = false;
    logic->StartCoroutine(Drive(logic, {caster}, &done));
    // The search is done inside the polled condition because the object is there only for part of
    // the use. Looking once after the end could come too late, and looking once at the start too
    // early.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The play's object hangs under the caster, among other children she may have, so all
            // are gone through each time.
            for (int i = 0; i < caster->transform()->childCount(); ++i) {
                engine::Transform* object = caster->transform()->GetChild(i);
                // The name is matched by its beginning, so a suffix added to a copy does not
                // matter. The part is looked for only under an object of this play, as "Effect" is
                // too common a name to search for among all her children.
                engine::Transform* effect = object->gameObject()->name().starts_with("PF_BS_Skill_261014")
                                                ? object->Find("Effect")
                                                : nullptr;
                // Null both for a child of another kind and for a play object without the part.
                // Either way there is nothing to note on this pass.
                if (effect) {
                    made = true;
                    // Asks for the state in the hierarchy, so the part counts as shown only if its
                    // parents are active too, which is when a viewer could see it. Once true it
                    // stays true, so showing the part for a moment is enough to fail.
                    shown = shown || effect->gameObject()->activeInHierarchy();
                }
            }
            // Read after the look at the object, so the last state before the end is covered as
            // well.
            return done;
        },
        10));
    // This has to hold for the next expectation to mean anything.
    EXPECT_TRUE(made);
    EXPECT_FALSE(shown);
    // The logic is made by hand in this test, so it is also removed by hand, as `Watched` does for
    // its own.
    engine::Destroy(logic);
}

// 261081's allies dance to its beat: each ally but the caster plays "2_Music" once 1.2 s into the clip,
// then the clip it played before.
TEST_F(Staging261Test, TheAlliesDanceToTheBeat) {
    // Follows one ally's figure through the use and notes each change of its clip. The caster's
    // figure is asked about once, after the end.
    skilltest::SkillBundleTemplates bundle;
    // An empty track or an entry without an animation gives an empty name, so the callers can
    // compare names without looking for null. Track 0 is also the one the allies' idle is set on
    // below.
    auto clipOf = [](BattleUnitCtr* u) {
        const engine::TrackEntry* e = u->skAni->state()->GetCurrent(0);
        return e && e->animation() ? e->animation()->name : std::string();
    };
    // Puts a known clip on the allies before the use, so that going back to the clip from before
    // can be checked by name. The caster is left out, as her clips are the play's own business.
    for (BattleUnitCtr* u : allies)
        if (u != caster)
            u->skAni->state()->SetAnimation(0, "Idle_Battle", true);
    // Times are counted from the caster's clip, as in the table.
    std::vector<std::pair<double, std::string>> seen;  // an ally's clip as it changes
    double t0 = -1;
    // The watch serves only as the clock here. The test on `t0` keeps the first clip, as the short
    // prefix would also fit her back clip later on. `t0` is held by reference, so the callback has
    // to be cleared before this test's locals go.
    skillstaging::Watch([&](std::string_view kind, std::string_view detail) {
        if (t0 < 0 && kind == "clip" && detail.rfind("caster Skill", 0) == 0)
            t0 = engine::Time::timeAsDouble();
    });
    TableSkillInfo* logic = Logic(261081, Skill(261081));
    ASSERT_NE(logic, nullptr);
    bool done = false;
    logic->StartCoroutine(Drive(logic, allies, &done));
    // Read before the clock moves, so the idle set above is the starting point and is not noted as
    // a change. The first entry in the list is then the first clip the play gives the ally.
    std::string last = clipOf(allies[1]);
    // Only `allies[1]` is followed. Both other allies were given the same clips and the same idle
    // in the set-up.
    ASSERT_TRUE(RunUntil(
        [&] {
            skillstaging::Sample();
            // Notes a clip when it differs from the last one seen, so a clip that lasts many
            // frames gives one entry. The time is that of the poll that noticed the change, which
            // is why the check on it below leaves room for two frames.
            if (const std::string now = clipOf(allies[1]); now != last) {
                seen.emplace_back(engine::Time::timeAsDouble() - t0, now);
                last = now;
            }
            return done;
        },
        20));
    // Cleared as soon as the use is over, before any assertion can leave the test while the
    // callback still refers to its locals.
    skillstaging::Watch({});
    // An assertion, as the next lines read the first two entries. More than two are allowed, since
    // what the ally does after its return is not the subject.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, "2_Music");
    // Two frames, about 0.033 s: one for the moment falling inside a frame and one for noticing it
    // at a poll.
    EXPECT_NEAR(seen[0].first, 1.2, 2.0 / 60);
    // "2_Music" lasts 0.8 s on these figures, so the return falls at about 2.0 s when the dance is
    // played once at its plain pace. Only the clip is checked, not that time.
    EXPECT_EQ(seen[1].second, "Idle_Battle") << "back to its own clip";
    EXPECT_NE(clipOf(caster), "2_Music");
    engine::Destroy(logic);
}

// 261089's drone plays its own "Skill_2" with the caster's and its "Skill_2_Back" with hers, 2.2 s on,
// drawn just over the ally it stands on.
TEST_F(Staging261Test, TheDronePlaysItsClipsWithTheCasters) {
    // Follows the drone's own skeleton, which is part of the play's object and not one of the
    // field's units, so its clips have to be read from the component directly.
    skilltest::SkillBundleTemplates bundle;
    // The drone's skeleton from the game's own skeleton files.
    engine::SkeletonDataLibrary::Ins().SetFolders({std::string(CLIENT_SOURCE_DIR) + "/assets/skeletons"});
    // A number the drone can be told apart by: standing just over the ally means 31, which is what
    // the end of the test expects.
    allies[1]->skAni->sortingOrder = 30;
    double t0 = -1;
    skillstaging::Watch([&](std::string_view kind, std::string_view detail) {
        // The prefix also fits "caster Skill_2_Back", so the test on `t0` is what keeps the clock
        // at the first of the two.
        if (t0 < 0 && kind == "clip" && detail.rfind("caster Skill_2", 0) == 0)
            t0 = engine::Time::timeAsDouble();
    });
    TableSkillInfo* logic = Logic(261089, Skill(261089));
    ASSERT_NE(logic, nullptr);
    bool done = false;
    logic->StartCoroutine(Drive(logic, {allies[1]}, &done));
    std::vector<std::pair<double, std::string>> seen;  // the drone's clip as it changes
    // Holds the value read at the drone's latest change of clip, so after a full run it is the one
    // it had on going to its back clip.
    int order = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            skillstaging::Sample();
            // The drone is looked up again on each pass and no pointer is kept, since the object
            // it belongs to is made and removed during the use.
            for (int i = 0; i < caster->transform()->childCount(); ++i) {
                engine::Transform* object = caster->transform()->GetChild(i);
                // The path goes through the holder, which the table expects to be shown on the
                // ally's place. The lookup starts only at an object of this play, and a null
                // result is carried through the next lines.
                engine::Transform* dron = object->gameObject()->name().starts_with("PF_BS_Skill_261089")
                                              ? object->Find("DroneHolder/Dron")
                                              : nullptr;
                auto* sk = dron ? dron->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
                // The skeleton must be valid before its state is asked for, as the component can
                // be there while its skeleton data is not loaded. Any gap in this chain ends as an
                // empty clip name.
                const engine::TrackEntry* e = sk && sk->valid() ? sk->state()->GetCurrent(0) : nullptr;
                const std::string clip = e && e->animation() ? e->animation()->name : std::string();
                // Empty names are skipped, so passes before the drone exists leave no entry. The
                // check for an empty list comes first because `back()` may not be called on one.
                if (!clip.empty() && (seen.empty() || seen.back().second != clip)) {
                    seen.emplace_back(engine::Time::timeAsDouble() - t0, clip);
                    // Read here, where `sk` is known to be there, because a clip name can only
                    // have come through it.
                    order = sk->sortingOrder;
                }
            }
            return done;
        },
        20));
    skillstaging::Watch({});
    // Exactly two, so a third clip or a restart through another clip would fail as well. The
    // entries below are read by index and rely on it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, "Skill_2");
    // One and a half frames, 0.025 s, so the drone has to start in the caster's frame or the one
    // next to it.
    EXPECT_NEAR(seen[0].first, 0, 1.5 / 60);
    EXPECT_EQ(seen[1].second, "Skill_2_Back");
    // 2.2 s is also the moment at which the table expects the caster's own "Skill_2_Back" in this
    // play, and that is how the two are shown to go together without comparing them here.
    EXPECT_NEAR(seen[1].first, 2.2, 1.5 / 60);
    // The ally's 30 and one more.
    EXPECT_EQ(order, 31);
    engine::Destroy(logic);
    // The library is shared by the whole process, so the folders set for this test are taken out
    // again and later tests do not load figures from them.
    engine::SkeletonDataLibrary::Ins().SetFolders({});
}

}  // namespace
