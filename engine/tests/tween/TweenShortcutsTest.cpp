#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Routine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenShortcutsTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("Mover");
    }
    GameObject* go = nullptr;
};

TEST_F(TweenShortcutsTest, TransformTweensRunOnTheFrameLoop) {
    int completes = 0;
    DOLocalMove(go->transform(), {10, 20, 0}, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    DOScale(go->transform(), 2.0f, 0.5f)->SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 10, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    Step(30);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));
}

TEST_F(TweenShortcutsTest, ATweenStartedAfterQuietFramesMovesFromItsFirstFrame) {
    DOLocalMoveX(go->transform(), 1.0f, 0.1f)->SetEase(Ease::Linear);
    Step(30);  // done early: the frames after it hold no tween
    // Started by a frame's own work (a component's Update), as the battle's code starts them.
    struct Starter : Component {
        Transform* target = nullptr;
        bool start = false;
        void Update() override {
            if (!start)
                return;
            start = false;
            DOLocalMoveY(target, 60.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([this] {
                // Started from a callback of the last tween: the frame after goes on moving.
                DOLocalMoveY(target, 0.0f, 1.0f)->SetEase(Ease::Linear);
            });
        }
    };
    auto* starter = go->AddComponent<Starter>();
    starter->target = go->transform();
    Step(5);
    starter->start = true;
    Step();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
    Step(59);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 60.0f);
    Step(30);
    EXPECT_NEAR(go->transform()->localPosition().y, 30.0f, 1e-3f);
    // From outside a frame, too.
    Step(40);
    DOLocalMoveX(go->transform(), 3.0f, 0.5f)->SetEase(Ease::Linear);
    Step();
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f + 2.0f / 30.0f, 1e-4f);
}

TEST_F(TweenShortcutsTest, PerAxisFromAndRelativeMoves) {
    go->transform()->SetLocalPosition({1, 2, 3});
    DOLocalMoveY(go->transform(), 5.0f, 0.5f)->SetRelative();
    Step(30);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 7, 3));
    // Grows from scale 0 to where it stands.
    DOScale(go->transform(), 0.0f, 0.5f)->From().SetEase(Ease::OutBack);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero);
    Step(30);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
}

TEST_F(TweenShortcutsTest, UnscaledTweenRunsWhileTheTimeScaleIsZero) {
    GameObject* other = GameObject::Create("Other");
    Time::SetTimeScale(0.0f);
    DOLocalMoveX(go->transform(), 10.0f, 0.5f)->SetEase(Ease::Linear).SetUpdate(true);
    DOLocalMoveX(other->transform(), 10.0f, 0.5f)->SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-4);
    EXPECT_EQ(other->transform()->localPosition().x, 0.0f);
    Step(15);
    EXPECT_EQ(go->transform()->localPosition().x, 10.0f);
    Time::SetTimeScale(2.0f);
    Step(15);
    EXPECT_EQ(other->transform()->localPosition().x, 10.0f);
}

TEST_F(TweenShortcutsTest, RotationGoesTheShortWayUnlessRelative) {
    go->transform()->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(go->transform(), {0, 0, 30}, 1.0f)->SetEase(Ease::Linear);
    Step(15);  // a quarter of +40 degrees
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0.0f, 1e-3);
    Step(45);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30.0f, 1e-3);
    DOLocalRotate(go->transform(), {0, 0, 360}, 1.0f)->SetRelative().SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 210.0f, 1e-3);
}

