/*
 * Fills a character page from a single r_unit row and answers the taps made on it. SetData copies
 * the row into unit_, and the stats, profile, voice, skill and attack type code reads that copy,
 * so those parts have nothing to show until SetData has run. BindParts wires the buttons, and
 * OnClickButton tells most of them apart by object name. selectedView_ is 0 for the information
 * view and 2 for the story view, which decides whether the selection marker returns after the
 * illustration view. illustrationOn_ is shared by the waiting illustration routine and
 * OffIllustration, so that the view is closed once.
 */
#include "units/book/Dictionary_Char_Info_Ctr.h"

#include <string_view>
#include <utility>
#include <vector>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/IntRange.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"

using engine::GameObject;

namespace {

// OnClickButton branches on these object names, so a renamed object loses its action.
// buttonComment and buttonSkin have no branch there and end in the message popup.
constexpr const char* kButtons[] = {"buttonPreviousUnit", "buttonNextUnit", "buttonComment",     "buttonSkin",
                                    "buttonVoice",        "buttonStory",    "buttonIllustration"};
// Shown and hidden with the illustration view; the comment and skin buttons stay as they are.
constexpr const char* kNavigation[] = {"buttonPreviousUnit", "buttonNextUnit", "buttonVoice", "buttonStory",
                                       "buttonIllustration"};
// The order matters: index 0 is the tab for level 1 and index 1 the tab for level 100, and
// SetLevelTab addresses them by index.
constexpr const char* kLevelTabs[] = {"Details_Info/Info/Level_Btn1", "Details_Info/Info/Level_Btn2"};
// Kept in the order of skill_1_id to skill_3_id, because SetData fills the icons by index. The
// last part of each path is the name SkillOf looks up.
constexpr const char* kSkillIcons[] = {"Details_Info/Skill/ActiveSkillIcon/Skill_1",
                                       "Details_Info/Skill/ActiveSkillIcon/Skill_2",
                                       "Details_Info/Skill/ActiveSkillIcon/Skill_3"};
// Ends in a slash so that ShowStats can append a label name directly.
constexpr const char* kInfo = "Details_Info/Info/";

const engine::Color kTabSelected(0.23f, 0.17f, 0.39f, 1);
const engine::Color kTabUnselected(0.7f, 0.69f, 0.8f, 1);

// The skill of an icon by its name: the held icons "Skill_1".."Skill_3" and the tapped ones.
constexpr std::pair<std::string_view, int r_unit::*> kSkillIconNames[] = {
    {"Skill_1", &r_unit::skill_1_id},   {"Skill_2", &r_unit::skill_2_id}, {"Skill_3", &r_unit::skill_3_id},
    {"A1", &r_unit::skill_1_id},        {"A2", &r_unit::skill_2_id},      {"P1", &r_unit::passive_skill_1_id},
    {"P2", &r_unit::passive_skill_2_id}};

// Looks the icon name up in kSkillIconNames and reads the matching field of this unit: "P1" gives
// passive_skill_1_id, "A2" gives skill_2_id. The comparison is exact and case-sensitive.
int SkillOf(const r_unit& unit, std::string_view icon) {
    for (const auto& [name, field] : kSkillIconNames)
        if (name == icon)
            return unit.*field;
    // An unknown name gives 0, the same value as an empty slot, and OpenSkillDetails ignores both.
    return 0;
}

// A stat as a whole number; a master row's growth past int's range shows its bound.
int Truncated(float value) {
    return engine::SaturatedInt(value);
}

}  // namespace

