/*
 * Fills two skill displays: a tooltip for one skill icon and a panel listing a skill's level
 * texts. The tooltip takes the skill id from the icon's sprite name, looks up the skill and its
 * level row in the master tables, writes the labels and effect lines, then places and activates
 * itself. The panel is handed its rows in level order and sizes itself to their number. Both get
 * their level texts from the helpers in skill_texts, which hold no state. The one shared value is
 * the replaceable function that names effect icons.
 */
#include "units/detail/SkillInfoTooltipCtr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;

namespace skill_texts {

std::string LevelText(const r_skill_level& row) {
    return TextTranslator::GetText(row.explanation_tk + "_" + std::to_string(row.skill_level));
}

// A missing level row counts as a cool time of 0, so the skill's kind is shown instead of a
// number.
std::string CoolTimeText(const r_skill& skill, const r_skill_level* level) {
    const int cool = level ? level->cool_time : 0;
    if (cool == 0)
        return skill.skill_type == 250001 ? std::string("Normal") : TextTranslator::GetText("PASSIVE");
    return std::to_string(cool) + TextTranslator::GetText("CARDINVEN_SKILL_SECONE");
}

// Scans the whole table, skipping null entries. The result points at a row the tables own, so it
// must not outlive them; nullptr means the skill has no such level.
const r_skill_level* LevelRow(const MasterTables& tables, int skillId, int level) {
    for (const auto& row : tables.data_r_skill_level)
        if (row && row->skill_id == skillId && row->skill_level == level)
            return row.get();
    return nullptr;
}

void ShowSkillIcon(GameObject* go, int skillId) {
    auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr;
    if (!sprite)
        return;
    // Without a scene manager only the sprite name changes and the sprite keeps the atlas it
    // already has.
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadNormalSprBundle(SceneManager::SprBundleKind::SKILL_ICON, skillId, sprite, true);
    else
        sprite->SetSpriteName(std::to_string(skillId));
}

}  // namespace skill_texts

// Returns a reference to one static function, so assigning to the result changes the icon names
// for all tooltips. Until then an id such as 12 gives the sprite name "12".
std::function<std::string(int)>& PF_Skill_Info_Ctr::BuffIconName() {
    static std::function<std::string(int)> name = [](int id) { return std::to_string(id); };
    return name;
}

void PF_Skill_Info_Ctr::Awake() {}

