/*
 * Shows one team of the book with its four members, up to five reward steps, the total level and
 * the claim button. SetData copies the r_team row, FindTeam looks up the player's p_team for it,
 * and the display is rebuilt from those two. OnTap starts a claim and sets claimRunning_;
 * GetSuccess or ClaimFailed clears it and refreshes the button. After a success the player record
 * is read again before SetData redraws, because team_ is a copy.
 */
#include "units/book/Dictionary_Platoon_List_Ctr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/book/BookRules.h"
#include "units/book/DictionaryDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/detail/DetailParts.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

const MasterTables& Dictionary_Platoon_List_Ctr::Tables() const {
    return detail_parts::TablesOr(tables);
}

void Dictionary_Platoon_List_Ctr::BindParts() {
    // The digit in "BG1" to "BG4" is what OnTap uses to find the member, so these names are part
    // of the logic.
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "Unit" + std::to_string(slot) + "/BG" + std::to_string(slot);
        engine::kit::BindClick(engine::kit::Child(gameObject(), name), this,
                               &Dictionary_Platoon_List_Ctr::OnTap);
    }
    engine::kit::BindClick(engine::kit::Child(gameObject(), "GetRewardBtn"), this,
                           &Dictionary_Platoon_List_Ctr::OnTap);
    for (int step = 1; step <= 5; ++step)
        engine::kit::BindClick(
            engine::kit::Child(gameObject(), "reward" + std::to_string(step) + "/RewardBG"), this,
            &Dictionary_Platoon_List_Ctr::OnStepTap);
    // Kept: the icon moves under the buff step it belongs to.
    buffIcon_ = engine::kit::Child(gameObject(), "BuffIcon");
    engine::kit::BindClick(buffIcon_.get(), this, &Dictionary_Platoon_List_Ctr::OnStepTap);
}

// Works out the step from the parent's name, since each step's tap area has the same name.
// "reward3" gives '3' - '1' = 2, so team_rewards[2] is opened. The buff icon works the same way,
// because SetData moves it under its step.
void Dictionary_Platoon_List_Ctr::OnStepTap(GameObject* tapped) {
    if (!tapped || !row_)
        return;
    engine::Transform* parent = tapped->transform()->parent();
    const std::string name = parent ? parent->gameObject()->name() : std::string();
    int index = 0;
    // The length check comes before name[6] is read, and the digit range keeps the index within
    // the five rewards. Any other name leaves the index at 0.
    if (name.size() == 7 && name.starts_with("reward") && name[6] >= '1' && name[6] <= '5')
        index = name[6] - '1';
    DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins();
    if (!scene)
        return;
    // The buff step opens the team's buff, an item step the item's detail.
    const int reward = row_->team_rewards[static_cast<size_t>(index)];
    if (reward == 2000 || tapped->name() == "BuffIcon") {
        scene->BuffInfoPopup(*row_);
        return;
    }
    const r_main_inventory_item* item = Tables().ItemRow(reward);
    if (RefItemDetailInfo* popup = scene->refItemDetailInfo())
        popup->InitPopup(item);
}

const r_unit* Dictionary_Platoon_List_Ctr::tmpGetUnitData(int unit_id) const {
    return book::TeamUnit(Tables(), unit_id);
}

// Cleared first, so a team without a player record leaves team_ empty and not holding the previous
// team's. The copy does not follow later changes in p_Team_List, so this must run again after a
// claim.
void Dictionary_Platoon_List_Ctr::FindTeam() {
    team_.reset();
    if (const UnitDataManager* units = UnitDataManager::Ins(); units && row_) {
        for (const p_team& team : units->p_Team_List) {
            if (team.team_id == row_->team_id)
                team_ = team;
        }
    }
}

