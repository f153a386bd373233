/*
 * Shows one star reward step as a box that can be claimed, and an area's name with its three stars
 * as a panel. The box's Init picks a look from the player's state, and ClickBox sends the claim to
 * MissionDataManager, whose answer comes back through SetReceived or, when the reply was lost,
 * through Init with the matching progress row. A click counts only while clickable_ is set, which
 * SetClaimable alone does.
 */
#include "world/story/StarRewardWidgets.h"
#include "engine/ui/ScreenKit.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "world/map/MissionDataManager.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

void StarRewardBoxCtr::Awake() {
    engine::kit::BindButtonClick(gameObject(), this, &StarRewardBoxCtr::ClickBox);
}

void StarRewardBoxCtr::Tint(bool white) {
    if (auto* sprite = gameObject()->GetComponent<engine::UISprite>())
        sprite->SetColor(white ? engine::Color::white : kGrey);
}

void StarRewardBoxCtr::Init(std::optional<r_star_reward> s, std::optional<p_star_reward> p) {
    step = std::move(s);
    player = std::move(p);
    // Cleared first because the empty and locked looks do not clear it; a box reused after a
    // claimable step would otherwise still accept clicks.
    clickable_ = false;
    if (!step) {
        SetEmpty();
        return;
    }
    // Written before the state is applied, since SetReceived replaces the number with its own
    // text.
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "StarRequire/Label"))
        label->SetText(std::to_string(step->reward_star_count));
    // A step without a progress row is shown as locked, with its star count still readable.
    if (!player) {
        SetLocked();
        return;
    }
    switch (player->state) {
        case StarRewardState::RECEIVE_REWARD:
            SetReceived();
            break;
        case StarRewardState::COMPLETION:
            SetClaimable();
            break;
        case StarRewardState::INCOMPLETION:
            SetLocked();
            break;
        default:  // a state the server may add later changes nothing
            break;
    }
}

void StarRewardBoxCtr::ClickBox(GameObject* /*clicked*/) {
    if (!clickable_ || !player)
        return;
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions)
        return;
    engine::Ref<StarRewardBoxCtr> self(this);
    missions->GetStarReward(
        *player, engine::kit::WhileAlive(this, [](StarRewardBoxCtr* box) { box->SetReceived(); }),
        // The reply was lost: the box shows the step as the progress read again holds it.
        [self] {
            // By now the box may be destroyed or refilled with a step that has no progress row.
            StarRewardBoxCtr* box = self.get();
            MissionDataManager* held = MissionDataManager::Ins();
            if (!box || !held || !box->player)
                return;
            const p_star_reward asked = *box->player;
            for (const p_star_reward& row : held->GetPlayerStarRewardList()) {
                // All three fields are needed: two steps of one continent, say at 10 and 20 stars,
                // differ only in the star count. If no row matches, the box stays as it is.
                if (row.continent_id == asked.continent_id && row.continent_type == asked.continent_type &&
                    row.reward_star_count == asked.reward_star_count) {
                    // Init takes its arguments by value, so the step is copied before the member
                    // is overwritten.
                    box->Init(box->step, row);
                    return;
                }
            }
        });
}

void StarRewardBoxCtr::SetEmpty() {
    Tint(false);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "StarRequire/Label"))
        label->SetText("");
}

void StarRewardBoxCtr::SetLocked() {
    Tint(false);
}

void StarRewardBoxCtr::SetClaimable() {
    Tint(true);
    clickable_ = true;
}

void StarRewardBoxCtr::SetReceived() {
    Tint(true);
    clickable_ = false;
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "StarRequire/Label"))
        label->SetText(TextTranslator::GetText("COMMON_GET_2"));
}

void StarRewardInfoPanelCtr::Awake() {
    engine::kit::BindButtonClick(engine::kit::Child(gameObject(), "CloseButton"), this,
                                 &StarRewardInfoPanelCtr::ClickClose);
    gameObject()->SetActive(false);
}

void StarRewardInfoPanelCtr::Init(const r_area& a, std::optional<p_area> p) {
    area = a;
    player = std::move(p);
    if (auto* title = engine::kit::Widget<engine::UILabel>(gameObject(), "Title"))
        title->SetText(a.area_name);
    // Without a progress record all three stars are shown as not earned.
    const int earned[3] = {player ? player->mission1 : 0, player ? player->mission2 : 0,
                           player ? player->mission3 : 0};
    // Index 0 fills Mission1. Only the value 1 lights a star, so 1, 0, 1 gives on, off, on.
    for (int k = 0; k < 3; ++k) {
        const std::string path = "Panel/Grid/Mission" + std::to_string(k + 1) + "/StarSlot";
        if (auto* star = engine::kit::Widget<engine::UISprite>(gameObject(), path))
            star->SetSpriteName(earned[k] == 1 ? kStarOn : kStarOff);
    }
    gameObject()->SetActive(true);
}

void StarRewardInfoPanelCtr::ClickClose(GameObject* /*clicked*/) {
    gameObject()->SetActive(false);
}
