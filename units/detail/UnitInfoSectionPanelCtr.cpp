/*
 * Shows a master unit on a full panel with figures, badge, stats, skills and a story view that
 * swaps with the stats. InitPanel is the entry: it finds the parts once, brings panels from an
 * interrupted animation back to their places and then fills everything from the stored copy. Two
 * layouts are supported, and hasSkillPart_ decides which handlers the skill slots get. biState_
 * records whether stats or story is up; the story button flips it and the illustration mode reads
 * it to restore the right panels. The hold, illustration and voice routines are kept in members so
 * that hiding the panel can stop them.
 */
#include "units/detail/UnitInfoSectionPanelCtr.h"

#include <algorithm>
#include <vector>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"

using engine::GameObject;

namespace {

// Distance of the story swap's slides in local units, used for moving out as well as in.
constexpr float kSlide = 100;

// A relative move that is undone when it ends, so the panel rests where it was.
void MoveAndReturn(GameObject* go, engine::Vector3 by, float seconds) {
    if (!go)
        return;
    // The completion callback may run after the object is gone, so it holds a Ref and checks it
    // instead of keeping the raw pointer.
    engine::Ref<GameObject> ref(go);
    // With a panel at x 0 and a move of -100, the tween ends at -100 and the callback adds 100
    // back, giving 0 again. Callers fade the panel out faster than it moves, so the jump back is
    // not seen.
    engine::DOLocalMove(go->transform(), go->transform()->localPosition() + by, seconds)
        ->OnComplete([ref, by] {
            if (ref)
                ref->transform()->SetLocalPosition(ref->transform()->localPosition() - by);
        });
}

// Slides in to its place from `offset` away.
engine::TweenPtr SlideIn(GameObject* go, engine::Vector3 offset, float seconds) {
    // The current position is taken as the goal, so the object must be at rest when this is
    // called; in the middle of a slide the goal would shift. The caller also has to make sure that
    // go is not null.
    const engine::Vector3 home = go->transform()->localPosition();
    go->transform()->SetLocalPosition(home + offset);
    return engine::DOLocalMove(go->transform(), home, seconds);
}

engine::SkeletonAnimation* FigureOf(GameObject* go) {
    return go ? go->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

}  // namespace

const MasterTables& UnitInfoSectionPanelCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// The table pointer is refreshed on each fetch, so the popup reads the same master data as this
// panel.
Skill_Details_Info_Ctr* UnitInfoSectionPanelCtr::detailsPopup() const {
    auto* popup = popup_ ? popup_->GetComponent<Skill_Details_Info_Ctr>() : nullptr;
    if (popup)
        popup->tables = tables;
    return popup;
}

void UnitInfoSectionPanelCtr::FindParts() {
    // The stats panel marks the lookup as done, which keeps handlers from being bound twice and
    // the home positions from being read again later.
    if (stats_)
        return;
    GameObject* root = gameObject();
    stats_ = engine::kit::Child(root, "Unit_Stats_Panel");
    // Remembered because it picks the skill panel here and later the handlers and the way icons
    // are filled.
    hasSkillPart_ = engine::kit::Child(root, "Skill") != nullptr;
    skillPanel_ = engine::kit::Child(root, hasSkillPart_ ? "Skill" : "Unit_Skill_Panel");
    popup_ = engine::kit::Child(root, "Skill_Details_Info");
    // The popup object may come without its controller; it is added here so that detailsPopup
    // finds one.
    if (popup_ && !popup_->GetComponent<Skill_Details_Info_Ctr>())
        popup_->AddComponent<Skill_Details_Info_Ctr>();
    info_ = engine::kit::Child(root, "Unit_Info_Panel");
    illustrationButton_ = engine::kit::Child(root, "Btn_Illustration");
    voiceButton_ = engine::kit::Child(root, "Btn_Voice");
    storyButton_ = engine::kit::Child(root, "Btn_Story");
    closeButton_ = engine::kit::Child(root, "BGPanel/CloseButton");
    selected_ = engine::kit::Child(root, "Btn_Selected");
    nameSection_ = engine::kit::Child(root, "UnitNameInfoSection");
    badge_ = engine::kit::Child(root, "UnitNameInfoSection/Unit_Name_Spr/RareSprite");
    branchPopup_ = engine::kit::Child(root, "BranchInfoPopup");
    fullFigure_ = engine::kit::Child(root, "UnitFullSpine");
    smallFigure_ = engine::kit::Child(root, "UnitNameInfoSection/unitPanel/CardUnit");
    cardPicture_ = engine::kit::Child(root, "Unit_Spr");
    if (branchPopup_)
        branchPopup_->SetActive(false);
    // The resting places are read once, before any slide has moved the panels. InitPanel returns
    // to them, so reading them during an animation would make a shifted position permanent.
    statsHome_ = stats_ ? stats_->transform()->localPosition() : engine::Vector3{};
    skillHome_ = skillPanel_ ? skillPanel_->transform()->localPosition() : engine::Vector3{};
    infoHome_ = info_ ? info_->transform()->localPosition() : engine::Vector3{};

    // The older layout's two actives, then the three of "Skill" over them; the passives stay.
    const char* active = "Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill0";
    const char* passive = "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill0";
    if (engine::kit::Child(root, std::string(active) + "1_Spr")) {
        const std::pair<Slot, std::string> older[] = {{ACTIVE_1, std::string(active) + "1_Spr"},
                                                      {ACTIVE_2, std::string(active) + "2_Spr"},
                                                      {PASSIVE_1, std::string(passive) + "1_Spr"},
                                                      {PASSIVE_2, std::string(passive) + "2_Spr"}};
        // Each slot stores its root, its icon and its level label. Lookups that find nothing leave
        // null entries, which the code that uses the slots tests for.
        for (const auto& [index, path] : older) {
            GameObject* slot = engine::kit::Child(root, path);
            slots_[index] = {slot, engine::kit::Child(slot, "Sprite"),
                             engine::kit::Child(slot, "Sprite/Label")};
        }
    }
    // Runs second on purpose: where both layouts exist, the three slots under Skill replace the
    // entries at index 0 to 2, and the passive entries found above remain.
    if (engine::kit::Child(root, "Skill/ActiveSkillIcon")) {
        for (int i = 0; i < 3; ++i) {
            GameObject* slot =
                engine::kit::Child(root, "Skill/ActiveSkillIcon/Skill_" + std::to_string(i + 1));
            slots_[static_cast<size_t>(i)] = {slot, engine::kit::Child(slot, "Sprite"),
                                              engine::kit::Child(slot, "SkillLevel")};
        }
    }
    // Every slot found gets the press handler that covers both tooltip and popup; the block after
    // this loop overrides it for the older layout.
    for (const SkillSlot& s : slots_) {
        if (!s.slot)
            continue;
        engine::UIEventListener::Get(s.slot.get())->onPress =
            engine::kit::WhileAlive(this, [](UnitInfoSectionPanelCtr* me, GameObject* go, bool pressed) {
                me->SkillSlotPress(go, pressed);
            });
    }
    // Without the Skill part, tap and hold are split: the assignment replaces the onPress set
    // above, SkillIconPress handles just the tooltip, and SkillIconClick opens the popup.
    if (!hasSkillPart_) {
        for (Slot index : {ACTIVE_1, ACTIVE_2, PASSIVE_1, PASSIVE_2}) {
            GameObject* slot = slots_[index].slot.get();
            if (!slot)
                continue;
            engine::kit::BindClick(slot, this, &UnitInfoSectionPanelCtr::SkillIconClick);
            engine::UIEventListener::Get(slot)->onPress =
                engine::kit::WhileAlive(this, [](UnitInfoSectionPanelCtr* me, GameObject* go, bool pressed) {
                    me->SkillIconPress(go, pressed);
                });
        }
    }
    engine::kit::BindClick(storyButton_.get(), this, &UnitInfoSectionPanelCtr::UnitStoryShow);
    engine::kit::BindClick(illustrationButton_.get(), this, &UnitInfoSectionPanelCtr::IllustrationOn);
    engine::kit::BindClick(voiceButton_.get(), this, &UnitInfoSectionPanelCtr::PlayNormalVoice);
    engine::kit::BindClick(closeButton_.get(), this, &UnitInfoSectionPanelCtr::ClosePanel);
    engine::kit::BindClick(engine::kit::Child(root, "Unit_Stats_Panel/Unit_Branch_Spr"), this,
                           &UnitInfoSectionPanelCtr::BranchInfoOpen);
    engine::kit::BindClick(engine::kit::Child(branchPopup_.get(), "BG/Btn"), this,
                           &UnitInfoSectionPanelCtr::BranchInfoClose);
}

// Routines are stopped before the object is deactivated, so none of them goes on to show a
// tooltip, bring parts back or start a voice for a closed panel.
void UnitInfoSectionPanelCtr::PanelOnOff(bool on) {
    if (!on) {
        // The hold, illustration and voice belong to the shown panel.
        hold_.Stop();
        illustration_.Stop();
        voice_.Stop();
    }
    gameObject()->SetActive(on);
}

// Null until FindParts has run, and also when the layout has no first active slot.
engine::Transform* UnitInfoSectionPanelCtr::GetIconAtiveSkill_1_Trans() const {
    GameObject* go = slots_[ACTIVE_1].slot.get();
    return go ? go->transform() : nullptr;
}

// The order matters: parts are found before anything touches them, and the unit is stored before
// ShowUnit reads it. The panel can be opened again for another unit at any time, so each step has
// to overwrite the earlier state.
void UnitInfoSectionPanelCtr::InitPanel(const r_unit& unit) {
    FindParts();
    PanelOnOff(true);
    // Registers the back action under a name; ClosePanel removes it with the same name, so the two
    // strings must stay equal.
    BackOn("ClosePanel", &UnitInfoSectionPanelCtr::ClosePanel);
    unit_ = unit;
    const std::pair<GameObject*, engine::Vector3> panels[] = {
        {stats_.get(), statsHome_}, {skillPanel_.get(), skillHome_}, {info_.get(), infoHome_}};
    for (const auto& [panel, home] : panels) {
        if (!panel)
            continue;
        // A story swap may have been cut off halfway. Its move and fade tweens are killed first,
        // since a running one would go on changing the position and alpha that are restored right
        // after.
        engine::DOKill(panel->transform());
        if (engine::UIRect* rect = engine::kit::RectOf(panel))
            engine::TweenManager::Ins().Kill(rect);
        panel->transform()->SetLocalPosition(home);
        engine::kit::SetAlpha(panel, 1);
    }
    ShowPanels(true);
    if (selected_)
        selected_->SetActive(false);
    ShowUnit();
}

// Stats and skills appear together and the info panel is their opposite, so one flag describes all
// three.
void UnitInfoSectionPanelCtr::ShowPanels(bool stats) {
    if (stats_)
        stats_->SetActive(stats);
    if (skillPanel_)
        skillPanel_->SetActive(stats);
    if (info_)
        info_->SetActive(!stats);
}

// Prefers the animated full figure and falls back to the still card picture. It expects unit_ to
// be set.
void UnitInfoSectionPanelCtr::ShowFigures() {
    const r_unit& u = *unit_;
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    // Hidden at the start so that the figure of the previous unit does not stay up when this unit
    // has no full skeleton.
    if (fullFigure_)
        fullFigure_->SetActive(false);
    if (engine::SkeletonAnimation* small = FigureOf(smallFigure_.get()); small && assets) {
        if (SkeletonDataAssetPtr data = assets->Unit_Sd(u.spine_id)) {
            ApplySkeletonDataAsset(small, data);
            UnitDataManager::SpineSetSkin_1(small, u.spine_id, 0);
            // Some skeletons have no Idle animation; Idle_1 is then used in its place.
            small->SetAnimation(0, small->FindAnimation("Idle") ? "Idle" : "Idle_1", true);
            small->timeScale = 1;
            small->loop = true;
            small->sortingOrder = 5;
            // The negative x scale mirrors the small figure horizontally.
            smallFigure_->transform()->SetLocalScale({-30, 30, 0});
        }
    }
    // The full skeleton is looked up by unit_id, unlike the small one, which goes by spine_id.
    SkeletonDataAssetPtr full = assets ? assets->Unit_Sd_Full(std::to_string(u.unit_id)) : nullptr;
    engine::SkeletonAnimation* figure = FigureOf(fullFigure_.get());
    if (full && figure) {
        full->scale = 0.9f;
        ApplySkeletonDataAsset(figure, full);
        // Starts invisible; ShowUnit fades it to 1 once the rest of the panel is filled.
        figure->SetAlpha(0);
        figure->SetAnimation(0, "Idle", true);
        // The extra animation runs on track 1, over the idle on track 0, and only where the
        // skeleton has it.
        if (figure->FindAnimation("Idle_Idle"))
            figure->SetAnimation(1, "Idle_Idle", true);
        // The figure takes over the panel's sorting order so that it is drawn on the panel's
        // level.
        if (auto* panel = gameObject()->GetComponent<engine::UIPanel>())
            figure->sortingOrder = panel->sortingOrder;
        fullFigure_->transform()->SetLocalPosition({100, 0, 0});
        fullFigure_->transform()->SetLocalScale({1, 1, 1});
        if (cardPicture_)
            cardPicture_->SetActive(false);
        fullFigure_->SetActive(true);
    } else if (auto* picture = cardPicture_ ? cardPicture_->GetComponent<engine::UISprite>() : nullptr) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadSpriteCard_L(3, "Card_L", std::to_string(u.unit_id), picture);
        picture->MakePixelPerfect();
        // Measured after MakePixelPerfect, which sets the width from the sprite: a picture 1080
        // wide stays at scale 1, any other width is enlarged to 1.3.
        const float scale = picture->width() == 1080 ? 1.0f : 1.3f;
        cardPicture_->transform()->SetLocalScale({scale, scale, 1});
        cardPicture_->SetActive(true);
    }
}

