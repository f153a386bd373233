/*
 * Runs a shop page that offers units for sale in a table of cells, with a details section, a voice
 * popup and skill tips over it. Awake wires the buttons and notes where the sliding panels rest;
 * Init_Unit_Page and OnTab then refill the cells from `offers`. Update_Unit_Info_Section starts a
 * routine that stores the chosen unit and shop row, which the buy, voice and skill handlers read
 * later. `biState` tells whether the stats or the story view is up, and the slides, the tab
 * sprites and the illustration view follow it.
 */
#include "units/cardinven/Unit_Page_Ctr.h"

#include <cmath>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/widgets/SpineUnitCtr.h"

using engine::GameObject;

namespace {

// Indexed by the numeric value of Tab, so the order here must follow that enum.
constexpr const char* kTabs[4] = {"Unit_Buttons/All_Button", "Unit_Buttons/Warrior_Button",
                                  "Unit_Buttons/Hunter_Button", "Unit_Buttons/Scholar_Button"};
constexpr const char* kTable = "Unit_List_Section/Unit_List_Page/Unit_Scroll View/Unit_Table";
// The order fixes which entry of panelHomes_ belongs to which panel; Awake fills them and
// Update_Unit_Info_Section reads them by the same index.
constexpr const char* kPanels[3] = {"Unit_Stats_Panel", "Unit_Skill_Panel", "Unit_Info_Panel"};
constexpr const char* kSkillIcons[4] = {"Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill01_Spr",
                                        "Unit_Skill_Panel/Active_Skill_Info_Panel/Active_Skill02_Spr",
                                        "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill01_Spr",
                                        "Unit_Skill_Panel/Passive_Skill_Info_Panel/Passive_Skill02_Spr"};

// Loops "Idle" on track 0, or "Idle_1" for a skeleton without it.
void LoopIdle(engine::SkeletonAnimation* figure) {
    figure->loop = true;
    figure->SetAnimationName(figure->FindAnimation("Idle") ? "Idle" : "Idle_1");
    figure->timeScale = 1;
}

}  // namespace

// ---- the table's cell ----------------------------------------------------------------------------

void Unit_Shop_ListCell_Ctr::Awake() {
    // The table is looked for on the cell's parent and the scroll view one level above it, as
    // kTable nests them. Either may be null, and Init_Cell checks before using them.
    engine::Transform* up = transform()->parent();
    table_ = up ? up->gameObject()->GetComponent<engine::UITable>() : nullptr;
    engine::Transform* twoUp = up ? up->parent() : nullptr;
    scrollView_ = twoUp ? twoUp->gameObject()->GetComponent<engine::UIScrollView>() : nullptr;
    engine::kit::Show(gameObject(), "CardObjs/Branch", false);
}

// A null unit or one the player already owns empties and hides the cell; anything else fills it.
// Without a unit manager nothing counts as owned, so the offer is shown.
void Unit_Shop_ListCell_Ctr::Init_Cell(const r_unit* unit) {
    GameObject* self = gameObject();
    engine::kit::Show(self, "CardObjs/Disabled_Panel", false);
    const UnitDataManager* units = UnitDataManager::Ins();
    const bool owned = unit && units && units->CheckHaveUnit(unit->unit_id);
    // Cleared before the early return, so a hidden cell does not keep the unit it showed before.
    unit_.reset();
    if (!unit || owned) {
        engine::kit::Show(self, "CardObjs", false);
        engine::UICamera::SetColliderEnabled(self, false);
        self->SetActive(false);
        return;
    }
    unit_ = *unit;
    self->SetActive(true);
    engine::kit::Show(self, "CardObjs", true);
    engine::UICamera::SetColliderEnabled(self, true);
    if (auto* picture = engine::kit::Widget<engine::UISprite>(self, "CardObjs/Unit_Spr")) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->StartCoroutine(sm->LoadSpriteCard_C(2, "Card_C", std::to_string(unit->origin_id), picture));
        picture->transform()->SetLocalPosition({0, 10, 0});
        picture->transform()->SetLocalScale({0.57f, 0.57f, 0.57f});
    }
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(self, "CardObjs/Attribute"))
        attribute->SetSpriteName(std::to_string(static_cast<int>(unit->attribute)));
    static const char* const kRare[4] = {"n", "r", "s", "sr"};
    // The range check guards the index into kRare. A value of 3 gives "shop_card_frame_s" and
    // "details_name_panel_s" and turns the white sprite on; outside 1 to 4 these sprites stay as
    // they are.
    if (unit->birth_rare_type >= 1 && unit->birth_rare_type <= 4) {
        const std::string rare = kRare[unit->birth_rare_type - 1];
        if (auto* bg = engine::kit::Widget<engine::UISprite>(self, "CardObjs/Card_Shop_Bg_Spr"))
            bg->SetSpriteName("shop_card_frame_" + rare);
        if (auto* panel = engine::kit::Widget<engine::UISprite>(self, "CardObjs/Rare"))
            panel->SetSpriteName("details_name_panel_" + rare);
        engine::kit::Show(self, "CardObjs/White_Spr", unit->birth_rare_type >= 3);
    }
    engine::kit::SetLabel(self, "CardObjs/Unit_Name", TextTranslator::GetText(unit->name_tk));
    // A shown cell changes the table's layout: lay it out now, and bring the list back to its top
    // whenever the table has laid its cells out.
    if (engine::UITable* table = table_.get()) {
        // The callback outlives this call inside the table, so it holds a reference to the scroll
        // view and tests it when run, and does not capture the cell. It is set before Reposition
        // so that this very layout can bring the list to its top. Each shown cell replaces the
        // callback with one for its own scroll view.
        engine::Ref<engine::UIScrollView> scroll = scrollView_;
        table->onReposition = [scroll] {
            if (engine::UIScrollView* view = scroll.get())
                view->ResetPosition();
        };
        table->Reposition();
    }
}

