// The battle screen's controls: pause, exit, auto skill, speed and chat, the two switches the
// player's choice keeps in the stored settings ("SpeedUp", "Auto Skill"), the time scales of normal
// and sped-up play, the pause and its end, the questions before leaving or restarting, and the
// button rules of the early tutorials.
#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleEndRules.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

constexpr const char* kSpeedUpKey = "SpeedUp";
constexpr const char* kAutoSkillKey = "Auto Skill";

// A null object, or one without a collider, is passed over, so callers hand in the button without
// checking it first.
void EnableCollider(engine::GameObject* go, bool on) {
    if (!go)
        return;
    if (auto* c = go->GetComponent<engine::Collider>())
        c->SetEnabled(on);
}

// Without player data the answer is 0, which matches none of the steps in
// ApplyTutorialButtonRules.
int PlayerTutorial() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? u->userData->tutorial : 0;
}

// With no battle area the answer is TUTORIAL, so the pause texts fall to their general wording and
// not to the arena or guild boss one.
r_area::AreaType AreaTypeNow() {
    BattleDataManager* d = BattleDataManager::Ins();
    return d && d->battleArea ? d->battleArea->area_type : r_area::AreaType::TUTORIAL;
}

}  // namespace

// The children of the pause window are looked up before anything is bound, because the bind calls
// further down take the fields filled here. Moving a lookup below its bind would bind whatever the
// field held before.
void BattleSceneManager::BindControls() {
    goAutoOnMark = engine::kit::ChildAt(goAutoButton, 0);
    goSpeedOnMark = engine::kit::ChildAt(goSpeedButton, 0);
    if (goBattlePause) {
        labelPauseText = engine::kit::Widget<engine::UILabel>(goBattlePause, "BackSprite/Label");
        goPauseExitButton = engine::kit::Child(goBattlePause, "BackSprite/buttonExit");
        goPauseRestartButton = engine::kit::Child(goBattlePause, "BackSprite/buttonReStart");
        goPauseReturnButton = engine::kit::Child(goBattlePause, "BackSprite/buttonReturn");
    }
    engine::kit::BindButtonOrClick(goPauseButton, this, &BattleSceneManager::OnClickPause);
    engine::kit::BindButtonOrClick(goExitButton, this, &BattleSceneManager::OnClickExit);
    engine::kit::BindButtonOrClick(goAutoButton, this, &BattleSceneManager::OnClickAutoSkill);
    engine::kit::BindButtonOrClick(goSpeedButton, this, &BattleSceneManager::OnClickSpeed);
    engine::kit::BindButtonOrClick(goChatButton, this, &BattleSceneManager::OnClickChat);
    engine::kit::BindButtonOrClick(goPauseExitButton, this, &BattleSceneManager::OnClickPauseExit);
    engine::kit::BindButtonOrClick(goPauseRestartButton, this, &BattleSceneManager::OnClickPauseRestart);
    engine::kit::BindButtonOrClick(goPauseReturnButton, this, &BattleSceneManager::OnClickPauseReturn);
    // The child behind the pause window acts as a second return button, so a click on it closes
    // the window too.
    engine::kit::BindButtonOrClick(engine::kit::Child(goBattlePause, "Black_Spr"), this,
                                   &BattleSceneManager::OnClickPauseReturn);
    engine::kit::BindButtonOrClick(engine::kit::Child(goBattleLose, "BackSprite/buttonConfirm"), this,
                                   &BattleSceneManager::OnClickLoseConfirm);
}

// The common gate of the pause, speed and auto buttons: the battle must have started, must not be
// paused, and no skill cut-in may be running. A missing cut-in controller counts as no cut-in. The
// chat button does not use it.
bool BattleSceneManager::ControlsAccept() const {
    if (!isGameStart || isPaused)
        return false;
    return !(skillCutInCtr && skillCutInCtr->isCutInNow());
}

// The sound is started here because the button effect used is the soundless one. The back key
// comes in with a null button and so gets the sound without the effect.
void BattleSceneManager::ClickFeedback(engine::GameObject* button) {
    PlayBattleSfx(922001);
    if (button)
        StartCoroutine(EffectManager::Ins()->ClickButton_NoSound(button));
}

// ---- speed ----

void BattleSceneManager::ShowSpeedSwitch() {
    engine::kit::SetSprite(goSpeedButton, "", IsSpeedUp ? "x2_btn_on" : "x2_btn");
    engine::kit::Show(goSpeedOnMark, IsSpeedUp);
}