TEST_F(TweenShortcutsTest, DestroyedObjectKillsItsTweensAndKillByObject) {
    auto t = DOLocalMove(go->transform(), {10, 0, 0}, 1.0f);
    int kills = 0;
    t->OnKill([&] { ++kills; });
    Step(5);
    Destroy(go);
    Step(3);
    EXPECT_TRUE(t->IsDone());
    EXPECT_EQ(kills, 1);

    GameObject* b = GameObject::Create("B");
    auto m = DOLocalMoveX(b->transform(), 4.0f, 1.0f);
    auto s = DOScale(b->transform(), 3.0f, 1.0f);
    Step(1);
    EXPECT_EQ(DOComplete(b), 2);
    EXPECT_EQ(b->transform()->localPosition().x, 4.0f);
    auto again = DOLocalMoveX(b->transform(), 0.0f, 1.0f);
    Step(30);
    EXPECT_EQ(DOKill(b->transform()), 1);
    float x = b->transform()->localPosition().x;
    Step(30);
    EXPECT_EQ(b->transform()->localPosition().x, x);  // kill keeps the state
}

// A sequence keeps no link of its own here: only the tween on the destroyed object may stop, and it must
// never write to that object again, wherever the sequence is when the object goes.
TEST_F(TweenShortcutsTest, ADestroyedObjectStopsOnlyItsOwnTweenInsideASequence) {
    struct Case {
        const char* what;
        bool popFirst;  // the label's pop plays with the first tween (frames 0-30), else after it (30-60)
        int framesBeforeDestroy;
        bool completeTheSequence;
    } cases[] = {
        {"destroyed while its tween plays", true, 10, false},
        {"destroyed before its slot comes", false, 10, false},
        {"destroyed in its slot, after other tweens", false, 40, false},
        {"destroyed, then the sequence completed", true, 10, true},
    };
    for (const Case& c : cases) {
        GameObject* mover = GameObject::Create("Mover");
        GameObject* label = GameObject::Create("Label", mover->transform());
        int labelKills = 0, completes = 0;
        auto s = Tweens::NewSequence();
        auto first = DOScale(mover->transform(), 2.0f, 0.5f);
        first->SetEase(Ease::Linear);
        auto pop = DOScale(label->transform(), 3.0f, 0.5f);
        pop->OnKill([&] { ++labelKills; });
        auto last = DOLocalMoveX(mover->transform(), 6.0f, 1.0f);
        last->SetEase(Ease::Linear);
        if (c.popFirst) {
            s->Append(pop).Join(first).Append(last);
        } else {
            s->Append(first).Append(pop).Append(last);
        }
        s->OnComplete([&] { ++completes; });
        Step(c.framesBeforeDestroy);
        Destroy(label);
        Step(2);  // the label is freed at the end of the frame
        if (c.completeTheSequence)
            s->Complete();
        Step(120);
        EXPECT_TRUE(pop->IsDone()) << c.what;
        EXPECT_FALSE(pop->IsComplete()) << c.what << ": killed, not played to its end";
        EXPECT_EQ(labelKills, 1) << c.what;
        EXPECT_EQ(completes, 1) << c.what << ": the rest of the timeline plays on";
        EXPECT_EQ(mover->transform()->localScale(), Vector3(2, 2, 2)) << c.what;
        EXPECT_EQ(mover->transform()->localPosition().x, 6.0f) << c.what;
        Destroy(mover);
        Step();
    }
}

