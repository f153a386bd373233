/*
 * Runs the menu popup that leads to the other scenes and pages. Awake takes touches away from the
 * lobby or the player's room, binds the button table to its handlers, puts a closing action on the
 * back-button list and starts the badge update. A handler that passes its checks ends in one of
 * three ways: Leave destroys the popup without an effect, ClosePopup plays the closing effect
 * first, and a few handlers keep the menu open. The flag closing_ makes late clicks harmless,
 * while inputGivenBack_, collidersOff_ and savedPauseInput decide what GiveBackInput has to
 * restore. That restoring must happen once, whichever way the popup goes.
 */
#include "app/lobby/pf_Menu_Popup_Ctr.h"

#include <array>
#include <optional>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/LoginDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Ref;

namespace {

constexpr int kClick = 922001;
constexpr const char* kBackName = "ClosePopup";

// The player's content-open flag of a key; 0 before the record arrives.
int Open(int p_content_open::*flag) {
    // Reads the flag through a member pointer, so one function serves the whole table. A missing
    // user manager reads the same as a closed content, which is why callers need no null test of
    // their own.
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->ContentOpen() ? (*users->ContentOpen()).*flag : 0;
}

std::string CurrentScene() {
    SceneManager* sm = SceneManager::Ins();
    return sm ? sm->s_currentScene : std::string();
}

// The number picks the condition text in the scene manager; it is a separate numbering from the
// p_content_open fields, so each handler has to pass the one that belongs to its content.
void ConditionMessage(int content) {
    if (SceneManager* sm = SceneManager::Ins())
        PopUpManager::Message(sm->GetContentsConditionTxt(content));
}

void NotReady() {
    PopUpManager::Message(TextTranslator::GetText("POPUP_TO_READY"));
}

// The press feedback with the click sound, and the quiet one.
void Click(GameObject* pressed) {
    // The effect needs an object to play on. Without the hook or the object, the click sound alone
    // still answers the press.
    const auto& effect = lobby::Services().clickEffect;
    if (effect && pressed) {
        effect(pressed, false);
    } else {
        PopUpManager::PlaySound(kClick);
    }
}

// Unlike Click, this has no fallback: without the hook or a pressed object nothing happens.
void QuietClick(GameObject* pressed) {
    if (const auto& effect = lobby::Services().quietClickEffect; effect && pressed)
        effect(pressed);
}

// Does nothing without a scene manager, and callers get no sign of it: those that call Leave
// afterwards still remove the menu.
void LoadScene(const std::string& name) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(name);
}

// The daily limit of a quest: the "unit_id" of its only r_quest row; 0 when the row is missing.
int DailyLimit(int questId) {
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    const r_quest* row = master ? master->QuestRow(questId) : nullptr;
    return row ? row->unit_id : 0;
}

// One menu button: its path below "Back_Spr", the method its click runs, and the test for the grey
// look. SetUpButtons calls the test without a null check, so a button that stays lit needs Never
// here.
struct ButtonRow {
    const char* path;
    void (pf_Menu_Popup_Ctr::*handler)(GameObject*);
    // Greyed at creation when this says the content is closed; none: never greyed.
    bool (*closed)();
};

bool Never() {
    return false;
}