// Looks up the page's parts, wires their handlers and leaves the page hidden. The parts are kept
// as Refs, and the methods below test them before using them directly.
void Dictionary_Char_Info_Ctr::BindParts() {
    GameObject* root = gameObject();
    figure_ = engine::kit::Child(root, "Unit_Spine");
    detailsInfo_ = engine::kit::Child(root, "Details_Info");
    infoObj_ = engine::kit::Child(root, "Details_Info/Info");
    skillObj_ = engine::kit::Child(root, "Details_Info/Skill");
    storyObj_ = engine::kit::Child(root, "Details_Info/Story");
    unitInfo_ = engine::kit::Child(root, "UnitInfo");
    skillInfo_ = engine::kit::Child(root, "Skill_Details_Info");
    buttonSelected_ = engine::kit::Child(root, "buttonSelected");
    branchInfo_ = engine::kit::Child(root, "BranchInfoPopup");
    for (const char* path : kButtons)
        engine::kit::BindClick(engine::kit::Child(root, path), this,
                               &Dictionary_Char_Info_Ctr::OnClickButton);
    for (const char* path : kLevelTabs)
        engine::kit::BindClick(engine::kit::Child(root, path), this,
                               &Dictionary_Char_Info_Ctr::OnClickButton);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/icon_branch"), this,
                           &Dictionary_Char_Info_Ctr::OpenBranchInfo);
    engine::kit::BindClick(engine::kit::Child(branchInfo_.get(), "BG/Btn"), this,
                           &Dictionary_Char_Info_Ctr::CloseBranchInfo);
    engine::kit::BindClick(engine::kit::Child(root, "Skill_Details_Info/buttonClose"), this,
                           &Dictionary_Char_Info_Ctr::CloseSkillDetails);
    // The three active icons listen for press and release instead of a click, because
    // SkillSlotPress has to tell a hold from a tap.
    for (const char* path : kSkillIcons) {
        if (GameObject* icon = engine::kit::Child(root, path))
            engine::UIEventListener::Get(icon)->onPress =
                engine::kit::WhileAlive(this, [](Dictionary_Char_Info_Ctr* me, GameObject* pressed,
                                                 bool down) { me->SkillSlotPress(pressed, down); });
    }
    // The template's own bindings: the passive icon and the attack type icon.
    engine::kit::BindClick(engine::kit::Child(root, "Details_Info/Skill/PassiveSkillIcon/P1"), this,
                           &Dictionary_Char_Info_Ctr::OnClickSkillIcon);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/icon_attack_type"), this,
                           &Dictionary_Char_Info_Ctr::ShowAttackType);
    // Starting state: the information view is the selected one, and the popups and the marker are
    // hidden. The root goes inactive last; SetData or ResetSetting turns it on.
    selectedView_ = 0;
    engine::kit::Show(branchInfo_.get(), false);
    engine::kit::Show(buttonSelected_.get(), false);
    engine::kit::Show(skillInfo_.get(), false);
    engine::kit::Show(skillObj_.get(), false);
    transform()->SetLocalPosition({0, 0, 0});
    root->SetActive(false);
}

// Setting selectedView_ to 0 matters beyond this moment: SetNavigationVisible reads it later and
// would otherwise bring the marker back over the story button.
void Dictionary_Char_Info_Ctr::ShowInfoView() {
    selectedView_ = 0;
    engine::kit::Show(buttonSelected_.get(), false);
    engine::kit::Show(infoObj_.get(), true);
    engine::kit::Show(skillObj_.get(), true);
    engine::kit::Show(storyObj_.get(), false);
}

// Leaves unit_ as it is, so the page keeps its character; the view, the branch popup and the tab
// look return to their starting state.
void Dictionary_Char_Info_Ctr::ResetSetting() {
    Parts();
    engine::kit::Show(branchInfo_.get(), false);
    ShowInfoView();
    SetLevelTab(true);
    gameObject()->SetActive(true);
}

