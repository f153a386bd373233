/*
 * Runs the unit detail page for either a unit the player owns or a plain master row, and lets the
 * player swipe through the list it was opened with. An Init stores the unit and its list, binds
 * the parts once, fills the header and opens the info tab. From there each tab change sets the
 * mode, and one routine hides everything, then shows and fills what that mode needs. The owned
 * unit decides nearly every choice: when it is set the page acts on it, otherwise on the master
 * row. Tab components are looked up by path and added when first asked for, and they get pointers
 * into the page's own copy of the unit. Result screens, the illustration view and the info popups
 * hide or cover parts of the page and have a matching call that brings them back.
 */
#include "units/detail/UnitInfoPageCtr.h"

#include <algorithm>
#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"
#include "units/book/TeamBuffDetailInfo.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/FullFigure.h"
#include "units/detail/UnitInfoPageCavalierCtr.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "units/detail/UnitInfoPagePieceCtr.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/detail/UnitInfoPageStatCtr.h"
#include "units/detail/UnitInfoPageStoryCtr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;

namespace {

// Where each tab's button stands and which mode it shows.
struct TabButton {
    UnitInfoPageMode mode;
    const char* path;
};
// INFO and INFO_REF have separate buttons because the owned and the reference page use different
// button groups. The path is also the one FindParts binds the click to, so a renamed button has to
// change in both places.
constexpr TabButton kTabButtons[] = {
    {UnitInfoPageMode::INFO, "UnitInfo/Bottom/Button/buttonInfo"},
    {UnitInfoPageMode::EQUIP, "UnitInfo/Bottom/Button/buttonEquip"},
    {UnitInfoPageMode::ENHANCE, "UnitInfo/Bottom/Button/buttonEnhance"},
    {UnitInfoPageMode::LINK, "UnitInfo/Bottom/Button/buttonLink"},
    {UnitInfoPageMode::LIMITBREAK, "UnitInfo/Bottom/Button/buttonLimitBreak"},
    {UnitInfoPageMode::INFO_REF, "UnitInfo/Bottom/Button_Ref/buttonInfo"},
    {UnitInfoPageMode::PIECE, "UnitInfo/Bottom/Button_Ref/buttonPiece"},
};

// Content objects below UnitInfo/Bottom. ShowModeContent hides all of them before it shows those
// of the current mode, so a content object left out of this list would stay visible after its tab
// is left.
constexpr const char* kContents[] = {"Link",       "Enhance", "Stat",  "Skill",
                                     "LimitBreak", "Equip",   "Story", "Piece"};

constexpr float kTopButtonSlide = 100;
const engine::Color kSelected(1, 1, 1, 1);
const engine::Color kUnselected(188 / 255.0f, 191 / 255.0f, 214 / 255.0f, 1);

// Null both without a user data holder and while it has no content data; the tab handlers treat
// null as "not open yet".
const p_content_open* ContentOpen() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->ContentOpen() ? &*users->ContentOpen() : nullptr;
}

}  // namespace

// Reaches the page through the card inventory scene; null when that scene, its page object or the
// component on it is absent, so callers have to check.
UnitInfoPageCtr* UnitInfoPageCtr::OfScene() {
    CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
    engine::GameObject* page = scene ? scene->unitInfoPageCtr() : nullptr;
    return page ? page->GetComponent<UnitInfoPageCtr>() : nullptr;
}

// The page's own reads go through this fallback. The tabs get the raw `tables` pointer instead,
// which may be null.
const MasterTables& UnitInfoPageCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Without a scene manager the page counts as free, so presses still work.
bool UnitInfoPageCtr::Busy() const {
    const SceneManager* sm = SceneManager::Ins();
    return sm && sm->loadingCheck;
}

namespace {

// The content component of a tab below the page, added on first use, reading the page's tables.
template <class T>
T* TabAt(const UnitInfoPageCtr* page, std::string_view path, const MasterTables* tables) {
    // The getters built on this are const only toward the page's fields: asking for a tab can add
    // a component to the scene.
    GameObject* go = engine::kit::Child(const_cast<UnitInfoPageCtr*>(page)->gameObject(), path);
    if (!go)
        return nullptr;
    auto* tab = go->GetComponent<T>();
    // Looking before adding keeps one component per object, so what a tab has stored survives the
    // next call.
    if (!tab)
        tab = go->AddComponent<T>();
    // Set on each call and not just on adding, so a change of the page's tables reaches a tab that
    // already exists.
    tab->tables = tables;
    return tab;
}

}  // namespace

UnitInfoPageSkillCtr* UnitInfoPageCtr::skillTab() const {
    return TabAt<UnitInfoPageSkillCtr>(this, "UnitInfo/Bottom/Skill", tables);
}
UnitInfoPageStatCtr* UnitInfoPageCtr::statTab() const {
    return TabAt<UnitInfoPageStatCtr>(this, "UnitInfo/Bottom/Stat", tables);
}
UnitInfoPageStoryCtr* UnitInfoPageCtr::storyTab() const {
    return TabAt<UnitInfoPageStoryCtr>(this, "UnitInfo/Bottom/Story", tables);
}

// The same get-or-add as TabAt, written out because this tab is not handed the page's tables.
UnitInfoPageEquipCtr* UnitInfoPageCtr::equipTab() const {
    GameObject* go =
        engine::kit::Child(const_cast<UnitInfoPageCtr*>(this)->gameObject(), "UnitInfo/Bottom/Equip");
    if (!go)
        return nullptr;
    auto* tab = go->GetComponent<UnitInfoPageEquipCtr>();
    return tab ? tab : go->AddComponent<UnitInfoPageEquipCtr>();
}

// The window stands beside UnitInfo/Bottom, not below it, so ShowModeContent does not hide it when
// the tab changes.
UnitInfoPageCavalierCtr* UnitInfoPageCtr::cavalierWindow() const {
    return TabAt<UnitInfoPageCavalierCtr>(this, "UnitInfo/Cavalier", tables);
}