// Fills the whole panel from unit_. Figures come first because the fades further down need the
// skeletons in place, and the badge is shrunk to nothing before PlayBadge lets it grow.
void UnitInfoSectionPanelCtr::ShowUnit() {
    const r_unit& u = *unit_;
    // Matches the panels InitPanel has just shown, so the next press on the story button leads to
    // the story.
    biState_ = BiState::Stats;
    ShowFigures();
    static constexpr const char* kBadges[] = {"n", "r", "sr"};
    // birth_rare_type counts from 1, so 1 gives n and 3 gives sr. A value outside 1 to 3 leaves
    // the sprite as it is and keeps the array from being read out of bounds.
    if (u.birth_rare_type >= 1 && u.birth_rare_type <= 3)
        engine::kit::SetSprite(badge_.get(), "", kBadges[u.birth_rare_type - 1]);
    if (badge_) {
        // The tween of an earlier opening is killed before the scale is set to zero, as it would
        // otherwise keep scaling the badge.
        engine::DOKill(badge_->transform());
        badge_->transform()->SetLocalScale({0, 0, 0});
    }
    if (GameObject* deco = engine::kit::Child(badge_.get(), "deco")) {
        engine::DOKill(deco->transform());
        deco->transform()->SetLocalScale({0, 0, 0});
    }
    engine::kit::SetLabel(nameSection_.get(), "Unit_Name_Spr/Label", TextTranslator::GetText(u.name_tk));
    engine::kit::SetSprite(stats_.get(), "Unit_Branch_Spr", std::to_string(u.branch));
    engine::kit::SetSprite(stats_.get(), "UnitWeaponSpr", std::to_string(static_cast<int>(u.attribute)));
    engine::kit::SetLabel(info_.get(), "Unit_Story_Back_Spr/Unit_Story_Label",
                          TextTranslator::GetText(u.story_tk));
    GameObject* stats = stats_.get();
    engine::kit::SetLabel(stats, "Level_Label", "LV.1");
    engine::kit::SetLabel(stats, "Max_Level_Label", "/100");
    // Attack plus half of both defences: 100 attack, 40 defence and 30 magic defence give 100 + 70
    // * 0.5 = 135. Going through double keeps the half point of an odd sum.
    const double power = u.attack + (static_cast<double>(u.defence) + u.magic_defence) * 0.5;
    engine::kit::SetLabel(stats, "AttackPower/Power_Label_Num", engine::FormatNumber(power, "N0"));
    const std::pair<const char*, std::string> values[] = {
        {"Hp_Num/Label", std::to_string(u.hp)},
        {"Attack_Num/Label", std::to_string(u.attack)},
        {"Defense_Num/Label", std::to_string(u.defence)},
        {"Magic_Defense_Num/Label", std::to_string(u.magic_defence)},
        {"Dodge_Num/Label", std::to_string(u.dodge)},
        {"Accuracy_Num/Label", std::to_string(u.accuracy)},
        {"Speed_Num/Label", std::to_string(u.speed)},
        {"Critical_Damage_Num/Label", std::to_string(u.critical_damage) + "%"},
        {"Critical_Num/Label", std::to_string(u.critical) + "%"},
    };
    for (const auto& [path, text] : values)
        engine::kit::SetLabel(stats, path, text);
    if (!hasSkillPart_) {
        // The ids and the slots in the next array are paired by position, so both must be changed
        // together.
        const int ids[] = {u.skill_1_id, u.skill_2_id, u.passive_skill_1_id, u.passive_skill_2_id};
        const Slot older[] = {ACTIVE_1, ACTIVE_2, PASSIVE_1, PASSIVE_2};
        for (int i = 0; i < 4; ++i) {
            GameObject* icon = slots_[older[i]].slot.get();
            if (!icon)
                continue;
            icon->SetActive(ids[i] != 0);
            // The skill id becomes the sprite name, and SkillIconClick later reads the id back
            // from it. An id of 0 hides the icon instead.
            if (ids[i] != 0)
                engine::kit::SetSprite(icon, "", std::to_string(ids[i]));
        }
    }
    if (engine::SkeletonAnimation* small = FigureOf(smallFigure_.get())) {
        // The present alpha is remembered before it is set to 0, so the fade ends where the figure
        // was and not at a fixed value.
        const float shown = small->alpha();
        small->SetAlpha(0);
        engine::DOFade(small, shown, 0.3f);
    }
    // Faded in only when ShowFigures activated it; with the card picture in use there is nothing
    // to fade.
    if (engine::SkeletonAnimation* figure = FigureOf(fullFigure_.get()); figure && fullFigure_->activeSelf())
        engine::DOFade(figure, 1.0f, 0.3f);
    PlayBadge();
    ShowSkills();
    transform()->SetLocalPosition({0, 0, 0});
}

