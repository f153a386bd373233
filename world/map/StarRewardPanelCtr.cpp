/*
 * Shows up to three star rewards of a continent and claims the finished ones. Init and
 * InitRewardAfter both go through Fill, which pairs each reward with the player's row in a slot,
 * has SetSlot draw it, and scales the markers and gauge to the largest star count needed. A claim
 * runs from ClickGetReward through the mission manager and ends as a notification on the
 * main-story bus. Awake has to run first, since it finds the widgets and binds the clicks.
 */
#include "world/map/StarRewardPanelCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "units/equip/PF_ItemDetailInfo_Ctr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

// The back handler is registered under this name on opening and removed under it on closing, so
// both calls must use the same string.
constexpr const char* kBackName = "StarRewardPanelCtr.ClickCloseButton";
const engine::Color kActiveTop{1, 1, 1, 1};
const engine::Color kActiveBottom{0.698f, 0.745f, 0.901f, 1};
const engine::Color kActiveShadow{0.113f, 0.121f, 0.298f, 1};
const engine::Color kGreyTop{0.756f, 0.756f, 0.756f, 1};
const engine::Color kGreyBottom{0.596f, 0.607f, 0.647f, 1};

// Covers rarities 1 to 5: rare 3 reads frames[2], "s_equipment_frame_s_1". Any other value gives
// null, and the caller then leaves the sprite as it is.
const char* EquipFrame(int rare) {
    static const char* frames[] = {"s_equipment_frame_n_1", "s_equipment_frame_r_1", "s_equipment_frame_s_1",
                                   "s_equipment_frame_sr_1", "s_equipment_frame_ssr_1"};
    return rare >= 1 && rare <= 5 ? frames[rare - 1] : nullptr;
}
const char* EquipRarity(int rare) {
    static const char* sprites[] = {"s_equipment_rare_n1", "s_equipment_rare_r1", "s_equipment_rare_s1",
                                    "s_equipment_rare_sr1", "s_equipment_rare_ssr1"};
    return rare >= 1 && rare <= 5 ? sprites[rare - 1] : nullptr;
}
// Units have four badges where equipment has five, so a rare_type of 5 gives null and the badge
// stays hidden.
const char* UnitRarity(int rare_type) {
    static const char* sprites[] = {"details_name_panel_n", "details_name_panel_r", "details_name_panel_s",
                                    "details_name_panel_sr"};
    return rare_type >= 1 && rare_type <= 4 ? sprites[rare_type - 1] : nullptr;
}

}  // namespace

void StarRewardItemCtr::Awake() {
    engine::GameObject* go = gameObject();
    icon = engine::kit::EnsureWidget<UISprite>(go, "Icon");
    countLabel = engine::kit::EnsureWidget<UILabel>(go, "Count");
    back = engine::kit::EnsureWidget<UISprite>(go, "Back");
    rarity = engine::kit::EnsureWidget<UISprite>(go, "Rarity");
    attribute = Widget<UISprite>(go, "Attribute");
    if (UISprite* white = Widget<UISprite>(go, "White_Spr"))
        white->SetAlpha(0);
    Show(Child(go, "Particle"), false);
    engine::kit::BindAddClick(go, this, &StarRewardItemCtr::ClickItem);
}

