// The chat window in the running client: its black-list button opens the panel beside it, which lists
// the black list as it stands at each opening and closes by its background or the back key; the
// scene switch gives the window the battle's background or the normal one; the top bar raises it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/assets/LoadAssetManager.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/Transcript.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatManager.h"
#include "social/chat/ChatMessage.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/P_Chat.h"
#include "social/mail/GuildMailCtr.h"
#include "social/mail/MailManagerScript.h"
#include "social/mail/MailRewardPopUpScript.h"
#include "social/profile/MainUnitList.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"

namespace {

class WireSocialScreensTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine::PlayerPrefs::Store().DeleteAll();
        client_test::WireClient(engine());
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        UserDataManager::Ins()->player_uid = 7;
        UserDataManager::Ins()->userData.emplace();
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        ChatManager::Ins()->MarkChanged();
        Step(2);  // the window binds its buttons
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    static void Blocked(std::initializer_list<int> uids) {
        std::vector<p_black_list> list;
        for (int uid : uids) {
            p_black_list entry;
            entry.player_uid = uid;
            entry.player_name = "Player" + std::to_string(uid);
            list.push_back(entry);
        }
        FriendDataManager::Ins()->p_black_list = list;
    }
    static std::string Root() { return "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/"; }
    static SceneManager* scenes() { return SceneManager::Ins(); }
    // Found from the anchor: the hidden panel is not found by its path.
    static engine::GameObject* Panel() {
        engine::GameObject* center =
            engine::GameObject::Find("_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter");
        return center ? engine::kit::Child(center, "BlackList") : nullptr;
    }
    int ShownRows() const {
        int shown = 0;
        for (engine::Transform* row :
             engine::kit::Child(Panel(), "ScrollView/Table")->transform()->children())
            if (row->gameObject()->activeSelf())
                ++shown;
        return shown;
    }
    std::string Count() const {
        return engine::kit::Child(Panel(), "Count/labelCount")->GetComponent<engine::UILabel>()->text();
    }
    void Open() {
        engine::GameObject* button = engine::GameObject::Find(Root() + "Chat/Title/buttonBlackList");
        ASSERT_TRUE(button && button->activeInHierarchy());
        engine::UICamera::Tap(button);
        ASSERT_TRUE(StepUntil([] { return Panel()->activeSelf(); }));  // the server time first
    }
    boot_test::DevServerProcess server{};
};

TEST_F(WireSocialScreensTest, TheButtonOpensThePanelWithTheListAsItStandsAtEachOpening) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->activeSelf());

    Blocked({11, 12, 13, 14});
    Open();
    EXPECT_EQ(ShownRows(), 4);
    EXPECT_EQ(Count(), "[D1B6FF]4[E2E2F3]/50");
    EXPECT_FALSE(engine::kit::Child(Panel(), "Message")->activeSelf());

    // The background closes it; the next opening shows the shorter list and hides the spare row.
    engine::UICamera::Tap(engine::kit::Child(Panel(), "BackSprite"));
    EXPECT_FALSE(Panel()->activeSelf());
    Blocked({11, 12, 13});
    Open();
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_EQ(Count(), "[D1B6FF]3[E2E2F3]/50");

    engine::UICamera::Tap(engine::kit::Child(Panel(), "BackSprite"));
    Blocked({});
    Open();
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(engine::kit::Child(Panel(), "Message")->activeSelf());
}

TEST_F(WireSocialScreensTest, TheBackKeyClosesThePanelAndStandsInTheListOnce) {
    Blocked({11});
    Open();
    Open();  // a second tap refills the open panel without a second back action
    SceneManager* scenes = SceneManager::Ins();
    int closes = 0;
    for (const BackAction& action : scenes->BackButtonList)
        if (action.name == "BlackListClose")
            ++closes;
    EXPECT_EQ(closes, 1);
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(Panel()->activeSelf());
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "BlackListClose");
}

