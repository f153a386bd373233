// The frame calls only the components whose Update is wanted, in enabling order, whatever switches
// them off, on, away or back during the frame's own walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

struct Walker : Component {
    using UpdateOnRequest = Walker;
    Trace* trace = nullptr;
    std::string tag;
    std::function<void()> once;  // run in its next Update, then dropped
    char kind = 'W';             // its class: W Walker, O OtherWalker, H HiddenWalker
    int* misrouted = nullptr;    // counts this Update run for a walker of another class
    void Update() override {
        if (kind != 'W' && misrouted)
            ++*misrouted;
        Walk();
    }
    void Walk() {
        trace->push_back(tag);
        if (auto act = std::move(once)) {
            once = nullptr;
            act();
        }
    }
    void Want(bool wanted) { RequestUpdate(wanted); }
};
// The same walker as a class of its own: the frame calls each class's Updates in a run of their own.
struct OtherWalker : Walker {
    using UpdateOnRequest = OtherWalker;
    void Update() override { Walk(); }
};
// One whose Update the engine cannot name (private), called through the virtual call every frame.
class HiddenWalker : public Walker {
    void Update() override { Walk(); }
};

class UpdateOrderTest : public testing::EngineFixture {
  public:
    // A..E on one object each, in that enabling order, all wanted but those in `off`; `classes` gives
    // each one's class: W a Walker, O an OtherWalker, H a HiddenWalker.
    void Make(const std::string& off, const std::string& classes = "WWWWW") {
        for (const char name : std::string("ABCDE")) {
            GameObject* go = GameObject::Create(std::string(1, name));
            const char kind = classes[static_cast<size_t>(name - 'A')];
            Walker* w = kind == 'O'   ? go->AddComponent<OtherWalker>()
                        : kind == 'H' ? static_cast<Walker*>(go->AddComponent<HiddenWalker>())
                                      : go->AddComponent<Walker>();
            w->trace = &trace;
            w->tag = std::string(1, name);
            w->kind = kind;
            w->misrouted = &misrouted;
            w->Want(off.find(name) == std::string::npos);
            walkers.push_back(w);
            objects.push_back(go);
        }
    }
    Walker* W(char name) { return walkers[static_cast<size_t>(name - 'A')]; }
    Trace Frame() {
        trace.clear();
        Step();
        return trace;
    }
    // The last case's walkers gone, new ones made and started.
    void Remake(const std::string& off, const std::string& classes) {
        for (GameObject* go : objects)
            Destroy(go);
        walkers.clear();
        objects.clear();
        Step();
        Make(off, classes);
        Frame();  // Start, and a first frame of nothing but the wanted
    }
    Trace trace;
    int misrouted = 0;
    std::vector<Walker*> walkers;
    // Their objects: a case may destroy a walker itself, never its object.
    std::vector<GameObject*> objects;
};

struct MidFrameCase {
    const char* what;
    const char* off;  // not wanted before the frame
    char actor;       // whose Update acts
    std::function<void(UpdateOrderTest&)> act;
    Trace during, after;
};