// Plays the badge as one sequence: grow, flip, particle effect, then the small decoration. The
// zero scale set in ShowUnit is the starting point.
void UnitInfoSectionPanelCtr::PlayBadge() {
    if (!badge_)
        return;
    engine::Ref<GameObject> badge = badge_;
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    auto grow = engine::DOScale(badge_->transform(), 0.5f, 0.3f);
    grow->SetEase(engine::Ease::OutBack);
    // Four yoyo loops take the x scale from 0.5 to -0.5 and back twice, 0.6 seconds in all. An
    // even number of loops is needed to end at 0.5; an odd one would leave the badge mirrored.
    auto flip = engine::DOScaleX(badge_->transform(), -0.5f, 0.15f);
    flip->SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
    sequence->Append(grow).Append(flip).AppendCallback([badge] {
        if (!badge)
            return;
        if (auto* effect = badge->GetComponentInChildren<engine::ParticleSystem>(true))
            effect->Play();
    });
    if (GameObject* deco = engine::kit::Child(badge_.get(), "deco")) {
        auto show = engine::DOScale(deco->transform(), 1.0f, 0.3f);
        show->SetEase(engine::Ease::OutBack);
        sequence->Append(show);
    }
    // Ties the sequence to the badge object, so that it does not keep running on a destroyed
    // transform.
    sequence->SetLink(badge_.get());
}