TEST_F(WireSocialScreensTest, TheBattleGetsANearlyClearAnchoredBackgroundAndLeavingItTheStoredOne) {
    engine::PlayerPrefs::SetFloat("TEXT_ALPHA", 0.5f);
    SceneManager* scenes = SceneManager::Ins();
    engine::GameObject* window = scenes->goChat.get();
    auto* back = engine::kit::Widget<engine::UISprite>(window, "BackSprite");
    auto* second = engine::kit::Widget<engine::UISprite>(window, "BackSprite22");
    ASSERT_TRUE(back && second);
    ChatManager::Ins()->input = "half typed";

    scenes->hooks.chatSceneChanged(true);
    EXPECT_FLOAT_EQ(back->alpha(), 0.005f);
    EXPECT_TRUE(engine::kit::Child(window, "BackSprite2")->activeSelf());
    EXPECT_EQ(back->leftAnchor.target.get(), window);
    EXPECT_EQ(back->bottomAnchor.absolute, 130);
    EXPECT_EQ(back->topAnchor.absolute, -330);
    EXPECT_FLOAT_EQ(back->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(ChatManager::Ins()->input, "");

    scenes->hooks.chatSceneChanged(false);
    Step();
    EXPECT_FLOAT_EQ(back->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(second->alpha(), 0.5f);
    EXPECT_FALSE(engine::kit::Child(window, "BackSprite2")->activeSelf());
    EXPECT_EQ(back->width(), 1600);
    EXPECT_EQ(back->height(), 3000);
    const engine::Vector3 at = back->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

TEST_F(WireSocialScreensTest, TheTopBarRaisesTheWindowAndLoweringItLeavesItRaised) {
    SceneManager* scenes = SceneManager::Ins();
    auto* panel = scenes->goChatPanel ? scenes->goChatPanel->GetComponent<engine::UIPanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    bar->Depth(true);
    EXPECT_EQ(panel->sortingLayerName, "GUI");
    EXPECT_EQ(panel->sortingOrder, 20);
    bar->Depth(false);
    scenes->hooks.chatSceneChanged(false);
    EXPECT_EQ(panel->sortingLayerName, "GUI");
    EXPECT_EQ(panel->sortingOrder, 20);
}

TEST_F(WireSocialScreensTest, TheOwnPopupOpensThePageAndThePageTheMainUnitList) {
    // The lobby claims the day's attendance as it starts, and its popups each stand in the back list:
    // they are up before the profile opens, so that the list's back action is the last one however
    // late the server answers. The claim reads the account again, which puts the server's name back:
    // the name is set once that read has come back and been copied.
    int accountReads = 0;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {{}, [&accountReads](const engine::HttpRequest& request) {
             if (client::Transcript::UrlPath(request.Url()) == "api/Common/getUserDataNeoEX")
                 ++accountReads;
         }});
    ASSERT_TRUE(StepUntil([this, &accountReads] {
        const engine::GameObject* reward = Find("UI Root/PF_RewardPopup(Clone)");
        return reward && reward->activeInHierarchy() && accountReads > 0;
    })) << "the lobby's attendance reward and the account read after it";
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    Step(2);  // the routine that awaited the read copies it
    UserDataManager::Ins()->userData->player_nickName = "Mira";
    engine::GameObject* center =
        engine::GameObject::Find("_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyProfile"));
    ASSERT_TRUE(center && shape);
    engine::GameObject* popup = engine::Instantiate(*shape, center->transform());
    popup->GetComponent<pf_MyProfile_Ctr>()->Init_My_Profile();
    Step();
    engine::GameObject* button = engine::kit::Child(popup, "ButtonProfilePage");
    ASSERT_TRUE(button && button->activeInHierarchy());
    engine::UICamera::Tap(button);
    Step();

    engine::GameObject* page = engine::kit::Child(center, "pf_MyProfilePage(Clone)");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(engine::kit::Child(center, "pf_MyProfile(Clone)"), nullptr);  // the popup gave way
    EXPECT_EQ(
        page->GetComponent<pf_MyProfile_Ctr2>()->LabelText("BG/Info_Panel/Profile_Info_Panel/Name_Label"),
        "Mira");

    engine::UICamera::Tap(engine::kit::Child(page, "BG/Info_Panel/Profile_Info_Panel/Unit_Change_Button"));
    Step();
    engine::GameObject* list = engine::GameObject::Find("pf_Main_Unit_Select(Clone)");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(page->activeSelf());
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Click_Close");
    engine::Ref<engine::GameObject> held(list);
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_TRUE(RunUntil([&held] { return !held; }, 5.0));
}

// The window closes on a touch beside it (its background, and the battle's background in a battle),
// the lobby's chat bar opens it again, and its options button opens the options on their first tab.
TEST_F(WireSocialScreensTest, ATouchBesideTheWindowClosesItTheBarOpensItAndItsOptionsOpen) {
    SceneManager* scenes = SceneManager::Ins();
    engine::GameObject* window = scenes->goChat.get();
    ASSERT_NE(window, nullptr);
    engine::GameObject* chatBar =
        engine::kit::Child(window->transform()->parent()->gameObject(), "SystemChat");
    ASSERT_NE(chatBar, nullptr);
    scenes->hooks.systemChatSetActive(true);  // as the lobby shows it
    Step();
    const auto open = [window] { return window->transform()->localPosition().x < 1.0f; };
    for (const char* beside : {"BackSprite", "BackSprite2"}) {
        SCOPED_TRACE(beside);
        scenes->hooks.chatSceneChanged(std::string(beside) == "BackSprite2");
        ASSERT_TRUE(chatBar->activeInHierarchy()) << "the lobby shows its chat bar";
        EXPECT_FALSE(open());
        engine::UICamera::Tap(engine::kit::Child(chatBar, "ChatSystem/BackSprite"));
        Step(2);
        ASSERT_TRUE(open()) << "the lobby's chat bar opens the window";
        EXPECT_FALSE(chatBar->activeInHierarchy());
        engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat")->SetValue("half typed");
        engine::UICamera::Tap(engine::kit::Child(window, beside));
        Step(2);
        EXPECT_FALSE(open());
        EXPECT_EQ(engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat")->value(), "");
        for (const BackAction& action : scenes->BackButtonList)
            EXPECT_NE(action.name, "CloseChatting") << "the bar's close left the back-key list";
    }
    scenes->hooks.chatSceneChanged(false);

    engine::UICamera::Tap(engine::kit::Child(chatBar, "ChatSystem/BackSprite"));
    Step(2);
    engine::UICamera::Tap(engine::kit::Child(window, "Title/buttonOption"));
    Step(2);
    engine::GameObject* center = engine::GameObject::Find(Root().substr(0, Root().size() - 1));
    engine::GameObject* options = engine::kit::Child(center, "OptionObj(Clone)");
    ASSERT_NE(options, nullptr) << "the options page over the scene manager's centre";
    ASSERT_NE(options->GetComponent<OptionManagerScript>(), nullptr);
    EXPECT_EQ(options->GetComponent<OptionManagerScript>()->currentTab, 0);
}

// The top bar's chat button opened the window under whatever title it had been left with.
TEST_F(WireSocialScreensTest, TheTopBarsChatButtonOpensTheWindowUnderItsTabsName) {
    ChatManager* chat = ChatManager::Ins();
    ASSERT_NE(chat, nullptr);
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->buttonChat, nullptr);
    chat->visibleTab = ChatTab::Party;
    chat->title = "left from before";
    bar->AppearChatting(bar->buttonChat);
    ASSERT_LT(SceneManager::Ins()->goChat->transform()->localPosition().x, 1.0f) << "the window is open";
    EXPECT_EQ(chat->title, TextTranslator::GetText("PARTY"));
}

// What is typed into the window loses its line feeds as it changes, on the field and its label.
TEST_F(WireSocialScreensTest, TheChatInputDropsLineFeedsAsItChanges) {
    SceneManager* scenes = SceneManager::Ins();
    engine::GameObject* window = scenes->goChat.get();
    ASSERT_NE(window, nullptr);
    engine::GameObject* chatBar =
        engine::kit::Child(window->transform()->parent()->gameObject(), "SystemChat");
    scenes->hooks.systemChatSetActive(true);
    Step();
    engine::UICamera::Tap(engine::kit::Child(chatBar, "ChatSystem/BackSprite"));
    Step(2);
    auto* field = engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat");
    ASSERT_NE(field, nullptr);
    field->SetValue("one\ntwo\n");
    EXPECT_EQ(field->value(), "onetwo");
    ASSERT_TRUE(field->label);
    EXPECT_EQ(field->label->GetComponent<engine::UILabel>()->text(), "onetwo");
}

// A chat row shows the sender's unit: the plain card picture, or the linked one when the message
// names a link; a black-list row shows the blocked player's unit card, or none without a record.
TEST_F(WireSocialScreensTest, RowsShowTheSendersUnitPictureAndTheBlockedPlayersCard) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    // The same picture in both bundles, of two sizes, so the size tells which bundle it came from.
    const auto bundle = [assets](int number, const std::string& name, int width) {
        nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
        manifest["assets"]["105_NAtlas"] = {
            {"kind", "atlas"},
            {"data",
             {{"name", "105_NAtlas"}, {"sprites", {{{"name", "105_N"}, {"width", width}, {"height", 48}}}}}}};
        std::string error;
        auto loaded = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        ASSERT_TRUE(loaded) << error;
        AssetBundleInfo entry(number, name, 1, 1);
        assets->assetInfoList.push_back(entry);
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {loaded, 1, *LoadAssetManager::GetUrl(name)};
    };
    bundle(12, "Card_N", 64);
    bundle(13, "Card_N_L", 96);
    ChatManager* window = ChatManager::Ins();
    for (const auto& [link, width] : {std::pair{0, 64}, std::pair{3, 96}}) {
        SCOPED_TRACE(link);
        ChatMessage message;
        message.player_uid = 202;
        message.player_name = "Bob";
        message.unit_id = 105;
        message.unit_link = link;
        message.messageType = ChatTab::World;
        message.message = "look";
        window->ReceiveMessage(chat::BuildMessageText(message), "202", ChatTab::World);
        Step(2);
        const ChatRow* row = window->worldRows.Shown().back();
        engine::GameObject* object =
            engine::kit::Child(scenes()->goChat.get(), "ScrollView_1/Table/" + row->name);
        ASSERT_NE(object, nullptr);
        auto* picture = engine::kit::Widget<engine::UISprite>(object, "OtherPlayer/SpriteUnit");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->spriteName(), "105_N");
        EXPECT_EQ(picture->width(), width);
        EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 0.8f);
    }

    Blocked({11, 12});
    p_unit unit;
    unit.player_uid = 11;
    unit.unit_id = 105;
    unit.origin_id = 105;
    unit.rare_type = 3;
    unit.unit_level = 9;
    FriendDataManager::Ins()->p_black_unit_list = {unit};
    Open();
    engine::GameObject* table = engine::kit::Child(Panel(), "ScrollView/Table");
    ASSERT_EQ(table->transform()->childCount(), 2);
    engine::GameObject* first = table->transform()->GetChild(0)->gameObject();
    engine::GameObject* second = table->transform()->GetChild(1)->gameObject();
    ASSERT_NE(engine::kit::Child(first, "PF_UnitCard_S"), nullptr) << "rows are made from the row template";
    EXPECT_TRUE(engine::kit::Child(first, "PF_UnitCard_S")->activeSelf());
    EXPECT_NE(engine::kit::Widget<engine::UILabel>(first, "PF_UnitCard_S/LabelLv")->text().find('9'),
              std::string::npos);
    EXPECT_FALSE(engine::kit::Child(second, "PF_UnitCard_S")->activeSelf()) << "no unit record, no card";
}

