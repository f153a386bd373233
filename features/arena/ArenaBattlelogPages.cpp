#include "features/arena/ArenaBattlelogPages.h"

#include <cmath>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaSceneManager.h"
#include "features/arena/ArenaWidgets.h"

using engine::GameObject;

namespace {

constexpr const char* kGrid = "List/Scrollview/Grid";
constexpr const char* kRowTemplate = "BattleLogItem";

void Post(ArenaEventType type, engine::Component* sender, std::vector<std::any> args = {}) {
    if (ArenaEventManager* bus = ArenaEventManager::Ins()) bus->PostNotification(type, sender, args);
}

std::string Percent(float ratio) { return engine::FormatNumber(ratio * 100.0f, "N2") + "%"; }

float WinRate(int tier, int own, int other) {
    const InitGameManager* master = InitGameManager::Ins();
    return master ? arena::PredictionWinRatio(master->RefArenaRank, tier, own, other) : 0.5f;
}

void ClearRows(GameObject* grid) {
    if (!grid) return;
    grid->DestroyChildren();
}

}  // namespace

namespace arena {

std::string BattleTimeAgo(engine::DateTime battle, engine::DateTime now) {
    const engine::TimeSpan span = now.Subtract(battle);
    if (span.TotalDays() >= 30.0) {
        if (battle.Year() == now.Year())
            return engine::FormatNumber(std::max(1, now.Month() - battle.Month()), "N0") +
                   TextTranslator::GetText("MONTH_AGO");
        return "1" + TextTranslator::GetText("YEAR_AFTER");
    }
    if (span.TotalDays() >= 1.0) return engine::FormatNumber(span.TotalDays(), "N0") + TextTranslator::GetText("DAY_AGO");
    if (span.TotalHours() >= 1.0) return engine::FormatNumber(span.TotalHours(), "N0") + TextTranslator::GetText("HOUR_AGO");
    return "1" + TextTranslator::GetText("WITHIN_HOUR");
}

}  // namespace arena

void BattlelogList::FindWidgets() {
    if (found_) return;
    found_ = true;
    GameObject* root = gameObject();
    arena::Show(root, kRowTemplate, false);
    engine::Ref<BattlelogList> self(this);
    arena::OnClick(root, "TabButtons/AttackButton", [self](GameObject*) {
        if (auto* me = self.get(); me && me->loaded_) me->SelectTab(Tab::ATTACK, true);
    });
    arena::OnClick(root, "TabButtons/DefenceButton", [self](GameObject*) {
        if (auto* me = self.get(); me && me->loaded_) me->SelectTab(Tab::DEFENCE, true);
    });
}

void BattlelogList::InitBattlelogList(Fetch fetch, std::function<void()> back) {
    loaded_ = false;
    FindWidgets();
    back_ = std::move(back);
    shown_.clear();
    gameObject()->SetActive(true);
    ClearRows(popup_parts::ChildAt(gameObject(), kGrid));
    arena::Show(gameObject(), "TabButtons/AttackButton/Highlight", false);
    arena::Show(gameObject(), "TabButtons/DefenceButton/Highlight", false);
    if (!fetch) return;
    engine::Ref<BattlelogList> self(this);
    fetch([self] {
        auto* me = self.get();
        if (!me) return;
        if (SceneManager* sm = SceneManager::Ins()) {
            sm->RemoveBackAction(me, "OnClickBack");
            sm->AddBackAction({me, "OnClickBack", [self](GameObject*) {
                                   if (auto* list = self.get()) list->OnClickBack();
                               }});
        }
        me->loaded_ = true;
        me->SelectTab(Tab::ATTACK, false);
    });
}

void BattlelogList::SelectTab(Tab tab, bool sound) {
    if (sound) arena::PlaySound(922001);
    arena::Show(gameObject(), "TabButtons/AttackButton/Highlight", tab == Tab::ATTACK);
    arena::Show(gameObject(), "TabButtons/DefenceButton/Highlight", tab == Tab::DEFENCE);
    ShowLogs(tab);
}