// The ids are listed in slot order: three actives, then two passives. The index is not checked, so
// callers must stay within 0 to kSlotCount - 1; without a unit the result is 0.
int UnitInfoSectionPanelCtr::SkillOf(int index) const {
    if (!unit_)
        return 0;
    const r_unit& u = *unit_;
    const int ids[kSlotCount] = {u.skill_1_id, u.skill_2_id, u.skill_3_id, u.passive_skill_1_id,
                                 u.passive_skill_2_id};
    return ids[index];
}

// Goes through all slots and tolerates missing ones. A slot counts as filled when the skill table
// has a row for its id, so an unknown id looks the same as an empty slot.
void UnitInfoSectionPanelCtr::ShowSkills() {
    const MasterTables& t = Tables();
    for (int i = 0; i < kSlotCount; ++i) {
        const SkillSlot& s = slots_[static_cast<size_t>(i)];
        const int id = SkillOf(i);
        const bool found = t.SkillRow(id) != nullptr;
        auto* icon = s.icon ? s.icon->GetComponent<engine::UISprite>() : nullptr;
        auto* level = s.level ? s.level->GetComponent<engine::UILabel>() : nullptr;
        // Only the actives and the first passive show a level; the second passive is shown greyed.
        const bool leveled = found && i != PASSIVE_2;
        if (level) {
            level->SetText(leveled ? "Lv1" : "");
            s.level->SetActive(leveled);
        }
        if (icon) {
            // An empty slot is made transparent, not inactive, and the next unit with a skill here
            // turns it visible again.
            icon->SetAlpha(found ? 1.0f : 0.0f);
            if (found) {
                icon->SetSpriteName(std::to_string(id));
                // The grey is applied with the alpha just set, so the tint does not undo the
                // visibility.
                if (i == PASSIVE_2)
                    icon->SetColor({0.5f, 0.5f, 0.5f, icon->alpha()});
            }
        }
        // The slot object's name carries the state: the skill's sprite name when filled, 0 when
        // empty. SkillSlotPress reads that name to ignore taps on empty slots.
        if (s.slot)
            s.slot->SetName(found && icon ? icon->spriteName() : std::string("0"));
    }
}