void Unit_Shop_ListCell_Ctr::OnTap() {
    GameObject* disabled = engine::kit::Child(gameObject(), "CardObjs/Disabled_Panel");
    if (!disabled || !disabled->activeSelf())
        PopUpManager::PlaySound(922001);
}

// ---- the page ------------------------------------------------------------------------------------

GameObject* Unit_Page_Ctr::Section(std::string_view path) const {
    return engine::kit::Child(section_.get(), path);
}

void Unit_Page_Ctr::Awake() {
    GameObject* page = gameObject();
    // The message stays outside the page, over its parent.
    if (GameObject* message = engine::kit::Child(page, "Message_Label"); message && transform()->parent())
        message->transform()->SetParent(transform()->parent());
    // The section starts hidden and at alpha 0, because InfoSectionRoutine fades the panel up from
    // whatever alpha it has.
    section_ = engine::kit::Child(page, "Unit_Info_Section");
    if (section_) {
        section_->transform()->SetLocalPosition({0, 0, 0});
        if (auto* panel = section_->GetComponent<engine::UIPanel>())
            panel->SetAlpha(0);
        section_->SetActive(false);
    }
    // The resting places must be read before a slide moves the panels. Update_Unit_Info_Section
    // puts the panels back here, so a slide cut short by closing the section leaves no shift
    // behind.
    for (int i = 0; i < 3; ++i) {
        if (GameObject* panel = Section(kPanels[i]))
            panelHomes_[static_cast<size_t>(i)] = panel->transform()->localPosition();
    }
    engine::kit::Show(Section("Btn_Selected"), false);
    engine::kit::Show(Section("BranchInfoPopup"), false);
    engine::Ref<Unit_Page_Ctr> self(this);
    for (int i = 0; i < 4; ++i) {
        engine::kit::OnClick(engine::kit::Child(page, kTabs[i]),
                             engine::kit::WhileAlive(this, [i](Unit_Page_Ctr* me, GameObject*) {
                                 me->OnTab(static_cast<Tab>(i));
                             }));
    }
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell =
            engine::kit::Child(page, std::string(kTable) + "/PF_ListCell (" + std::to_string(i) + ")");
        if (!cell)
            continue;
        // A cell that lacks the component gets one here, since RefreshCell looks it up by path and
        // skips cells without it.
        auto* ctr = cell->GetComponent<Unit_Shop_ListCell_Ctr>();
        if (!ctr)
            ctr = cell->AddComponent<Unit_Shop_ListCell_Ctr>();
        engine::Ref<Unit_Shop_ListCell_Ctr> ref(ctr);
        engine::kit::OnClick(cell, [ref](GameObject*) {
            if (auto* c = ref.get())
                c->OnTap();
        });
    }
    engine::kit::OnClick(Section("Btn_Story"),
                         engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject* button) {
                             me->ToggleStoryView(button);
                         }));
    engine::kit::OnClick(
        Section("Btn_Illustration"),
        engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject*) { me->IllustrationOn(); }));
    engine::kit::OnClick(Section("UnitNameInfoSection/Unit_Voice_Info_Btn"), [self](GameObject*) {
        PopUpManager::PlaySound(922001);
        if (auto* me = self.get())
            me->VoiceInfoOpen();
    });
    engine::kit::OnClick(
        Section("BuySection/BuyButton"),
        engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject*) { me->Click_Buy_Button(); }));
    engine::kit::OnClick(Section("BuySection/CloseButton"),
                         engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject* button) {
                             me->Click_Cancel_Button(button);
                         }));
    // Click and press sit on the same listener, so a quick tap also goes through SkillIconPress:
    // its press starts the tip's wait and its release stops it, leaving just the click's details
    // popup.
    for (const char* path : kSkillIcons) {
        GameObject* icon = Section(path);
        if (!icon)
            continue;
        auto* listener = engine::UIEventListener::Get(icon);
        listener->onClick = engine::kit::WhileAlive(
            this, [](Unit_Page_Ctr* me, GameObject* tapped) { me->SkillIconClick(tapped); });
        listener->onPress = engine::kit::WhileAlive(
            this,
            [](Unit_Page_Ctr* me, GameObject* pressed, bool down) { me->SkillIconPress(pressed, down); });
    }
    GameObject* voice = engine::kit::Child(page, "Unit_Voice_Info");
    engine::kit::OnClick(engine::kit::Child(voice, "Popup_BG/Ok_Btn"),
                         engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject* button) {
                             me->VoiceInfoClose(button);
                         }));
    engine::kit::OnClick(engine::kit::Child(voice, "Popup_BG/Voice_Info_Spr/Skill_Btn"),
                         engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me, GameObject*) {
                             me->StartCoroutine(me->PlayVoiceRoutine(VoiceType::SKILL_1));
                         }));
    // Pairs each button with the animation it plays, so "Happy_Btn" plays "Run" and "Sad_Btn"
    // plays "Die". The names on the left must match the template and those on the right the
    // skeleton's animations.
    static const char* const kMotions[4][2] = {
        {"Nomal_Btn", "Idle"}, {"Happy_Btn", "Run"}, {"Angry_Btn", "Damage"}, {"Sad_Btn", "Die"}};
    for (const auto& motion : kMotions) {
        const std::string clip = motion[1];
        // The handler keeps the popup and a copy of the clip name, and looks the figure up on each
        // tap, so it does not depend on the page object.
        engine::kit::OnClick(engine::kit::Child(voice, std::string("Popup_BG/Motion_Info_Spr/") + motion[0]),
                             [voice = engine::Ref<GameObject>(voice), clip](GameObject*) {
                                 PopUpManager::PlaySound(922001);
                                 if (auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(
                                         voice.get(), "Popup_BG/Shop_SD_Panel_Spr/card_Unit"))
                                     figure->SetAnimationName(clip);
                             });
    }
}