// The mailbox opens with the panels its layout holds (the reward list popup
// with its pooled rows, the invitation panel with its buttons); opening a mail while a receipt's
// rewards show closes them through the program's own reward popup.
TEST_F(WireSocialScreensTest, TheMailboxHoldsItsPanelsAndOpeningAMailClosesTheRewardsShown) {
    // As the lobby's mail button opens it (the social road presses that button itself).
    ASSERT_TRUE(lobby::Services().mailOpen);
    lobby::Services().mailOpen();
    ASSERT_TRUE(StepUntil([] {
        MailManagerScript* box = MailManagerScript::instance;
        return box && box->mailList.size() == 4 && box->mailList[0].list_item.get();
    }));
    MailManagerScript* box = MailManagerScript::instance;
    engine::GameObject* rewards = engine::kit::Child(box->gameObject(), "TopGUI/MailRewardPopUp");
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->activeSelf()) << "nothing opens it";
    auto* list = rewards->GetComponent<MailRewardPopUpScript>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemObjList.size(), 35u);
    rewards->SetActive(true);
    engine::UICamera::Tap(engine::kit::Child(rewards, "yes_button"));
    EXPECT_FALSE(rewards->activeSelf()) << "its yes button closes it";
    engine::GameObject* invitation = engine::kit::Child(box->gameObject(), "TopGUI/GuildMail");
    ASSERT_NE(invitation, nullptr);
    EXPECT_FALSE(invitation->activeSelf());
    invitation->SetActive(true);
    auto* panel = invitation->GetComponent<GuildMailCtr>();
    ASSERT_NE(panel, nullptr);
    panel->SetData("Join us", "Dawn", "We need you", "2027.01.02", 77);
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(invitation, "mail_sender")->text(), "Dawn");
    EXPECT_EQ(panel->guild_uid, 77);
    for (const char* name : {"Ok_Btn", "Cancel_Btn", "Close_Btn"})
        engine::UICamera::Tap(engine::kit::Child(invitation, name));
    EXPECT_EQ(panel->touches, 3);
    invitation->SetActive(false);

    // The bag's room comes with the lobby's own start-up reply, and a gift is taken only when it fits.
    ASSERT_TRUE(StepUntil([] { return UserDataManager::Ins()->userData->equipment_slot > 0; }));
    // The lobby's own calls end first (the day's attendance, the account read after it and the
    // reward it shows), so the popup below is the receipt's.
    int quiet = 0;
    ASSERT_TRUE(StepUntil([&] {
        quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
        return quiet >= 120;
    }));
    RunSeconds(1);
    // The lobby's own reward (the day's attendance) holds the popup until it is touched away: the
    // receipt's showing takes its turn after it.
    if (engine::GameObject* up = engine::GameObject::Find("UI Root/PF_RewardPopup(Clone)");
        up && up->activeInHierarchy()) {
        engine::UICamera::Tap(engine::kit::Child(up, "BlackBG"));
        ASSERT_TRUE(StepUntil([up] { return !up->activeSelf(); }));
    }
    engine::UICamera::Tap(box->mailList[0].list_item.get());
    engine::UICamera::Tap(engine::kit::Child(box->gameObject(), "TopGUI/Mail/NormalBtns/Btn"));
    ASSERT_TRUE(StepUntil([box] { return box->rewardShown && !box->Busy(); }));
    engine::GameObject* shown = engine::GameObject::Find("UI Root/PF_RewardPopup(Clone)");
    ASSERT_TRUE(shown && shown->activeInHierarchy());
    engine::UICamera::Tap(box->mailList[0].list_item.get());
    Step();
    EXPECT_FALSE(shown->activeSelf()) << "the mail opened over it closes the rewards";
    EXPECT_FALSE(box->rewardShown);
    EXPECT_TRUE(box->detailOpen);
}

