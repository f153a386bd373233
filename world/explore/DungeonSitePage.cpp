/*
 * Runs the pages that list the stages of one dungeon quest. OnPage finds or adds the right page
 * component, Awake binds its widgets, and Open fills the page and fades it in; Close_Page fades it
 * out, hides it and destroys the items. The Kind given by each constructor decides the widget
 * names and which of two list builders runs: the live one locks later stages, the simple one
 * leaves out stages not yet reached. Both builders read the quest and stages that Open stored and
 * record their items in listItems, which DestroyList empties. List items and the return to the map
 * go through SitePageHooks, whose functions may be unset.
 */
#include "world/explore/DungeonSitePage.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <sstream>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonDays.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/PF_GetInventoryItemRewards_Ctr.h"
#include "world/map/WorldMapRules.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

// The key under which the page's back action is registered, such as "DeepForest.Close_Page". Open
// and Close_Page must build the same key, or the action would stay registered after the page has
// closed.
std::string BackName(const DungeonSitePage& page) {
    return std::string(page.kind().site) + ".Close_Page";
}

}  // namespace

SitePageHooks& SitePageHooks::Ins() {
    // Built at the first call and shared by every page, so hooks set once serve all of them.
    static SitePageHooks hooks;
    return hooks;
}

// The values follow the order of Kind: site, open-day key, slot, fallback stage, live. The three
// live pages take daily slots 3 to 5, while the two simple pages have slot 0 and therefore no
// entry count.
DeepForest_Page_Ctr::DeepForest_Page_Ctr()
    : DungeonSitePage({"DeepForest", "MAIN_DUNGEON_DEEP_FOREST_OPEN_DAY_INFO", 3, 36210101, true}) {}
WaterSource_Page_Ctr::WaterSource_Page_Ctr()
    : DungeonSitePage({"WaterSource", "MAIN_DUNGEON_WATER_SOURCE_OPEN_DAY_INFO", 4, 36210201, true}) {}
Plateau_Page_Ctr::Plateau_Page_Ctr()
    : DungeonSitePage({"Plateau", "MAIN_DUNGEON_PLATEAU_OPEN_DAY_INFO", 5, 36210301, true}) {}
Sun_Site_Page_Ctr::Sun_Site_Page_Ctr() : DungeonSitePage({"Sun_Site", nullptr, 0, 36220101, false}) {}
Moon_Site_Page_Ctr::Moon_Site_Page_Ctr() : DungeonSitePage({"Moon_Site", nullptr, 0, 36220201, false}) {}

DungeonSitePage* DungeonSitePage::OnPage(GameObject* page, int continent) {
    if (!page)
        return nullptr;
    // A page component already on the object wins, whatever continent is asked for, so opening the
    // same page object again adds no second one.
    if (DungeonSitePage* site = page->GetComponent<DungeonSitePage>())
        return site;
    switch (continent) {
        case 0:
            return page->AddComponent<DeepForest_Page_Ctr>();
        case 1:
            return page->AddComponent<WaterSource_Page_Ctr>();
        case 2:
            return page->AddComponent<Plateau_Page_Ctr>();
        default:
            return nullptr;
    }
}

// Leaves the panel fully transparent, because Open fades it in. The simple pages stop after the
// scroll view and table, so their label, strip and board pointers stay null and later code has to
// test them.
void DungeonSitePage::Awake() {
    GameObject* go = gameObject();
    panel = go->GetComponent<engine::UIPanel>();
    if (panel)
        panel->SetAlpha(0);
    const std::string site = kind_.site;
    scrollView = Widget<engine::UIScrollView>(go, site + "_Scroll View");
    table = Widget<engine::UITable>(go, site + "_Scroll View/" + site + "_Table");
    if (!kind_.live)
        return;
    nameLabel = Widget<engine::UILabel>(go, "Board_Texture/Dungeon_Name_Spr/Dungeon_Name_Label");
    openDayLabel = Widget<engine::UILabel>(go, "Board_Texture/Dungeon_Open_Spr/Dungeon_Open_Label");
    countLabel = Widget<engine::UILabel>(go, "Board_Texture/Dungeon_Count_Spr/Dungeon_Count_Label");
    if (openDayLabel && kind_.openDayKey) {
        // Splits the placeholder at white space to colour its first two words differently. Further
        // words are dropped, and a single word leaves the second part empty. Open later replaces
        // this text with the quest's real days.
        std::istringstream words(TextTranslator::GetText(kind_.openDayKey));
        std::string first, second;
        words >> first >> second;
        openDayLabel->SetText("[a453ff]" + first + " [848dac]" + second);
    }
    WriteCountLabel();
    if (GameObject* strip = Child(go, "Board_Texture/GetReward")) {
        rewardStrip = strip->GetComponent<PF_GetInventoryItemRewards_Ctr>();
        if (!rewardStrip)
            rewardStrip = strip->AddComponent<PF_GetInventoryItemRewards_Ctr>();
    }
    boardSprite = Widget<engine::UISprite>(go, "Board_Texture");
}