void BattlelogList::ShowLogs(Tab tab) {
    shown_.clear();
    const int me = UserDataManager::CurrentPlayerUid();
    if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
        for (const p_arena_battlelog& log : scene->data().GetArenaBattlelogsList)
            if ((tab == Tab::ATTACK ? log.attack_player_uid : log.defence_player_uid) == me) shown_.push_back(log);
    GameObject* grid = popup_parts::ChildAt(gameObject(), kGrid);
    GameObject* shape = popup_parts::ChildAt(gameObject(), kRowTemplate);
    ClearRows(grid);
    if (!grid || !shape) return;
    for (const p_arena_battlelog& log : shown_) {
        GameObject* row = engine::Instantiate(shape, grid->transform());
        row->AddComponent<BattlelogListItem>()->InitBattleLogItem(log);
    }
    if (auto* layout = grid->GetComponent<engine::UIGrid>()) layout->Reposition();
}

void BattlelogList::OnClickBack() {
    arena::PlaySound(922006);
    if (SceneManager* sm = SceneManager::Ins()) sm->RemoveBackAction(this, "OnClickBack");
    gameObject()->SetActive(false);
    if (back_) back_();
}

void BattlelogListItem::InitBattleLogItem(const p_arena_battlelog& log) {
    log_ = log;
    GameObject* root = gameObject();
    const int me = UserDataManager::CurrentPlayerUid();
    const bool attacker = log.attack_player_uid == me;
    const bool defender = !attacker && log.defence_player_uid == me;
    if (attacker || defender) {
        const bool won = attacker ? log.battle_result == 1 : log.battle_result != 1;
        arena::SetLabel(root, "Nickname", attacker ? log.defence_nickname : log.attack_nickname);
        arena::SetLabel(root, "WinRate/Value/Label",
                        attacker ? Percent(WinRate(log.attack_tier, log.attack_mmr, log.defence_mmr))
                                 : Percent(WinRate(log.defence_tier, log.defence_mmr, log.attack_mmr)));
        arena::SetLabel(root, "BattlePoint/Value/Label",
                        std::to_string(attacker ? log.defence_battle_power : log.attack_battle_power));
        arena::Show(root, "WinAndLose/WinLabel", won);
        arena::Show(root, "WinAndLose/LoseLabel", !won);
    }
    arena::SetLabel(root, "BattleTimeLabel", arena::BattleTimeAgo(log.battle_time, engine::DateTime::Now()));
    engine::Ref<BattlelogListItem> self(this);
    arena::OnClick(root, "DetailButton", [self](GameObject*) {
        if (auto* item = self.get()) item->OnClickDetail();
    });
    root->SetActive(true);
}

void BattlelogListItem::OnClickDetail() {
    arena::PlaySound(922001);
    Post(ArenaEventType::BATTLE_LOG_DETAIL, this, {log_});
}

void BattlelogDetail::InitBattlelogDetail(std::optional<p_arena_battlelog> log) {
    log_ = std::move(log);
    GameObject* root = gameObject();
    engine::Ref<BattlelogDetail> self(this);
    arena::OnClick(root, "BottomButtons/ReportButton", [self](GameObject*) {
        if (auto* me = self.get()) me->OnClickReport();
    });
    arena::OnClick(root, "BottomButtons/ReplayButton", [](GameObject*) {});
    if (log_) {
        FillPanel("WinPanel", true);
        FillPanel("LosePanel", false);
        const bool disconnected = log_->battle_result == 2;
        arena::Show(root, "LosePanel/Disconnect", disconnected);
        arena::Show(root, "BottomButtons/ReportButton", !disconnected);
    }
    root->SetActive(true);
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->RemoveBackAction(this, "OnClickBack");
        sm->AddBackAction({this, "OnClickBack", [self](GameObject*) {
                               if (auto* me = self.get()) me->OnClickBack();
                           }});
    }
}

