/*
 * Shows what an area or a dungeon stage can give, and the details of each entry. Both Init
 * overloads of the panel reduce their record to a title key and six id and amount pairs, and Build
 * expands these into the reward list, picks a layout for its length and fills the slots, creating
 * more when the ready-made ones run out. Each entry keeps only its id and looks the item or
 * equipment up again when clicked or held. Closing fades the panel first and removes the created
 * entries afterwards.
 */
#include "world/map/AreaRewardInfoPanelCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <utility>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "units/equip/PF_EquipInfo_Ctr.h"
#include "units/equip/PF_ItemDetailInfo_Ctr.h"
#include "world/map/MainStoryServices.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

// Build and OnClickClose must use the same name, so that closing takes back the entry that opening
// registered.
constexpr const char* kBackName = "AreaRewardInfoPanelCtr.OnClickClose";

const r_equip* EquipByOrigin(int id) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return nullptr;
    return holder->EquipOfOrigin(id);
}

const r_main_inventory_item* ItemById(int id) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return nullptr;
    return holder->ItemRow(id);
}

// Gives the slot a touch area of 125 by 125. An existing collider is resized, so a slot that is
// shown repeatedly does not collect several.
void TouchArea(GameObject* slot) {
    if (auto* collider = slot->GetComponent<engine::BoxCollider>()) {
        collider->size = {125, 125, 0};
    } else {
        slot->AddComponent<engine::BoxCollider>()->size = {125, 125, 0};
    }
}

// An object of a template under "UI Root" at the root's place, or null without the template.
GameObject* MakeUnderRoot(const PrefabRef& prefab, engine::Vector3 localPosition) {
    GameObject* root = GameObject::Find("UI Root");
    if (!prefab || !root)
        return nullptr;
    return engine::Instantiate(*prefab, root->transform(), localPosition);
}

}  // namespace

// ---- one entry ----

void AreaRewardInfoItem::Awake() {
    GameObject* go = gameObject();
    white = Widget<UISprite>(go, "White_Spr");
    icon = Widget<UISprite>(go, "Item_Spr");
    back = Widget<UISprite>(go, "Back_Spr");
    countLabel = Widget<UILabel>(go, "ItemCount_Label");
    particle = Child(go, "Particle");
    if (white)
        white->SetAlpha(0);
    if (countLabel)
        countLabel->SetAlpha(0);
    Show(particle, false);
    // Click and press are both handled on the same object, so a long hold can be followed by a
    // click; tooltipShownByPress_ tells the two apart.
    engine::kit::BindAddClick(go, this, &AreaRewardInfoItem::OnClick);
    engine::UIEventListener::Get(go)->onPress += engine::kit::WhileAlive(
        this, [](AreaRewardInfoItem* me, GameObject*, bool pressed) { me->OnPress(pressed); });
}

void AreaRewardInfoItem::Init() {
    itemId = 0;
    if (icon)
        icon->SetAlpha(0);
    if (back)
        back->SetAlpha(0);
    if (countLabel)
        Show(countLabel->gameObject(), false);
}

// Shows one reward. The count label is written twice in order: first the count or a blank, then,
// for a reward that comes from a box, the rarity range over it.
void AreaRewardInfoItem::Init(int id, int count, const std::vector<world::RewardEntry>& boxContents) {
    itemId = id;
    if (icon)
        icon->SetAlpha(1);
    if (back)
        back->SetAlpha(1);
    if (SceneManager* scene = SceneManager::Ins(); scene && icon) {
        // The size of the id selects the sprite source: 710104 is below 1000000 and loads as an
        // item, while 1000000 and above load as equipment.
        if (id < 1000000) {
            scene->LoadSpriteItem(std::to_string(id), icon);
        } else {
            scene->LoadSpriteEquip(std::to_string(id), icon);
        }
    }
    if (countLabel) {
        Show(countLabel->gameObject(), true);
        countLabel->SetAlpha(1);
        // Only id 710104 shows its count; for other ids the label is blank unless a rarity range
        // replaces it below.
        countLabel->SetText(id == 710104 ? std::to_string(count) : "");
    }
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    // Only an id that appears as a reward in some box row is given a rarity range.
    const bool fromBox =
        std::any_of(holder->data_r_reward_box_list.begin(), holder->data_r_reward_box_list.end(),
                    [&](const r_reward_box& r) { return r.reward_id == id; });
    if (!fromBox)
        return;
    if (const auto range = world::RarityRange(id, boxContents, holder->data_r_equip_list);
        range && countLabel)
        countLabel->SetText(*range);
}

