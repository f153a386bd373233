/*
 * Gives guided steps their shared moves: laying a tracker over a control, waiting before an object
 * is shown or bound, and playing the click sound.
 */
#include "app/tutorial/TutorialSteps.h"

#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

namespace tutorial_steps {

void Track(engine::GameObject* highlight, engine::Transform* target, engine::Transform* scaleSource) {
    if (!highlight)
        return;
    // Reuses the tracker already there; a second one would set the same transform in the same
    // LateUpdate pass.
    auto* tracker = highlight->GetComponent<ObjectPosTraker>();
    if (!tracker)
        tracker = highlight->AddComponent<ObjectPosTraker>();
    tracker->Init(target, scaleSource);
}

engine::Routine ShowAfter(engine::GameObject* go, float seconds) {
    // The object may be destroyed during the wait, so a reference is held and tested afterwards
    // instead of the raw pointer.
    engine::Ref<engine::GameObject> held(go);
    co_await engine::WaitForSeconds{seconds};
    if (held)
        held->SetActive(true);
}

engine::Routine BindAfter(engine::GameObject* go, float seconds, Touch touch) {
    engine::Ref<engine::GameObject> held(go);
    co_await engine::WaitForSeconds{seconds};
    if (held)
        engine::kit::OnClick(held.get(), std::move(touch));
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922001);
}

}  // namespace tutorial_steps