// A looping sequence of two moves of 0.125 s each (7.5 frames): the first takes A to (10, 20, 0); the
// second takes A's position elsewhere, only A's x, or B. Frame 16 is just past the loop's restart, frame
// 23 just past the second loop's crossing from the first move into the second: each object stands where
// the moves that last touched it say, and a completion of the first move, when one is watched, reads its
// end.
TEST_F(TweenShortcutsTest, ALoopingSequenceOfMovesLeavesEachObjectWhereItsLastMoveSays) {
    enum class Second { APositionToo, AsXOnly, BsPosition };
    struct Case {
        const char* what;
        Second second;
        int frames;
        Vector3 a, b;
        bool watched = false;
    } cases[] = {
        {"A's position to (30, 0, 0), after the crossing",
         Second::APositionToo,
         23,
         {11.3333f, 18.6667f, 0},
         {}},
        {"A's position to (30, 0, 0), after the restart",
         Second::APositionToo,
         16,
         {1.3333f, 2.6667f, 0},
         {}},
        {"A's x to 30, after the crossing", Second::AsXOnly, 23, {11.3333f, 20, 0}, {}},
        {"A's x to 30, after the restart", Second::AsXOnly, 16, {1.3333f, 2.6667f, 0}, {}},
        {"B to (30, 0, 0), after the crossing", Second::BsPosition, 23, {10, 20, 0}, {2, 0, 0}},
        {"B to (30, 0, 0), after the restart", Second::BsPosition, 16, {1.3333f, 2.6667f, 0}, {0, 0, 0}},
        {"A's position to (30, 0, 0), the first's completion watched",
         Second::APositionToo,
         23,
         {11.3333f, 18.6667f, 0},
         {},
         true},
    };
    auto near = [](const Vector3& got, const Vector3& want) {
        return std::abs(got.x - want.x) < 1e-3f && std::abs(got.y - want.y) < 1e-3f &&
               std::abs(got.z - want.z) < 1e-3f;
    };
    for (const Case& c : cases) {
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        std::vector<Vector3> ends;
        auto first = DOLocalMove(a->transform(), {10, 20, 0}, 0.125f);
        first->SetEase(Ease::Linear);
        if (c.watched)
            first->OnComplete([&] { ends.push_back(a->transform()->localPosition()); });
        TweenPtr second;
        if (c.second == Second::APositionToo)
            second = DOLocalMove(a->transform(), {30, 0, 0}, 0.125f);
        else if (c.second == Second::AsXOnly)
            second = DOLocalMoveX(a->transform(), 30, 0.125f);
        else
            second = DOLocalMove(b->transform(), {30, 0, 0}, 0.125f);
        second->SetEase(Ease::Linear);
        auto s = Tweens::NewSequence();
        s->Append(first).Append(second).SetLoops(-1);
        Step(c.frames);
        EXPECT_TRUE(near(a->transform()->localPosition(), c.a)) << c.what;
        EXPECT_TRUE(near(b->transform()->localPosition(), c.b)) << c.what;
        EXPECT_EQ(ends.size(), c.watched ? 2u : 0u) << c.what;
        for (const Vector3& end : ends)
            EXPECT_TRUE(near(end, {10, 20, 0})) << c.what << ": the first move's completion";
        s->Kill();
        Destroy(a);
        Destroy(b);
        Step();
    }
}

// Where a light round a rim of four corners stands at `place` on its timeline: on its way between a
// move's two corners in the move's slot (`starts` each, `move` long), at the corner the last move
// reached after it, at the first before any. `slot` is the move whose slot or the pause after it
// holds the place, -1 before the first.
Vector3 OnRim(const Vector3 (&corners)[5], const double (&starts)[4], double move, double place, int& slot) {
    slot = 3;
    while (slot >= 0 && starts[slot] > place)
        --slot;
    if (slot < 0)
        return corners[0];
    if (place < starts[slot] + move) {
        const float share = static_cast<float>((place - starts[slot]) / move);
        return corners[slot] + (corners[slot + 1] - corners[slot]) * share;
    }
    return corners[slot + 1];
}