TEST_F(UpdateOrderTest, ChangesDuringTheWalkKeepTheEnablingOrder) {
    const std::vector<MidFrameCase> cases = {
        {"one ahead switched off is not called",
         "",
         'B',
         [](auto& t) { t.W('D')->Want(false); },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "E"}},
        {"one behind switched off was called",
         "",
         'D',
         [](auto& t) { t.W('B')->Want(false); },
         {"A", "B", "C", "D", "E"},
         {"A", "C", "D", "E"}},
        {"the one called switches itself off",
         "",
         'C',
         [](auto& t) { t.W('C')->Want(false); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "D", "E"}},
        {"the one called switches itself off and on: once",
         "",
         'C',
         [](auto& t) {
             t.W('C')->Want(false);
             t.W('C')->Want(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"one ahead switched on is called",
         "D",
         'B',
         [](auto& t) { t.W('D')->Want(true); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"one behind switched on waits a frame",
         "B",
         'D',
         [](auto& t) { t.W('B')->Want(true); },
         {"A", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"the first switched off and on by the last: once",
         "",
         'E',
         [](auto& t) {
             t.W('A')->Want(false);
             t.W('A')->Want(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"several behind and ahead at once",
         "",
         'B',
         [](auto& t) {
             t.W('A')->Want(false);
             t.W('C')->Want(false);
             t.W('D')->Want(false);
         },
         {"A", "B", "E"},
         {"B", "E"}},
        {"one ahead switched on behind one switched off",
         "D",
         'C',
         [](auto& t) {
             t.W('B')->Want(false);
             t.W('D')->Want(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "C", "D", "E"}},
        {"one ahead destroyed is called up to its last frame",
         "",
         'B',
         [](auto& t) { Destroy(t.W('D')); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "E"}},
        {"one ahead disabled is not called",
         "",
         'B',
         [](auto& t) { t.W('D')->SetEnabled(false); },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "E"}},
        {"one ahead disabled and enabled goes to the end, next frame",
         "",
         'B',
         [](auto& t) {
             t.W('D')->SetEnabled(false);
             t.W('D')->SetEnabled(true);
         },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "E", "D"}},
        {"one behind disabled and enabled goes to the end",
         "",
         'D',
         [](auto& t) {
             t.W('B')->SetEnabled(false);
             t.W('B')->SetEnabled(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "C", "D", "E", "B"}},
        {"the one called switches its object and the next one's off",
         "",
         'C',
         [](auto& t) {
             t.W('C')->gameObject()->SetActive(false);
             t.W('D')->gameObject()->SetActive(false);
         },
         {"A", "B", "C", "E"},
         {"A", "B", "E"}},
    };
    // One class, classes taking turns, and runs of one class: the order is the enabling order whatever
    // the classes, and a change reaches across from one class's run to another's.
    for (const char* classes : {"WWWWW", "WOWOW", "WWOOW", "OWWWO"}) {
        for (const MidFrameCase& c : cases) {
            SCOPED_TRACE(std::string(classes) + ": " + c.what);
            Remake(c.off, classes);
            UpdateOrderTest& self = *this;
            W(c.actor)->once = [&self, &c] { c.act(self); };
            EXPECT_EQ(Frame(), c.during);
            EXPECT_EQ(Frame(), c.after);
            EXPECT_EQ(misrouted, 0) << "each walker's own class's Update";
        }
    }
}

// A component whose Update the engine cannot name is called in its own place among the runs of the
// others, and what it changes, or what is changed under it, keeps the enabling order.
TEST_F(UpdateOrderTest, AnUpdateCalledVirtuallyKeepsItsPlaceAmongTheRuns) {
    const std::vector<MidFrameCase> cases = {
        {"nothing changes", "", 'A', [](auto&) {}, {"A", "B", "C", "D", "E"}, {"A", "B", "C", "D", "E"}},
        {"it disables the next one, of another class",
         "",
         'B',
         [](auto& t) { t.W('C')->SetEnabled(false); },
         {"A", "B", "D", "E"},
         {"A", "B", "D", "E"}},
        {"it disables and enables one behind",
         "",
         'D',
         [](auto& t) {
             t.W('B')->SetEnabled(false);
             t.W('B')->SetEnabled(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "C", "D", "E", "B"}},
        {"one before it destroys it",
         "",
         'C',
         [](auto& t) { Destroy(t.W('D')); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "E"}},
        {"one before it switches one after it on",
         "E",
         'C',
         [](auto& t) { t.W('E')->Want(true); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
    };
    for (const MidFrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(c.off, "WHOHW");
        UpdateOrderTest& self = *this;
        W(c.actor)->once = [&self, &c] { c.act(self); };
        EXPECT_EQ(Frame(), c.during);
        EXPECT_EQ(Frame(), c.after);
        EXPECT_EQ(misrouted, 0) << "each walker's own class's Update";
    }
}

// Most slots want no Update (widgets); their going squeezes the list, and the wanted keep their order
// among themselves and come back into their own places.
TEST_F(UpdateOrderTest, SqueezedSlotsKeepTheOrderOfTheWanted) {
    std::vector<GameObject*> quiet;
    auto crowd = [&] {
        for (int i = 0; i < 150; ++i) {
            quiet.push_back(GameObject::Create("quiet"));
            quiet.back()->AddComponent<Walker>()->trace = &trace;
        }
    };
    crowd();
    GameObject* late = GameObject::Create("late");
    crowd();
    Make("C");
    crowd();
    auto* first = late->AddComponent<Walker>();
    first->trace = &trace;
    first->tag = "first";
    first->Want(true);
    EXPECT_EQ(Frame(), (Trace{"A", "B", "D", "E", "first"}));
    for (GameObject* q : quiet)
        Destroy(q);
    W('B')->Want(false);
    EXPECT_EQ(Frame(), (Trace{"A", "D", "E", "first"}));
    W('C')->Want(true);
    W('B')->Want(true);
    EXPECT_EQ(Frame(), (Trace{"A", "B", "C", "D", "E", "first"}));
    W('E')->Want(false);
    W('A')->Want(false);
    EXPECT_EQ(Frame(), (Trace{"B", "C", "D", "first"}));
}

}  // namespace
}  // namespace engine