// The one place where the speed switch becomes a time scale. The stored setting, the speed button
// and skillTimeScaleReset all go through it, so they agree on the value.
float BattleSceneManager::PlayTimeScale() const {
    return IsSpeedUp ? SpeedUpTimeScale : NormalSpeedTimeScale;
}

// A player who has never touched the switch has no stored value and starts at normal speed. This
// sets the running time scale directly, so it must not be called while the pause holds the scale
// at 0.
void BattleSceneManager::ApplySpeedSetting() {
    IsSpeedUp = engine::PlayerPrefs::GetInt(kSpeedUpKey, 0) != 0;
    engine::Time::SetTimeScale(PlayTimeScale());
    ShowSpeedSwitch();
}

void BattleSceneManager::OnClickSpeed(engine::GameObject* button) {
    if (!ControlsAccept())
        return;
    ClickFeedback(button);
    IsSpeedUp = !IsSpeedUp;
    // Stored at the click, so ApplySpeedSetting finds the new choice when it next runs.
    engine::PlayerPrefs::SetInt(kSpeedUpKey, IsSpeedUp ? 1 : 0);
    engine::Time::SetTimeScale(PlayTimeScale());
    ShowSpeedSwitch();
    // The sound manager is told last, because it is handed the time scale that was set just above.
    if (SoundManager* s = SoundManager::Instance())
        s->PauseBattleSFX(false, engine::Time::timeScale());
}

// ---- auto skill ----

void BattleSceneManager::ShowAutoSwitch() {
    engine::kit::SetSprite(goAutoButton, "", IsAutoSkill ? "auto_btn_on" : "auto_btn");
    engine::kit::Show(goAutoOnMark, IsAutoSkill);
}

// The forced value goes into the stored setting itself, not only into this battle. With 1 stored,
// an arena battle writes 0, and the next ordinary battle reads that 0 and starts without auto
// skill. The repeat check comes first, so it wins if both flags are set.
void BattleSceneManager::ApplyAutoSkillSetting() {
    BattleDataManager* data = BattleDataManager::Ins();
    // A repeat battle always fights by itself; an arena battle never starts on auto.
    if (data && data->isRepeat)
        engine::PlayerPrefs::SetInt(kAutoSkillKey, 1);
    else if (data && data->IsArenaMode)
        engine::PlayerPrefs::SetInt(kAutoSkillKey, 0);
    IsAutoSkill = engine::PlayerPrefs::GetInt(kAutoSkillKey, 0) != 0;
    ShowAutoSwitch();
}

void BattleSceneManager::OnClickAutoSkill(engine::GameObject* button) {
    // The one-frame lock keeps a double tap from toggling twice.
    if (!ControlsAccept() || autoButtonLocked)
        return;
    autoButtonLocked = true;
    ClickFeedback(button);
    IsAutoSkill = !IsAutoSkill;
    engine::PlayerPrefs::SetInt(kAutoSkillKey, IsAutoSkill ? 1 : 0);
    ShowAutoSwitch();
    // Only switching off sets the button events again at once; AutoButtonCheck follows a frame
    // later for both directions.
    if (!IsAutoSkill && battleTurnCtr)
        battleTurnCtr->AllButtonEventSet();
    StartCoroutine(AutoButtonRelease());
}

// The lock is released before the turn control is asked, so it opens again even when there is no
// turn control.
engine::Routine BattleSceneManager::AutoButtonRelease() {
    co_await engine::NextFrame{};
    autoButtonLocked = false;
    if (battleTurnCtr)
        battleTurnCtr->AutoButtonCheck();
}

// ---- chat ----

void BattleSceneManager::OnClickChat(engine::GameObject* button) {
    // Only the start of the battle is checked here, so the chat can also be opened during a pause
    // or a cut-in.
    if (!isGameStart)
        return;
    ClickFeedback(button);
    SceneManager* sm = SceneManager::Ins();
    if (!sm || !sm->goChat)
        return;
    engine::Transform* chat = sm->goChat->transform();
    // The x position itself is the open or closed state: exactly 3000 means off screen. From 3000
    // a click moves the chat to 0, and from any other x it moves to 3000. MoveChatOffScreen uses
    // the same number, so a new parking place has to be changed in both.
    chat->SetLocalPosition(chat->localPosition().x == 3000 ? engine::Vector3{0, 0, 0}
                                                           : engine::Vector3{3000, 0, 0});
}

// ---- pause ----