// The tab is set first because UpdateButtonState draws from it. `offers` is emptied before the
// cells are refilled, so none of them shows an offer of an earlier visit.
void Unit_Page_Ctr::Init_Unit_Page() {
    bState = Tab::All;
    UpdateButtonState();
    offers.clear();
    Init_CardList();
    Off_Unit_Info_Section();
}

// Tapping the current tab does nothing, which spares the click effect and the refill. Otherwise
// `offers` is cleared and the cells are filled again before the tab sprites change.
void Unit_Page_Ctr::OnTab(Tab tab) {
    if (tab == bState)
        return;
    GameObject* button = engine::kit::Child(gameObject(), kTabs[static_cast<int>(tab)]);
    if (const auto& click = CardInvenServices::Ins().clickButton; click && button)
        click(button);
    bState = tab;
    offers.clear();
    Init_CardList();
    UpdateButtonState();
}

void Unit_Page_Ctr::Init_CardList() {
    ownedCount = 0;
    // Scrolling shifts both the panel's clip offset and the view's position, so both go back to
    // zero together; resetting one alone would leave the cells out of line with the clipped area.
    if (GameObject* view =
            engine::kit::Child(gameObject(), "Unit_List_Section/Unit_List_Page/Unit_Scroll View")) {
        if (auto* panel = view->GetComponent<engine::UIPanel>())
            panel->SetClipOffset({0, 0});
        view->transform()->SetLocalPosition({0, 0, 0});
    }
    // Runs over all the cells and not just the offers: an index past the end of `offers` reaches
    // the cell as null and hides it.
    for (int i = 0; i < kCells; ++i)
        RefreshCell(i, i);
    const UnitDataManager* units = UnitDataManager::Ins();
    for (const r_unit& offer : offers) {
        if (!units)
            break;
        for (const p_unit& owned : units->p_Unit_List) {
            if (owned.unit_id == offer.unit_id)
                ++ownedCount;
        }
    }
    GameObject* table = engine::kit::Child(gameObject(), kTable);
    if (const auto& effect = CardInvenServices::Ins().gridItemEffect; effect && table)
        effect(table);
    // Awake moves the label to the page's parent when there is one, so it is looked for under the
    // page first and then there. With no offers both counts are 0 and the message shows.
    GameObject* message = engine::kit::Child(gameObject(), "Message_Label");
    if (!message && transform()->parent())
        message = engine::kit::Child(transform()->parent()->gameObject(), "Message_Label");
    engine::kit::Show(message, ownedCount == static_cast<int>(offers.size()));
}

