/*
 * Drives the input queue through engine frames and compares what game code would read after each
 * one. Events are queued first and take effect at the next Step(), where a change that would hide
 * an earlier one, such as a release behind its press, is held back for a later frame. The helpers
 * flatten pointer and touch state into strings, so one comparison covers a whole frame. The later
 * tests watch the same frames from a routine that waits for touches and from a frame listener.
 */
#include "engine/input/Input.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class InputTest : public testing::EngineFixture {
  protected:
    // What game code would see this frame, as one line.
    static std::string Pointer() {
        // The flags come in a fixed order and the position is cut to whole numbers: a press at
        // (10, 20) reads "down held 10,20", and the release frame reads "up 30,40" because held is
        // already false there.
        std::string s;
        s += Input::GetMouseButtonDown(0) ? "down " : "";
        s += Input::GetMouseButton(0) ? "held " : "";
        s += Input::GetMouseButtonUp(0) ? "up " : "";
        Vector3 p = Input::mousePosition();
        return s + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
    static std::string Touches() {
        // Indexed by the numeric value of the phase, so the order here must match the enum; a
        // phase added in the middle would shift the names.
        static const char* const phases[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string s;
        // Every entry ends in a space, so expected strings do too, and no touches gives an empty
        // string.
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            s += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + " ";
        }
        return s;
    }
};

TEST_F(InputTest, PointerEventsSpreadOverFramesOneChangeEach) {
    Input::PointerDown({10, 20});
    Input::PointerMove({15, 20});
    Input::PointerMove({30, 40});
    Input::PointerUp({30, 40});
    std::vector<std::string> frames;
    // Two frames use up the queue; the other two show that "up" lasts one frame while the position
    // stays.
    for (int i = 0; i < 4; ++i) {
        Step();
        frames.push_back(Pointer());
    }
    // The moves wait for the frame after the press; they may share a frame with the release.
    EXPECT_EQ(frames, (std::vector<std::string>{"down held 10,20", "up 30,40", "30,40", "30,40"}));
    EXPECT_FALSE(Input::hasPendingEvents());
}

TEST_F(InputTest, TouchPhasesAndTheFirstTouchAsPointer) {
    Input::TouchBegin(3, {100, 100});
    Step();
    EXPECT_EQ(Touches(), "3:began ");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::TouchBegin(5, {200, 200});
    // This move is queued behind finger 5's begin, yet both land in one frame, since neither hides
    // a change of the other finger.
    Input::TouchMove(3, {110, 100});
    Step();
    EXPECT_EQ(Touches(), "3:moved 5:began ");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 100, 0));
    // With nothing queued, fingers that are still down turn stationary.
    Step();
    EXPECT_EQ(Touches(), "3:stationary 5:stationary ");
    // Takes effect without a step and hides the second finger rather than dropping it: finger 5
    // can still be canceled below once the setting is back on.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Touches(), "3:stationary ");
    Input::SetMultiTouchEnabled(true);
    // The end event carries its own position, so the pointer reads x = 120 in the release frame
    // without a separate move.
    Input::TouchEnd(3, {120, 100});
    Input::TouchCancel(5);
    Step();
    EXPECT_EQ(Touches(), "3:ended 5:canceled ");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 100, 0));
    // Ended and canceled touches stay readable for one frame, then leave the list.
    Step();
    EXPECT_EQ(Touches(), "");
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range reads a default touch
}

TEST_F(InputTest, BackKeyIsEscapeForOneFrameAndWheelAndTextLastOneFrame) {
    Input::Scroll({0, -1.5f});
    Input::TypeText("ab");
    // Queues both the press and the release of Escape; the release waits one frame, so the key
    // reads as held in the first.
    Input::PressBack();
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1.5f));
    EXPECT_EQ(Input::inputString(), "ab");
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Count));  // out of range reads as not pressed
}

TEST_F(InputTest, EventsKeepTheirOrderBehindOneThatWaits) {
    // Queues the press and the release together. The release cannot share the press's frame, and
    // the text behind it must not overtake it.
    Input::PressKey(KeyCode::A);
    Input::TypeText("x");  // queued after A's release, so it comes with it
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "");
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "x");
}