void PF_Skill_Info_Ctr::Init_PF_Skill_Info(GameObject* icon, int level) {
    icon_ = icon;
    // A missing or non-numeric sprite name gives 0. If the tables have no skill for the id, the
    // text labels keep what they had, but the tooltip is still placed and shown.
    skillId_ = std::atoi(engine::kit::SpriteName(icon, "").c_str());
    const MasterTables& t = detail_parts::TablesOr(tables);
    const r_skill* skill = t.SkillRow(skillId_);
    const r_skill_level* row = skill_texts::LevelRow(t, skillId_, level);
    GameObject* root = gameObject();
    if (skill) {
        engine::kit::SetLabel(root, "Top_Panel/Skill_Info",
                              "[222634]" + Common::GetSkillExplanation(*skill, level));
        engine::kit::SetLabel(root, "Skill_Name", "[f3f2ff]" + TextTranslator::GetText(skill->skill_name_tk));
        // One line per further level, by level (the table may list a skill's levels in another
        // order); position 0 (level 1) has none.
        std::vector<const r_skill_level*> levels;
        for (const auto& r : t.data_r_skill_level)
            if (r && r->skill_id == skillId_)
                levels.push_back(r.get());
        std::stable_sort(levels.begin(), levels.end(), [](const r_skill_level* a, const r_skill_level* b) {
            return a->skill_level < b->skill_level;
        });
        std::string up = "[d8dced][" + TextTranslator::GetText("SKILL_UPGRADE") + "]\n";
        // Position p stands for level p + 1, which relies on the levels running from 1 without
        // gaps. With level 3 and five rows, p = 1 and 2 give bright "+2" and "+3", while p = 3 and
        // 4 give grey "+4" and "+5".
        for (size_t p = 1; p < levels.size(); ++p)
            up += std::string(static_cast<int>(p) < level ? "[d8dced]" : "[a6a6a6]") + "+" +
                  std::to_string(p + 1) + ":" + skill_texts::LevelText(*levels[p]) + "\n";
        engine::kit::SetLabel(root, "Skill_Up_Info/Label", up);
        engine::kit::SetLabel(root, "Cool_Time_Label", skill_texts::CoolTimeText(*skill, row));
    }
    // Without a level row the ids are 0, which hides all three effect lines. An id already used by
    // an earlier line is hidden too: ids 7, 7, 9 show Buff1 and Buff3.
    const int b1 = row ? row->buff1_id : 0, b2 = row ? row->buff2_id : 0, b3 = row ? row->buff3_id : 0;
    const struct {
        const char* path;
        int id;
        bool shown;
        const std::shared_ptr<r_buff>* buff;
    } lines[] = {{"Buff1", b1, b1 > 0, row ? &row->buff1 : nullptr},
                 {"Buff2", b2, b2 > 0 && b2 != b1, row ? &row->buff2 : nullptr},
                 {"Buff3", b3, b3 > 0 && b3 != b1 && b3 != b2, row ? &row->buff3 : nullptr}};
    for (const auto& line : lines) {
        GameObject* go = engine::kit::Child(root, line.path);
        if (!go)
            continue;
        go->SetActive(line.shown);
        if (!line.shown)
            continue;
        // An id without its buff row still gets a line: the icon comes from the id, the panel and
        // colours are those of a debuff, and both texts are empty.
        const r_buff* buff = line.buff ? line.buff->get() : nullptr;
        const bool up = buff && buff->buff_type == 1;
        engine::kit::SetSprite(go, "BackSprite", up ? "buff_ef_panel" : "debuff_ef_panel");
        engine::kit::SetSprite(go, "Sprite", BuffIconName()(line.id));
        if (auto* name = engine::kit::LabelAt(go, "LabelName")) {
            name->SetColor(up ? engine::Color(211 / 255.0f, 235 / 255.0f, 236 / 255.0f, 1)
                              : engine::Color(254 / 255.0f, 222 / 255.0f, 222 / 255.0f, 1));
            name->SetText(buff ? buff->name.str() : std::string());
        }
        if (auto* text = engine::kit::LabelAt(go, "Label")) {
            text->SetColor(up ? engine::Color(103 / 255.0f, 179 / 255.0f, 237 / 255.0f, 1)
                              : engine::Color(241 / 255.0f, 168 / 255.0f, 168 / 255.0f, 1));
            text->SetText(buff ? buff->explanation.str() : std::string());
        }
    }
    // Beside the icon when there are effects to read, else above it; whatever the caller set.
    if (b1 > 0 || b2 > 0 || b3 > 0) {
        // Translate adds to the current position, so the reset to the origin keeps the offset the
        // same however often this runs.
        transform()->SetPosition({0, 0, 0});
        transform()->Translate(engine::Vector3{220, 75.6f, 0});
    } else {
        transform()->SetLocalPosition({0, 350, 0});
    }
    gameObject()->SetActive(true);
}

void PF_Skill_Info_Ctr::OnClickClose(GameObject*) {
    PopUpManager::PlaySound(922001);
    // The object is destroyed, not hidden, so the next tooltip needs a new one.
    engine::Destroy(gameObject());
}

void Dictionary_Skill_Level_Info::Awake() {
    bgSprite_ = gameObject();
}

void Dictionary_Skill_Level_Info::SetData(const std::vector<const r_skill_level*>& rows) {
    // SetData may run before Awake has set this, for instance on an object that was never active.
    if (!bgSprite_)
        bgSprite_ = gameObject();
    const int n = static_cast<int>(rows.size());
    rows_ = n;
    if (n == 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Each row adds 40 to both heights: five rows give 560 for infoBG and 180 for the panel's own
    // sprite.
    if (auto* bg = infoBG ? infoBG->GetComponent<engine::UIWidget>() : nullptr)
        bg->SetHeight(n * 40 + 360);
    if (auto* own = bgSprite_->GetComponent<engine::UIWidget>())
        own->SetHeight(n * 40 - 20);
    for (size_t i = 0; i < infoObj.size(); ++i) {
        GameObject* line = infoObj[i].get();
        if (!line)
            continue;
        const bool shown = static_cast<int>(i) + 1 < n;
        line->SetActive(shown);
        if (shown && rows[i + 1])
            if (auto* label = line->GetComponent<engine::UILabel>())
                label->SetText(skill_texts::LevelText(*rows[i + 1]));
    }
    gameObject()->SetActive(true);
}