// Stops the unit's voice before the window opens. The window gets a pointer to the page's copy of
// the unit, or null when the page shows a master row.
void UnitInfoPageCtr::UnitInfoPageCavalierOpen() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    if (UnitInfoPageCavalierCtr* window = cavalierWindow())
        window->init(unit_ ? &*unit_ : nullptr);
}

// Goes straight to the pledge step of the same window; unlike UnitInfoPageCavalierOpen it leaves a
// playing voice alone.
void UnitInfoPageCtr::UnitInfoPagePledgeOpen() {
    if (UnitInfoPageCavalierCtr* window = cavalierWindow())
        window->Init_PledgeWindow(unit_ ? &*unit_ : nullptr);
}

UnitInfoPageEnhanceCtr* UnitInfoPageCtr::enhanceTab() const {
    return TabAt<UnitInfoPageEnhanceCtr>(this, "UnitInfo/Bottom/Enhance", tables);
}

UnitInfoPageLimitBreakCtr* UnitInfoPageCtr::limitBreakTab() const {
    return TabAt<UnitInfoPageLimitBreakCtr>(this, "UnitInfo/Bottom/LimitBreak", tables);
}

UnitInfoPageLinkCtr* UnitInfoPageCtr::linkTab() const {
    return TabAt<UnitInfoPageLinkCtr>(this, "UnitInfo/Bottom/Link", tables);
}

UnitInfoPagePieceCtr* UnitInfoPageCtr::pieceTab() const {
    return TabAt<UnitInfoPagePieceCtr>(this, "UnitInfo/Bottom/Piece", tables);
}

// Opens the unit's story with the lowest unit_story_id, whatever the order of the table: rows 12,
// 11, 13 give 11. A unit without a story opens nothing.
void UnitInfoPageCtr::CharacterStoryOpenPopup(const p_unit& unit) {
    const r_character_story* first = nullptr;
    for (const r_character_story& story : Tables().data_r_character_story) {
        if (story.unit_id == unit.unit_id && (!first || story.unit_story_id < first->unit_story_id))
            first = &story;
    }
    PopUpManager* popups = PopUpManager::Instance();
    if (first && popups)
        StartCoroutine(popups->CharacterStoryOpenPopupNew(*first));
}

