/*
 * Fills the player's own profile page from the loaded user, unit and master data, and runs its
 * edits, its popups and its closing. Init_My_Profile is the single fill: it runs on opening and
 * again after a save, so a saved text reaches the page through reloaded user data and not from the
 * input field. Saves are coroutines guarded by saving_, which holds back a second save and leaving
 * until the reply has been handled. What the page changes outside itself (panel depths, the
 * quick-move bar) is recorded while its parts are bound and put back by Click_Back_Button, before
 * Close_Page fades and destroys it.
 */
#include "social/profile/pf_MyProfile_Ctr2.h"

#include <cmath>
#include <set>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "social/profile/MainUnitList.h"
#include "social/profile/ProfileRoomInput.h"
#include "units/UnitDataManager.h"

namespace profile {

// Experience values are running totals, so both numbers are taken relative to the start of the
// current rank. With exp 1500, rankExp 1000 and nextRankExp 1800 the text reads 500/800.
std::string ExpText(int exp, int rankExp, int nextRankExp) {
    return "[6EE9B0FF]" + std::to_string(exp - rankExp) + "[FFFFFF]/" + std::to_string(nextRankExp - rankExp);
}

float ExpFraction(int rank, int exp, int rankExp, int nextRankExp) {
    // The cap is tested before the span, so a top-rank bar is full whatever the next rank's
    // threshold says.
    if (rank >= kMaxRank)
        return 1.0f;
    // Guards the division below: a next threshold that is missing and read as 0, or equal to the
    // current one, gives an empty bar.
    if (nextRankExp <= rankExp)
        return 0.0f;
    // For exp 1500 between 1000 and 1800 this is 500/800, or 0.625. The cast comes before the
    // division, which would otherwise be done in whole numbers.
    return static_cast<float>(exp - rankExp) / static_cast<float>(nextRankExp - rankExp);
}

std::string ProgressText(int part, int total) {
    // The product is formed in double, so a large part cannot overflow int. Under the default
    // rounding mode a half goes to the even neighbour: 1 of 8 is 12.5 and shows 12%, 3 of 8 is
    // 37.5 and shows 38%.
    const double percent = total > 0 ? std::nearbyint(static_cast<double>(part) * 100.0 / total) : 0.0;
    return "[00FFD2]" + std::to_string(static_cast<long long>(percent)) + "%  [FFFFFF](" +
           std::to_string(part) + "/" + std::to_string(total) + ")";
}

std::optional<std::string> BirthdayRefusal(const std::string& label) {
    if (label.size() < 8)
        return "POPUP_RULE_INPUT_BIRTHDAY";
    // The length test above makes this substr valid. For "19991231" the head is "199"; spaces
    // around the digits are trimmed first, so "19 " is parsed as "19".
    std::string head = label.substr(0, 3);
    const auto first = head.find_first_not_of(' ');
    const auto last = head.find_last_not_of(' ');
    // A head made only of spaces has no first character to cut from, so it becomes an empty string
    // instead of a substr from npos.
    head = first == std::string::npos ? std::string() : head.substr(first, last - first + 1);
    int32_t number = 0;
    if (!rows::ParseInt(head, number))
        return "POPUP_ONLY_INPUT_NUMBER";
    return std::nullopt;
}

std::string BirthdaySent(const std::string& digits) {
    std::string sent = digits;
    // The dashes go in from left to right, and the second test and position count the first dash:
    // "19991231" becomes "1999-1231", then "1999-12-31". Swapping the two steps would misplace a
    // dash.
    if (sent.size() >= 4)
        sent.insert(4, "-");
    if (sent.size() >= 7)
        sent.insert(7, "-");
    return sent;
}

}  // namespace profile

namespace {

// Ends in a slash, so a child's name is appended directly; kWordInput has none, and its users add
// the slash themselves.
constexpr const char* kInfo = "BG/Info_Panel/Profile_Info_Panel/";
constexpr const char* kWordInput = "BG/Word_Input_Obj";
constexpr const char* kWordField = "BG/Word_Input_Obj/Word_Input_Back_Spr/Word_Input";
constexpr const char* kWordFieldLabel = "BG/Word_Input_Obj/Word_Input_Back_Spr/Word_Input/Label";
constexpr float kOpenSeconds = 0.25f;
// Shorter than kOpenSeconds, which also times the closing fade, so the figure is gone before the
// page panel has finished fading.
constexpr float kFigureFadeSeconds = 0.2f;

void Click(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(id);
}

// The total experience at which a level starts, or 0 when the master data or the level's row is
// absent. Init_My_Profile also asks for level + 1, which may lie past the table; ExpFraction copes
// with the resulting 0.
int RankExp(int level) {
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    const ref_user_data* row = master ? master->UserLevelRow(level) : nullptr;
    return row ? row->user_experience : 0;
}

engine::UIPanel* PanelOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::UIPanel>() : nullptr;
}