// A typed line goes out once on each road of its log post: shown once, posted once, and no popup
// left up, whether the server takes the log, refuses it, cannot be reached or answers what cannot
// be read.
TEST_F(WireSocialScreensTest, ATypedLineIsShownAndLoggedOnceOnEveryRoadOfItsLog) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    struct Case {
        const char* road;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"accepted", server.base_url()},
        {"refused", refused.base_url()},
        {"lost", "http://127.0.0.1:1/"},
        {"unreadable", unreadable.base_url()},
    };
    P_Chat* chat = P_Chat::Ins();
    chat->Connect();
    ASSERT_TRUE(RunUntil([chat] { return chat->CanChat() && chat->channelList[1].has_value(); }, 5.0));
    // The lobby's own claim of the day's attendance, and the account read after it, end on the
    // lobby's server before the roads below point the client elsewhere.
    static_cast<void>(StepUntil([] {
        const UserDataManager* users = UserDataManager::Ins();
        return users && users->p_attendance_data && users->p_attendance_data->receiveGoods == 1;
    }));
    int quiet = 0;
    ASSERT_TRUE(StepUntil([&] {
        quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
        return quiet >= 120;
    }));
    int logs = 0;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&logs](const engine::HttpRequest& request) {
             logs += client::Transcript::UrlPath(request.Url()) == "api/Chat/Send_Chat_LogEx";
         },
         {}});
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    engine::UICamera::Tap(bar->buttonChat);
    Step(2);
    engine::GameObject* window = engine::GameObject::Find(Root() + "Chat");
    ASSERT_TRUE(window && window->activeInHierarchy());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Define::Ins().SetWebServerPath(c.url);
        logs = 0;
        const std::string text = std::string("line on the ") + c.road + " road";
        engine::kit::Widget<engine::UIInput>(window, "SendBox/Chat")->SetValue(text);
        engine::UICamera::Tap(engine::kit::Child(window, "SendBox/buttonSend"));
        engine::UICamera::Tap(engine::kit::Child(window, "SendBox/buttonSend"));  // the field is empty now
        const auto shown = [&text] {
            int n = 0;
            for (const ChatRow* row : ChatManager::Ins()->worldRows.Shown())
                n += !row->system && row->message.message == text;
            return n;
        };
        if (std::string(c.road) == "lost") {
            // The network check holds the log back and says so; the post follows once the server is back.
            ASSERT_TRUE(StepUntil([] { return static_cast<bool>(PopUpManager::Instance()->popupObject2); }));
            EXPECT_EQ(shown(), 1);
            EXPECT_EQ(logs, 0);
            Define::Ins().SetWebServerPath(server.base_url());
        }
        ASSERT_TRUE(StepUntil([&] {
            return shown() > 0 && logs > 0 && !PopUpManager::Instance()->popupObject2;
        })) << shown()
            << " shown, " << logs << " posted";
        StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; });
        Step(30);
        EXPECT_EQ(shown(), 1);
        EXPECT_EQ(logs, 1);
        EXPECT_FALSE(PopUpManager::Instance()->popupObject) << "no popup";
        EXPECT_FALSE(PopUpManager::Instance()->popupObject2) << "no network popup";
    }
    engine::HttpClient::Ins().SetObserver(std::move(previous));
}

