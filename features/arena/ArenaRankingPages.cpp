/*
 * Builds the ranking page, with its ranking and tier tabs, and the hall of fame. InitRankingPanel
 * and SetActions store each page's fetch and back actions; opening a page clears its old rows and
 * calls fetch, and the reply is then read from the scene's ArenaData and turned into rows cloned
 * from a template in the page. Ranking rows are rebuilt for each reply, while the tier list comes
 * from the master table and is built once. Leaving either page goes through its OnClickBack, which
 * undoes the BackOn made at opening.
 */
#include "features/arena/ArenaRankingPages.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "features/arena/ArenaSceneManager.h"
#include "features/arena/ArenaWidgets.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

// This row has two uses: it shows the player's own standing and is the template that the other
// ranking rows are cloned from.
constexpr const char* kOwnRow = "MyRanking/Panel/RankingItem";
constexpr const char* kRankingGrid = "Ranking/ScrollView/Grid";
constexpr const char* kTierGrid = "RankInfo/Scrollview/Grid";
constexpr const char* kTierRow = "RankInfo/RankInfoItem";
constexpr const char* kRankingTab = "Tab/RankingButton";
constexpr const char* kTierTab = "Tab/RankInfoButton";

// Accepts null and objects without a UIGrid, so callers need not check what they looked up.
void Reposition(GameObject* grid) {
    if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr)
        layout->Reposition();
}

std::string Text(const char* key) {
    return TextTranslator::GetText(key);
}

// The first slot of a ranking row that holds a unit, or null.
const p_arena_ranking_unit* LeadUnit(const p_arena_ranking& rank) {
    for (const p_arena_ranking_unit& slot : rank.slots)
        if (slot.unit_id != 0)
            return &slot;
    return nullptr;
}

}  // namespace

// Without an entry, a list row hides itself, but the player's own row stays visible with the
// nickname, the no-rank text and no unit cards.
void RankingItem::InitRankingItem(const std::optional<p_arena_ranking>& rank, bool own) {
    GameObject* root = gameObject();
    if (!rank) {
        if (!own)
            return root->SetActive(false);
        const UserDataManager* users = UserDataManager::Ins();
        kit::SetLabel(root, "LeftInfo/Nickname",
                      users && users->userData ? users->userData->player_nickName : "");
        kit::SetSprite(root, "TopRank", "rank_5");
        kit::SetLabel(root, "LeftInfo/MmrPoint/Point", "");
        kit::SetLabel(root, "TopRank/Label", Text("NO_RANK"));
        for (int i = 1; i <= 4; ++i)
            kit::Show(root, "RightSlot/Slot" + std::to_string(i) + "/PF_UnitCard_S", false);
        return root->SetActive(true);
    }
    kit::SetLabel(root, "LeftInfo/Nickname", rank->nickname);
    kit::SetLabel(root, "LeftInfo/MmrPoint/Point", engine::FormatNumber(rank->mmr, "N0"));
    kit::SetLabel(root, "TopRank/Label", std::to_string(rank->arena_rank) + Text("COMMON_RANK_COUNT"));
    // Places 1 to 4 have a badge of their own and the rest share the fifth: place 3 gives rank_3,
    // while 5, 120 or 0 give rank_5.
    const int badge = rank->arena_rank >= 1 && rank->arena_rank <= 4 ? rank->arena_rank : 5;
    kit::SetSprite(root, "TopRank", "rank_" + std::to_string(badge));
    // Slots count from 0 in the data and from 1 in the widget names, so slots[0] fills Slot1.
    for (size_t i = 0; i < rank->slots.size(); ++i)
        arena::ShowCard(root, "RightSlot/Slot" + std::to_string(i + 1) + "/PF_UnitCard_S", rank->slots[i]);
    root->SetActive(true);
}