// Returns -1 for an object that is no slot. A null argument would match the first missing slot, so
// callers have to rule out null themselves.
int UnitInfoSectionPanelCtr::SlotIndex(GameObject* slot) const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (slots_[static_cast<size_t>(i)].slot.get() == slot)
            return i;
    }
    return -1;
}

// Press starts the delayed tooltip; release ends it. A release before half a second finds no
// tooltip and counts as a tap that opens the popup.
void UnitInfoSectionPanelCtr::SkillSlotPress(GameObject* slot, bool pressed) {
    hold_.Stop();
    if (pressed) {
        hold_ = StartCoroutine(SkillTooltipRoutine(engine::Ref<GameObject>(slot)));
        return;
    }
    // This release ends a long hold, so the tooltip is destroyed and the popup stays closed.
    // Clearing the Ref makes the next release count as a tap again.
    if (tooltip_) {
        engine::Object::Destroy(tooltip_.get());
        tooltip_ = nullptr;
        return;
    }
    const int index = SlotIndex(slot);
    if (index < 0 || !slot || slot->name() == "0" || !unit_)
        return;
    PopUpManager::PlaySound(922012);
    // Level 1 and the stored master row are passed, with null in place of an owned unit.
    if (Skill_Details_Info_Ctr* popup = detailsPopup())
        popup->SetSkill(SkillOf(index), 1, nullptr, &*unit_, true);
}