// Clears the page for the link result: the top, the tab buttons and the link tab's inner parts go,
// while the rest of the bottom stays active. LinkResultOff is the counterpart.
void UnitInfoPageCtr::LinkResultOn(const p_unit& unit) {
    if (top_)
        top_->SetActive(false);
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button", false);
    // The children are hidden one at a time, so the parent object keeps its own active state.
    if (GameObject* link = engine::kit::Child(gameObject(), "UnitInfo/Bottom/Link/Link")) {
        for (int i = 0; i < link->transform()->childCount(); ++i)
            link->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    GameObject* go = engine::kit::Child(gameObject(), "UnitInfo/LinkResult");
    if (!go)
        return;
    auto* result = go->GetComponent<PF_LinkResult_Ctr>();
    if (!result)
        result = go->AddComponent<PF_LinkResult_Ctr>();
    result->tables = tables;
    result->SetUnitInfo(unit);
}

// Brings back the top and the tab buttons, but not the parts LinkResultOn hid below Link/Link:
// those stay off and the Linked panel beside them is shown in their place.
void UnitInfoPageCtr::LinkResultOff() {
    if (top_)
        top_->SetActive(true);
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button", true);
    if (GameObject* link = engine::kit::Child(gameObject(), "UnitInfo/Bottom/Link/Link")) {
        for (int i = 0; i < link->transform()->childCount(); ++i)
            link->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Link/Linked", true);
}

// Hides the whole bottom, not just the buttons as LinkResultOn does. With the bottom inactive
// FigurePress neither browses nor plays the touch reaction, so the unit cannot change under the
// result.
void UnitInfoPageCtr::LimitBreakOn(const p_unit& unit) {
    if (top_)
        top_->SetActive(false);
    if (bottom_)
        bottom_->SetActive(false);
    GameObject* go = engine::kit::Child(gameObject(), "UnitInfo/LimitBreakResult");
    if (!go)
        return;
    auto* result = go->GetComponent<PF_LimitBreakResult_Ctr>();
    if (!result)
        result = go->AddComponent<PF_LimitBreakResult_Ctr>();
    result->tables = tables;
    result->SetUnitInfo(unit);
}

void UnitInfoPageCtr::LimitBreakOff() {
    if (top_)
        top_->SetActive(true);
    if (bottom_)
        bottom_->SetActive(true);
    // Rebuilds the current mode directly. Going through UnitLimitBreakShow would do nothing, as
    // that handler skips a mode that is already set, and the tab would keep the values from before
    // the result.
    RefreshTabButtons();
    ShowModeContent(false);
}

// Used at first binding and again by IllustrationOff, which has to put back the press handler that
// IllustrationOn took off.
void UnitInfoPageCtr::BindFigurePress(GameObject* go) {
    if (!go)
        return;
    engine::UIEventListener::Get(go)->onPress = engine::kit::WhileAlive(
        this,
        [](UnitInfoPageCtr* me, GameObject* object, bool pressed) { me->FigurePress(object, pressed); });
}

engine::SkeletonAnimation* UnitInfoPageCtr::figure() const {
    GameObject* unit = engine::kit::Child(gameObject(), "Unit");
    return unit ? unit->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

// The full figure of the name with a 0.1 s mix; a name without a figure leaves the one shown.
void UnitInfoPageCtr::ShowFigure(const std::string& name) {
    engine::SkeletonAnimation* anim = figure();
    // On failure the old figure stays, and so do its position and scale.
    if (!detail_parts::ShowFullFigure(anim, name, 0.1f))
        return;
    anim->transform()->SetLocalPosition({100, 0, 0});
    anim->transform()->SetLocalScale({1, 1, 1});
}

// Runs its body once: a found back_ marks the parts as bound, so a later Init does not bind the
// buttons again.
void UnitInfoPageCtr::FindParts() {
    if (back_)
        return;
    GameObject* root = gameObject();
    back_ = engine::kit::Child(root, "Back_Spr");
    top_ = engine::kit::Child(root, "UnitInfo/Top");
    bottom_ = engine::kit::Child(root, "UnitInfo/Bottom");
    using Handler = void (UnitInfoPageCtr::*)(GameObject*);
    // The handlers take the clicked object, but Init, ShowTab and the back entries call them with
    // null when no button was tapped.
    const std::pair<const char*, Handler> buttons[] = {
        {"UnitInfo/Bottom/Button/buttonInfo", &UnitInfoPageCtr::UnitInfoShow},
        {"UnitInfo/Bottom/Button/buttonEquip", &UnitInfoPageCtr::UnitEquipShow},
        {"UnitInfo/Bottom/Button/buttonEnhance", &UnitInfoPageCtr::UnitEnhanceShow},
        {"UnitInfo/Bottom/Button/buttonLink", &UnitInfoPageCtr::UnitLinkShow},
        {"UnitInfo/Bottom/Button/buttonLimitBreak", &UnitInfoPageCtr::UnitLimitBreakShow},
        {"UnitInfo/Top/Button/buttonStory", &UnitInfoPageCtr::UnitStoryShow},
        {"UnitInfo/Bottom/Button_Ref/buttonInfo", &UnitInfoPageCtr::UnitInfoRefShow},
        {"UnitInfo/Bottom/Button_Ref/buttonPiece", &UnitInfoPageCtr::UnitPieceShow},
    };
    for (const auto& [path, handler] : buttons)
        engine::kit::BindClick(engine::kit::Child(root, path), this, handler);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Bottom/Stat/TeamBuff"), this,
                           &UnitInfoPageCtr::TeamBuffInfoOpen);
    // Both backs need the handler because the header shows one or the other: the cavalier back for
    // a pledged unit, the plain one otherwise.
    for (const char* figure : {"Back_Spr", "Cavalier_Back_Spr"})
        BindFigurePress(engine::kit::Child(root, figure));
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Top/Button/buttonIllustration"), this,
                           &UnitInfoPageCtr::IllustrationOn);
    BindInfoPopups();
    // This only takes the lock marks off. UnitLinkShow and UnitLimitBreakShow check the opening
    // themselves at each click, so the marks do not decide access.
    if (const p_content_open* open = ContentOpen()) {
        if (open->soul_link > 0)
            engine::kit::Show(root, "UnitInfo/Bottom/Button/buttonLink/Lock", false);
        if (open->limit_break > 0)
            engine::kit::Show(root, "UnitInfo/Bottom/Button/buttonLimitBreak/Lock", false);
    }
}

// Opens the page on an owned unit. Only the uids of the list are kept, not its pointers, so the
// caller's list may change or go away; Browse looks each unit up again.
void UnitInfoPageCtr::Init(const p_unit& unit, const std::vector<p_unit*>& list) {
    ownedUids_.clear();
    for (const p_unit* entry : list) {
        if (entry)
            ownedUids_.push_back(entry->unit_uid);
    }
    unit_ = unit;
    // Clearing the master data leaves unit_ as the single source for the header, the tabs and the
    // voice.
    masterUnit_.reset();
    masterList_.reset();
    // Needed before UnitInfoShow below: if the page was last left on INFO, the handler would see
    // that mode as already shown and return without filling the tabs for the new unit.
    mode_ = UnitInfoPageMode::NONE;
    // The place in the list from which Browse counts: with uids 7, 9, 12 and unit 9 it is 1.
    if (auto it = std::find(ownedUids_.begin(), ownedUids_.end(), unit.unit_uid); it != ownedUids_.end())
        position_ = static_cast<int>(it - ownedUids_.begin());
    FindParts();
    ownedMode_ = true;
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button", true);
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button_Ref", false);
    RefreshHeader();
    UnitInfoShow(nullptr);
    gameObject()->SetActive(true);
    // Has to come after UnitInfoShow, since ShowModeContent stops any voice and would cut this one
    // off. Browse keeps the same order.
    PlayUnitVoice();
}

// Opens the page on a master row, for browsing units as reference. The rows are copied, so the
// page does not depend on the caller's pointers.
void UnitInfoPageCtr::Init(const r_unit& unit, const std::vector<const r_unit*>& masterList,
                           const std::vector<p_unit*>& ownedList) {
    // Filled in reference mode too, because UnitInfoUpdateAdd can turn this page into an owned
    // one, and Browse then walks these uids.
    ownedUids_.clear();
    for (const p_unit* entry : ownedList) {
        if (entry)
            ownedUids_.push_back(entry->unit_uid);
    }
    masterList_.emplace();
    for (const r_unit* entry : masterList) {
        if (entry)
            masterList_->push_back(*entry);
    }
    // With unit_ empty, every later choice between owned and master data falls to masterUnit_.
    unit_.reset();
    masterUnit_ = unit;
    mode_ = UnitInfoPageMode::NONE;
    // Master rows are matched by unit_id; they have no uid of their own as owned units do.
    auto it = std::find_if(masterList_->begin(), masterList_->end(),
                           [&](const r_unit& row) { return row.unit_id == unit.unit_id; });
    if (it != masterList_->end())
        position_ = static_cast<int>(it - masterList_->begin());
    FindParts();
    ownedMode_ = false;
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button", false);
    engine::kit::Show(gameObject(), "UnitInfo/Bottom/Button_Ref", true);
    RefreshRefHeader();
    UnitInfoRefShow(nullptr);
    gameObject()->SetActive(true);
    PlayUnitVoice();
}

// Takes over the changed values and redraws the header only. The content of the open tab is not
// rebuilt here.
void UnitInfoPageCtr::UnitInfoUpdate(const p_unit& unit) {
    unit_ = unit;
    RefreshHeader();
}

// Turns the page over to a newly owned unit. A reference mode such as PIECE differs from INFO, so
// UnitInfoShow does not return early but rebuilds the page with the owned button group. From here
// on unit_ goes before a masterUnit_ that is still set.
void UnitInfoPageCtr::UnitInfoUpdateAdd(const p_unit& unit) {
    ownedMode_ = true;
    unit_ = unit;
    ownedUids_.push_back(unit.unit_uid);
    RefreshHeader();
    UnitInfoShow(nullptr);
}

// The header parts that owned units and master rows share. It also finds the unit's team and
// leaves it in teamRow_ and teamState_, from which TeamBuffInfoOpen later fills its popup.
void UnitInfoPageCtr::HeaderCommon(int unitId, const std::string& name, int rare, UnitAttribute attribute,
                                   int branch) {
    GameObject* root = gameObject();
    engine::kit::SetLabel(root, "UnitInfo/Top/Info/Name/Name_Label", name);
    // Sprite names are built from the numbers: rarity 4 gives "Rare4", and branch 2 below gives
    // "2". The atlas has to hold a sprite for each value.
    engine::kit::SetSprite(root, "UnitInfo/Top/Info/Name/Sprite", "Rare" + std::to_string(rare));
    if (const auto sprite = UnitCardCtr::AttributeSprite(attribute))
        engine::kit::SetSprite(root, "UnitInfo/Bottom/Stat/Attribute", *sprite);
    engine::kit::SetSprite(root, "UnitInfo/Bottom/Stat/Branch", std::to_string(branch));
    const MasterTables& t = Tables();
    // Cleared first, or a unit that belongs to no team would keep the team of the unit shown
    // before.
    teamRow_.reset();
    teamState_.reset();
    for (const r_team& row : t.data_r_dictionary_platoon_reward) {
        if (CommonUtil::ArrayContains(row.team_units, unitId)) {
            teamRow_ = row;
            break;
        }
    }
    if (teamRow_) {
        // The master row says which team the unit is in; the player's own entry says whether its
        // buff is on. Without an entry the icon is the same as for a buff that is off.
        if (const UnitDataManager* units = UnitDataManager::Ins()) {
            for (const p_team& team : units->p_Team_List) {
                if (team.team_id == teamRow_->team_id)
                    teamState_ = team;
            }
        }
    }
    engine::kit::SetSprite(root, "UnitInfo/Bottom/Stat/TeamBuff",
                           teamState_ && teamState_->buff_on ? "team_buff_icon" : "team_buff_icon_b");
    // A cap of 60 gives "/60", to stand after the level label's "Lv12". A rarity without a limit
    // break row shows the slash alone.
    std::string maxLevel = "/";
    if (const r_unit_limitbreak* row = t.LimitBreakOfRare(rare))
        maxLevel += std::to_string(row->maxlv);
    engine::kit::SetLabel(root, "UnitInfo/Top/Info/LabelMaxLv", maxLevel);
}

void UnitInfoPageCtr::RefreshHeader() {
    if (!unit_)
        return;
    HeaderCommon(unit_->unit_id, unit_->name, unit_->rare_type, unit_->attribute, unit_->branch);
    engine::kit::SetLabel(gameObject(), "UnitInfo/Top/Info/LabelLv",
                          "Lv" + std::to_string(unit_->unit_level));
    // The figure is named after the unit id, with "_L" added once the unit is linked: 1101 becomes
    // "1101_L".
    ShowFigure(std::to_string(unit_->unit_id) + (unit_->link == 0 ? "" : "_L"));
    // Opposite conditions on the same field, so exactly one of the two backs is asked to show; any
    // value other than 1 counts as not pledged.
    engine::kit::Show(gameObject(), "Cavalier_Back_Spr", unit_->cavalier == 1);
    engine::kit::Show(gameObject(), "Back_Spr", unit_->cavalier != 1);
}

// A master row holds no player progress, so the level is fixed at 1, the figure is the unlinked
// one and the back is the plain one.
void UnitInfoPageCtr::RefreshRefHeader() {
    if (!masterUnit_)
        return;
    HeaderCommon(masterUnit_->unit_id, masterUnit_->name, masterUnit_->rare_type, masterUnit_->attribute,
                 masterUnit_->branch);
    engine::kit::SetLabel(gameObject(), "UnitInfo/Top/Info/LabelLv", "Lv1");
    ShowFigure(std::to_string(masterUnit_->unit_id));
    engine::kit::Show(gameObject(), "Cavalier_Back_Spr", false);
    engine::kit::Show(gameObject(), "Back_Spr", true);
}

void UnitInfoPageCtr::SlideInTopButtons() {
    for (const char* path : {"UnitInfo/Top/Button/buttonStory", "UnitInfo/Top/Button/buttonIllustration"}) {
        GameObject* button = engine::kit::Child(gameObject(), path);
        if (!button)
            continue;
        // Ends a slide still running, so the button is at its resting place before the new one
        // starts. The offset is relative: a button resting at 40 starts from 140 and comes back to
        // 40, but restarted halfway at 90 it would come to rest at 90.
        engine::DOComplete(button->transform());
        // From 100 to the right of its place, so it ends where the template put it.
        engine::DOLocalMoveX(button->transform(), kTopButtonSlide, 0.3f)->From(true);
    }
}

// The mode is stored first because both refreshes below read it. A help number of 0 keeps the
// previous one, so the story tab leaves the help of the tab it was opened from.
void UnitInfoPageCtr::SetMode(UnitInfoPageMode mode, int help) {
    mode_ = mode;
    RefreshTabButtons();
    ShowModeContent(false);
    if (help > 0)
        helpNumber_ = help;
}

void UnitInfoPageCtr::UnitInfoShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    // The click effect has already run, so tapping the open tab still gives feedback but rebuilds
    // nothing.
    if (mode_ == UnitInfoPageMode::INFO)
        return;
    // The story keeps the top buttons on screen, so coming back from it they are already in place;
    // after the other owned tabs, which hide them, they slide in.
    if (mode_ != UnitInfoPageMode::STORY)
        SlideInTopButtons();
    SetMode(UnitInfoPageMode::INFO, 101);
}