void RankInfoItem::InitRankInfoItemItem(const r_arena_rank& rank) {
    GameObject* root = gameObject();
    root->SetActive(true);
    kit::SetSprite(root, "Rank/Emblem", std::to_string(rank.tier));
    // This has to follow SetSprite, since the size is taken from the sprite set at that moment.
    if (GameObject* emblem = kit::Child(root, "Rank/Emblem"))
        if (auto* sprite = emblem->GetComponent<engine::UISprite>())
            sprite->MakePixelPerfect();
    kit::SetLabel(root, "Rank/Title", rank.arena_rank_name.c_str());
    // Only the top tiers need a place in the ranking.
    std::string condition;
    if (rank.tier == 17)
        condition = Text("COMMON_RANKING") + "50" + Text("MORE_THAN_RANK");
    else if (rank.tier == 18)
        condition = Text("COMMON_RANKING") + "10" + Text("MORE_THAN_RANK");
    else if (rank.tier == 19)
        condition = Text("COMMON_RANKING") + "1" + Text("COMMON_RANK_COUNT");
    // Tiers other than 17, 18 and 19 write an empty text here, which clears whatever the
    // template's label held.
    kit::SetLabel(root, "Rank/Info", condition);
    kit::SetLabel(
        root, "Info/Category/NeedMMR/Info",
        Text("COMMON_WIN_POINT") + " " + std::to_string(rank.mmr_condition) + " " + Text("MORE_THAN"));
    struct Reward {
        const char* path;
        int id;
        int amount;
    };
    const Reward rewards[] = {
        {"Info/Category/WeekReward/RewardInfo_1", rank.weekly_reward1_id, rank.weekly_reward1_amount},
        {"Info/Category/WeekReward/RewardInfo_2", rank.weekly_reward2_id, rank.weekly_reward2_amount},
        {"Info/Category/SeasonReward/RewardInfo_1", rank.season_reward1_id, rank.season_reward1_amount},
        {"Info/Category/SeasonReward/RewardInfo_2", rank.season_reward2_id, rank.season_reward2_amount},
    };
    for (const Reward& r : rewards) {
        const std::string path = r.path;
        // An id of 0 means that the tier has no such reward. The icon and label are made
        // transparent, not inactive, and the branch below sets their alpha back to 1.
        if (r.id == 0) {
            kit::SetWidgetAlpha(kit::Child(root, path + "/Icon"), 0.0f);
            kit::SetWidgetAlpha(kit::Child(root, path + "/Label"), 0.0f);
            continue;
        }
        kit::SetWidgetAlpha(kit::Child(root, path + "/Icon"), 1.0f);
        kit::SetWidgetAlpha(kit::Child(root, path + "/Label"), 1.0f);
        kit::SetSprite(root, path + "/Icon", std::to_string(r.id));
        kit::SetLabel(root, path + "/Label", std::to_string(r.amount));
    }
}

// Makes sure the player's row carries a RankingItem, which OnRankingLoaded relies on when it fills
// that row. The row stays hidden until a ranking arrives, and the tier row stays hidden as a pure
// template.
void RankingPanel::BindParts() {
    GameObject* root = gameObject();
    if (GameObject* own = kit::Child(root, kOwnRow)) {
        if (!own->GetComponent<RankingItem>())
            own->AddComponent<RankingItem>();
        own->SetActive(false);
    }
    kit::Show(root, kTierRow, false);
    kit::BindClick(root, "CloseButton", this, &RankingPanel::OnClickBack);
    // The tabs turn only once a ranking has come: a tab pressed before turns then.
    for (const char* tab : {kRankingTab, kTierTab})
        kit::BindClick(root, tab, this, [](RankingPanel* me, GameObject* clicked) {
            // The press may run much later than the click, so the tab is held by a Ref; if it is
            // gone by then, ClickTabButton gets null and does nothing.
            me->PressWhenReady(
                [me] { return me->loaded_; },
                [me, tab = engine::Ref<GameObject>(clicked)] { me->ClickTabButton(tab.get()); });
        });
}

void RankingPanel::InitRankingPanel(Fetch fetch, std::function<void()> back) {
    fetch_ = std::move(fetch);
    back_ = std::move(back);
}

// One flag drives both highlights and all three sections, so the ranking with the player's own row
// and the tier list are never shown together.
void RankingPanel::ShowState(State state) {
    state_ = state;
    GameObject* root = gameObject();
    const bool ranking = state == State::RANKING;
    kit::Show(root, std::string(kRankingTab) + "/Highlight", ranking);
    kit::Show(root, std::string(kTierTab) + "/Highlight", !ranking);
    kit::Show(root, "RankInfo", !ranking);
    kit::Show(root, "MyRanking", ranking);
    kit::Show(root, "Ranking", ranking);
}

void RankingPanel::RankingPanelOpen() {
    Parts();
    // A tab press kept from an earlier opening would otherwise turn the page as soon as this
    // opening's ranking comes.
    DropKeptPress();
    // The tabs wait for this opening's ranking, which may not come.
    loaded_ = false;
    ShowState(State::RANKING);
    GameObject* grid = kit::Child(gameObject(), kRankingGrid);
    gameObject()->SetActive(true);
    // Removes the rows of the last opening, so an old ranking is not on view during the wait.
    if (grid)
        grid->DestroyChildren();
    Reposition(grid);
    // Back is enabled before the request goes out, so the player can leave even if no ranking ever
    // comes.
    BackOn("OnClickBack", &RankingPanel::OnClickBack);
    if (!fetch_)
        return;
    fetch_(kit::WhileAlive(this, [](RankingPanel* me) { me->OnRankingLoaded(); }));
}