int DungeonSitePage::EntriesLeft() const {
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    if (!daily || kind_.slot == 0)
        return 0;
    // The limit comes from the quest row of the slot, with kDefaultDailyLimit standing in when
    // there is no such row. Before the daily record arrives, both slot calls give 0.
    const int left = ExploreDataManager::Remaining(daily->SlotQuest(kind_.slot), daily->SlotCount(kind_.slot),
                                                   kDefaultDailyLimit);
    return std::max(0, left);
}

void DungeonSitePage::WriteCountLabel() {
    if (!countLabel)
        return;
    countLabel->SetText("[848dac]" + TextTranslator::GetText("COMMON_ENTRY") + " [a453ff]" +
                        std::to_string(EntriesLeft()) + TextTranslator::GetText("REMAINING_LABEL"));
}

// Stores the quest and its stages before anything is built, because the builders and the reward
// strip read them from the page. Items are added to listItems and not replaced here, so a list
// from an earlier opening has to go through DestroyList first.
void DungeonSitePage::Open(const r_quest& shown) {
    if (panel)
        engine::DOFade(panel, 1.0f, 0.2f);
    quest = shown;
    dungeonList.clear();
    if (const InitGameManager* holder = InitGameManager::Ins()) {
        for (const r_dungeon& d : holder->data_r_dungeon_list) {
            if (d.quest_id == shown.quest_id)
                dungeonList.push_back(d);
        }
    }
    // The live list unlocks a stage by the one before it, so the stages must stand in id order
    // whatever the order of the master table.
    std::stable_sort(dungeonList.begin(), dungeonList.end(),
                     [](const r_dungeon& a, const r_dungeon& b) { return a.dungeon_id < b.dungeon_id; });
    if (SceneManager* scene = SceneManager::Ins()) {
        BackOn(BackName(*this), &DungeonSitePage::Close_Page);
        if (kind_.live && boardSprite)
            scene->LoadNormalSprBundle(SceneManager::SprBundleKind::BANNER, shown.quest_id, boardSprite,
                                       false);
    }
    Update_TopInfo_Back();
    if (kind_.live) {
        if (nameLabel)
            nameLabel->SetText(shown.quest_name);
        if (openDayLabel)
            openDayLabel->SetText("[a453ff]" +
                                  dungeon_days::OpenDaysText(shown, dungeon_days::OpenDaysForm::List) +
                                  " [848dac] " + TextTranslator::GetText("OPEN"));
        // Counted at every opening from the record as it stands now, and never below 0.
        WriteCountLabel();
        std::vector<std::vector<int>> ids;
        // One row of twelve reward ids for each stage, zeros and repeats included; nothing is
        // filtered before DistinctRewardIds.
        for (const r_dungeon& d : dungeonList) {
            ids.push_back({d.reward1_id, d.reward2_id, d.reward3_id, d.reward4_id, d.reward5_id, d.reward6_id,
                           d.reward7_id, d.reward8_id, d.reward9_id, d.reward10_id, d.reward11_id,
                           d.reward12_id});
        }
        if (rewardStrip)
            rewardStrip->InitReward(world::DistinctRewardIds(ids));
        BuildLiveList();
    } else {
        BuildSimpleList();
    }
    if (table) {
        table->Reposition();
        table->onReposition = engine::kit::WhileAlive(this, [](DungeonSitePage* me) {
            if (me->scrollView)
                me->scrollView->ResetPosition();
        });
        // The stages come in one after another.
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(table);
    }
}

