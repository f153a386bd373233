/*
 * Checks the battle event bus, which keeps a list of listeners for each event type and calls them
 * in the order they were added. The tests fetch the bus through Ins(), register component methods
 * or lambdas, post events and compare what was heard with the expected calls. They also fix what
 * happens when a listener changes the lists in the middle of a post, and how listeners of
 * destroyed components are skipped and later dropped.
 */
#include "battle/BattleEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/testing/EngineFixture.h"

namespace {

class BattleEventManagerTest : public engine::testing::EngineFixture {};

// Writes its tag, the event number and the first argument into a log that several recorders can
// share, so one vector shows who heard what and in which order. Tag a, UNIT_DEAD and {7} give
// "a:13:7".
class Recorder : public engine::Component {
  public:
    // Points at a vector owned by the test. Set it before the first post, because OnEvent writes
    // through it.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnEvent(BattleEventType type, engine::Component*, const BattleEventArgs& args) {
        // The type is logged as its number, so the expected strings change if the enum is
        // renumbered. A first argument that is absent or not an int is logged as -1.
        log->push_back(tag + ":" + std::to_string(static_cast<int>(type)) + ":" +
                       std::to_string(BattleEventArg<int>(args, 0, -1)));
    }
};

TEST_F(BattleEventManagerTest, InsFindsOrCreatesOneBusPerScene) {
    BattleEventManager* bus = BattleEventManager::Ins();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->gameObject()->name(), "@BattleEventManager");
    // Both calls must give the same object, or a listener added through one would miss events
    // posted through the other.
    EXPECT_EQ(BattleEventManager::Ins(), bus);
}

TEST_F(BattleEventManagerTest, CallsInRegistrationOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> log;
    auto* go = engine::GameObject::Create("units");
    auto* a = go->AddComponent<Recorder>();
    auto* b = go->AddComponent<Recorder>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    BattleEventManager* bus = BattleEventManager::Ins();
    auto la = BattleEventManager::BattleEventListener::Bind(a, &Recorder::OnEvent);
    bus->AddListener(BattleEventType::UNIT_DEAD, la);
    bus->AddListener(BattleEventType::UNIT_DEAD,
                     BattleEventManager::BattleEventListener::Bind(b, &Recorder::OnEvent));
    // The same listener goes in again after b. The expected order a, b, a shows that duplicates
    // are not merged and that each entry keeps its own place.
    bus->AddListener(BattleEventType::UNIT_DEAD, la);

    bus->PostNotification(BattleEventType::UNIT_DEAD, nullptr, {7});
    bus->PostNotification(BattleEventType::UNIT_REBIRTH, nullptr, {});  // no list: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"a:13:7", "b:13:7", "a:13:7"}));
    EXPECT_EQ(bus->ListenerCount(BattleEventType::UNIT_REBIRTH), 0u);
}

TEST_F(BattleEventManagerTest, ListenerAddedDuringAPostRunsInThatPostAndNestedPostsComplete) {
    BattleEventManager* bus = BattleEventManager::Ins();
    std::vector<std::string> log;
    bus->AddListener(BattleEventType::TURN_POINT_ADD,
                     BattleEventManager::BattleEventListener(
                         [&](BattleEventType, engine::Component*, const BattleEventArgs&) {
                             log.push_back("first");
                             // The new entry joins the list that is being walked at this moment.
                             // The walk has to cope with that growth and reach the entry in the
                             // same post; a walk over a copy taken at the start would miss
                             // "added".
                             bus->AddListener(BattleEventType::TURN_POINT_ADD,
                                              BattleEventManager::BattleEventListener(
                                                  [&](BattleEventType, engine::Component*,
                                                      const BattleEventArgs&) { log.push_back("added"); }));
                             // Nested dispatch of another type runs to its end before this listener goes on.
                             bus->PostNotification(BattleEventType::UNIT_SKILL, nullptr);
                             log.push_back("first-after");
                         }));
    bus->AddListener(
        BattleEventType::UNIT_SKILL,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs&) { log.push_back("nested"); }));

    // One post is enough: a second would run the first listener again and register another "added"
    // entry.
    bus->PostNotification(BattleEventType::TURN_POINT_ADD, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "nested", "first-after", "added"}));
}

