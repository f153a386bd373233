// The room scene's visits to other players' rooms and its guestbook: entering a room, the random
// visit, the way back, and the guestbook's load, write and black-list check.
#include <algorithm>
#include <optional>

#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/VisitWindowCtr.h"

namespace {

constexpr const char* kOwner = "TestManager";
// Path below the UI Root; the trailing slash matters because button names are appended directly,
// so "btn_back" is looked up as "AnchorCenter/RoomButtons/btn_back".
constexpr const char* kButtons = "AnchorCenter/RoomButtons/";

using Outcome = ServerCallResult::Outcome;

// May be null when no scene manager exists, so callers test the result before using it.
SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

void Spinner(bool on) {
    if (SceneManager* sm = Scenes())
        sm->WaitSpr_On_Off(on, true);
}

// The stream is created on first use and then kept for the whole run, so successive visits
// continue one sequence of draws instead of restarting it.
std::optional<engine::RandomSource>& VisitDraws() {
    static std::optional<engine::RandomSource> draws;
    if (!draws)
        draws.emplace(static_cast<std::uint32_t>(engine::Random::Range(1, 0x7fffffff)));
    return draws;
}

}  // namespace

// Both the readiness test and the press are tied to this object's life through WhileAlive. The
// press is a plain function pointer, so a button action that is to be kept cannot capture anything
// and must take what it needs from the manager it is handed.
void TestManager::KeepPress(void (*press)(TestManager&)) {
    PressWhenReady(engine::kit::WhileAlive(this, [](TestManager* me) { return me->sceneDone; }),
                   engine::kit::WhileAlive(this, [press](TestManager* me) { press(*me); }));
}

// Fills in references that are still empty and leaves those already set alone, then wires the
// buttons and puts the scene in its own-room state. Objects missing from the UI are skipped, so
// later users of these references must test them for null.
void TestManager::BindVisitObjects() {
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    if (!ui)
        return;
    engine::Ref<TestManager> me = this;
    const std::pair<const char*, engine::Ref<engine::GameObject>*> buttons[] = {
        {"btn_menu", &btn_menu}, {"btn_visit", &btn_visit},     {"btn_shop", &btn_shop},
        {"btn_chat", &btn_chat}, {"btn_storage", &btn_storage}, {"btn_randomVisit", &btn_randomVisit},
        {"btn_back", &btn_back}};
    for (const auto& [name, ref] : buttons) {
        if (!ref->get())
            *ref = engine::kit::Child(ui, std::string(kButtons) + name);
    }
    // Handlers hold a Ref and fetch the manager again on each click, because the button can
    // outlive it. Before sceneDone the action goes to KeepPress, and when it is made later it
    // skips the Relay::Delayed() test below; conditions that must hold then too, such as
    // Relay::Paused(), belong inside the action itself.
    auto bind = [&me](engine::GameObject* go, void (*action)(TestManager&)) {
        auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr;
        if (!button)
            return;
        engine::EventDelegate::Set(button->onClick, [me, action](engine::GameObject*) {
            TestManager* m = me.get();
            if (!m)
                return;
            if (!m->sceneDone) {
                m->KeepPress(action);
                return;
            }
            if (!Relay::Delayed())
                action(*m);
        });
    };
    bind(btn_visit.get(), [](TestManager& m) {
        if (MenuMain* menu = engine::GameObject::FindObjectOfType<MenuMain>(true)) {
            menu->OnVisit(m.visitWindow.get() ? m.visitWindow->gameObject() : nullptr);
        }
    });
    // Besides the pause, an open-window flag blocks the guestbook. LoadRoom raises both, so the
    // board cannot be opened by this button while a visit is still loading.
    bind(btn_chat.get(), [](TestManager& m) {
        if (Relay::Paused() || MenuMain::isOpenSki)
            return;
        m.PlayBtnSound();
        if (MyRoomBoardCtr* board = m.myRoomBoardWindow.get())
            board->init();
    });
    bind(btn_randomVisit.get(), [](TestManager& m) {
        if (!Relay::Paused())
            m.OnRandomVisit();
    });
    bind(btn_back.get(), [](TestManager& m) {
        if (!Relay::Paused())
            m.OnBackToMyRoom();
    });
    if (!visitWindow.get())
        visitWindow = engine::kit::Widget<VisitWindowCtr>(ui, "AnchorCenter/VisitWindow");
    if (!myRoomBoardWindow.get()) {
        myRoomBoardWindow = engine::kit::Widget<MyRoomBoardCtr>(ui, "AnchorCenter/Board");
    }
    // The input and the notice belong to the board. Without a board they stay unset here, and
    // CoSendChat then falls back to an empty line when no text is passed.
    if (MyRoomBoardCtr* board = myRoomBoardWindow.get()) {
        if (!chatInput.get())
            chatInput = board->inputTxt.get();
        if (!chatTxt.get())
            chatTxt = engine::kit::Child(board->gameObject(), "chatTxt");
    }
    if (!viewBtnObj.get())
        viewBtnObj = engine::kit::Child(ui, "AnchorCenter/btn_view");
    // This button does not go through bind: it passes the clicked object on to the menu, and a
    // press made during loading is not kept for later.
    if (auto* view = viewBtnObj.get() ? viewBtnObj->GetComponent<engine::UIButton>() : nullptr) {
        engine::EventDelegate::Set(view->onClick, [](engine::GameObject* from) {
            if (Relay::Paused())
                return;
            if (MenuMain* menu = engine::GameObject::FindObjectOfType<MenuMain>(true))
                menu->OnViewBtn(from);
        });
    }
    if (!testFriendInfo.get())
        testFriendInfo = engine::kit::Child(ui, "AnchorCenter/FriendInfo");
    if (engine::GameObject* info = testFriendInfo.get()) {
        if (!f_nickski.get())
            f_nickski = engine::kit::Widget<engine::UILabel>(info, "f_nickski");
        if (!f_rank.get())
            f_rank = engine::kit::Widget<engine::UILabel>(info, "f_rank");
        if (!f_Icon.get())
            f_Icon = engine::kit::Widget<engine::UISprite>(info, "f_Icon");
        info->SetActive(false);
    }
    ShowVisitButtons(false);
}

