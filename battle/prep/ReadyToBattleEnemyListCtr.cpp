/*
 * Draws one enemy's card and opens a popup about that enemy. The InitData forms end in the one
 * that copies the unit record and level, and Draw then fills the child widgets from that copy.
 * OpenInfoPopup reads the same copy, so a tap shows the unit and level last given to the entry.
 * Widgets are looked up by name at each draw, and a missing one skips only its own part.
 */
#include "battle/prep/ReadyToBattleEnemyListCtr.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PF_EnemyInfo_PopupCtr.h"
#include "data/InitGameManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;

namespace {}  // namespace

void ReadyToBattleEnemyListCtr::Awake() {
    engine::kit::OnClick(
        gameObject(),
        engine::kit::WhileAlive(this, [](ReadyToBattleEnemyListCtr* c, GameObject*) { c->OpenInfoPopup(); }));
}

void ReadyToBattleEnemyListCtr::InitData(const enemy_entry& entry) {
    InitData(entry.unit, entry.level);
}

void ReadyToBattleEnemyListCtr::InitData(const r_unit& unit, int level) {
    unit_ = unit;
    level_ = level;
    Draw();
}

// An unknown id, or no data manager, leaves the entry as it was, including whether it is visible,
// because Draw is what activates it.
void ReadyToBattleEnemyListCtr::InitData(int unitId, int level) {
    InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    if (const r_unit* unit = holder->UnitRow(unitId))
        InitData(*unit, level);
}

void ReadyToBattleEnemyListCtr::Draw() {
    if (engine::UISprite* card = engine::kit::Widget<engine::UISprite>(gameObject(), "unitSpr")) {
        SceneManager* sm = SceneManager::Ins();
        auto load = [sm, card](const std::string& name) {
            if (sm)
                sm->LoadSpriteCard_S(6, "Card_S", name, card);
        };
        // The loader reports nothing back here, so success is judged by the result: the card must
        // have an atlas that holds a sprite of the card's current name.
        auto hasPicture = [card] {
            return card->atlas() && card->atlas()->GetSprite(card->spriteName()) != nullptr;
        };
        const std::string origin = std::to_string(unit_.origin_id);
        // Units below 120000 share their origin's card; later ones have their own, else the origin's.
        if (unit_.origin_id < 120000) {
            load(origin);
        } else {
            // The choice rests on origin_id, not unit_id. With origin 120300 and unit 120345 the
            // names tried are "120345", then "120300"; with origin 110010 only "110010" is tried.
            load(std::to_string(unit_.unit_id));
            if (!hasPicture())
                load(origin);
        }
        // Last resort for both branches, a fixed card for units whose own picture could not be
        // found.
        if (!hasPicture())
            load("112065");
        // Comes after the final load because the size is taken from the sprite that was chosen;
        // the scale then shrinks it to 80%.
        card->MakePixelPerfect();
        card->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    if (engine::UILabel* lv = engine::kit::LabelAt(gameObject(), "lvTxt"))
        lv->SetText("Lv." + std::to_string(level_));
    if (engine::UISprite* attribute = engine::kit::Widget<engine::UISprite>(gameObject(), "attributeSpr")) {
        const int a = static_cast<int>(unit_.attribute);
        // An attribute other than 130101 and 130102 falls through to type_3_L. The first two run
        // crosswise: 130101 gives type_2_L and 130102 gives type_1_L.
        attribute->SetSpriteName(a == 130101 ? "type_2_L" : a == 130102 ? "type_1_L" : "type_3_L");
    }
    // Every unit of boss level 1 or more heads the list; only level 1 is marked.
    if (GameObject* boss = engine::kit::Child(gameObject(), "bossIcon"))
        boss->SetActive(unit_.is_boss == 1);
    gameObject()->SetActive(true);
}

GameObject* ReadyToBattleEnemyListCtr::OpenInfoPopup() {
    PrefabManager* prefabs = PrefabManager::Ins();
    // The entry of a set that is not loaded comes from the built-in resources.
    if (prefabs && !prefabs->PF_EnemyInfo_Popup)
        prefabs->PF_EnemyInfo_Popup =
            PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_EnemyInfo_Popup"));
    // Tested again because the load above may have failed. A successful load stays in the manager,
    // so later taps skip it.
    if (!prefabs || !prefabs->PF_EnemyInfo_Popup)
        return nullptr;
    // Without a parent from SetPopupParents the popup hangs under the entry itself.
    GameObject* parent = popupParent_ ? popupParent_.get() : gameObject();
    GameObject* popup = engine::Instantiate(*prefabs->PF_EnemyInfo_Popup, parent->transform(),
                                            engine::InstantiateOptions{.localScale = engine::Vector3::one});
    if (!popup)
        return nullptr;
    auto* ctr = popup->GetComponent<PF_EnemyInfo_PopupCtr>();
    if (!ctr)
        ctr = popup->AddComponent<PF_EnemyInfo_PopupCtr>();
    ctr->InitData(unit_, level_);
    return popup;
}
