/*
 * Fills the unit detail page from a master row, where no owned unit is needed. Init copies the row
 * and the optional swipe list, finds the parts, draws the header and figure, and then opens the
 * info content. The info and story switches set mode_ and leave the rest to ShowModeContent, which
 * hides the panels and hands the master unit to the tabs of that mode. Everything drawn here reads
 * masterUnit_, so Init has to run before the other calls show anything.
 */
#include "units/book/Dictionary_UnitInfo_Ctr.h"

#include <algorithm>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/detail/UnitInfoPageStatCtr.h"
#include "units/detail/UnitInfoPageStoryCtr.h"

using engine::GameObject;

// A set back_ marks the parts as bound, so opening the page again for another unit does not attach
// the handlers twice.
void Dictionary_UnitInfo_Ctr::FindBookParts() {
    if (back_)
        return;
    GameObject* root = gameObject();
    back_ = engine::kit::Child(root, "Back_Spr");
    top_ = engine::kit::Child(root, "UnitInfo/Top");
    bottom_ = engine::kit::Child(root, "UnitInfo/Bottom");
    if (GameObject* figure = back_.get())
        engine::UIEventListener::Get(figure)->onPress =
            engine::kit::WhileAlive(this, [](Dictionary_UnitInfo_Ctr* me, GameObject* object, bool pressed) {
                me->FigurePress(object, pressed);
            });
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Top/Button/buttonStory"), this,
                           &Dictionary_UnitInfo_Ctr::UnitStoryShow);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Top/Button/buttonCharInfo"), this,
                           &Dictionary_UnitInfo_Ctr::CharInfoShow);
    // TeamBuffInfoOpen and IllustrationOn are members of the base page, so `this` is cast to the
    // base to match the class of the member pointer.
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Bottom/Stat/TeamBuff"),
                           static_cast<UnitInfoPageCtr*>(this), &UnitInfoPageCtr::TeamBuffInfoOpen);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Top/Button/buttonIllustration"),
                           static_cast<UnitInfoPageCtr*>(this), &UnitInfoPageCtr::IllustrationOn);
    BindInfoPopups();
}

// The rows of the list are copied by value, so the caller's pointers need to be valid only during
// this call. Without a list masterList_ stays empty.
void Dictionary_UnitInfo_Ctr::Init(const r_unit& unit, const std::vector<const r_unit*>* list) {
    masterUnit_ = unit;
    unit_.reset();
    masterList_.reset();
    ownedMode_ = false;
    // NONE lets UnitInfoRefShow below go through. With INFO_REF left from the unit shown before,
    // it would return early and the tabs would keep the old unit.
    mode_ = UnitInfoPageMode::NONE;
    if (list) {
        masterList_.emplace();
        for (const r_unit* row : *list)
            if (row)
                masterList_->push_back(*row);
        // The index counts the copied rows, with null entries already dropped: in a list of A,
        // null, B the unit B gets position_ 1.
        auto it = std::find_if(masterList_->begin(), masterList_->end(),
                               [&](const r_unit& row) { return row.unit_id == unit.unit_id; });
        if (it != masterList_->end())
            position_ = static_cast<int>(it - masterList_->begin());
    }
    FindBookParts();
    RefreshRefHeader();
    UnitInfoRefShow(nullptr);
    gameObject()->SetActive(true);
    PlayUnitVoice();
    SlideInTopButtons();
}

void Dictionary_UnitInfo_Ctr::SetTitle(const std::string& text) {
    engine::kit::SetLabel(gameObject(), "UnitInfo/Top/Title/Label", text);
}

void Dictionary_UnitInfo_Ctr::RefreshRefHeader() {
    if (!masterUnit_)
        return;
    const r_unit& unit = *masterUnit_;
    HeaderCommon(unit.unit_id, unit.name, unit.rare_type, unit.attribute, unit.branch);
    GameObject* root = gameObject();
    engine::kit::Show(root, "UnitInfo/Top/Info/LabelLv", false);
    engine::kit::Show(root, "UnitInfo/Top/Info/LabelMaxLv", false);
    // A unit the player owns and has linked shows its linked figure.
    bool linked = false;
    // The search stops at the first owned entry with this id, and its link value alone decides the
    // figure.
    if (const UnitDataManager* units = UnitDataManager::Ins())
        for (const p_unit& owned : units->p_Unit_List)
            if (owned.unit_id == unit.unit_id) {
                linked = owned.link > 0;
                break;
            }
    // Unit 1203 asks for the skeleton "1203", or for "1203_L" when linked.
    const std::string name = std::to_string(unit.unit_id) + (linked ? "_L" : "");
    GameObject* figure = engine::kit::Child(root, "Unit/Spine");
    auto* anim = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    // Cleared before the load, so that figureName_ stays "" when the asset manager, the skeleton
    // data or the figure's component is absent.
    figureName_.clear();
    if (SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(name) : nullptr; data && anim) {
        PlayFullFigure(anim, data);
        figureName_ = name;
    }
    engine::kit::Show(root, "Back_Spr", true);
}

void Dictionary_UnitInfo_Ctr::PlayFullFigure(engine::SkeletonAnimation* figure,
                                             const SkeletonDataAssetPtr& data) {
    data->scale = 1.0f;
    ApplySkeletonDataAsset(figure, data);
    figure->SetAnimation(0, "Idle", true);
    // The second track is optional: a skeleton without "Idle_Idle" plays just "Idle" on track 0.
    if (figure->FindAnimation("Idle_Idle"))
        figure->SetAnimation(1, "Idle_Idle", true);
    figure->transform()->SetLocalPosition({100, 0, 0});
    figure->transform()->SetLocalScale({1, 1, 1});
}

// The three panels are hidden first, so nothing of the former mode stays beside the new one.
// INFO_REF then starts two tabs, stats and skills, and STORY one. The flag is ignored, since the
// content is filled anew on each call.
void Dictionary_UnitInfo_Ctr::ShowModeContent(bool) {
    GameObject* root = gameObject();
    for (const char* content : {"Stat", "Skill", "Story"})
        engine::kit::Show(root, std::string("UnitInfo/Bottom/") + content, false);
    const r_unit* unit = masterUnit_ ? &*masterUnit_ : nullptr;
    if (mode_ == UnitInfoPageMode::INFO_REF) {
        if (UnitInfoPageStatCtr* stat = statTab())
            stat->Init(unit);
        if (UnitInfoPageSkillCtr* skill = skillTab())
            skill->init(unit);
    } else if (mode_ == UnitInfoPageMode::STORY) {
        if (UnitInfoPageStoryCtr* story = storyTab())
            story->Init(unit);
    }
}

// Init calls this with no clicked object. A tap while the info content is already up gives its
// click effect but does not fill the tabs again.
void Dictionary_UnitInfo_Ctr::UnitInfoRefShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ == UnitInfoPageMode::INFO_REF)
        return;
    mode_ = UnitInfoPageMode::INFO_REF;
    ShowModeContent(false);
}

void Dictionary_UnitInfo_Ctr::CharInfoShow(GameObject* clicked) {
    if (!masterUnit_)
        return;
    detail_parts::ClickEffect(clicked);
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins())
        scene->OpenCharInfo(*masterUnit_);
}

// Works as a toggle: from STORY it goes back to INFO_REF, and from any other mode it goes to
// STORY. It sets the mode directly because the content has to be redrawn in both directions.
void Dictionary_UnitInfo_Ctr::UnitStoryShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    mode_ = mode_ == UnitInfoPageMode::STORY ? UnitInfoPageMode::INFO_REF : UnitInfoPageMode::STORY;
    ShowModeContent(false);
}
