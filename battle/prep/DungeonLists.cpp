/*
 * Fills the dungeon selection screens from the master tables and the player's progress. The rules
 * in dungeon_lists decide which stations are listed, whether one is open and how a dungeon entry
 * looks; the widgets turn those answers into sprites, labels and click handlers. A click on an
 * open station passes its id to RealDungeonSceneManager, the list panel shows the dungeons of one
 * station, and a click on a dungeon the player has capsules for hands its row to the ready screen.
 * The set popup is filled and shown by separate calls.
 */
#include "battle/prep/DungeonLists.h"

#include <algorithm>
#include <array>
#include <set>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;

namespace {

const MasterTables* Tables() {
    return InitGameManager::Ins();
}

// The progress source is a hook that may be unset. The list is then empty, which the rules below
// read as a player who has cleared nothing.
std::vector<p_area> Progress() {
    auto& list = BattleSceneServices::Ins().playerAreaList;
    return list ? list() : std::vector<p_area>();
}

// The result points into the caller's vector, so it must not be kept longer than that vector; null
// means the area has no progress row.
const p_area* ProgressOf(int areaId, const std::vector<p_area>& progress) {
    auto it =
        std::find_if(progress.begin(), progress.end(), [&](const p_area& p) { return p.area_id == areaId; });
    return it == progress.end() ? nullptr : &*it;
}

const r_dungeon_drop_set* DropSet(int stationId) {
    const MasterTables* t = Tables();
    if (!t)
        return nullptr;
    const auto& rows = t->data_r_dungeon_dropset_list;
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const r_dungeon_drop_set& r) { return r.station_id == stationId; });
    return it == rows.end() ? nullptr : &*it;
}

const r_main_inventory_item* InventoryItem(int itemId) {
    const MasterTables* t = Tables();
    if (!t)
        return nullptr;
    return t->ItemRow(itemId);
}

// The set table of the widgets, by the value's index.
constexpr std::array<const char*, 8> kSetIcons = {"set_icon1_L", "set_icon2_L", "set_icon3_L", "set_icon4_L",
                                                  "set_icon5_L", "set_icon6_L", "set_icon7_L", "set_icon8_L"};

}  // namespace

namespace dungeon_lists {

std::vector<int> Stations(const std::vector<r_dungeon>& dungeons) {
    // The set drops duplicates and sorts, so a station with several dungeons is listed once and
    // the popup shows stations by ascending id.
    std::set<int> stations;
    for (const r_dungeon& d : dungeons) {
        if (d.dungeon_type == static_cast<int>(r_area::AreaType::DUNGEON))
            stations.insert(d.station_id);
    }
    return {stations.begin(), stations.end()};
}

// The area that unlocks a continent's dungeon station: the highest area_id among the continent's
// normal story areas whose station id ends in 4. With areas 10 and 12 at such a station, 12 is the
// key. Without a match the result is empty, which StationOpen treats as closed.
std::optional<r_area> StationKeyArea(int continentId, const std::vector<r_area>& areas) {
    std::optional<r_area> key;
    for (const r_area& a : areas) {
        if (a.continent_id != continentId || a.area_type != r_area::AreaType::STORY_NORMAL)
            continue;
        if (a.station_id % 10 != 4)
            continue;
        if (!key || a.area_id > key->area_id)
            key = a;
    }
    return key;
}

bool StationOpen(int continentId, const std::vector<r_area>& areas, const std::vector<p_area>& progress) {
    const std::optional<r_area> key = StationKeyArea(continentId, areas);
    if (!key)
        return false;
    const p_area* row = ProgressOf(key->area_id, progress);
    // The first mission of the key area is enough; its other two missions play no part in opening
    // the station.
    return row && row->mission1 > 0;
}

// A dungeon with a progress row is judged by that row alone, and the lock is tested just for one
// without a row. There the lowest id of the station keeps the default look, and a later one needs
// its predecessor cleared.
EntryLook DungeonEntryLook(const r_dungeon& row, const std::vector<r_dungeon>& dungeons,
                           const std::vector<p_area>& progress) {
    EntryLook look;
    if (const p_area* mine = ProgressOf(row.dungeon_id, progress)) {
        if (mine->mission1 >= 1) {
            look.cleared = true;
            // The first mission gives one star and the other two add one each: mission1 = 1,
            // mission2 = 0, mission3 = 1 makes 2 stars. Without the first mission the others count
            // for nothing.
            look.stars = 1 + (mine->mission2 > 0 ? 1 : 0) + (mine->mission3 > 0 ? 1 : 0);
        }
        return look;
    }
    int first = row.dungeon_id;
    for (const r_dungeon& d : dungeons) {
        if (d.station_id == row.station_id)
            first = std::min(first, d.dungeon_id);
    }
    if (row.dungeon_id == first)
        return look;
    // The predecessor is found by id, not by list position, so the dungeon ids of a station have
    // to be consecutive. Dungeon 13 looks for progress on 12; if 12 has no row or its first
    // mission is not done, 13 is locked.
    const p_area* before = ProgressOf(row.dungeon_id - 1, progress);
    look.locked = !(before && before->mission1 > 0);
    return look;
}

// Maps the set values 111 to 118 onto 0 to 7, so 113 gives 2. Other values give -1, which callers
// must test before using the result as an index; the range has to match the eight names in
// kSetIcons.
int SetIndex(int dropSet) {
    return dropSet >= 111 && dropSet <= 118 ? dropSet - 111 : -1;
}

}  // namespace dungeon_lists