void UnitInfoSectionPanelCtr::SkillIconClick(GameObject* icon) {
    // While a tooltip is up, the click belongs to a hold and must not open the popup as well.
    if (tooltip_ || !icon || !unit_)
        return;
    PopUpManager::PlaySound(922012);
    int id = 0;
    // The id comes from the sprite name set in ShowUnit; a name that is not a number opens
    // nothing.
    if (!rows::ParseInt(engine::kit::SpriteName(icon, ""), id))
        return;
    if (Skill_Details_Info_Ctr* popup = detailsPopup()) {
        popup->SetSkill(id, 1, *unit_);
        popup->transform()->SetLocalPosition({1, 1, 1});
    }
}

void UnitInfoSectionPanelCtr::SkillIconPress(GameObject* icon, bool pressed) {
    if (pressed) {
        hold_ = StartCoroutine(SkillTooltipRoutine(engine::Ref<GameObject>(icon)));
        return;
    }
    // On release the pending routine is stopped first, so that it cannot create a tooltip after
    // this cleanup.
    hold_.Stop();
    if (tooltip_)
        engine::Object::Destroy(tooltip_.get());
    tooltip_ = nullptr;
}

// Waits half a second, then builds a new tooltip under the slot. Both release handlers destroy it,
// so an instance lives for one hold at most.
engine::Routine UnitInfoSectionPanelCtr::SkillTooltipRoutine(engine::Ref<GameObject> slot) {
    co_await engine::WaitForSeconds{0.5f};
    // The slot can disappear during the wait; its Ref is then null and nothing is created.
    if (!slot)
        co_return;
    PopUpManager::PlaySound(922012);
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_Info"));
    if (!shape)
        co_return;
    // Any tooltip left from another slot is removed before the member is overwritten, because
    // afterwards nothing would refer to it.
    if (tooltip_)
        engine::Object::Destroy(tooltip_.get());
    GameObject* tip = engine::Instantiate(*shape, slot->transform());
    tooltip_ = tip;
    tip->transform()->SetLocalScale({1, 1, 1});
    // The position is the slot's own local position raised by 380: a slot at (50, 20) gives (50,
    // 400). For the second passive x is lowered by 115, here to -65.
    engine::Vector3 at = slot->transform()->localPosition() + engine::Vector3{0, 380, 0};
    if (SlotIndex(slot.get()) == PASSIVE_2)
        at.x -= 115;
    tip->transform()->SetLocalPosition(at);
    auto* ctr = tip->GetComponent<PF_Skill_Info_Ctr>();
    if (!ctr)
        ctr = tip->AddComponent<PF_Skill_Info_Ctr>();
    ctr->tables = tables;
    ctr->Init_PF_Skill_Info(engine::kit::Child(slot.get(), "Sprite"), 1);
    // Depth and sorting layer are set on the new instance so that it is drawn in front of the
    // panel's own widgets.
    if (auto* panel = tip->GetComponent<engine::UIPanel>()) {
        panel->SetDepth(161);
        panel->sortingLayerName = "GUI";
    }
}