// Redraws the whole page for another unit. Stats start at level 1, but the open view is left as it
// is, so stepping through units while the story is open stays in the story.
void Dictionary_Char_Info_Ctr::SetData(const r_unit& unit) {
    Parts();
    // Stored before ShowStats and ShowProfile run, since both read unit_ and not the parameter. It
    // is a copy, so the page does not need the caller's row afterwards.
    unit_ = unit;
    GameObject* root = gameObject();
    root->SetActive(true);

    // The full figure, or the large card picture for a unit that has none.
    auto* figure = figure_ ? figure_->GetComponent<engine::SkeletonAnimation>() : nullptr;
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(std::to_string(unit.unit_id)) : nullptr;
    GameObject* picture = engine::kit::Child(root, "char_img");
    // The picture is used when there is no skeleton data and also when the figure object lacks its
    // SkeletonAnimation. Each branch hides the other's object, because the previous unit may have
    // used the other one.
    if (!data || !figure) {
        engine::kit::Show(figure_.get(), false);
        if (auto* sprite = picture ? picture->GetComponent<engine::UISprite>() : nullptr) {
            if (SceneManager* sm = SceneManager::Ins())
                sm->LoadSpriteCard_L(3, "Card_L", std::to_string(unit.unit_id), sprite);
            picture->SetActive(true);
            // The width is read after this call, so the scale follows the size it leaves. A width
            // of 1080 is drawn at scale 1; any other width is enlarged by half, so 720 also comes
            // out 1080 wide.
            sprite->MakePixelPerfect();
            const float scale = sprite->width() == 1080 ? 1.0f : 1.5f;
            picture->transform()->SetLocalScale({scale, scale, scale});
            // The offset is looked up per unit, and the picture object is reused, so scale and
            // position are both set again for each unit shown.
            picture->transform()->SetLocalPosition(UnitDataManager::TempGetChangeSpriteChar(unit.unit_id));
        }
    } else {
        engine::kit::Show(figure_.get(), true);
        engine::kit::Show(picture, false);
        Dictionary_UnitInfo_Ctr::PlayFullFigure(figure, data);
    }

    // Filled while inactive, then shown again.
    root->SetActive(false);
    engine::kit::SetSprite(root, "Details_Info/Skill/PassiveSkillIcon/P1",
                           std::to_string(unit.passive_skill_1_id));
    engine::kit::SetSprite(root, std::string(kSkillIcons[0]) + "/Sprite", std::to_string(unit.skill_1_id));
    engine::kit::SetSprite(root, std::string(kSkillIcons[1]) + "/Sprite", std::to_string(unit.skill_2_id));
    // The third icon opens the third skill, so it shows that skill too.
    engine::kit::SetSprite(root, std::string(kSkillIcons[2]) + "/Sprite", std::to_string(unit.skill_3_id));
    static const char* const kRarePanels[] = {"details_name_panel_n", "details_name_panel_r",
                                              "details_name_panel_s", "details_name_panel_sr"};
    // Types 1 to 4 map to indexes 0 to 3, so type 3 gives "details_name_panel_s". The range check
    // keeps the array access in bounds; outside it the panel keeps its current sprite.
    if (unit.birth_rare_type >= 1 && unit.birth_rare_type <= 4)
        engine::kit::SetSprite(root, "UnitInfo/char_rare", kRarePanels[unit.birth_rare_type - 1]);
    engine::kit::SetLabel(root, "UnitInfo/char_name", unit.name);
    engine::kit::SetSprite(root, "UnitInfo/icon_wp_type", std::to_string(static_cast<int>(unit.attribute)));
    // Also puts the tab look back to level 1, so a unit opened after someone viewed level 100
    // starts with matching tab and numbers.
    ShowStats(1);
    ShowProfile();
    engine::kit::SetSprite(root, "UnitInfo/icon_branch", std::to_string(unit.branch));
    root->SetActive(true);

    // The small figure of the story view.
    if (GameObject* small = storyObj_ ? engine::kit::Child(storyObj_.get(), "unitPanel/CardUnit") : nullptr) {
        auto* anim = small->GetComponent<engine::SkeletonAnimation>();
        if (SkeletonDataAssetPtr smallData = assets ? assets->Unit_Sd(unit.spine_id) : nullptr;
            smallData && anim) {
            // The skeleton data goes in first, because the skin and the "Idle" clip are then
            // looked up on the new skeleton.
            ApplySkeletonDataAsset(anim, smallData);
            UnitDataManager::SpineSetSkin_1(anim, unit.spine_id, 0);
            // The loop starts only if the skeleton has this clip, so a figure without it is not
            // asked to play a missing animation.
            if (anim->FindAnimation("Idle"))
                anim->SetAnimation(0, "Idle", true);
        }
    }
}