// Looks the id up among equipment, units and items in turn. The three checks are independent
// rather than an else chain, so a later match draws over an earlier one.
void StarRewardItemCtr::Init(int reward_id, int count) {
    rewardId = reward_id;
    isEquip = isUnit = isItem = false;
    // A cell can be filled again with another kind of reward. Badge and attribute are hidden up
    // front because only the branches below show them, and an item would otherwise keep a unit's
    // marks.
    if (rarity)
        Show(rarity->gameObject(), false);
    if (attribute)
        Show(attribute->gameObject(), false);
    const InitGameManager* holder = InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    if (holder) {
        const r_equip* equip = holder->EquipRow(reward_id);
        if (equip) {
            isEquip = true;
            // Equipment and unit badges sit at different spots and scales, so each branch sets
            // both instead of relying on what the cell showed before.
            if (rarity)
                rarity->transform()->SetLocalPosition({-44, 77, 0});
            if (icon) {
                if (scene)
                    scene->LoadSpriteEquip(std::to_string(reward_id), icon);
                icon->MakePixelPerfect();
                icon->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
            }
            if (const char* frame = EquipFrame(equip->rare); frame && back)
                back->SetSpriteName(frame);
            if (const char* mark = EquipRarity(equip->rare); mark && rarity) {
                rarity->SetSpriteName(mark);
                rarity->MakePixelPerfect();
                rarity->transform()->SetLocalScale({1, 1, 1});
                Show(rarity->gameObject(), true);
            }
        }
        const r_unit* unit = holder->UnitRow(reward_id);
        if (unit) {
            isUnit = true;
            if (rarity)
                rarity->transform()->SetLocalPosition({-70, 70, 0});
            if (icon) {
                if (scene)
                    scene->LoadSpriteCard_S(6, "Card_S", std::to_string(reward_id), icon);
                icon->MakePixelPerfect();
                icon->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
            }
            if (back)
                back->SetSpriteName("s_card_bg_" + std::to_string(unit->rare_type));
            if (const char* mark = UnitRarity(unit->rare_type); mark && rarity) {
                rarity->SetSpriteName(mark);
                rarity->MakePixelPerfect();
                rarity->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
                Show(rarity->gameObject(), true);
            }
            if (attribute) {
                // Attribute sprites are named by the enum's number, so renumbering the enum would
                // pick other sprites.
                attribute->SetSpriteName(std::to_string(static_cast<int>(unit->attribute)));
                Show(attribute->gameObject(), true);
            }
        }
        const r_main_inventory_item* item = holder->ItemRow(reward_id);
        if (item) {
            isItem = true;
            if (icon && scene)
                scene->LoadSpriteItem(std::to_string(reward_id), icon);
            if (back)
                back->SetSpriteName("reward_frame1");
        }
    }
    // Written even when the id matched no table.
    if (countLabel)
        countLabel->SetText(std::to_string(count));
}

void StarRewardItemCtr::ClickItem(engine::GameObject* /*clicked*/) {
    if (!isEquip && !isUnit && !isItem)
        return;
    // The click effect plays for every known reward, including the equipment and units that stop
    // just below.
    EffectManager::Click(gameObject());
    // Equipment and unit rewards open no detail.
    if (!isItem)
        return;
    const InitGameManager* holder = InitGameManager::Ins();
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!holder || !prefabs || !prefabs->PF_ItemDetailInfo)
        return;
    const r_main_inventory_item* item = holder->ItemRow(rewardId);
    if (!item)
        return;
    // The row is copied before the popup is made, so filling it doesn't depend on the pointer into
    // the master data.
    const r_main_inventory_item shown = *item;
    detail = engine::Instantiate(*prefabs->PF_ItemDetailInfo, transform());
    if (!detail)
        return;
    detail->transform()->SetLocalScale({1, 1, 1});
    // World position, not local: the popup is a child of this cell, and a local zero would place
    // it over whichever slot was clicked.
    detail->transform()->SetPosition({0, 0, 0});
    if (auto* popup = engine::kit::EnsureWidget<PF_ItemDetailInfo_Ctr>(detail.get(), ""))
        popup->InitPopup(shown);
}

void StarRewardPanelCtr::Awake() {
    engine::GameObject* go = gameObject();
    for (int i = 0; i < 3; ++i) {
        StarRewardSlot& slot = slots[i];
        // Object names count from 1 and slots from 0: slots[0] is "Item1" and goes with marker
        // "star1".
        slot.root = Child(go, "Panel/Grid/Item" + std::to_string(i + 1));
        slot.starCountLabel = Widget<UILabel>(slot.root, "StarRequire/Label");
        slot.getButton = Widget<UISprite>(slot.root, "GetRewardButton");
        slot.getLabel = Widget<UILabel>(slot.root, "GetRewardButton/Label");
        slot.seal = Child(slot.root, "SealSprite");
        slot.takenMark = Child(slot.root, "GetRewardButton_GetComplete");
        if (engine::GameObject* itemObject = Child(slot.root, "Star_RewardItem")) {
            // A component already on the template is reused; adding another would put two on the
            // same object.
            slot.item = itemObject->GetComponent<StarRewardItemCtr>();
            if (!slot.item)
                slot.item = itemObject->AddComponent<StarRewardItemCtr>();
        }
        if (slot.getButton) {
            slot.getButton->SetSpriteName("reward_btn_b");
            // The index is captured by value, so each button keeps its own 0, 1 or 2 after the
            // loop ends.
            engine::kit::BindAddClick(slot.getButton->gameObject(), this,
                                      [i](StarRewardPanelCtr* me) { me->ClickGetReward(i); });
        }
        engine::GameObject* marker = Child(go, "GuagePanel/Stars/star" + std::to_string(i + 1));
        starMarkers[i] = marker ? marker->GetComponent<UISprite>() : nullptr;
        starMarkerLabels[i] = Widget<UILabel>(marker, "Label");
    }
    titleLabel = Widget<UILabel>(go, "Panel/Title");
    starCountLabel = Widget<UILabel>(go, "Panel/StarCount");
    gauge = Widget<UISprite>(go, "GuagePanel/Guage");
    blackBG = Child(go, "BlackBG");
    if (blackBG)
        engine::kit::BindAddClick(blackBG, this, &StarRewardPanelCtr::ClickCloseButton);
    // Hidden only after the widgets are found and bound; Init turns the panel on.
    go->SetActive(false);
}

