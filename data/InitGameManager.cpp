/*
 * Brings the master tables in from a document, swaps them in as one set, and decides what a press
 * of the back key does. A load runs as a routine over many frames: the document goes to a
 * MasterDataLoader, RunLoader steps it, and the outcome arrives through TakeMasterTables or
 * MasterDataLoadFailed, which set the flags the start-up reads. Replaced tables are first kept in
 * retired_ and freed one load later through freeing_. The back key takes a separate path: a frame
 * listener wakes Update, and BackKeyCheck goes down an ordered list of cases until one answers.
 */
#include "data/InitGameManager.h"

#include "engine/input/Input.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "boot/Common.h"
#include "boot/ServerCall.h"
#include "data/DialogueNickname.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Jobs.h"
#include "engine/services/Services.h"

InitGameManager* InitGameManager::Ins() {
    return engine::Singleton<InitGameManager>::Ins("_InitGameManager");
}

void InitGameManager::Start() {
    engine::Services::Device().SetKeepScreenAwake(true);
    // If the root or a panel is not found, its reference stays empty. BackKeyCheck then reads an
    // empty top panel and a wait panel that is not at rest.
    if (engine::GameObject* root = engine::GameObject::Find("pf_SceneManagerRoot(Clone)")) {
        if (engine::GameObject* top = engine::kit::Child(root, "AnchorCenter/TopPanel"))
            topPanelObject = top;
        if (engine::GameObject* wait = engine::kit::Child(root, "AnchorCenter/ConnectionWait"))
            connectionWaitObject = wait;
    }
    // The two arrays pair up by index: tier 1 uses index 0 and runs from 28, 32, 45 at the top to
    // 10, 13, 23 at the bottom.
    NameTop = {Color32{28, 32, 45, 255}, Color32{0, 109, 80, 255}, Color32{23, 76, 160, 255},
               Color32{124, 23, 248, 255}, Color32{246, 22, 22, 255}};
    NameBottom = {Color32{10, 13, 23, 255}, Color32{0, 72, 58, 255}, Color32{28, 38, 160, 255},
                  Color32{84, 0, 163, 255}, Color32{207, 0, 0, 255}};
}

InitGameManager::~InitGameManager() {
    // The listener holds a pointer to this holder, so it has to be gone before the holder is.
    if (backKeyListener_)
        engine::Input::RemoveFrameListener(backKeyListener_);
    WaitForFreeing();
}

void InitGameManager::Awake() {
    auto wake = [this] {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            RequestUpdate(true);
    };
    // The id doubles as the mark that a listener exists, so a repeated Awake does not add a second
    // one.
    if (!backKeyListener_)
        backKeyListener_ = engine::Input::AddFrameListener(wake);
    // The key may be down already in the frame the holder is made in.
    wake();
}

void InitGameManager::WaitForFreeing() {
    // The member is emptied before the wait, so a further call finds no valid job and returns at
    // once.
    if (auto job = std::exchange(freeing_, {}); job.valid()) {
        job.Wait();
    }
}

// Clears the outcome of the previous load but leaves isDataLoad alone, since the tables of an
// earlier load are still in place and usable.
std::unique_ptr<MasterDataLoader> InitGameManager::MakeLoader(std::string document) {
    WaitForFreeing();
    dataLoadFailed = false;
    dataLoadLost = false;
    dataLoadError.clear();
    return std::make_unique<MasterDataLoader>(*this, std::move(document));
}

engine::Routine InitGameManager::GetInitRefData(std::string document) {
    // The loader is a local of this routine, so it lives across all the frames RunLoader yields.
    auto loader = MakeLoader(std::move(document));
    co_await RunLoader(*loader);
}

// Holds the loader by reference only: the caller must keep it alive until the routine has ended.
engine::Routine InitGameManager::RunLoader(MasterDataLoader& loader) {
    // A step starts its work on a worker; the frames go on until it is ready for the next.
    while (loader.Step()) {
        // Yields before the first Ready test, so even a step whose work is done at once takes a
        // frame and two steps never share one.
        do {
            co_yield nullptr;
        } while (!loader.Ready());
    }
}