// A light going round a rim of four corners without end, one move a corner on one object (each move
// writes over the one before it): frame by frame, the object stands where the move whose slot holds
// the timeline's place puts it, going on or coming back; going on, the moves whose slots the place has
// passed stand complete, the others not. Frames of a sixteenth land on the corners, frames of a tenth
// between them.
TEST_F(TweenShortcutsTest, ALightRoundARimStandsWhereTheTimelinePutsItEachFrame) {
    const Vector3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}, {0, 0, 0}};
    constexpr double kMove = 0.25;
    constexpr double kLoop = 4 * kMove;
    const struct {
        LoopType loops;
        double frame;
    } cases[] = {{LoopType::Restart, 1.0 / 16},
                 {LoopType::Restart, 0.1},
                 {LoopType::Yoyo, 1.0 / 16},
                 {LoopType::Yoyo, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + (c.loops == LoopType::Yoyo ? " yoyo" : " restart"));
        GameObject* light = GameObject::Create("Light");
        auto s = Tweens::NewSequence();
        std::vector<TweenPtr> moves;
        for (int k = 0; k < 4; ++k) {
            auto move = DOLocalMove(light->transform(), corners[k + 1], static_cast<float>(kMove));
            move->SetEase(Ease::Linear);
            moves.push_back(move);
            s->Append(move);
        }
        s->SetLoops(-1, c.loops);
        double elapsed = 0;
        const int frames = static_cast<int>(2.5 * kLoop / c.frame);
        for (int f = 1; f <= frames && !HasFailure(); ++f) {
            Step(1, c.frame);
            elapsed += static_cast<float>(c.frame);  // the clock steps by a float's frame
            const int loop = static_cast<int>(std::floor(elapsed / kLoop));
            const double local = elapsed - loop * kLoop;
            const double place = c.loops == LoopType::Yoyo && (loop & 1) ? kLoop - local : local;
            const int k = std::min(3, static_cast<int>(place / kMove));
            const float share = static_cast<float>((place - k * kMove) / kMove);
            const Vector3 want = corners[k] + (corners[k + 1] - corners[k]) * share;
            const Vector3 got = light->transform()->localPosition();
            EXPECT_NEAR(got.x, want.x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << "frame " << f;
            for (int m = 0; m < 4 && c.loops == LoopType::Restart; ++m)
                EXPECT_EQ(moves[static_cast<size_t>(m)]->IsComplete(), place >= (m + 1) * kMove)
                    << "frame " << f << ", move " << m;
        }
        s->Kill();
        Destroy(light);
        Step();
    }
}

