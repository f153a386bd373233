/*
 * Builds an endless tween that carries the "Sub" child along a chain of marker points. Awake does
 * it all once: it takes the number of points from the parent's name, collects them in order and
 * appends one linear move per point.
 */
#include "app/lobby/MainButtonEffectRect.h"

#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"

namespace {

struct RimPath {
    const char* parent;
    int points;
};
constexpr RimPath kRimPaths[] = {{"buttonMainStory", 24}, {"TagButton", 18}};
constexpr float kStep = 0.05f;

}  // namespace

void MainButtonEffectRect::Awake() {
    effect = engine::kit::Child(gameObject(), "Sub");
    engine::Transform* parent = transform()->parent();
    if (!effect || !parent)
        return;
    int count = 0;
    for (const RimPath& path : kRimPaths) {
        if (parent->name() == path.parent)
            count = path.points;
    }
    if (count == 0)
        return;
    movePoints.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* point =
            engine::kit::Child(gameObject(), "NormalPoint/MovePoint (" + std::to_string(i) + ")");
        // One absent point gives up the whole light: no sequence is made and "Sub" is not switched
        // on here.
        if (!point)
            return;
        movePoints.push_back(point);
    }
    engine::Transform* light = effect->transform();
    light->SetLocalPosition(movePoints.front()->transform()->localPosition());
    sequence = engine::Tweens::NewSequence();
    // With 24 points, i runs from 1 to 24 and 24 % 24 is 0, the starting corner. A round is 24
    // moves of 0.05 seconds, so 1.2 seconds; 18 points take 0.9.
    for (size_t i = 1; i <= movePoints.size(); ++i) {
        // The last move goes back to the first corner and straight on into the next loop.
        const engine::Vector3 to = movePoints[i % movePoints.size()]->transform()->localPosition();
        auto move = engine::DOLocalMove(light, to, kStep);
        move->SetEase(engine::Ease::Linear);
        sequence->Append(move);
    }
    sequence->SetLoops(-1);
    effect->SetActive(true);
}