// Leaving the page opened in the lobby gives the lobby back its touches, the top bar its profile
// button and the chat and bar their depths.
TEST_F(WireSocialScreensTest, LeavingThePageHandsTheLobbyBackItsTouchesAndTheBarsTheirDepths) {
    Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
    csLoadMainPage* lobby = csLoadMainPage::Ins();
    ASSERT_TRUE(bar && lobby);
    engine::GameObject* center =
        engine::GameObject::Find("_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter");
    engine::GameObject* mainBg = engine::kit::Child(lobby->anchorCenter(), "MainBG");
    ASSERT_TRUE(center && mainBg);
    SceneManager* scenes = SceneManager::Ins();
    auto* chatPanel = scenes->goChatPanel ? scenes->goChatPanel->GetComponent<engine::UIPanel>() : nullptr;
    auto* barPanel = bar->gameObject()->GetComponent<engine::UIPanel>();
    ASSERT_TRUE(chatPanel && barPanel);
    const int chatDepth = chatPanel->depth();

    // As the top bar's profile button leaves the lobby.
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyProfile"));
    ASSERT_TRUE(shape);
    engine::GameObject* popup = engine::Instantiate(*shape, lobby->anchorCenter()->transform());
    scenes->mcState = McState::PROFILE;
    Step();
    engine::UICamera::Tap(engine::kit::Child(popup, "ButtonProfilePage"));
    Step();
    engine::GameObject* page = engine::GameObject::Find("pf_MyProfilePage(Clone)");
    if (!page)
        page = engine::kit::Child(lobby->anchorCenter(), "pf_MyProfilePage(Clone)");
    ASSERT_NE(page, nullptr);
    lobby->Off_Box_Collider();  // as the lobby is while a page covers it
    engine::Ref<engine::GameObject> held(page);

    engine::UICamera::Tap(engine::kit::Child(page, "Back_Button"));
    EXPECT_EQ(scenes->mcState, McState::NONE);
    EXPECT_TRUE(mainBg->GetComponent<engine::BoxCollider>()->enabled()) << "the lobby takes touches again";
    EXPECT_EQ(chatPanel->depth(), chatDepth);
    EXPECT_TRUE(RunUntil([&held] { return !held; }, 2.0));
    EXPECT_EQ(barPanel->depth(), 25) << "the bar's own lowered depth once the page has gone";
    EXPECT_TRUE(engine::kit::Child(bar->gameObject(), "InfoSet/Unit_Spr")
                    ->GetComponent<engine::BoxCollider>()
                    ->enabled());
    (void)center;
}

}  // namespace
