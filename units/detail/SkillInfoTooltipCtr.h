// The skill tooltip shown while a skill icon is held: the skill's name and explanation at a level,
// what each further level adds (reached levels bright, the others grey), its cool time or kind, and
// up to three status effects of that level. And the small panel that lists a skill's level texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/master/SkillRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

struct MasterTables;

namespace skill_texts {
// The text of a level row's explanation ("<stem>_<level>").
std::string LevelText(const r_skill_level& row);
// "Normal" for a normal attack, "PASSIVE"'s text for a passive skill, else the cool time in seconds.
std::string CoolTimeText(const r_skill& skill, const r_skill_level* level);

const r_skill_level* LevelRow(const MasterTables& tables, int skillId, int level);
// The skill-icon atlas on the object's sprite, the skill id as sprite name.
void ShowSkillIcon(engine::GameObject* go, int skillId);
}  // namespace skill_texts

class PF_Skill_Info_Ctr : public engine::Component {
  public:
    // The icon of a status effect: the name of its define (the id in decimal for one the battle does
    // not know). The battle's table is handed over by the client's wiring.
    static std::function<std::string(int buffId)>& BuffIconName();

    void Awake() override;
    // Fills, places and shows the tooltip for the skill whose id is the icon sprite's name.
    void Init_PF_Skill_Info(engine::GameObject* icon, int level);
    void OnClickClose(engine::GameObject* clicked);
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    engine::Ref<engine::GameObject> icon_;
    int skillId_ = 0;
};

class Dictionary_Skill_Level_Info : public engine::Component {
  public:
    void Awake() override;
    // Level 1 first; its row has no line.
    void SetData(const std::vector<const r_skill_level*>& rows);

    std::vector<engine::Ref<engine::GameObject>> infoObj;  // one line object per label
    engine::Ref<engine::GameObject> infoBG;

  private:
    engine::Ref<engine::GameObject> bgSprite_;
    int rows_ = 0;
};
