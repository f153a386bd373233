#include "units/book/Dictionary_Platoon_List_Ctr.h"

#include "app/popup/PopUpManager.h"
#include "data/InitGameManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/book/BookRules.h"
#include "units/book/DictionaryDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;
using popup_parts::ChildAt;

const MasterTables& Dictionary_Platoon_List_Ctr::Tables() const {
    return detail_parts::TablesOr(tables);
}

void Dictionary_Platoon_List_Ctr::Bind() {
    if (bound_)
        return;
    bound_ = true;
    engine::Ref<Dictionary_Platoon_List_Ctr> self(this);
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "Unit" + std::to_string(slot) + "/BG" + std::to_string(slot);
        detail_parts::OnClick(ChildAt(gameObject(), name), this, &Dictionary_Platoon_List_Ctr::OnTap);
    }
    detail_parts::OnClick(ChildAt(gameObject(), "GetRewardBtn"), this, &Dictionary_Platoon_List_Ctr::OnTap);
    for (int step = 1; step <= 5; ++step)
        detail_parts::OnClick(ChildAt(gameObject(), "reward" + std::to_string(step) + "/RewardBG"), this,
                              &Dictionary_Platoon_List_Ctr::OnStepTap);
    // Kept: the icon moves under the buff step it belongs to.
    buffIcon_ = ChildAt(gameObject(), "BuffIcon");
    detail_parts::OnClick(buffIcon_.get(), this, &Dictionary_Platoon_List_Ctr::OnStepTap);
}

void Dictionary_Platoon_List_Ctr::OnStepTap(GameObject* tapped) {
    if (!tapped || !row_)
        return;
    engine::Transform* parent = tapped->transform()->parent();
    const std::string name = parent ? parent->gameObject()->name() : std::string();
    int index = 0;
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
    const r_main_inventory_item* item = nullptr;
    for (const r_main_inventory_item& row : Tables().RefMainInventoryItem) {
        if (row.item_id == reward) {
            item = &row;
            break;
        }
    }
    if (RefItemDetailInfo* popup = scene->refItemDetailInfo())
        popup->InitPopup(item);
}

const r_unit* Dictionary_Platoon_List_Ctr::tmpGetUnitData(int unit_id) const {
    return book::TeamUnit(Tables().data_r_unit_list, unit_id);
}

void Dictionary_Platoon_List_Ctr::FindTeam() {
    team_.reset();
    if (const UnitDataManager* units = UnitDataManager::Ins(); units && row_) {
        for (const p_team& team : units->p_Team_List) {
            if (team.team_id == row_->team_id)
                team_ = team;
        }
    }
}

void Dictionary_Platoon_List_Ctr::SetData(const r_team& row) {
    Bind();
    row_ = row;
    FindTeam();
    GameObject* root = gameObject();
    detail_parts::SetText(root, "team_name", row.team_name);
    rewards_.clear();
    shownUnits_.clear();
    memberCount_ = 0;
    // A team without its player record has claimed nothing and has its buff off.
    const int claimed = team_ ? team_->reward_amount : 0;
    int steps = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (i < 4) {
            const int member = row.team_units[i];
            if (member > 0)
                ++memberCount_;
            GameObject* slot = ChildAt(root, "Unit" + std::to_string(i + 1));
            const r_unit* unit = tmpGetUnitData(member);
            if (slot)
                slot->SetActive(unit != nullptr);
            if (unit) {
                shownUnits_.push_back(*unit);
                detail_parts::SetText(slot, "name", unit->name);
                const UnitDataManager* units = UnitDataManager::Ins();
                const bool owned = units && book::MemberUnit(units->p_Unit_List, member) != nullptr;
                detail_parts::SetShown(slot, "Disabled_Panel", !owned);
            }
        }
        const int id = row.team_rewards[i];
        GameObject* step = ChildAt(root, "reward" + std::to_string(i + 1));
        if (id <= 0)
            continue;
        ++steps;
        rewards_.emplace_back(id, row.team_reward_counts[i], false);
        if (!step)
            continue;
        step->SetActive(true);
        detail_parts::SetText(step, "Level/txt", "Lv." + std::to_string(row.team_reward_levels[i]));
        const bool isClaimed = static_cast<int>(i) < claimed;
        detail_parts::SetShown(step, "Disabled_Panel", isClaimed);
        if (id <= 9999) {
            if (GameObject* icon = buffIcon_.get()) {
                icon->transform()->SetParent(step->transform(), false);
                icon->transform()->SetLocalPosition({0, 0, 0});
            }
            detail_parts::SetShown(step, "Icon", false);
            detail_parts::SetShown(step, "Amount", false);
        } else {
            detail_parts::SetSprite(step, "Icon", std::to_string(id));
            detail_parts::SetShown(step, "Amount", true);
            detail_parts::SetText(step, "Amount", std::to_string(row.team_reward_counts[i]));
        }
    }
    for (int i = steps; i < 5; ++i)
        detail_parts::SetShown(root, "reward" + std::to_string(i + 1), false);

    const UnitDataManager* units = UnitDataManager::Ins();
    totalLevel_ = units ? book::TotalLevel(row, units->p_Unit_List) : 0;
    detail_parts::SetText(root, "txt_total_level", "Lv." + std::to_string(totalLevel_));
    if (GameObject* gauge = ChildAt(root, "reward_guage")) {
        if (auto* sprite = gauge->GetComponent<engine::UISprite>())
            sprite->SetFillAmount(memberCount_ > 0 ? static_cast<float>(totalLevel_) / (memberCount_ * 100.0f)
                                                   : 0.0f);
    }
    for (size_t i = 0; i < 4; ++i) {
        detail_parts::SetSprite(root, "icon_point/point" + std::to_string(i + 1),
                                totalLevel_ >= row.team_reward_levels[i] ? "point_1" : "point_b");
    }
    CheckGetBtn();
}

void Dictionary_Platoon_List_Ctr::CheckGetBtn() {
    const int claimed = team_ ? team_->reward_amount : 0;
    claimEnabled_ = row_ && !claimRunning_ && book::CanClaim(*row_, claimed, totalLevel_);
    GameObject* button = ChildAt(gameObject(), "GetRewardBtn");
    if (!button)
        return;
    detail_parts::SetSprite(button, "", claimEnabled_ ? "btn_basic_7" : "btn_basic_8");
    if (auto* collider = button->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(claimEnabled_);
}

void Dictionary_Platoon_List_Ctr::OnTap(GameObject* tapped) {
    if (!tapped || !row_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    const std::string& name = tapped->name();
    if (name.size() == 3 && name.starts_with("BG") && name[2] >= '1' && name[2] <= '4') {
        const int slot = name[2] - '1';
        const r_unit* member = tmpGetUnitData(row_->team_units[static_cast<size_t>(slot)]);
        DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins();
        if (!member || !scene)
            return;
        if (List02_Page_Ctr* list = scene->list02_Page_Ctr())
            list->SetSelectedChar(this, slot);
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
        claimFirstStep_ = team_ ? team_->reward_amount : 0;
        claimRunning_ = true;
        CheckGetBtn();
        if (DictionaryDataManager* manager = DictionaryDataManager::Ins())
            StartCoroutine(
                manager->Get_p_platoon_reward(row_->team_id, engine::Ref<Dictionary_Platoon_List_Ctr>(this)));
    }
}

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

void Dictionary_Platoon_List_Ctr::ClaimFailed() {
    claimRunning_ = false;
    CheckGetBtn();
}
