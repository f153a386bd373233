// The one dialogue engine: plays a script of r_dialogue lines over whatever scene is showing, on one
// panel built from PF_Dialogue (background, three speaker slots, a message box typed out character
// by character, a title card, screen effects, music, sounds and voices, and the Next, Auto and Skip
// controls), then calls the caller's completion action and reports the dialogue as seen. It also
// holds the dialogues the player has seen (p_dialougue_List).
//
//   DialogueManager::Ins()->Play(41910100, [] { DialogueManager::Ins()->DialogueEnd(); });
//
// The panel stays shown when a script ends: the completion action hides it (DialogueEnd) or chains
// the next script.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class VideoPlayer;
}  // namespace engine
class DialogueCharacterCtr;

// The state of the current line (numbers as stored).
enum class DialogueLineState : int {
    WRITING_CONTENT = 0,  // the text is being typed out
    WAIT = 1,             // the whole text shows; waits for a tap or auto mode
    TOUCH = 2,            // tapped: complete the text, or end the line
    NONE = 3,             // between lines, and while effects and figures play
    SKIP = 4,             // skipped: the script ends as soon as the running step sees it
    NEXT = 5,             // set by the narration effect: the line ends without waiting
};

// The screen effects of a line (effect_id1, effect_id2).
enum class DialogueEffect : int {
    Wake_Up = 460001,
    NextPlace = 460002,
    Run = 460003,
    Shout = 460004,
    Happy = 460005,
    End = 460006,
    Shake = 460007,
    Black_Background = 460008,
    Fade_Out = 460009,
    White_Burn = 460010,
    Explosion = 460011,
    AnimaRaise = 460012,
    Barrier = 460013,
    Barrier_Off = 460014,
    GrayScale = 460015,
    Warning = 460016,
    ChangeScene = 460018,
};

class DialogueManager : public engine::Component {
  public:
    static constexpr const char* kSeenPath = "api/Dialogue/Dialogue_ViewWirteEX";
    static constexpr int kVideoBackground = 999999;
    static constexpr int kOpeningDialogueId = 41910101;  // no Skip or Auto until its first effects end

    // The engine on "_DialogueManager", found or made on first use; nullptr without a running engine.
    static DialogueManager* Ins();
    void Awake() override;

    // ---- the script now playing ----
    engine::Ref<engine::GameObject> PF_Dialogue;  // the panel; none until the first script
    std::vector<p_dialogue> p_dialougue_List;     // the dialogues the player has seen
    int dialogueId = 0;
    std::function<void()> onDialogueEnd;
    DialogueLineState lineState = DialogueLineState::NONE;
    r_dialogue currentRow;
    bool scriptFinished = false;
    bool holdLine = false;  // a screen effect runs: the end of the line waits
    bool holdEnd = false;   // the End effect runs: the end of the script waits
    float effectSoundLength = 0;
    engine::TweenPtr effectTween;
    std::function<void()> applyBackground;

    // ---- screen effects ----
    engine::Ref<engine::GameObject> effectRoot;     // the panel's "Effect"
    engine::Ref<engine::GameObject> currentEffect;  // the effect object last named by an effect
    std::vector<engine::Ref<engine::GameObject>> effectHideList;

    // Plays the script `id`; start it on one of the caller's objects and usually wait for it. While
    // another script plays it waits for that one's end (a script chained from a completion goes first).
    engine::Routine Dialogue_On(int id, std::function<void()> onEnd);
    // Dialogue_On started on this manager.
    void Play(int id, std::function<void()> onEnd);
    // Hides the panel between scripts.
    void DialogueEnd();
    // True when `id` is in p_dialougue_List.
    bool Seen(int id) const;

    // The controls (the back key calls Skip with no button).
    void Click_SkipButton(engine::GameObject* button);
    void Click_NextButton(engine::GameObject* button);
    void Click_AutoButton(engine::GameObject* button);

    // The seen report: appends the reply's "Data1" rows to p_dialougue_List.
    engine::Routine Dialogue_ViewWirte(int id);
    ServerCall Dialogue_ViewWirteCall(int id);

