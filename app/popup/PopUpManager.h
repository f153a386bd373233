// The one popup manager every screen shows its messages, questions, failure notices and purchase
// popups through. Each popup is a copy of a registry template placed on the scene manager's top panel
// and kept in a slot. The network popup has a slot of its own and draws above everything.
//
// The shared popups take turns (see "turns" below): the main slot `popupObject` (messages, questions,
// purchase popups, story banners) holds one popup at a time and the reward popup shows one showing at a
// time. A popup asked for while its slot is held, or while the screen it belongs to lies under one the
// player opened since, waits and is shown in its turn, in the order asked: nothing is dropped, nothing
// is filled into or shown over another screen's popup, and a popup never comes up under the screen the
// player is on, where it would take that screen's back key. The operation that had to wait returns none.
//
// A slot whose popup was destroyed reads as free from the frame after the destruction (the slots are
// weak handles); the close routines destroy without clearing the slot.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/popup/PopupAccount.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct r_character_story;

class PopUpManager : public engine::Component {
  public:
    // A click action: receives the clicked object (none when run by code).
    using ClickFn = std::function<void(engine::GameObject*)>;

    // Sound ids the popups play.
    static constexpr int OPEN_POPUP = 922012;
    static constexpr int CANCEL_BTN = 922006;
    static constexpr int CLICK_BTN = 922001;

    // Drawing depths.
    static constexpr int kNetworkDepth = 3000;
    static constexpr int kTouchDepth = 2160;
    static constexpr int kQuestionDepth = 300;
    static constexpr int kGoogleSyncDepth = 160;

    // The registered manager; found in the loaded scenes or made on "_PopupManager". Never fails while
    // an engine runs.
    static PopUpManager* Instance();
    // The registered manager when one stands; never makes one.
    static PopUpManager* Existing();

    void Awake() override;
    void OnDestroy() override;

    // ---- slots ----
    engine::Vector3 popupPosition{0, 0, -100};
    engine::Ref<engine::GameObject> popupObject;   // messages, questions, purchases, story banners
    engine::Ref<engine::GameObject> popupObject2;  // the network popup only
    std::vector<engine::Ref<engine::GameObject>> inviteTouchObject;
    engine::Ref<engine::GameObject> stationPopup, naverAppPopup, battleResultPopup, chattingPopup;
    engine::Ref<engine::GameObject> languageExitPopup;
    std::vector<engine::Ref<engine::GameObject>> storyPopupList;
    int is_all_storage = 0;
    std::string secession_input_word;

    // ---- messages ----
    // The one-button message popup of the registered manager.
    static void Message(const std::string& text);
    // The same with the translated text of `key`.
    static void MessageOf(std::string_view key);
    engine::GameObject* displayerPopup_ReadyToTouch(const std::string& message, ClickFn callback = {},
                                                    bool flag = false);
    void displayerPopup_ReadyToTouchForGoogleSync(const std::string& message, ClickFn callback = {});
    engine::GameObject* displayerPopup_NonButton1ReadyToTouch(const std::string& title,
                                                              const std::string& message,
                                                              ClickFn callback = {});
    engine::GameObject* displayerPopup_UseButton2(const std::string& title, const std::string& message,
                                                  ClickFn callback = {});
    void displayerPopupForChatting_ReadyToTouch(const std::string& message, ClickFn callback = {});
    void displayPopUp_OneShot(const std::string& message);
    void InvitePopupAllDestroy();
    engine::Routine CoInviteAutoRefuse(engine::Ref<engine::GameObject> notice);
    void DestroyLastInvite();
    engine::Routine CoShowNotReadyWhenFree();

    // ---- failures ----
    engine::GameObject* displayerPopup_Network(const std::string& message, ClickFn callback = {},
                                               bool flag = false);
    void GameServerError(const std::string& message, ClickFn callback = {});
    void NetworkNotConnect(const std::string& message, ClickFn callback = {});