// Accepts a null object or one without a panel and then does nothing, so callers can pass the
// result of a child lookup unchecked.
void SetSorting(engine::GameObject* go, int order) {
    if (engine::UIPanel* panel = PanelOf(go)) {
        panel->sortingLayerName = "GUI";
        panel->sortingOrder = order;
    }
}

}  // namespace

ProfilePageHooks& pf_MyProfile_Ctr2::Hooks() {
    // One set of hooks shared by every instance of the page. Each hook starts empty, and calling
    // an empty std::function throws, so users test a hook before calling it.
    static ProfilePageHooks hooks;
    return hooks;
}

std::string pf_MyProfile_Ctr2::LabelText(const std::string& path) const {
    return engine::kit::LabelText(gameObject(), path);
}

void pf_MyProfile_Ctr2::RemoveBack(const char* name) {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(name);
}

// The name is the key of the back handler: RemoveBack must be given the same string. The lambda
// captures only the member pointer and gets the page as an argument, so it holds no pointer to the
// page itself.
void pf_MyProfile_Ctr2::AddBack(const char* name, void (pf_MyProfile_Ctr2::*fn)()) {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (!scenes)
        return;
    BackOn(name, [fn](pf_MyProfile_Ctr2* me, engine::GameObject*) { (me->*fn)(); });
}

void pf_MyProfile_Ctr2::BindParts() {
    const auto bind = [this](const std::string& path, void (pf_MyProfile_Ctr2::*fn)()) {
        engine::kit::BindClick(engine::kit::Child(gameObject(), path), this, fn);
    };
    bind(std::string(kInfo) + "Birthday_Num_Label", &pf_MyProfile_Ctr2::Click_Birthday);
    bind(std::string(kInfo) + "Unit_Change_Button", &pf_MyProfile_Ctr2::Click_Unit_Change);
    bind("BG/Birthday_Input_Obj/Close_Button_Spr", &pf_MyProfile_Ctr2::Close_Birthday_Input);
    bind("BG/Birthday_Input_Obj/OK_Button_Spr", &pf_MyProfile_Ctr2::Click_Birthday_Ok);
    bind("Back_Button", &pf_MyProfile_Ctr2::Click_Back_Button);
    bind(std::string(kInfo) + "One_Word_Button", &pf_MyProfile_Ctr2::Click_One_Word);
    bind(std::string(kInfo) + "About_Me_Word_Button", &pf_MyProfile_Ctr2::Click_About_Me);
    bind(std::string(kWordInput) + "/Close_Button_Spr", &pf_MyProfile_Ctr2::Close_Word_Input);
    bind(std::string(kWordInput) + "/OK_Button_Spr", &pf_MyProfile_Ctr2::Click_Word_Input_Ok);
    AddBack("Click_Back_Button", &pf_MyProfile_Ctr2::Click_Back_Button);
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) {
        // Both values must be read before Init_My_Profile hides the quick-move bar, because
        // Click_Back_Button restores this state. A null bar is recorded as inactive.
        openedIn = scenes->s_currentScene;
        savedQuickMoveActive = scenes->quickMoveSetPanel && scenes->quickMoveSetPanel->activeSelf();
    }
    RaiseDepths();
}

// The chat and the top bar stay above the page while it is open.
void pf_MyProfile_Ctr2::RaiseDepths() {
    // Depths are counted up from the page's own: at page depth 10 the chat goes to 12, the top bar
    // to 13 and its title to 14. Each old depth is stored just before it is overwritten, so this
    // must run once per opening; a second run would store the raised values as the originals.
    const engine::UIPanel* page = PanelOf(gameObject());
    const int base = page ? page->depth() : 0;
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    engine::UIPanel* chat = scenes ? PanelOf(scenes->goChatPanel.get()) : nullptr;
    engine::UIPanel* top = bar ? PanelOf(bar->gameObject()) : nullptr;
    engine::UIPanel* title = bar ? PanelOf(bar->titleInfo) : nullptr;
    if (chat) {
        savedChatDepth = chat->depth();
        chat->SetDepth(base + 2);
    }
    if (top) {
        savedTopInfoDepth = top->depth();
        top->SetDepth(base + 3);
    }
    if (title) {
        savedTitleDepth = title->depth();
        title->SetDepth(base + 4);
    }
}