// Switches between the two button sets. The visit and guestbook buttons are not touched, as they
// serve in both the own room and a visited one.
void TestManager::ShowVisitButtons(bool visiting) {
    for (const auto* ref : {&btn_menu, &btn_shop, &btn_storage})
        engine::kit::Show(*ref, !visiting);
    // A visited room is not the player's to collect or store.
    if (engine::GameObject* ui = engine::GameObject::Find("UI Root")) {
        // No reference is kept for these two, so they are looked up by name on each switch.
        for (const char* name : {"btn_allHarvest", "btn_allStorage"}) {
            if (engine::GameObject* go = engine::kit::Child(ui, std::string(kButtons) + name))
                go->SetActive(!visiting);
        }
    }
    for (const auto* ref : {&btn_randomVisit, &btn_back})
        engine::kit::Show(*ref, visiting);
}

// Enters another room in two stages. This method resets the view, holds input and starts three
// loads side by side; CoWaitVisitLoaded then builds the room once all three have reported. MyRoom
// and visitKind are set before the loads start because the guestbook routines read them to pick
// the room and decide who may write.
void TestManager::LoadRoom(int player_uid, int visit_kind) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager)
        return;
    Spinner(true);
    Relay::SetPause(true);
    floor_id = DefaultFloorId;
    wall_id = DefaultWallId;
    bg_id = DefaultBgId;
    floor = 1;
    MarkFloorTabs();
    MenuMain::isOpenSki = true;
    MyRoom = player_uid;
    visitKind = visit_kind;
    ShowVisitButtons(true);
    if (VisitWindowCtr* window = visitWindow.get(); window && window->gameObject()->activeSelf())
        window->CloseBtn();
    // The visit window's close lifted them; the room stays held until the visit is built.
    MenuMain::isOpenSki = true;
    Relay::SetPause(true);
    // The counters start again for each visit. visitLoads must equal the number of routines below
    // that report to VisitLoadEnded: room data, unit data and guestbook. Adding a load without
    // raising it would let the room be built too early, and raising it without a load would keep
    // the wait from ending.
    visitLoadCount = visitLoadFailed = 0;
    visitLoads = 3;
    // Routines of an earlier visit are stopped by name before new ones start, so that a late reply
    // from the previous room is not counted for this one. The names must match those given to
    // StartCoroutine below.
    StopCoroutine("CoWaitVisitLoaded");
    StopCoroutine("CoLoadVisitRoomData");
    StopCoroutine("CoLoadVisitUnitData");
    StopCoroutine("CoLoadChatList");
    // This request runs on the data manager and does not report to VisitLoadEnded, so the visit
    // does not wait for it and its result does not decide whether the room is shown.
    manager->StartCoroutine(manager->CoSetVisitUser(player_uid));
    StartCoroutine("CoLoadVisitRoomData", CoLoadVisitRoomData(player_uid));
    engine::Ref<TestManager> me = this;
    StartCoroutine("CoLoadVisitUnitData", manager->CoLoadUnitData(player_uid, [me](bool accepted) {
        if (TestManager* m = me.get())
            m->VisitLoadEnded(accepted);
    }));
    StartCoroutine("CoLoadChatList", CoLoadChatList([me](bool accepted) {
                       if (TestManager* m = me.get())
                           m->VisitLoadEnded(accepted);
                   }));
    // The old room's products are removed at once rather than when the new ones arrive, so the
    // previous room is not left standing under the reset camera during the loads.
    if (CameraController* camera = cameraController.get())
        camera->ResetCameraPos();
    if (StructureCreator* creator = structureCreatorObj.get())
        creator->AllDeleteStructure();
    StartCoroutine("CoWaitVisitLoaded", CoWaitVisitLoaded());
    MyRoomBoardCtr* board = myRoomBoardWindow.get();
    if (board && board->gameObject()->activeSelf())
        board->CloseWindow();
    ResetBackKeys();
}