void BattlelogDetail::FillPanel(const char* panel, bool winner) {
    GameObject* root = popup_parts::ChildAt(gameObject(), panel);
    if (!root || !log_) return;
    const p_arena_battlelog& log = *log_;
    // The winner panel always shows the side that won.
    const bool attack = winner == (log.battle_result == 1);
    arena::SetLabel(root, "LvAndNickname/Level", "Lv." + std::to_string(attack ? log.attack_user_level : log.defence_user_level));
    arena::SetLabel(root, "LvAndNickname/Nickname", attack ? log.attack_nickname : log.defence_nickname);
    arena::SetSprite(root, "LvAndNickname/Icon", std::to_string(attack ? log.attack_tier : log.defence_tier));
    arena::SetLabel(root, "MMR/Label", engine::FormatNumber(attack ? log.attack_mmr : log.defence_mmr, "N0"));
    arena::SetLabel(root, "Point/WinRate/Value/Label",
                    attack ? Percent(WinRate(log.attack_tier, log.attack_mmr, log.defence_mmr))
                           : Percent(WinRate(log.defence_tier, log.defence_mmr, log.attack_mmr)));
    arena::SetLabel(root, "Point/BattlePoint/Value/Label",
                    engine::FormatNumber(attack ? log.attack_battle_power : log.defence_battle_power, "N0"));
}

void BattlelogDetail::OnClickReport() {
    arena::PlaySound(922001);
    if (!log_) return;
    gameObject()->SetActive(false);
    Post(ArenaEventType::DAMAGE_REPORT, this, {*log_});
}

void BattlelogDetail::OnClickBack() {
    arena::PlaySound(922006);
    if (SceneManager* sm = SceneManager::Ins()) sm->RemoveBackAction(this, "OnClickBack");
    gameObject()->SetActive(false);
    Post(ArenaEventType::BATTLE_LOG_LIST, this);
}

void DamageReport::Init(std::optional<p_arena_battlelog> log, std::function<void()> back) {
    log_ = std::move(log);
    back_ = std::move(back);
    engine::Ref<DamageReport> self(this);
    arena::OnClick(gameObject(), "TabButtons/AttackButton", [self](GameObject*) {
        if (auto* me = self.get()) me->SelectTab(true);
    });
    arena::OnClick(gameObject(), "TabButtons/DefenceButton", [self](GameObject*) {
        if (auto* me = self.get()) me->SelectTab(false);
    });
    arena::OnClick(gameObject(), "CloseButton", [self](GameObject*) {
        if (auto* me = self.get()) me->OnClickClose();
    });
}

void DamageReport::OpenDamageReport() {
    gameObject()->SetActive(true);
    SelectTab(true);
    engine::Ref<DamageReport> self(this);
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->RemoveBackAction(this, "OnClickClose");
        sm->AddBackAction({this, "OnClickClose", [self](GameObject*) {
                               if (auto* me = self.get()) me->OnClickClose();
                           }});
    }
}

void DamageReport::SelectTab(bool attack) {
    GameObject* root = gameObject();
    arena::Show(root, "TabButtons/AttackButton/Highlight", attack);
    arena::Show(root, "TabButtons/DefenceButton/Highlight", !attack);
    if (!log_) return;
    const p_arena_battlelog::Slots& slots = attack ? log_->attack_slots : log_->defence_slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string row = "Units/Unit" + std::to_string(i + 1);
        const p_arena_battlelog_unit* unit = slots[i].get();
        const bool filled = unit && unit->unit_id != 0;
        arena::Show(root, row, filled);
        if (!filled) continue;
        arena::SetLabel(root, row + "/Attack/Label", engine::FormatNumber(unit->attack_point, "N0"));
        arena::SetLabel(root, row + "/Damage/Label", engine::FormatNumber(unit->damage_point, "N0"));
        arena::SetLabel(root, row + "/Heal/Label", engine::FormatNumber(unit->heal_point, "N0"));
    }
}

void DamageReport::OnClickClose() {
    arena::PlaySound(922006);
    if (SceneManager* sm = SceneManager::Ins()) sm->RemoveBackAction(this, "OnClickClose");
    gameObject()->SetActive(false);
    if (back_) back_();
}