// Looks the panels up again instead of keeping pointers from RaiseDepths, so one that has gone in
// the meantime is skipped.
void pf_MyProfile_Ctr2::RestoreDepths() const {
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (engine::UIPanel* chat = scenes ? PanelOf(scenes->goChatPanel.get()) : nullptr)
        chat->SetDepth(savedChatDepth);
    if (engine::UIPanel* top = bar ? PanelOf(bar->gameObject()) : nullptr)
        top->SetDepth(savedTopInfoDepth);
    if (engine::UIPanel* title = bar ? PanelOf(bar->titleInfo) : nullptr)
        title->SetDepth(savedTitleDepth);
}

// Fills the whole page from the user data held at this moment and closes both input popups. It is
// safe to repeat: the opening animation is tied to firstOpen, and the state saved for leaving is
// not written here.
void pf_MyProfile_Ctr2::Init_My_Profile() {
    Parts();
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Depth(true);
    // The orders stack the page in layers: the page at 60, its station and info panels at 62, and
    // the two input popups at 66 so that they cover both.
    SetSorting(gameObject(), 60);
    SetSorting(engine::kit::Child(gameObject(), "StationPanel"), 62);
    SetSorting(engine::kit::Child(gameObject(), "BG/Info_Panel"), 62);
    SetSorting(engine::kit::Child(gameObject(), "BG/Birthday_Input_Obj"), 66);
    SetSorting(engine::kit::Child(gameObject(), kWordInput), 66);
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
        scenes && scenes->quickMoveSetPanel) {
        scenes->quickMoveSetPanel->SetActive(false);
    }
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Stands in when no user data is loaded, so the labels below get default values. The reference
    // may bind to it, so it has to live as long as data does.
    const UserData empty;
    const UserData& data = users && users->userData ? *users->userData : empty;
    const std::string info = kInfo;
    engine::kit::SetLabel(gameObject(), info + "Name_Label", data.player_nickName);
    engine::kit::SetLabel(gameObject(), info + "Player_ID", std::to_string(data.player_id));
    engine::kit::SetLabel(gameObject(), info + "Current_Rank_Num_Label", std::to_string(data.player_level));
    engine::kit::SetLabel(gameObject(), info + "Max_Rank_Num_Label", "/" + std::to_string(profile::kMaxRank));
    if (firstOpen) {
        // Only the first fill opens the page; refills after an edit do not replay it.
        if (engine::GameObject* bg = engine::kit::Child(gameObject(), "BG")) {
            bg->transform()->SetLocalScale(engine::Vector3::zero);
            engine::DOScale(bg->transform(), 1.0f, kOpenSeconds);
        }
        if (engine::GameObject* station = engine::kit::Child(gameObject(), "StationPanel/StationName")) {
            // Only the width starts at zero, so the station name unrolls sideways while the
            // background grows in all directions.
            station->transform()->SetLocalScale(engine::Vector3{0.0f, 1.0f, 1.0f});
            auto tween = engine::DOScale(station->transform(), engine::Vector3::one, kOpenSeconds);
            tween->SetEase(engine::Ease::Linear);
            // Kept so that Close_Page can stop it if the player leaves before it has finished.
            openTween = tween;
        }
        firstOpen = false;
    }

    // The hook is optional and may itself answer with no guild; either way the label is emptied.
    const auto& guild = Hooks().guildName;
    const std::optional<std::string> guildName = guild ? guild() : std::nullopt;
    engine::kit::SetLabel(gameObject(), info + "Guild_Name_Label", guildName.value_or(std::string()));
    engine::kit::SetLabel(
        gameObject(), info + "Birthday_Num_Label",
        data.player_birthday.empty() ? TextTranslator::GetText("BRITHDAY_INPUT") : data.player_birthday);

    // The thresholds of the current and the next rank; their difference is the span that both the
    // text and the bar measure against.
    const int rankExp = RankExp(data.player_level);
    const int nextExp = RankExp(data.player_level + 1);
    engine::kit::SetLabel(gameObject(), info + "Exp/Label",
                          profile::ExpText(data.player_exp, rankExp, nextExp));
    if (auto* bar = engine::kit::Widget<engine::UIProgressBar>(gameObject(), info + "Exp_ProgressBar")) {
        bar->SetValue(profile::ExpFraction(data.player_level, data.player_exp, rankExp, nextExp));
    }

    // Collection: distinct origins owned, out of the distinct origins of the playable units.
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    // Sets, because progress counts origins and not units: three owned units sharing one origin_id
    // add one to the count.
    std::set<int> owned, all;
    if (units)
        for (const p_unit& unit : units->p_Unit_List)
            owned.insert(unit.origin_id);
    std::set<int> storyAreas;
    if (master) {
        for (const r_unit& row : master->data_r_unit_list)
            if (row.unit_id >= 110000 && row.unit_id <= 119999)
                all.insert(row.origin_id);
        for (const r_area& area : master->data_r_area_list) {
            const int type = static_cast<int>(area.area_type);
            // Areas of types 1 to 3 form the story total, and the same set filters the reached ids
            // below.
            if (type >= 1 && type <= 3)
                storyAreas.insert(area.area_id);
        }
    }
    engine::kit::SetLabel(
        gameObject(), info + "Character_Percent_Label",
        profile::ProgressText(static_cast<int>(owned.size()), static_cast<int>(all.size())));
    // Story: the story areas reached, out of every story area.
    int reached = 0;
    if (const auto& areas = Hooks().reachedAreas) {
        std::set<int> seen;
        // An id counts once, and only if it is a story area. With story areas 1 to 4 and reached
        // ids 2, 2 and 9, reached is 1 and the label shows 25% (1/4).
        for (int id : areas())
            if (storyAreas.count(id) && seen.insert(id).second)
                ++reached;
    }
    engine::kit::SetLabel(gameObject(), info + "Story_Percent_Label",
                          profile::ProgressText(reached, static_cast<int>(storyAreas.size())));

    engine::kit::SetLabel(gameObject(), info + "One_Word_Label",
                          data.player_oneword.empty()
                              ? TextTranslator::GetText("PROFILE_PLEASE_INPUT_ONEWORD")
                              : data.player_oneword);
    engine::kit::SetLabel(gameObject(), info + "About_Me_Label",
                          data.player_aboutme.empty()
                              ? TextTranslator::GetText("PROFILE_PLEASE_INPUT_ABOUTME")
                              : data.player_aboutme);

    ShowFigure();
    // On a refill after a save this is also what takes the input popup off the screen.
    for (const char* popup : {"BG/Birthday_Input_Obj", kWordInput}) {
        if (engine::GameObject* sub = engine::kit::Child(gameObject(), popup))
            sub->SetActive(false);
    }
    // Goes with hiding the word popup: without a kind Click_Word_Input_Ok does nothing.
    wordKind.reset();
}