namespace {

const engine::Color kClaimedStep{0.706f, 0.706f, 0.706f, 1.0f};
constexpr int kLastStepItem = 760001;

// A claimed step's level label greys and its amount loses its outline.
void MarkClaimed(GameObject* step) {
    if (auto* level = engine::kit::LabelAt(step, "Level/txt"))
        level->SetColor(kClaimedStep);
    if (auto* amount = engine::kit::LabelAt(step, "Amount"))
        amount->effectStyle = engine::UILabel::Effect::None;
}

// Ties a birth_rare_type to the two sprites of a member slot: rareSprite for the "Rare" badge and
// frame for the background.
struct RarityFrames {
    int rare;
    const char* rareSprite;
    const char* frame;
};
constexpr RarityFrames kRarityFrames[] = {{1, "shop_card_frame_n_1", "shop_card_frame_n"},
                                          {2, "shop_card_frame_r_1", "shop_card_frame_r"},
                                          {3, "shop_card_frame_sr_1", "shop_card_frame_sr"},
                                          {4, "shop_card_frame_ssr_1", "shop_card_frame_ssr"},
                                          {5, "shop_card_frame_ur_1", "shop_card_frame_ur"}};

}  // namespace

// Fills one member slot; slotNumber counts from 1, as in the name "BG1". Without a unit the slot
// is hidden and nothing is added to shownUnits_, so that list can be shorter than four.
void Dictionary_Platoon_List_Ctr::SetChar(GameObject* slot, const r_unit* unit, int slotNumber) {
    if (!slot)
        return;
    slot->SetActive(unit != nullptr);
    if (!unit)
        return;
    shownUnits_.push_back(*unit);
    const UnitDataManager* units = UnitDataManager::Ins();
    // An empty list for the reference below to bind to when there is no UnitDataManager; each
    // member then counts as not owned.
    const std::vector<p_unit> none;
    const std::vector<p_unit>& owned = units ? units->p_Unit_List : none;
    const p_unit* same = book::MemberUnit(owned, unit->unit_id);
    if (GameObject* card = engine::kit::Child(slot, "Unit")) {
        card->transform()->SetLocalPosition({0, 20, 0});
        card->transform()->SetLocalScale({0.42f, 0.42f, 0.42f});
        SceneManager* scenes = SceneManager::Ins();
        if (auto* sprite = card->GetComponent<engine::UISprite>(); sprite && scenes) {
            // A held unit with link above 0 gets the "Card_C_L" picture, anything else the plain
            // "Card_C".
            const bool linked = same && same->link > 0;
            scenes->StartCoroutine(scenes->LoadSpriteCard_C(linked ? 8 : 2, linked ? "Card_C_L" : "Card_C",
                                                            std::to_string(unit->unit_id), sprite));
        }
    }
    engine::kit::SetLabel(slot, "name", unit->name);
    for (const RarityFrames& frames : kRarityFrames) {
        if (frames.rare != unit->birth_rare_type)
            continue;
        engine::kit::SetSprite(slot, "Rare", frames.rareSprite);
        engine::kit::SetSprite(slot, "BG" + std::to_string(slotNumber), frames.frame);
    }
    if (const auto attribute = UnitCardCtr::AttributeSprite(unit->attribute))
        engine::kit::SetSprite(slot, "Attribute", *attribute);
    // Compares origin_id and not unit_id, so holding another unit of the same origin is enough to
    // lift the disabled panel.
    const bool ownsOrigin = std::any_of(
        owned.begin(), owned.end(), [unit](const p_unit& held) { return held.origin_id == unit->origin_id; });
    engine::kit::Show(slot, "Disabled_Panel", !ownsOrigin);
}

