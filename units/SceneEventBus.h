// SceneEventBus<Kind, Self, drop>: the notification bus of one scene (the equipment and inventory
// screens, the dungeon, main-story and exploration scenes). A panel posts an event kind with itself as
// sender and a list of arguments; every listener of that kind is called in registration order, within
// the post. A bus lives with its scene object, so a scene change leaves the next user a fresh, empty bus.
//
// Contract:
// - Ins(objectName): the bus kept from an earlier call while it lives, else the first found among the
//   loaded scenes, else a new one on an object of that name; nullptr without an engine.
// - The same listener added twice runs twice; an empty entry is skipped; a listener added to the kind
//   during a post runs in that post.
// - `drop` says what a post does when a listener drops the kind's list (RemoveEvent) while it runs: the
//   screens' buses finish the post over the list it started, the scenes' buses call no more. No program
//   listener drops its own kind during a post; the two are kept as each bus has always behaved.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

enum class DropDuringPost { FINISHES_POST, ENDS_POST };

template <class Kind, class Self, DropDuringPost drop>
class SceneEventBus : public engine::Component {
  public:
    using Args = std::vector<std::any>;
    using Listener = std::function<void(Kind kind, engine::Component* sender, const Args& args)>;

    void AddListener(Kind kind, Listener listener) {
        auto& list = table_[kind];
        if (!list)
            list = std::make_shared<std::vector<Listener>>();
        list->push_back(std::move(listener));
    }
    // By index and a copy of each entry: a listener may add listeners or drop the list.
    void PostNotification(Kind kind, engine::Component* sender, const Args& args = {}) {
        auto it = table_.find(kind);
        if (it == table_.end() || !it->second)
            return;
        std::shared_ptr<std::vector<Listener>> list = it->second;
        for (size_t i = 0; i < list->size(); ++i) {
            const Listener call = (*list)[i];
            if (call)
                call(kind, sender, args);
            if constexpr (drop == DropDuringPost::ENDS_POST) {
                it = table_.find(kind);
                if (it == table_.end() || !it->second)
                    return;
                list = it->second;
            }
        }
    }
    // Drops the kind's whole list.
    void RemoveEvent(Kind kind) { table_.erase(kind); }
    // Keeps only the non-empty listeners, and only the kinds that still have one.
    void RemoveRedundancies() {
        for (auto it = table_.begin(); it != table_.end();) {
            auto& list = *it->second;
            std::erase_if(list, [](const Listener& l) { return !l; });
            it = list.empty() ? table_.erase(it) : std::next(it);
        }
    }
    size_t ListenerCount(Kind kind) const {
        auto it = table_.find(kind);
        return it == table_.end() || !it->second ? 0 : it->second->size();
    }

  protected:
    // The bus of the current scene, found or made on first use; not kept across scene loads.
    static Self* Ins(const char* objectName) {
        if (Self* held = cached().get(); held && !held->destroyPending())
            return held;
        if (!engine::Engine::Current())
            return nullptr;
        Self* found = engine::GameObject::FindObjectOfType<Self>(true);
        if (!found || found->destroyPending())
            found = engine::GameObject::Create(objectName)->template AddComponent<Self>();
        cached() = found;
        return found;
    }

  private:
    static engine::Ref<Self>& cached() {
        static engine::Ref<Self> ref;
        return ref;
    }
    std::map<Kind, std::shared_ptr<std::vector<Listener>>> table_;
};

// An argument of a post, or nullptr when it is missing or of another type.
template <class T>
const T* EventArg(const std::vector<std::any>& args, size_t index) {
    if (index >= args.size())
        return nullptr;
    return std::any_cast<T>(&args[index]);
}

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
class EquipEventManager
    : public SceneEventBus<EquipEventType, EquipEventManager, DropDuringPost::FINISHES_POST> {
  public:
    static EquipEventManager* Ins() { return SceneEventBus::Ins("@EquipEventManager"); }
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
class MainInventoryEventManager
    : public SceneEventBus<MainInventoryEventType, MainInventoryEventManager, DropDuringPost::FINISHES_POST> {
  public:
    static MainInventoryEventManager* Ins() { return SceneEventBus::Ins("@MainInventoryEventManager"); }
};