void UnitInfoPageCtr::UnitInfoRefShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ == UnitInfoPageMode::INFO_REF)
        return;
    // The piece tab keeps the top buttons visible as well, hence the second exception compared
    // with UnitInfoShow.
    if (mode_ != UnitInfoPageMode::STORY && mode_ != UnitInfoPageMode::PIECE)
        SlideInTopButtons();
    SetMode(UnitInfoPageMode::INFO_REF, 101);
}

void UnitInfoPageCtr::UnitEquipShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ != UnitInfoPageMode::EQUIP)
        SetMode(UnitInfoPageMode::EQUIP, 105);
}

void UnitInfoPageCtr::UnitEnhanceShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ != UnitInfoPageMode::ENHANCE)
        SetMode(UnitInfoPageMode::ENHANCE, 102);
}

void UnitInfoPageCtr::UnitPieceShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ != UnitInfoPageMode::PIECE)
        SetMode(UnitInfoPageMode::PIECE, 108);
}

// Serves owned and reference units alike; ShowModeContent picks the button group and the way back
// by whether unit_ is set.
void UnitInfoPageCtr::UnitStoryShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    if (mode_ != UnitInfoPageMode::STORY)
        SetMode(UnitInfoPageMode::STORY, 0);
}

void UnitInfoPageCtr::UnitLinkShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    const p_content_open* open = ContentOpen();
    // While the feature is closed, or its state is unknown, the tap only shows the unlock
    // condition and the current tab stays.
    if (!open || open->soul_link < 1) {
        if (PopUpManager* popups = PopUpManager::Instance(); popups && SceneManager::Ins())
            popups->displayerPopup_ReadyToTouch(SceneManager::Ins()->GetContentsConditionTxt(5));
        return;
    }
    if (mode_ != UnitInfoPageMode::LINK)
        SetMode(UnitInfoPageMode::LINK, 104);
}

