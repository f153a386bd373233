/*
 * Plays the short touch motion of a deck slot's floor, and sets or reads the turning speed of its
 * particle ring.
 */
#include "units/widgets/SlotFloorPulse.h"

#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

engine::Routine FloorPulse(engine::Transform* floor) {
    if (!floor)
        co_return;
    auto scale = engine::DOScale(floor, floor->localScale() * 1.1f, 0.1f);
    scale->SetLoops(2, engine::LoopType::Yoyo);
    // Both tweens run two legs of 0.1 s, so waiting for the scale alone also covers the move; a
    // scale of 1.0 goes to 1.1 and back.
    auto move = engine::DOLocalMove(floor, floor->localPosition() + engine::Vector3{0, -10, 0}, 0.1f);
    move->SetLoops(2, engine::LoopType::Yoyo);
    auto done = scale->WaitForCompletion();
    co_await done;
}

void SpinSlotRing(engine::GameObject* ring, float z) {
    if (auto* particles = ring ? ring->GetComponent<engine::ParticleSystem>() : nullptr) {
        particles->rotationOverLifetime.enabled = true;
        particles->rotationOverLifetime.z = z;
    }
}

float SlotRingSpin(const engine::GameObject* ring) {
    const auto* particles = ring ? ring->GetComponent<engine::ParticleSystem>() : nullptr;
    return particles ? particles->rotationOverLifetime.z : 0.0f;
}
