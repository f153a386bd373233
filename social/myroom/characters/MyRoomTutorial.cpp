/*
 * Walks the player through the room's guide lines as a small state machine, once for the room's
 * own tutorial and once for a variant ending on a tracked button. StartMyRoomTutorial builds the
 * popup and opens it; FindWidgets prepares the highlights with the panel transparent, and
 * BeginTutorial makes it visible and calls NextStep for the first line. From then on taps drive
 * NextStep, which moves the step, swaps the highlights and decides what the next tap calls.
 * OnClickEnd closes the sequence through the base class.
 */
#include "social/myroom/characters/MyRoomTutorial.h"
#include "engine/ui/ScreenKit.h"

#include "app/prefab/PrefabManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "social/myroom/data/MyRoomEnvironment.h"

namespace {

constexpr float kGuideHeight = 580.0f;

engine::GameObject* Made(engine::GameObject* root, const char* path) {
    if (engine::GameObject* found = engine::kit::Child(root, path))
        return found;
    engine::GameObject* contents = engine::kit::Child(root, "Contents");
    if (!contents)
        contents = engine::GameObject::Create("Contents", root->transform());
    engine::GameObject* phase = engine::kit::Child(contents, "Phase_1");
    if (!phase)
        phase = engine::GameObject::Create("Phase_1", contents->transform());
    const std::string name(std::string_view(path).substr(std::string_view(path).rfind('/') + 1));
    engine::GameObject* made = engine::GameObject::Create(name, phase->transform());
    made->SetActive(false);
    return made;
}

}  // namespace

// ---- the room's tutorial ------------------------------------------------------------------------

void MyRoomTutorial::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    utilityHighlight = Made(gameObject(), "Contents/Phase_1/Utilityfurniture");
    adornmentHighlight = Made(gameObject(), "Contents/Phase_1/Adornment");
    if (panel)
        panel->SetAlpha(0);
}

void MyRoomTutorial::BeginTutorial() {
    transform()->SetLocalPosition({0, 0, 0});
    if (panel)
        panel->SetAlpha(1);
    // The popup's start step is cast straight to Step: 1 is START and shows the first line, 2 is
    // EXPLAIN and goes directly to the second. With another tutorial id the step keeps its value,
    // and at NONE NextStep shows nothing.
    if (tutorial_.tutorial_id == kTutorialId)
        step = static_cast<Step>(popupStep_);
    NextStep(nullptr);
}

void MyRoomTutorial::NextStep(engine::GameObject*) {
    // A tap during typing is used up by skipping the typing; the step stays, so the player sees
    // the whole line before another tap advances.
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step) {
        case START:
            step = EXPLAIN;
            ShowGuideLine(1, kGuideHeight, false);
            engine::kit::Show(utilityHighlight, true);
            engine::kit::Show(goCharacter, true);
            SetColliderAction(engine::kit::WhileAlive(
                this, [](MyRoomTutorial* me, engine::GameObject* g) { me->NextStep(g); }));
            break;
        case EXPLAIN:
            // The step remains EXPLAIN after the second line, so this flag is what keeps a further
            // call from playing the sound and showing the line again.
            if (lastLine)
                return;
            MyRoomEnvironment::Ins().Sound(922001);
            engine::kit::Show(utilityHighlight, false);
            ShowGuideLine(2, std::nullopt, false);
            engine::kit::Show(adornmentHighlight, true);
            lastLine = true;
            // From here a tap goes to OnClickEnd instead of NextStep, which is how the tutorial
            // leaves the two-line sequence.
            SetColliderAction(engine::kit::WhileAlive(
                this, [](MyRoomTutorial* me, engine::GameObject* g) { me->OnClickEnd(g); }));
            break;
        default:
            break;
    }
}

void MyRoomTutorial::OnClickEnd(engine::GameObject* tapped) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    // The step is raised only once the server has taken the report: a lost report shows the
    // tutorial again on the next visit rather than skipping it.
    RecordTutorialDone();
    TutorialPopupCtr::OnClickEnd(tapped);
}