// The tests here only choose the look; each handler makes its own checks when pressed. The arena
// test is "below 1" while the others compare with exactly 1, so a pvp flag of 2 still counts as
// open. The array size is written out and has to grow with a new row.
const std::array<ButtonRow, 14> kButtons{{
    {"Contents/Story_Btn", &pf_Menu_Popup_Ctr::ClickStoryBtn, Never},
    {"Contents/Simulator_Btn", &pf_Menu_Popup_Ctr::ClickSimulatorBtn,
     [] { return Open(&p_content_open::simulator_room) != 1; }},
    {"Contents/Library_Btn", &pf_Menu_Popup_Ctr::ClickLibraryBtn,
     [] { return Open(&p_content_open::lost_library) != 1; }},
    {"Contents/Dungeon_Btn", &pf_Menu_Popup_Ctr::ClickDungeonBtn,
     [] { return Open(&p_content_open::dungeon_new) != 1; }},
    {"Contents/Search_Btn", &pf_Menu_Popup_Ctr::ClickSearchBtn,
     [] { return Open(&p_content_open::dungeon) != 1; }},
    {"Contents/Arena_Btn", &pf_Menu_Popup_Ctr::ClickArenaBtn, [] { return Open(&p_content_open::pvp) < 1; }},
    {"Contents/Supply_Btn", &pf_Menu_Popup_Ctr::ClickSupplyBtn,
     [] { return Open(&p_content_open::supply) != 1; }},
    {"Contents/Lab_Btn", &pf_Menu_Popup_Ctr::ClickLabBtn,
     [] { return Open(&p_content_open::incubate) != 1 && Open(&p_content_open::produce) != 1; }},
    {"Contents/StoryBook_Btn", &pf_Menu_Popup_Ctr::Click_StoryBook_Button, Never},
    {"Contents/Dictionary_Btn", &pf_Menu_Popup_Ctr::ClickDictionaryBtn, Never},
    {"Others/Attendance_Btn", &pf_Menu_Popup_Ctr::ClickAttendanceBtn, Never},
    {"Others/Notice_Btn", &pf_Menu_Popup_Ctr::ClickNoticeBtn, Never},
    {"Others/Event_Btn", &pf_Menu_Popup_Ctr::ClickEventBtn, Never},
    {"Others/Option_Btn", &pf_Menu_Popup_Ctr::ClickOptionBtn, Never},
}};

// Changes colours and shows the lock, but leaves the click binding alone: a grey button can still
// be pressed, and its handler then explains the condition. The button itself must not be null; its
// label may be missing.
void Grey(GameObject* button) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    if (auto* w = button->GetComponent<engine::UIWidget>())
        w->SetColor(grey);
    if (GameObject* label = engine::kit::Child(button, "Label")) {
        if (auto* w = label->GetComponent<engine::UIWidget>())
            w->SetColor(grey);
    }
    engine::kit::Show(engine::kit::Child(button, "Lock"), true);
}

}  // namespace

MenuPopupHooks& MenuPopupHooks::Ins() {
    static MenuPopupHooks hooks;
    return hooks;
}

// SetUpButtons has to come before CoBadges starts, because it finds the check icons that the badge
// update shows or hides.
void pf_Menu_Popup_Ctr::Awake() {
    GameObject* root = gameObject();
    if (CurrentScene() == SceneManager::S_MAIN_SCENE) {
        if (csLoadMainPage* lobbyPage = csLoadMainPage::Ins()) {
            // collidersOff_ remembers that this popup took the lobby's touches, so GiveBackInput
            // turns them on again only in that case.
            lobbyPage->Off_Box_Collider();
            collidersOff_ = true;
        }
    }
    if (GameObject* bg = engine::kit::Child(root, "BlackBG")) {
        engine::UIEventListener::Get(bg)->onClick = engine::kit::WhileAlive(
            this, [](pf_Menu_Popup_Ctr* menu, GameObject* go) { menu->ClosePopup(go); });
    }
    SetUpButtons();
    // Taking the name off first keeps an entry left by an earlier menu from standing beside the
    // new one.
    BackOff(kBackName);
    // It covers the lobby: what the lobby brings up on its own while it is open shows beneath it.
    BackOn(
        kBackName, [](pf_Menu_Popup_Ctr* menu, GameObject* go) { menu->ClosePopup(go); }, true);
    StartCoroutine(CoBadges());
    OptionPageHooks& room = OptionPageHooks::Ins();
    if (CurrentScene() == SceneManager::S_MYROOM_SCENE && room.myRoomPauseInput) {
        // The room's own state is kept before the pause is set, so closing restores it instead of
        // simply unpausing. If the room was already paused, it stays paused afterwards.
        savedPauseInput = room.myRoomPauseInput();
        if (room.setMyRoomPauseInput)
            room.setMyRoomPauseInput(true);
    }
}

void pf_Menu_Popup_Ctr::OnDestroy() {
    // After Leave or ClosePopup the entry is already off; this call covers a popup destroyed from
    // outside, for example with its scene. After Leave, the call below is the one that returns the
    // input, since Leave does not do it.
    BackOff(kBackName);
    // However the popup ends, the lobby and the room get their touches back.
    GiveBackInput();
}

