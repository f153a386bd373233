#include "units/book/TeamBuffDetailInfo.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;
using popup_parts::ChildAt;

std::string TeamBuffDetailInfo::ConditionText(const r_team& row) {
    // A team without a buff step names no level.
    std::string level;
    for (size_t i = 0; i < row.team_rewards.size(); ++i) {
        if (row.team_rewards[i] == 2000) {
            level = std::to_string(row.team_reward_levels[i]);
            break;
        }
    }
    return "'" + row.team_name + "' " + TextTranslator::GetText("DICTIONARY_TOTAL_LEVEL") + "." + level +
           " " + TextTranslator::GetText("ACHIEVE");
}

std::string TeamBuffDetailInfo::BuffText(const r_team& row) {
    std::string text;
    for (size_t k = 0; k < 3; ++k) {
        const int code = row.team_buffs[k];
        if (k > 0)
            text += "\n";
        const std::string name = code != 0 ? TextTranslator::GetStatName(code) : std::string();
        const std::string value =
            code != 0 ? TextTranslator::FormatStatValue(code, static_cast<float>(row.team_buff_values[k]))
                      : std::string();
        text += name + " +" + value + " " + TextTranslator::GetText("VALUE_UP");
    }
    return text;
}

void TeamBuffDetailInfo::InitPopup(const std::optional<r_team>& row, const std::optional<p_team>& record) {
    if (!found_) {
        found_ = true;
        detail_parts::OnClick(ChildAt(gameObject(), "BlackBg"), this, &TeamBuffDetailInfo::ClosePopup);
    }
    if (!row)
        return;
    std::optional<p_team> team = record;
    if (!team) {
        if (const UnitDataManager* units = UnitDataManager::Ins()) {
            for (const p_team& held : units->p_Team_List) {
                if (held.team_id == row->team_id)
                    team = held;
            }
        }
    }
    if (SceneManager* sm = SceneManager::Ins()) {
        engine::Ref<TeamBuffDetailInfo> self(this);
        sm->AddBackAction({this, "ClosePopup", [self](GameObject*) {
                               if (auto* me = self.get())
                                   me->ClosePopup(nullptr);
                           }});
    }
    GameObject* root = gameObject();
    detail_parts::SetText(root, "Popup/ConditionPanel/Explanation", ConditionText(*row));
    detail_parts::SetText(root, "Popup/BuffPanel/Explanation", BuffText(*row));
    const bool on = team && team->buff_on;
    const engine::Color off(180 / 255.0f, 181 / 255.0f, 201 / 255.0f, 1);
    if (auto* label = popup_parts::LabelAt(root, "Popup/ConditionPanel/Explanation"))
        label->SetColor(on ? engine::Color(244 / 255.0f, 244 / 255.0f, 1, 1) : off);
    if (auto* label = popup_parts::LabelAt(root, "Popup/BuffPanel/Explanation"))
        label->SetColor(on ? engine::Color(56 / 255.0f, 228 / 255.0f, 190 / 255.0f, 1) : off);
    detail_parts::SetShown(root, "Popup/ConditionPanel/Complete", on);
    detail_parts::SetShown(root, "Popup/ConditionPanel/Noget", !on);
    detail_parts::SetShown(root, "Popup/BuffPanel/On", on);
    detail_parts::SetShown(root, "Popup/BuffPanel/Off", !on);
    root->SetActive(true);
    // The panel unfolds over its dim layer; the effect plays the opening sound.
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->PopupOpenEffect(root, 0.7f, ChildAt(root, "Popup"), ChildAt(root, "BlackBg"));
    } else {
        PopUpManager::PlaySound(PopUpManager::OPEN_POPUP);
    }
}

void TeamBuffDetailInfo::ClosePopup(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(this, "ClosePopup");
    GameObject* root = gameObject();
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        root->SetActive(false);
        return;
    }
    engine::Ref<GameObject> shown(root);
    StartCoroutine(popups->PopupCloseEffect(
        root,
        [shown] {
            if (shown)
                shown->SetActive(false);
        },
        ChildAt(root, "Popup"), ChildAt(root, "BlackBg")));
}