// Swaps between stats and story. One side fades out, its callback hides it and brings in the other
// side, and the button is usable again once the last slide has ended.
void UnitInfoSectionPanelCtr::UnitStoryShow(GameObject* clicked) {
    GameObject* button = storyButton_.get();
    // Blocks a second press during the swap, since SlideIn takes the current position as its goal.
    // Each way out of the callbacks has to switch the collider on again, or the button stays dead.
    engine::kit::SetCollider(button, false);
    PopUpManager::PlaySound(922001);
    engine::Ref<GameObject> buttonRef(button);
    // Copies of the Refs go into the callbacks, which can run after a panel was destroyed and test
    // each one before use.
    engine::Ref<GameObject> stats = stats_, skill = skillPanel_, info = info_;
    auto colliderOn = [buttonRef] { engine::kit::SetCollider(buttonRef.get(), true); };
    if (biState_ == BiState::Stats) {
        // The state changes at the start of the swap, so the illustration mode already restores
        // the view that is coming in.
        biState_ = BiState::Info;
        if (selected_ && clicked)
            selected_->transform()->SetPosition(clicked->transform()->position());
        if (selected_)
            selected_->SetActive(true);
        // The fade takes 0.2 seconds and the move 0.3, so the panel is already inactive when its
        // position is put back.
        MoveAndReturn(stats.get(), {-kSlide, 0, 0}, 0.3f);
        engine::kit::FadeAlphaThen(stats.get(), 0, 0.2f, [stats] {
            if (stats)
                stats->SetActive(false);
        });
        MoveAndReturn(skill.get(), {kSlide, 0, 0}, 0.3f);
        // The story waits for the skill panel's fade, not for the stats one; both take the same
        // time, and chaining to one of them starts the story once.
        engine::kit::FadeAlphaThen(skill.get(), 0, 0.2f, [skill, info, colliderOn] {
            if (skill)
                skill->SetActive(false);
            // Without an info panel there is no slide to wait for, so the button is released
            // directly.
            if (!info)
                return colliderOn();
            info->SetActive(true);
            // The slide-in is the longest part of the way to the story, so its end is what turns
            // the button back on.
            SlideIn(info.get(), {0, -kSlide, 0}, 0.3f)->OnComplete(colliderOn);
            engine::kit::FadeAlpha(info.get(), 1, 0.3f);
        });
        return;
    }
    biState_ = BiState::Stats;
    if (selected_)
        selected_->SetActive(false);
    MoveAndReturn(info.get(), {0, -kSlide, 0}, 0.3f);
    // The way back mirrors the way there: the story drops out, then stats come in from the left
    // and skills from the right, with the skill slide releasing the button.
    engine::kit::FadeAlphaThen(info.get(), 0, 0.2f, [stats, skill, info, colliderOn] {
        if (info)
            info->SetActive(false);
        if (stats) {
            stats->SetActive(true);
            SlideIn(stats.get(), {-kSlide, 0, 0}, 0.3f);
            engine::kit::FadeAlpha(stats.get(), 1, 0.2f);
        }
        if (!skill)
            return colliderOn();
        skill->SetActive(true);
        SlideIn(skill.get(), {kSlide, 0, 0}, 0.3f)->OnComplete(colliderOn);
        engine::kit::FadeAlpha(skill.get(), 1, 0.2f);
    });
}