// Makes one list item under the table and lets the hook fill it in. The template is loaded at the
// first need and kept in PrefabManager, so later items and the other pages reuse it. Returns null
// when the managers, table, template or copy are missing, and the callers then skip that stage.
GameObject* DungeonSitePage::MakeItem(const r_dungeon& stage) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !table)
        return nullptr;
    if (!prefabs->PF_Dungeon_List)
        prefabs->PF_Dungeon_List = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Dungeon_List"));
    if (!prefabs->PF_Dungeon_List)
        return nullptr;
    GameObject* item =
        engine::Instantiate(*prefabs->PF_Dungeon_List, table->transform(),
                            table->transform()->localPosition(), table->transform()->localScale());
    if (!item)
        return nullptr;
    newItem = item;
    // The item keeps this callback and may call it late, so it is bound to the page's life and
    // does nothing once the page is gone.
    if (SitePageHooks::Ins().initListItem)
        SitePageHooks::Ins().initListItem(item, stage, engine::kit::WhileAlive(this, [](DungeonSitePage* me) {
                                              me->Update_TopInfo_Back();
                                          }));
    return item;
}

// Shows every stage of the quest and locks those not yet reached. With stages 1, 2 and 3 and only
// 1 recorded, 1 and 2 are open and 3 is closed. Without a daily manager nothing counts as cleared,
// so only the first stage stays open. A closed item still goes into listItems, so that it is
// destroyed with the rest.
void DungeonSitePage::BuildLiveList() {
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    auto cleared = [daily](int id) { return daily && daily->IsRecorded(id); };
    for (size_t i = 0; i < dungeonList.size(); ++i) {
        GameObject* item = MakeItem(dungeonList[i]);
        if (!item)
            continue;
        // Each later stage stays closed until it or the stage before it has been cleared.
        if (i > 0 && !cleared(dungeonList[i].dungeon_id) && !cleared(dungeonList[i - 1].dungeon_id)) {
            if (SitePageHooks::Ins().closeListItem)
                SitePageHooks::Ins().closeListItem(item);
        }
        listItems.push_back(item);
    }
}

// Lists the quest's stages from the highest id down, leaving out those that are neither cleared
// nor directly after a cleared one. With own stages 10, 11 and 12 and only 10 recorded, it shows
// 11 and then 10. When that gives no item, the page's fallback stage is shown alone.
void DungeonSitePage::BuildSimpleList() {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder || !quest)
        return;
    std::vector<r_dungeon> all = holder->data_r_dungeon_list;
    const int own = quest->quest_id;
    // Stages of other quests sort first and the page's own stages last, each group by id, so the
    // own stages end up side by side and all[i - 1] is the next lower one.
    std::stable_sort(all.begin(), all.end(), [own](const r_dungeon& a, const r_dungeon& b) {
        const bool aOwn = a.quest_id == own, bOwn = b.quest_id == own;
        if (aOwn != bOwn)
            return bOwn;
        return a.dungeon_id < b.dungeon_id;
    });
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    auto cleared = [daily](int id) { return daily && daily->IsRecorded(id); };
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping round,
    // and an empty list runs no step.
    for (size_t i = all.size(); i-- > 0;) {
        if (all[i].quest_id != own)
            continue;
        const bool before = i > 0 && cleared(all[i - 1].dungeon_id);
        if (!cleared(all[i].dungeon_id) && !before)
            continue;
        if (GameObject* item = MakeItem(all[i]))
            listItems.push_back(item);
    }
    if (!listItems.empty())
        return;
    // The fallback is looked up by its id alone, so it need not belong to the quest on show.
    for (const r_dungeon& d : all) {
        if (d.dungeon_id == kind_.fallbackStage) {
            if (GameObject* item = MakeItem(d))
                listItems.push_back(item);
            break;
        }
    }
}

void DungeonSitePage::Update_TopInfo_Back() {}

// Returns to the map at once, while the page is still fading out over it. The page object and its
// items stay until the fade ends, so they do not vanish in mid-fade.
void DungeonSitePage::Close_Page(GameObject* /*sender*/) {
    BackOff(BackName(*this));
    if (SitePageHooks::Ins().returnToMap)
        SitePageHooks::Ins().returnToMap();
    // Bound to the page's life, because the page may be destroyed before the fade has finished.
    auto finish = engine::kit::WhileAlive(this, [](DungeonSitePage* me) {
        me->gameObject()->SetActive(false);
        me->DestroyList();
    });
    // With no panel there is no fade to wait for, so the closing work is done directly.
    if (!panel) {
        finish();
        return;
    }
    engine::DOFade(panel, 0.0f, 0.2f)->OnComplete(finish);
}

void DungeonSitePage::DestroyList() {
    // Hidden first, so that the item leaves the screen now, whenever its destruction takes effect.
    for (GameObject* item : listItems) {
        item->SetActive(false);
        engine::Destroy(item);
    }
    // Drops the pointers to destroyed items. BuildSimpleList also relies on an empty list to tell
    // that it has shown nothing.
    listItems.clear();
}