void UnitInfoPageCtr::UnitLimitBreakShow(GameObject* clicked) {
    detail_parts::ClickEffect(clicked);
    const p_content_open* open = ContentOpen();
    // The same gate as for the link tab, on the limit break's own flag.
    if (!open || open->limit_break < 1) {
        if (PopUpManager* popups = PopUpManager::Instance(); popups && SceneManager::Ins())
            popups->displayerPopup_ReadyToTouch(SceneManager::Ins()->GetContentsConditionTxt(6));
        return;
    }
    if (mode_ != UnitInfoPageMode::LIMITBREAK)
        SetMode(UnitInfoPageMode::LIMITBREAK, 103);
}

// Opens a tab by the name of its handler, as a tap without a button would, so the unlock gates
// still apply. True means the name was known, not that the tab opened: "UnitLinkShow" before the
// link feature is open shows the condition and still returns true.
bool UnitInfoPageCtr::ShowTab(std::string_view handler) {
    using Handler = void (UnitInfoPageCtr::*)(GameObject*);
    const std::pair<std::string_view, Handler> tabs[] = {
        {"UnitInfoShow", &UnitInfoPageCtr::UnitInfoShow},
        {"UnitEquipShow", &UnitInfoPageCtr::UnitEquipShow},
        {"UnitEnhanceShow", &UnitInfoPageCtr::UnitEnhanceShow},
        {"UnitLinkShow", &UnitInfoPageCtr::UnitLinkShow},
        {"UnitLimitBreakShow", &UnitInfoPageCtr::UnitLimitBreakShow},
        {"UnitStoryShow", &UnitInfoPageCtr::UnitStoryShow},
        {"UnitInfoRefShow", &UnitInfoPageCtr::UnitInfoRefShow},
        {"UnitPieceShow", &UnitInfoPageCtr::UnitPieceShow},
    };
    for (const auto& [name, tab] : tabs) {
        if (name == handler) {
            (this->*tab)(nullptr);
            return true;
        }
    }
    return false;
}

// Goes over both button groups, including the hidden one, so either is right when it is shown. In
// STORY no button matches and all are drawn unselected.
void UnitInfoPageCtr::RefreshTabButtons() {
    for (const TabButton& button : kTabButtons) {
        GameObject* go = engine::kit::Child(gameObject(), button.path);
        if (!go)
            continue;
        const bool selected = button.mode == mode_;
        engine::kit::SetSprite(go, "", selected ? "info_tab_btn" : "info_tab_btn_b");
        if (auto* label = engine::kit::LabelAt(go, "Label")) {
            label->SetColor(selected ? kSelected : kUnselected);
            label->applyGradient = selected;
        }
    }
}

