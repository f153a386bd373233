/*
 * Walks the player through four arena explanation pages, one guide line to a page. Creation
 * instantiates the prefab and attaches this component; the widget search then hides the pages, and
 * the popup picks a starting step and makes the first advance itself. Taps drive the remaining
 * advances until the last page hands them to the closing handler, which reports the progress to
 * the server.
 */
#include "features/arena/ArenaTutorial.h"

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "features/arena/ArenaWidgets.h"

using engine::GameObject;
namespace kit = engine::kit;

// Null when the prefab manager, its entry or the new instance is missing, so the result needs a
// check.
ArenaTutorial* ArenaTutorial::Create(GameObject* parent) {
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef* shape = prefabs ? prefabs->Entry("PF_Tutorial_Arena") : nullptr;
    if (!shape || !*shape)
        return nullptr;
    GameObject* made =
        engine::Instantiate(**shape, parent ? parent->transform() : nullptr, engine::Vector3::zero);
    return made ? made->AddComponent<ArenaTutorial>() : nullptr;
}

void ArenaTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    const char* paths[] = {"Contents/Phase_1/ArenaPopup", "Contents/Phase_1/ArenaPopup2",
                           "Contents/Phase_1/ArenaPopup3", "Contents/Phase_1/ArenaPopup4"};
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i] = kit::Child(gameObject(), paths[i]);
        if (pages_[i])
            pages_[i]->SetActive(false);
    }
    // The panel stays transparent until OnPopup has centred it.
    if (panel)
        panel->SetAlpha(0.0f);
}

void ArenaTutorial::OnPopup() {
    gameObject()->transform()->SetLocalPosition(engine::Vector3::zero);
    if (panel)
        panel->SetAlpha(1.0f);
    if (tutorialRow().tutorial_id == kTutorialId) {
        // A start step that names no page would cover the screen with nothing to touch.
        if (popupStep() < static_cast<int>(Step::START) || popupStep() > static_cast<int>(Step::EXPLAIN3)) {
            CloseUnstarted();
            return;
        }
        step_ = static_cast<Step>(popupStep());
    }
    NextStep(nullptr);
}

// Counts from 1, so the second page gives 2; 0 means that no page is active.
int ArenaTutorial::ShownPage() const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] && pages_[i]->activeSelf())
            return static_cast<int>(i) + 1;
    return 0;
}

void ArenaTutorial::ShowLine(int order, int page, std::optional<float> guideHeight) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i])
            pages_[i]->SetActive(static_cast<int>(i) + 1 == page);
    // The bubble pops in over 0.2 s of real time and the line types itself.
    ShowGuideLine(order, guideHeight, false);
}

void ArenaTutorial::NextStep(GameObject*) {
    // A tap during typing only completes the line; step_ stays put, so the next tap advances.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step_) {
        case Step::START:
            step_ = Step::EXPLAIN;
            ShowLine(1, 1, 580.0f);
            SetColliderAction(
                kit::WhileAlive(this, [](ArenaTutorial* me, GameObject* tapped) { me->NextStep(tapped); }));
            return;
        case Step::EXPLAIN:
            SoundManager::PlayEffect(922001);
            step_ = Step::EXPLAIN2;
            ShowLine(2, 2);
            return;
        case Step::EXPLAIN2:
            SoundManager::PlayEffect(922001);
            step_ = Step::EXPLAIN3;
            ShowLine(3, 3);
            return;
        case Step::EXPLAIN3:
            SoundManager::PlayEffect(922001);
            ShowLine(4, 4);
            SetColliderAction(
                kit::WhileAlive(this, [](ArenaTutorial* me, GameObject* tapped) { me->OnClickEnd(tapped); }));
            return;
    }
}

void ArenaTutorial::OnClickEnd(GameObject* tapped) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
    // The reply comes after this call has returned, so the lambda holds a Ref rather than the raw
    // pointer.
    engine::Ref<GameObject> touched(tapped);
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    // The device's step moves on only once the server has taken it, as the other tutorials' do.
    const int from = users->userData ? users->userData->tutorial : 0;
    // A stored step of 5 asks for 6; without user data the request is for 1.
    users->TutorialProgress({.next = from + 1, .done = kit::WhileAlive(this, [touched](ArenaTutorial* me) {
                                                   me->TutorialPopupCtr::OnClickEnd(touched.get());
                                               })});
}