engine::Routine InitGameManager::GetInitRefData() {
    dataLoadFailed = false;
    dataLoadLost = false;
    dataLoadError.clear();
    // The server's reply is the document itself: no player id in the form, no time-stamp test, no
    // result code. Its text goes to the loader as it is, to be parsed off the frame.
    ServerCall call("InitGameManager", "api/Init/UpdateInitDataEX");
    call.result = ResultForm::Document();
    call.timestamp_check = false;
    std::optional<std::string> document;
    // The handlers write to locals of this routine by reference. That holds because the routine
    // awaits the call below, and its locals live on until it ends. The text is moved, which spares
    // a copy of a large document.
    call.take_document = [&document](std::string& text) { document = std::move(text); };
    std::string failure;
    bool lost = false;
    call.done = [&failure, &lost](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::TransportError) {
            lost = true;
            failure = "api/Init/UpdateInitDataEX: no reply";
        } else if (result.outcome != ServerCallResult::Outcome::Success) {
            failure = "api/Init/UpdateInitDataEX: the reply cannot be read";
        }
    };
    co_await RunServerCall(std::move(call));
    // Whether a document was handed over decides, not the outcome itself; the done handler only
    // supplies the reason to report.
    if (!document) {
        engine::Debug::LogError("InitGameManager: master data not loaded, " + failure);
        MasterDataLoadFailed(failure);
        // Set apart from the call above, because MasterDataLoadFailed records the failure and its
        // text but not whether the reply was lost.
        dataLoadLost = lost;
        co_return;
    }
    MasterDataLoader loader(*this, std::move(*document));
    co_await RunLoader(loader);
}

engine::Routine InitGameManager::GetRefContensOpen(std::function<void()> done) {
    ServerCall call("InitGameManager", "api/Mission/GetRefContensOpenEX");
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.copy = [this, done](const rows::Json& reply) {
        // The order matters: refContentOpen is refilled before done runs, so done can already read
        // the new rows.
        if (SetContentOpen(reply) && done) {
            done();
        }
    };
    co_await RunServerCall(std::move(call));
}

void InitGameManager::TakeMasterTables(std::unique_ptr<MasterTables> tables, bool translated) {
    // The casts limit the swap to the table part, so the holder's own fields, such as
    // refContentOpen and the back-key state, stay. Afterwards `tables` holds the previous set.
    std::swap(static_cast<MasterTables&>(*this), *tables);
    // The tables of the load before last go on a worker: freeing a large document's records is a
    // frame's worth of work. They are plain records, so any thread may free them.
    if (auto old = std::exchange(retired_, std::move(tables))) {
        // An earlier job must have ended before its handle is overwritten below, so there is one
        // freeing at most at a time.
        WaitForFreeing();
        auto freed = std::shared_ptr<MasterTables>(std::move(old));
        freeing_ = engine::JobSystem::Ins().Schedule([freed]() mutable { freed.reset(); });
    }
    // Starts at 0, which is also the result for an empty user level table.
    int maxLevel = 0;
    for (const auto& row : data_ref_user_data_list) {
        maxLevel = std::max(maxLevel, row.user_level);
    }
    UserDataManager::USER_MAX_LEVEL = maxLevel;
    if (!translated) {
        RefTranslation();
    }
    dataLoadFailed = false;
    // Set last, after the translation, so code that waits for this flag finds the tables complete
    // and translated.
    isDataLoad = true;
}

// Touches neither the tables nor isDataLoad: after a failed reload the screens go on with the set
// they had.
void InitGameManager::MasterDataLoadFailed(const std::string& message) {
    dataLoadFailed = true;
    dataLoadError = message;
}

bool InitGameManager::SetContentOpen(const rows::Json& reply) {
    // Rows are read into a local list first, so an error halfway through cannot leave
    // refContentOpen partly filled.
    std::vector<r_content_open> rowsRead;
    try {
        rowsRead = rows::ReadList<r_content_open>(rows::List(reply, "r_content_open"), "r_content_open");
    } catch (const rows::RowError& e) {
        engine::Debug::LogError("InitGameManager: " + std::string(e.what()));
        return false;
    }
    // The vector object stays the same, but its rows are replaced: pointers or iterators to single
    // rows do not survive a refill.
    refContentOpen.clear();
    refContentOpen.insert(refContentOpen.end(), rowsRead.begin(), rowsRead.end());
    return true;
}