void Unit_Page_Ctr::RefreshCell(int cell, int listIndex) {
    GameObject* go =
        engine::kit::Child(gameObject(), std::string(kTable) + "/PF_ListCell (" + std::to_string(cell) + ")");
    auto* ctr = go ? go->GetComponent<Unit_Shop_ListCell_Ctr>() : nullptr;
    if (!ctr)
        return;
    ctr->Init_Cell(listIndex >= 0 && listIndex < static_cast<int>(offers.size())
                       ? &offers[static_cast<size_t>(listIndex)]
                       : nullptr);
}

// Reads bState, so it must run after the tab has changed.
void Unit_Page_Ctr::UpdateButtonState() {
    for (int i = 0; i < 4; ++i) {
        GameObject* tab = engine::kit::Child(gameObject(), kTabs[i]);
        const bool on = i == static_cast<int>(bState);
        if (auto* back = engine::kit::Widget<engine::UISprite>(tab, "Back_Spr"))
            back->SetSpriteName(on ? "shop_tab_2" : "shop_tab_2_b");
        if (auto* label = engine::kit::LabelAt(tab, "Label"))
            label->SetColor(on ? engine::Color{0.23f, 0.17f, 0.39f, 1} : engine::Color{0.7f, 0.69f, 0.8f, 1});
    }
}

// A button is lit when being the stats button agrees with the stats view being up. In the info
// view `stats` is false, and for "Unit_Info_Button" false == false lights it. The skill panel is
// not handled here; callers show it themselves.
void Unit_Page_Ctr::UpdateButtonInfoState() {
    const bool stats = biState == UnitPageView::Stats;
    for (const char* name : {"Unit_Info_Button", "Unit_Stats_Button"}) {
        const bool on = (std::string_view(name) == "Unit_Stats_Button") == stats;
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(section_.get(), name))
            sprite->SetSpriteName(on ? "details_tab" : "details_tab_b");
    }
    engine::kit::Show(Section("Unit_Info_Panel"), !stats);
    engine::kit::Show(Section("Unit_Stats_Panel"), stats);
}

// Requests that come while the routine is still building the section are dropped, since two
// routines would write to the same widgets and to unit_ and row_. The flag is raised before the
// routine starts and lowered at its end.
void Unit_Page_Ctr::Update_Unit_Info_Section(const r_unit& unit, const r_shop& row) {
    if (infoSectionRunning_)
        return;
    for (int i = 0; i < 3; ++i) {
        if (GameObject* panel = Section(kPanels[i])) {
            panel->transform()->SetLocalPosition(panelHomes_[static_cast<size_t>(i)]);
            engine::kit::SetAlpha(panel, 1);
        }
    }
    infoSectionRunning_ = true;
    StartCoroutine(InfoSectionRoutine(unit, row));
}

