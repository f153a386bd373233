/*
 * Fills the labels, stars and cards of one owned unit and moves its views by position, not by
 * activating them: a view counts as hidden when it is parked to the side. Awake caches the child
 * objects and binds the two buttons, so it has to run before the page is filled. Both buttons go
 * through Switch, which compares the wanted tab with view_ and hands the sliding to SceneManager's
 * page tween.
 */
#include "units/detail/UnitInfoPage_Ctr.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIProgressBar.h"
#include "units/detail/DetailParts.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

// Distances are in the local units of the page, times in seconds. The slide distance is cast to
// int where the tween is started.
constexpr float kSlideDistance = 1500;
constexpr float kSlideSeconds = 0.3f;
constexpr float kIncomingDelay = 0.1f;
const engine::Vector3 kShownView{0, -200, 0};
// Differs from the shown position in x alone, so a parked view comes in along a horizontal line.
const engine::Vector3 kParkedView{800, -200, 0};

void Place(GameObject* go, engine::Vector3 at) {
    if (go)
        go->transform()->SetLocalPosition(at);
}

// Lets a missing view be passed to the page tween as a null transform instead of being
// dereferenced here.
engine::Transform* TransformOf(GameObject* go) {
    return go ? go->transform() : nullptr;
}

// Adds the card component when the object does not have it yet, so a bare prefab instance works as
// well.
void ShowCard(GameObject* card, const p_unit& unit) {
    if (!card)
        return;
    auto* ctr = card->GetComponent<UnitCardCtr>();
    if (!ctr)
        ctr = card->AddComponent<UnitCardCtr>();
    ctr->Update_Player_L_Card(unit);
}

}  // namespace

void UnitInfoPage_Ctr::Awake() {
    GameObject* root = gameObject();
    infoTab_ = engine::kit::Child(root, "Info_Tab");
    skillTab_ = engine::kit::Child(root, "Skill_Tab");
    equTab_ = engine::kit::Child(root, "Equ_Tab");
    buttonSet_ = engine::kit::Child(root, "Button_Set");
    fullCard_ = engine::kit::Child(root, "FullView_PF_UnitCard_L");
    engine::kit::BindClick(engine::kit::Child(root, "Button_Set/Skill_Button"), this,
                           &UnitInfoPage_Ctr::Click_Skill_Button);
    engine::kit::BindClick(engine::kit::Child(root, "Button_Set/Equ_Button"), this,
                           &UnitInfoPage_Ctr::Click_Equ_Button);
}

float UnitInfoPage_Ctr::LevelProgress(const MasterTables& tables, const p_unit& unit) {
    // The last level depends on the rarity: rare_type 3 gives 3 * 5 + 15 = 30, and a unit at level
    // 30 or above has a full bar. Testing this first also avoids asking for a row beyond the last
    // level.
    if (unit.unit_level >= unit.rare_type * 5 + 15)
        return 1.0f;
    const r_unit_need_exp* need = tables.NeedExpRow(unit.unit_level);
    const r_unit_need_exp* next = tables.NeedExpRow(unit.unit_level + 1);
    if (!need || !next) {
        engine::Debug::LogWarning("UnitInfoPage_Ctr: no exp rows for level " +
                                  std::to_string(unit.unit_level));
        return 0.0f;
    }
    // Equal thresholds would make the divisor below zero.
    if (next->need_exp == need->need_exp)
        return 0.0f;
    // Both rows hold total exp, so the level's start is subtracted on both sides: 1200 exp between
    // 1000 and 1500 gives 200 / 500 = 0.4. The result is not clamped; exp outside the two
    // thresholds gives a value below 0 or above 1.
    return static_cast<float>(static_cast<double>(unit.unit_exp - need->need_exp) /
                              static_cast<double>(next->need_exp - need->need_exp));
}