// The same light with pauses before some corners (a move's own delay), through several loops: in a
// move's slot the light is on its way between the move's two corners, in a pause it waits at the corner
// the last move reached (at the first before any), and going on, the moves whose slots the place has
// passed stand complete. A move killed alone at the start of the second loop writes nothing more: in its
// slot and the pause after it the light waits at the corner the move before reached; the others go on. A
// sequence killed part way leaves the light where it stood.
TEST_F(TweenShortcutsTest, ALightRoundARimWithPausesAndKillsStandsWhereTheTimelinePutsIt) {
    const Vector3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}, {0, 0, 0}};
    constexpr double kMove = 0.25;
    constexpr double kFrame = 1.0 / 16;
    enum class Kill { None, SecondMove, Sequence };
    const struct Case {
        const char* what;
        LoopType loops;
        double pauses[4];  // before each move
        Kill kill;
    } cases[] = {
        {"one after another", LoopType::Restart, {0, 0, 0, 0}, Kill::None},
        {"a pause first", LoopType::Restart, {0.125, 0, 0, 0}, Kill::None},
        {"pauses between", LoopType::Restart, {0, 0.125, 0, 0.25}, Kill::None},
        {"pauses back and forth", LoopType::Yoyo, {0.125, 0, 0.25, 0}, Kill::None},
        {"the second move killed", LoopType::Restart, {0, 0, 0, 0}, Kill::SecondMove},
        {"the second move killed, pauses between", LoopType::Restart, {0, 0, 0.125, 0}, Kill::SecondMove},
        {"the sequence killed", LoopType::Restart, {0, 0, 0, 0}, Kill::Sequence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* light = GameObject::Create("Light");
        auto s = Tweens::NewSequence();
        std::vector<TweenPtr> moves;
        double starts[4];
        double loop = 0;
        for (int k = 0; k < 4; ++k) {
            auto move = DOLocalMove(light->transform(), corners[k + 1], static_cast<float>(kMove));
            move->SetEase(Ease::Linear).SetDelay(static_cast<float>(c.pauses[k]));
            moves.push_back(move);
            s->Append(move);
            starts[k] = loop + c.pauses[k];
            loop = starts[k] + kMove;
        }
        s->SetLoops(-1, c.loops);
        const int loopFrames = static_cast<int>(loop / kFrame);
        const int frames = 3 * loopFrames + loopFrames / 2;
        const int killAt = c.kill == Kill::Sequence ? loopFrames + loopFrames / 2 : loopFrames;
        Vector3 stood;
        for (int f = 1; f <= frames && !HasFailure(); ++f) {
            Step(1, kFrame);
            if (f == killAt && c.kill == Kill::SecondMove)
                moves[1]->Kill();
            if (f == killAt && c.kill == Kill::Sequence) {
                stood = light->transform()->localPosition();
                s->Kill();
            }
            const double elapsed = f * kFrame;
            const int l = static_cast<int>(std::floor(elapsed / loop));
            const double local = elapsed - l * loop;
            const double place = c.loops == LoopType::Yoyo && (l & 1) ? loop - local : local;
            int k = -1;
            Vector3 want = OnRim(corners, starts, kMove, place, k);
            if (c.kill == Kill::SecondMove && f > killAt && k == 1)
                want = corners[1];
            if (c.kill == Kill::Sequence && f >= killAt)
                want = stood;
            const Vector3 got = light->transform()->localPosition();
            EXPECT_NEAR(got.x, want.x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << "frame " << f;
            for (int m = 0; m < 4 && c.loops == LoopType::Restart && c.kill == Kill::None; ++m)
                EXPECT_EQ(moves[static_cast<size_t>(m)]->IsComplete(), place >= starts[m] + kMove)
                    << "frame " << f << ", move " << m;
        }
        s->Kill();
        Destroy(light);
        Step();
    }
}

// The same light, changed part way through its third loop, once its frames have long settled into the
// loop: a move killed alone stops where it stood and, in later loops, leaves the light at the corner the
// move before reached through its slot; a killed sequence leaves the light where it stood; watches put
// on a move then fire on the frames that meet its slot (its updates) or reach its end (its completion);
// a sequence turned to yoyo loops comes back in its next loop; a destroyed light kills every move,
// while the sequence's own loops go on.
TEST_F(TweenShortcutsTest, ALightRoundARimChangedInItsThirdLoopStandsWhereTheTimelinePutsIt) {
    const Vector3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}, {0, 0, 0}};
    constexpr double kMove = 0.25;
    constexpr double kFrame = 1.0 / 16;
    enum class Change {
        None,
        KillSecondMove,
        KillSequence,
        WatchThirdsUpdates,
        WatchFirstsEnd,
        Yoyo,
        Destroy
    };
    const struct Case {
        const char* what;
        double pauses[4];  // before each move
        Change change;
    } cases[] = {
        {"nothing changes", {0, 0, 0, 0}, Change::None},
        {"nothing changes, a pause between", {0, 0, 0.125, 0}, Change::None},
        {"the second move killed", {0, 0, 0, 0}, Change::KillSecondMove},
        {"the second move killed, a pause after it", {0, 0, 0.125, 0}, Change::KillSecondMove},
        {"the sequence killed", {0, 0, 0, 0}, Change::KillSequence},
        {"the third move's updates watched", {0, 0, 0, 0}, Change::WatchThirdsUpdates},
        {"the first move's end watched, a pause after it", {0, 0.125, 0, 0}, Change::WatchFirstsEnd},
        {"turned to yoyo loops", {0, 0, 0, 0}, Change::Yoyo},
        {"the light destroyed", {0, 0, 0, 0}, Change::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* light = GameObject::Create("Light");
        auto s = Tweens::NewSequence();
        std::vector<TweenPtr> moves;
        double starts[4];
        double loop = 0;
        int moveKills = 0, sequenceKills = 0, loopsDone = 0, updates = 0, ends = 0;
        for (int k = 0; k < 4; ++k) {
            auto move = DOLocalMove(light->transform(), corners[k + 1], static_cast<float>(kMove));
            move->SetEase(Ease::Linear).SetDelay(static_cast<float>(c.pauses[k]));
            move->OnKill([&moveKills] { ++moveKills; });
            moves.push_back(move);
            s->Append(move);
            starts[k] = loop + c.pauses[k];
            loop = starts[k] + kMove;
        }
        s->SetLoops(-1).OnKill([&sequenceKills] { ++sequenceKills; }).OnStepComplete([&loopsDone] {
            ++loopsDone;
        });
        const int loopFrames = static_cast<int>(loop / kFrame);
        // Two frames before the third loop's middle: inside the second move.
        const int changeAt = 2 * loopFrames + loopFrames / 2 - 2;
        const int frames = 3 * loopFrames + loopFrames / 2;
        auto placeAt = [&](int f, bool yoyo) {
            const double elapsed = f * kFrame;
            const int l = static_cast<int>(std::floor(elapsed / loop));
            const double local = elapsed - l * loop;
            return yoyo && (l & 1) ? loop - local : local;
        };
        Vector3 stood;
        int expectedUpdates = 0, expectedEnds = 0;
        for (int f = 1; f <= frames && !HasFailure(); ++f) {
            Step(1, kFrame);
            const bool changed = f > changeAt;
            const bool yoyo = changed && c.change == Change::Yoyo;
            const double place = placeAt(f, yoyo);
            const double before = placeAt(f - 1, yoyo);
            if (changed && place >= starts[2] && place <= starts[2] + kMove)
                ++expectedUpdates;
            if (changed && place >= starts[0] + kMove && (before < starts[0] + kMove || before > place))
                ++expectedEnds;
            if (f == changeAt) {
                stood = light->transform()->localPosition();
                if (c.change == Change::KillSecondMove)
                    moves[1]->Kill();
                if (c.change == Change::KillSequence)
                    s->Kill();
                if (c.change == Change::WatchThirdsUpdates)
                    moves[2]->OnUpdate([&updates] { ++updates; });
                if (c.change == Change::WatchFirstsEnd)
                    moves[0]->OnComplete([&ends] { ++ends; });
                if (c.change == Change::Yoyo)
                    s->SetLoops(-1, LoopType::Yoyo);
                if (c.change == Change::Destroy)
                    Destroy(light);
            }
            if (c.change == Change::Destroy && f >= changeAt)
                continue;
            int k = -1;
            Vector3 want = OnRim(corners, starts, kMove, place, k);
            const bool sameLoop = static_cast<int>(std::floor(f * kFrame / loop)) == 2;
            if (c.change == Change::KillSecondMove && changed && k == 1)
                want = sameLoop ? stood : corners[1];
            if (c.change == Change::KillSequence && changed)
                want = stood;
            const Vector3 got = light->transform()->localPosition();
            EXPECT_NEAR(got.x, want.x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << "frame " << f;
            const bool untouched = c.change == Change::None || c.change == Change::WatchThirdsUpdates ||
                                   c.change == Change::WatchFirstsEnd;
            for (int m = 0; m < 4 && untouched; ++m)
                EXPECT_EQ(moves[static_cast<size_t>(m)]->IsComplete(), place >= starts[m] + kMove)
                    << "frame " << f << ", move " << m;
        }
        EXPECT_EQ(updates, c.change == Change::WatchThirdsUpdates ? expectedUpdates : 0);
        EXPECT_EQ(ends, c.change == Change::WatchFirstsEnd ? expectedEnds : 0);
        EXPECT_EQ(sequenceKills, c.change == Change::KillSequence ? 1 : 0);
        if (c.change == Change::KillSequence)
            EXPECT_EQ(loopsDone, 2);
        else
            EXPECT_EQ(loopsDone, 3) << "the sequence's loops go on";
        if (c.change == Change::Destroy) {
            for (const TweenPtr& move : moves)
                EXPECT_FALSE(move->IsActive());
            EXPECT_EQ(moveKills, 4);
            EXPECT_TRUE(s->IsActive());
        } else {
            EXPECT_EQ(moveKills, c.change == Change::KillSecondMove ? 1 : 0);
        }
        s->Kill();
        if (c.change != Change::Destroy)
            Destroy(light);
        Step();
    }
}

TEST_F(TweenShortcutsTest, RoutineWaitsForATween) {
    bool done = false;
    int frameDone = -1;
    auto t = DOLocalMoveX(go->transform(), 1.0f, 0.5f);
    engine().StartRoutine([](TweenPtr tw, bool* flag, int* frame) -> Routine {
        co_await tw->WaitForCompletion();
        *flag = true;
        *frame = Time::frameCount();
    }(t, &done, &frameDone));
    Step(29);
    EXPECT_FALSE(done);
    Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(frameDone, 31);  // tweens run after the routine pass: seen the frame after
}

// Frames stepped quietly take the steps of tweens that only move a value, and a routine asleep on a
// tween's done bell ends in the frame its polled form does: stepped whole or quietly, each routine ends
// in the same frame and the object stands at the same place to the bit.
TEST_F(TweenShortcutsTest, QuietFramesTakeTheStepsOfTweensThatOnlyMoveAValue) {
    struct Case {
        const char* name;
        TweenPtr (*make)(Transform*);
        bool quietWhilePlaying;  // nothing of it fires before its end
    };
    const Case cases[] = {
        {"a move",
         [](Transform* t) -> TweenPtr {
             return DOLocalMove(t, {12, -3, 0}, 0.5f);
         },
         true},
        {"an eased move after a delay",
         [](Transform* t) -> TweenPtr {
             auto m = DOLocalMoveX(t, 7.0f, 0.4f);
             m->SetEase(Ease::OutSine).SetDelay(0.25f);
             return m;
         },
         true},
        {"an idle span", [](Transform*) -> TweenPtr { return Tweens::Idle(0.3f); }, true},
        {"a move that reports each step",
         [](Transform* t) -> TweenPtr {
             auto m = DOLocalMoveY(t, 5.0f, 0.5f);
             m->OnUpdate([] {});
             return m;
         },
         false},
        {"a move of two loops",
         [](Transform* t) -> TweenPtr {
             auto m = DOLocalMoveX(t, 2.0f, 0.25f);
             m->SetLoops(2, LoopType::Yoyo);
             return m;
         },
         false},
    };
    constexpr int kFrames = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int endedAt[2] = {-1, -1};
        Vector3 stood[2];
        int longestRun = 0;
        for (int quiet = 0; quiet < 2; ++quiet) {
            Engine local;
            GameObject* mover = GameObject::Create("mover");
            TweenPtr tween = c.make(mover->transform());
            int& at = endedAt[quiet];
            local.StartRoutine([](TweenPtr t, int& ended) -> Routine {
                WaitUntilRung done(t->doneBell(), [p = t.get()] { return p->IsDone(); });
                co_await done;
                ended = Time::frameCount();
            }(tween, at));
            while (Time::frameCount() < kFrames) {
                const int f = Time::frameCount();
                if (!quiet) {
                    local.Step(kStep);
                    continue;
                }
                const int frames = local.StepWhileQuiet(kStep, kFrames - f);
                if (at < 0)
                    longestRun = std::max(longestRun, frames);
            }
            stood[quiet] = mover->transform()->localPosition();
        }
        EXPECT_GT(endedAt[0], 0);
        EXPECT_EQ(endedAt[1], endedAt[0]);
        EXPECT_EQ(stood[1], stood[0]);
        if (c.quietWhilePlaying)
            EXPECT_GT(longestRun, 1) << "the tween's frames ran whole";
        else
            EXPECT_EQ(longestRun, 1) << "a step that fires ran in a quiet frame";
    }
}

