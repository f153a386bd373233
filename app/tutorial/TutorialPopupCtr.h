// TutorialPopupCtr: the base of the tutorial popups: a panel with a dim backdrop ("BlackBG"), a
// full-screen click area ("Collider"), and a guide character at the bottom ("AnchorBottom/Character")
// whose speech bubble ("Infomation") types its text one character at a time. Subclasses find their own
// objects in FindWidgets, act in OnPopup and finish in OnClickEnd.
//
// ObjectPosTraker keeps a guide object over a target (a highlight that follows a button or a unit).
//
// The typing runs on real time, so a tutorial reads the same at every battle speed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
class Tween;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

struct r_dialogue;
struct r_unit;

class TutorialPopupCtr : public ScreenCtr<TutorialPopupCtr> {
  public:
    using EndAction = std::function<void()>;
    // Seconds of real time per typed character (a colour tag or a line break counts as one).
    static constexpr float kTypingStep = 0.02f;

    void Awake() override;

    // Ignored while open; otherwise keeps the row, the step and the end action, shows the popup and
    // calls OnPopup.
    void Popup(const r_tutorial& row, int step, EndAction endAction);
    // Marks the popup closed and runs the end action.
    virtual void OnClickEnd(engine::GameObject* tapped);

    void StartTyping(const std::string& text);
    // Shows the whole text at once; the typing flag clears a moment later.
    void SkipTyping();
    // The guide's face by the row's first character: the idle clip queued on track 0, then the
    // expression (talk, smile, impudent, or active) once on track 1 and its "_Idle" form looping.
    static void PlayFaceAnimation(engine::SkeletonAnimation* guide, const r_dialogue& row);
    static const char* FaceOf(int characterId);

    // ---- a unit's figure on a skeleton (TutorialUnitSpine.cpp) ----
    // What an owned unit gives its figure: the figure of its origin id, the skin of its unit id and link.
    struct OwnedUnitFigure {
        int originId = 0;
        int unitId = 0;
        int link = 0;
    };
    // The player's units live above this module: the program's wiring hands over the first owned unit
    // of an origin id (none when the player owns none, or while unset).
    static std::function<std::optional<OwnedUnitFigure>(int originId)>& ownedUnitByOrigin();
    // The first owned unit of that origin id; the skeleton is left as it was when there is none.
    static void SetUnitSpine(engine::SkeletonAnimation* skeleton, int originId);
    // An owned unit (a p_unit); nothing for none.
    template <class OwnedUnit>
    static void SetUnitSpine(engine::SkeletonAnimation* skeleton, const OwnedUnit* unit) {
        if (unit)
            ShowOwnedFigure(skeleton, {unit->origin_id, unit->unit_id, unit->link});
    }
    // The first master unit of that origin id; nothing when there is none.
    static void SetMasterUnitSpine(engine::SkeletonAnimation* skeleton, int originId);
    // A master unit, never linked; nothing for none.
    static void SetUnitSpine(engine::SkeletonAnimation* skeleton, const r_unit* unit);

    // The r_tutorial row of the tutorial the account is at; none without player data or such a row.
    static const r_tutorial* DueRow();

    bool isOpen() const { return isOpen_; }
    bool isTyping() const { return isTyping_; }
    const r_tutorial& tutorialRow() const { return tutorial_; }
    int popupStep() const { return popupStep_; }

    engine::UIPanel* panel = nullptr;
    engine::GameObject* goCharacter = nullptr;
    engine::GameObject* goInfomation = nullptr;
    engine::UILabel* labelInfomation = nullptr;
    engine::SkeletonAnimation* guideUnit = nullptr;
    engine::UISprite* blackBG = nullptr;
    engine::GameObject* goCollider = nullptr;

  protected:
    virtual void FindWidgets();
    virtual void OnPopup() {}
    // The backdrop's alpha (nothing without one).
    void SetDim(float alpha);
    // Replaces the full-screen click area's tap action (none removes it).
    void SetColliderAction(std::function<void(engine::GameObject*)> action);
    // One guided step, run by a touch of the object `Advance` bound; nothing in the base.
    virtual void NextStep(engine::GameObject*) {}
    // The next touch of `by` runs NextStep: the full-screen click area takes it as its action, any
    // other object as its own click.
    void Advance(engine::GameObject* by);
    // A touch handler that runs NextStep while the popup lives, for a handler bound later.
    std::function<void(engine::GameObject*)> StepTouch();