// Fills the ranking rows, the player's own row and, the first time, the tier list, all from data
// already stored. Without a scene it returns before loaded_ is set, so the tabs go on waiting.
void RankingPanel::OnRankingLoaded() {
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    if (!scene)
        return;
    GameObject* root = gameObject();
    GameObject* own = kit::Child(root, kOwnRow);
    GameObject* grid = kit::Child(root, kRankingGrid);
    if (own && grid) {
        // The grid was cleared at opening too, but a reply to an earlier opening may have filled
        // it since; clearing again prevents double rows.
        grid->DestroyChildren();
        for (const p_arena_ranking& rank : scene->data().GetArenaRankingList) {
            GameObject* row = engine::Instantiate(own, grid->transform());
            RankingItem* item = row->GetComponent<RankingItem>();
            if (!item)
                item = row->AddComponent<RankingItem>();
            item->InitRankingItem(rank, false);
        }
        // An empty MyRankingInfo is allowed here and gives the no-rank form of the row.
        own->GetComponent<RankingItem>()->InitRankingItem(scene->data().MyRankingInfo, true);
        Reposition(grid);
    }
    GameObject* tiers = kit::Child(root, kTierGrid);
    GameObject* tierRow = kit::Child(root, kTierRow);
    const InitGameManager* master = InitGameManager::Ins();
    // The flag is set only when both widgets and the master table are there; if one is missing,
    // the next ranking to arrive tries again.
    if (!tiersBuilt_ && tiers && tierRow && master) {
        tiersBuilt_ = true;
        tiers->DestroyChildren();
        std::vector<const r_arena_rank*> ranks;
        for (const r_arena_rank& r : master->RefArenaRank)
            ranks.push_back(&r);
        // Highest tier first: 17, 19, 18 becomes 19, 18, 17, and equal tiers keep their table
        // order. Sorting pointers leaves the master table itself in its order.
        std::stable_sort(ranks.begin(), ranks.end(), [](auto* a, auto* b) { return a->tier > b->tier; });
        for (const r_arena_rank* r : ranks)
            engine::Instantiate(tierRow, tiers->transform())
                ->AddComponent<RankInfoItem>()
                ->InitRankInfoItemItem(*r);
        Reposition(tiers);
    }
    // Set last, because from here on a kept tab press may run and should find the lists already
    // filled.
    loaded_ = true;
}

// Compares the object itself with the two tabs, so null or another object leaves the state
// unchanged.
void RankingPanel::ClickTabButton(GameObject* tab) {
    GameObject* root = gameObject();
    if (tab && tab == kit::Child(root, kTierTab))
        ShowState(State::RANKINFO);
    else if (tab && tab == kit::Child(root, kRankingTab))
        ShowState(State::RANKING);
}

// The back action runs while this page is still active; hiding comes after it.
void RankingPanel::OnClickBack() {
    SoundManager::PlayEffect(922006);
    BackOff("OnClickBack");
    if (back_)
        back_();
    gameObject()->SetActive(false);
}

void ArenaHallOfFame::BindParts() {
    kit::Show(gameObject(), "HallOfFameItem", false);
    kit::BindClick(gameObject(), "CloseButton", this, &ArenaHallOfFame::OnClickBack);
}

void ArenaHallOfFame::SetActions(Fetch fetch, std::function<void()> back) {
    fetch_ = std::move(fetch);
    back_ = std::move(back);
}

void ArenaHallOfFame::HallOfFameOpen() {
    Parts();
    gameObject()->SetActive(true);
    if (GameObject* grid = kit::Child(gameObject(), "ScrollView/Grid"))
        grid->DestroyChildren();
    // Without a fetch the page opens empty, but back still has to work, so it is enabled on this
    // path as well.
    if (!fetch_)
        return BackOn("OnClickBack", &ArenaHallOfFame::OnClickBack);
    engine::Ref<ArenaHallOfFame> self(this);
    fetch_([self] {
        auto* me = self.get();
        ArenaSceneManager* scene = ArenaSceneManager::Ins();
        if (me && scene)
            me->BuildSeasons(scene->data().GetHallOfFameList);
    });
    BackOn("OnClickBack", &ArenaHallOfFame::OnClickBack);
}