void pf_Menu_Popup_Ctr::GiveBackInput() {
    // ClosePopup and OnDestroy both come here, so the second call must not overwrite a state the
    // room has set since. ClickOptionBtn sets this flag beforehand to pass the duty on to the
    // options page.
    if (inputGivenBack_)
        return;
    inputGivenBack_ = true;
    // The scene is asked again instead of being remembered from Awake, so a popup that outlasts
    // its scene leaves the next one's input alone.
    if (collidersOff_ && CurrentScene() == SceneManager::S_MAIN_SCENE) {
        if (csLoadMainPage* lobbyPage = csLoadMainPage::Ins())
            lobbyPage->On_Box_Collider();
    }
    OptionPageHooks& room = OptionPageHooks::Ins();
    if (CurrentScene() == SceneManager::S_MYROOM_SCENE && room.setMyRoomPauseInput) {
        room.setMyRoomPauseInput(savedPauseInput);
    }
}

// A button missing from the template is skipped, and the rest are still bound.
void pf_Menu_Popup_Ctr::SetUpButtons() {
    GameObject* back = engine::kit::Child(gameObject(), "Back_Spr");
    for (const ButtonRow& row : kButtons) {
        GameObject* button = engine::kit::Child(back, row.path);
        if (!button)
            continue;
        auto handler = row.handler;
        // The popup object lives on while its closing effect plays, so closing_ has to be tested
        // at click time. Without it a second press could open another page from a menu already
        // going away. The local "over" lasts until the handler returns and so covers what the
        // handler opens directly, not what a later coroutine opens.
        engine::kit::BindClick(button, this, [handler](pf_Menu_Popup_Ctr* menu, GameObject* go) {
            if (menu->closing_)
                return;
            // What its buttons open shows over it.
            SceneManager::OpenedOverCover over(SceneManager::Ins());
            (menu->*handler)(go);
        });
        // Judged once, with the flags held at creation: a record that arrives later does not light
        // the button again. With tutorials disabled no button is greyed.
        if (UserDataManager::TUTORIAL_ENABLE && row.closed())
            Grey(button);
    }
    mainStoryButton = engine::kit::Child(back, "Contents/Story_Btn");
    storyBookButton = engine::kit::Child(back, "Contents/StoryBook_Btn");
    // An icon already assigned is kept; the path is only searched for an empty field. The same
    // holds for the three below.
    if (!check_simul)
        check_simul = engine::kit::Child(back, "Contents/Simulator_Btn/Check_Icon");
    if (!check_library)
        check_library = engine::kit::Child(back, "Contents/Library_Btn/Check_Icon");
    if (!check_storybook)
        check_storybook = engine::kit::Child(back, "Contents/StoryBook_Btn/Check_Icon");
    if (!check_dictionary)
        check_dictionary = engine::kit::Child(back, "Contents/Dictionary_Btn/Check_Icon");
}

engine::Transform* pf_Menu_Popup_Ctr::GetMainStroyButtonTrn() const {
    return mainStoryButton ? mainStoryButton->transform() : nullptr;
}

engine::Transform* pf_Menu_Popup_Ctr::GetStoryBookButtonTrn() const {
    return storyBookButton ? storyBookButton->transform() : nullptr;
}

// Refreshes the teams, fetches the daily quest record if none is held, then sets the badges. The
// replies take time, so the badges may change after the menu is already visible.
engine::Routine pf_Menu_Popup_Ctr::CoBadges() {
    MenuPopupHooks& hooks = MenuPopupHooks::Ins();
    if (hooks.refreshTeams)
        co_await hooks.refreshTeams();
    const int simulatorLimit = DailyLimit(kSimulatorQuest);
    const auto& held = lobby::Services().dailyQuest;
    // A record already held is used as it is, which spares both requests.
    if (!held || !held()) {
        if (hooks.getDailyQuest)
            co_await hooks.getDailyQuest();
        if (hooks.getDailyComplete)
            co_await hooks.getDailyComplete();
    }
    // Read again because the requests above may have filled it. If it is still empty, both counts
    // are taken as 0.
    std::optional<p_daily_quest> daily = held ? held() : std::nullopt;
    const int simulatorCount = daily ? daily->quest_count[0] : 0;
    const int libraryCount = daily ? daily->quest_count[1] : 0;
    // The badge means tries are left today. With a limit of 3 and a count of 2, 3 - 2 = 1 shows
    // it; with a count of 3 the difference is 0 and it is hidden. A missing quest row gives limit
    // 0, so a count of 0 shows no badge either. Count 0 of the record belongs to the simulator,
    // count 1 to the library.
    engine::kit::Show(check_simul,
                      simulatorLimit - simulatorCount >= 1 && Open(&p_content_open::simulator_room) != 0);
    engine::kit::Show(check_library, DailyLimit(kLibraryQuest) - libraryCount >= 1 &&
                                         Open(&p_content_open::lost_library) != 0);
    engine::kit::Show(check_storybook, false);
    engine::kit::Show(check_dictionary, false);
}

