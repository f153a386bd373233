/*
 * Runs timed callbacks for a unit's effects from a coroutine that DriveFrom starts on the unit's
 * component. Each frame passes the pause check, then hands the frame time to the registered
 * entries, whose Tick decides whether the callback runs. List order matters, because only the
 * front entry fires when its effect does not stack.
 */
#include "battle/buffs/OverTimeEffectSystem.h"

#include <algorithm>

#include "battle/buffs/BuffBG.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void OverTimeEffectSystem::OverTimeEffect::Tick(float dt, bool first) {
    elapsed_ += dt;
    if (elapsed_ < interval_)
        return;
    // Restarts even when the callback is withheld, so an entry that later moves to the front
    // continues its current interval.
    elapsed_ = 0;
    if ((first || Buff->GetBuffOverlap() == BuffOverlap::OVERLAP) && callback_)
        callback_();
}

void OverTimeEffectSystem::AddEffect(IBuff* buff, std::function<void()> callback, float interval) {
    auto& list = effects[buff->GetBuffDefine()];
    list.emplace_back(buff, std::move(callback), interval);
    // Equal keys keep registration order, so the older effect stays in front. Keys are compared
    // only here, on adding.
    std::stable_sort(list.begin(), list.end(), [](const OverTimeEffect& a, const OverTimeEffect& b) {
        return a.Buff->GetCompareKey() > b.Buff->GetCompareKey();
    });
}

void OverTimeEffectSystem::RemoveEffect(const IBuff* buff) {
    auto it = effects.find(buff->GetBuffDefine());
    if (it == effects.end())
        return;
    auto& list = it->second;
    auto entry =
        std::find_if(list.begin(), list.end(), [&](const OverTimeEffect& e) { return e.HoldsBuff(buff); });
    if (entry != list.end())
        list.erase(entry);
}

void OverTimeEffectSystem::UpdateEffects(float dt) {
    for (auto& [define, list] : effects) {
        // A callback may end its own effect, which unregisters it; walk a snapshot of the holders and
        // skip entries that went away meanwhile.
        std::vector<const IBuff*> holders;
        holders.reserve(list.size());
        for (const auto& e : list)
            holders.push_back(e.Buff);
        for (size_t i = 0; i < holders.size(); ++i) {
            // Searched again by address because an erase shifts the list; if the front entry ends
            // itself, the next one counts as first in this same pass.
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const OverTimeEffect& e) { return e.HoldsBuff(holders[i]); });
            if (it == list.end())
                continue;
            it->Tick(dt, it == list.begin());
        }
    }
}

void OverTimeEffectSystem::UpdateForBattleFrame(BattleUnitView owner) {
    if (buffs::BattleTimersPaused(owner))
        return;
    UpdateEffects(engine::Time::deltaTime());
}

const std::vector<OverTimeEffectSystem::OverTimeEffect>& OverTimeEffectSystem::EffectsOf(
    BuffDefine define) const {
    // A shared empty list lets a reference be returned without inserting the define.
    static const std::vector<OverTimeEffect> none;
    auto it = effects.find(define);
    return it == effects.end() ? none : it->second;
}

void OverTimeEffectSystem::DriveFrom(BattleUnitView owner) {
    if (driven_ || !owner->gameObject()->activeInHierarchy())
        return;
    // Set only after the active check, so a call on an inactive unit can be repeated later.
    driven_ = true;
    owner->component()->StartCoroutine(Drive(owner));
}

engine::Routine OverTimeEffectSystem::Drive(BattleUnitView owner) {
    while (true) {
        co_yield nullptr;
        UpdateForBattleFrame(owner);
    }
}