namespace {

// Handles three shapes of container at compile time: map entries, whose value is translated, lists
// of pointers, and lists of plain rows. The map case is tested first, by the presence of `second`.
template <class Container>
void TranslateAll(Container& rows) {
    for (auto& row : rows) {
        if constexpr (requires { row.second; }) {
            row.second.ChangeTextLanguage();
        } else if constexpr (requires { row->ChangeTextLanguage(); }) {
            row->ChangeTextLanguage();
        } else {
            row.ChangeTextLanguage();
        }
    }
}

// Slice K of N of a large table, so that no one piece holds up the others.
template <size_t K, size_t N, class Container>
void TranslateSlice(Container& rows) {
    // Each slice ends where the next begins, so no row is missed or done twice. For 10 rows in 4
    // slices the bounds are 0-2, 2-5, 5-7 and 7-10, the end not included.
    const size_t count = rows.size();
    for (size_t i = count * K / N; i < count * (K + 1) / N; ++i) {
        rows[i]->ChangeTextLanguage();
    }
}

// The re-translation in pieces of their own tables (or slices of them), so that pieces may run side by
// side.
using TranslationPiece = void (*)(MasterTables&);
// Both RefTranslation and the loader's piecewise pass work from this list, so a table without an
// entry is translated by neither. The lambdas must capture nothing, or they would not convert to
// the plain function pointer. A table cut into slices needs every slice listed.
const TranslationPiece kTranslationPieces[] = {
    [](MasterTables& t) { TranslateAll(t.data_r_achieve_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_area_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_area_mission); },
    [](MasterTables& t) { TranslateAll(t.data_r_cavalier_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_character_story); },
    [](MasterTables& t) { TranslateAll(t.data_r_continent_list); },
    [](MasterTables& t) { TranslateAll(t.RefDailyMission); },
    [](MasterTables& t) { TranslateAll(t.data_r_dungeon_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_enchant_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_equip_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_equip_option_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_event); },
    [](MasterTables& t) { TranslateAll(t.data_r_gacha_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_cgacha_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_cgacha_list_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_guild_boss_list); },
    [](MasterTables& t) { TranslateAll(t.RefMainInventoryItem); },
    [](MasterTables& t) { TranslateAll(t.data_r_main_story); },
    [](MasterTables& t) { TranslateAll(t.data_r_buff); },
    [](MasterTables& t) { TranslateAll(t.RefMyRoomProduct); },
    [](MasterTables& t) { TranslateAll(t.RefMyRoomProductLevel); },
    [](MasterTables& t) { TranslateAll(t.RefPiece); },
    [](MasterTables& t) { TranslateAll(t.data_r_quest_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_reward_box_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_skill); },
    [](MasterTables& t) { TranslateSlice<0, 4>(t.data_r_skill_level); },
    [](MasterTables& t) { TranslateSlice<1, 4>(t.data_r_skill_level); },
    [](MasterTables& t) { TranslateSlice<2, 4>(t.data_r_skill_level); },
    [](MasterTables& t) { TranslateSlice<3, 4>(t.data_r_skill_level); },
    [](MasterTables& t) { TranslateAll(t.data_r_station_list); },
    [](MasterTables& t) { TranslateAll(t.data_r_sub_story); },
    [](MasterTables& t) { TranslateAll(t.data_r_supply); },
    [](MasterTables& t) { TranslateAll(t.data_r_dictionary_platoon_reward); },
    [](MasterTables& t) { TranslateAll(t.data_r_unit_list); },
    [](MasterTables& t) {
        // Each map value is itself a list of voices, so the inner lists are translated one by one.
        for (auto& [unit, voices] : t.data_r_voice_list) {
            TranslateAll(voices);
        }
    },
    [](MasterTables& t) { TranslateAll(t.RefEquipGachaList); },
    [](MasterTables& t) { TranslateAll(t.RefTutorials); },
    [](MasterTables& t) { TranslateAll(t.data_r_exchange_list); },
    [](MasterTables& t) { TranslateAll(t.RefArenaRank); },
    [](MasterTables& t) { TranslateAll(t.Ref_Help_Text_List); },
};

}  // namespace

size_t InitGameManager::TranslationPieces() {
    return std::size(kTranslationPieces);
}

// `piece` must be below TranslationPieces(), as it indexes the list directly.
void InitGameManager::TranslatePiece(MasterTables& tables, size_t piece) {
    kTranslationPieces[piece](tables);
}

void InitGameManager::RefTranslation() {
    for (size_t piece = 0; piece < TranslationPieces(); ++piece) {
        TranslatePiece(*this, piece);
    }
}