MyRoomTutorial* StartMyRoomTutorial() {
    // Each condition is checked before anything is created, so a refusal leaves no object behind
    // and returns null.
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    if (!users || !users->userData || users->userData->tutorial != MyRoomTutorial::kTutorialId)
        return nullptr;
    if (!users->ContentOpen() || users->ContentOpen()->my_room != 1)
        return nullptr;
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    if (!master)
        return nullptr;
    const r_tutorial* row = master->TutorialRow(users->userData->tutorial);
    if (!row)
        return nullptr;
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::GameObject* made = nullptr;
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Tutorial_MyRoom"))) {
        made = engine::Instantiate(*shape, root ? root->transform() : nullptr, engine::Vector3::zero,
                                   engine::Vector3::one);
    }
    // Without the template an empty object takes its place; Made then supplies the highlights when
    // the widgets are looked up.
    if (!made)
        made = engine::GameObject::Create("PF_Tutorial_MyRoom(Clone)", root ? root->transform() : nullptr);
    MyRoomTutorial* tutorial = made->AddComponent<MyRoomTutorial>();
    // Start step 1 equals MyRoomTutorial::START; the end action is left empty.
    tutorial->Popup(*row, 1, {});
    return tutorial;
}

// ---- the four-step variant ----------------------------------------------------------------------

void MyRoomTutorialCtr_Phase1::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    utilityHighlight = Made(gameObject(), "Contents/Phase_1/Utilityfurniture");
    adornmentHighlight = Made(gameObject(), "Contents/Phase_1/Adornment");
    buttonHighlight = Made(gameObject(), "Contents/Phase_1/AllItemGetButtonHighlight");
    if (panel)
        panel->SetAlpha(0);
}

void MyRoomTutorialCtr_Phase1::Popup(const r_tutorial& row, int startStep, TargetProvider provider,
                                     std::function<void()> onHighlight, EndAction onDone) {
    // Checked before the members are assigned, so a second call cannot replace the provider and
    // callback of a popup already open.
    if (isOpen())
        return;
    targetProvider = std::move(provider);
    onHighlightClick = std::move(onHighlight);
    TutorialPopupCtr::Popup(row, startStep, std::move(onDone));
}

void MyRoomTutorialCtr_Phase1::BeginTutorial() {
    // This variant begins at START whatever start step Popup was given.
    step = START;
    transform()->SetLocalPosition({0, 0, 0});
    engine::kit::Show(goCharacter, false);
    if (panel)
        panel->SetAlpha(1);
    NextStep(nullptr);
}

void MyRoomTutorialCtr_Phase1::NextStep(engine::GameObject*) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    switch (step) {
        case START:
            step = UTILITY_FURNITURE;
            ShowGuideLine(1, std::nullopt, true);
            engine::kit::Show(goCharacter, true);
            engine::kit::Show(utilityHighlight, true);
            // Set once here and kept through the next two steps, whose taps also come to NextStep.
            SetColliderAction(engine::kit::WhileAlive(
                this, [](MyRoomTutorialCtr_Phase1* me, engine::GameObject* g) { me->NextStep(g); }));
            break;
        case UTILITY_FURNITURE:
            step = ADORNMENT;
            engine::kit::Show(utilityHighlight, false);
            ShowGuideLine(2, std::nullopt, true);
            engine::kit::Show(adornmentHighlight, true);
            break;
        case ADORNMENT:
            step = ITEM_GET_INFO;
            engine::kit::Show(adornmentHighlight, false);
            ShowGuideLine(3, std::nullopt, true);
            break;
        case ITEM_GET_INFO: {
            step = ALL_ITEM_GET_BUTTON_HL;
            engine::kit::Show(goCharacter, false);
            auto* tracker = buttonHighlight->GetComponent<ObjectPosTraker>();
            if (!tracker)
                tracker = buttonHighlight->AddComponent<ObjectPosTraker>();
            // The provider is asked only now, when the button is about to be highlighted, so the
            // target is the one current at this step; without a provider the tracker gets null.
            tracker->Init(targetProvider ? targetProvider() : nullptr);
            engine::kit::Show(buttonHighlight, true);
            // The general tap action is emptied so that the highlighted button, through its own
            // listener, is what ends the tutorial.
            SetColliderAction({});
            engine::UIEventListener::Get(buttonHighlight)->onClick = engine::kit::WhileAlive(
                this, [](MyRoomTutorialCtr_Phase1* me, engine::GameObject* g) { me->OnClickEnd(g); });
            break;
        }
        case ALL_ITEM_GET_BUTTON_HL:
            break;
    }
}

void MyRoomTutorialCtr_Phase1::OnClickEnd(engine::GameObject* tapped) {
    if (isTyping()) {
        SkipTyping();
        return;
    }
    engine::kit::Show(buttonHighlight, false);
    // The caller's action runs after the highlight is hidden but before the popup closes; it may
    // be empty.
    if (onHighlightClick)
        onHighlightClick();
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(tapped);
    // Destroyed last, since the base class's ending still works on this object.
    engine::Object::Destroy(gameObject());
}
