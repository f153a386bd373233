/*
 * Points the player at the character-story button and ends on a single click. FindWidgets keeps
 * the panel invisible, OnPopup reveals it with the highlight placed on the target, and OnClickEnd
 * takes everything down and destroys the object.
 */
#include "app/tutorial/TutorialSteps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "world/story/StoryTutorials.h"

using namespace tutorial_steps;

void CharacterStoryTutorialCtr_Phase2::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    characterStoryButtonHighlight =
        engine::kit::Child(gameObject(), "Contents/Phase_2/CharacterStoryButtonHighlight");
    if (panel)
        panel->SetAlpha(0);
}

// Whatever start step it is given, it points at the button.
void CharacterStoryTutorialCtr_Phase2::OnPopup() {
    step_ = Step::START;
    transform()->SetLocalPosition({0, 0, 0});
    Show(goCharacter, false);
    if (panel)
        panel->SetAlpha(1);
    // There is only one highlight, so the step is set directly and no step machine runs.
    step_ = Step::CHARACTER_STORY_BUTTON_HIGHLIGHT;
    Track(characterStoryButtonHighlight, target ? target() : nullptr);
    Show(characterStoryButtonHighlight, true);
    engine::kit::OnClick(characterStoryButtonHighlight,
                         engine::kit::WhileAlive(this, [](CharacterStoryTutorialCtr_Phase2* me,
                                                          engine::GameObject* g) { me->OnClickEnd(g); }));
}

void CharacterStoryTutorialCtr_Phase2::OnClickEnd(engine::GameObject* touched) {
    // Ignores a click that arrives when the popup is no longer open, so the ending isn't run
    // again.
    if (!isOpen())
        return;
    Show(characterStoryButtonHighlight, false);
    engine::kit::OnClick(characterStoryButtonHighlight, {});
    if (panel)
        panel->SetAlpha(0);
    // The base class finishes the tutorial before the object is destroyed.
    TutorialPopupCtr::OnClickEnd(touched);
    engine::Object::Destroy(gameObject());
}