// Changes the look of the two tabs and no numbers. With first true Level_Btn1 looks selected, with
// first false Level_Btn2 does.
void Dictionary_Char_Info_Ctr::SetLevelTab(bool first) {
    GameObject* root = gameObject();
    engine::kit::SetSprite(root, kLevelTabs[0], first ? "lv_tab" : "lv_tab_b");
    engine::kit::SetSprite(root, kLevelTabs[1], first ? "lv_tab_b" : "lv_tab");
    for (int i = 0; i < 2; ++i) {
        auto* label = engine::kit::LabelAt(root, std::string(kLevelTabs[i]) + "/Label");
        if (!label)
            continue;
        // True for exactly one tab. With first false, i = 0 compares true with false and is
        // unselected, while i = 1 compares false with false and is selected.
        const bool selected = (i == 0) == first;
        label->SetColor(selected ? kTabSelected : kTabUnselected);
        label->effectStyle = selected ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
    }
}

// Fills the stat labels for one level; the tabs pass 1 and 100. The tab look is set before the
// guard, so it changes even when there is no unit or no UnitDataManager, while the numbers then
// stay as they were.
void Dictionary_Char_Info_Ctr::ShowStats(int level) {
    SetLevelTab(level == 1);
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!unit_ || !units)
        return;
    // Each stat becomes an int on its own, and the combat power is built from these ints, so it
    // agrees with the figures shown beside it.
    auto stat = [&](StatType type) { return Truncated(units->statValue(*unit_, type, level)); };
    GameObject* root = gameObject();
    const std::string info = kInfo;
    const int attack = stat(StatType::ATTACK);
    // Combat power is attack plus half the sum of both defences. Attack 120, defence 40 and magic
    // defence 60 give 120 + 50 = 170. The defences are added as floats because two large ints
    // could overflow, and SaturatedAdd bounds the final sum.
    engine::kit::SetLabel(root, info + "txt_attack_power",
                          std::to_string(engine::SaturatedAdd(
                              attack, Truncated((static_cast<float>(stat(StatType::DEFENCE)) +
                                                 static_cast<float>(stat(StatType::MAGIC_DEFENCE))) *
                                                0.5f))));
    engine::kit::SetLabel(root, info + "txt_hp", std::to_string(stat(StatType::HP)));
    engine::kit::SetLabel(root, info + "txt_atk", std::to_string(attack));
    engine::kit::SetLabel(root, info + "txt_def", std::to_string(stat(StatType::DEFENCE)));
    engine::kit::SetLabel(root, info + "txt_mg_def", std::to_string(stat(StatType::MAGIC_DEFENCE)));
    engine::kit::SetLabel(root, info + "txt_spd", std::to_string(stat(StatType::ATTACK_SPEED)));
    engine::kit::SetLabel(root, info + "txt_accuracy", std::to_string(stat(StatType::ACCURAY)));
    engine::kit::SetLabel(root, info + "txt_dodge", std::to_string(stat(StatType::DODGE)));
    engine::kit::SetLabel(root, info + "txt_cri", std::to_string(stat(StatType::CRITICAL)) + "%");
    // From 100 % up the page shows the bound, 100 %, in red: the figure it draws is capped there.
    const int criticalDamage = stat(StatType::CRITICAL_DAMAGE);
    engine::kit::SetLabel(root, info + "txt_cri_dmg",
                          criticalDamage < 100 ? std::to_string(criticalDamage) + "%" : std::string("100%"));
    // The colour is set on each call, so red from an earlier unit or level does not stay behind.
    // 99 reads "99%" in light blue, while 100 and 150 both read "100%" in red.
    if (auto* label = engine::kit::LabelAt(root, info + "txt_cri_dmg"))
        label->SetColor(criticalDamage < 100 ? engine::Color(195 / 255.0f, 203 / 255.0f, 1, 1)
                                             : engine::Color(1, 0, 0, 1));
}