void AreaRewardInfoItem::OnClick(GameObject* /*clicked*/) {
    // The release of a hold that showed the tooltip comes before its click: that click ends the hold,
    // it is no tap on the reward.
    if (std::exchange(tooltipShownByPress_, false))
        return;
    SoundManager::PlayEffect(922001);
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs)
        return;
    GameObject* root = GameObject::Find("UI Root");
    const engine::Vector3 at = root ? root->transform()->localPosition() : engine::Vector3{};
    // The item table is asked first, so an id found in both tables opens the item's detail. An id
    // found in neither opens nothing.
    if (const r_main_inventory_item* item = ItemById(itemId)) {
        const r_main_inventory_item shown = *item;
        detail = MakeUnderRoot(prefabs->PF_ItemDetailInfo, at);
        if (auto* popup = engine::kit::EnsureWidget<PF_ItemDetailInfo_Ctr>(detail.get(), ""))
            popup->InitPopup(shown);
    } else if (const r_equip* row = EquipByOrigin(itemId)) {
        const r_equip shown = *row;
        detail = MakeUnderRoot(prefabs->PF_EquipInfo, at);
        if (auto* card = detail ? detail->GetComponent<PF_EquipInfo_Ctr>() : nullptr)
            card->EquipDataUpdate(shown);
    }
}

// A press starts the tooltip's delay, and the release ends it. Released after 0.2 s, the routine
// is stopped before its 0.5 s are over, no tooltip exists, and the click that follows opens the
// detail. Released after 1 s, the tooltip is destroyed and that click is swallowed.
void AreaRewardInfoItem::OnPress(bool pressed) {
    const bool equip = EquipByOrigin(itemId) != nullptr;
    if (!equip && !ItemById(itemId))
        return;
    if (pressed) {
        // Clears what an earlier hold left behind if no click followed it; otherwise the next
        // short tap would be ignored.
        tooltipShownByPress_ = false;
        tooltipRoutine_ = StartCoroutine(TooltipRoutine(equip));
        return;
    }
    // The routine is stopped before the tooltip is removed, so it cannot create one after the
    // finger has left.
    StopCoroutine(tooltipRoutine_);
    if (GameObject* shown = tooltip.get())
        engine::Destroy(shown);
    tooltip = nullptr;
}

engine::Routine AreaRewardInfoItem::TooltipRoutine(bool equip) {
    co_await engine::WaitForSeconds{kPressDelay};
    SoundManager::PlayEffect(922001);
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs)
        co_return;
    // The tooltip takes the slot's local position with y raised by 300: a slot at y 40 puts it at
    // y 340.
    const engine::Vector3 place = transform()->localPosition();
    tooltip = MakeUnderRoot(equip ? prefabs->PF_Equip_ToolTip : prefabs->PF_ItemDetail_ToolTip,
                            {place.x, place.y + 300, 0});
    // Records whether a tooltip really came up. If it could not be created, the flag stays false
    // and the click still opens the detail.
    tooltipShownByPress_ = static_cast<bool>(tooltip);
    if (equip) {
        const r_equip* row = EquipByOrigin(itemId);
        // The filling function is optional; without it the tooltip keeps the contents of its
        // template.
        if (const auto& fill = MainStoryServices::Ins().fillEquipToolTip; row && tooltip && fill)
            fill(tooltip.get(), *row);
        co_return;
    }
    const r_main_inventory_item* item = ItemById(itemId);
    if (auto* tip = item ? engine::kit::EnsureWidget<PF_ItemDetail_ToolTip_Ctr>(tooltip.get(), "") : nullptr)
        tip->Init_PF_ItemDetail_ToolTip(*item);
}