TEST_F(BattleEventManagerTest, ListenerRemovingItsOwnTypeStopsTheWalk) {
    BattleEventManager* bus = BattleEventManager::Ins();
    int calls = 0;
    auto removing = BattleEventManager::BattleEventListener(
        [&](BattleEventType t, engine::Component*, const BattleEventArgs&) {
            ++calls;
            // This drops the list while the bus is still walking it, so the walk has to notice
            // that the list is gone before it looks for the second entry. That is why two entries
            // give only one call.
            bus->RemoveEvent(t);
        });
    bus->AddListener(BattleEventType::EFFECT_HIT, removing);
    bus->AddListener(BattleEventType::EFFECT_HIT, removing);
    bus->PostNotification(BattleEventType::EFFECT_HIT, nullptr);
    EXPECT_EQ(calls, 1);
    bus->RemoveEvent(BattleEventType::EFFECT_HIT);  // no list: nothing
    EXPECT_EQ(bus->ListenerCount(BattleEventType::EFFECT_HIT), 0u);
}

TEST_F(BattleEventManagerTest, NumbersOutsideTheNamedKindsKeepListsOfTheirOwn) {
    // Skills post events by number; one outside the named kinds is still a list of its own.
    BattleEventManager* bus = BattleEventManager::Ins();
    // The values lie past the named kinds, far past them and below zero, so storage indexed
    // directly by the type would not hold them all.
    for (const int number : {kBattleEventTypeCount, 1000, -1}) {
        SCOPED_TRACE(number);
        const auto type = static_cast<BattleEventType>(number);
        std::vector<int> heard;
        bus->AddListener(type, BattleEventManager::BattleEventListener(
                                   [&](BattleEventType t, engine::Component*, const BattleEventArgs& args) {
                                       heard.push_back(static_cast<int>(t));
                                       heard.push_back(BattleEventArg<int>(args, 0, -1));
                                   }));
        bus->PostNotification(type, nullptr, {5});
        // If an unnamed number were folded onto this named kind, the 6 would show up in heard.
        bus->PostNotification(BattleEventType::FIELD_READY, nullptr, {6});  // another list: not heard
        EXPECT_EQ(heard, (std::vector<int>{number, 5}));
        EXPECT_EQ(bus->ListenerCount(type), 1u);
        // The listener is a lambda with no component behind it, and the clean-up must not take
        // that for a destroyed owner.
        bus->RemoveRedundancies();
        EXPECT_EQ(bus->ListenerCount(type), 1u) << "a live listener stays";
        // The listener refers to heard, which ends with this pass of the loop, so it has to leave
        // the bus before then.
        bus->RemoveEvent(type);
        EXPECT_EQ(bus->ListenerCount(type), 0u);
        bus->PostNotification(type, nullptr, {7});
        // Each call adds two entries, so a size of 2 means the post of 7 reached nobody.
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST_F(BattleEventManagerTest, DestroyedListenersAreSkippedAndDroppedByRemoveRedundancies) {
    std::vector<std::string> log;
    // The recorders sit on separate game objects, so destroying one leaves the other alive.
    auto* gone = engine::GameObject::Create("gone")->AddComponent<Recorder>();
    auto* kept = engine::GameObject::Create("kept")->AddComponent<Recorder>();
    gone->log = kept->log = &log;
    gone->tag = "gone";
    kept->tag = "kept";
    BattleEventManager* bus = BattleEventManager::Ins();
    bus->AddListener(BattleEventType::UNIT_DEAD,
                     BattleEventManager::BattleEventListener::Bind(gone, &Recorder::OnEvent));
    bus->AddListener(BattleEventType::UNIT_DEAD,
                     BattleEventManager::BattleEventListener::Bind(kept, &Recorder::OnEvent));
    // Here gone is the only listener, so the clean-up has to bring this type down to zero, while
    // UNIT_DEAD keeps one.
    bus->AddListener(BattleEventType::UNIT_SKILL,
                     BattleEventManager::BattleEventListener::Bind(gone, &Recorder::OnEvent));
    engine::Object::Destroy(gone->gameObject());
    Step();

    // The post comes before the clean-up on purpose: skipping a destroyed listener must not depend
    // on RemoveRedundancies having run.
    bus->PostNotification(BattleEventType::UNIT_DEAD, nullptr, {1});
    EXPECT_EQ(log, (std::vector<std::string>{"kept:13:1"}));
    bus->RemoveRedundancies();
    EXPECT_EQ(bus->ListenerCount(BattleEventType::UNIT_DEAD), 1u);
    EXPECT_EQ(bus->ListenerCount(BattleEventType::UNIT_SKILL), 0u);
}

TEST_F(BattleEventManagerTest, ArgumentsOfAnotherKindReadAsTheFallback) {
    // Index 0 holds the wrong kind, index 1 an int and index 2 lies past the end. Only index 1
    // yields its value; the other two give the fallback instead of failing.
    BattleEventArgs args{std::string("x"), 3};
    EXPECT_EQ(BattleEventArg<int>(args, 0, -1), -1);
    EXPECT_EQ(BattleEventArg<int>(args, 1, -1), 3);
    EXPECT_EQ(BattleEventArg<int>(args, 2, -1), -1);
}

}  // namespace
