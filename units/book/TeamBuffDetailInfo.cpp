/*
 * Builds the two texts of a team's buff popup and shows them in an "on" or "off" look. InitPopup
 * settles which player record applies, takes its buff flag and derives colours and marks from that
 * one value. The text builders are static and read just the master row, so they work without an
 * open popup. ClosePopup takes off the back entry and hides the popup once the closing effect is
 * done.
 */
#include "units/book/TeamBuffDetailInfo.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;

// A team "Alpha" with rewards 10, 2000 and levels 30, 50 gets the level 50: the line is the quoted
// name, the total level text, ".50" and the achieve text.
std::string TeamBuffDetailInfo::ConditionText(const r_team& row) {
    // A team without a buff step names no level.
    std::string level;
    for (size_t i = 0; i < row.team_rewards.size(); ++i) {
        // The two arrays run in parallel, so the index of the reward also picks its level. The
        // first buff step wins.
        if (row.team_rewards[i] == 2000) {
            level = std::to_string(row.team_reward_levels[i]);
            break;
        }
    }
    return "'" + row.team_name + "' " + TextTranslator::GetText("DICTIONARY_TOTAL_LEVEL") + "." + level +
           " " + TextTranslator::GetText("ACHIEVE");
}

// The three entries are joined by two line breaks, whatever they hold. The break is added before
// the code is checked, so codes 11, 0, 12 give a text line, an empty line and a text line.
std::string TeamBuffDetailInfo::BuffText(const r_team& row) {
    std::string text;
    for (size_t k = 0; k < 3; ++k) {
        const int code = row.team_buffs[k];
        if (k > 0)
            text += "\n";
        // An entry without a code keeps its line, empty, so the others stay in their places; a bare
        // " + 증가" would read as a bonus of nothing.
        if (code == 0)
            continue;
        text += TextTranslator::GetStatName(code) + " +" +
                TextTranslator::FormatStatValue(code, static_cast<float>(row.team_buff_values[k])) + " " +
                TextTranslator::GetText("VALUE_UP");
    }
    return text;
}

void TeamBuffDetailInfo::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "BlackBg"), this,
                           &TeamBuffDetailInfo::ClosePopup);
}

void TeamBuffDetailInfo::InitPopup(const std::optional<r_team>& row, const std::optional<p_team>& record) {
    Parts();
    if (!row)
        return;
    // The caller's record has precedence. The player's team list is searched by team_id only when
    // none was passed, and a team found in neither place counts as having its buff off.
    std::optional<p_team> team = record;
    if (!team) {
        if (const UnitDataManager* units = UnitDataManager::Ins()) {
            for (const p_team& held : units->p_Team_List) {
                if (held.team_id == row->team_id)
                    team = held;
            }
        }
    }
    BackOn("ClosePopup", [](TeamBuffDetailInfo* me, GameObject*) { me->ClosePopup(nullptr); });
    GameObject* root = gameObject();
    engine::kit::SetLabel(root, "Popup/ConditionPanel/Explanation", ConditionText(*row));
    engine::kit::SetLabel(root, "Popup/BuffPanel/Explanation", BuffText(*row));
    // Text colours and the four marks all follow this value, so the condition panel and the buff
    // panel cannot disagree.
    const bool on = team && team->buff_on;
    const engine::Color off(180 / 255.0f, 181 / 255.0f, 201 / 255.0f, 1);
    if (auto* label = engine::kit::LabelAt(root, "Popup/ConditionPanel/Explanation"))
        label->SetColor(on ? engine::Color(244 / 255.0f, 244 / 255.0f, 1, 1) : off);
    if (auto* label = engine::kit::LabelAt(root, "Popup/BuffPanel/Explanation"))
        label->SetColor(on ? engine::Color(56 / 255.0f, 228 / 255.0f, 190 / 255.0f, 1) : off);
    engine::kit::Show(root, "Popup/ConditionPanel/Complete", on);
    engine::kit::Show(root, "Popup/ConditionPanel/Noget", !on);
    engine::kit::Show(root, "Popup/BuffPanel/On", on);
    engine::kit::Show(root, "Popup/BuffPanel/Off", !on);
    root->SetActive(true);
    // The panel unfolds over its dim layer; the effect plays the opening sound.
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->PopupOpenEffect(root, 0.7f, engine::kit::Child(root, "Popup"),
                                engine::kit::Child(root, "BlackBg"));
    } else {
        // Without the popup manager there is no opening effect to play the sound, so it is played
        // here.
        PopUpManager::PlaySound(PopUpManager::OPEN_POPUP);
    }
}

void TeamBuffDetailInfo::ClosePopup(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    BackOff("ClosePopup");
    GameObject* root = gameObject();
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) {
        root->SetActive(false);
        return;
    }
    // The closing effect outlasts this call, so the callback holds a Ref and tests it before
    // hiding: the popup may be gone by then.
    engine::Ref<GameObject> shown(root);
    StartCoroutine(popups->PopupCloseEffect(
        root,
        [shown] {
            if (shown)
                shown->SetActive(false);
        },
        engine::kit::Child(root, "Popup"), engine::kit::Child(root, "BlackBg")));
}
