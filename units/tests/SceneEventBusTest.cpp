// The screens' event buses: order, doubles, removal during a post, and one fresh bus a scene.
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "units/SceneEventBus.h"

namespace {

using Type = MainInventoryEventType;

// Exercises two of the screens' event buses through their singletons: listeners are added for an
// event type, a post calls them in order with its arguments, and RemoveEvent drops the whole list
// of one type. The listeners write into local vectors or counters, so the order and number of
// calls can be compared exactly. The bus lives on a scene object, and destroying that object takes
// its listeners with it.
class SceneEventBusTest : public engine::testing::EngineFixture {};

TEST_F(SceneEventBusTest, ListenersRunInOrderAndTwiceWhenAddedTwice) {
    MainInventoryEventManager* bus = MainInventoryEventManager::Ins();
    ASSERT_EQ(bus, MainInventoryEventManager::Ins());
    EXPECT_EQ(bus->gameObject()->name(), "@MainInventoryEventManager");
    std::vector<std::string> heard;
    // Makes a listener that writes its name and, if there is one, the first argument. The argument
    // must be an int, as std::any_cast throws on any other type.
    auto note = [&heard](const char* who) {
        return [&heard, who](Type, engine::Component*, const std::vector<std::any>& args) {
            heard.push_back(std::string(who) +
                            (args.empty() ? "" : " " + std::to_string(std::any_cast<int>(args[0]))));
        };
    };
    bus->PostNotification(Type::OPEN_EQUIPMENT_PANEL, nullptr);  // nobody listens: nothing
    bus->AddListener(Type::SELL_REWARD, note("a"));
    bus->AddListener(Type::SELL_REWARD, note("b"));
    bus->AddListener(Type::SELL_REWARD, note("a"));
    bus->AddListener(Type::CLOSE_INVENTORY, note("close"));
    bus->PostNotification(Type::SELL_REWARD, nullptr, {5});
    EXPECT_EQ(heard, (std::vector<std::string>{"a 5", "b 5", "a 5"}));

    heard.clear();
    // Removal goes by event type, so both "a" entries and "b" fall silent while the
    // CLOSE_INVENTORY listener still hears its post.
    bus->RemoveEvent(Type::SELL_REWARD);
    bus->PostNotification(Type::SELL_REWARD, nullptr, {5});
    bus->PostNotification(Type::CLOSE_INVENTORY, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"close"});
}

TEST_F(SceneEventBusTest, APostFinishesOverItsListWhateverTheListenersDo) {
    EquipEventManager* bus = EquipEventManager::Ins();
    std::vector<int> heard;
    // The first listener notes 1, appends another and removes the event; the running post still
    // goes on to 2, passes over the empty entry and ends with the appended 3. The removal covers
    // the appended listener as well, so the second post is silent.
    bus->AddListener(EquipEventType::ITEM_CHANGE, [&](EquipEventType, engine::Component*, const auto&) {
        heard.push_back(1);
        // Added during the post: heard in it. The event's removal does not cut the post short.
        bus->AddListener(EquipEventType::ITEM_CHANGE,
                         [&](EquipEventType, engine::Component*, const auto&) { heard.push_back(3); });
        bus->RemoveEvent(EquipEventType::ITEM_CHANGE);
    });
    bus->AddListener(EquipEventType::ITEM_CHANGE,
                     [&](EquipEventType, engine::Component*, const auto&) { heard.push_back(2); });
    bus->AddListener(EquipEventType::ITEM_CHANGE, nullptr);  // an empty entry is skipped
    bus->PostNotification(EquipEventType::ITEM_CHANGE, nullptr);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    heard.clear();
    bus->PostNotification(EquipEventType::ITEM_CHANGE, nullptr);
    EXPECT_TRUE(heard.empty());

    // One event has nothing but an empty entry and the other a real listener beside an empty one.
    // The clean-up has to cope with both and must not lose the real one.
    bus->AddListener(EquipEventType::ITEM_LOCK_RENEW, nullptr);
    bus->AddListener(EquipEventType::ITEM_BAG_OPEN,
                     [&](EquipEventType, engine::Component*, const auto&) { heard.push_back(4); });
    bus->AddListener(EquipEventType::ITEM_BAG_OPEN, nullptr);
    bus->RemoveRedundancies();
    bus->PostNotification(EquipEventType::ITEM_BAG_OPEN, nullptr);
    EXPECT_EQ(heard, std::vector<int>{4});
}

TEST_F(SceneEventBusTest, TheBusGoesWithItsSceneObject) {
    MainInventoryEventManager* first = MainInventoryEventManager::Ins();
    int heard = 0;
    first->AddListener(Type::CLOSE_INVENTORY, [&heard](Type, engine::Component*, const auto&) { ++heard; });
    // The object is gone only after the step, so Ins() is asked again after it, and the first
    // pointer must not be used from here on. The call count is the proof of a fresh bus, since a
    // new object could stand at the old address.
    engine::Object::Destroy(first->gameObject());
    Step();
    MainInventoryEventManager* next = MainInventoryEventManager::Ins();
    ASSERT_NE(next, nullptr);
    next->PostNotification(Type::CLOSE_INVENTORY, nullptr);
    EXPECT_EQ(heard, 0);
}

}  // namespace
