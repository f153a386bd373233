/*
 * Fills the popup from a unit row and tears it down on close. Awake binds the taps; InitData then
 * stores the unit and its skill rows, which ClickSkill reads later, so a skill tap that comes
 * before InitData finds no row and does nothing. InitData shows either the still picture or the
 * animated figure, depending on whether the picture has an atlas. The back action that InitData
 * registers is taken off again in ClosePopup under the same key.
 */
#include "battle/prep/PF_EnemyInfo_PopupCtr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyRules.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;

namespace {

const std::string kCloseAction = "PF_EnemyInfo_PopupCtr.ClosePopup";
// The position of a name here is also the index into skills_ and into the ids in InitData, so the
// order must stay skill 1, 2, 3.
constexpr std::array<const char*, 3> kSkillIcons = {"skillSpr_1", "skillSpr_2", "skillSpr_3"};

}  // namespace

// The handlers get the popup passed in by WhileAlive instead of capturing it, so a tap that
// arrives after the popup is gone does not reach a dead object.
void PF_EnemyInfo_PopupCtr::Awake() {
    if (GameObject* bg = engine::kit::Child(gameObject(), "BlackBG")) {
        engine::kit::OnClick(bg, engine::kit::WhileAlive(this, [](PF_EnemyInfo_PopupCtr* c, GameObject* b) {
                                 c->ClosePopup(b);
                             }));
    }
    for (const char* path : kSkillIcons) {
        if (GameObject* icon = engine::kit::Child(gameObject(), path)) {
            engine::kit::OnClick(
                icon, engine::kit::WhileAlive(
                          this, [](PF_EnemyInfo_PopupCtr* c, GameObject* b) { c->ClickSkill(b); }));
        }
    }
}

void PF_EnemyInfo_PopupCtr::InitData(const r_unit& unit, int level) {
    unit_ = unit;
    PopUpManager::PlaySound(922012);
    if (auto* name = engine::kit::LabelAt(gameObject(), "unitNameTxt"))
        name->SetText(TextTranslator::GetText(unit.name_tk));
    if (auto* lv = engine::kit::LabelAt(gameObject(), "unitLvTxt"))
        lv->SetText("Lv." + std::to_string(level));
    // A value outside the table leaves the template's sprite.
    if (std::string s = ready_rules::AttributeSprite(static_cast<int>(unit.attribute)); !s.empty())
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "attribteSpr"))
            sprite->SetSpriteName(s);
    if (std::string s = ready_rules::BranchSprite(unit.branch); !s.empty())
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "branchSpr"))
            sprite->SetSpriteName(s);

    SceneManager* sm = SceneManager::Ins();
    InitGameManager* holder = InitGameManager::Ins();
    const std::array<int, 3> ids = {unit.skill_1_id, unit.skill_2_id, unit.skill_3_id};
    for (size_t k = 0; k < ids.size(); ++k) {
        // Cleared first, so that a second InitData for another enemy cannot keep the previous
        // enemy's skill when the new id has no row.
        skills_[k].reset();
        if (const r_skill* row = holder ? holder->SkillRow(ids[k]) : nullptr)
            skills_[k] = *row;
        GameObject* icon = engine::kit::Child(gameObject(), kSkillIcons[k]);
        // An icon needs both a positive id and a found row; with ids 7, 0, 0 and a row for 7, only
        // the first icon stays visible.
        const bool shown = ids[k] > 0 && skills_[k].has_value();
        if (icon)
            icon->SetActive(shown);
        if (shown && sm)
            sm->LoadNormalSprBundle(SceneManager::SprBundleKind::SKILL_ICON, ids[k],
                                    engine::kit::Widget<engine::UISprite>(icon, ""), true);
    }

    engine::UISprite* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "bossSpr");
    if (picture && sm)
        sm->LoadNormalSprBundle(SceneManager::SprBundleKind::ENEMY_INFO, unit.origin_id, picture, true);
    GameObject* figureObject = engine::kit::Child(gameObject(), "spineUnitCtr");
    // The atlas, looked at once right after the load call, decides between the two views. Each
    // branch also hides the other view, so filling the popup again leaves no stale one behind.
    if (picture && picture->atlas()) {
        if (figureObject)
            figureObject->SetActive(false);
        picture->gameObject()->SetActive(true);
    } else {
        if (picture)
            picture->gameObject()->SetActive(false);
        if (figureObject) {
            figureObject->SetActive(true);
            auto* figure = figureObject->GetComponent<SpineUnitCtr>();
            // An existing component is reused, so repeated calls do not stack a second one on the
            // object.
            if (!figure)
                figure = figureObject->AddComponent<SpineUnitCtr>();
            figure->SetSpineUnit(unit, "GUI", 0.24f, "");
            auto* panel = gameObject()->GetComponent<engine::UIPanel>();
            // One above the popup's own panel, so the figure is drawn over it: a panel at 10 gives
            // 11, no panel gives 1. The circle effect gets the same order.
            const int order = (panel ? panel->sortingOrder : 0) + 1;
            figure->SetSkeletonAnimationOrder(order);
            if (GameObject* circle = engine::kit::Child(gameObject(), "circleEffect"))
                if (EffectManager* effects = EffectManager::Ins())
                    effects->EffectLayerSetting(circle, order);
        }
        SetUnit();
    }
    if (sm) {
        BackOn(kCloseAction, [](PF_EnemyInfo_PopupCtr* c, GameObject* b) { c->ClosePopup(b); });
    }
}

std::string PF_EnemyInfo_PopupCtr::SkinFor(int unitId) {
    // Subtracting ten times the ten-thousands part leaves the thousands digit: 13204 gives 13 - 1
    // * 10 = 3, hence "Char_3".
    switch (unitId / 1000 - (unitId / 10000) * 10) {
        case 4:
            return "Char_4";
        case 3:
            return "Char_3";
        case 2:
            return "Char_2";
        default:
            return "Char_1";
    }
}

void PF_EnemyInfo_PopupCtr::SetUnit() {
    GameObject* side = engine::kit::Child(gameObject(), "skAni");
    auto* animation = side ? side->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!animation)
        return;
    // The skin name must be set before Initialize(true), which rebuilds the skeleton with it, and
    // the animation after, since a rebuild drops the running one.
    animation->initialSkinName = SkinFor(unit_.unit_id);
    animation->Initialize(true);
    animation->SetAnimation(0, "Idle", true);
}

void PF_EnemyInfo_PopupCtr::ClickSkill(GameObject* touched) {
    const std::string name = touched ? touched->name() : std::string();
    // Every name but the first two icons' selects index 2, a missing object included; the check
    // below then stops if that slot holds no skill.
    const size_t k = name == kSkillIcons[0] ? 0 : name == kSkillIcons[1] ? 1 : 2;
    if (!skills_[k])
        return;
    if (auto& open = PrepServices::Ins().openSkillDetails)
        open(engine::kit::Child(gameObject(), "skillPopup"), skills_[k]->skill_id, unit_);
}

void PF_EnemyInfo_PopupCtr::ClosePopup(GameObject*) {
    PopUpManager::PlaySound(922006);
    // The back action goes before the object does, so a later back press does not call into a
    // destroyed popup.
    BackOff(kCloseAction);
    engine::Object::Destroy(gameObject());
}