// Quiet frames leave a tween that only moves a value to take its steps at once, when the run ends: a
// routine that reads the value at a given game time reads it as whole frames leave it, to the bit, and
// where the move's straight line puts it then. The routine pass comes before the frame's tweens, so it
// reads the move as the frame before left it.
TEST_F(TweenShortcutsTest, AMoveReadBetweenQuietRunsStandsWhereItsTimeSays) {
    struct Case {
        const char* name;
        float delay;
        std::vector<float> readAt;  // game seconds after the read before
    };
    const Case cases[] = {
        {"read while it moves", 0.0f, {0.2f, 0.1f, 0.2f}},
        {"read in its delay and then while it moves", 0.25f, {0.1f, 0.3f, 0.15f}},
    };
    constexpr double kStep = 1.0 / 60.0;
    constexpr int kFrames = 90;
    constexpr float kTo = 6.0f, kSeconds = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> read[2];
        int longestRun = 0;
        for (int quiet = 0; quiet < 2; ++quiet) {
            Engine local;
            GameObject* mover = GameObject::Create("mover");
            auto move = DOLocalMoveX(mover->transform(), kTo, kSeconds);
            move->SetEase(Ease::Linear).SetDelay(c.delay);
            local.StartRoutine([](Transform* t, std::vector<float> at, std::vector<float>& out) -> Routine {
                for (float seconds : at) {
                    co_await WaitForSeconds{seconds};
                    out.push_back(t->localPosition().x);
                }
            }(mover->transform(), c.readAt, read[quiet]));
            while (Time::frameCount() < kFrames) {
                if (!quiet) {
                    local.Step(kStep);
                    continue;
                }
                longestRun = std::max(longestRun, local.StepWhileQuiet(kStep, kFrames - Time::frameCount()));
            }
        }
        EXPECT_EQ(read[1], read[0]);
        ASSERT_EQ(read[0].size(), c.readAt.size());
        double at = 0;
        for (size_t i = 0; i < c.readAt.size(); ++i) {
            at += c.readAt[i];
            const double moved = std::clamp(at - kStep - c.delay, 0.0, static_cast<double>(kSeconds));
            EXPECT_NEAR(read[0][i], kTo * moved / kSeconds, 1e-3) << "read at " << at << " s";
        }
        EXPECT_GT(longestRun, 4) << "the move's frames ran whole";
    }
}