// Rebuilds everything that depends on mode_: first all content, buttons, back entries and voices
// are cleared, then the mode's own parts are shown and filled from the current unit. `refresh`
// reaches only the equip tab; Browse passes true, a tab change false.
void UnitInfoPageCtr::ShowModeContent(bool refresh) {
    GameObject* root = gameObject();
    for (const char* content : kContents)
        engine::kit::Show(root, std::string("UnitInfo/Bottom/") + content, false);
    engine::kit::Show(root, "UnitInfo/Top/Button", false);
    engine::kit::Show(root, "UnitInfo/Bottom/Button", false);
    engine::kit::Show(root, "UnitInfo/Bottom/Button_Ref", false);
    SceneManager* sm = SceneManager::Ins();
    // Both entries go before a new one is added, so switching from tab to tab does not pile up
    // ways back to the info tab.
    if (sm) {
        BackOff("UnitInfoShow");
        BackOff("UnitInfoRefShow");
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();

    // Registers the step back to an info tab. The handler runs with null because no button was
    // clicked.
    auto back = [&](const char* name, void (UnitInfoPageCtr::*handler)(GameObject*)) {
        if (!sm)
            return;
        BackOn(name, [handler](UnitInfoPageCtr* me, GameObject*) { (me->*handler)(nullptr); });
    };
    auto show = [&](const char* content) {
        engine::kit::Show(root, std::string("UnitInfo/Bottom/") + content, true);
    };
    const bool owned = unit_.has_value();
    switch (mode_) {
        case UnitInfoPageMode::INFO:
        case UnitInfoPageMode::INFO_REF:
            show("Stat");
            show("Skill");
            // Owned units and master rows go to different overloads. The pointers lead into the
            // page's optionals, which Browse and UnitInfoUpdate overwrite in place.
            if (UnitInfoPageStatCtr* tab = statTab()) {
                if (unit_)
                    tab->Init(&*unit_);
                else
                    tab->Init(masterUnit_ ? &*masterUnit_ : nullptr);
            }
            // This tab's two entries differ only in the case of the first letter: Init takes the
            // owned unit, init the master row. Mixing them up would hand over the wrong type.
            if (UnitInfoPageSkillCtr* tab = skillTab()) {
                if (unit_)
                    tab->Init(&*unit_, true);
                else
                    tab->init(masterUnit_ ? &*masterUnit_ : nullptr);
            }
            break;
        case UnitInfoPageMode::EQUIP:
            show("Equip");
            if (UnitInfoPageEquipCtr* tab = equipTab())
                tab->InitEquipPage(unit_ ? &*unit_ : nullptr, refresh);
            break;
        case UnitInfoPageMode::ENHANCE:
            show("Enhance");
            if (UnitInfoPageEnhanceCtr* tab = enhanceTab())
                tab->Init(unit_ ? &*unit_ : nullptr);
            break;
        case UnitInfoPageMode::LINK:
            show("Link");
            if (UnitInfoPageLinkCtr* tab = linkTab())
                tab->Init(unit_ ? &*unit_ : nullptr);
            break;
        case UnitInfoPageMode::LIMITBREAK:
            show("LimitBreak");
            if (UnitInfoPageLimitBreakCtr* tab = limitBreakTab())
                tab->Init(unit_ ? &*unit_ : nullptr);
            break;
        case UnitInfoPageMode::STORY:
            show("Story");
            if (UnitInfoPageStoryCtr* tab = storyTab()) {
                if (unit_)
                    tab->Init(&*unit_);
                else
                    tab->Init(masterUnit_ ? &*masterUnit_ : nullptr);
            }
            break;
        case UnitInfoPageMode::PIECE:
            show("Piece");
            // Unlike the other tabs this one is filled from the master row alone, as its button
            // belongs to the reference group.
            if (UnitInfoPagePieceCtr* tab = pieceTab())
                tab->Init(masterUnit_ ? &*masterUnit_ : nullptr);
            break;
        // Before a mode is chosen everything stays hidden, the button groups included.
        case UnitInfoPageMode::NONE:
            return;
    }
    const bool topButtons = mode_ == UnitInfoPageMode::INFO || mode_ == UnitInfoPageMode::INFO_REF ||
                            mode_ == UnitInfoPageMode::STORY || mode_ == UnitInfoPageMode::PIECE;
    engine::kit::Show(root, "UnitInfo/Top/Button", topButtons);
    // INFO_REF and PIECE belong to the reference page by themselves, but STORY is reached from
    // both. With an owned unit it gets the normal buttons and goes back to UnitInfoShow; with only
    // a master row it gets Button_Ref and UnitInfoRefShow.
    const bool refGroup = mode_ == UnitInfoPageMode::INFO_REF || mode_ == UnitInfoPageMode::PIECE ||
                          (mode_ == UnitInfoPageMode::STORY && !owned);
    engine::kit::Show(root, refGroup ? "UnitInfo/Bottom/Button_Ref" : "UnitInfo/Bottom/Button", true);
    // The info tabs are where the back entry leads, so they register none themselves.
    if (mode_ == UnitInfoPageMode::INFO || mode_ == UnitInfoPageMode::INFO_REF)
        return;
    if (refGroup)
        back("UnitInfoRefShow", &UnitInfoPageCtr::UnitInfoRefShow);
    else
        back("UnitInfoShow", &UnitInfoPageCtr::UnitInfoShow);
}

// Plays a random line of the shown unit, leaving out the one played last. Normal lines can always
// be drawn, the added cavalier lines only once the unit is pledged.
void UnitInfoPageCtr::PlayUnitVoice() {
    const int id = unit_ ? unit_->unit_id : masterUnit_ ? masterUnit_->unit_id : 0;
    std::vector<int> candidates;
    const auto& voices = Tables().data_r_voice_list;
    if (auto it = voices.find(id); it != voices.end()) {
        bool cavalier = false;
        // Asks whether any owned unit with this id is pledged, not just the one shown, so the
        // extra lines are also available on the reference page.
        if (const UnitDataManager* units = UnitDataManager::Ins()) {
            cavalier = std::any_of(units->p_Unit_List.begin(), units->p_Unit_List.end(),
                                   [id](const p_unit& u) { return u.unit_id == id && u.cavalier == 1; });
        }
        for (const auto& voice : it->second) {
            if (!voice)
                continue;
            if (voice->voice_type == VoiceType::NORMAL ||
                (cavalier && voice->voice_type == VoiceType::CAVALIER_ADD))
                candidates.push_back(voice->voice_id);
        }
    }
    // The old line is stopped before the candidates are checked, so it ends even when no new one
    // follows.
    SoundManager* sound = SoundManager::Instance();
    if (sound)
        sound->DestroyVoice();
    std::erase(candidates, lastVoiceId_);
    if (candidates.empty())
        return;
    lastVoiceId_ =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (sound)
        sound->aLoadAndVoiceSFX(lastVoiceId_, 0);
}

// Moves through the list and wraps at both ends while the open tab stays. With 5 units, a step of
// 1 from position 4 gives 5, which becomes 0; a step of -1 from 0 gives -1, which becomes 4.
void UnitInfoPageCtr::Browse(int step) {
    position_ += step;
    if (ownedMode_) {
        const int count = static_cast<int>(ownedUids_.size());
        if (count == 0)
            return;
        if (position_ < 0)
            position_ = count - 1;
        if (position_ >= count)
            position_ = 0;
        // Looked up by uid at each step, so the page shows the unit's present values and not those
        // from when it was opened.
        const UnitDataManager* units = UnitDataManager::Ins();
        const p_unit* next = units ? units->GetUnitData(ownedUids_[static_cast<size_t>(position_)]) : nullptr;
        // A unit no longer owned cannot be shown; the page stays on the one it shows.
        if (!next)
            return;
        // The copy has to be replaced before ShowModeContent, which fills the tabs from it.
        unit_ = *next;
        ShowModeContent(true);
        RefreshHeader();
    } else {
        if (!masterList_ || masterList_->empty())
            return;
        const int count = static_cast<int>(masterList_->size());
        if (position_ < 0)
            position_ = count - 1;
        if (position_ >= count)
            position_ = 0;
        masterUnit_ = (*masterList_)[static_cast<size_t>(position_)];
        ShowModeContent(true);
        RefreshRefHeader();
    }
    PlayUnitVoice();
}

// Shows the team that HeaderCommon found for the current unit. A unit in no team opens nothing;
// teamState_ may be empty when the player has no entry for the team.
void UnitInfoPageCtr::TeamBuffInfoOpen(GameObject*) {
    GameObject* go = engine::kit::Child(gameObject(), "BuffDetailInfo");
    if (!go || !teamRow_)
        return;
    auto* popup = go->GetComponent<TeamBuffDetailInfo>();
    if (!popup)
        popup = go->AddComponent<TeamBuffDetailInfo>();
    popup->InitPopup(teamRow_, teamState_);
}

void UnitInfoPageCtr::BindInfoPopups() {
    GameObject* root = gameObject();
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Bottom/Stat/Attribute"), this,
                           &UnitInfoPageCtr::AttributeInfoOpen);
    engine::kit::BindClick(engine::kit::Child(root, "UnitInfo/Bottom/Stat/Branch"), this,
                           &UnitInfoPageCtr::BranchInfoOpen);
    engine::kit::BindClick(engine::kit::Child(root, "BranchInfoPopup/blackBG"), this,
                           &UnitInfoPageCtr::BranchInfoClose);
    engine::kit::BindClick(engine::kit::Child(root, "AttributeInfoPopup/blackBG"), this,
                           &UnitInfoPageCtr::AttributeInfoClose);
}