// ---- the dungeon popup ----------------------------------------------------------------------------

namespace {
// Each key is passed to BackOn when its popup opens and to BackOff when it closes, so both calls
// have to use the same constant.
const std::string kPopupClose = "DungeonPopupCtr.ClosePopup";
const std::string kSetPopupClose = "PF_DungeonSetPopup_Ctr.ClosePopup";
}  // namespace

// Adds one entry per station that has a drop set. Each run adds entries and removes none, so it is
// meant to run once for a popup object. If the tables, the template or the grid are missing, the
// list stays as it is.
void DungeonPopupCtr::InitData() {
    const MasterTables* t = Tables();
    PrefabManager* prefabs = PrefabManager::Ins();
    // The entry of a set that is not loaded comes from the built-in resources.
    if (prefabs && !prefabs->PF_DungeonPopupItem)
        prefabs->PF_DungeonPopupItem =
            PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_DungeonPopupItem"));
    GameObject* grid = engine::kit::Child(gameObject(), "scrollView/grid");
    if (!t || !prefabs || !prefabs->PF_DungeonPopupItem || !grid)
        return;
    for (int station : dungeon_lists::Stations(t->data_r_dungeon_list)) {
        if (!DropSet(station))
            continue;
        GameObject* item =
            engine::Instantiate(*prefabs->PF_DungeonPopupItem, grid->transform(),
                                engine::InstantiateOptions{.localScale = engine::Vector3::one});
        if (!item)
            continue;
        auto* ctr = item->GetComponent<PF_DungeonPopupItemCtr>();
        if (!ctr)
            ctr = item->AddComponent<PF_DungeonPopupItemCtr>();
        // The same id serves as the station to open and as the station whose name is displayed.
        ctr->InitData(station, station);
    }
    // The entries get their places first, so that the scroll position is reset over the finished
    // layout.
    if (auto* g = grid->GetComponent<engine::UIGrid>())
        g->Reposition();
    if (GameObject* view = engine::kit::Child(gameObject(), "scrollView"))
        if (auto* scroll = view->GetComponent<engine::UIScrollView>())
            scroll->ResetPosition();
}