// The representative's full figure, or its large card where it has none; without a representative
// among the owned units both keep what they showed.
void pf_MyProfile_Ctr2::ShowFigure() {
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    // The representative is stored as a unit uid and must be resolved among the player's units; a
    // null result leaves the figure and the card untouched.
    const p_unit* unit =
        units && units->p_Main_Unit ? units->GetUnitData(units->p_Main_Unit->unit1_uid) : nullptr;
    if (!unit)
        return;
    engine::GameObject* spine = engine::kit::Child(gameObject(), "BG/Unit_Spine");
    auto* figure = spine ? spine->GetComponent<engine::SkeletonAnimation>() : nullptr;
    engine::GameObject* cardObject = engine::kit::Child(gameObject(), "BG/Secretary_Unit_Spr");
    auto* card = cardObject ? cardObject->GetComponent<engine::UISprite>() : nullptr;
    // A linked unit has its own skeleton under a suffixed key: unit 110012 gives "110012", or
    // "110012_L" when link is not 0.
    const std::string key = std::to_string(unit->unit_id) + (unit->link != 0 ? "_L" : "");
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    // Stays null when the spine object has no animation component or the asset manager is missing,
    // so those cases fall through to the card as well.
    SkeletonDataAssetPtr data = figure && assets ? assets->Unit_Sd_Full(key) : nullptr;
    if (data) {
        if (cardObject)
            cardObject->SetActive(false);
        // Set on the asset before it is applied, so that the figure is set up with this scale.
        data->scale = 0.75f;
        ApplySkeletonDataAsset(figure, data);
        figure->SetAnimation(0, "Idle", true);
        // Not every skeleton needs to have this second animation, so it is looked for first; where
        // found, it loops on track 1 alongside the idle on track 0.
        if (figure->FindAnimation("Idle_Idle"))
            figure->SetAnimation(1, "Idle_Idle", true);
        spine->SetActive(true);
        spine->transform()->SetLocalScale(engine::Vector3::one);
        return;
    }
    if (spine)
        spine->SetActive(false);
    if (!card)
        return;
    const bool linked = unit->link != 0;
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) {
        // The card is named by origin_id, while the skeleton above is keyed by unit_id. The link
        // picks the card set, so both arguments have to change together.
        scenes->LoadSpriteCard_L(linked ? 10 : 3, linked ? "Card_L_L" : "Card_L",
                                 std::to_string(unit->origin_id), card);
    } else {
        card->SetSpriteName(std::to_string(unit->origin_id));
    }
    cardObject->SetActive(true);
    // Comes after the sprite is chosen, because the size is taken from the current sprite.
    card->MakePixelPerfect();
    if (engine::Transform* parent = cardObject->transform()->parent()) {
        const engine::Vector3 at = parent->localPosition();
        // Cancels the parent's offset: with the parent at (120, -40, 0) the card is placed at
        // (-120, 40, 0). For an unscaled, unrotated parent this centres it on the grandparent's
        // origin.
        cardObject->transform()->SetLocalPosition(engine::Vector3{-at.x, -at.y, -at.z});
    }
}