// `close` names the back entry as well as the closing handler. CloseInfoPopup has to be given the
// same name, or the entry would outlive the popup.
void UnitInfoPageCtr::OpenInfoPopup(const char* popup, const char* close,
                                    void (UnitInfoPageCtr::*handler)(GameObject*)) {
    GameObject* go = engine::kit::Child(gameObject(), popup);
    if (!go)
        return;
    // The open effect plays the popup's opening sound.
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(go, 0.7f);
    BackOn(close, handler);
    go->SetActive(true);
}

void UnitInfoPageCtr::CloseInfoPopup(const char* popup, const char* close) {
    PopUpManager::PlaySound(922001);
    BackOff(close);
    // Held as a Ref because the closing effect finishes later, when the object may already be
    // destroyed; the callback checks it again before use.
    engine::Ref<GameObject> go = engine::kit::Child(gameObject(), popup);
    if (!go)
        return;
    PopUpManager* popups = PopUpManager::Instance();
    // Without the popup manager there is no effect to wait for, so the popup is hidden at once.
    if (!popups) {
        go->SetActive(false);
        return;
    }
    StartCoroutine(popups->PopupCloseEffect(go.get(), [go] {
        if (go)
            go->SetActive(false);
    }));
}

void UnitInfoPageCtr::BranchInfoOpen(GameObject*) {
    OpenInfoPopup("BranchInfoPopup", "BranchInfoClose", &UnitInfoPageCtr::BranchInfoClose);
}
void UnitInfoPageCtr::BranchInfoClose(GameObject*) {
    CloseInfoPopup("BranchInfoPopup", "BranchInfoClose");
}
void UnitInfoPageCtr::AttributeInfoOpen(GameObject*) {
    OpenInfoPopup("AttributeInfoPopup", "AttributeInfoClose", &UnitInfoPageCtr::AttributeInfoClose);
}
void UnitInfoPageCtr::AttributeInfoClose(GameObject*) {
    CloseInfoPopup("AttributeInfoPopup", "AttributeInfoClose");
}

// Tells a tap from a swipe on the figure: the press stores the position, the release compares it.
// Nothing happens while the scene is loading.
void UnitInfoPageCtr::FigurePress(GameObject*, bool pressed) {
    if (Busy())
        return;
    if (bottom_ && bottom_->activeSelf()) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        if (pressed) {
            pressPosition_ = pointer;
            return;
        }
        // Only the horizontal distance counts. Pressed at 500 and released at 560 is a touch;
        // released at 650 it goes to the previous unit, at 350 to the next.
        if (std::fabs(pointer.x - pressPosition_.x) <= 100) {
            UnitTouch();
            return;
        }
        Browse(pointer.x > pressPosition_.x ? -1 : 1);
    } else if (illustrationOn_) {
        // IllustrationOn takes the press handler off back_ only. The cavalier back keeps its own,
        // so for a pledged unit the illustration is closed from here.
        IllustrationOff(nullptr);
    }
}

