#include "battle/buffs/BuffEffectDestory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"

void BuffEffectDestory::Awake() {
    particles.clear();
    for (engine::Transform* child : transform()->children()) {
        particles.push_back(child->gameObject()->GetComponent<engine::ParticleSystem>());
    }
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    EffectOnOff(true);
}

void BuffEffectDestory::EffectOnOff(bool on) {
    if (!on)
        return;
    for (engine::ParticleSystem* ps : particles) {
        if (ps)
            ps->Play();
    }
}

void BuffEffectDestory::BuffDestory(bool /*unused*/) {
    if (!gameObject()->destroyPending())
        engine::Destroy(gameObject());
}