    // Builds the panel from PF_Dialogue under "pf_SceneManagerRoot(Clone)".
    void BuildDialoguePanel();
    // One screen effect of a line.
    engine::Routine CoPlayEffect(int effectId);

    // The panel's speaker slots (0, 1, 2); null before the panel exists.
    DialogueCharacterCtr* Slot(int index) const;

  private:
    // ---- the run ----
    engine::Routine RunTitleCard(const r_dialogue& first);
    engine::Routine PlayLine(const std::vector<r_dialogue>& script, size_t index);
    engine::Routine TypeText(const std::string& text);
    engine::Routine WaitForLineEnd(const r_dialogue& row);
    engine::Routine EndScript();
    void EndLine(const std::vector<r_dialogue>& script, size_t index);
    engine::Routine CrossFadeBackground(int backgroundId);
    void ApplyBackground();
    void ShowBars(bool shown);
    void StopVoice();
    bool VoicePlaying() const;
    void CompleteLineText();
    void SetButtonsShown(bool skipAndAuto, bool next);
    void EndControls();  // the script is over: its controls hide and stop acting
    static bool AutoOn();
    // Auto mode: the stored choice (a hands-free script stores it on).
    bool AutoActive() const;

    // ---- effects ----
    engine::Routine RunEffect(DialogueEffect effect);
    engine::Routine WakeUp();
    engine::Routine NextPlace();
    engine::Routine CameraRun();
    engine::Routine Shout();
    engine::Routine EndEffect(int run);
    engine::Routine CameraShakeLegs();
    engine::Routine Narration();
    engine::Routine FadeOut();
    engine::Routine WhiteBurn();
    engine::Routine Explosion();
    engine::Routine AnimaRaise();
    engine::Routine BarrierOff();
    engine::Routine ChangeScene();
    void StartGrayScale();
    engine::GameObject* EffectObject(const char* name);
    engine::GameObject* NameEffect(const char* name);
    engine::Transform* CameraTransform() const;
    void CameraAtRest();
    void MessageBoxAnchorsEveryFrame(bool everyFrame);
    void EmptyTexts();
    void RejectAllFigures();
    // Horizontal or vertical back-and-forth legs of the camera: (offset, legs) pairs, each leg `leg` s.
    engine::Routine CameraLegs(std::vector<std::pair<float, int>> moves, float leg, bool vertical);
    void HideEffectObjects();
    void StopDetachedEffects();

    // ---- the panel's parts ----
    engine::Ref<engine::UIPanel> titlePanel_;
    engine::Ref<engine::UILabel> titleLabel_;
    engine::Ref<engine::UILabel> chapterLabel_;
    engine::Ref<engine::GameObject> beam_;
    engine::Ref<engine::GameObject> skipButton_;
    engine::Ref<engine::GameObject> autoButton_;
    engine::Ref<engine::GameObject> autoMark_;
    engine::Ref<engine::GameObject> nextButton_;
    engine::Ref<engine::GameObject> messageBox_;
    engine::Ref<engine::UIPanel> messagePanel_;
    engine::Ref<engine::UISprite> messageBack_;
    engine::Ref<engine::UILabel> tellerLabel_;
    engine::Ref<engine::UILabel> contentLabel_;
    engine::Ref<engine::GameObject> nextLabel_;
    engine::Ref<engine::UISprite> backSprite_;
    engine::Ref<engine::UITexture> frontCover_;
    engine::Ref<engine::UISprite> blackSprite_;
    engine::Ref<engine::VideoPlayer> video_;
    engine::Ref<engine::UILabel> narrationLabel_;
    std::vector<engine::Ref<DialogueCharacterCtr>> slots_;

    int lastBackgroundId_ = 0;
    bool playing_ = false;         // a script is running: the controls act only then
    int run_ = 0;                  // counts scripts, so a detached effect of an earlier one stops acting
    std::weak_ptr<void> running_;  // alive while the routine of the running script is
    std::vector<engine::Coroutine> detached_;  // effects the line does not wait for
};