// ---- the panel ----

void AreaRewardInfoPanelCtr::Awake() {
    GameObject* go = gameObject();
    title = Widget<UILabel>(go, "Title");
    titleDeco = Widget<UISprite>(go, "Title_Deco_Spr");
    closeButton = Child(go, "CloseButton");
    background = Widget<UISprite>(go, "Panel");
    scrollView = Widget<engine::UIScrollView>(go, "Panel/Scrollview");
    scrollBack = Widget<UISprite>(go, "Panel/Scrollview_Back_Spr");
    grid = Widget<engine::UIGrid>(go, "Panel/Scrollview/Grid");
    if (grid) {
        grid->onReposition = engine::kit::WhileAlive(this, [](AreaRewardInfoPanelCtr* me) {
            if (me->scrollView)
                me->scrollView->ResetPosition();
        });
        // The grid's existing children become the permanent slots, reused at each opening. The
        // entry component is added only where the template lacks it.
        for (engine::Transform* child : *grid->transform()) {
            AreaRewardInfoItem* slot = child->gameObject()->GetComponent<AreaRewardInfoItem>();
            if (!slot)
                slot = child->gameObject()->AddComponent<AreaRewardInfoItem>();
            slots.push_back(slot);
        }
    }
    if (closeButton)
        engine::kit::BindClick(closeButton, this, &AreaRewardInfoPanelCtr::OnClickClose);
    // Starts transparent and inactive; Build activates the object and fades it in.
    if (auto* panel = go->GetComponent<engine::UIPanel>())
        panel->SetAlpha(0);
    go->SetActive(false);
}

// Passes all six pairs on as they stand, without sorting out unused ones here.
void AreaRewardInfoPanelCtr::Init(const r_area& area) {
    Build(area.area_name_tk, {{area.reward1_id, area.reward1_amount},
                              {area.reward2_id, area.reward2_amount},
                              {area.reward3_id, area.reward3_amount},
                              {area.reward4_id, area.reward4_amount},
                              {area.reward5_id, area.reward5_amount},
                              {area.reward6_id, area.reward6_amount}});
}

void AreaRewardInfoPanelCtr::Init(const r_dungeon& stage) {
    Build(stage.dungeon_name_tk, {{stage.reward1_id, stage.reward1_count},
                                  {stage.reward2_id, stage.reward2_count},
                                  {stage.reward3_id, stage.reward3_count},
                                  {stage.reward4_id, stage.reward4_count},
                                  {stage.reward5_id, stage.reward5_count},
                                  {stage.reward6_id, stage.reward6_count}});
}