void UnitInfoPageCtr::UnitTouch() {
    PlayUnitVoice();
    engine::SkeletonAnimation* anim = figure();
    if (!anim || !anim->valid())
        return;
    // A figure without a "Touch" animation skips it. Idle is queued on the same track, so it
    // follows the touch animation instead of cutting it off, and then loops.
    if (anim->FindAnimation("Touch"))
        anim->SetAnimation(0, "Touch", false);
    anim->AddAnimation(0, "Idle", true, 0);
}

// Leaves only the figure and its back on screen. Everything changed here is undone in
// IllustrationOff, so a further part hidden here needs its line there.
void UnitInfoPageCtr::IllustrationOn(GameObject* clicked) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    detail_parts::ClickEffect(clicked);
    // While the illustration is open a tap on the back has to close it, so the click replaces the
    // press that otherwise browses or touches the unit.
    if (back_) {
        auto* listener = engine::UIEventListener::Get(back_.get());
        listener->onPress = nullptr;
        listener->onClick = engine::kit::WhileAlive(
            this, [](UnitInfoPageCtr* me, GameObject* go) { me->IllustrationOff(go); });
    }
    engine::kit::Show(back_.get(), "Texture", false);
    illustrationOn_ = true;
    if (top_)
        top_->SetActive(false);
    if (bottom_)
        bottom_->SetActive(false);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(false);
    BackOn("IllustrationOff", &UnitInfoPageCtr::IllustrationOff);
}

void UnitInfoPageCtr::IllustrationOff(GameObject*) {
    if (back_) {
        // Restores the press handler and drops the click; left in place, the click would run
        // IllustrationOff on every later tap on the figure.
        BindFigurePress(back_.get());
        engine::kit::OnClick(back_.get(), nullptr);
    }
    engine::kit::Show(back_.get(), "Texture", true);
    illustrationOn_ = false;
    if (top_)
        top_->SetActive(true);
    if (bottom_)
        bottom_->SetActive(true);
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(true);
    // Also needed when a tap closed the illustration, as the back entry would otherwise remain for
    // a view that is gone.
    BackOff("IllustrationOff");
}

// This and the calls up to CompleteOff pass on to the enhance tab, so callers need only the page.
// Without the tab's object they return null or do nothing.
GameObject* UnitInfoPageCtr::GetMaterialTrn() const {
    UnitInfoPageEnhanceCtr* tab = enhanceTab();
    return tab ? tab->GetMaterialTrn() : nullptr;
}

GameObject* UnitInfoPageCtr::GetEnhanceButtonTrn() const {
    UnitInfoPageEnhanceCtr* tab = enhanceTab();
    return tab ? tab->GetEnhanceButtonTrn() : nullptr;
}

void UnitInfoPageCtr::MaterialSelect() {
    if (UnitInfoPageEnhanceCtr* tab = enhanceTab())
        tab->MaterialSelect();
}

void UnitInfoPageCtr::UnitEnhanceButton() {
    // Null stands for the button, as this call comes from code and not from a tap.
    if (UnitInfoPageEnhanceCtr* tab = enhanceTab())
        tab->Click_Enhance_Button(nullptr);
}

void UnitInfoPageCtr::UnitEnhance() {
    if (UnitInfoPageEnhanceCtr* tab = enhanceTab())
        tab->Enhance();
}

void UnitInfoPageCtr::CompleteOff() {
    if (UnitInfoPageEnhanceCtr* tab = enhanceTab())
        tab->CompleteOff();
}

// The equipment tutorials reach the tab through the page; without the tab each does nothing.
PF_EquipCtr* UnitInfoPageCtr::TutorielEquip() const {
    // The getter adds the tab component if needed but does not fill it; InitEquipPage runs when
    // ShowModeContent shows the EQUIP mode.
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialEquip() : nullptr;
}
void UnitInfoPageCtr::TutorialSelectPopupOpen(const p_equip& piece) {
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->SelectPopupOpen(piece);
}
GameObject* UnitInfoPageCtr::TutorialEquipWearBtnTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialWearBtnTrn() : nullptr;
}
void UnitInfoPageCtr::TutorialEquipWear() {
    // No button was tapped here, hence the null; the two enhance calls further down pass on the
    // object they were given.
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->TutorialWear(nullptr);
}
GameObject* UnitInfoPageCtr::TutorialEquipTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialEquipTrn() : nullptr;
}
PF_EquipCtr* UnitInfoPageCtr::TutorialWearEquip() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialWearEquip() : nullptr;
}
GameObject* UnitInfoPageCtr::TutorialWearEquipOptionTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialWearEquipOptionTrn() : nullptr;
}
GameObject* UnitInfoPageCtr::TutorialSelectPopupEnhanceBtnTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialSelectPopupEnhanceBtnTrn() : nullptr;
}
GameObject* UnitInfoPageCtr::TutorialEnhanceMatrialTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialEnhanceMatrialTrn() : nullptr;
}
void UnitInfoPageCtr::TutorialEnhanceMatrerialAdd() {
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->TutorialEnhanceMatrerialAdd();
}
GameObject* UnitInfoPageCtr::TutorialEnhanceBtnTrn() const {
    UnitInfoPageEquipCtr* tab = equipTab();
    return tab ? tab->TutorialEnhanceBtnTrn() : nullptr;
}
void UnitInfoPageCtr::TutorialEquipEnhacne(GameObject* tapped) {
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->TutorialEquipEnhacne(tapped);
}
void UnitInfoPageCtr::TutorialClickEnhanceBtn(GameObject* tapped) {
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->TutorialClickEnhanceBtn(tapped);
}
void UnitInfoPageCtr::TutorialBattlePath3Start() {
    if (UnitInfoPageEquipCtr* tab = equipTab())
        tab->TutorialBattlePath3Start();
}