void UnitInfoPage_Ctr::Update_UnitInfoPage_Ctr(const p_unit& unit, bool fullView) {
    unit_ = unit;
    view_ = UnitInfoPageTab::FULL_VIEW_CARD;
    // Every view gets a fixed position, so whatever an earlier switch left behind is overwritten.
    // The parked card keeps its own height of 90 and moves only in x.
    if (fullView) {
        Place(fullCard_.get(), {0, 90, 0});
        Place(equTab_.get(), kParkedView);
        Place(skillTab_.get(), kParkedView);
    } else {
        Place(fullCard_.get(), {800, 90, 0});
        Place(equTab_.get(), kParkedView);
        Place(skillTab_.get(), kShownView);
        Place(buttonSet_.get(), {0, 8, 0});
    }
    GameObject* info = infoTab_.get();
    ShowCard(fullCard_.get(), unit);
    ShowCard(engine::kit::Child(info, "PF_UnitCard_L"), unit);
    engine::kit::SetLabel(info, "Name_Label", unit.name);
    engine::kit::SetLabel(info, "Level_Label", "Lv. " + std::to_string(unit.unit_level));
    if (GameObject* bar = engine::kit::Child(info, "Level_Progress")) {
        if (auto* progress = bar->GetComponent<engine::UIProgressBar>())
            progress->SetValue(LevelProgress(detail_parts::TablesOr(tables), unit));
    }
    // All six stars are set each time, so a lower rarity also switches off the stars of the
    // previous unit: rare_type 4 shows Rare1 to Rare4 and hides the other two.
    for (int star = 1; star <= 6; ++star)
        engine::kit::Show(info, "Rare/Rare" + std::to_string(star), star <= unit.rare_type);
    const std::pair<const char*, int> stats[] = {
        {"Hp", unit.hp},
        {"Atk", unit.attack},
        {"Def", unit.defence},
        {"Cri", unit.critical},
        {"CriDmg", unit.critical_damage},
        {"Dodge", unit.dodge},
        {"Acc", unit.accuracy},
        {"EfAcc", unit.effect_accuracy},
        {"EfIm", unit.effect_immunity},
    };
    for (const auto& [part, value] : stats)
        engine::kit::SetLabel(info, std::string(part) + "/Figure_Label", engine::FormatNumber(value, "N0"));
    GameObject* skills = skillTab_.get();
    engine::kit::SetLabel(skills, "LeaderSection/Explain_Label",
                          TextTranslator::GetText("LEADER_EXPLAIN_EXAMPLE"));
    const std::pair<const char*, int> sections[] = {{"SkillSection/Skill1_Info", unit.skill_1_id},
                                                    {"SkillSection/Skill2_Info", unit.skill_2_id}};
    // A skill id of 0 means an empty slot; the two children are shown in opposition so that
    // exactly one of them is visible.
    for (const auto& [section, skill] : sections) {
        engine::kit::Show(skills, std::string(section) + "/SkillInfo", skill != 0);
        engine::kit::Show(skills, std::string(section) + "/NoSkill_Label", skill == 0);
    }
}

// Shared by both buttons. The click sound comes before the check, so pressing the button of the
// current tab is still heard but moves nothing.
void UnitInfoPage_Ctr::Switch(UnitInfoPageTab to) {
    PopUpManager::PlaySound(922001);
    if (view_ == to)
        return;
    SceneManager* sm = SceneManager::Ins();
    // With two tabs, the one that is not wanted is the outgoing one. FULL_VIEW_CARD is not a valid
    // argument here, as it would be treated like EQU.
    GameObject* incoming = to == UnitInfoPageTab::SKILL ? skillTab_.get() : equTab_.get();
    GameObject* outgoing = to == UnitInfoPageTab::SKILL ? equTab_.get() : skillTab_.get();
    if (view_ == UnitInfoPageTab::FULL_VIEW_CARD) {
        // The card slides away alone; the chosen view is put in place under it at once.
        if (sm)
            StartCoroutine(sm->Tween_Page(TransformOf(fullCard_.get()), kIncomingDelay, nullptr,
                                          static_cast<int>(kSlideDistance), kSlideSeconds));
        Place(incoming, kShownView);
        // The other view is parked explicitly, because leaving the card view runs no tween that
        // would carry it out.
        Place(outgoing, kParkedView);
        Place(buttonSet_.get(), {0, 8, 0});
    } else if (sm) {
        // Going from one tab to the other moves both in a single tween, the old one out and the
        // new one in.
        StartCoroutine(sm->Tween_Page(TransformOf(outgoing), kIncomingDelay, TransformOf(incoming),
                                      static_cast<int>(kSlideDistance), kSlideSeconds));
    }
    // Set at once, while the slide may still be running, so a second press on the same button does
    // not start it again.
    view_ = to;
}

void UnitInfoPage_Ctr::Click_Skill_Button(GameObject*) {
    Switch(UnitInfoPageTab::SKILL);
}

void UnitInfoPage_Ctr::Click_Equ_Button(GameObject*) {
    Switch(UnitInfoPageTab::EQU);
}