// Runs when a unit is set and again when the story opens, so the translated text is looked up
// afresh at that point. story_tk is a text key, not the story itself.
void Dictionary_Char_Info_Ctr::ShowProfile() {
    if (!unit_ || !storyObj_)
        return;
    GameObject* story = storyObj_.get();
    engine::kit::SetLabel(story, "AgeNum/Label", std::to_string(unit_->age));
    engine::kit::SetLabel(story, "HeightNum/Label", engine::FormatNumber(unit_->height));
    engine::kit::SetLabel(story, "WeightNum/Label", engine::FormatNumber(unit_->weight));
    engine::kit::SetLabel(story, "StoryScrollView/Story_Label", TextTranslator::GetText(unit_->story_tk));
}

// One handler for the page's buttons and level tabs, chosen by the clicked object's name. The
// click sound plays before the name is looked at, so it is heard for unmatched names too. Those
// fall through to the last branch and show a message.
void Dictionary_Char_Info_Ctr::OnClickButton(GameObject* clicked) {
    if (!clicked)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    const std::string& name = clicked->name();
    if (name == "Level_Btn1") {
        ShowStats(1);
    } else if (name == "Level_Btn2") {
        ShowStats(100);
    } else if (name == "buttonStory") {
        // The button is a toggle: a tap while the story is open goes back to the information view.
        if (storyObj_ && storyObj_->activeSelf()) {
            ShowInfoView();
        } else {
            selectedView_ = 2;
            if (buttonSelected_) {
                // Uses the world position, since the marker and the button need not share a parent
                // for the marker to land on it.
                buttonSelected_->transform()->SetPosition(clicked->transform()->position());
                buttonSelected_->SetActive(true);
            }
            engine::kit::Show(infoObj_.get(), false);
            engine::kit::Show(skillObj_.get(), false);
            engine::kit::Show(storyObj_.get(), true);
            ShowProfile();
        }
    } else if (name == "buttonInfo" || name == "buttonSkill") {
        engine::kit::Show(infoObj_.get(), true);
        engine::kit::Show(skillObj_.get(), true);
    } else if (name == "buttonVoice") {
        // Passed as a Ref because the routine goes on after this call returns, and the object
        // could be destroyed in the meantime.
        StartCoroutine(TouchVoiceRoutine(engine::Ref<GameObject>(clicked)));
    } else if (name == "buttonIllustration") {
        if (!illustrationOn_) {
            // Set before the routine starts, because its wait loop runs only while the flag is
            // true. The flag also stops a second tap from starting a second routine.
            illustrationOn_ = true;
            StartCoroutine(IllustrationRoutine());
        }
    } else if (name == "buttonPreviousUnit" || name == "buttonNextUnit") {
        StepUnit(name == "buttonNextUnit");
    } else if (name == "LockSprite") {
        engine::kit::Show(skillInfo_.get(), false);
    } else if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("MR_POPUP_MSG_10"));
    }
}

// Moves to a neighbouring unit in whichever list is in use. The list decides what comes next; when
// it returns no row the page stays on the current unit.
void Dictionary_Char_Info_Ctr::StepUnit(bool next) {
    DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins();
    if (!scene)
        return;
    // The unit list when its tab is the one shown, else the selected team's members.
    List01_Page_Ctr* units = scene->list01_Page_Ctr();
    if (units && units->gameObject()->activeSelf()) {
        const r_unit* row = next ? units->GetNextUnitData() : units->GetPrevUnitData();
        if (!row)
            return;
        SetData(*row);
        // Moves the selection in the list along with the page. The team branch below changes the
        // page alone.
        units->SetSelectedChar(*row);
        return;
    }
    List02_Page_Ctr* teams = scene->list02_Page_Ctr();
    // Reads as three cases: no team page gives null, otherwise next or previous by the flag.
    const r_unit* row = !teams ? nullptr : next ? teams->GetNextUnitData() : teams->GetPrevUnitData();
    if (row)
        SetData(*row);
}