// Used when another scene or page takes over at once. The input is not returned here but in
// OnDestroy.
void pf_Menu_Popup_Ctr::Leave() {
    closing_ = true;
    BackOff(kBackName);
    engine::Destroy(gameObject());
}

// Clears the way for a page that opens over the current scene. It has to run before that page
// opens, or CloseScenePopup could hit the new page instead of the old one.
void pf_Menu_Popup_Ctr::HandOver() {
    if (SceneManager* sm = SceneManager::Ins())
        sm->CloseScenePopup();
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
}

void pf_Menu_Popup_Ctr::ClickStoryBtn(GameObject*) {
    LoadScene(SceneManager::S_MAIN_STORY_SCENE);
    Leave();
}

// Two gates apply: the player's own flag, tested only with tutorials enabled, and then the scene
// manager's content state, which must be 1. The first failure names the condition to meet, the
// second says the content is not ready.
void pf_Menu_Popup_Ctr::OpenExplore(GameObject* pressed, bool simulatorRoom) {
    int p_content_open::*flag =
        simulatorRoom ? &p_content_open::simulator_room : &p_content_open::lost_library;
    if (UserDataManager::TUTORIAL_ENABLE && Open(flag) == 0) {
        ConditionMessage(simulatorRoom ? 2 : 1);
        return;
    }
    MenuPopupHooks& hooks = MenuPopupHooks::Ins();
    if (simulatorRoom && hooks.mainInventoryOpen && hooks.mainInventoryOpen() && hooks.closeMainInventory) {
        hooks.closeMainInventory();
    }
    Click(pressed);
    SceneManager* sm = SceneManager::Ins();
    // Without a scene manager the state counts as 0, so the press ends in the not-ready message.
    const int running = !sm             ? 0
                        : simulatorRoom ? sm->content_open_state.simulator_room
                                        : sm->content_open_state.lost_library;
    if (running != 1) {
        NotReady();
        return;
    }
    HandOver();
    // Set after HandOver, which closes the previous scene popup, and before the page opens, so the
    // page already finds the new state.
    if (sm)
        sm->popupState = ScenePopupState::EXPLORE;
    if (const auto& open = lobby::Services().openExplorePage)
        open(simulatorRoom);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickSimulatorBtn(GameObject* pressed) {
    OpenExplore(pressed, true);
}

void pf_Menu_Popup_Ctr::ClickLibraryBtn(GameObject* pressed) {
    OpenExplore(pressed, false);
}

// Goes by the dungeon flag and loads S_DUNGEON_SCENE; ClickDungeonBtn goes by dungeon_new and
// leads to S_REAL_DUNGEON_SCENE. Here the content state is tested before the player's flag, so a
// content that is not running never shows its condition.
void pf_Menu_Popup_Ctr::ClickSearchBtn(GameObject* pressed) {
    QuietClick(pressed);
    SceneManager* sm = SceneManager::Ins();
    if (!sm || sm->content_open_state.dungeon != 1) {
        NotReady();
        return;
    }
    if (UserDataManager::TUTORIAL_ENABLE && Open(&p_content_open::dungeon) == 0) {
        ConditionMessage(3);
        return;
    }
    LoadScene(SceneManager::S_DUNGEON_SCENE);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickDungeonBtn(GameObject* pressed) {
    QuietClick(pressed);
    if (UserDataManager::TUTORIAL_ENABLE && Open(&p_content_open::dungeon_new) == 0) {
        ConditionMessage(4);
        return;
    }
    HandOver();
    // The dungeon popup is the dungeon module's; without it its scene is loaded, as the lobby does.
    const auto& open = lobby::Services().openDungeonPopup;
    // The hook returns whether it opened the popup; a missing hook and a false result both fall
    // back to the scene.
    if (!open || !open())
        LoadScene(SceneManager::S_REAL_DUNGEON_SCENE);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickArenaBtn(GameObject* pressed) {
    QuietClick(pressed);
    // Tested even with tutorials disabled, unlike the dungeon buttons, so a record that has not
    // arrived refuses the press.
    if (Open(&p_content_open::pvp) < 1) {
        ConditionMessage(20);
        return;
    }
    LoadScene(SceneManager::S_ARENA_SCENE);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickSupplyBtn(GameObject* pressed) {
    Click(pressed);
    if (Open(&p_content_open::supply) == 0) {
        ConditionMessage(12);
        return;
    }
    HandOver();
    if (const auto& open = lobby::Services().openSupplyPage)
        open();
    // Closes with the effect because the supply page opens over the same scene. Null is passed
    // since Click has already answered the press. Without a popup manager this destroys the popup,
    // so nothing after it may use the popup's members.
    ClosePopup(nullptr);
    if (SceneManager* sm = SceneManager::Ins())
        sm->mcState = McState::SUPPLY;
}

void pf_Menu_Popup_Ctr::ClickLabBtn(GameObject* pressed) {
    QuietClick(pressed);
    if (UserDataManager::TUTORIAL_ENABLE && Open(&p_content_open::produce) == 0) {
        ConditionMessage(19);
        return;
    }
    LoadScene(SceneManager::S_INCUBATE);
    Leave();
}

void pf_Menu_Popup_Ctr::Click_StoryBook_Button(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    // The current battle area, the last main-story area and the ready area.
    if (sm && sm->hooks.clearPlayedAreas)
        sm->hooks.clearPlayedAreas();
    // The mark for a newly opened story book is cleared before the icon hook below runs, so a hook
    // that reads it finds it already off.
    if (engine::PlayerPrefs::GetInt(SceneManager::Character_StoryBook_NewOpen, 0) == 1) {
        engine::PlayerPrefs::SetInt(SceneManager::Character_StoryBook_NewOpen, 0);
    }
    if (sm && sm->hooks.quickMoveInitCheckIcon)
        sm->hooks.quickMoveInitCheckIcon();
    PopUpManager::PlaySound(kClick);
    if (MenuPopupHooks::Ins().clearReadyArea)
        MenuPopupHooks::Ins().clearReadyArea();
    LoadScene(SceneManager::S_STORYBOOK_SCENE);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickDictionaryBtn(GameObject*) {
    SceneManager* sm = SceneManager::Ins();
    // The dictionary is already on screen, so it is not loaded again: whatever popup covers it is
    // closed and the menu goes away.
    if (CurrentScene() == SceneManager::S_DICTIONARY_SCENE) {
        if (sm)
            sm->CloseScenePopup();
        ClosePopup(nullptr);
        return;
    }
    if (MenuPopupHooks::Ins().clearReadyArea)
        MenuPopupHooks::Ins().clearReadyArea();
    LoadScene(SceneManager::S_DICTIONARY_SCENE);
    Leave();
}

void pf_Menu_Popup_Ctr::ClickAttendanceBtn(GameObject*) {
    PopUpManager::PlaySound(kClick);
    lobby::LobbyServices& services = lobby::Services();
    if (services.attendancePopupInit)
        services.attendancePopupInit();
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // A receiveGoods of 0 means today's reward is still to be fetched, so it is requested along
    // with the popup; any other value only shows the popup. The menu stays open beneath.
    if (users && users->p_attendance_data && users->p_attendance_data->receiveGoods == 0 &&
        services.attendanceGetReward) {
        services.attendanceGetReward();
    }
}

void pf_Menu_Popup_Ctr::ClickNoticeBtn(GameObject*) {
    PopUpManager::PlaySound(kClick);
    NotReady();
}

void pf_Menu_Popup_Ctr::ClickEventBtn(GameObject*) {
    PopUpManager::PlaySound(kClick);
    if (const auto& panel = lobby::Services().popupEventMainPanel)
        panel([] {}, false);
}

void pf_Menu_Popup_Ctr::ClickOptionBtn(GameObject*) {
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    // If the template or the scene manager is missing, no page is made and the press merely closes
    // the menu.
    if (prefabs && prefabs->PF_OptionPage && sm) {
        GameObject* anchor = engine::kit::Child(sm->sceneManagerRoot, "AnchorCenter");
        GameObject* page = engine::Instantiate(*prefabs->PF_OptionPage,
                                               anchor ? anchor->transform() : nullptr, engine::Vector3::zero);
        if (auto* options = page ? page->GetComponent<OptionManagerScript>() : nullptr) {
            // The room is paused by this menu right now, so the page is given the state from
            // before the menu opened; reading the room itself would yield the menu's own pause.
            options->SetMyRoomTouchAble(savedPauseInput);
            // The options page gives the room its input back when it closes, and the lobby its touches.
            if (CurrentScene() == SceneManager::S_MYROOM_SCENE)
                inputGivenBack_ = true;
            // Clearing collidersOff_ skips only the lobby part of GiveBackInput, whereas the flag
            // above skips all of it. Both must be set before ClosePopup, which calls GiveBackInput
            // at once. If the page was not made, they stay unchanged and the menu returns the
            // input itself.
            if (CurrentScene() == SceneManager::S_MAIN_SCENE)
                collidersOff_ = false;
        }
    }
    ClosePopup(nullptr);
}

// Safe to call repeatedly: the first call wins. Touches come back when the effect starts, not when
// it ends.
void pf_Menu_Popup_Ctr::ClosePopup(GameObject* pressed) {
    if (closing_)
        return;
    closing_ = true;
    BackOff(kBackName);
    if (pressed)
        PopUpManager::PlaySound(kClick);
    // The back key passes no object; the room gets its input back then too.
    GiveBackInput();
    // The popup may be destroyed with its scene while the effect runs, so the callback holds a
    // reference it can test instead of a bare pointer.
    Ref<GameObject> popup(gameObject());
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm) {
        engine::Destroy(gameObject());
        return;
    }
    // Runs on the popup manager, so the coroutine does not depend on the object it is about to
    // destroy.
    pm->StartCoroutine(pm->PopupCloseEffect(gameObject(), [popup] {
        if (GameObject* go = popup.get())
            engine::Destroy(go);
    }));
}

// Signs in, then links the signed-in account to the player's record on the server. A failed
// sign-in only shows a message, and a sign-in that yields no user ends silently.
void pf_Menu_Popup_Ctr::OnSignIn() {
    LoginDataManager* login = LoginDataManager::Ins();
    if (!login)
        return;
    Ref<pf_Menu_Popup_Ctr> self(this);
    login->OnSignIn(
        [self] {
            // Looked up afresh, since the sign-in ends at some later time and the pointers from
            // the start may no longer hold.
            LoginDataManager* login = LoginDataManager::Ins();
            UserDataManager* users = UserDataManager::Ins();
            if (!login || !users)
                return;
            std::optional<engine::AuthUser> user =
                login->currentUser ? login->currentUser : login->CurrentUser();
            if (!user)
                return;
            if (SceneManager* sm = SceneManager::Ins())
                sm->email = user->email;
            // Started on the user manager, so closing the menu does not cut the request off. The
            // address was stored before the answer is known, which is why the failure codes -1 and
            // -2 clear it again.
            users->StartCoroutine(users->Account_Link(user->uid, [](int code) {
                SceneManager* sm = SceneManager::Ins();
                PopUpManager* pm = PopUpManager::Instance();
                // Code -2 gets a popup with a title, -1 a short message, and 0 the success
                // message; other codes show nothing.
                if (code == -2) {
                    if (pm) {
                        pm->displayerPopup_NonButton1ReadyToTouch(
                            TextTranslator::GetText("ACCOUNT_LINK_FAIL_TITLE"),
                            TextTranslator::GetText("ACCOUNT_LINK_FAIL_2"));
                    }
                    if (sm)
                        sm->email.clear();
                } else if (code == -1) {
                    PopUpManager::Message(TextTranslator::GetText("ACCOUNT_LINK_FAIL_1"));
                    if (sm)
                        sm->email.clear();
                } else if (code == 0) {
                    PopUpManager::Message(TextTranslator::GetText("ACCOUNT_LINK_SUCCESS"));
                }
            }));
        },
        [] { PopUpManager::Message(TextTranslator::GetText("LOGIN_FAIL")); });
}

void RegisterMenuClasses() {
    engine::ComponentRegistry::Global().Register<pf_Menu_Popup_Ctr>("pf_Menu_Popup_Ctr");
}
