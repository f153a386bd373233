/*
 * Drives game objects, components and the frame loop through the engine fixture and checks what
 * happens in which frame and in which order. Most tests build a small tree, let components or
 * hooks write into a trace, advance frames with Step and compare the whole trace, so one call too
 * many or out of place fails. Destruction takes effect at the end of a frame, which is why many
 * checks come in pairs around a Step. Other tests cover path lookup, transforms, singletons,
 * component memory, pooled callbacks and the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Singleton.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Writes each callback it gets into a shared trace as "tag:callback". With no trace set it stays
// silent, so callbacks that come before the wiring are lost; AddLife exists to prevent that.
struct Life : Component {
    Trace* trace = nullptr;
    std::string tag;
    void Log(const char* what) {
        if (trace)
            trace->push_back(tag + ":" + what);
    }
    void Awake() override { Log("awake"); }
    void OnEnable() override { Log("enable"); }
    void Start() override { Log("start"); }
    void Update() override { Log("update"); }
    void LateUpdate() override { Log("late"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { Log("quit"); }
};

struct Marker : Component {};
struct OtherMarker : Component {};

class CoreObjectTest : public testing::EngineFixture {
  protected:
    std::filesystem::path AssetsRoot() const override { return testing::DefaultAssetsRoot() / "engine"; }
    // Returns the component with the object's own active flag as it was, so an inactive object
    // stays inactive and its Awake is still to come. On an active object the switch off and on
    // also reaches components already there, which get OnDisable and OnEnable.
    Life* AddLife(GameObject* go, std::string tag) {
        // Wire the trace before Awake: add inactive, then activate.
        bool was = go->activeSelf();
        go->SetActive(false);
        auto* l = go->AddComponent<Life>();
        l->trace = &trace;
        l->tag = std::move(tag);
        go->SetActive(was);
        return l;
    }
    Trace trace;
};

TEST_F(CoreObjectTest, LifeCycleOrder) {
    GameObject* go = GameObject::Create("a");
    AddLife(go, "a");
    EXPECT_EQ(trace, (Trace{"a:awake", "a:enable"}))
        << "Awake and OnEnable run when added to an active object";
    Step();
    Step();
    // Switching off and on calls OnDisable and OnEnable at once, between frames. Start is not
    // repeated: it belongs to the first frame of the component's life.
    go->SetActive(false);
    go->SetActive(true);
    engine().SendApplicationPause(true);
    Destroy(go);
    EXPECT_NE(trace.back(), "a:destroy") << "destruction waits for the end of the frame";
    Step();
    // The first Step gives start, update and late, the second update and late. The switch and the
    // pause follow without a frame. The last Step still runs a full update and late for the doomed
    // object, then disable and destroy.
    Trace expected = {"a:awake",   "a:enable", "a:start", "a:update", "a:late", "a:update",  "a:late",
                      "a:disable", "a:enable", "a:pause", "a:update", "a:late", "a:disable", "a:destroy"};
    EXPECT_EQ(trace, expected);
}

// The frame calls only the components that give an Update or LateUpdate of their own, in enabling
// order; one inherited from a base in between counts, however the component was made.
struct Ticker : Component {
    Trace* trace = nullptr;
    std::string tag;
    void Update() override {
        if (trace)
            trace->push_back(tag + ":update");
    }
};
// Has no Update of its own, and is added by its registered name instead of by type, so the engine
// must find the inherited Update without the caller naming the class.
struct InheritedTicker : Ticker {};
struct LateOnly : Component {
    Trace* trace = nullptr;
    void LateUpdate() override {
        if (trace)
            trace->push_back("late-only:late");
    }
};
struct Quiet : Component {};

TEST_F(CoreObjectTest, FrameCallsReachEveryComponentThatGivesThemInEnablingOrder) {
    ComponentRegistry::Global().Register<InheritedTicker>("CoreObjectTest_InheritedTicker");
    Trace trace;
    GameObject* go = GameObject::Create("a");
    auto* first = go->AddComponent<Ticker>();
    first->trace = &trace;
    first->tag = "first";
    go->AddComponent<Quiet>();
    auto* late = go->AddComponent<LateOnly>();
    late->trace = &trace;
    auto* inherited = static_cast<InheritedTicker*>(go->AddComponent("CoreObjectTest_InheritedTicker"));
    ASSERT_NE(inherited, nullptr);
    inherited->trace = &trace;
    inherited->tag = "inherited";
    Step();
    // LateOnly was enabled before the inherited ticker yet comes last: every Update of the frame
    // runs before the first LateUpdate, and enabling order counts only within each of the two.
    EXPECT_EQ(trace, (Trace{"first:update", "inherited:update", "late-only:late"}));

    // Re-enabled components go to the end of the order.
    trace.clear();
    first->SetEnabled(false);
    first->SetEnabled(true);
    Step();
    EXPECT_EQ(trace, (Trace{"inherited:update", "first:update", "late-only:late"}));

    trace.clear();
    // Two frames are needed: the first still calls the component and frees it at its end, the
    // second shows that the other two go on without it.
    Destroy(inherited);
    Step();
    Step();
    EXPECT_EQ(trace,
              (Trace{"inherited:update", "first:update", "late-only:late", "first:update", "late-only:late"}))
        << "a destroyed component is called up to its last frame";
}

// A class whose Update works only on request is called only while requested, in its own place of the
// enabling order; a subclass with an Update of its own is called every frame whatever it requests.
struct OnRequest : Ticker {
    using UpdateOnRequest = OnRequest;
    // Only forwards, but it makes OnRequest itself the class that gives the Update, the same class
    // that UpdateOnRequest names.
    void Update() override { Ticker::Update(); }
    void Request(bool wanted) { RequestUpdate(wanted); }
};
// Inherits the UpdateOnRequest alias, which still names OnRequest, while the Update is now its
// own. It writes to the trace without a null check, so the trace must be set before the first
// frame.
struct OwnUpdate : OnRequest {
    void Update() override { trace->push_back(tag + ":own"); }
};

TEST_F(CoreObjectTest, UpdateOnRequestKeepsTheEnablingOrder) {
    Trace trace;
    // Takes the component's own type and gives it back, so that Request can be called on the
    // result. The crowd does not go through here: with no trace its tickers are called but write
    // nothing.
    auto make = [&]<class T>(T* c, const char* tag) {
        c->trace = &trace;
        c->tag = tag;
        return c;
    };
    // Enough components before the requested one that their going squeezes the list.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(GameObject::Create("crowd"));
        crowd.back()->AddComponent<Ticker>();
    }
    GameObject* go = GameObject::Create("a");
    auto* asked = make(go->AddComponent<OnRequest>(), "asked");
    make(go->AddComponent<Ticker>(), "plain");
    auto* own = make(go->AddComponent<OwnUpdate>(), "own");
    // Asking for no calls changes nothing for a class with its own Update: "own" is in every trace
    // below. "asked" is missing from the first one because it has not requested anything yet.
    own->Request(false);
    Step();
    EXPECT_EQ(trace, (Trace{"plain:update", "own:own"}));

    trace.clear();
    asked->Request(true);
    Step();
    EXPECT_EQ(trace, (Trace{"asked:update", "plain:update", "own:own"}));

    // The hundred objects go at the end of the next frame, while "asked" is not being called. When
    // it asks again it must still come before "plain", so its place has to survive the shrinking
    // of the list in front of it.
    for (GameObject* c : crowd)
        Destroy(c);
    trace.clear();
    asked->Request(false);
    Step();
    asked->Request(true);
    Step();
    EXPECT_EQ(trace, (Trace{"plain:update", "own:own", "asked:update", "plain:update", "own:own"}));

    // Disabled, a request waits for the component to be enabled again, at the end of the order.
    trace.clear();
    asked->SetEnabled(false);
    asked->Request(true);
    Step();
    asked->SetEnabled(true);
    Step();
    EXPECT_EQ(trace, (Trace{"plain:update", "own:own", "plain:update", "own:own", "asked:update"}));

    trace.clear();
    // The request is still on, so "asked" is called in the frame that destroys it, at the end of
    // the order where enabling it again had put it, and is gone in the second frame.
    Destroy(asked);
    Step();
    Step();
    EXPECT_EQ(trace, (Trace{"plain:update", "own:own", "asked:update", "plain:update", "own:own"}));
}

TEST_F(CoreObjectTest, InactiveObjectsWakeOnFirstActivationAndStartBeforeFirstUpdate) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->SetActive(false);
    // The child's own flag is on; the inactive parent alone holds back Awake. Trace and tag can
    // therefore be set after AddComponent, as long as that happens before the parent is switched
    // on.
    auto* l = child->AddComponent<Life>();
    l->trace = &trace;
    l->tag = "c";
    Step();
    EXPECT_TRUE(trace.empty()) << "no callback on an inactive object";
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"c:awake", "c:enable"}));
    Step();
    EXPECT_EQ(trace, (Trace{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
    // Disabled before its first frame: no Start until enabled again.
    auto* m = AddLife(GameObject::Create("m"), "m");
    m->SetEnabled(false);
    // Drops the awake, enable and disable that "m" logged between frames, so what follows shows
    // only frame calls and the later enabling.
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"c:update", "c:late"}));
    m->SetEnabled(true);
    Step();
    // OnEnable comes at once from SetEnabled, Start waits for the frame. There it runs before the
    // update of "c", although "c" is earlier in the order: pending Starts go before all Updates.
    EXPECT_EQ(trace, (Trace{"c:update", "c:late", "m:enable", "m:start", "c:update", "m:update", "c:late",
                            "m:late"}));
}

TEST_F(CoreObjectTest, DestroyedObjectReadsAsGoneFromTheNextFrame) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    auto* marker = child->AddComponent<Marker>();
    Ref<GameObject> rootRef = root;
    Ref<GameObject> childRef = child;
    Ref<Marker> markerRef = marker;
    // Only the root is destroyed, but the child and its component go with it, and the Refs to all
    // three must read as null afterwards. Until the Step even lookups through the tree still work.
    Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    EXPECT_EQ(root->transform()->Find("child"), child->transform());
    EXPECT_TRUE(root->destroyPending());
    Step();
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(markerRef.get(), nullptr);
    EXPECT_EQ(GameObject::Find("root"), nullptr);

    // Delayed: gone from the frame after the delay (scaled time) has passed.
    GameObject* later = GameObject::Create("later");
    Ref<GameObject> laterRef = later;
    Destroy(later, 0.5f);
    // After 0.45 s the delay of 0.5 s has not passed; 0.1 s more makes 0.55 s, and the object is
    // gone.
    RunSeconds(0.45);
    EXPECT_TRUE(laterRef);
    RunSeconds(0.1);
    EXPECT_FALSE(laterRef);

    // A component alone.
    GameObject* host = GameObject::Create("host");
    Destroy(host->AddComponent<Marker>());
    EXPECT_NE(host->GetComponent<Marker>(), nullptr);
    Step();
    EXPECT_EQ(host->GetComponent<Marker>(), nullptr);
    EXPECT_NE(GameObject::Find("host"), nullptr);
}

// Components come from pooled blocks by size: every size keeps its members apart and its alignment,
// including ones larger than any pooled block, over-aligned ones and blocks used again after a
// component was freed.
template <size_t Bytes>
struct Sized : Component {
    unsigned char fill[Bytes];
};
// Asks for more than the usual alignment of operator new, so a block that only has the right size
// is not enough; the address itself is checked below.
struct alignas(64) Aligned : Component {
    double wide[3];
};
struct alignas(16) Pair16 : Component {
    unsigned char fill[9];
};

TEST_F(CoreObjectTest, ComponentsOfEverySizeKeepTheirMemoryAndAlignment) {
    GameObject* host = GameObject::Create("host");
    // The first round takes new blocks; the second runs after the first round's components were
    // freed, so it also covers blocks that are used again.
    for (int round = 0; round < 2; ++round) {
        std::vector<Component*> made;
        std::vector<Sized<7>*> small;
        for (int i = 0; i < 300; ++i) {
            auto* s = host->AddComponent<Sized<7>>();
            // The byte wraps at 256, so component 256 holds 0 again and 299 holds 43. Components
            // made one after the other still differ, so a write that spills into the next one
            // shows.
            std::fill(std::begin(s->fill), std::end(s->fill), static_cast<unsigned char>(i));
            small.push_back(s);
            made.push_back(s);
        }
        auto* mid = host->AddComponent<Sized<500>>();
        auto* large = host->AddComponent<Sized<5000>>();
        std::fill(std::begin(mid->fill), std::end(mid->fill), 0xAB);
        std::fill(std::begin(large->fill), std::end(large->fill), 0xCD);
        for (int i = 0; i < 5; ++i) {
            auto* a = host->AddComponent<Aligned>();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);
            made.push_back(a);
            auto* p = host->AddComponent<Pair16>();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
            made.push_back(p);
        }
        for (size_t i = 0; i < small.size(); ++i) {
            for (unsigned char b : small[i]->fill)
                ASSERT_EQ(b, static_cast<unsigned char>(i)) << "component " << i;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(small[i]) % alignof(Sized<7>), 0u);
        }
        for (unsigned char b : mid->fill)
            ASSERT_EQ(b, 0xAB);
        for (unsigned char b : large->fill)
            ASSERT_EQ(b, 0xCD);
        // 300 small ones and 10 aligned ones are in the list; the two added are the middle and the
        // large one, which were not put into it.
        EXPECT_EQ(host->GetComponents<Component>().size(), made.size() + 2);
        // Freed at the end of the frame; the next round takes the blocks again.
        for (Component* c : host->GetComponents<Component>())
            Destroy(c);
        Step();
        EXPECT_TRUE(host->GetComponents<Component>().empty());
    }
}

TEST(PooledCallTest, FunctionCopiesKeepTheirCapturesAndFreeThemOnce) {
    // Captures of every size a callback takes: inside the function (a pointer) and out in a block.
    auto token = std::make_shared<int>(7);
    std::array<int, 24> wide{};
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<int>(i * 3);
    // Captures a raw pointer, so it adds nothing to the use count, and the token must outlive it.
    std::function<int()> small = Pooled([p = token.get()] { return *p; });
    std::function<int()> large = Pooled([token, wide] { return *token + wide[23]; });
    // One use is the local token, the other the capture in "large". Three copies make 5, leaving
    // the scope takes it back to 2, and clearing "large" to 1: a block freed twice or not at all
    // would change these numbers.
    EXPECT_EQ(token.use_count(), 2);
    {
        std::vector<std::function<int()>> copies(3, large);
        copies.push_back(std::move(small));
        EXPECT_EQ(token.use_count(), 5);
        // The last element of the array is 23 * 3 = 69, so a copy that lost the end of its
        // captures would not give 76.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(copies[i](), 7 + 69);
        EXPECT_EQ(copies[3](), 7);
    }
    EXPECT_EQ(token.use_count(), 2);
    large = nullptr;
    EXPECT_EQ(token.use_count(), 1);
}

// Destroying is only noted during the callback, so a component may destroy its own object, even
// twice, and go on running. An object made in OnDestroy, while the frame's destruction is under
// way, must live on after it.
TEST_F(CoreObjectTest, DestroyInsideCallbacksAndDestroyChildren) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            Destroy(victim);
            Destroy(gameObject());
            Destroy(gameObject());  // twice is harmless
        }
        void OnDestroy() override { GameObject::Create("made in OnDestroy"); }
    };
    GameObject* victim = GameObject::Create("victim");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("kid" + std::to_string(i), victim->transform());
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->victim = victim;
    Step();
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    EXPECT_EQ(GameObject::Find("killer"), nullptr);
    EXPECT_NE(GameObject::Find("made in OnDestroy"), nullptr);

    GameObject* list = GameObject::Create("list");
    for (int i = 0; i < 4; ++i)
        GameObject::Create("row", list->transform());
    // The children stay in the list until the frame ends; code that fills the list again in the
    // same frame still counts the old rows.
    list->DestroyChildren();
    EXPECT_EQ(list->transform()->childCount(), 4);
    Step();
    EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(CoreObjectTest, FindByPathMatchesNamesExactly) {
    GameObject* root = GameObject::Create("UI Root");
    auto add = [](GameObject* parent, const char* name) {
        return GameObject::Create(name, parent->transform());
    };
    GameObject* anchor = add(root, "AnchorCenter");
    GameObject* login = add(anchor, "login");
    GameObject* button = add(login, "buttonGameStart");
    GameObject* blank = add(login, "Label Name ");
    GameObject* noBlank = add(login, "Label Name");
    GameObject* clone = add(anchor, "PF_Loading(Clone)");
    GameObject* decoy = add(anchor, "login");  // same name, later sibling, holds a deeper match
    GameObject* deep = add(add(decoy, "only here"), "x");
    // Paths from a transform go through inactive objects too, so most cases below pass through
    // this one. Scene-wide lookup by name does not, as the end of the test shows.
    login->SetActive(false);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"AnchorCenter/login/buttonGameStart", button},
        {"AnchorCenter/login/Label Name ", blank},
        {"AnchorCenter/login/Label Name", noBlank},
        {"AnchorCenter/PF_Loading(Clone)", clone},
        {"AnchorCenter/login/only here/x", deep},  // backtracks into the second "login"
        {"AnchorCenter/login/Label", nullptr},
        {"AnchorCenter/login/buttonGameStart ", nullptr},
        {"AnchorCenter//login", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Transform* t = root->transform()->Find(c.path);
        EXPECT_EQ(t ? t->gameObject() : nullptr, c.expected) << '"' << c.path << '"';
        // The empty path is tried on Transform::Find alone; kit::Child is not held to an answer
        // for it here.
        if (*c.path) {
            EXPECT_EQ(kit::Child(root, c.path), c.expected) << '"' << c.path << '"';
        }
    }
    EXPECT_EQ(kit::Child(nullptr, "AnchorCenter"), nullptr);
    auto* marker = button->AddComponent<Marker>();
    EXPECT_EQ(kit::Widget<Marker>(root, "AnchorCenter/login/buttonGameStart"), marker);
    EXPECT_EQ(kit::Widget<Marker>(root, "AnchorCenter/login/Label Name"), nullptr) << "no such component";
    EXPECT_EQ(kit::Widget<Marker>(nullptr, "AnchorCenter/login/buttonGameStart"), nullptr);
    EXPECT_EQ(root->transform()->FindDeep("buttonGameStart"), button->transform());
    EXPECT_EQ(root->transform()->FindDeep("buttonGameStart", false), nullptr) << "under an inactive parent";
    EXPECT_EQ(Find("UI Root/AnchorCenter/login/Label Name "), blank);

    // Scene-wide lookups see active objects only.
    EXPECT_EQ(GameObject::Find("UI Root"), root);
    EXPECT_EQ(GameObject::Find("PF_Loading(Clone)"), clone);
    EXPECT_EQ(GameObject::Find("buttonGameStart"), nullptr);
    EXPECT_EQ(GameObject::Find("UI Root/AnchorCenter/PF_Loading(Clone)"), clone);
}

TEST_F(CoreObjectTest, TreeOrderSiblingsAndComponentsByType) {
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"})
        kids.push_back(GameObject::Create(n, root->transform()));
    kids[1]->SetActive(false);
    kids[1]->AddComponent<Marker>();
    kids[2]->AddComponent<Marker>();
    GameObject* grand = GameObject::Create("g", kids[0]->transform());
    grand->AddComponent<OtherMarker>();

    std::string order;
    for (Transform* t : *root->transform())
        order += t->name();
    EXPECT_EQ(order, "abc") << "iteration includes inactive children";
    EXPECT_EQ(root->transform()->GetChild(1)->name(), "b");
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    kids[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
    // An index past the end is brought back to the last place, 2 of three children, which also
    // restores the order a, b, c for the searches below.
    kids[2]->transform()->SetSiblingIndex(99);
    EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 2);

    // "b" comes first in the tree but is inactive, so the plain search passes it and finds the
    // marker on "c". With inactive objects included, "b" wins by its place.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), kids[2]->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), kids[1]->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(grand->GetComponentInParent<OtherMarker>(), grand->GetComponent<OtherMarker>());
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), kids[2]->GetComponent<Marker>());
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(true), kids[1]->GetComponent<Marker>());
    EXPECT_EQ(grand->transform()->parent()->parent(), root->transform());
    EXPECT_EQ(grand->transform()->root(), root->transform());

    // Re-parenting follows the new parent's active state and refuses cycles.
    grand->transform()->SetParent(kids[1]->transform());
    EXPECT_FALSE(grand->activeInHierarchy());
    EXPECT_TRUE(grand->activeSelf());
    // "g" now sits under "b", which sits under the root, so this would close a loop. The call
    // leaves the tree as it was, and the root still has no parent.
    root->transform()->SetParent(grand->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    kids[1]->transform()->DetachChildren();
    EXPECT_TRUE(grand->activeInHierarchy());
    EXPECT_EQ(grand->transform()->parent(), nullptr);

    root->SetLayerRecursively(LayerMask::NameToLayer("TOP_GUI"));
    EXPECT_EQ(kids[1]->layer(), 14);
    EXPECT_EQ(LayerMask::NameToLayer("GUI"), 12);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    // A mask has one bit for each layer number: bit 12 for GUI and bit 0 for Default, together
    // 4097.
    EXPECT_EQ(LayerMask::GetMask("GUI", "Default"), (1 << 12) | 1);
}

TEST_F(CoreObjectTest, WorldAndLocalThroughTheParentChain) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});

    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), a quarter turn makes it
    // (0, 2, 0), and the parent's place adds 10 to x.
    EXPECT_EQ(child->transform()->position(), Vector3(10, 2, 0));
    EXPECT_EQ(parent->transform()->TransformPoint({0, 1, 0}), Vector3(8, 0, 0));
    EXPECT_EQ(parent->transform()->InverseTransformPoint({8, 0, 0}), Vector3(0, 1, 0));
    child->transform()->SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's place is (0, 4, 0), turned back (4, 0, 0), and
    // halved (2, 0, 0).
    EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90.0f, 1e-3f);

    // Keep world values when re-parenting, or keep local ones.
    child->transform()->SetParent(nullptr, true);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(10, 4, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    // With false the local numbers stay, so the object moves in the world: (10, 4, 0) under this
    // parent is (2, 20, 0).
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(10, 4, 0));

    GameObject* r = GameObject::Create("r");
    r->transform()->SetLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 270.0f, 1e-4f) << "read back in [0, 360)";
}

// Counts its Awakes, so a test can tell that Ins gave the same component back without waking it
// again, and that a rebuilt one started from zero.
struct Manager : Component {
    static Manager* Ins() { return Singleton<Manager>::Ins("_Manager"); }
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST_F(CoreObjectTest, SingletonsFindOrCreateAndSurviveSceneLoads) {
    Manager* m = Manager::Ins();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "_Manager");
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(Manager::Ins(), m);
    EXPECT_EQ(m->gameObject()->scene(), engine().dontDestroyOnLoadScene());
    EXPECT_EQ(GameObject::Find("_Manager"), m->gameObject());

    GameObject* keep = GameObject::Create("keep");
    GameObject::Create("keep child", keep->transform());
    // Called on the child, but the whole tree under "keep" must move, since a child cannot outlive
    // its root in another scene. "gone" stays behind and goes with the load.
    DontDestroyOnLoad(keep->transform()->GetChild(0)->gameObject());  // moves its root
    GameObject::Create("gone");
    ASSERT_TRUE(engine().scenes().LoadSceneNow("EngineEmpty"));
    EXPECT_EQ(Manager::Ins(), m);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);

    // Destroyed: the next Ins() builds a fresh one.
    Destroy(m->gameObject());
    Step();
    Manager* again = Manager::Ins();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->awakes, 1);
}

// The placed object is inactive, and Ins still takes it instead of making "_Other". A lookup of
// active objects alone would end with two managers.
TEST_F(CoreObjectTest, SingletonFoundInTheSceneIsAdopted) {
    GameObject* placed = GameObject::Create("@Placed");
    placed->SetActive(false);
    auto* m = placed->AddComponent<Manager>();
    EXPECT_EQ(Singleton<Manager>::Ins("_Other"), m);
    EXPECT_EQ(GameObject::Find("_Other"), nullptr);
}

TEST_F(CoreObjectTest, ApplicationQuitReachesActiveComponentsOnce) {
    AddLife(GameObject::Create("a"), "a");
    GameObject* off = GameObject::Create("off");
    AddLife(off, "off");
    off->SetActive(false);
    trace.clear();
    engine().Quit();
    // The second call must not send the callback again. The switched-off component gets none, and
    // its earlier lines were cleared from the trace.
    engine().Quit();
    EXPECT_EQ(trace, (Trace{"a:quit"}));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(CoreObjectTest, FrameHooksRunInPhaseOrder) {
    std::vector<std::string> seen;
    struct U : Component {
        std::vector<std::string>* seen;
        void Update() override { seen->push_back("update"); }
        void LateUpdate() override { seen->push_back("late"); }
    };
    // The pointer has no starting value, so it must be set before the first Step calls Update.
    GameObject::Create("u")->AddComponent<U>()->seen = &seen;
    Step();
    seen.clear();
    // Added out of phase order on purpose: the phase decides when a hook runs, and within Input
    // the order -1 goes ahead of the hook that was added earlier.
    engine().AddFrameHook(FramePhase::EndOfFrame, [&] { seen.push_back("eof"); });
    engine().AddFrameHook(FramePhase::Animation, [&] { seen.push_back("anim"); });
    auto id = engine().AddFrameHook(FramePhase::Services, [&] { seen.push_back("services"); });
    engine().AddFrameHook(FramePhase::Input, [&] { seen.push_back("input"); });
    engine().AddFrameHook(
        FramePhase::Input, [&] { seen.push_back("input first"); }, -1);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"input first", "input", "services", "update", "late", "anim",
                                              "eof"}));
    engine().RemoveFrameHook(id);
    seen.clear();
    Step();
    EXPECT_EQ(seen.size(), 6u);

    // A hook that removes itself and adds another while it runs.
    int once = 0, added = 0;
    // Declared before the hook is added because the callback removes itself by this id, which it
    // reads by reference once AddFrameHook has returned it.
    Engine::HookId self = 0;
    self = engine().AddFrameHook(FramePhase::Services, [&] {
        ++once;
        engine().RemoveFrameHook(self);
        engine().AddFrameHook(FramePhase::Services, [&] { ++added; });
    });
    Step(3);
    EXPECT_EQ(once, 1);
    // A hook added while its phase runs waits for the next frame: added in the first of three
    // frames, it runs in the second and third.
    EXPECT_EQ(added, 2);
}

TEST_F(CoreObjectTest, AnIdleHookIsSkippedUntilMadeBusyAgain) {
    std::vector<std::string> seen;
    Engine::HookId later = 0;
    auto first = engine().AddFrameHook(FramePhase::Animation, [&] {
        seen.push_back("first");
        // Wakes a hook still ahead of it in the phase: called in this same phase.
        engine().SetFrameHookIdle(later, false);
    });
    later = engine().AddFrameHook(
        FramePhase::Animation, [&] { seen.push_back("later"); }, 1);
    engine().SetFrameHookIdle(later, true);
    engine().SetFrameHookIdle(first, true);
    Step(3);
    EXPECT_TRUE(seen.empty());

    engine().SetFrameHookIdle(first, false);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "later"}));

    // Idle twice, busy once: one busy hook, not a count of calls.
    seen.clear();
    // Both hooks are busy here. A bare count would go 2, 1, 0, -1 over these three calls and back
    // to 0 when "later" wakes, and the phase would be taken for empty.
    engine().SetFrameHookIdle(first, true);
    engine().SetFrameHookIdle(first, true);
    engine().SetFrameHookIdle(later, true);
    Step();
    EXPECT_TRUE(seen.empty());
    engine().SetFrameHookIdle(later, false);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"later"}));

    // A removed hook stays removed when marked busy; one added idle in a phase waits.
    seen.clear();
    engine().RemoveFrameHook(later);
    engine().SetFrameHookIdle(later, false);
    Engine::HookId added = 0;
    // This hook stays and adds one more each frame, so after two frames "added" names the second
    // one. Only that one is woken, and it runs in the next frame.
    engine().AddFrameHook(FramePhase::Input, [&] {
        added = engine().AddFrameHook(FramePhase::Input, [&] { seen.push_back("added"); });
        engine().SetFrameHookIdle(added, true);
    });
    Step(2);
    EXPECT_TRUE(seen.empty());
    engine().SetFrameHookIdle(added, false);
    Step();
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "added");
}

TEST_F(CoreObjectTest, ClockCountsFramesAndTime) {
    Time::SetTimeScale(0.5f);
    RunSeconds(120.0, 0.1);
    // 120 s in steps of 0.1 s are 1200 frames. At half speed the scaled clock shows 60 s and each
    // frame 0.05 s, while the unscaled clock and the real time keep the full 120 s.
    EXPECT_EQ(Time::frameCount(), 1200);
    EXPECT_NEAR(Time::unscaledTime(), 120.0f, 1e-3f);
    EXPECT_NEAR(Time::time(), 60.0f, 1e-3f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Each scale is read back exactly, from 0 up to 100, so none of them is clamped or rounded.
    for (float scale : {0.0f, 0.0001f, 1.0f, 1.1f, 2.0f, 100.0f}) {
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), scale);
    }
    Time::SetTimeScale(1.0f);
    int frames = 0;
    // The condition turns true on the sixth time it is asked, well within 10 s. The next one
    // cannot become true, so the time limit ends the run and gives false.
    EXPECT_TRUE(engine().RunUntil([&] { return ++frames > 5; }, 10.0));
    EXPECT_FALSE(engine().RunUntil([] { return false; }, 1.0));
}

}  // namespace
}  // namespace engine