void UnitInfoSectionPanelCtr::IllustrationOn(GameObject*) {
    PopUpManager::PlaySound(922001);
    // A routine still waiting from an earlier press is dropped, so one tap does not restore the
    // parts twice.
    illustration_.Stop();
    illustration_ = StartCoroutine(IllustrationRoutine());
}

// Hides everything except the figure or picture, waits for a press anywhere and then restores the
// parts.
engine::Routine UnitInfoSectionPanelCtr::IllustrationRoutine() {
    const engine::Ref<GameObject> parts[] = {info_,        stats_,       skillPanel_,
                                             nameSection_, selected_,    illustrationButton_,
                                             voiceButton_, storyButton_, closeButton_};
    for (const auto& part : parts) {
        if (part)
            part->SetActive(false);
    }
    // A tap fires on release, so the press that opened the mode is not taken for the one that ends it.
    co_await engine::WaitUntil([] { return engine::Input::GetMouseButtonDown(0); });
    // Only the panels of the current state come back. The selection marker belongs to the story
    // state, which is why it is missing from the common list below.
    if (biState_ == BiState::Stats) {
        ShowPanels(true);
    } else {
        if (info_)
            info_->SetActive(true);
        if (selected_)
            selected_->SetActive(true);
    }
    for (const auto& part : {illustrationButton_, voiceButton_, storyButton_, closeButton_, nameSection_}) {
        if (part)
            part->SetActive(true);
    }
}

void UnitInfoSectionPanelCtr::PlayNormalVoice(GameObject*) {
    PopUpManager::PlaySound(922001);
    // Stopping the earlier routine means that quick repeated taps end in one voice, started half a
    // second after the last of them.
    voice_.Stop();
    voice_ = StartCoroutine(VoiceRoutine(VoiceType::NORMAL));
}

// Picks a random voice of the wanted type for the current unit and plays it. It ends quietly when
// there is no unit, no voice list, no match or no sound manager.
engine::Routine UnitInfoSectionPanelCtr::VoiceRoutine(VoiceType type) {
    PopUpManager::PlaySound(922001);
    co_await engine::WaitForSeconds{0.5f};
    SoundManager* sound = SoundManager::Instance();
    // The previous voice is cut off before the search, so it stops even when no new one is found.
    if (sound)
        sound->DestroyVoice();
    if (!unit_)
        co_return;
    const auto& voices = Tables().data_r_voice_list;
    auto it = voices.find(unit_->unit_id);
    if (it == voices.end())
        co_return;
    std::vector<int> candidates;
    for (const auto& voice : it->second) {
        if (!voice)
            continue;
        // Asking for SKILL_1 accepts voices of both skill types; any other type has to match
        // exactly.
        const bool wanted = type == VoiceType::SKILL_1 ? voice->voice_type == VoiceType::SKILL_1 ||
                                                             voice->voice_type == VoiceType::SKILL_2
                                                       : voice->voice_type == type;
        if (wanted)
            candidates.push_back(voice->voice_id);
    }
    if (candidates.empty() || !sound)
        co_return;
    // The draw relies on Range leaving out its upper bound: with three candidates the index must
    // be 0, 1 or 2. The empty list was ruled out above.
    const int id =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    co_await sound->LoadAndVoiceSFX(id, 0);
}

// The back action is removed first, so that the back key no longer refers to a panel that is
// hidden.
void UnitInfoSectionPanelCtr::ClosePanel(GameObject*) {
    BackOff("ClosePanel");
    PopUpManager::PlaySound(922001);
    PanelOnOff(false);
}

void UnitInfoSectionPanelCtr::BranchInfoOpen(GameObject*) {
    if (!branchPopup_)
        return;
    // The open effect is optional; without a PopUpManager the popup is simply shown.
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(branchPopup_.get(), 0.7f);
    branchPopup_->SetActive(true);
}

void UnitInfoSectionPanelCtr::BranchInfoClose(GameObject*) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!branchPopup_ || !popups)
        return;
    engine::Ref<GameObject> popup = branchPopup_;
    // The popup is deactivated in the effect's callback, not right away, because hiding it at once
    // would cut the closing animation short.
    StartCoroutine(popups->PopupCloseEffect(branchPopup_.get(), [popup] {
        if (popup)
            popup->SetActive(false);
    }));
}