void BattleSceneManager::OnClickPause(engine::GameObject* button) {
    if (!ControlsAccept())
        return;
    // Set before anything else, so that a second click or back key fails ControlsAccept and cannot
    // pause twice.
    isPaused = true;
    ClickFeedback(button);
    // A scale of 0 is not saved, because PauseEnd would restore it and leave the battle frozen. At
    // a running scale of 1.5 the value saved is 1.5; at 0 the earlier saved value stays.
    if (engine::Time::timeScale() != 0)
        savedTimeScale = engine::Time::timeScale();
    for (auto& effect : playingEffect)
        if (effect)
            EffectManager::Ins()->EffectTimeScale(effect, false);
    engine::Time::SetTimeScale(0);
    if (goBattlePause) {
        goBattlePause->SetActive(true);
        const char* key = "POPUP_PAUSE_TXT";
        if (AreaTypeNow() == r_area::AreaType::ARENA)
            key = "POPUP_PAUSE_TXT_2";
        if (AreaTypeNow() == r_area::AreaType::GUILDBOSS)
            key = "POPUP_PAUSE_GVE_TXT";
        if (labelPauseText)
            labelPauseText->SetText(TextTranslator::GetText(key));
        if (PopUpManager* p = PopUpManager::Instance())
            p->PopupOpenEffect(goBattlePause, 0.7f);
    }
    // While the window is open the back key closes it; RemoveBackHandler takes this entry away
    // again on each way out of the window.
    BackOn("OnClickPauseReturn", &BattleSceneManager::OnClickPauseReturn);
    if (SoundManager* s = SoundManager::Instance())
        s->PauseBattleSFX(true, 0);
    // Started after the window is active, because PauseEnd takes an inactive window as the end of
    // the pause and would release the battle at once.
    StartCoroutine("PauseEnd", PauseEnd());
}