// Fills and opens the panel. The order matters: the reward list gives the layout, the layout gives
// the number of slots, and the grid is arranged once all entries exist.
void AreaRewardInfoPanelCtr::Build(const std::string& titleKey,
                                   const std::vector<world::RewardEntry>& slotRows) {
    BackOn(kBackName, &AreaRewardInfoPanelCtr::OnClickClose);
    // Every slot is reset and hidden first, because a shorter list than last time would otherwise
    // leave old rewards visible.
    for (AreaRewardInfoItem* slot : slots) {
        slot->Init();
        slot->gameObject()->SetActive(false);
    }
    if (title)
        title->SetText(TextTranslator::GetText(titleKey));
    const InitGameManager* holder = InitGameManager::Ins();
    // This call also fills boxContents_, which the entries below need for their rarity ranges.
    // Without master data the box list is empty.
    rewards_ = world::ListAreaRewards(
        slotRows, holder ? holder->data_r_reward_box_list : std::vector<r_reward_box>{}, boxContents_);
    gameObject()->SetActive(true);
    // The panel waits at alpha 0 and its template has no fade of its own: it comes in as it goes out.
    if (auto* panel = GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 1.0f, 0.2f);
    const int n = static_cast<int>(rewards_.size());
    layout_ = world::RewardInfoLayoutFor(n);
    // The layout may ask for more slots than the grid has, so the smaller number wins: 30 wanted
    // with 20 present gives 20.
    const int shown = std::min<int>(layout_.shown, static_cast<int>(slots.size()));
    for (int i = 0; i < shown; ++i) {
        GameObject* slot = slots[i]->gameObject();
        slot->SetActive(true);
        TouchArea(slot);
        // Dragging on a slot is needed only above 30 entries. The check keeps a reopened panel
        // from adding the component again.
        if (n > 30 && !slot->GetComponent<engine::UIDragScrollView>())
            slot->AddComponent<engine::UIDragScrollView>();
        // Slots from n up to the shown number stay active but blank: with 7 rewards and 10 shown
        // slots, indices 7 to 9 keep the reset look.
        if (i < n)
            slots[i]->Init(rewards_[i].itemId, rewards_[i].count, boxContents_);
    }
    PrefabManager* prefabs = PrefabManager::Ins();
    // Creates entries for the rewards that found no slot: with 34 rewards and 30 slots, indices 30
    // to 33. Without the template or the grid they are left out.
    for (int i = shown; i < n && grid && prefabs && prefabs->PF_Star_RewardItem; ++i) {
        GameObject* extra =
            engine::Instantiate(*prefabs->PF_Star_RewardItem, grid->transform(),
                                grid->transform()->localPosition(), grid->transform()->localScale());
        if (!extra)
            continue;
        TouchArea(extra);
        extra->AddComponent<engine::UIDragScrollView>();
        AreaRewardInfoItem* item = extra->GetComponent<AreaRewardInfoItem>();
        if (!item)
            item = extra->AddComponent<AreaRewardInfoItem>();
        item->Init(rewards_[i].itemId, rewards_[i].count, boxContents_);
        // Remembered so that OnCloseFinished can destroy them; the permanent slots are not in this
        // list.
        extraSlots.emplace_back(extra);
    }
    if (title)
        title->transform()->SetLocalPosition({0, layout_.titleY, 0});
    if (titleDeco)
        titleDeco->transform()->SetLocalPosition({0, layout_.decoY, 0});
    // closeY is negated here: a value of 300 puts the button at y -300.
    if (closeButton)
        closeButton->transform()->SetLocalPosition({0, -layout_.closeY, 0});
    if (background)
        background->SetHeight(layout_.backgroundHeight);
    if (scrollView && scrollView->panel())
        scrollView->panel()->SetBaseClipRegion({0, 0, 680, static_cast<float>(layout_.clipHeight)});
    if (scrollBack)
        scrollBack->SetHeight(layout_.scrollBackHeight);
    // Comes last because it triggers onReposition, which resets the scroll view and should find
    // the new entries and clip height in place.
    if (grid)
        grid->Reposition();
}

void AreaRewardInfoPanelCtr::OnClickClose(GameObject* /*clicked*/) {
    BackOff(kBackName);
    SoundManager::PlayEffect(922001);
    engine::UIPanel* panel = GetComponent<engine::UIPanel>();
    if (!panel) {
        OnCloseFinished();
        return;
    }
    engine::DOFade(panel, 0.0f, 0.2f)
        ->OnComplete(
            engine::kit::WhileAlive(this, [](AreaRewardInfoPanelCtr* me) { me->OnCloseFinished(); }));
}

// Removes the created entries and hides the panel. An entry that is already gone gives null and is
// passed over, and clearing the list lets the next opening start without extras.
void AreaRewardInfoPanelCtr::OnCloseFinished() {
    for (auto& extra : extraSlots) {
        if (GameObject* go = extra.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    extraSlots.clear();
    gameObject()->SetActive(false);
}
