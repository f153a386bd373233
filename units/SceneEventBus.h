// The equipment and inventory screens' event buses: one bus a scene, on a screen object of its own,
// so a scene change leaves the next user a fresh, empty bus. Listeners of an event run in the order
// they were added; the same listener added twice runs twice.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class EventType>
class SceneEventBus : public engine::Component {
public:
    using Args = std::vector<std::any>;
    using Listener = std::function<void(EventType type, engine::Component* sender, const Args& args)>;

    void AddListener(EventType type, Listener listener) {
        auto& list = table_[type];
        if (!list) list = std::make_shared<std::vector<Listener>>();
        list->push_back(std::move(listener));
    }
    // Runs each listener of the event in order. A listener added to the same event meanwhile runs in
    // this post too; the event's removal meanwhile lets the post finish over the list it started.
    void PostNotification(EventType type, engine::Component* sender, const Args& args = {}) {
        auto it = table_.find(type);
        if (it == table_.end() || !it->second) return;
        const std::shared_ptr<std::vector<Listener>> list = it->second;
        for (size_t i = 0; i < list->size(); ++i) {
            const Listener listener = (*list)[i];
            if (listener) listener(type, sender, args);
        }
    }
    void RemoveEvent(EventType type) { table_.erase(type); }
    // Drops empty listener entries and the events left without one.
    void RemoveRedundancies() {
        for (auto it = table_.begin(); it != table_.end();) {
            auto& list = *it->second;
            std::erase_if(list, [](const Listener& l) { return !l; });
            it = list.empty() ? table_.erase(it) : std::next(it);
        }
    }

protected:
    // The scene's bus on "name", found or made; it is not kept across scene loads.
    template <class Bus>
    static Bus* InsOf(const std::string& name) {
        if (Bus* bus = engine::GameObject::FindObjectOfType<Bus>(true); bus && !bus->destroyPending()) return bus;
        return engine::GameObject::Create(name)->AddComponent<Bus>();
    }

private:
    std::map<EventType, std::shared_ptr<std::vector<Listener>>> table_;
};

enum class EquipEventType : int {
    ITEM_CHANGE = 0,
    ITEM_CHANGE_CLOSE = 1,
    ITEM_ENHANCE = 2,
    ITEM_ENHANCE2 = 3,
    ITEM_ENHANCE3 = 4,
    ITEM_CHANGE_COMPLETE = 5,
    ITEM_ENHANCE_COMPLETE = 6,
    ITEM_LIMITBREAK_COMPLETE = 7,
    ITEM_LIMITBREAK = 8,
    ITEM_ENCHANT = 9,
    ITEM_ENCHANT2 = 10,
    ITEM_ENCHANT3 = 11,
    ITEM_ENCHAT_COMPLETE = 12,  // the game's spelling
    ITEM_BAG_OPEN = 13,
    ITEM_LOCK_RENEW = 14,
    ITEM_LIMITBREAK_RESULT_END = 15,
    ITEM_LINK_RESULT_END = 16,
    ITEM_BAG_EQUIP_CHANGE = 17,
    ITEM_BAG_EQUIP_UNIT_CLOSE = 18,
    ITEM_BAG_EQUIP_REFRESH = 19,
};

// The equipment bag, the equipment info popup and the card list talk over this one.
class EquipEventManager : public SceneEventBus<EquipEventType> {
public:
    static EquipEventManager* Ins() { return InsOf<EquipEventManager>("@EquipEventManager"); }
};

enum class MainInventoryEventType : int {
    OPEN_EQUIPMENT_PANEL = 0,
    OPEN_GROWUP_MATERIAL_PANEL = 1,
    ITEM_DETAIL_INFO_POPUP = 2,
    ITEM_SELL_CHECK_POPUP = 3,
    ITEM_SELL_CONFIRM_POPUP = 4,
    SELL_CHECK_POPUP_OPEN = 5,
    EQUIPMENT_SELL_OR_DISASSEMBLE_FINISH = 6,
    ITEM_ENCHANT = 7,
    ITEM_ENCHANT2 = 8,
    ITEM_ENHANCE = 9,
    ITEM_ENHANCE2 = 10,
    EQUIP_INVENTORY = 11,
    ITEM_USE_READY = 12,
    ITEM_USE_POPUP = 13,
    SELL_REWARD = 14,
    CLOSE_INVENTORY = 15,
    ITEM_LIMITBREAK = 16,
};

// The main inventory's widgets and popups ask the inventory screen over this one.
class MainInventoryEventManager : public SceneEventBus<MainInventoryEventType> {
public:
    static MainInventoryEventManager* Ins() {
        return InsOf<MainInventoryEventManager>("@MainInventoryEventManager");
    }
};
