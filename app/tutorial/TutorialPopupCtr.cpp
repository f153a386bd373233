/*
 * Runs a tutorial popup from opening to end. Popup stores the row, step and end action, shows the
 * object and hands control to OnPopup; steps then type text into the bubble by coroutine and bind
 * the next touch to NextStep. OnClickEnd clears the open flag and runs the stored end action, and
 * the unit-purchase popups add their own work around that call. A separate tracker component lays
 * its object over a target anew in LateUpdate, with offsets chosen by object name.
 */
#include "app/tutorial/TutorialPopupCtr.h"

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/master/WorldRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`.
size_t CharLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2 bytes, and 0xE2 >> 4
    // is 0xE, so 3. Cutting between those bytes would put a broken character on the label.
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray byte such as 0x80 counts as one, so the typing loop still moves forward.
    return 1;
}

}  // namespace

void TutorialPopupCtr::Awake() {
    Parts();
    gameObject()->SetActive(false);
}

void TutorialPopupCtr::BindParts() {
    FindWidgets();
}

void TutorialPopupCtr::FindWidgets() {
    panel = GetComponent<engine::UIPanel>();
    goCharacter = engine::kit::Child(gameObject(), "AnchorBottom/Character");
    // The guide stays hidden until a line is shown, so a popup without dialogue never displays an
    // empty bubble.
    if (goCharacter)
        goCharacter->SetActive(false);
    goInfomation = engine::kit::Child(goCharacter, "Infomation");
    labelInfomation = engine::kit::Widget<engine::UILabel>(goInfomation, "InfomationText/Label");
    guideUnit = engine::kit::Widget<engine::SkeletonAnimation>(goCharacter, "Unit");
    blackBG = engine::kit::Widget<engine::UISprite>(gameObject(), "BlackBG");
    goCollider = engine::kit::Child(gameObject(), "Collider");
}

void TutorialPopupCtr::Popup(const r_tutorial& row, int step, EndAction endAction) {
    if (isOpen_)
        return;
    Parts();
    tutorial_ = row;
    popupStep_ = step;
    endAction_ = std::move(endAction);
    // Shown before OnPopup, because the typing started there needs an active object to run its
    // coroutine.
    gameObject()->SetActive(true);
    // Set before OnPopup, so that an override which calls CloseUnstarted has the last word on the
    // flag.
    isOpen_ = true;
    OnPopup();
}

void TutorialPopupCtr::OnClickEnd(engine::GameObject*) {
    isOpen_ = false;
    if (endAction_) {
        // Runs a copy: the action may open this popup again, which replaces endAction_ while the
        // call is still going on. The open flag is already cleared, so such a Popup is accepted.
        EndAction end = endAction_;
        end();
    }
}

void TutorialPopupCtr::StartTyping(const std::string& text) {
    // Two routines would write their own texts to the same label in turn.
    if (typingRoutine_)
        StopCoroutine(typingRoutine_);
    typedText_ = text;
    isTyping_ = true;
    if (labelInfomation)
        labelInfomation->SetText("");
    if (gameObject()->activeInHierarchy())
        typingRoutine_ = StartCoroutine(Typing(text));
    else if (labelInfomation)
        labelInfomation->SetText(text);
}

// Takes the text by value, because the coroutine outlives the call that started it and a reference
// could dangle after the first wait.
engine::Routine TutorialPopupCtr::Typing(std::string text) {
    size_t shown = 0;
    while (shown < text.size()) {
        // A colour tag ("[FFC974]") and the escape of a line break ("\\n") show whole, at once.
        const char lead = text[shown];
        // With "[FFC974]Hi" the bracket closes at 7, so shown goes to 8, then 9, then 10. A
        // bracket that is never closed gives npos and is typed as an ordinary character.
        size_t end = std::string::npos;
        if (lead == '[')
            end = text.find(']', shown);
        else if (lead == '\\')
            end = text.find('n', shown);
        shown = end != std::string::npos
                    ? end + 1
                    : std::min(text.size(), shown + CharLength(static_cast<unsigned char>(lead)));
        // Cuts from the raw text and converts afterwards, since shown counts bytes of the raw
        // text, where an escaped break takes two.
        if (labelInfomation)
            labelInfomation->SetText(LineBreaks(text.substr(0, shown)));
        co_await engine::WaitForSecondsRealtime{kTypingStep};
    }
    isTyping_ = false;
}

std::string TutorialPopupCtr::LineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a backslash at the very end as it is instead of reading past it.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void TutorialPopupCtr::CloseUnstarted() {
    isOpen_ = false;
    // Made invisible and inactive first, so the popup is out of the way even if the destruction
    // takes effect later.
    if (panel)
        panel->SetAlpha(0);
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

void TutorialPopupCtr::SkipTyping() {
    if (!isTyping_)
        return;
    // Stopped before the full text is set, or the routine's next step would put a shorter piece
    // back.
    if (typingRoutine_)
        StopCoroutine(typingRoutine_);
    if (labelInfomation)
        labelInfomation->SetText(LineBreaks(typedText_));
    // The tap that completed the text must not also count as the next one.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(TypingFlagOff());
    else
        isTyping_ = false;
}

engine::Routine TutorialPopupCtr::TypingFlagOff() {
    co_await engine::WaitForSeconds(kTypingStep);
    isTyping_ = false;
}

const char* TutorialPopupCtr::FaceOf(int characterId) {
    switch (characterId) {
        case 11206521:
            return "Talk";
        case 11206523:
            return "Smile";
        case 11206524:
            return "Impudent";
        default:
            return "Active";
    }
}

void TutorialPopupCtr::PlayFaceAnimation(engine::SkeletonAnimation* guide, const r_dialogue& row) {
    if (!guide)
        return;
    // Queued rather than set, so an idle already playing on track 0 is not restarted.
    guide->AddAnimation(0, "Idle", true, 0);
    const std::string face = FaceOf(row.character1_id);
    // SetAnimation replaces what track 1 was playing, and the looping form is queued behind it.
    // For 11206523 that is "Smile" once, then "Smile_Idle".
    guide->SetAnimation(1, face, false);
    guide->AddAnimation(1, face + "_Idle", true, 0);
}

void TutorialPopupCtr::SetDim(float alpha) {
    if (blackBG)
        blackBG->SetAlpha(alpha);
}

std::function<void(engine::GameObject*)> TutorialPopupCtr::StepTouch() {
    return engine::kit::WhileAlive(
        this, [](TutorialPopupCtr* me, engine::GameObject* touched) { me->NextStep(touched); });
}

void TutorialPopupCtr::Advance(engine::GameObject* by) {
    if (!by)
        return;
    if (by == goCollider) {
        SetColliderAction(engine::kit::WhileAlive(
            this, [](TutorialPopupCtr* me, engine::GameObject* touched) { me->NextStep(touched); }));
        return;
    }
    // Assigning onClick replaces the object's earlier handler, so repeated calls do not stack up
    // steps.
    engine::UIEventListener::Get(by)->onClick = engine::kit::WhileAlive(
        this, [](TutorialPopupCtr* me, engine::GameObject* touched) { me->NextStep(touched); });
}

void TutorialPopupCtr::SetColliderAction(std::function<void(engine::GameObject*)> action) {
    if (!goCollider)
        return;
    // An empty function is not wrapped, since calling it on a tap would throw.
    if (!action) {
        engine::UIEventListener::Get(goCollider)->onClick = nullptr;
        return;
    }
    engine::UIEventListener::Get(goCollider)->onClick =
        engine::kit::WhileAlive(this, [action](TutorialPopupCtr*, engine::GameObject* go) { action(go); });
}

// ---- the unit-purchase tutorial's popups --------------------------------------------------------

void CharacterBuyTutorialCtr_Phase2::OnClickEnd(engine::GameObject* tapped) {
    // The base runs first, so this popup is closed and its end action done before the lobby is
    // told to go on.
    TutorialPopupCtr::OnClickEnd(tapped);
    if (SceneManager* scenes = SceneManager::Ins(); scenes && scenes->hooks.lobbyAction)
        scenes->hooks.lobbyAction("TutorialDeckSetting");
}

void CharacterBuyTutorialCtr_Phase3::OnClickEnd(engine::GameObject* tapped) {
    if (panel)
        panel->SetAlpha(0);
    TutorialPopupCtr::OnClickEnd(tapped);
    // Comes last because the base call still uses this popup's members.
    engine::Object::Destroy(gameObject());
}

// ---- ObjectPosTraker ------------------------------------------------------------------------------

void ObjectPosTraker::Init(engine::Transform* target, engine::Transform* scaleSource) {
    // Held as object references that are tested before use, rather than as bare transforms.
    target_ = target ? target->gameObject() : nullptr;
    scaleSource_ = scaleSource ? scaleSource->gameObject() : nullptr;
    if (scaleSource)
        transform()->SetLocalScale(scaleSource->localScale());
    // Placed at once, so the highlight does not wait at its old place for the next LateUpdate.
    if (target)
        Follow(*target);
}

engine::Transform* ObjectPosTraker::target() const {
    return target_ ? target_->transform() : nullptr;
}

// Runs after the frame's Update calls, so a target moved there is followed in the same frame.
// Without a target, both place and scale stay.
void ObjectPosTraker::LateUpdate() {
    if (engine::Transform* t = target()) {
        if (scaleSource_)
            transform()->SetLocalScale(scaleSource_->transform()->localScale());
        Follow(*t);
    }
}

// Taken anew from the target each time, so the offsets never add up.
void ObjectPosTraker::Follow(const engine::Transform& target) {
    // The world position is set first and read back as a local one, so the offsets below are in
    // the units of this object's own parent.
    transform()->SetPosition(target.position());
    engine::Vector3 at = transform()->localPosition();
    const std::string& targetName = target.gameObject()->name();
    const std::string& ownName = gameObject()->name();
    if (targetName == "Target")
        at.y += 50;
    // The option list's box stands in one place of the select popup.
    if (targetName == "Equip_Option")
        at = {-120, -150, 0};
    // The offsets by own name add to those by target name: "SKILL_USE_5" over "Target" ends 50 +
    // 130 = 180 higher.
    if (ownName == "ExplorButtonHighlight")
        at.y -= 20;
    if (ownName == "SKILL_USE_5")
        at.y += 130;
    transform()->SetLocalPosition(at);
}