void Dictionary_Platoon_List_Ctr::SetData(const r_team& row) {
    Parts();
    // GetSuccess passes *row_ itself, so this may assign the row to itself. It has to come before
    // FindTeam, which matches on row_->team_id.
    row_ = row;
    FindTeam();
    GameObject* root = gameObject();
    engine::kit::SetLabel(root, "team_name", row.team_name);
    // These are appended to below and in SetChar, so without clearing them a redraw would list
    // everything twice.
    rewards_.clear();
    shownUnits_.clear();
    memberCount_ = 0;
    // A team without its player record has claimed nothing and has its buff off.
    const int claimed = team_ ? team_->reward_amount : 0;
    int steps = 0;
    // One loop covers both arrays: indexes 0 to 3 have a member and a reward, index 4 a reward
    // alone.
    for (size_t i = 0; i < 5; ++i) {
        if (i < 4) {
            const int member = row.team_units[i];
            // Counts the ids set in the row, even if no unit row is found for one, and so sets the
            // full length of the level gauge.
            if (member > 0)
                ++memberCount_;
            SetChar(engine::kit::Child(root, "Unit" + std::to_string(i + 1)), tmpGetUnitData(member),
                    static_cast<int>(i) + 1);
        }
        const int id = row.team_rewards[i];
        GameObject* step = engine::kit::Child(root, "reward" + std::to_string(i + 1));
        if (id <= 0)
            continue;
        // Counts the filled rewards. The code after the loop hides everything from this count on,
        // so it relies on the rewards being packed from the front without gaps.
        ++steps;
        rewards_.emplace_back(id, row.team_reward_counts[i], false);
        if (!step)
            continue;
        step->SetActive(true);
        engine::kit::Show(root, "icon_point/point" + std::to_string(i + 1), true);
        engine::kit::SetLabel(step, "Level/txt", "Lv." + std::to_string(row.team_reward_levels[i]));
        // reward_amount is the number of steps already claimed: with 2, indexes 0 and 1 are marked
        // and index 2 is not.
        const bool isClaimed = static_cast<int>(i) < claimed;
        engine::kit::Show(step, "Disabled_Panel", isClaimed);
        if (isClaimed)
            MarkClaimed(step);
        if (id <= 9999) {
            if (GameObject* icon = buffIcon_.get()) {
                // The single buff icon is moved under this step, and OnStepTap later reads the
                // step from that parent. The position is zeroed after the move to centre it there.
                icon->transform()->SetParent(step->transform(), false);
                icon->transform()->SetLocalPosition({0, 0, 0});
            }
            engine::kit::Show(step, "Icon", false);
            engine::kit::Show(step, "Amount", false);
        } else {
            engine::kit::SetSprite(step, "Icon", std::to_string(id));
            engine::kit::Show(step, "Amount", true);
            engine::kit::SetLabel(step, "Amount", std::to_string(row.team_reward_counts[i]));
        }
    }
    // The slot after the last step shows the team's final item; it stays in sight only behind five steps.
    if (GameObject* last = engine::kit::Child(root, "reward" + std::to_string(steps + 1))) {
        if (SceneManager* scenes = SceneManager::Ins()) {
            if (auto* icon = engine::kit::Widget<engine::UISprite>(last, "Icon"))
                scenes->LoadSpriteItem(std::to_string(kLastStepItem), icon);
        }
        engine::kit::Show(last, "Disabled_Panel", steps < claimed);
        engine::kit::Show(last, "Amount", false);
    }
    for (int i = steps; i < 5; ++i) {
        engine::kit::Show(root, "reward" + std::to_string(i + 1), false);
        engine::kit::Show(root, "icon_point/point" + std::to_string(i + 1), false);
    }
    for (const char* gauge : {"reward_guage", "reward_guage_back"}) {
        // One stretch of 150 between neighbouring steps: five steps give 600, a single step gives
        // 0.
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(root, gauge))
            sprite->SetWidth(150 * steps - 150);
    }

    const UnitDataManager* units = UnitDataManager::Ins();
    totalLevel_ = units ? book::TotalLevel(row, units->p_Unit_List) : 0;
    engine::kit::SetLabel(root, "txt_total_level", "Lv." + std::to_string(totalLevel_));
    if (GameObject* gauge = engine::kit::Child(root, "reward_guage")) {
        if (auto* sprite = gauge->GetComponent<engine::UISprite>())
            sprite->SetFillAmount(memberCount_ > 0 ? static_cast<float>(totalLevel_) / (memberCount_ * 100.0f)
                                                   : 0.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        engine::kit::SetSprite(root, "icon_point/point" + std::to_string(i + 1),
                               totalLevel_ >= row.team_reward_levels[i] ? "point_1" : "point_b");
    }
    // Comes last because it uses the team_ and totalLevel_ worked out above.
    CheckGetBtn();
}

