// BuffEffectDestory: the component on a status effect's visible object (a stun ring, a poison cloud),
// a scene object of its own under the holding unit. It keeps the template it was copied from, so a
// copy of the effect can make the same object, and the particle system of each direct child, so a
// kind can replay them at each tick.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class BuffEffectDestory : public engine::Component {
  public:
    // The template this object was copied from; null for an effect without one.
    engine::GameObject* GetOriginObject = nullptr;
    // One slot per direct child, in child order; null for a child without a particle system.
    std::vector<engine::ParticleSystem*> particles;

    // Fills `particles` and restarts them by deactivating and reactivating the object.
    void Awake() override;
    void OnDestroy() override { particles.clear(); }
    // on: plays every particle system; off: leaves them as they are (hiding is the effect's job).
    void EffectOnOff(bool on);
    // Destroys the effect object at once; the argument is kept for the callers' form.
    void BuffDestory(bool unused = false);
};