void TestManager::ResetBackKeys() {
    if (MenuMain* menu = engine::GameObject::FindObjectOfType<MenuMain>(true))
        menu->OnlyOwnBackKey();
}

// Success and failure both count as ended. With two accepted loads and one failed, 2 + 1 reaches
// the expected 3, the wait finishes, and the single failure sends the player home.
void TestManager::VisitLoadEnded(bool accepted) {
    if (accepted) {
        ++visitLoadCount;
    } else {
        ++visitLoadFailed;
    }
}

engine::Routine TestManager::CoLoadVisitRoomData(int player_uid) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager)
        co_return;
    // Starts as false, so a load that ends without calling back counts as failed. The callback may
    // refer to this local because the routine stays suspended here until the load is over.
    bool accepted = false;
    engine::Routine load = manager->GetMyRoomData(player_uid, [&accepted](bool ok) { accepted = ok; });
    co_await std::move(load);
    VisitLoadEnded(accepted);
}

// Polls every half second, so the room can appear up to that long after the last reply. An early
// failure does not cut the wait short: the other loads must report too before either branch runs.
engine::Routine TestManager::CoWaitVisitLoaded() {
    while (visitLoadCount + visitLoadFailed < visitLoads)
        co_await engine::WaitForSeconds{0.5f};
    Spinner(false);
    if (visitLoadFailed > 0) {
        // A visit that cannot be shown whole is not shown: the player is told and goes home.
        engine::Debug::LogDebug("TestManager: the visit to room " + std::to_string(MyRoom) +
                                " could not be loaded whole");
        // The holds set by LoadRoom are released on this path as well; otherwise the buttons that
        // test them would stay dead after the failed visit.
        Relay::SetPause(false);
        MenuMain::isOpenSki = false;
        OffFriendInfo();
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (env.touchPopup)
            env.touchPopup(TextTranslator::GetText("NETWORK_ERROR"), {});
        StartCoroutine(MyRoomCreate());
        co_return;
    }
    // The floor is cleared again right before building, so nothing put there during the loads is
    // doubled. Input is released after the products and characters have been set up.
    if (StructureCreator* creator = structureCreatorObj.get()) {
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
    TestSetChar();
    Relay::SetPause(false);
    MenuMain::isOpenSki = false;
    roomBuilt = true;
    OkPopUP(7);
}

// Draws among the recommended rooms except the last one drawn here. With rooms 10, 11 and 12 and
// 11 drawn last, the candidates are 10 and 12 and the index is 0 or 1. LoadRoom does not update
// the remembered uid, so a room entered another way can still be drawn.
void TestManager::OnRandomVisit() {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager)
        return;
    // These pointers lead into the manager's list, which must not be changed until the pick has
    // been used below.
    std::vector<const p_myRoom_friend*> candidates;
    for (const p_myRoom_friend& row : manager->p_recommend_info_List) {
        if (row.friend_uid != lastRandomVisitUid)
            candidates.push_back(&row);
    }
    // No room other than the one just shown: nothing to draw (drawing again could never end); the
    // player is told there is no room to visit.
    if (candidates.empty()) {
        OkPopUP(15);
        return;
    }
    const p_myRoom_friend& pick =
        *candidates[static_cast<size_t>(VisitDraws()->Range(0, static_cast<int>(candidates.size())))];
    lastRandomVisitUid = pick.friend_uid;
    // A player without a main unit is shown with unit id 0 and as not linked.
    SetFriendData(pick.main_unit ? pick.main_unit->unit_id : 0, pick.nick_name, pick.friend_level,
                  pick.main_unit && pick.main_unit->link == 1);
    f_nick = pick.nick_name;
    LoadRoom(pick.friend_uid, 0);
}

