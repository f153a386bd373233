#include "battle/skills/SkillThrow.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace skillthrow {

void ThrowInArc(engine::GameObject* thrown, engine::Vector3 from, engine::Vector3 at, float seconds,
                float rise, float turn) {
    if (!thrown)
        return;
    engine::Transform* t = thrown->transform();
    // A throw of the same object still in the air gives way to this one.
    engine::DOKill(t);
    t->SetLocalPosition(from);
    thrown->SetActive(true);
    // One tween of the share of the way flown sets the whole world position, so the flight lands on `at`
    // even when the thrower moves meanwhile.
    const engine::Vector3 start = t->position();
    engine::Ref<engine::GameObject> owner(thrown);
    auto flight = engine::Tweens::To<float>(
        [] { return 0.0f; },
        [owner, start, at, rise](const float& share) {
            if (!owner)
                return;
            // Up over the first half of the way, easing into the top, and back down over the second.
            const float half = share < 0.5f ? share * 2 : (1 - share) * 2;
            const float up = 1 - (1 - half) * (1 - half);
            owner->transform()->SetPosition(start + (at - start) * share + engine::Vector3{0, rise * up, 0});
        },
        1.0f, seconds);
    flight->ChangeStartValue(0.0f);
    flight->SetEase(engine::Ease::Linear);
    flight->SetTarget(t);
    flight->SetLink(thrown);
    if (turn != 0)
        engine::DOLocalRotate(t, engine::Vector3{0, 0, turn}, seconds)->SetRelative();
}

}  // namespace skillthrow
