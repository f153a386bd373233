// BattleEventManager: the battle's publish-and-subscribe bus.
//
// Units, skills, buffs and battle widgets announce what happened without knowing who reacts.
// Listeners are called synchronously, in registration order, while the post runs; a listener may
// post again (nested dispatch) or register more listeners, which then run in the same post.
// There is no way to remove one listener: they live as long as the bus, which belongs to its scene.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleWatch.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The 46 battle event kinds; the numbers are part of the data (skills post some by number).
enum class BattleEventType {
    FIELD_READY = 0,
    FIELD_START = 1,
    PLAYER_TURN_START = 2,
    PLAYER_TURN_END = 3,
    ENEMY_TURN_START = 4,
    ENEMY_TURN_END = 5,
    BATTLE_END = 6,
    BATTLE_SOUL_LINK_START = 7,
    BATTLE_SOUL_LINK_END = 8,
    UNIT_ATTACK = 9,
    UNIT_ATTACK_EFFECT = 10,
    UNIT_ATTACK_END = 11,
    UNIT_DAMAGE = 12,
    UNIT_DEAD = 13,
    UNIT_GLOBAL_COOLTIME = 14,
    UNIT_SKILL_SEAL = 15,
    UNIT_SKILL = 16,
    UNIT_SKILL_SELECT = 17,
    UNIT_RESERVATION_SKILL_ADD = 18,
    UNIT_SOUL_LINK_FINAL_ATTACK = 19,
    UNIT_SMOKE_EFFECT = 20,
    UNIT_REBIRTH = 21,
    SUPPORT_BUFF_ACTIVE = 22,
    ACTIVE_SKILL_INFO_PANEL = 23,
    SKILL_CUT_IN = 24,
    SKILL_EFFECT_ONOFF = 25,
    AUTO_SKILL_READY = 26,
    ENEMY_SKILL_READY = 27,
    ACTIVE_BOSS_SKILL = 28,
    UPDATE_BOSS_HP = 29,
    SKILL_TOOL_TIP_OPEN = 30,
    SKILL_TOOL_TIP_CLOSE = 31,
    UPDATE_BOSS_STUN = 32,
    UPDATE_BOSS_RESET = 33,
    BOSS_ENEMY_UNIT_REINFORCMENTS = 34,  // misspelt as the data names it
    TUTORIAL_SKILL_USE = 35,
    TUTORIAL_ADV_BATTLE = 36,
    TUTORIAL_ADV_BATTLE_END = 37,
    TUTORIAL_BATLE_PATH_END = 38,
    TUTORIAL_ACTIVE = 39,
    TURN_POINT_ADD = 40,
    ACTIVE_COUNTER_ATTACK = 41,
    HIT_ACTIVE_SKILL = 42,
    UNIT_GET_TURN_REGAIN = 43,
    EFFECT_HIT = 44,
    UNIT_BUFF_END_OR_REMOVE = 45,
};

inline constexpr int kBattleEventTypeCount = 46;

// What a post carries: any values (units, rows, ints, bools). Read them with BattleEventArg<T>.
using BattleEventArgs = std::vector<std::any>;

// Parameter `index` as a T, or `fallback` when it is missing or of another kind.
template <class T>
T BattleEventArg(const BattleEventArgs& args, size_t index, T fallback = T()) {
    if (index >= args.size())
        return fallback;
    if (const T* v = std::any_cast<T>(&args[index]))
        return *v;
    return fallback;
}

class BattleEventManager : public engine::Component {
  public:
    using Callback = std::function<void(BattleEventType, engine::Component* sender, const BattleEventArgs&)>;

    // A listener bound to an object: once that object is destroyed it reads as null and is skipped,
    // so a unit that died and was removed is never called back.
    class BattleEventListener {
      public:
        BattleEventListener() = default;
        // A free callable that lives as long as the bus.
        BattleEventListener(Callback call) : call_(Share(std::move(call))) {}
        BattleEventListener(engine::Object* owner, Callback call)
            : owner_(owner), bound_(owner != nullptr), call_(Share(std::move(call))) {}
        // The usual form: an object and one of its methods.
        template <class T>
        static BattleEventListener Bind(T* owner, void (T::*method)(BattleEventType, engine::Component*,
                                                                    const BattleEventArgs&)) {
            return BattleEventListener(
                owner,
                engine::Pooled([owner, method](BattleEventType t, engine::Component* s,
                                               const BattleEventArgs& a) { (owner->*method)(t, s, a); }));
        }

        bool IsNull() const { return !call_ || (bound_ && !owner_); }
        void operator()(BattleEventType t, engine::Component* sender, const BattleEventArgs& args) const {
            if (!IsNull())
                (*call_)(t, sender, args);
        }

      private:
        // Shared, so that the copy a post makes of each listener (which keeps it alive while it runs)
        // costs no allocation.
        static std::shared_ptr<const Callback> Share(Callback call) {
            return call ? std::allocate_shared<const Callback>(engine::detail::PoolAllocator<Callback>(),
                                                               std::move(call))
                        : nullptr;
        }
        engine::Ref<engine::Object> owner_;
        bool bound_ = false;
        std::shared_ptr<const Callback> call_;
    };

    // The bus of the loaded scene; creates "@BattleEventManager" when there is none. Null only without
    // a running engine.
    static BattleEventManager* Ins();

    // Appends; no duplicate check (a listener added twice is called twice).
    void AddListener(BattleEventType type, BattleEventListener listener);
    // Calls every live listener of `type` in order; the list length is read anew at every step.
    void PostNotification(BattleEventType type, engine::Component* sender,
                          const BattleEventArgs& parameters = {});
    // Drops the whole list of `type`.
    void RemoveEvent(BattleEventType type);
    // Drops null listeners and the types left with none.
    void RemoveRedundancies();

    // Number of listeners held for `type` (null ones included).
    size_t ListenerCount(BattleEventType type) const;

    void OnDestroy() override;

    // Watchers of what no event carries (BattleWatch.h).
    BattleWatch watch;
    // What the player sees of each fact, after the watch heard it: the battle's presentation listener,
    // which the battle's class list installs (battle/presentation sits above the bus); empty: nothing
    // is shown of the facts.
    static void SetFactPresenter(void (*present)(const BattleFact&));
    static void Present(const BattleFact& fact);
    std::function<void(const BattleFact&)> presenter = &BattleEventManager::Present;

  private:
    // Made afresh with every battle's units: from pool blocks.
    using List = std::vector<BattleEventListener, engine::detail::PoolAllocator<BattleEventListener>>;
    // The list of `type`, or null when it has none; a known type's list lives as long as the bus.
    List* Find(BattleEventType type);
    const List* Find(BattleEventType type) const;

    // A slot per known type (no node to make per type); a number outside them, which data may post,
    // has its list by number.
    std::array<List, kBattleEventTypeCount> known_;
    std::map<int, List> others_;
};
