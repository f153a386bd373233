// The repeat battle (the same battle again after the result screen, until the chosen number of runs
// is done) and the arena's berserk-turn display.
#include <string>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetLabel(engine::GameObject* go, const std::string& text) {
    if (!go)
        return;
    if (auto* l = go->GetComponent<engine::UILabel>())
        l->SetText(text);
}

// The daily play limit of a quest: the quest rows carry it in their column "unit_id".
int DailyLimit(int questId) {
    for (const r_quest& q : InitGameManager::Ins()->data_r_quest_list)
        if (q.quest_id == questId)
            return q.unit_id;
    return 0;
}

}  // namespace

std::string BattleSceneManager::RepeatCounterText(int current, int max) {
    return "[C9B431]" + std::to_string(current) + "[-]/" + std::to_string(max);
}

bool BattleSceneManager::RepeatStartAllowed() {
    BattleDataManager* data = BattleDataManager::Ins();
    UserDataManager* user = UserDataManager::Ins();
    if (!data || !data->battleArea)
        return false;
    const r_area& area = *data->battleArea;
    PopUpManager* popups = PopUpManager::Instance();
    int food = user && user->userData ? user->userData->power_capsule : 0;
    if (food < area.need_capsule) {
        if (popups)
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("MAIN_FOOD_EMPTY_POPUP"));
        return false;
    }
    auto& services = BattleSceneServices::Ins();
    if (services.checkNormalEquipSlot && !services.checkNormalEquipSlot(0)) {
        if (popups)
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY2"));
        return false;
    }
    std::optional<p_daily_quest> daily = services.dailyQuest ? services.dailyQuest() : std::nullopt;
    if (area.area_type == r_area::AreaType::DAILY && daily) {
        int limit = DailyLimit(area.quest_id);
        for (int slot : {0, 1})
            if (area.quest_id == daily->quest_id[slot] && daily->quest_count[slot] >= limit)
                return false;
    }
    if (area.area_type == r_area::AreaType::HIDDEN_SPACE && area.quest_id != 0) {
        int left = DailyLimit(area.quest_id);
        if (daily)
            for (int slot : {2, 3, 4})
                if (daily->quest_id[slot] == area.quest_id) {
                    left -= daily->quest_count[slot];
                    break;
                }
        if (left < 1)
            return false;
    }
    return data->curRepeatCount < data->maxRepeatCount && isRepeatBattle;
}

void BattleSceneManager::RepeatStartCheck() {
    if (RepeatStartAllowed())
        StartCoroutine("RepeatCountdown", RepeatCountdown());
}

engine::Routine BattleSceneManager::RepeatCountdown() {
    if (goBattleRepeat)
        goBattleRepeat->SetActive(true);
    int count = 5;
    do {
        SetLabel(labelBattleRepeat,
                 ReplaceAll(TextTranslator::GetText("REPEAT_BATTLE_START"), "#1", std::to_string(count)));
        co_await engine::WaitForSecondsRealtime{1.0f};
        --count;
    } while (count > 0);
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
    if (BattleDataManager* data = BattleDataManager::Ins())
        data->isRepeat = false;
    isRepeatBattle = false;
    if (goBattleRepeat)
        goBattleRepeat->SetActive(false);
    if (goRepeatInfo)
        goRepeatInfo->SetActive(false);
}

void BattleSceneManager::BerserkTurn(int turnsLeft, int stage) {
    if (goBerserk) {
        goBerserk->SetActive(true);
        if (auto* s = goBerserk->GetComponent<engine::UISprite>())
            s->SetSpriteName(std::to_string(stage));
    }
    SetLabel(labelBerserk, "-" + std::to_string(turnsLeft) + "T");
    const char* name = "BERSERK_NAME3";
    const char* text = "BERSERK_EXPLANATION_ARENA3";
    if (stage == 262127) {
        name = "BERSERK_NAME2";
        text = "BERSERK_EXPLANATION_ARENA2";
    } else if (stage == 261127) {
        name = "BERSERK_NAME1";
        text = "BERSERK_EXPLANATION_ARENA1";
    }
    SetLabel(labelBerserkBuffName, TextTranslator::GetText(name));
    SetLabel(labelBerserkBuff, TextTranslator::GetText(text));
    if (spriteBerserkBuff)
        if (auto* s = spriteBerserkBuff->GetComponent<engine::UISprite>())
            s->SetSpriteName("BERSERK");
}

void BattleSceneManager::BerserkExplainShow(engine::GameObject* /*object*/, bool pressed) {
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