// Replaces the running stream, even in the middle of a run. The same seed gives the same rooms as
// long as the recommended lists and the last drawn room are the same too.
void TestManager::SeedVisitDraws(std::uint32_t seed) {
    VisitDraws().emplace(seed);
}

// The wait is stopped first; otherwise a visit still loading could finish later and build the
// other player's room over the own one.
void TestManager::OnBackToMyRoom() {
    OffFriendInfo();
    StopCoroutine("CoWaitVisitLoaded");
    StartCoroutine(MyRoomCreate());
}

void TestManager::SetFriendData(int unit_id, const std::string& nick, int rank, bool /*linked*/) {
    engine::kit::Show(testFriendInfo, true);
    if (engine::UISprite* icon = f_Icon.get()) {
        icon->transform()->SetLocalScale({1, 1, 1});
        if (SceneManager* sm = Scenes()) {
            sm->LoadSpriteCard_N(12, "Card_N", std::to_string(unit_id), icon);
        } else {
            // Without a scene manager the sprite name is set directly: unit 101 gives "101_N".
            icon->SetSpriteName(std::to_string(unit_id) + "_N");
        }
        icon->transform()->SetLocalPosition({-182, 15, 0});
        icon->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    }
    f_nick = nick;
    if (engine::UILabel* label = f_nickski.get())
        label->SetText(nick);
    if (engine::UILabel* label = f_rank.get())
        label->SetText("RANK " + std::to_string(rank));
}

void TestManager::OffFriendInfo() {
    engine::kit::Show(testFriendInfo, false);
}

// Empties the list before asking, so another room's lines do not remain if the load fails. On
// failure the board is not rebuilt and done hears false. On success done is called after the board
// is filled, so a visit also waits for the black-list check made on the way.
engine::Routine TestManager::CoLoadChatList(MyRoomDataManager_Done done) {
    chatList.clear();
    ServerCall call(kOwner, "api/MyRoom/GetMyRoomChatEX");
    call.form["player_uid"] = MyRoom;
    call.result = ResultForm::None();
    std::vector<MyRoomChatMessage> loaded;
    // Set after the rows have been parsed, which tells a guestbook that was read but is empty from
    // one that was not read at all.
    bool read = false;
    call.copy = [&loaded, &read](nlohmann::json& reply) {
        loaded = rows::ReadList<MyRoomChatMessage>(rows::List(reply, "data1"), "MyRoomChatMessage");
        read = true;
    };
    engine::Routine load = RunServerCall(std::move(call));
    co_await std::move(load);
    if (!read) {
        if (done)
            done(false);
        co_return;
    }
    // The stable sort keeps the server's order for lines with equal times: times 5, 3, 5 become 3,
    // 5, 5 with the two fives in their received order.
    std::stable_sort(
        loaded.begin(), loaded.end(),
        [](const MyRoomChatMessage& a, const MyRoomChatMessage& b) { return a.chatTime < b.chatTime; });
    chatList = std::move(loaded);
    if (MyRoomBoardCtr* board = myRoomBoardWindow.get())
        board->MakeChatList();
    engine::Routine make = CoMakeChatList();
    co_await std::move(make);
    if (done)
        done(true);
}