// Takes the unit and the row by value: the routine goes on after its caller has returned, and
// references could then point to objects that are gone. The work is split by yields into figures,
// then texts and numbers, then the fade-in, so the section appears only once it is filled.
engine::Routine Unit_Page_Ctr::InfoSectionRoutine(r_unit unit, r_shop row) {
    // Figures.
    biState = UnitPageView::Stats;
    unit_ = unit;
    row_ = row;
    GameObject* full = Section("SkeletonRenderer");
    engine::kit::Show(full, false);
    if (engine::SkeletonAnimation* small = engine::kit::Widget<engine::SkeletonAnimation>(
            section_.get(), "UnitNameInfoSection/unitPanel/CardUnit")) {
        if (SkeletonDataAssetPtr data = SpineUnitCtr::SmallFigure(unit.spine_id)) {
            // The skeleton data goes in first, because the skin and the idle animation are looked
            // up in it. The negative x scale mirrors the figure.
            ApplySkeletonDataAsset(small, data);
            UnitDataManager::SpineSetSkin_1(small, unit.spine_id, 0);
            LoopIdle(small);
            small->sortingOrder = 5;
            small->transform()->SetLocalScale({-30, 30, 0});
        }
    }
    LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr fullData = assets ? assets->Unit_Sd_Full(std::to_string(unit.unit_id)) : nullptr;
    engine::SkeletonAnimation* fullFigure = full ? full->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // The full figure needs both its data and the component. When either is missing, the still
    // picture takes its place, and each branch hides what the other one shows.
    if (fullData && fullFigure) {
        ApplySkeletonDataAsset(fullFigure, fullData);
        LoopIdle(fullFigure);
        fullFigure->sortingOrder = 3;
        full->transform()->SetLocalPosition({100, 0, 0});
        full->transform()->SetLocalScale({1, 1, 1});
        engine::kit::Show(full, true);
        engine::kit::Show(Section("Unit_Spr"), false);
    } else if (engine::UISprite* picture =
                   engine::kit::Widget<engine::UISprite>(section_.get(), "Unit_Spr")) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadSpriteCard_L(3, "Card_L", std::to_string(unit.unit_id), picture);
        picture->MakePixelPerfect();
        // A picture whose width rounds to 1080 is drawn at its own size; any other width, 720 for
        // instance, is enlarged by 1.3.
        const float scale = std::lround(picture->width()) == 1080 ? 1.0f : 1.3f;
        picture->transform()->SetLocalScale({scale, scale, scale});
        engine::kit::Show(picture->gameObject(), true);
        engine::kit::Show(full, false);
    }
    co_yield nullptr;

    // Texts, icons and numbers.
    engine::kit::Show(Section("UnitNameInfoSection/New_Spr"), row.category_order == 1);
    static const char* const kRare[4] = {"n", "r", "s", "sr"};
    if (engine::UISprite* rare = engine::kit::Widget<engine::UISprite>(
            section_.get(), "UnitNameInfoSection/Unit_Name_Spr/RareSprite")) {
        if (unit.birth_rare_type >= 1 && unit.birth_rare_type <= 4)
            rare->SetSpriteName(kRare[unit.birth_rare_type - 1]);
        // The rarity mark and its decoration shrink to nothing here so that the entry at the end
        // of the routine can grow them.
        rare->transform()->SetLocalScale({0, 0, 0});
        if (GameObject* deco = engine::kit::Child(rare->gameObject(), "deco"))
            deco->transform()->SetLocalScale({0, 0, 0});
    }
    const std::string name = TextTranslator::GetText(unit.name_tk);
    engine::kit::SetLabel(section_.get(), "UnitNameInfoSection/Unit_Name_Spr/Label", name);
    if (auto* branch =
            engine::kit::Widget<engine::UISprite>(section_.get(), "Unit_Stats_Panel/Unit_Branch_Spr"))
        branch->SetSpriteName(std::to_string(unit.branch));
    if (auto* attribute =
            engine::kit::Widget<engine::UISprite>(section_.get(), "Unit_Stats_Panel/UnitAttributeSpr"))
        attribute->SetSpriteName(std::to_string(static_cast<int>(unit.attribute)));
    engine::kit::SetLabel(section_.get(), "UnitNameInfoSection/Unit_Voice_Info_Btn/Label", "CV " + name);
    engine::kit::SetLabel(section_.get(), "Unit_Info_Panel/Unit_Story_Back_Spr/Unit_Story_Label",
                          TextTranslator::GetText(unit.story_tk));
    // The order matches kSkillIcons. An id of 0 means no skill and hides the icon. Otherwise the
    // id becomes the sprite name, and SkillIconClick reads it back from there, so the name must
    // stay the plain number.
    const int skills[4] = {unit.skill_1_id, unit.skill_2_id, unit.passive_skill_1_id,
                           unit.passive_skill_2_id};
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = Section(kSkillIcons[i]);
        engine::kit::Show(icon, skills[i] != 0);
        if (auto* sprite = icon && skills[i] != 0 ? icon->GetComponent<engine::UISprite>() : nullptr)
            sprite->SetSpriteName(std::to_string(skills[i]));
    }
    GameObject* stats = Section("Unit_Stats_Panel");
    engine::kit::SetLabel(stats, "Level_Label", "LV.1");
    engine::kit::SetLabel(stats, "Max_Level_Label", "/100");
    // Half the two defences plus the attack: with defence 100, magic defence 60 and attack 200 the
    // label gets 280. The 0.5 keeps the sum in floating point, so an odd total is not cut before
    // it is formatted.
    engine::kit::SetLabel(
        stats, "AttackPower/Power_Label_Num",
        engine::FormatNumber((unit.defence + unit.magic_defence) * 0.5 + unit.attack, "N0"));
    engine::kit::SetLabel(stats, "Hp_Num/Label", std::to_string(unit.hp));
    engine::kit::SetLabel(stats, "Attack_Num/Label", std::to_string(unit.attack));
    engine::kit::SetLabel(stats, "Defense_Num/Label", std::to_string(unit.defence));
    engine::kit::SetLabel(stats, "Magic_Defense_Num/Label", std::to_string(unit.magic_defence));
    engine::kit::SetLabel(stats, "Critical_Damage_Num/Label", std::to_string(unit.critical_damage) + "%");
    engine::kit::SetLabel(stats, "Dodge_Num/Label", std::to_string(unit.dodge));
    engine::kit::SetLabel(stats, "Accuracy_Num/Label", std::to_string(unit.accuracy));
    engine::kit::SetLabel(stats, "Speed_Num/Label", std::to_string(unit.speed));
    engine::kit::SetLabel(stats, "Critical_Num/Label", std::to_string(unit.critical) + "%");
    engine::kit::SetLabel(section_.get(), "BuySection/BuyButton/Label",
                          engine::FormatNumber(row.price_amount, "N0"));
    UpdateButtonInfoState();
    engine::kit::Show(Section("Unit_Skill_Panel"), true);
    engine::kit::Show(Section("Unit_Info_Panel"), false);
    engine::kit::Show(Section("Btn_Selected"), false);
    // Registered under the name that Click_Cancel_Button and Click_Buy_Button pass to BackOff; the
    // strings must stay equal for the entry to be taken off again.
    BackOn("Click_Cancel_Button",
           [](Unit_Page_Ctr* me, GameObject* clicked) { me->Click_Cancel_Button(clicked); });
    co_yield nullptr;

    // The entry.
    engine::kit::Show(section_.get(), true);
    if (auto* panel = section_ ? section_->GetComponent<engine::UIPanel>() : nullptr)
        engine::DOFade(panel, 1.0f, 0.3f);
    // The mark grows to half size in 0.3 seconds. Its decoration waits 0.9 seconds and is full
    // size at 1.2.
    if (GameObject* rare = Section("UnitNameInfoSection/Unit_Name_Spr/RareSprite")) {
        engine::DOScale(rare->transform(), {0.5f, 0.5f, 0.5f}, 0.3f);
        if (GameObject* deco = engine::kit::Child(rare, "deco"))
            engine::DOScale(deco->transform(), {1, 1, 1}, 0.3f)->SetDelay(0.9f);
    }
    co_yield nullptr;
    infoSectionRunning_ = false;
}