// Plays one random NORMAL voice of the unit. unit_ is read after the wait, so the voice belongs to
// the unit shown at that moment.
engine::Routine Dictionary_Char_Info_Ctr::TouchVoiceRoutine(engine::Ref<GameObject> clicked) {
    detail_parts::ClickEffect(clicked.get());
    co_await engine::WaitForEndOfFrame{};
    if (!unit_)
        co_return;
    const auto& voices = detail_parts::TablesOr(tables).data_r_voice_list;
    // Rows are keyed by origin_id, so units that share an origin share their voices.
    auto it = voices.find(unit_->origin_id);
    // A unit without voice rows says nothing and leaves a playing voice alone.
    if (it == voices.end())
        co_return;
    std::vector<int> normal;
    for (const auto& voice : it->second)
        if (voice && voice->voice_type == VoiceType::NORMAL)
            normal.push_back(voice->voice_id);
    SoundManager* sound = SoundManager::Instance();
    // Reached once the unit has voice rows, so a playing voice is stopped even if none of the rows
    // is NORMAL and nothing follows it.
    if (sound)
        sound->DestroyVoice();
    if (normal.empty())
        co_return;
    // The result is used as an index, so the upper bound must be exclusive: three voices give
    // Range(0, 3) and indexes 0 to 2. The empty case has to leave earlier, as it has no valid
    // index. The id is recorded even without a SoundManager.
    lastVoiceId_ = normal[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(normal.size())))];
    if (sound)
        sound->aLoadAndVoiceSFX(lastVoiceId_, 0);
}

// Hides the panels, the navigation, the top bar and the scene title, then checks the input once
// per frame. OffIllustration shows the same things again, so a part added to one belongs in the
// other.
engine::Routine Dictionary_Char_Info_Ctr::IllustrationRoutine() {
    engine::kit::Show(detailsInfo_.get(), false);
    engine::kit::Show(unitInfo_.get(), false);
    SetNavigationVisible(false);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(false);
    if (DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins())
        engine::kit::Show(scene->sceneTitleObj(), false);
    // The first frame with the pointer held ends the view, unless the back key has ended it already.
    while (illustrationOn_ && !engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0)
        co_yield nullptr;
    // If the flag is already false, OffIllustration has run from elsewhere; calling it again would
    // repeat the click sound and show everything a second time.
    if (illustrationOn_)
        OffIllustration();
}

// Can be called while the routine is still waiting. Clearing the flag makes that routine leave its
// loop on its next turn without closing the view again.
void Dictionary_Char_Info_Ctr::OffIllustration() {
    Parts();
    illustrationOn_ = false;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    engine::kit::Show(detailsInfo_.get(), true);
    engine::kit::Show(unitInfo_.get(), true);
    SetNavigationVisible(true);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(true);
    if (DictionaryScene_Manager* scene = DictionaryScene_Manager::Ins())
        engine::kit::Show(scene->sceneTitleObj(), true);
}

void Dictionary_Char_Info_Ctr::SetNavigationVisible(bool visible) {
    // The marker comes back only over an open story. From the information view selectedView_ is 0,
    // so it stays hidden even when the buttons return.
    engine::kit::Show(buttonSelected_.get(), visible && selectedView_ > 0);
    for (const char* path : kNavigation)
        engine::kit::Show(engine::kit::Child(gameObject(), path), visible);
}

// ---- skills -------------------------------------------------------------------------------------------