void StarRewardPanelCtr::Fill(const r_continent& continent, const std::vector<r_star_reward>& rewards,
                              const std::vector<p_star_reward>& playerRewards, int collected, int total) {
    if (titleLabel)
        titleLabel->SetText(continent.continent_name);
    // The tags colour only the collected part: 12 of 30 becomes "[fffc00]12[-]/30", with a yellow
    // 12.
    if (starCountLabel)
        starCountLabel->SetText("[fffc00]" + std::to_string(collected) + "[-]/" + std::to_string(total));
    std::array<int, 3> needs{};
    int largest = 0;
    for (int i = 0; i < 3; ++i) {
        StarRewardSlot& slot = slots[i];
        slot.collected = collected;
        if (static_cast<size_t>(i) >= rewards.size())
            continue;
        slot.reward = rewards[i];
        // Cleared before the search, so a refill without a matching row doesn't keep the earlier
        // player state.
        slot.player.reset();
        for (const p_star_reward& row : playerRewards) {
            // Matched by star count alone, so the caller should pass only rows of this continent
            // and mode. Rows with the same count would resolve to the first.
            if (row.reward_star_count == rewards[i].reward_star_count) {
                slot.player = row;
                break;
            }
        }
        // Called once reward, player and collected are all in place, as SetSlot reads the three
        // from the slot.
        SetSlot(slot);
        needs[i] = rewards[i].reward_star_count;
        largest = std::max(largest, needs[i]);
    }
    // A second loop, because a marker's place depends on the largest count, known only after every
    // reward has been seen.
    for (int i = 0; i < 3; ++i) {
        if (!starMarkers[i] || static_cast<size_t>(i) >= rewards.size())
            continue;
        starMarkers[i]->transform()->SetLocalPosition({world::StarMarkerX(needs[i], largest), 0, 0});
        if (starMarkerLabels[i])
            starMarkerLabels[i]->SetText(std::to_string(needs[i]));
        // Reaching the count exactly is enough: with needs of 10, 20 and 30 and 20 stars
        // collected, the first two markers get "area_star_L" and the third "area_star_L_b".
        starMarkers[i]->SetSpriteName(collected < needs[i] ? "area_star_L_b" : "area_star_L");
    }
    if (gauge)
        gauge->SetFillAmount(world::StarGaugeFill(collected, largest));
}

// Draws a slot from its stored data. The reward must be set, since it is dereferenced without a
// check; Fill assigns it just before and ShowHeldRows skips slots without one.
void StarRewardPanelCtr::SetSlot(StarRewardSlot& slot) {
    if (slot.starCountLabel)
        slot.starCountLabel->SetText(std::to_string(slot.reward->reward_star_count));
    if (slot.item)
        slot.item->Init(*slot.reward);
    // A missing player row is passed on as null, so the look is still decided in one place. The
    // seal always gets a value, while takenMark, getButton and active are optional, and an empty
    // one leaves its widget unchanged.
    const world::RewardSlotLook look =
        world::StarRewardSlotLook(slot.player ? &*slot.player : nullptr, slot.collected);
    Show(slot.seal, look.seal);
    if (look.takenMark)
        Show(slot.takenMark, *look.takenMark);
    if (look.getButton && slot.getButton)
        Show(slot.getButton->gameObject(), *look.getButton);
    if (look.active && slot.getButton) {
        const bool active = *look.active;
        slot.getButton->SetSpriteName(active ? "reward_btn" : "reward_btn_b");
        if (UILabel* label = slot.getLabel) {
            label->SetText(TextTranslator::GetText("COMMON_GETREWARD_TITLE"));
            label->applyGradient = true;
            label->gradientTop = active ? kActiveTop : kGreyTop;
            label->gradientBottom = active ? kActiveBottom : kGreyBottom;
            label->effectStyle = active ? UILabel::Effect::Shadow : UILabel::Effect::None;
            // The grey look uses no effect, so the shadow colour matters only for the active one.
            if (active)
                label->effectColor = kActiveShadow;
        }
    }
}