// The back entry goes first, so a back press during the fade does not close the section a second
// time. Hiding waits for the end of the 0.3 second fade; without a panel to fade, the section is
// hidden at once.
void Unit_Page_Ctr::Click_Cancel_Button(GameObject*) {
    BackOff("Click_Cancel_Button");
    PopUpManager::PlaySound(922006);
    auto* panel = section_ ? section_->GetComponent<engine::UIPanel>() : nullptr;
    if (!panel) {
        Off_Unit_Info_Section();
        return;
    }
    engine::DOFade(panel, 0.0f, 0.3f)->OnComplete(engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me) {
        me->Off_Unit_Info_Section();
    }));
}

void Unit_Page_Ctr::Off_Unit_Info_Section() {
    engine::kit::Show(section_.get(), false);
}

// The bracketed hex codes colour the text after them, so the unit's name stands out in 00957e
// between two parts in 555555. The name is put in parentheses.
std::string Unit_Page_Ctr::BuyQuestion(const r_unit& unit) {
    return "[555555]" + TextTranslator::GetText("COMMON_CHARACTER") + "[00957e](" +
           TextTranslator::GetText(unit.name_tk) + ")[555555]" + TextTranslator::GetText("SHOP_BUY_QUESTION");
}

void Unit_Page_Ctr::Click_Buy_Button() {
    BackOff("Click_Cancel_Button");
    if (!unit_ || !row_)
        return;
    if (const auto& ask = CardInvenServices::Ins().shopBuyQuestion)
        ask(BuyQuestion(*unit_), *row_, *unit_);
}

// Expects the panel at its resting place: that position is read as the goal before the panel is
// shifted by `from`. With from {0, -100, 0} it starts 100 below and rises into place. `last` marks
// the slide whose end gives the story button its taps back.
void Unit_Page_Ctr::SlideIn(const char* panelPath, engine::Vector3 from, float fade, bool last) {
    GameObject* panel = Section(panelPath);
    if (!panel)
        return;
    panel->SetActive(true);
    const engine::Vector3 home = panel->transform()->localPosition();
    panel->transform()->SetLocalPosition(home + from);
    auto move = engine::DOLocalMove(panel->transform(), home, 0.3f);
    if (last) {
        move->OnComplete(engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me) {
            if (me->storyButton_)
                engine::UICamera::SetColliderEnabled(me->storyButton_.get(), true);
        }));
    }
    engine::kit::FadeAlpha(panel, 1.0f, fade);
}

// Moves the panel away while fading it, and calls `faded` when the fade ends, not the move. The
// fade takes 0.2 seconds and hides the panel; the move ends at 0.3 and puts the hidden panel back
// home, where the next SlideIn expects it.
void Unit_Page_Ctr::SlideOut(const char* panelPath, engine::Vector3 by, std::function<void()> faded) {
    GameObject* panel = Section(panelPath);
    auto* rect = engine::kit::RectOf(panel);
    // Without a rect there is nothing to fade, so the panel is hidden directly and `faded` still
    // runs; otherwise the view that should follow would not come in.
    if (!panel || !rect) {
        if (panel)
            panel->SetActive(false);
        if (faded)
            faded();
        return;
    }
    const engine::Vector3 home = panel->transform()->localPosition();
    engine::Ref<Unit_Page_Ctr> self(this);
    const std::string path = panelPath;
    // The handlers find the panel again by its path through the page, as either may be gone by the
    // time the tween ends.
    engine::DOLocalMove(panel->transform(), home + by, 0.3f)->OnComplete([self, path, home] {
        if (GameObject* p = self.get() ? self->Section(path) : nullptr)
            p->transform()->SetLocalPosition(home);
    });
    engine::DOFade(rect, 0.0f, 0.2f)->OnComplete([self, path, faded = std::move(faded)] {
        if (GameObject* p = self.get() ? self->Section(path) : nullptr)
            p->SetActive(false);
        if (faded)
            faded();
    });
}

