/*
 * Takes either an owned unit or a master row, keeps its own copy, and draws three icon and level
 * pairs from it. At most one of the two copies is set, and the press handler and the tooltip
 * routine branch on which one it is. The first call looks up the child objects and binds the press
 * handlers, so the lookup has to come before any drawing. A press starts a delayed routine in
 * hold_; the release stops it and then either hides the tooltip or opens the detail popup.
 */
#include "units/detail/UnitInfoPageSkillCtr.h"

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/detail/DetailParts.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"

using engine::GameObject;

// The tables pointer is passed on at each fetch, so a change to this component's tables reaches
// the popup the next time it is used. Null when the child or its component is absent.
Skill_Details_Info_Ctr* UnitInfoPageSkillCtr::detailsPopup() const {
    auto* popup = popup_ ? popup_->GetComponent<Skill_Details_Info_Ctr>() : nullptr;
    if (popup)
        popup->tables = tables;
    return popup;
}

void UnitInfoPageSkillCtr::FindParts() {
    // The first icon doubles as the mark that the lookup is done, so later Init calls neither
    // search again nor rebind the handlers.
    if (icons_[0])
        return;
    GameObject* root = gameObject();
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "Skill" + std::to_string(i + 1);
        icons_[i] = engine::kit::Child(root, slot + "/SpriteSkill");
        labels_[i] = engine::kit::Child(root, slot + "/Label");
        if (GameObject* icon = icons_[i].get())
            engine::UIEventListener::Get(icon)->onPress =
                engine::kit::WhileAlive(this, [](UnitInfoPageSkillCtr* me, GameObject* go, bool pressed) {
                    me->OnPressSkillIcon(go, pressed);
                });
    }
    popup_ = engine::kit::Child(root, "Skill_Details_Info");
    // The popup needs the way back to this page because it calls Init again after a level-up.
    if (Skill_Details_Info_Ctr* popup = detailsPopup())
        popup->SetUnitInfoPageSkillCtr(this);
}

void UnitInfoPageSkillCtr::ShowIcon(int index, int skillId, int level) {
    skill_texts::ShowSkillIcon(icons_[index].get(), skillId);
    if (auto* label = labels_[index] ? labels_[index]->GetComponent<engine::UILabel>() : nullptr)
        label->SetText("Lv." + std::to_string(level));
}

void UnitInfoPageSkillCtr::RefreshSkills() {
    const p_unit& u = *unit_;
    ShowIcon(0, u.skill_1_id, u.skill_1_lv);
    ShowIcon(1, u.skill_2_id, u.skill_2_lv);
    ShowIcon(2, u.skill_3_id, u.skill_3_lv);
}

void UnitInfoPageSkillCtr::ShowMasterSkills() {
    const r_unit& u = *master_;
    ShowIcon(0, u.skill_1_id, 1);
    ShowIcon(1, u.skill_2_id, 1);
    ShowIcon(2, u.skill_3_id, 1);
}

void UnitInfoPageSkillCtr::Appear() {
    detail_parts::AppearFromBelow(gameObject(), 100);
}

void UnitInfoPageSkillCtr::Init(const p_unit* unit, bool animate) {
    if (!unit)
        return;
    // The unit is copied, so the caller's object may go away afterwards. Clearing master_ keeps
    // the two sources exclusive, which the release handler relies on when it picks one.
    unit_ = *unit;
    master_.reset();
    FindParts();
    RefreshSkills();
    gameObject()->SetActive(true);
    if (animate)
        Appear();
}

void UnitInfoPageSkillCtr::init(const r_unit* unit) {
    if (!unit)
        return;
    unit_.reset();
    master_ = *unit;
    FindParts();
    ShowMasterSkills();
    gameObject()->SetActive(true);
    Appear();
}

// Handles both halves of a press. Whichever half arrives, the pending hold is stopped first, so a
// release within half a second cancels the tooltip before it appears.
void UnitInfoPageSkillCtr::OnPressSkillIcon(GameObject* icon, bool pressed) {
    hold_.Stop();
    if (pressed) {
        const SceneManager* sm = SceneManager::Ins();
        // The guild's boss sheet shows no tooltip.
        if (!sm || sm->s_currentScene != SceneManager::S_GUILD_SCENE)
            hold_ = StartCoroutine(SkillTooltipRoutine(engine::Ref<GameObject>(icon)));
        return;
    }
    // A visible tooltip means this release ends a long hold, so it closes the tooltip and does not
    // count as a tap on the popup.
    if (tooltip_ && tooltip_->activeSelf()) {
        tooltip_->SetActive(false);
        return;
    }
    Skill_Details_Info_Ctr* popup = detailsPopup();
    if (!popup)
        return;
    // An icon that is neither the first nor the second counts as the third, so slot stays within 0
    // to 2 for the arrays below.
    const int slot = icon == icons_[0].get() ? 0 : icon == icons_[1].get() ? 1 : 2;
    if (unit_) {
        const int ids[3] = {unit_->skill_1_id, unit_->skill_2_id, unit_->skill_3_id};
        const int levels[3] = {unit_->skill_1_lv, unit_->skill_2_lv, unit_->skill_3_lv};
        // The popup receives a pointer into this component's own copy, not to the caller's unit. A
        // later Init or init changes or clears what it points to.
        popup->SetSkill(ids[slot], levels[slot], &*unit_, nullptr, true);
    } else if (master_) {
        const int ids[3] = {master_->skill_1_id, master_->skill_2_id, master_->skill_3_id};
        popup->SetSkill(ids[slot], 0, nullptr, &*master_, true);
    }
}

engine::Routine UnitInfoPageSkillCtr::SkillTooltipRoutine(engine::Ref<GameObject> icon) {
    co_await engine::WaitForSeconds{0.5f};
    // The icon may have been destroyed during the wait; the Ref then tests as null and the routine
    // ends without touching it.
    if (!icon)
        co_return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // One tooltip object is created on first use and then moved from icon to icon; the release
    // handler hides it instead of destroying it.
    if (!tooltip_) {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_Info"));
        if (!shape)
            co_return;
        tooltip_ = engine::Instantiate(*shape, icon->transform());
    }
    tooltip_->transform()->SetParent(icon->transform(), false);
    tooltip_->transform()->SetLocalScale({1, 1, 1});
    // The level is found through the icon's sprite name, which is compared with the skill ids as
    // text. If the sprite is named 205 and skill_2_id is 205 with skill_2_lv 4, the tooltip gets
    // 4. A master unit or a name without a match keeps 1.
    int level = 1;
    if (unit_) {
        const std::string name = engine::kit::SpriteName(icon.get(), "");
        if (name == std::to_string(unit_->skill_1_id))
            level = unit_->skill_1_lv;
        else if (name == std::to_string(unit_->skill_2_id))
            level = unit_->skill_2_lv;
        else if (name == std::to_string(unit_->skill_3_id))
            level = unit_->skill_3_lv;
    }
    auto* tip = tooltip_->GetComponent<PF_Skill_Info_Ctr>();
    if (!tip)
        tip = tooltip_->AddComponent<PF_Skill_Info_Ctr>();
    tip->tables = tables;
    tip->Init_PF_Skill_Info(icon.get(), level);
    // Shown last, after parent, scale and content are set, so a reused tooltip does not appear
    // with the previous skill's text.
    tooltip_->SetActive(true);
}