// Replacing the placeholder uses it up, so a later call finds nothing in lines already done. A new
// load swaps the dialogue table as well, so the nickname has to be put in again after it.
void InitGameManager::DialoguePlayerNickNameAdd(std::string_view nickname) {
    // The nickname is written so that it cannot add markup or change the typewriter's units.
    std::string framed = "[FFC974]" + DialogueSafeNickname(nickname) + "[ffffff]";
    for (auto& line : data_r_dialogue) {
        line.teller = Common::ReplaceAll(std::move(line.teller), "[주인공]", framed);
        line.dialogue_content = Common::ReplaceAll(std::move(line.dialogue_content), "[주인공]", framed);
    }
}

void InitGameManager::MoveQuit() {
    FinishGOS();
}

void InitGameManager::FinishGOS() {
    engine::Services::Device().Quit();
}

void InitGameManager::Update() {
    BackKeyCheck(backKeyEnvironment_);
    // Without a stand-in the key is the input's Escape, which wakes the check in its frame.
    if (!backKeyEnvironment_.backKeyDown)
        RequestUpdate(false);
}

namespace {

// R() is valid for void too, so one template also serves hooks that return nothing. The argument
// types must match the hook's parameters exactly, because both take part in deducing A: a string
// literal for a string_view hook does not compile.
template <class R, class... A>
R Call(const std::function<R(A...)>& hook, A... args) {
    if (!hook) {
        return R();
    }
    return hook(args...);
}

bool Exists(const BackKeyEnvironment& env, std::string_view name) {
    if (env.objectExists) {
        return env.objectExists(name);
    }
    return engine::GameObject::Find(name) != nullptr;
}

std::vector<std::string> ChildNames(const engine::GameObject* object) {
    std::vector<std::string> names;
    if (object) {
        for (const engine::Transform* child : *object->transform()) {
            names.push_back(child->name());
        }
    }
    return names;
}

bool HasChild(const std::vector<std::string>& children, std::string_view name) {
    return std::find(children.begin(), children.end(), name) != children.end();
}

}  // namespace