void Unit_Page_Ctr::ToggleStoryView(GameObject* button) {
    PopUpManager::PlaySound(922001);
    GameObject* marker = Section("Btn_Selected");
    if (marker && button)
        marker->transform()->SetPosition(button->transform()->position());
    // The button takes no second tap until the last slide of the switch has ended.
    storyButton_ = button;
    if (button)
        engine::UICamera::SetColliderEnabled(button, false);
    // biState changes before the slides start, so code that reads it meanwhile sees the view being
    // moved to. The next view comes in when the old one has faded at 0.2 seconds and has settled
    // at 0.5, which is after the old panels are back home at 0.3.
    if (biState == UnitPageView::Stats) {
        biState = UnitPageView::Info;
        engine::kit::Show(marker, true);
        SlideOut("Unit_Stats_Panel", {-100, 0, 0}, {});
        // Two panels leave but only this call carries the follow-up, so the info panel slides in
        // once.
        SlideOut("Unit_Skill_Panel", {100, 0, 0}, engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me) {
                     me->SlideIn("Unit_Info_Panel", {0, -100, 0}, 0.3f, true);
                 }));
    } else {
        biState = UnitPageView::Stats;
        engine::kit::Show(marker, false);
        SlideOut("Unit_Info_Panel", {0, -100, 0}, engine::kit::WhileAlive(this, [](Unit_Page_Ctr* me) {
                     me->SlideIn("Unit_Stats_Panel", {-100, 0, 0}, 0.2f, false);
                     // Both panels come back together, and only this one is marked last, so the
                     // button is released once.
                     me->SlideIn("Unit_Skill_Panel", {100, 0, 0}, 0.2f, true);
                 }));
    }
}

void Unit_Page_Ctr::SkillIconClick(GameObject* icon) {
    auto* sprite = icon ? icon->GetComponent<engine::UISprite>() : nullptr;
    if (!sprite || !unit_)
        return;
    GameObject* popup = engine::kit::Child(gameObject(), "Skill_Details_Info");
    // The sprite name is the skill id written by InfoSectionRoutine, here turned back into a
    // number for the details service. Without that service or the popup the tap does nothing.
    if (const auto& details = CardInvenServices::Ins().skillDetails; details && popup) {
        details(popup, std::atoi(sprite->spriteName().c_str()), *unit_);
        popup->transform()->SetLocalPosition({1, 1, 1});
    }
}

// A press starts the wait for the tip after stopping an earlier one. A release stops the wait and
// removes the tip if it has come up, so letting go within half a second shows none.
void Unit_Page_Ctr::SkillIconPress(GameObject* icon, bool pressed) {
    if (pressed) {
        tipRoutine_.Stop();
        tipRoutine_ = StartCoroutine(SkillTipRoutine(engine::Ref<GameObject>(icon)));
        return;
    }
    tipRoutine_.Stop();
    if (tip_)
        engine::Destroy(tip_.get());
    tip_ = nullptr;
}

engine::Routine Unit_Page_Ctr::SkillTipRoutine(engine::Ref<GameObject> icon) {
    co_await engine::WaitForSeconds{0.5f};
    // The icon may have gone during the wait, so it is fetched again before use.
    GameObject* at = icon.get();
    if (!at)
        co_return;
    PopUpManager::PlaySound(922001);
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_Info"));
    if (!shape)
        co_return;
    GameObject* tip = engine::Instantiate(*shape, at->transform());
    tip->transform()->SetLocalScale({1, 1, 1});
    // The tip sits 380 above the icon. For the second icon of each pair it moves 115 to the left,
    // to x = -115.
    engine::Vector3 place{0, 380, 0};
    if (at->name() == "Passive_Skill02_Spr" || at->name() == "Active_Skill02_Spr")
        place.x -= 115;
    tip->transform()->SetLocalPosition(place);
    tip_ = tip;
    if (const auto& init = CardInvenServices::Ins().skillTip)
        init(tip, at);
}

// Hiding turns off the panels of both views; showing brings back only those of the view in
// biState. This lets IllustrationRoutine restore the right view without remembering it.
void Unit_Page_Ctr::ShowViewParts(bool shown) {
    const bool stats = biState == UnitPageView::Stats;
    engine::kit::Show(Section("Unit_Stats_Panel"), shown && stats);
    engine::kit::Show(Section("Unit_Skill_Panel"), shown && stats);
    engine::kit::Show(Section("Unit_Info_Panel"), shown && !stats);
    engine::kit::Show(Section("Btn_Selected"), shown && !stats);
    for (const char* part :
         {"UnitNameInfoSection", "Btn_Story", "Btn_Illustration", "Btn_Voice", "BuySection"})
        engine::kit::Show(Section(part), shown);
}