TEST_F(InputTest, ANewEngineStartsClean) {
    // No release follows, so the button is still held when the second engine is made.
    Input::PointerDown({1, 1});
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    Engine other;
    Input::KeyDown(KeyCode::A);  // the first call on the new engine resets what the old one left
    other.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

// Appends "frame:touch count" for the frames in which the wait lets it through, using one of two
// ways to wait. It never finishes by itself, so the vector behind the pointer must outlive any
// resumption.
Routine RecordTouchFrames(std::vector<std::string>* seen, bool woken) {
    // The same loop as the touch mark's: wait for a finger, note it, one frame, again.
    WaitUntil polled([] { return Input::touchCount() > 0; });
    // Both waits are made once and awaited again on each pass, so reusing them is covered as well.
    WaitForTouch touched;
    while (true) {
        if (woken) {
            co_await touched;
        } else {
            co_await polled;
        }
        seen->push_back(std::to_string(Time::frameCount()) + ":" + std::to_string(Input::touchCount()));
        co_yield nullptr;
    }
}

TEST_F(InputTest, TheTouchWaitResumesInTheFramesThePolledOneDoes) {
    // Done before the routines start, because they look at the touches long before the first event
    // is queued at frame 40.
    Input::EnsureInstalled();
    std::vector<std::string> polled, woken;
    engine().StartRoutine(RecordTouchFrames(&polled, false));
    engine().StartRoutine(RecordTouchFrames(&woken, true));
    // Long idle stretches between a tap, a hold with a move, two fingers, a reset that takes a held
    // finger, and a touch that begins and ends in one queue.
    enum class Act { Begin, Move, End, Cancel, Reset, Tap, Key };
    // Finger and position are ignored by the acts that have no use for them: Cancel reads just the
    // finger, Reset and Key read neither.
    struct Cue {
        int frame;
        Act act;
        int finger;
        Vector2 at;
    };
    // Must stay sorted by frame. The cursor below moves past a cue when its frame matches, so a
    // cue listed too late would never match and would block those behind it.
    const std::vector<Cue> script = {
        {40, Act::Begin, 0, {1, 1}}, {45, Act::Move, 0, {5, 5}},   {50, Act::End, 0, {5, 5}},
        {90, Act::Begin, 1, {1, 1}}, {91, Act::Begin, 2, {2, 2}},  {95, Act::End, 1, {1, 1}},
        {100, Act::Cancel, 2, {}},   {120, Act::Begin, 3, {1, 1}}, {125, Act::Reset, 0, {}},
        {150, Act::Tap, 4, {1, 1}},  {170, Act::Key, 0, {}},
    };
    size_t next = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // Queues all cues of this frame before the step, so they reach the engine as one batch.
        for (; next < script.size() && script[next].frame == frame; ++next) {
            const Cue& c = script[next];
            switch (c.act) {
                case Act::Begin:
                    Input::TouchBegin(c.finger, c.at);
                    break;
                case Act::Move:
                    Input::TouchMove(c.finger, c.at);
                    break;
                case Act::End:
                    Input::TouchEnd(c.finger, c.at);
                    break;
                case Act::Cancel:
                    Input::TouchCancel(c.finger);
                    break;
                case Act::Reset:
                    Input::Reset();
                    break;
                case Act::Tap:
                    // No step between the two calls, so begin and end sit in the queue together.
                    Input::TouchBegin(c.finger, c.at);
                    Input::TouchEnd(c.finger, c.at);
                    break;
                case Act::Key:
                    // An input change without a finger, to show that the touch wait does not take
                    // it for a touch.
                    Input::KeyDown(KeyCode::A);
                    break;
            }
        }
        Step();
    }
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(woken.empty());
    EXPECT_EQ(woken, polled);
}

TEST_F(InputTest, AFrameListenerHearsTheFramesTheInputChangesInAndNoOthers) {
    Input::EnsureInstalled();
    std::vector<std::string> heard;
    // Captures the vector by reference, so the listener must not run after the vector is gone. It
    // sees the input already updated for the frame: the press shows up in its own frame.
    const Input::ListenerId id = Input::AddFrameListener([&] {
        heard.push_back(std::to_string(Time::frameCount()) +
                        (Input::GetKeyDown(KeyCode::Escape) ? " back" : ""));
    });
    Step(50);
    EXPECT_TRUE(heard.empty()) << "idle frames";
    Input::PressBack();
    // Covers frames 51 to 80; the expected list ends at 53, so the remaining 27 frames must be
    // silent.
    Step(30);
    // Down, up, and the frame that ends the up.
    EXPECT_EQ(heard, (std::vector<std::string>{"51 back", "52", "53"}));
    Input::RemoveFrameListener(id);
    // Emptied so that the last check counts just what arrives after the removal.
    heard.clear();
    Input::PressBack();
    Step(3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