// A given text wins even when it is empty; the input's value is taken when no text is passed at
// all. The routine ends the same way whether or not the line was accepted, so its end is no proof
// of success.
engine::Routine TestManager::CoSendChat(std::optional<std::string> text) {
    ServerCall call(kOwner, "api/MyRoom/SetMyRoomChatEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["txt"] = text ? *text : (chatInput.get() ? chatInput->value() : std::string());
    call.form["muid"] = MyRoom;
    // The guestbook is loaded again after every write: what the server kept is what shows.
    call.result = ResultForm::None();
    call.done = [](const ServerCallResult& result) {
        if (result.outcome == Outcome::TransportError)
            engine::Debug::LogDebug("TestManager: the guestbook line did not reach the server");
    };
    engine::Routine send = RunServerCall(std::move(call));
    co_await std::move(send);
}

// The answer is left in chatBlocked rather than returned, so callers must wait for this routine
// before reading it.
engine::Routine TestManager::CoCheckBlackList() {
    ServerCall call(kOwner, "api/MyRoom/CheckBlackListEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["owner_uid"] = MyRoom;
    bool allowed = false;
    call.completion = [&allowed] { allowed = true; };
    engine::Routine check = RunServerCall(std::move(call));
    co_await std::move(check);
    // Only the owner's answer opens the guestbook to a visitor; a check that was lost, unreadable
    // or refused keeps it closed.
    chatBlocked = !allowed;
}

engine::Routine TestManager::CoMakeChatList() {
    SceneManager* sm = Scenes();
    if (sm)
        sm->loadingCheck = true;
    // Closed while the answer is pending, so a value left from the previous room does not count in
    // the meantime.
    chatBlocked = true;
    engine::Routine check = CoCheckBlackList();
    co_await std::move(check);
    // Fetched after the wait, since the board may have gone while the check was running. The
    // loading flag has to be lowered on this exit too.
    MyRoomBoardCtr* board = myRoomBoardWindow.get();
    if (!board) {
        if (sm)
            sm->loadingCheck = false;
        co_return;
    }
    // The board is filled far off to the side and moved back at the end, so the cells are not seen
    // being added. Whether it was open is noted first, to decide on the init() call below.
    const bool shown = board->gameObject()->activeSelf();
    board->transform()->SetLocalPosition({-3000.0f, 0.0f, 0.0f});
    for (const MyRoomChatMessage& message : chatList)
        board->AddCell(message);
    engine::kit::Show(chatTxt, false);
    board->InputTxtOnOff(true);
    // The owner can write regardless of the check. For a visitor the black list comes before the
    // visit kind: allowed with kind 4 leaves the input open, allowed with kind 0 shows the second
    // text, and a blocked visitor gets the first text whatever the kind.
    if (!CheckMyRoom()) {
        std::string notice;
        if (chatBlocked) {
            notice = TextTranslator::GetText("BANNED_MESSAGE_TXT_01");
        } else if (visitKind != kGuildVisit) {
            notice = TextTranslator::GetText("BANNED_MESSAGE_TXT_02");
        }
        if (!notice.empty()) {
            board->ShowNotice(chatTxt.get(), notice);
            board->InputTxtOnOff(false);
        }
    }
    board->RefreshList();
    if (shown)
        board->init();
    board->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (sm)
        sm->loadingCheck = false;
}
