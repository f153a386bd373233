#include "features/arena/ArenaRankingPages.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "features/arena/ArenaSceneManager.h"
#include "features/arena/ArenaWidgets.h"

using engine::GameObject;

namespace {

// Rebuilds the rows of `grid` from the hidden `shape`, one per record.
void Rows(GameObject* root, const char* grid, const char* shape, const std::vector<p_arena_ranking>& list) {
    GameObject* parent = popup_parts::ChildAt(root, grid);
    GameObject* row = popup_parts::ChildAt(root, shape);
    if (!parent || !row) return;
    row->SetActive(false);
    parent->DestroyChildren();
    for (const p_arena_ranking& r : list) {
        GameObject* made = engine::Instantiate(row, parent->transform());
        arena::FillRankingRow(made, r);
        made->SetActive(true);
    }
    if (auto* layout = parent->GetComponent<engine::UIGrid>()) layout->Reposition();
}

template <class Page>
void RegisterBack(Page* page) {
    SceneManager* sm = SceneManager::Ins();
    if (!sm) return;
    engine::Ref<Page> self(page);
    sm->RemoveBackAction(page, "OnClickBack");
    sm->AddBackAction({page, "OnClickBack", [self](GameObject*) {
                           if (auto* me = self.get()) me->OnClickBack();
                       }});
}

}  // namespace

namespace arena {

void FillRankingRow(GameObject* row, const p_arena_ranking& rank) {
    SetLabel(row, "Rank", engine::FormatNumber(rank.arena_rank, "N0"));
    SetSprite(row, "Tier", std::to_string(rank.tier));
    SetLabel(row, "Nickname", rank.nickname);
    SetLabel(row, "Level", "Lv." + std::to_string(rank.user_level));
    SetLabel(row, "Mmr", engine::FormatNumber(rank.mmr, "N0"));
}

}  // namespace arena

void RankingPanel::InitRankingPanel(Fetch fetch, std::function<void()> back) {
    fetch_ = std::move(fetch);
    back_ = std::move(back);
    engine::Ref<RankingPanel> self(this);
    arena::OnClick(gameObject(), "CloseButton", [self](GameObject*) {
        if (auto* me = self.get()) me->OnClickBack();
    });
}

void RankingPanel::RankingPanelOpen() {
    gameObject()->SetActive(true);
    RegisterBack(this);
    if (!fetch_) return;
    engine::Ref<RankingPanel> self(this);
    fetch_([self] {
        auto* me = self.get();
        ArenaSceneManager* scene = ArenaSceneManager::Ins();
        if (!me || !scene) return;
        Rows(me->gameObject(), "List/ScrollView/Grid", "RankingItem", scene->data().GetArenaRankingList);
        const auto& mine = scene->data().MyRankingInfo;
        arena::Show(me->gameObject(), "MyRanking", mine.has_value());
        if (mine) arena::FillRankingRow(popup_parts::ChildAt(me->gameObject(), "MyRanking"), *mine);
    });
}

void RankingPanel::OnClickBack() {
    arena::PlaySound(922006);
    if (SceneManager* sm = SceneManager::Ins()) sm->RemoveBackAction(this, "OnClickBack");
    gameObject()->SetActive(false);
    if (back_) back_();
}

void ArenaHallOfFame::InitUI() {
    engine::Ref<ArenaHallOfFame> self(this);
    arena::OnClick(gameObject(), "CloseButton", [self](GameObject*) {
        if (auto* me = self.get()) me->OnClickBack();
    });
}

void ArenaHallOfFame::SetActions(Fetch fetch, std::function<void()> back) {
    fetch_ = std::move(fetch);
    back_ = std::move(back);
}

void ArenaHallOfFame::HallOfFameOpen() {
    gameObject()->SetActive(true);
    RegisterBack(this);
    if (!fetch_) return;
    engine::Ref<ArenaHallOfFame> self(this);
    fetch_([self] {
        auto* me = self.get();
        ArenaSceneManager* scene = ArenaSceneManager::Ins();
        if (me && scene) Rows(me->gameObject(), "List/ScrollView/Grid", "HallOfFameItem", scene->data().GetHallOfFameList);
    });
}

void ArenaHallOfFame::OnClickBack() {
    arena::PlaySound(922006);
    if (SceneManager* sm = SceneManager::Ins()) sm->RemoveBackAction(this, "OnClickBack");
    gameObject()->SetActive(false);
    if (back_) back_();
}