void Dictionary_Char_Info_Ctr::SkillSlotPress(GameObject* icon, bool pressed) {
    // Runs on press and release alike. A release within the half second thereby cancels the
    // pending tooltip, and a new press cannot leave two waits running.
    hold_.Stop();
    if (pressed) {
        hold_ = StartCoroutine(SkillTooltipRoutine(engine::Ref<GameObject>(icon)));
        return;
    }
    // A release after the tooltip appeared only takes it away.
    if (tooltip_) {
        engine::Destroy(tooltip_.get());
        tooltip_ = nullptr;
        return;
    }
    // Reached by a release with no tooltip on screen, which is a tap, so the skill sheet opens.
    if (!icon || !unit_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    OpenSkillDetails(SkillOf(*unit_, icon->name()));
}

// Waits half a second, then puts the tooltip under the held icon. SkillSlotPress stops this
// routine on release, so getting past the wait means the icon is still held.
engine::Routine Dictionary_Char_Info_Ctr::SkillTooltipRoutine(engine::Ref<GameObject> icon) {
    co_await engine::WaitForSeconds{0.5f};
    // The icon is looked up again after the wait, since it may have been destroyed during it.
    GameObject* at = icon.get();
    if (!at)
        co_return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Skill_Info"));
    if (!shape)
        co_return;
    GameObject* tip = engine::Instantiate(*shape, at->transform());
    tip->transform()->SetLocalScale({1, 1, 1});
    // Kept so that the release can find and destroy the tooltip, and so that the release is not
    // taken for a tap.
    tooltip_ = tip;
    auto* ctr = tip->GetComponent<PF_Skill_Info_Ctr>();
    if (!ctr)
        ctr = tip->AddComponent<PF_Skill_Info_Ctr>();
    // Handed over before the init call, so that the tooltip has the same tables as the page when
    // it fills itself.
    ctr->tables = tables;
    ctr->Init_PF_Skill_Info(engine::kit::Child(at, "Sprite"), 1);
}

// The passive icon has a plain click and no hold, so it goes straight to the sheet: "P1" opens
// passive_skill_1_id.
void Dictionary_Char_Info_Ctr::OnClickSkillIcon(GameObject* clicked) {
    if (!clicked || !unit_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    OpenSkillDetails(SkillOf(*unit_, clicked->name()));
}

void Dictionary_Char_Info_Ctr::OpenSkillDetails(int skillId) {
    // A slot without a skill has no sheet to show.
    if (skillId == 0 || !skillInfo_ || !unit_)
        return;
    auto* sheet = skillInfo_->GetComponent<Skill_Details_Info_Ctr>();
    // Added on first use and found again afterwards, so the sheet object carries one controller.
    if (!sheet)
        sheet = skillInfo_->AddComponent<Skill_Details_Info_Ctr>();
    sheet->tables = tables;
    // Points into the page's own unit_, not at a temporary. A later SetData overwrites that same
    // object, so the pointer would then see the new unit.
    sheet->SetSkill(skillId, 1, nullptr, &*unit_, true);
    skillInfo_->SetActive(true);
}

void Dictionary_Char_Info_Ctr::CloseSkillDetails(GameObject*) {
    engine::kit::Show(skillInfo_.get(), false);
}

void Dictionary_Char_Info_Ctr::ShowAttackType(GameObject*) {
    if (!unit_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(
            TextTranslator::GetText(unit_->attack_type == 0 ? "PHYSICAL_ATTACK" : "MAGIC_ATTACK") + " " +
            TextTranslator::GetText("IS_TYPE"));
}

// ---- branch information -------------------------------------------------------------------------------

void Dictionary_Char_Info_Ctr::OpenBranchInfo(GameObject*) {
    if (!branchInfo_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // The open effect plays the popup's sound.
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(branchInfo_.get(), 0.7f);
    // Registers closing under a name, which CloseBranchInfo must repeat exactly to take the entry
    // off again.
    BackOn("CloseBranchInfo", &Dictionary_Char_Info_Ctr::CloseBranchInfo);
    branchInfo_->SetActive(true);
}

void Dictionary_Char_Info_Ctr::CloseBranchInfo(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // Done before the null check, so the back entry goes away even if the popup object no longer
    // exists.
    BackOff("CloseBranchInfo");
    engine::Ref<GameObject> popup = branchInfo_;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popup)
        return;
    // Without a PopUpManager nothing can run the closing effect, so the popup is hidden at once.
    if (!popups) {
        popup->SetActive(false);
        return;
    }
    // Captures its own Ref instead of the page, so it does not depend on the page still existing.
    // The popup is tested again because it may be destroyed while the effect runs.
    std::function<void()> hide = [popup] {
        if (popup)
            popup->SetActive(false);
    };
    popups->StartCoroutine(popups->PopupCloseEffect(popup.get(), std::move(hide)));
}