// With no rows there is nothing to show, so a notice appears and its callback leaves the page
// through OnClickBack. Otherwise the flat list is split into seasons, with one block for each.
void ArenaHallOfFame::BuildSeasons(const std::vector<p_arena_ranking>& rows) {
    if (rows.empty()) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(
                Text("ARENA_HOF_NOTICE_1"),
                kit::WhileAlive(this, [](ArenaHallOfFame* me, GameObject*) { me->OnClickBack(); }));
        return;
    }
    // Seasons in the order each first occurs, their rows in list order.
    std::vector<std::vector<p_arena_ranking>> seasons;
    for (const p_arena_ranking& row : rows) {
        // Season ids 3, 3, 2, 3 give two groups, the three rows of season 3 and then the one of
        // season 2. Calling front() is valid because a group is created with its first row.
        auto it = std::find_if(seasons.begin(), seasons.end(),
                               [&row](const auto& s) { return s.front().season_id == row.season_id; });
        if (it == seasons.end())
            seasons.push_back({row});
        else
            it->push_back(row);
    }
    GameObject* grid = kit::Child(gameObject(), "ScrollView/Grid");
    GameObject* shape = kit::Child(gameObject(), "HallOfFameItem");
    if (!grid || !shape)
        return;
    for (const auto& season : seasons) {
        GameObject* block = engine::Instantiate(shape, grid->transform());
        // Resets the clone's offset and scale under its new parent; Reposition sets the final
        // places once all blocks exist.
        block->transform()->SetLocalPosition({0, 0, 0});
        block->transform()->SetLocalScale({1, 1, 1});
        block->AddComponent<ArenaHallOfFameItem>()->InitHallOfFameItem(season);
    }
    Reposition(grid);
}

void ArenaHallOfFame::OnClickBack() {
    SoundManager::PlayEffect(922006);
    BackOff("OnClickBack");
    if (back_)
        back_();
    gameObject()->SetActive(false);
}

// Fills one season's block, taking the order of rows as the places: rows[0] goes to first place,
// and arena_rank is not consulted.
void ArenaHallOfFameItem::InitHallOfFameItem(const std::vector<p_arena_ranking>& rows) {
    GameObject* root = gameObject();
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    if (rows.empty() || !scene)
        return;
    const ArenaData& data = scene->data();
    std::optional<b_arena_state> state = data.GetArenaState;
    // With a list of earlier seasons, the end date must come from the entry with the same season
    // id, and without a match no date is written. The current season's state serves only when that
    // list is empty.
    if (!data.GetBeforeArenaStateList.empty()) {
        state.reset();
        for (const b_arena_state& s : data.GetBeforeArenaStateList)
            if (s.season_id == rows.front().season_id)
                state = s;
    }
    if (state)
        kit::SetLabel(root, "Title/SeasonTime",
                      Text("COMMON_END") + " " + std::to_string(state->arena_end.Year()) + "/" +
                          std::to_string(state->arena_end.Month()) + "/" +
                          std::to_string(state->arena_end.Day()));
    kit::SetLabel(root, "Title/SeasonNumber",
                  engine::FormatNumber(rows.front().season_id, "N0") + Text("COMMON_SEASON"));
    static constexpr const char* kPlaces[] = {"Rank/HOF_1ST", "Rank/HOF_2ND", "Rank/HOF_3RD", "Rank/HOF_4TH",
                                              "Rank/HOF_5TH"};
    // The first three places show a spine figure and the last two a portrait. With only two rows,
    // places three to five get an empty name and a hidden picture.
    for (size_t i = 0; i < 5; ++i) {
        GameObject* place = kit::Child(root, kPlaces[i]);
        if (!place)
            continue;
        const bool figure = i < 3;
        const p_arena_ranking* row = i < rows.size() ? &rows[i] : nullptr;
        // A player with no unit in any slot, or with one the master data lacks, keeps the name but
        // shows no picture.
        const p_arena_ranking_unit* lead = row ? LeadUnit(*row) : nullptr;
        const r_unit* unit = lead ? ::MasterUnit(lead->unit_id) : nullptr;
        kit::SetLabel(place, "Nickname", row ? row->nickname : "");
        kit::Show(place, figure ? "PF_SpineUnit" : "Portrait", unit != nullptr);
        if (!figure || !unit)
            continue;
        if (GameObject* go = kit::Child(place, "PF_SpineUnit"))
            if (auto* spine = go->GetComponent<SpineUnitCtr>())
                spine->SetSpineUnit(*unit, lead->unit_link, "GUI", 0.5f, "");
    }
    // Shown only once filled; the early return above leaves a block without rows inactive, as its
    // template is.
    root->SetActive(true);
}