// Decides whether a claim is possible and makes the button's sprite, colours and collider agree
// with it. It must be called again after any change to claimRunning_, team_ or totalLevel_.
void Dictionary_Platoon_List_Ctr::CheckGetBtn() {
    const int claimed = team_ ? team_->reward_amount : 0;
    claimEnabled_ = row_ && !claimRunning_ && book::CanClaim(*row_, claimed, totalLevel_);
    GameObject* button = engine::kit::Child(gameObject(), "GetRewardBtn");
    if (!button)
        return;
    engine::kit::SetSprite(button, "", claimEnabled_ ? "btn_basic_7" : "btn_basic_8");
    if (auto* label = engine::kit::LabelAt(button, "Label")) {
        label->applyGradient = true;
        label->gradientTop = claimEnabled_ ? engine::Color{0.916f, 0.886f, 0.945f, 1}
                                           : engine::Color{0.761f, 0.761f, 0.761f, 1};
        label->gradientBottom = claimEnabled_ ? engine::Color{0.737f, 0.698f, 0.902f, 1}
                                              : engine::Color{0.561f, 0.561f, 0.561f, 1};
        label->effectColor = claimEnabled_ ? engine::Color{0.114f, 0.063f, 0.235f, 1}
                                           : engine::Color{0.125f, 0.125f, 0.125f, 1};
    }
    // With the collider off the button takes no taps; OnTap still checks claimEnabled_ itself.
    if (auto* collider = button->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(claimEnabled_);
}

void Dictionary_Platoon_List_Ctr::OnTap(GameObject* tapped) {
    if (!tapped || !row_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    const std::string& name = tapped->name();
    if (name.size() == 3 && name.starts_with("BG") && name[2] >= '1' && name[2] <= '4') {
        // "BG3" gives slot 2, counted from 0 as team_units is.
        const int slot = name[2] - '1';
        const r_unit* member = tmpGetUnitData(row_->team_units[static_cast<size_t>(slot)]);
        DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins();
        if (!member || !scene)
            return;
        if (List02_Page_Ctr* list = scene->list02_Page_Ctr())
            list->SetSelectedChar(this, slot);
        // Rebuilt on each tap because the entries point into shownUnits_. They are valid only
        // until SetData clears and refills that list.
        browse_.clear();
        for (const r_unit& shown : shownUnits_)
            browse_.push_back(&shown);
        scene->OpenUnitInfo(*member, browse_);
        return;
    }
    if (name == "GetRewardBtn") {
        // One claim at a time: the button stays off until the answer.
        if (!claimEnabled_ || claimRunning_)
            return;
        // Remembered before the request, since the count may have moved on when the answer
        // arrives. GetSuccess needs the old value as the start of the claimed range.
        claimFirstStep_ = team_ ? team_->reward_amount : 0;
        // Set before CheckGetBtn, which reads it to switch the button off.
        claimRunning_ = true;
        CheckGetBtn();
        if (DictionaryDataManager* manager = DictionaryDataManager::Ins())
            StartCoroutine(
                manager->Get_p_platoon_reward(row_->team_id, engine::Ref<Dictionary_Platoon_List_Ctr>(this)));
    }
}

// Finishes a claim. The flag is cleared first so that the redraw at the end can enable the button
// again, and FindTeam fetches the new claimed count. If it went from 1 to 3, the popup is given 1
// and 3 as its range.
void Dictionary_Platoon_List_Ctr::GetSuccess(int code) {
    claimRunning_ = false;
    FindTeam();
    lastClaimCode_ = code;
    lastClaimItems_ = row_ ? book::ClaimedItems(*row_, claimFirstStep_, team_ ? team_->reward_amount : 0)
                           : std::vector<RewardItemInfo>{};
    if (row_) {
        if (DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins())
            scene->InitRewardPopup(*row_, claimFirstStep_, team_ ? team_->reward_amount : 0, code);
        SetData(*row_);
    }
}

// Keeps the shown data and refreshes just the button, which comes back on if the steps can still
// be claimed.
void Dictionary_Platoon_List_Ctr::ClaimFailed() {
    claimRunning_ = false;
    CheckGetBtn();
}
