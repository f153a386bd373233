// BuffEffectDestory: the component on a status effect's visible object (a stun ring, a poison cloud),
// a scene object of its own under the holding unit. It keeps the template it was copied from, so a
// copy of the effect can make the same object, and plays its direct children's particles when it
// starts (through the battle's facts: the look is the presentation's).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

class BuffEffectDestory : public engine::Component {
  public:
    // The template this object was copied from; null for an effect without one.
    engine::GameObject* GetOriginObject = nullptr;
    // Restarts the object by deactivating and reactivating it, then plays its children's particles.
    void Awake() override;
    // on: plays each direct child's own particle system; off: leaves them as they are (hiding is the
    // effect's job).
    void EffectOnOff(bool on);
    // Destroys the effect object at once; the argument is kept for the callers' form.
    void BuffDestory(bool unused = false);
};