void DungeonPopupCtr::OnPopup() {
    auto& services = PrepServices::Ins();
    // The button's state has to be read before the next call turns it on; ClosePopup puts this
    // value back. Without the query hook it counts as hidden.
    backButtonWasShown = services.topBarBackButtonShown && services.topBarBackButtonShown();
    if (services.topBarBackButton)
        services.topBarBackButton(true);
    BackOn(kPopupClose, [](DungeonPopupCtr* c, GameObject* b) { c->ClosePopup(b); });
    gameObject()->SetActive(true);
    PopUpManager::PlaySound(922012);
    GameObject* grid = engine::kit::Child(gameObject(), "scrollView/grid");
    if (EffectManager* effects = EffectManager::Ins(); effects && grid)
        effects->GridItemEffect(grid->GetComponent<engine::UIGrid>());
}

void DungeonPopupCtr::ClosePopup(GameObject*) {
    BackOff(kPopupClose);
    if (auto& back = PrepServices::Ins().topBarBackButton)
        back(backButtonWasShown);
    engine::Transform* parent = transform()->parent();
    // The main menu's popup stands under "UI Root" and lives for one showing; the lobby's is kept.
    if (parent && parent->name() == "UI Root") {
        engine::Object::Destroy(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

// Finds the set popup from the entry's position in the hierarchy: the parent is the grid, one step
// up is the scrollView, and the second step reaches the popup object that holds
// "PF_DungeonSetPopup". The entry must already stand in the grid, and another level in between
// would break the search.
void PF_DungeonPopupItemCtr::BindParts() {
    engine::Transform* root = transform()->parent();
    for (int up = 0; up < 2 && root; ++up)
        root = root->parent();
    if (root)
        setPopup_ = engine::kit::Child(root->gameObject(), "PF_DungeonSetPopup");
    engine::kit::OnClick(engine::kit::Child(gameObject(), "reward_Set"),
                         engine::kit::WhileAlive(this, [](PF_DungeonPopupItemCtr* c, GameObject*) {
                             // Both members are read at the time of the click, so the handler can
                             // be bound before InitData has stored the drop set.
                             if (!c->setPopup_ || !c->dropSet_)
                                 return;
                             auto* popup = c->setPopup_->GetComponent<PF_DungeonSetPopup_Ctr>();
                             if (!popup)
                                 popup = c->setPopup_->AddComponent<PF_DungeonSetPopup_Ctr>();
                             // The popup object is shared by the entries, so it is filled again on
                             // each click with this entry's sets.
                             popup->OnPopup();
                             popup->InitData(*c->dropSet_);
                         }));
    engine::kit::OnClick(
        gameObject(),
        engine::kit::WhileAlive(this, [](PF_DungeonPopupItemCtr* c, GameObject* b) { c->ClickStation(b); }));
}

// Fills the entry for one station. Labels come from the first dungeon row of the station, since
// the continent id is what is needed from it, and the lock state is applied last.
void PF_DungeonPopupItemCtr::InitData(int station_id, int name_station_id) {
    Parts();
    stationId_ = station_id;
    const MasterTables* t = Tables();
    const r_dungeon_drop_set* drop = DropSet(station_id);
    const r_dungeon* dungeon = nullptr;
    if (t) {
        auto it = std::find_if(t->data_r_dungeon_list.begin(), t->data_r_dungeon_list.end(),
                               [&](const r_dungeon& d) { return d.station_id == station_id; });
        if (it != t->data_r_dungeon_list.end())
            dungeon = &*it;
    }
    // A station without a drop set or without a dungeon hides its entry, and nothing further is
    // filled in. Past this point the tables are known to exist, because the dungeon row was found
    // in them.
    if (!drop || !dungeon) {
        gameObject()->SetActive(false);
        return;
    }
    // A copy is kept for the click on the reward icons, which happens long after this call.
    dropSet_ = *drop;
    std::string title = TextTranslator::GetText("DUNGEON_NUMBER_TXT");
    // Replaces the first "#value1", 7 characters long, with the last digit of the continent id: id
    // 23 puts "3" in the title. A text without the marker is shown unchanged.
    if (size_t at = title.find("#value1"); at != std::string::npos)
        title.replace(at, 7, std::to_string(dungeon->continent_id % 10));
    engine::kit::SetLabel(gameObject(), "titleTxt", title);
    if (const r_station* station = t->StationRow(name_station_id))
        engine::kit::SetLabel(gameObject(), "dungeonNameTxt",
                              TextTranslator::GetText(station->station_name_tk));
    if (SceneManager* sm = SceneManager::Ins()) {
        if (GameObject* picture = engine::kit::Child(gameObject(), "itemSpr"))
            sm->LoadNormalSprBundle(SceneManager::SprBundleKind::LIST_BANNER, station_id,
                                    picture->GetComponent<engine::UISprite>(), true);
    }
    static constexpr std::array<const char*, 3> icons = {"reward_Set/Icon_01", "reward_Set/Icon_02",
                                                         "reward_Set/Icon_03"};
    // Stops at the shorter of the two lists: sets past the third have no icon, and with fewer than
    // three sets the remaining icons keep the sprite they had. A value of 113 selects
    // "set_icon3_L".
    for (size_t i = 0; i < icons.size() && i < drop->drop_sets.size(); ++i) {
        // "set_icon" + the value's third digit + "_L".
        engine::kit::SetSprite(engine::kit::Child(gameObject(), icons[i]), "",
                               "set_icon" + std::to_string(drop->drop_sets[i] % 10) + "_L");
    }
    if (const r_main_inventory_item* item = InventoryItem(drop->drop_enchant)) {
        if (auto& draw = PrepServices::Ins().drawEnchantItem)
            draw(engine::kit::Child(gameObject(), "reward_Enchant"), *item);
    }
    SetLockState(dungeon->continent_id);
}

// Applies the open or locked appearance. The "lockObj" set here is also what locked() reads later,
// so this has to run before a click can be judged correctly.
void PF_DungeonPopupItemCtr::SetLockState(int continentId) {
    const MasterTables* t = Tables();
    // Stands in for the area list when there are no tables, and must live as long as the reference
    // below. With no areas there is no key area, so the station shows as locked.
    const std::vector<r_area> none;
    const std::vector<r_area>& areas = t ? t->data_r_area_list : none;
    const bool open = dungeon_lists::StationOpen(continentId, areas, Progress());
    engine::kit::Show(gameObject(), "lockObj", !open);
    // With `gradient` false, `top` is used as the plain colour and `bottom` is ignored, which is
    // why the title calls pass an empty one. A missing label is skipped.
    auto tint = [&](std::string_view path, engine::Color top, engine::Color bottom, bool gradient) {
        if (auto* label = engine::kit::LabelAt(gameObject(), path)) {
            if (gradient) {
                label->gradientTop = top;
                label->gradientBottom = bottom;
            } else {
                label->SetColor(top);
            }
        }
    };
    if (open) {
        tint("titleTxt", engine::Color::FromBytes(122, 142, 193), {}, false);
        tint("dungeonNameTxt", engine::Color::FromBytes(240, 242, 252),
             engine::Color::FromBytes(123, 141, 158), true);
    } else {
        tint("titleTxt", engine::Color::FromBytes(87, 95, 114), {}, false);
        tint("dungeonNameTxt", engine::Color::FromBytes(138, 146, 160), engine::Color::FromBytes(70, 76, 94),
             true);
        // Names the area that has to be cleared. When the continent has no key area, the name part
        // is empty and the general text remains after the blank.
        const std::optional<r_area> key = dungeon_lists::StationKeyArea(continentId, areas);
        engine::kit::SetLabel(gameObject(), "lockTxt",
                              (key ? TextTranslator::GetText(key->area_name_tk) : std::string()) + " " +
                                  TextTranslator::GetText("OPENWHENCLEAR"));
    }
    // While locked, the two reward areas stop taking input. The entry's own collider is not
    // touched here, so ClickStation can still answer with the "not open" message.
    for (const char* path : {"reward_Enchant", "reward_Set"}) {
        if (GameObject* go = engine::kit::Child(gameObject(), path))
            engine::UICamera::SetColliderEnabled(go, open);
    }
}

// The visible lock is the state itself; no separate flag is kept. An entry without a "lockObj"
// counts as open. The cast serves to reach the object, which is just read.
bool PF_DungeonPopupItemCtr::locked() const {
    GameObject* lock = engine::kit::Child(const_cast<PF_DungeonPopupItemCtr*>(this)->gameObject(), "lockObj");
    return lock && lock->activeSelf();
}

void PF_DungeonPopupItemCtr::ClickStation(GameObject*) {
    if (locked()) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("NOT_OPEN_DUNGEON"));
        return;
    }
    RealDungeonSceneManager::Open(stationId_);
}

// ---- the drop-set popup ---------------------------------------------------------------------------

void PF_DungeonSetPopup_Ctr::Awake() {
    // InitData calls this directly as well, so a filled popup has its background click bound
    // whichever way it was set up.
    engine::kit::OnClick(
        engine::kit::Child(gameObject(), "BlackBg"),
        engine::kit::WhileAlive(this, [](PF_DungeonSetPopup_Ctr* c, GameObject* b) { c->ClosePopup(b); }));
}

void PF_DungeonSetPopup_Ctr::InitData(const r_dungeon_drop_set& row) {
    // One popup serves every station of a list: each fill shows only its own lines, so a station
    // with fewer sets does not keep the lines of the one shown before it.
    static constexpr std::string_view kLineParts[] = {"setItemIcons", "setItemOptionTitle",
                                                      "setItemOptionTxt"};
    // The line count comes from the holder with the most children, so if one holder has 4 and the
    // others 3, four slots are visited. The children are addressed by the names "0", "1" and so
    // on.
    int lines = 0;
    for (std::string_view part : kLineParts)
        if (GameObject* holder = engine::kit::Child(gameObject(), part))
            lines = std::max(lines, holder->transform()->childCount());
    for (int i = 0; i < lines; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A slot past the end of the sets, or one with a value outside 111 to 118, gets -1 and is
        // hidden. Later slots keep their own position rather than moving up.
        const int index = at < row.drop_sets.size() ? dungeon_lists::SetIndex(row.drop_sets[at]) : -1;
        const std::string slot = std::to_string(i);
        for (std::string_view part : kLineParts)
            engine::kit::Show(gameObject(), std::string(part) + "/" + slot, index >= 0);
        if (index < 0)
            continue;
        // Text keys count from 1 while the index counts from 0: value 113 has index 2, so it uses
        // "SET_3", "SET_3_EXPLATION" and the sprite "set_icon3_L".
        const std::string set = "SET_" + std::to_string(index + 1);
        engine::kit::SetSprite(engine::kit::Child(gameObject(), "setItemIcons/" + slot), "",
                               kSetIcons[static_cast<size_t>(index)]);
        engine::kit::SetLabel(gameObject(), "setItemOptionTitle/" + slot, TextTranslator::GetText(set));
        engine::kit::SetLabel(gameObject(), "setItemOptionTxt/" + slot,
                              TextTranslator::GetText(set + "_EXPLATION"));
    }
    Awake();
}

// Shows the popup without filling it. The station entries call InitData right after this, while
// the list panel fills the popup once in advance.
void PF_DungeonSetPopup_Ctr::OnPopup() {
    BackOn(kSetPopupClose, [](PF_DungeonSetPopup_Ctr* c, GameObject* b) { c->ClosePopup(b); });
    gameObject()->SetActive(true);
}

void PF_DungeonSetPopup_Ctr::ClosePopup(GameObject*) {
    BackOff(kSetPopupClose);
    gameObject()->SetActive(false);
}

// ---- the list panel -------------------------------------------------------------------------------

void DungeonListPanelCtr::InitData(int station_id) {
    const MasterTables* t = Tables();
    // Without a drop set the panel still fills its banner and dungeon list; the steps that need
    // the set test dropSet_ themselves.
    if (const r_dungeon_drop_set* drop = DropSet(station_id))
        dropSet_ = *drop;
    GameObject* setPopupObject = engine::kit::Child(gameObject(), "setEquipPopup");
    auto* setPopup = setPopupObject ? setPopupObject->GetComponent<PF_DungeonSetPopup_Ctr>() : nullptr;
    if (setPopupObject && !setPopup)
        setPopup = setPopupObject->AddComponent<PF_DungeonSetPopup_Ctr>();
    // Filled here because the icons below do no more than show the popup when clicked.
    if (setPopup && dropSet_)
        setPopup->InitData(*dropSet_);
    if (SceneManager* sm = SceneManager::Ins()) {
        if (GameObject* banner = engine::kit::Child(gameObject(), "bannerSpr"))
            sm->LoadNormalSprBundle(SceneManager::SprBundleKind::BANNER, station_id,
                                    banner->GetComponent<engine::UISprite>(), true);
    }
    if (GameObject* enchant = engine::kit::Child(gameObject(), "rewardEnchantIcon"); enchant && dropSet_) {
        engine::kit::SetSprite(enchant, "", std::to_string(dropSet_->drop_enchant));
        // A press and its release arrive through the same handler, which starts the hold timer or
        // ends it.
        engine::UIEventListener::Get(enchant)->onPress = engine::kit::WhileAlive(
            this, [](DungeonListPanelCtr* c, GameObject*, bool pressed) { c->OnPressEnchant(pressed); });
        if (const r_main_inventory_item* item = InventoryItem(dropSet_->drop_enchant))
            enchantItem_ = *item;
    }
    if (GameObject* icons = engine::kit::Child(gameObject(), "setEquipGrid")) {
        for (engine::Transform* icon : icons->transform()->children()) {
            // Hidden first, so that the loop over the drop sets has to show just the icons it
            // finds. The click is bound on hidden icons too.
            icon->gameObject()->SetActive(false);
            // A weak handle in the handler: if the popup is gone, or there was none to begin with,
            // the click does nothing.
            engine::Ref<PF_DungeonSetPopup_Ctr> popup(setPopup);
            engine::kit::OnClick(icon->gameObject(), [popup](GameObject*) {
                if (auto* p = popup.get())
                    p->OnPopup();
            });
        }
        if (dropSet_) {
            for (int value : dropSet_->drop_sets) {
                // The last digit picks the child, counted from 0: value 113 gives slot 2. A value
                // ending in 0 gives -1 and is skipped, as is a slot beyond the existing icons.
                const int slot = value % 10 - 1;
                if (slot >= 0 && slot < icons->transform()->childCount())
                    icons->transform()->GetChild(slot)->gameObject()->SetActive(true);
            }
        }
        // Laid out after the icons were switched on or off, so the grid arranges the final
        // selection.
        if (auto* grid = icons->GetComponent<engine::UIGrid>())
            grid->Reposition();
    }
    engine::kit::SetLabel(gameObject(), "dungeonNameTxt",
                          dropSet_ ? dropSet_->station_name.str() : std::string());

    PrefabManager* prefabs = PrefabManager::Ins();
    // The entry of a set that is not loaded comes from the built-in resources.
    if (prefabs && !prefabs->PF_Dungeon_R_Item)
        prefabs->PF_Dungeon_R_Item = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Dungeon_R_Item"));
    GameObject* grid = engine::kit::Child(gameObject(), "grid");
    // The parts above do not depend on the entry template, so they stay filled even when the
    // dungeon list cannot be built.
    if (!t || !grid || !prefabs || !prefabs->PF_Dungeon_R_Item)
        return;
    for (const r_dungeon& row : t->data_r_dungeon_list) {
        if (row.station_id != station_id)
            continue;
        GameObject* item =
            engine::Instantiate(*prefabs->PF_Dungeon_R_Item, grid->transform(),
                                engine::InstantiateOptions{.localScale = engine::Vector3::one});
        if (!item)
            continue;
        auto* ctr = item->GetComponent<PF_Dungeon_R_ItemCtr>();
        if (!ctr)
            ctr = item->AddComponent<PF_Dungeon_R_ItemCtr>();
        ctr->InitData(row);
        entries_.emplace_back(item);
    }
    // Started after the loop so that the effect finds the complete list of entries in the grid.
    if (EffectManager* effects = EffectManager::Ins())
        effects->GridItemEffect(grid->GetComponent<engine::UIGrid>());
}

void DungeonListPanelCtr::OnPressEnchant(bool pressed) {
    if (pressed) {
        // A repeated press report while the timer runs must not start a second one, since hold_
        // can stop just the routine it refers to.
        if (!hold_.IsRunning())
            hold_ = StartCoroutine(CoHold());
        return;
    }
    // Released before half a second, the routine is stopped and no tooltip appears. Released
    // later, the routine has already finished and the call below hides the tooltip.
    hold_.Stop();
    hold_ = engine::Coroutine();
    tooltipShown_ = false;
    if (auto& hide = PrepServices::Ins().hideItemTooltip)
        hide();
}

engine::Routine DungeonListPanelCtr::CoHold() {
    float held = 0;
    while (held < 0.5f) {
        co_yield nullptr;
        held += engine::Time::deltaTime();
    }
    tooltipShown_ = true;
    if (auto& show = PrepServices::Ins().showItemTooltip; show && enchantItem_)
        show(*enchantItem_, engine::kit::Child(gameObject(), "rewardEnchantIcon"));
}

void PF_Dungeon_R_ItemCtr::InitData(const r_dungeon& row) {
    // The click handler needs the capsule cost and passes the whole row on, so the entry keeps its
    // own copy.
    row_ = row;
    engine::kit::SetLabel(gameObject(), "dungeonNameTxt", row.dungeon_name);
    engine::kit::SetLabel(gameObject(), "needCapsuleTxt", std::to_string(row.need_capsule));
    engine::kit::SetLabel(gameObject(), "difficultTxt",
                          TextTranslator::GetText("DIFFICULTY_LEVEL") + std::to_string(row.difficulty));
    const MasterTables* t = Tables();
    // Without tables the entry falls back to the default look instead of being left unfilled.
    const dungeon_lists::EntryLook look =
        t ? dungeon_lists::DungeonEntryLook(row, t->data_r_dungeon_list, Progress())
          : dungeon_lists::EntryLook{};
    engine::kit::Show(gameObject(), "clearIcon", look.cleared);
    engine::kit::Show(gameObject(), "lockObj", look.locked);
    // The star index counts from 0, so 2 stars light slots 0 and 1 and give slot 2 the
    // "story_star_b" sprite. Setting all three also clears what an earlier fill left.
    for (int star = 0; star < 3; ++star) {
        engine::kit::SetSprite(engine::kit::Child(gameObject(), "starObj/" + std::to_string(star)), "",
                               star < look.stars ? "story_star" : "story_star_b");
    }
    engine::kit::OnClick(gameObject(), engine::kit::WhileAlive(this, [](PF_Dungeon_R_ItemCtr* c,
                                                                        GameObject* b) { c->ClickItem(b); }));
}

void PF_Dungeon_R_ItemCtr::ClickItem(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    const UserDataManager* users = UserDataManager::Ins();
    // Missing user data counts as 0 capsules, so then just a dungeon that costs nothing gets past
    // the check.
    const int capsules = users && users->userData ? users->userData->power_capsule : 0;
    // Having exactly the required number is enough: 5 capsules pass for a cost of 5. The amount is
    // compared here, not spent.
    if (capsules < row_.need_capsule) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POWERCAPSULE_LAKE"));
        return;
    }
    RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
    // Outside the dungeon scene, or before it has a ready screen, the click ends here without a
    // message.
    if (ReadyToBattleCtr* ready = scene ? scene->readyToBattleCtr() : nullptr) {
        ready->gameObject()->SetActive(true);
        ready->InitReadyToBattleCtr(row_, {});
    }
}