TEST_F(TweenShortcutsTest, FadeAndColourOfASkeletonAndMaterialOffset) {
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->skeletonDataName = "test_unit";
    skel->Initialize(true);
    DOFade(skel, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(skel->alpha(), 0.5f, 1e-4);
    DOColor(skel, Color(1, 0, 0, 1), 0.5f)->SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(skel->color(), Color(1, 0, 0, 1));

    auto mat = std::make_shared<Material>();
    DOOffset(mat, {1, 0}, 1.0f)->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    Step(30);
    EXPECT_NEAR(mat->GetTextureTransform(Material::kMainTexture).offsetX, 0.5f, 1e-4);
    mat.reset();  // the material going away does not crash the tween
    Step(30);
}

TEST_F(TweenShortcutsTest, GenericValueTweensForClipRegionsAndCameraSizes) {
    Rect clip{0, 0, 100, 100};
    float ortho = 5.0f;
    auto* holder = go->AddComponent<SkeletonAnimation>();
    DOValue<Rect>(
        holder, [&] { return clip; }, [&](const Rect& r) { clip = r; }, Rect{10, 0, 200, 50}, 1.0f)
        ->SetEase(Ease::Linear);
    DOValue<float>(
        holder, [&] { return ortho; }, [&](const float& v) { ortho = v; }, 3.0f, 1.0f)
        ->SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(clip.x, 5.0f, 1e-4);
    EXPECT_NEAR(clip.width, 150.0f, 1e-3);
    EXPECT_NEAR(ortho, 4.0f, 1e-4);
    EXPECT_EQ(Tweens::Kill(holder), 2);
}

}  // namespace
}  // namespace engine