// The order of the cases is the priority: the first that applies answers and returns, so one press
// has one effect. Popups come before dialogue, dialogue before the registered back actions, and
// those before the scene's own handling.
BackKeyAction InitGameManager::BackKeyCheck(const BackKeyEnvironment& env) {
    constexpr int kTutorialBackKeyStep = 891010;
    constexpr int kCloseSound = 922001;
    // With BackKeyWork off the key is still answered once the tutorial value has reached 891010.
    // An empty hook reads as 0 and so keeps it off.
    if (!BackKeyWork && Call(env.playerTutorial) < kTutorialBackKeyStep) {
        return BackKeyAction::None;
    }
    // The device's back key arrives as Escape; a hook may stand in for it (tests, drivers).
    const bool backKeyDown =
        env.backKeyDown ? env.backKeyDown() : engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // A call that changes the account is answered on the screen that made it: the back key waits.
    if (!backKeyDown || Call(env.connectionWaitActive) || Call(env.accountCallOnItsWay) ||
        Call(env.switchingScenes)) {
        return BackKeyAction::None;
    }
    // Returns the action even when the hooks are empty, so the press counts as handled and does
    // not fall through to a later case.
    auto closeWithEffect = [&](std::string_view name, BackKeyAction action) {
        Call(env.playSound, kCloseSound);
        Call(env.closeWithEffect, name);
        return action;
    };
    if (Exists(env, "pfPopUpMsg(Clone)")) {
        return closeWithEffect("pfPopUpMsg(Clone)", BackKeyAction::ClosedMessagePopup);
    }
    if (Exists(env, "pfCommonPopup(Clone)")) {
        return closeWithEffect("pfCommonPopup(Clone)", BackKeyAction::ClosedCommonPopup);
    }
    // Comes after the two named popups, which close with sound and effect; here the popup is
    // destroyed at once, without either.
    if (Call(env.popupOpen)) {
        Call(env.destroyPopup);
        return BackKeyAction::DestroyedPopup;
    }
    // Returning here keeps the press from reaching the screens behind the notice.
    if (Exists(env, "PF_GameStop_Maintenance(Clone)") || Exists(env, "PF_GameStop_NewVersionArrive(Clone)")) {
        return BackKeyAction::NoticeKept;
    }
    if (Exists(env, "PF_Buy_AP_Popup(Clone)")) {
        return closeWithEffect("PF_Buy_AP_Popup(Clone)", BackKeyAction::ClosedBuyApPopup);
    }
    if (Exists(env, "PF_Buy_AP_Result_Popup(Clone)")) {
        return closeWithEffect("PF_Buy_AP_Result_Popup(Clone)", BackKeyAction::ClosedBuyApResultPopup);
    }
    if (Call(env.dialogueRunning)) {
        Call(env.skipDialogue);
        return BackKeyAction::SkippedDialogue;
    }
    if (Call(env.backActionCount) > 0) {
        // Disabled back actions still use up the press: it does not go on to the scene cases
        // below.
        if (Call(env.backActionsDisabled)) {
            return BackKeyAction::BackActionsDisabled;
        }
        Call(env.runLastBackAction);
        return BackKeyAction::RanBackAction;
    }
    if (Call(env.nicknameOpen) || Call(env.stateIsLoading)) {
        return BackKeyAction::Blocked;
    }
    std::string scene = Call(env.currentScene);
    if (scene.empty()) {
        // Tested directly instead of through Call, so that a hook that is not set is reported as
        // None and not as SceneBackButton.
        if (!env.sceneBackButton) {
            return BackKeyAction::None;
        }
        env.sceneBackButton();
        return BackKeyAction::SceneBackButton;
    }
    if (scene == "BattleScene") {
        Call(env.battleResultBack);
        return BackKeyAction::BattleResult;
    }
    if (scene == "DictionaryScene") {
        Call(env.dictionaryBack);
        return BackKeyAction::Dictionary;
    }
    const bool startOrMain = scene == "StartScene" || scene == "MainScene";
    // The holder's own screen-root objects, unless the environment stands in for them.
    std::vector<std::string> top =
        env.topPanelChildren ? env.topPanelChildren() : ChildNames(topPanelObject.get());
    auto destroyTopScreen = [&] {
        if (env.destroyLastTopPanelChild) {
            env.destroyLastTopPanelChild();
        } else if (topPanelObject && topPanelObject->transform()->childCount() > 0) {
            engine::Transform* last =
                topPanelObject->transform()->GetChild(topPanelObject->transform()->childCount() - 1);
            // Detaching first takes the screen out of the panel's child list at once, whenever the
            // destruction itself happens.
            last->SetParent(nullptr);
            engine::Object::Destroy(last->gameObject());
        }
    };
    // At rest means a local y of exactly 0. Without a panel the answer is false, and the check
    // goes on.
    bool connectionWaitAtRest =
        env.connectionWaitAtRest
            ? env.connectionWaitAtRest()
            : connectionWaitObject && connectionWaitObject->transform()->localPosition().y == 0;
    // StartScene passes over the wait panel, gacha and top screen cases and goes straight to the
    // part it shares with MainScene.
    if (scene != "StartScene") {
        if (connectionWaitAtRest) {
            return BackKeyAction::ConnectionWaiting;
        }
        // Applies only while the gacha result is the sole child. With a second screen in the panel
        // the size is 2, and the case below deals with it.
        if (top.size() == 1 && HasChild(top, "PF_GaChaResult(Clone)")) {
            if (env.showTouchMessage) {
                env.showTouchMessage(TextTranslator::GetText("NO_USE_BACK_GACHA_RESULT"));
            }
            return BackKeyAction::GachaResultWarning;
        }
        if (!top.empty()) {
            std::vector<std::string> sceneTop = Call(env.sceneTopPanelChildren);
            if (sceneTop.size() == 1 && HasChild(sceneTop, "PF_ToolTip(Clone)")) {
                return BackKeyAction::TooltipKept;
            }
            destroyTopScreen();
            return BackKeyAction::ClosedTopScreen;
        }
    }
    // Reached by scenes other than StartScene and MainScene only when the top panel is empty, so
    // there is nothing left to close before leaving.
    if (!startOrMain) {
        Call(env.moveBack);
        return BackKeyAction::MovedBack;
    }
    if (!Call(env.sceneTopPanelChildren).empty()) {
        destroyTopScreen();
        return BackKeyAction::ClosedTopScreen;
    }
    if (env.openQuitPrompt) {
        // The yes handler keeps a pointer to the holder, so the holder must outlive the prompt.
        env.openQuitPrompt(TextTranslator::GetInstance().QuitGameText, [this] { MoveQuit(); });
    }
    // Set for MainScene as well as StartScene, and also when no prompt hook is set.
    clickBackKeyInStartScene = true;
    return BackKeyAction::QuitPrompt;
}

// The row belongs to the tables, so the pointer should not be kept across loads: retired_ carries
// the old set through one reload, and the next one frees it.
const r_unit* MasterUnit(int unit_id) {
    const InitGameManager* holder = InitGameManager::Ins();
    return holder ? holder->UnitRow(unit_id) : nullptr;
}