// Watches the pause window instead of being called by its buttons, so hiding the window by
// whatever route ends the pause. It waits by frames, since game time stands at scale 0 meanwhile.
engine::Routine BattleSceneManager::PauseEnd() {
    // A lost battle stays paused until the scene changes.
    while ((goBattlePause && goBattlePause->activeSelf()) || isBattleOver)
        co_await engine::NextFrame{};
    // A set release action replaces the normal release completely: clearing isPaused and restoring
    // the time scale are then up to that action.
    if (pauseReleaseAction) {
        pauseReleaseAction();
    } else {
        isPaused = false;
        engine::Time::SetTimeScale(savedTimeScale);
    }
    // An effect may have been destroyed during the pause. The empty references are dropped first,
    // because the loop after this hands each entry on without a check.
    std::erase_if(playingEffect, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    for (auto& effect : playingEffect)
        EffectManager::Ins()->EffectTimeScale(effect, true);
    if (SoundManager* s = SoundManager::Instance())
        s->PauseBattleSFX(false, engine::Time::timeScale());
}

// The back key follows the pause button: while the button's collider is disabled the key does
// nothing. A button without a collider does not block it, and OnClickPause still applies its own
// gate.
void BattleSceneManager::RegisterPauseBackKey() {
    BackOn("OnClickPause", [](BattleSceneManager* me) {
        const auto* collider =
            me->goPauseButton ? me->goPauseButton->GetComponent<engine::Collider>() : nullptr;
        if (collider && !collider->enabled())
            return;
        me->OnClickPause(nullptr);
    });
}

void BattleSceneManager::RemoveBackHandler() {
    BackOff("OnClickPauseReturn");
}

// This only closes the window. The battle resumes when PauseEnd sees the window inactive, which
// with a popup manager is after the close effect has finished.
void BattleSceneManager::OnClickPauseReturn(engine::GameObject* /*button*/) {
    PlayBattleSfx(922001);
    RemoveBackHandler();
    if (!goBattlePause)
        return;
    // The close effect ends later, when the window may already be gone, so the callback holds a
    // checked reference and not the raw pointer.
    engine::Ref<engine::GameObject> pause(goBattlePause);
    if (PopUpManager* p = PopUpManager::Instance())
        StartCoroutine(p->PopupCloseEffect(goBattlePause, [pause] {
            if (pause)
                pause->SetActive(false);
        }));
    else
        goBattlePause->SetActive(false);
}

// Two text lines make up the question. The arena replaces both, a guild boss only the first: it
// asks with BATTLE_PAUSE_6 followed by BATTLE_PAUSE_3.
void BattleSceneManager::OnClickPauseExit(engine::GameObject* /*button*/) {
    const char* first = "BATTLE_PAUSE_1";
    const char* second = "BATTLE_PAUSE_3";
    if (AreaTypeNow() == r_area::AreaType::ARENA) {
        first = "BATTLE_PAUSE_4";
        second = "BATTLE_PAUSE_5";
    } else if (AreaTypeNow() == r_area::AreaType::GUILDBOSS) {
        first = "BATTLE_PAUSE_6";
    }
    PopUpManager* p = PopUpManager::Instance();
    if (!p)
        return;
    p->PopUp_YesORNo(TextTranslator::GetText(first) + "\n" + TextTranslator::GetText(second),
                     engine::kit::WhileAlive(this,
                                             [](BattleSceneManager* me, engine::GameObject*) {
                                                 me->PlayBattleSfx(922001);
                                                 me->RemoveBackHandler();
                                                 if (me->goBattlePause)
                                                     me->goBattlePause->SetActive(false);
                                                 // Leaving counts as a loss. The lose flow sets
                                                 // isBattleOver, which keeps PauseEnd waiting
                                                 // although the window has just been hidden.
                                                 me->ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
                                             }),
                     nullptr);
}

void BattleSceneManager::OnClickPauseRestart(engine::GameObject* /*button*/) {
    PopUpManager* p = PopUpManager::Instance();
    if (!p)
        return;
    p->PopUp_YesORNo(
        TextTranslator::GetText("BATTLE_PAUSE_1") + "\n" + TextTranslator::GetText("BATTLE_PAUSE_2"),
        engine::kit::WhileAlive(this,
                                [](BattleSceneManager* me, engine::GameObject*) { me->RestartBattle(); }),
        nullptr);
}

void BattleSceneManager::RestartBattle() {
    PlayBattleSfx(922001);
    RemoveBackHandler();
    // With isGameStart cleared as well, ControlsAccept refuses clicks while the scene is loading,
    // even though the pause flag is down.
    isPaused = false;
    isGameStart = false;
    // The set-up of a repeat battle counts the run up again; any other battle has no count to keep.
    BattleDataManager* data = BattleDataManager::Ins();
    // In run 3 the count goes to 2 here and the set-up brings it back to 3, so a restart does not
    // use up a run.
    if (data && data->isRepeat)
        data->curRepeatCount -= 1;
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene("BattleScene");
}

// Unlike the pause button this does not stop the battle while the question is open, which is why
// ExitConfirmed has to look at the outcome again.
void BattleSceneManager::OnClickExit(engine::GameObject* button) {
    if (BattleDataManager* data = BattleDataManager::Ins())
        data->readyArea.reset();
    if (button)
        StartCoroutine(EffectManager::Ins()->ClickButton_NoSound(button));
    PopUpManager* p = PopUpManager::Instance();
    if (!p)
        return;
    p->PopUp_YesORNo(TextTranslator::GetText("POPUP_BATTLE_END_QUESTION"),
                     engine::kit::WhileAlive(
                         this, [](BattleSceneManager* me, engine::GameObject*) { me->ExitConfirmed(); }),
                     engine::kit::WhileAlive(this, [](BattleSceneManager* me, engine::GameObject*) {
                         EnableCollider(me->goExitButton, true);
                     }));
}

// Both answers to the exit question end with the exit button's collider enabled; this is the yes
// side, which also remembers a main story area before the state changes.
void BattleSceneManager::ExitConfirmed() {
    BattleDataManager* data = BattleDataManager::Ins();
    if (data && data->battleArea && IsMainStoryArea(data->battleArea->area_type) &&
        BattleSceneServices::Ins().setLastPlayedMainStoryArea)
        BattleSceneServices::Ins().setLastPlayedMainStoryArea(*data->battleArea);
    // The battle runs on while the question is open: a battle decided meanwhile keeps its result (a
    // win is never turned into a loss by leaving afterwards).
    if (!battleOutcome.has_value())
        ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
    EnableCollider(goExitButton, true);
}

// ---- tutorials ----

void BattleSceneManager::ApplyTutorialButtonRules() {
    // On these steps the pause button is hidden, and speed and auto skill are held at their plain
    // values. Only the running values change, not the stored settings. ApplySpeedSetting and
    // ApplyAutoSkillSetting write the same values, so calling them afterwards would undo these
    // rules.
    switch (PlayerTutorial()) {
        case 891000:
        case 891001:
        case 891004:
        case 891006:
        case 891009:
            engine::kit::Show(goPauseButton, false);
            engine::Time::SetTimeScale(1.0f);
            IsAutoSkill = false;
            engine::kit::Show(goSpeedOnMark, false);
            break;
        default:
            break;
    }
}

// Puts the player's chosen speed back. Setting the scale directly during a pause would let the
// battle run behind the window, so then only savedTimeScale changes and PauseEnd applies it.
void BattleSceneManager::skillTimeScaleReset() {
    // While paused the value waits for the pause to end.
    if (isPaused)
        savedTimeScale = PlayTimeScale();
    else
        engine::Time::SetTimeScale(PlayTimeScale());
}