    // ---- questions ----
    engine::GameObject* PopUp_YesORNo(const std::string& message, ClickFn yes, ClickFn no);
    void PopUp_YesORNo(const std::string& message, ClickFn yes, ClickFn no, bool whiteText);
    void PopUp_YesORNo(const std::string& title, const std::string& message, ClickFn yes);
    void PopUp_YesORNo(const std::string& message, ClickFn yes, engine::GameObject*& out);
    engine::GameObject* PopUp_YesORNo_Buy(const std::string& message, const std::string& message2,
                                          ClickFn yes, ClickFn no = {});
    engine::GameObject* PopUp_YesORNoForMyRoom(const std::string& message, ClickFn yes, ClickFn no = {});
    void PopUp_YesORNoForPlayService(const std::string& message, ClickFn yes);
    engine::GameObject* PopUp_YesORNoForAssetBundle(const std::string& message, ClickFn yes, float a = 0,
                                                    float b = 0);
    void PopUp_YesORNoForGameExit(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForGameExitFromLanguage(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForResetAccount(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForBattleResult(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForChatting(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForStation(const std::string& message, ClickFn yes);
    void PopUp_YesORNoForNaverApp(const std::string& message, ClickFn yes);
    engine::GameObject* displayerPopup_SecessionInput(ClickFn confirm = {});
    // Runs `ask` (one of the questions above) now when the main slot is free and no question waits
    // before it, else once its turn comes; `shown` then hears the question it showed. A question whose
    // scene has gone by its turn is not asked, and `shown` is not run.
    void AskInTurn(std::function<engine::GameObject*()> ask, std::function<void(engine::GameObject*)> shown);
    // Popups waiting for the main slot.
    size_t QuestionsWaiting() const { return Waiting(SharedSlot::Main); }

    // ---- turns ----
    enum class SharedSlot { Main, Reward };
    // What a waiting popup does when its scene has gone by its turn: a question or a reward belongs to
    // its scene's screens and is not shown; a message is told in the scene that came.
    enum class TurnScope { Scene, AnyScene };
    // True when `show` must wait: it is kept and run once its turn comes (the caller shows nothing
    // now). False when the caller may show at once, and inside `show` run in its turn. `owner`: the
    // screen the popup belongs to, as the owner of its back actions (the popup waits while a screen
    // opened over that one stands); none for the screen the player is on when it is asked. `key`: a
    // message's text, which is not shown twice while it is up or waiting.
    bool WaitsItsTurn(SharedSlot slot, std::function<void()> show, const void* owner = nullptr,
                      TurnScope scope = TurnScope::Scene, std::string key = {},
                      const engine::GameObject* instance = nullptr);
    // Whether `slot` holds a popup now, for a popup to be shown in `instance` (the reward popup object;
    // none for the main slot). A reward popup that a screen opened since its showing covers holds the
    // slot only for its own object.
    bool SlotHeld(SharedSlot slot, const engine::GameObject* instance = nullptr,
                  const void* owner = nullptr) const;
    // Popups waiting for `slot`.
    size_t Waiting(SharedSlot slot) const;
    // Forgets the popups waiting for `slot`.
    void DropWaiting(SharedSlot slot);
    // The reward popup now shown holds the reward slot while it is active.
    void HoldRewardSlot(engine::GameObject* popup);
    // A shared popup's back actions (its owner's) are the popup's, never a screen over another.
    void AddSharedPopupOwner(const void* owner);
    void RemoveSharedPopupOwner(const void* owner);

    // ---- purchases ----
    PopupServices services;
    void PopupBuyAP(ClickFn yes);
    void PopupBuyAPResult(int capsulesBefore, int gemsBefore);
    void PopupBuyArenaTicket(ClickFn yes);
    void PopupBuyArenaTicketResult(int ticketsBefore, int gemsBefore);
    void Move_Go_Shop_Qustion(int kind);
    // Shop actions of the go-to-shop question.
    void GoDiaShop(engine::GameObject* clicked);
    void GoGoldShop(engine::GameObject* clicked);
    void GoCavalierShop(engine::GameObject* clicked);

    // ---- story-open banners ----
    // Each banner takes its turn at the main slot; waiting callers are served in the order they began.
    // The older banner for every story the story book's queue holds, one after another.
    engine::Routine CharacterStoryOpenPopup();
    // The older banner for each story in list order.
    engine::Routine CharacterStoryOpenPopup(std::vector<OpenedStory> stories);
    // The older banner for one story.
    engine::Routine CharacterStoryOpenPopup(r_character_story story);
    // The newer banner.
    engine::Routine CharacterStoryOpenPopupNew(r_character_story story);

    // ---- open and close effects ----
    void PopupOpenEffect(engine::GameObject* popup = nullptr, float dimAlpha = 0.7f,
                         engine::GameObject* window = nullptr, engine::GameObject* dim = nullptr);
    void PopupOpenEffect2(engine::GameObject* popup, float dimAlpha);
    void PopupOpenEffect_Scale(engine::GameObject* object, float scale, bool playSound);
    engine::Routine PopupCloseEffect(engine::GameObject* popup = nullptr, std::function<void()> done = {},
                                     engine::GameObject* window = nullptr, engine::GameObject* dim = nullptr);
    engine::Routine PopupCloseEffect2(engine::GameObject* popup, std::function<void()> done = {});
    engine::Routine PopupCloseEffect3(engine::GameObject* popup = nullptr, std::function<void()> done = {});
    void PopupCloseEffect_Alpha(engine::GameObject* object, std::function<void()> done = {});
    void PopupCloseEffect_Scale(engine::GameObject* object, std::function<void()> done = {});
    engine::Routine CoPopupCloseEffect_Scale(engine::Ref<engine::GameObject> object,
                                             std::function<void()> done);

    // ---- destruction ----
    void DestroyPopup();
    void DestroyPopup2();
    engine::Routine DestoryPopupWithEffect(engine::Ref<engine::GameObject> popup);
    engine::Routine CoDestroyPopUp(engine::GameObject* clicked = nullptr);
    engine::Routine CoDestroyPopUp3(engine::GameObject* clicked = nullptr) { return CoDestroyPopUp(clicked); }
    engine::Routine CoDestroyPopUp2(engine::GameObject* clicked = nullptr);
    engine::Routine CoDestroyYes(engine::GameObject* clicked = nullptr);
    engine::Routine CoDestroyOneShot();
    engine::Routine CoDestroyAndGoMain(engine::GameObject* clicked = nullptr);

    // ---- click actions ----
    void DestroyTouch(engine::GameObject* clicked);
    void DestroyTouch2(engine::GameObject* clicked);
    void DestroyYes(engine::GameObject* clicked);
    void DestroyBackground(engine::GameObject* clicked);
    void DestroyNoWithBounce(engine::GameObject* clicked);
    void DestroyAfterYes(engine::GameObject* clicked);
    void DestroyAndGoMain(engine::GameObject* clicked);
    void CancelLanguageChange(engine::GameObject* clicked);
    void DestroyChattingQuestion(engine::GameObject* clicked);
    void QuitGame(engine::GameObject* clicked);

    // The language that was current before the language selection changed it (CancelLanguageChange
    // restores it).
    int previousLanguage = 0;

    // Set by an answer of a start-scene question that leads on (the withdrawal question: a new
    // sign-in, or back to the login buttons): that question's close does not end the client. Cleared
    // by the close.
    bool answerLeadsOn = false;

    // Plays a sound through the scene manager's sound hook.
    static void PlaySound(int soundId);

  private:
    // Copies the template entry into `slot` under `parent` (the top panel when none), with the popup
    // position, scale 1 and the panel depth. nullptr when the template is missing.
    engine::GameObject* Build(const char* entry, engine::Ref<engine::GameObject>& slot, int depth,
                              engine::GameObject* parent = nullptr);
    ClickFn Action(void (PopUpManager::*member)(engine::GameObject*));
    // The plain question most callers ask: `shape` made in `slot` (under `parent`), the message, a yes
    // button that runs `yes` and nothing more, and a touch on the dark background that runs
    // `background`; it opens with the effect on itself, or on the main slot's popup when
    // `effectOnPopup` is false. nullptr when the template is missing.
    engine::GameObject* AskPlain(const char* shape, engine::Ref<engine::GameObject>& slot,
                                 const std::string& message, ClickFn yes, ClickFn background,
                                 bool effectOnPopup, engine::GameObject* parent = nullptr);
    void AddTouchLabel(engine::GameObject* popup);
    // The touch hint and the touch that closes `popup`: `callback` first, then `close`; then the open effect
    // on `opened` (the main slot's popup for null).
    void CloseOnTouch(engine::GameObject* popup, ClickFn callback,
                      void (PopUpManager::*close)(engine::GameObject*), engine::GameObject* opened = nullptr);
    void FillMessage(engine::GameObject* popup, const std::string& message, bool move, bool whiteOnTag);
    // Whether the popup in popupObject is the older story-open banner (a question replaces it).
    bool MainSlotHoldsStoryBanner() const;
    // One older banner: slides in, rises by 200 (queued form, fading on the game clock) or 120 (fading
    // at the end of the slide), then goes 0.8 s later.
    engine::Routine ShowOlderStoryBanner(int unitId, std::string nameKey, bool queued);
    // Builds `entry` in the main slot once its turn comes (into `built`; none when it is missing).
    engine::Routine BuildInTurn(const char* entry, int depth,
                                std::shared_ptr<engine::Ref<engine::GameObject>> built);
    void InstallHooks();
    void RemoveHooks();
    // A message popup of the main slot in its turn (the text is its key).
    bool MessageWaits(const std::string& message, std::function<void()> showAgain);
    // The main slot's questions in their turn; `key` (the question's text) is not asked twice at once.
    bool WaitsItsTurn(std::function<void()> askAgain, std::string key = {}) {
        return WaitsItsTurn(SharedSlot::Main, std::move(askAgain), nullptr, TurnScope::Scene, std::move(key));
    }

    struct Turn {
        SharedSlot slot = SharedSlot::Main;
        TurnScope scope = TurnScope::Scene;
        std::string scene;                                          // where it was asked
        const void* owner = nullptr;                                // its screen; none: the scene itself
        std::vector<std::pair<const void*, std::string>> standing;  // the back actions then standing
        std::string key;
        const engine::GameObject* instance = nullptr;  // the reward popup it shows in
        std::function<void()> show;
    };
    Turn MakeTurn(SharedSlot slot, const void* owner, TurnScope scope, std::string key) const;
    // A screen the player opened over the turn's own stands.
    bool Covered(const Turn& turn) const;
    bool Ready(const Turn& turn) const;
    // Shows every waiting popup whose turn has come, in the order asked.
    void AdvanceTurns();
    engine::Routine CoTurns();

    std::deque<Turn> turns_;
    engine::Coroutine turnsRoutine_;
    bool inTurn_ = false;
    engine::Ref<engine::GameObject> rewardHeld_;
    const void* rewardHeldOwner_ = nullptr;  // the screen the showing belongs to
    const void* turnOwner_ = nullptr;        // the screen of the popup being shown now
    std::vector<std::pair<const void*, std::string>> rewardHeldOver_;  // the back actions standing then
    // A screen opened since the reward popup was shown stands over it.
    bool RewardHolderCovered() const;
    bool OpenedSince(const std::vector<std::pair<const void*, std::string>>& standing) const;
    std::vector<const void*> sharedPopupOwners_;
    // The main slot's popup and its key, while it stands; the key of the popup about to be built.
    engine::Ref<engine::GameObject> keyedPopup_;
    std::string shownKey_;
    std::string pendingKey_;
};