    // ---- the guide's lines (TutorialGuideLine.cpp) ----
    // Line `order` of the tutorial's dialogue (r_dialogue rows of the tutorial's id): the bubble grows
    // in over 0.2 s of real time, the guide stands at `height` when one is given and shows, the text
    // types and, when `face`, the guide's face follows the line. False without that line. A line shown
    // while the bubble still grows first finishes that growth, so the bubble keeps its full size.
    bool ShowGuideLine(int order, std::optional<float> height, bool face = true);
    // Ends a feature tutorial: the click sound, the popup hidden, the tutorial reported done on the
    // server; once the server holds the step, the local step is one higher and `goOn` runs.
    void RecordTutorialDone(std::function<void()> goOn = {});
    // For a start step that names none of the tutorial's steps: nothing would run and nothing would
    // take a touch, so the popup closes (no progress, no end action) instead of covering the screen.
    void CloseUnstarted();

    r_tutorial tutorial_;
    int popupStep_ = 0;
    EndAction endAction_;
    bool isOpen_ = false;
    bool isTyping_ = false;

  private:
    static void ShowOwnedFigure(engine::SkeletonAnimation* skeleton, const OwnedUnitFigure& unit);
    // The figure of `originId` at half size over the GUI, its skin by `skinId` and `link`, idling.
    static void ShowFigure(engine::SkeletonAnimation* skeleton, int originId, int skinId, int link,
                           bool owned);
    // The typed text with each escaped line break ("\\n") made a line break.
    static std::string LineBreaks(std::string text);
    engine::Routine Typing(std::string text);
    engine::Routine TypingFlagOff();
    void BindParts() override;
    std::string typedText_;
    std::shared_ptr<engine::Tween> bubbleTween_;
    engine::Coroutine typingRoutine_;
};

// The second popup of the unit-purchase tutorial: it ends as every popup and then hands over to the
// lobby, which starts the third with its campaign guide (csLoadMainPage::TutorialDeckSetting, through
// the scene manager's lobby action).
class CharacterBuyTutorialCtr_Phase2 : public TutorialPopupCtr {
  public:
    void OnClickEnd(engine::GameObject* tapped) override;
};

// The third and fourth popups of the unit-purchase tutorial. The third one goes away with its end
// click (panel alpha 0, the end action, then its object is destroyed); the fourth ends as every popup.
class CharacterBuyTutorialCtr_Phase3 : public TutorialPopupCtr {
  public:
    void OnClickEnd(engine::GameObject* tapped) override;

    // ---- the campaign guide the lobby hands over (CharacterBuyPhase3Guide.cpp) ----
    using TransformGetter = std::function<engine::Transform*()>;
    struct CampaignGuide {
        engine::Transform* campaignButton = nullptr;
        std::function<void()> onClickCampaign;
        TransformGetter firstContinentTag;
        TransformGetter firstContinentTagScale;
        std::function<void()> onClickFirstContinent;
    };
    // Keeps the guide hooks, then opens as every popup.
    void Popup(const r_tutorial& row, int step, CampaignGuide hooks, EndAction endAction);
    using TutorialPopupCtr::Popup;
    const CampaignGuide& guide() const { return guide_; }

  private:
    CampaignGuide guide_;
};

class CharacterBuyTutorialCtr_Phase4 : public TutorialPopupCtr {};

class ObjectPosTraker : public engine::Component {
  public:
    // Places the object over the target (and takes the scale source's scale) and keeps it there.
    void Init(engine::Transform* target, engine::Transform* scaleSource = nullptr);
    void LateUpdate() override;
    engine::Transform* target() const;

  private:
    void Follow(const engine::Transform& target);
    engine::Ref<engine::GameObject> target_, scaleSource_;
};
