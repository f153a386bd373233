#include "battle/BattleEventManager.h"

#include <iterator>
#include <utility>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

namespace {
engine::Ref<BattleEventManager>& Cached() {
    static engine::Ref<BattleEventManager> instance;
    return instance;
}

void (*&FactPresenter())(const BattleFact&) {
    static void (*present)(const BattleFact&) = nullptr;
    return present;
}
}  // namespace

void BattleEventManager::SetFactPresenter(void (*present)(const BattleFact&)) {
    FactPresenter() = present;
}

BattleEventManager* BattleEventManager::Ins() {
    engine::Ref<BattleEventManager>& instance = Cached();
    if (BattleEventManager* m = instance.get(); m && !m->destroyPending())
        return m;
    if (!engine::Engine::Current())
        return nullptr;
    // The bus belongs to its scene (it is not kept across loads): the next scene gets a fresh one.
    BattleEventManager* found = engine::Singleton<BattleEventManager>::Search();
    if (!found || found->destroyPending()) {
        found = engine::GameObject::Create("@BattleEventManager")->AddComponent<BattleEventManager>();
    }
    instance = found;
    return found;
}

namespace {
constexpr size_t kFirstRoom = 16;

bool Known(BattleEventType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < kBattleEventTypeCount;
}
}  // namespace

BattleEventManager::List* BattleEventManager::Find(BattleEventType type) {
    return const_cast<List*>(std::as_const(*this).Find(type));
}

const BattleEventManager::List* BattleEventManager::Find(BattleEventType type) const {
    if (Known(type))
        return &known_[static_cast<size_t>(type)];
    auto it = others_.find(static_cast<int>(type));
    return it == others_.end() ? nullptr : &it->second;
}

void BattleEventManager::AddListener(BattleEventType type, BattleEventListener listener) {
    List& list = Known(type) ? known_[static_cast<size_t>(type)] : others_[static_cast<int>(type)];
    // A kind is mostly heard by every unit of a battle: room for them at once, not one doubling each.
    if (list.capacity() == 0)
        list.reserve(kFirstRoom);
    list.push_back(std::move(listener));
}

void BattleEventManager::PostNotification(BattleEventType type, engine::Component* sender,
                                          const BattleEventArgs& parameters) {
    // By index, and a copy of each entry: a listener may append to this very list while it runs, and
    // RemoveEvent during the walk ends it; so the list is looked up anew at every step.
    for (size_t i = 0;; ++i) {
        const List* list = Find(type);
        if (!list || i >= list->size())
            return;
        BattleEventListener listener = (*list)[i];
        listener(type, sender, parameters);
    }
}

void BattleEventManager::RemoveEvent(BattleEventType type) {
    if (Known(type))
        List().swap(known_[static_cast<size_t>(type)]);
    else
        others_.erase(static_cast<int>(type));
}

void BattleEventManager::RemoveRedundancies() {
    const auto dropNull = [](List& list) {
        std::erase_if(list, [](const BattleEventListener& l) { return l.IsNull(); });
    };
    for (List& list : known_)
        dropNull(list);
    for (auto it = others_.begin(); it != others_.end();) {
        dropNull(it->second);
        it = it->second.empty() ? others_.erase(it) : std::next(it);
    }
}

size_t BattleEventManager::ListenerCount(BattleEventType type) const {
    const List* list = Find(type);
    return list ? list->size() : 0;
}

void BattleEventManager::OnDestroy() {
    if (Cached().get() == this)
        Cached() = nullptr;
}

BattleWatch* CurrentBattleWatch() {
    // Never makes a bus: a watcher only reads a battle that has one.
    BattleEventManager* bus = Cached().get();
    return bus && !bus->destroyPending() ? &bus->watch : nullptr;
}

void BattleWatch::Hear(const BattleFact& f) const {
    using K = BattleFact::Kind;
    switch (f.kind) {
        case K::Turn:
            if (turn && f.unit)
                turn(*f.unit);
            break;
        case K::SkillUse:
            if (skill && f.unit) {
                // Both sides lvalues: the targets are passed on, not copied.
                static const std::vector<BattleUnitCtr*> kNoTargets;
                skill(*f.unit, f.skill, f.targets ? *f.targets : kNoTargets);
            }
            break;
        case K::FollowUp:
            if (followUp && f.unit) {
                static const std::vector<BattleUnitCtr*> kNoTargets;
                followUp(*f.unit, f.skill, f.targets ? *f.targets : kNoTargets);
            }
            break;
        case K::Hit:
            if (damage && f.unit)
                damage(*f.unit, f.amount, HitKindName(f.hit), f.hpAfter);
            break;
        case K::Heal:
            if (heal && f.unit)
                heal(*f.unit, f.amount, f.hpAfter);
            break;
        case K::EffectAdded:
            if (buff && f.unit && f.effect)
                buff(*f.unit, *f.effect);
            break;
        case K::EffectRemoved:
            if (unbuff && f.unit && f.effect)
                unbuff(*f.unit, *f.effect);
            break;
        case K::EffectMessage:
            if (message && f.unit && f.effect)
                message(*f.unit, *f.effect);
            break;
        case K::Death:
            if (death && f.unit)
                death(*f.unit);
            break;
        case K::Wave:
            if (wave)
                wave(f.field);
            break;
        case K::End:
            if (end)
                end(f.win, f.stars);
            break;
        default:
            break;
    }
}

void BattleEventManager::Present(const BattleFact& fact) {
    if (void (*present)(const BattleFact&) = FactPresenter())
        present(fact);
}

void PostBattleFact(const BattleFact& fact) {
    // Never makes a bus: a battle without one (a unit on its own in a test) is only shown.
    BattleEventManager* bus = Cached().get();
    if (!bus || bus->destroyPending()) {
        BattleEventManager::Present(fact);
        return;
    }
    bus->watch.Hear(fact);
    if (bus->presenter && BattleShown())
        bus->presenter(fact);
}