// Switches the whole page object off without destroying it, so its fields, including the state
// saved for leaving, survive until it is shown again.
void pf_MyProfile_Ctr2::HideProfile(bool hide) {
    gameObject()->SetActive(!hide);
}

// Registers the popup's own back handler beside the page's, so that the back action can close the
// popup; Close_Birthday_Input and Save_Birthday take it off again.
void pf_MyProfile_Ctr2::Click_Birthday() {
    AddBack("Close_Birthday_Input", &pf_MyProfile_Ctr2::Close_Birthday_Input);
    Click(922001);
    if (engine::GameObject* sub = engine::kit::Child(gameObject(), "BG/Birthday_Input_Obj"))
        sub->SetActive(true);
}

void pf_MyProfile_Ctr2::Close_Birthday_Input() {
    RemoveBack("Close_Birthday_Input");
    Click(922006);
    if (engine::GameObject* sub = engine::kit::Child(gameObject(), "BG/Birthday_Input_Obj"))
        sub->SetActive(false);
    if (auto* field = engine::kit::Widget<engine::UIInput>(
            gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input")) {
        field->SetValue("");
    }
    // The label has to be reset along with the field, because Click_Birthday_Ok reads the label:
    // digits left there would count as typed the next time.
    engine::kit::SetLabel(gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label",
                          TextTranslator::GetText("INPUT_BIRTHDAY"));
}

void pf_MyProfile_Ctr2::Click_Birthday_Ok() {
    if (saving_)
        return;  // one save at a time
    // Reads what the label shows, so an untouched field hands its prompt text to the check like
    // any other input.
    const std::string typed = LabelText("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label");
    if (const std::optional<std::string> refusal = profile::BirthdayRefusal(typed)) {
        if (const auto& popup = Hooks().touchPopup)
            popup(TextTranslator::GetText(*refusal));
        return;
    }
    Click(922001);
    StartCoroutine(Save_Birthday());
}

// Sends the birthday, reloads the user data if it was or may have been stored, and refills the
// page. On a plain refusal by the server the page keeps its old data and only the input is
// cleared.
engine::Routine pf_MyProfile_Ctr2::Save_Birthday() {
    saving_ = true;
    // Turns null if the page is destroyed during an await. It must be tested after each one before
    // any member is touched, since this would then dangle.
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    RemoveBack("Close_Birthday_Input");
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes)
        scenes->WaitSpr_On_Off(true, true);
    const std::string sent = profile::BirthdaySent(
        LabelText("BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label"));
    UserDataManager* users = UserDataManager::Ins();
    if (users)
        co_await users->change_birthday(sent);
    if (!self)
        co_return;
    // Accepted, or unanswered and so perhaps stored: the page shows the birthday the server holds.
    if (users && (users->Get_check_Birthday() || users->BirthdayUnanswered())) {
        // The reload has to finish before the refill, which reads the user data and would
        // otherwise show the old birthday.
        co_await users->UpdateData(std::function<void()>());
        if (!self)
            co_return;
        Init_My_Profile();
    }
    if (auto* field = engine::kit::Widget<engine::UIInput>(
            gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input")) {
        field->SetValue("");
    }
    engine::kit::SetLabel(gameObject(), "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input/Label",
                          TextTranslator::GetText("INPUT_BIRTHDAY"));
    if (scenes)
        scenes->WaitSpr_On_Off(false, true);
    // Cleared last, so that neither a new save nor Click_Back_Button can cut in while the input is
    // still being reset.
    saving_ = false;
}

void pf_MyProfile_Ctr2::Click_Unit_Change() {
    Click(922001);
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    // The popup's parent is searched by name first, then by its path under the scene manager,
    // which helps when the search by name finds nothing.
    engine::GameObject* top = engine::GameObject::Find("TopPanel");
    if (!top && scenes)
        top = engine::kit::Child(scenes->gameObject(), "pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Main_Unit_Select"));
    // Without the template or a parent the page stays as it is; hiding it is the last step, so the
    // player is not left with neither page nor list.
    if (!shape || !top)
        return;
    engine::GameObject* popup = engine::Instantiate(
        *shape, top->transform(), top->transform()->localPosition(), engine::Vector3{1.5f, 1.5f, 1.5f});
    auto* list = popup->GetComponent<pf_Main_Unit_Select_Ctr>();
    if (!list)
        list = popup->AddComponent<pf_Main_Unit_Select_Ctr>();
    list->Init_MyProfile_Ctr();
    HideProfile(true);
}

