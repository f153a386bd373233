/*
 * Restarts an effect's visible object when it wakes, posts a play request for each direct child,
 * and destroys the object when told to.
 */
#include "battle/buffs/BuffEffectDestory.h"

#include "battle/BattleFacts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void BuffEffectDestory::Awake() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    EffectOnOff(true);
}

void BuffEffectDestory::EffectOnOff(bool on) {
    if (!on)
        return;
    for (engine::Transform* child : transform()->children())
        PostBattleFact({.kind = BattleFact::Kind::EffectStaged,
                        .stage = BattleFact::Stage::Play,
                        .object = child->gameObject(),
                        .flag = true});
}

void BuffEffectDestory::BuffDestory(bool /*unused*/) {
    // The pending check makes a repeated call harmless once destruction has been requested.
    if (!gameObject()->destroyPending())
        engine::Destroy(gameObject());
}
