// The repeat battle (the same battle again after the result screen, until the chosen number of runs
// is done) and the arena's berserk-turn display.
#include <string>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleResultFacts.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {}  // namespace

// Carries a series of repeated battles from one run to the next. RepeatStartCheck either starts
// the RepeatCountdown routine, which finishes by loading the battle scene again, or ends the
// series through OnClickRepeatStop. Stopping does not cancel a running countdown; it clears flags
// that the countdown reads after its last wait. The berserk panel at the end is independent of
// this and is driven by press and release.
std::string BattleSceneManager::RepeatCounterText(int current, int max) {
    return "[C9B431]" + std::to_string(current) + "[-]/" + std::to_string(max);
}

bool BattleSceneManager::RepeatStartAllowed() {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data || !data->battleArea)
        return false;
    // A refusal with an empty text still blocks the start; it just shows no popup.
    if (auto refusal = battle_result::RepeatStartRefusal(
            *data->battleArea, battle_result::CurrentPlayFacts(*data->battleArea))) {
        if (PopUpManager* popups = PopUpManager::Instance(); popups && !refusal->empty())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(*refusal));
        return false;
    }
    // With a maximum of 3, a current count of 2 may start another battle and a count of 3 may not.
    return data->curRepeatCount < data->maxRepeatCount && isRepeatBattle;
}

void BattleSceneManager::RepeatStartCheck() {
    if (RepeatStartAllowed())
        StartCoroutine("RepeatCountdown", RepeatCountdown());
    else
        OnClickRepeatStop(nullptr);  // no next battle: the series ends and the result screen is the player's
}

engine::Routine BattleSceneManager::RepeatCountdown() {
    if (goBattleRepeat)
        goBattleRepeat->SetActive(true);
    // Shows 5, 4, 3, 2, 1 for one real second each, so the next step comes after five seconds.
    int count = 5;
    do {
        engine::kit::SetLabel(
            labelBattleRepeat, "",
            Common::ReplaceAll(TextTranslator::GetText("REPEAT_BATTLE_START"), "#1", std::to_string(count)));
        co_await engine::WaitForSecondsRealtime{1.0f};
        --count;
    } while (count > 0);
    // A stop pressed during the countdown is noticed here; the panel was already hidden by the
    // stop itself.
    if (!isRepeatBattle)
        co_return;
    if (goBattleRepeat)
        goBattleRepeat->SetActive(false);
    if (auto& prepare = BattleSceneServices::Ins().previousWorkInBattle) {
        co_await prepare();
        // A refused or lost entry names no battle to record: the series stops here.
        if (auto& entered = BattleSceneServices::Ins().battleEntered; entered && !entered()) {
            OnClickRepeatStop(nullptr);
            co_return;
        }
    }
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene("BattleScene");
}

void BattleSceneManager::OnClickRepeatStop(engine::GameObject* /*button*/) {
    // Both flags must fall: the next scene's set-up copies isRepeat into its own isRepeatBattle.
    if (BattleDataManager* data = BattleDataManager::Ins())
        data->isRepeat = false;
    isRepeatBattle = false;
    if (goBattleRepeat)
        goBattleRepeat->SetActive(false);
    if (goRepeatInfo)
        goRepeatInfo->SetActive(false);
}

void BattleSceneManager::BerserkExplainShow(engine::GameObject* /*object*/, bool pressed) {
    // Press and release both cancel a pending wait, so a press shorter than half a second never
    // opens the panel.
    berserkExplainRoutine.Stop();
    if (!pressed) {
        if (goBerserkBuff)
            goBerserkBuff->SetActive(false);
        return;
    }
    berserkExplainRoutine = StartCoroutine(BerserkExplainLater());
}

engine::Routine BattleSceneManager::BerserkExplainLater() {
    co_await engine::WaitForSeconds{0.5f};
    if (goBerserkBuff)
        goBerserkBuff->SetActive(true);
}