void pf_MyProfile_Ctr2::Click_Back_Button() {
    // A save under way ends by itself and takes its spinner down; the page waits for it.
    if (leaving_ || saving_)
        return;
    // Never set back: leaving is one-way, and a second press during the closing fade is ignored.
    leaving_ = true;
    // All three handlers are removed, since an input popup may still be open. This must come
    // before the test of BackButtonList below, which hides the back button only when no handler is
    // left.
    RemoveBack("Click_Back_Button");
    RemoveBack("Close_Birthday_Input");
    RemoveBack("Close_Word_Input");
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    if (bar)
        bar->Update_Topinfo();
    // The page's panel still exists here, but the saved depths do not depend on it; they are
    // written back before the fade begins.
    RestoreDepths();
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes) {
        if (scenes->quickMoveSetPanel)
            scenes->quickMoveSetPanel->SetActive(savedQuickMoveActive);
        scenes->mcState = McState::NONE;
    }
    // The screen goes back to the scene that opened the page, even when a scene switch has begun.
    if (openedIn == SceneManager::S_MAIN_SCENE) {
        if (bar && scenes && scenes->BackButtonList.empty())
            bar->Off_BackButton();
        if (csLoadMainPage* lobby = csLoadMainPage::Ins()) {
            lobby->On_Box_Collider();
            lobby->MainUnitSetting();
        }
    } else if (openedIn == SceneManager::S_MYROOM_SCENE) {
        // Gives the room back the pause state held by the top bar; without a bar the input is
        // simply resumed.
        ProfileRoomInput::Ins().SetPaused(bar ? bar->originPauseInput : false);
    }
    if (bar)
        bar->On_Profile_Button();
    StartCoroutine(Close_Page());
}

engine::Routine pf_MyProfile_Ctr2::Close_Page() {
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    // Stops the opening animation, so that it does not keep stretching the station name during the
    // fade.
    if (openTween)
        openTween->Kill();
    if (auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(gameObject(), "BG/Unit_Spine")) {
        // The figure gets a fade of its own beside the panel's; it is not awaited, and the panel's
        // longer fade covers its time.
        engine::DOFade(figure, 0.0f, kFigureFadeSeconds);
    }
    if (engine::UIPanel* panel = PanelOf(gameObject())) {
        auto fade = engine::DOFade(panel, 0.0f, kOpenSeconds);
        openTween = fade;
        co_await fade;
    }
    // The page may have been destroyed from elsewhere during the fade; then there is nothing left
    // to destroy, and the bar is left alone.
    if (!self)
        co_return;
    // Undoes the Depth(true) of Init_My_Profile, but only after the fade, so the bar does not
    // change while the page is still visible.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Depth(false);
    engine::Object::Destroy(gameObject());
}

