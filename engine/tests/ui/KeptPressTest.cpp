// A press kept while its screen loads: made at once when the screen can act, else made once on the
// first frame after the load ends (the last press of those made meanwhile), and never after its screen
// has gone or dropped it.
#include "engine/ui/KeptPress.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class Screen : public Component {
  public:
    kit::KeptPress kept;
};

class KeptPressTest : public testing::EngineFixture {};

TEST_F(KeptPressTest, APressIsMadeOnceTheScreenCanActAndNeverAfterItHasGone) {
    enum class End { Loads, Goes, Drops, NeverLoads };
    struct Case {
        const char* name;
        bool loadedAtPress;
        bool active;              // the screen's object shown when pressed
        std::string presses;      // one letter a press, in order
        End end;                  // what happens while the presses wait
        std::string madeAtPress;  // made before any frame runs
        std::string madeAfter;    // made once the frames have run
        bool accepted;            // what the last press heard
    };
    const Case cases[] = {
        {"loaded: at once", true, true, "a", End::Loads, "a", "a", true},
        {"loading: once it has loaded", false, true, "a", End::Loads, "", "a", true},
        {"two presses while loading: the last", false, true, "ab", End::Loads, "", "b", true},
        {"the screen goes first: nothing", false, true, "a", End::Goes, "", "", true},
        {"dropped: nothing", false, true, "a", End::Drops, "", "", true},
        {"still loading: kept, not made", false, true, "a", End::NeverLoads, "", "", true},
        {"a hidden screen cannot keep it: refused", false, false, "a", End::Loads, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Screen");
        Screen* screen = go->AddComponent<Screen>();
        bool loaded = c.loadedAtPress;
        std::string made;
        go->SetActive(c.active);
        bool accepted = false;
        for (char letter : c.presses)
            accepted = screen->kept.Press(
                screen, [&loaded] { return loaded; }, [&made, letter] { made += letter; });
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(made, c.madeAtPress);
        Step(3);
        EXPECT_EQ(made, c.madeAtPress) << "nothing is made while the screen loads";
        switch (c.end) {
            case End::Loads:
                go->SetActive(true);
                break;
            case End::Goes:
                Object::Destroy(go);
                Step();
                break;
            case End::Drops:
                screen->kept.Drop();
                break;
            case End::NeverLoads:
                break;
        }
        loaded = c.end != End::NeverLoads;
        Step(3);
        if (c.end != End::Goes) {
            EXPECT_EQ(screen->kept.waiting(), c.end == End::NeverLoads);
            Object::Destroy(go);
        }
        Step();
        EXPECT_EQ(made, c.madeAfter);
    }
}

}  // namespace
}  // namespace engine