// Refreshes the contents only: no back handler, sound, opening effect or activation, so a closed
// panel stays closed.
void StarRewardPanelCtr::InitRewardAfter(const r_continent& continent,
                                         const std::vector<r_star_reward>& rewards,
                                         const std::vector<p_star_reward>& playerRewards, int collected,
                                         int total) {
    Fill(continent, rewards, playerRewards, collected, total);
}

void StarRewardPanelCtr::Init(const r_continent& continent, const std::vector<r_star_reward>& rewards,
                              const std::vector<p_star_reward>& playerRewards, int collected, int total) {
    // Filled before it is activated, so the previous continent's rewards are not what appears
    // first.
    Fill(continent, rewards, playerRewards, collected, total);
    BackOn(kBackName, &StarRewardPanelCtr::ClickCloseButton);
    gameObject()->SetActive(true);
    SoundManager::PlayEffect(922012);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(gameObject(), 0.5f);
}

void StarRewardPanelCtr::ClickCloseButton(engine::GameObject* /*clicked*/) {
    SoundManager::PlayEffect(922001);
    // The back handler goes at once, before the closing effect, so back no longer leads here while
    // the panel animates.
    BackOff(kBackName);
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        HidePanel();
        return;
    }
    // Hiding is left to the effect's callback, since deactivating the panel right away would leave
    // nothing to animate. Without a popup manager it is hidden directly above.
    StartCoroutine(popups->PopupCloseEffect(gameObject(), [this] { HidePanel(); }));
}

void StarRewardPanelCtr::HidePanel() {
    gameObject()->SetActive(false);
}

// Starts the claim for one slot. A click on a slot with no reward or no player row is ignored.
void StarRewardPanelCtr::ClickGetReward(int index) {
    StarRewardSlot& slot = slots[index];
    if (!slot.player || !slot.reward)
        return;
    // The click stays bound whatever the button looks like, so this check, not the grey sprite,
    // stops a claim for an unfinished or already taken reward.
    if (world::ShownStarRewardState(*slot.player, slot.collected) != StarRewardState::COMPLETION)
        return;
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions)
        return;
    // Copied because the slot may be refilled before the reply comes; the notification must carry
    // the reward that was claimed.
    const r_star_reward reward = *slot.reward;
    // Holds just the reward copy and not the panel, so it can still post after the panel is gone.
    // The lost-reply handler does touch the panel and is therefore wrapped in WhileAlive.
    auto finish = [reward] {
        if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
            bus->PostNotification(MainStoryEventType::GET_STAR_REWARD_FINISH, nullptr, {reward});
    };
    missions->GetStarReward(
        *slot.player, finish,
        // The reply was lost: the rows read again say whether the server gave the step, and a step it
        // gave is shown as a given one is.
        engine::kit::WhileAlive(this, [index, finish](StarRewardPanelCtr* panel) {
            // Must come before the check, which reads the player row this call has just replaced.
            // If the row now reads RECEIVE_REWARD, the end is posted as for a normal reply; if it
            // still reads COMPLETION, nothing is posted and the reward can be claimed again.
            panel->ShowHeldRows();
            const StarRewardSlot& shown = panel->slots[index];
            if (shown.player && world::ShownStarRewardState(*shown.player, shown.collected) ==
                                    StarRewardState::RECEIVE_REWARD)
                finish();
        }));
}

// Redraws from the mission manager's rows, keeping each slot's reward and the collected count from
// the last Fill.
void StarRewardPanelCtr::ShowHeldRows() {
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions)
        return;
    for (StarRewardSlot& slot : slots) {
        if (!slot.reward)
            continue;
        slot.player.reset();
        for (const p_star_reward& row : missions->GetPlayerStarRewardList()) {
            // The held list isn't narrowed by a caller as Fill's is, so the continent is compared
            // along with the star count.
            if (row.continent_id == slot.reward->continent_id &&
                row.reward_star_count == slot.reward->reward_star_count) {
                slot.player = row;
                break;
            }
        }
        // Drawn even when no row was found; the slot then takes the look for a missing player row.
        SetSlot(slot);
    }
}