// Both texts share one popup and one field, so the title, guide, limit and prompt are set anew at
// each opening according to kind.
void pf_MyProfile_Ctr2::OpenWordInput(profile::WordKind kind) {
    if (saving_)
        return;
    AddBack("Close_Word_Input", &pf_MyProfile_Ctr2::Close_Word_Input);
    engine::GameObject* sub = engine::kit::Child(gameObject(), kWordInput);
    if (!sub)
        return;
    sub->SetActive(true);
    wordKind = kind;
    const bool oneWord = kind == profile::WordKind::OneWord;
    engine::kit::SetLabel(gameObject(), std::string(kWordInput) + "/Word_Input_Name_Label",
                          TextTranslator::GetText(oneWord ? "ONEWORD_INPUT" : "ABOUT_ME_INPUT"));
    engine::kit::SetLabel(
        gameObject(), std::string(kWordInput) + "/Guide_Label",
        TextTranslator::GetText(oneWord ? "IMOTICON_NOT_USE_NOTICE01" : "IMOTICON_NOT_USE_NOTICE02"));
    if (auto* field = engine::kit::Widget<engine::UIInput>(gameObject(), kWordField)) {
        // Drops text left from an earlier opening, which may have been of the other kind and
        // longer than the new limit.
        field->SetValue("");
        field->characterLimit = profile::WordLimit(kind);
    }
    engine::kit::SetLabel(
        gameObject(), kWordFieldLabel,
        TextTranslator::GetText(oneWord ? "RECOMMEND_INPUT_ONEWORD" : "RECOMMEND_INPUT_ABOUTME"));
}

void pf_MyProfile_Ctr2::Click_One_Word() {
    OpenWordInput(profile::WordKind::OneWord);
}

void pf_MyProfile_Ctr2::Click_About_Me() {
    OpenWordInput(profile::WordKind::AboutMe);
}

void pf_MyProfile_Ctr2::Close_Word_Input() {
    if (saving_)
        return;  // the save closes it itself
    RemoveBack("Close_Word_Input");
    Click(922006);
    if (engine::GameObject* sub = engine::kit::Child(gameObject(), kWordInput))
        sub->SetActive(false);
    wordKind.reset();
}

void pf_MyProfile_Ctr2::Click_Word_Input_Ok() {
    if (saving_ || !wordKind)
        return;  // one save at a time
    auto* field = engine::kit::Widget<engine::UIInput>(gameObject(), kWordField);
    // The field's value, never the placeholder its label shows, is what is checked and saved.
    const std::string cleaned = profile::CleanWord(field ? field->value() : std::string());
    // The check sees the cleaned text, the same string that is sent, so cleaning cannot alter a
    // text after it has passed.
    if (const auto refusal = profile::WordRefusal(*wordKind, cleaned)) {
        if (const auto& popup = Hooks().touchPopup)
            popup(TextTranslator::GetText(*refusal));
        return;
    }
    Click(922001);
    // The kind is handed over by value, because wordKind is reset when the page is refilled.
    StartCoroutine(Save_Word(cleaned, *wordKind));
}

// Takes text and kind by value, so the coroutine holds its own copies across the awaits, after the
// caller's locals are gone.
engine::Routine pf_MyProfile_Ctr2::Save_Word(std::string text, profile::WordKind kind) {
    saving_ = true;
    engine::Ref<pf_MyProfile_Ctr2> self(this);
    RemoveBack("Close_Word_Input");
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes)
        scenes->WaitSpr_On_Off(true, true);
    if (UserDataManager* users = UserDataManager::Ins()) {
        auto save = users->change_word(text, static_cast<int>(kind));
        co_await std::move(save);
        // The page shows what the server holds, saved or not.
        auto reload = users->UpdateData(std::function<void()>());
        co_await std::move(reload);
    }
    // Done before the page is tested, so the spinner comes down even if the page was destroyed
    // during the save.
    if (scenes)
        scenes->WaitSpr_On_Off(false, true);
    if (!self)
        co_return;
    saving_ = false;
    // Shows the reloaded texts and closes the popup; this happens after a failed save too, so the
    // player then sees the stored text again.
    Init_My_Profile();
}