void Unit_Page_Ctr::IllustrationOn() {
    PopUpManager::PlaySound(922001);
    StartCoroutine(IllustrationRoutine());
}

// Clears the screen down to the picture and checks for a press each time it is resumed; the first
// press anywhere brings the parts back.
engine::Routine Unit_Page_Ctr::IllustrationRoutine() {
    ShowViewParts(false);
    while (!engine::Input::GetMouseButtonDown(0))
        co_yield nullptr;
    ShowViewParts(true);
}

void Unit_Page_Ctr::VoiceInfoOpen() {
    GameObject* voice = engine::kit::Child(gameObject(), "Unit_Voice_Info");
    if (!voice || !unit_)
        return;
    // Adds a back entry of its own, so back closes this popup and not the details section beneath
    // it. VoiceInfoClose takes it off under the same name.
    BackOn("VoiceInfoClose", [](Unit_Page_Ctr* me, GameObject* clicked) { me->VoiceInfoClose(clicked); });
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(voice, 0.7f);
    voice->SetActive(true);
    if (engine::SkeletonAnimation* figure =
            engine::kit::Widget<engine::SkeletonAnimation>(voice, "Popup_BG/Shop_SD_Panel_Spr/card_Unit")) {
        if (SkeletonDataAssetPtr data = SpineUnitCtr::SmallFigure(unit_->spine_id)) {
            ApplySkeletonDataAsset(figure, data);
            UnitDataManager::SpineSetSkin_1(figure, unit_->spine_id, 0);
            LoopIdle(figure);
            figure->sortingOrder = 8;
            figure->transform()->SetLocalScale({-30, 30, 0});
        }
    }
    const std::string name = TextTranslator::GetText(unit_->name_tk);
    engine::kit::SetLabel(voice, "Popup_BG/Shop_SD_Panel_Spr/SD_Name_Spr/Label", name);
    engine::kit::SetLabel(voice, "Popup_BG/Voice_Info_Spr/CV_Label", "CV " + name);
}

// Also ends a voice that is still playing, which would otherwise go on after the popup has closed.
void Unit_Page_Ctr::VoiceInfoClose(GameObject*) {
    BackOff("VoiceInfoClose");
    PopUpManager::PlaySound(922001);
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    engine::kit::Show(gameObject(), "Unit_Voice_Info", false);
}

// Waits half a second after the tap sound, stops the voice that is playing and picks one of the
// unit's matching voices at random. The unit is read after the wait, so it is the one selected at
// that moment.
engine::Routine Unit_Page_Ctr::PlayVoiceRoutine(VoiceType type) {
    PopUpManager::PlaySound(922001);
    co_await engine::WaitForSeconds{0.5f};
    SoundManager* sound = SoundManager::Instance();
    if (sound)
        sound->DestroyVoice();
    InitGameManager* master = InitGameManager::Ins();
    if (!master || !unit_)
        co_return;
    auto rows = master->data_r_voice_list.find(unit_->unit_id);
    if (rows == master->data_r_voice_list.end())
        co_return;
    std::vector<int> voices;
    for (const auto& row : rows->second) {
        if (!row)
            continue;
        // Asking for SKILL_1 accepts both skill types, so the one skill button draws from either;
        // other types must match exactly.
        const bool skill = row->voice_type == VoiceType::SKILL_1 || row->voice_type == VoiceType::SKILL_2;
        if (type == VoiceType::SKILL_1 ? skill : row->voice_type == type)
            voices.push_back(row->voice_id);
    }
    // With no voice found there is nothing to index, so this must come before the random pick
    // below.
    if (voices.empty() || !sound)
        co_return;
    lastVoice = voices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(voices.size())))];
    co_await sound->LoadAndVoiceSFX(lastVoice, 0);
}

// Goes by child order and skips inactive cells, which Init_Cell leaves for owned units and empty
// places. The result is null when the table is missing or no cell is shown, so callers must check
// it.
engine::Transform* Unit_Page_Ctr::GetUnitListFirstPostionTransform() const {
    GameObject* table = engine::kit::Child(gameObject(), kTable);
    if (!table)
        return nullptr;
    for (int i = 0; i < table->transform()->childCount(); ++i) {
        engine::Transform* child = table->transform()->GetChild(i);
        if (child->gameObject()->activeSelf())
            return child;
    }
    return nullptr;
}

// Null when the section has no such button; the transform is returned even while the section is
// hidden.
engine::Transform* Unit_Page_Ctr::GetBuyButtonTrn() const {
    GameObject* button = Section("BuySection/BuyButton");
    return button ? button->transform() : nullptr;
}
