// The options page: what OK stores and what a later opening shows, what cancel and the back key
// leave heard, the notification choices, and who may delete the account.
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/OptionManagerScript.h"
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "data/NotificationManager.h"
#include "data/UserDataManager.h"
#include "engine/media/Screen.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalPushService.h"
#include "engine/services/Services.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::PlayerPrefs;

// Opens the options page from its prefab, works it with touches and slider values, and compares
// three things: the stored prefs, the volumes now in force and what a newly opened page shows.
// Prefs are written before Open, which initialises the sound manager again and then makes the
// page. A tab's widgets start when the tab is shown, so ShowTab goes before presses on that tab.
// Closing plays an effect, so a test settles before it expects `page` to be empty. Server-call and
// page hooks are shared, and TearDown puts them back.
class OptionPageTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterOptionClasses();
        PlayerPrefs::Store().DeleteAll();
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        // Sounds are recorded by id instead of being played, so a test can check which one a press
        // asked for.
        sm->hooks.playSfx = [this](int id, float) { sounds.push_back(id); };
        users = UserDataManager::Ins();
        // The guild test depends on this id: the member entry holding 7 is the player's own.
        users->player_uid = 7;
        OptionPageHooks::Ins() = {};
        // The configuration is loaded first, and the server path is then replaced on top of it.
        // The other way round, loading could put the configured server back.
        Define::Configure(boot_test::DevConfigPath());
        // Nothing listens there: the option post ends on a transport error.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        // Saved before network_check is emptied, so that TearDown can restore the whole set.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
    }
    void TearDown() override {
        OptionPageHooks::Ins() = {};
        // A post that OK started may still be under way. It is dropped before the hooks go back,
        // so that its end can't reach the next test.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        PopupFixture::TearDown();
    }

    // Can be called again once the earlier page has closed; `page` then points to the new one. A
    // missing template is recorded as a failure and gives nullptr, so callers assert on the
    // result.
    OptionManagerScript* Open() {
        sound->InitSoundManager();
        PrefabRef tpl = PrefabManager::LoadTemplate("Prefab/PopUp/OptionObj");
        EXPECT_NE(tpl, nullptr);
        if (!tpl)
            return nullptr;
        engine::GameObject* go = engine::Instantiate(*tpl, nullptr, engine::Vector3::zero);
        Step();
        page = go->GetComponent<OptionManagerScript>();
        return page;
    }
    void Press(std::string_view path) { TouchAt(page->gameObject(), path); }
    // Tabs: 0 account, 1 game play, 2 notifications, 3 chatting.
    void ShowTab(int tab) {
        Press("BG/Tabs/Tab" + std::to_string(tab));
        Step();  // the shown tab's widgets start
    }
    // A press, then the close effect played out.
    void PressAndSettle(std::string_view path) {
        Press(path);
        Settle();
    }
    std::string Sprite(std::string_view path) {
        engine::GameObject* go = PartAt(page->gameObject(), path);
        auto* s = go ? go->GetComponent<engine::UISprite>() : nullptr;
        return s ? s->spriteName() : "<none>";
    }
    // Sets the slider's value directly, from 0 to 1, in place of a drag. The path must name a part
    // that has a slider, as nothing is checked here.
    void Slide(std::string_view path, float value) {
        PartAt(page->gameObject(), path)->GetComponent<engine::UISlider>()->SetValue(value);
    }
    float SliderValue(std::string_view path) {
        return PartAt(page->gameObject(), path)->GetComponent<engine::UISlider>()->value();
    }
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<none>";
    }
    std::string Title() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/Title_message") : "<none>";
    }

    SoundManager* sound = nullptr;
    UserDataManager* users = nullptr;
    engine::Ref<OptionManagerScript> page;
    ServerCallHooks hooks_;
};

TEST_F(OptionPageTest, OkStoresTheSettingsAndTheNextOpeningShowsThem) {
    PlayerPrefs::SetFloat("seVolume", 0.6f);
    PlayerPrefs::SetFloat("bgmVolume", 0.5f);
    ASSERT_NE(Open(), nullptr);
    // The stored 0.6 is shown as 60 out of 100, between colour marks.
    EXPECT_EQ(TextAt(page->gameObject(), "BG/GamePlay/Sound/SEItem/Label"), "[3ffcee]60[-] / 100");

    ShowTab(1);
    Press("BG/GamePlay/Sound/SEItem/SoundBtn");  // mute effects
    Slide("BG/GamePlay/Sound/BGMItem/Slider", 0.4f);
    Press("BG/GamePlay/Graphic/Fps1");
    Press("BG/GamePlay/Production/SkillCut1");
    ShowTab(3);
    Press("BG/Chatting/Size/Btn150");
    // The press itself gives the sample a size of 55, while a page opened with this choice already
    // stored shows 56. The two checks in this test therefore expect different numbers for the same
    // setting.
    EXPECT_EQ(
        PartAt(page->gameObject(), "BG/Chatting/Size/Sample")->GetComponent<engine::UILabel>()->fontSize(),
        55);
    // Changes are heard at once, before OK. The slider's value is scaled for playing: music by
    // 0.3, so 0.4 becomes 0.12, and effects by 0.25, though here the mute makes them 0.
    EXPECT_FLOAT_EQ(sound->seVolume, 0.0f);
    EXPECT_FLOAT_EQ(sound->bgmVolume, 0.4f * 0.3f);
    PressAndSettle("BG/OkBtn");

    EXPECT_FALSE(page);
    EXPECT_EQ(PlayerPrefs::GetInt("seState"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("seVolume"), 0.6f);  // a mute keeps the slider's value
    // The slider's own 0.4 is stored, not the scaled 0.12. Storing the scaled value would shrink
    // the volume again at each opening.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bgmVolume"), 0.4f);
    // What is stored is the number of the chosen button, not the setting itself: Fps1 is kept as 1
    // and takes effect as 45 frames a second.
    EXPECT_EQ(PlayerPrefs::GetInt("fpsBtnState"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("skillCutBtnState"), 0 + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TEXT_SIZE"), 1);
    EXPECT_EQ(engine::Services::Device().TargetFrameRate(), 45);

    ASSERT_NE(Open(), nullptr);
    // The mute wins over the stored 0.6 in the label, while that value stays in the store for the
    // unmute further down.
    EXPECT_EQ(TextAt(page->gameObject(), "BG/GamePlay/Sound/SEItem/Label"), "MUTE");
    EXPECT_EQ(Sprite("BG/GamePlay/Sound/SEItem/SoundBtn"), "sound_2");
    EXPECT_EQ(Sprite("BG/GamePlay/Graphic/Fps1"), "on");
    EXPECT_EQ(Sprite("BG/GamePlay/Production/SkillCut1"), "on");
    EXPECT_EQ(
        PartAt(page->gameObject(), "BG/Chatting/Size/Sample")->GetComponent<engine::UILabel>()->fontSize(),
        56);
    EXPECT_FLOAT_EQ(SliderValue("BG/GamePlay/Sound/BGMItem/Slider"), 0.4f);
    ShowTab(1);
    Press("BG/GamePlay/Sound/SEItem/SoundBtn");  // unmute: the old value comes back
    EXPECT_EQ(TextAt(page->gameObject(), "BG/GamePlay/Sound/SEItem/Label"), "[3ffcee]60[-] / 100");
    EXPECT_FLOAT_EQ(sound->seVolume, 0.6f * 0.25f);

    // OK without another frame-rate choice leaves the frame rate alone.
    engine::Services::Device().SetTargetFrameRate(99);
    PressAndSettle("BG/OkBtn");
    // The stored choice stands for 45, so a page that applied it again on OK would overwrite the
    // 99.
    EXPECT_EQ(engine::Services::Device().TargetFrameRate(), 99);
    EXPECT_EQ(PlayerPrefs::GetInt("seState"), 0);
}

// Closing without OK stores nothing and leaves heard what the store says: a stored mute stays
// silent, a moved slider goes back.
TEST_F(OptionPageTest, CancelAndTheBackKeyLeaveTheStoredSoundsHeard) {
    struct Case {
        const char* name;
        bool backKey;
        int storedBgmMute;
    };
    const Case cases[] = {
        {"cancel", false, 0},
        {"cancel, music muted", false, 1},
        {"back key", true, 0},
        {"back key, music muted", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values are written afresh for each case, before Open, so that nothing a former
        // case did to the page can count here.
        PlayerPrefs::SetFloat("bgmVolume", 0.5f);
        PlayerPrefs::SetFloat("seVolume", 1.0f);
        PlayerPrefs::SetInt("bgmState", c.storedBgmMute);
        PlayerPrefs::SetInt("seState", 0);
        ASSERT_NE(Open(), nullptr);
        ShowTab(1);
        // With a stored mute this press turns the music on; without one it turns it off, and the
        // slider then moves to 0.9. Either way the page differs from the store before it is
        // closed.
        Press("BG/GamePlay/Sound/BGMItem/SoundBtn");  // toggles the music's mute
        if (!c.storedBgmMute)
            Slide("BG/GamePlay/Sound/BGMItem/Slider", 0.9f);
        Press("BG/GamePlay/Sound/SEItem/SoundBtn");  // mutes effects
        if (c.backKey) {
            ASSERT_FALSE(sm->BackButtonList.empty());
            sm->BackButtonList.back().run(nullptr);
        } else {
            Press("BG/CancelBtn");
        }
        Settle();
        EXPECT_FALSE(page);
        EXPECT_TRUE(sm->BackButtonList.empty());
        // The slider's 0.9 would be heard as 0.27; going back to the stored 0.5 gives 0.15. A
        // stored mute gives 0 even though the page had just lifted it.
        EXPECT_FLOAT_EQ(sound->bgmVolume, c.storedBgmMute ? 0.0f : 0.5f * 0.3f);
        // The stored full volume of 1.0 times the effects' scale of 0.25, so the mute pressed on
        // the page is gone.
        EXPECT_FLOAT_EQ(sound->seVolume, 0.25f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bgmVolume"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("bgmState"), c.storedBgmMute);
        EXPECT_EQ(PlayerPrefs::GetInt("seState"), 0);
    }
}

TEST_F(OptionPageTest, EveryNotificationChoiceIsStoredAndShownAgain) {
    // This flag runs against the others: 1 keeps night pushes off, while a 1 in the reward or
    // supply flag means that push is on.
    PlayerPrefs::SetInt(NotificationManager::kPushNightDisturbFlag, 1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Sprite("BG/Alram/Alram/Night0"), "on");  // night pushes kept off
    ShowTab(2);
    // In these pairs button 0 is the "on" choice and is stored as 1, and button 1 is "off" and
    // stored as 0. Push1, for example, leaves the reward flag at 0.
    for (const char* off : {"Push1", "Ap1", "Supply1", "Gve1", "MyRoom1", "PayLimit1"}) {
        Press(std::string("BG/Alram/Alram/") + off);
    }
    PressAndSettle("BG/OkBtn");
    for (const char* key : {NotificationManager::kPushRewardFlag, NotificationManager::kPushFoodFlag,
                            NotificationManager::kPushSupplyFlag, NotificationManager::kPushGveFlag,
                            NotificationManager::kPushMyroomFlag, NotificationManager::kPushPayLimitFlag}) {
        // Read with a default of 1, so a key that was never written fails the check too.
        EXPECT_EQ(PlayerPrefs::GetInt(key, 1), 0) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(NotificationManager::kPushNightDisturbFlag), 1);
    auto* push = dynamic_cast<engine::LocalPushService*>(&engine::Services::Push());
    ASSERT_NE(push, nullptr);
    // The stored flag has to reach the push service as well: with night pushes kept off, the
    // "Night" topic must not be subscribed.
    EXPECT_FALSE(push->IsSubscribed("Night"));

    ASSERT_NE(Open(), nullptr);
    ShowTab(2);
    for (const char* off : {"Push1", "Ap1", "Supply1", "Gve1", "MyRoom1", "PayLimit1"}) {
        EXPECT_EQ(Sprite(std::string("BG/Alram/Alram/") + off), "on") << off;
    }
    // The reset turns the night pushes on and leaves the guild-boss and pay-limit choices.
    sounds.clear();
    Press("BG/Alram/Alram/BG/ResetBtn");
    // Comparing the whole list shows that the reset plays one sound, not one for each choice it
    // changes.
    EXPECT_EQ(sounds, std::vector<int>{922001});
    EXPECT_EQ(Sprite("BG/Alram/Alram/Night1"), "on");
    EXPECT_EQ(Sprite("BG/Alram/Alram/Push0"), "on");
    EXPECT_EQ(Sprite("BG/Alram/Alram/Gve1"), "on");
    EXPECT_EQ(Sprite("BG/Alram/Alram/PayLimit1"), "on");
    PressAndSettle("BG/OkBtn");
    // The stored flags agree with the buttons: the reward push is back at 1, the guild-boss push
    // keeps its 0, and the night flag falls to 0, which subscribes the topic again.
    EXPECT_EQ(PlayerPrefs::GetInt(NotificationManager::kPushRewardFlag), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(NotificationManager::kPushGveFlag), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(NotificationManager::kPushNightDisturbFlag), 0);
    EXPECT_TRUE(push->IsSubscribed("Night"));
}

TEST_F(OptionPageTest, OnlyAGuildMasterIsRefusedTheAccountDeletion) {
    using Members = std::optional<std::vector<OptionGuildMember>>;
    struct Case {
        const char* name;
        Members members;
        std::string title, message;
    };
    // Each pair is a member's id and rank, and the player's id is 7. Only {7, 1} is refused: {7,
    // 2} has another rank, and in {8, 1} the rank belongs to someone else. With no list held the
    // deletion is offered as well.
    const Case cases[] = {
        {"no guild list held", std::nullopt, "ACCOUNT_LEAVE", "ACCOUT_DELETE_WARNING1"},
        {"a member of the guild", Members{{{7, 2}, {8, 1}}}, "ACCOUNT_LEAVE", "ACCOUT_DELETE_WARNING1"},
        {"not in the held list", Members{{{8, 1}}}, "ACCOUNT_LEAVE", "ACCOUT_DELETE_WARNING1"},
        {"the guild master", Members{{{7, 1}}}, "<none>", "GUILDMASTER_CANNOT_SECESSION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda keeps its own copy of the members and hands out another on each call, so it
        // doesn't depend on the loop's row.
        OptionPageHooks::Ins().guildMembers = [m = c.members] { return m; };
        ASSERT_NE(Open(), nullptr);
        Press("BG/Account/Btn_Leave");
        RunSeconds(0.1);
        EXPECT_EQ(Message(), c.message);
        if (c.title != "<none>") {
            EXPECT_EQ(Title(), c.title);
        }
        pm->DestroyPopup();
        Settle();
        PressAndSettle("BG/CancelBtn");
    }
}

TEST_F(OptionPageTest, AWrongTypedConfirmationDeletesNothing) {
    sm->accountID = sm->deviceID = "device-0000001";
    ASSERT_NE(Open(), nullptr);
    Press("BG/Account/Btn_Leave");
    RunSeconds(0.1);
    ASSERT_EQ(Title(), "ACCOUNT_LEAVE");
    TouchAt(pm->popupObject, "common_popup/OK_Button");
    // The warning has to close and the popup with the input field has to open before its parts can
    // be looked up.
    RunSeconds(1.0);
    ASSERT_NE(pm->popupObject, nullptr);
    auto* typed = PartAt(pm->popupObject, "common_popup/InputNickName/Label");
    ASSERT_NE(typed, nullptr);
    // The text is put straight into the field's label, with no keyboard involved; the confirm
    // button then judges it.
    typed->GetComponent<engine::UILabel>()->SetText("not the word");
    TouchAt(pm->popupObject, "common_popup/buttonConfirm");
    RunSeconds(1.0);
    EXPECT_EQ(Message(), "ACCOUT_SECESSION_INPUT_ERROR1");
}

TEST_F(OptionPageTest, ThePageFadesInAndItsDocumentsAndCouponPageOpen) {
    ASSERT_NE(Open(), nullptr);
    auto* panel = page->GetComponent<engine::UIPanel>();
    ASSERT_NE(panel, nullptr);
    // Open has run a single step, so the fade has barely begun. After a further 0.4 seconds it
    // must have reached full opacity.
    EXPECT_LT(panel->alpha(), 0.5f) << "the page starts transparent";
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);

    // Each document button shows its own text; the confirm button hides both.
    struct Doc {
        const char* button;
        const char* popup;
        const char* other;
        const char* heading;
    };
    const Doc docs[] = {
        {"BG/Account/Btn_PolicyService", "BG/Popup_PolicyService", "BG/Popup_PolicyInfo", "TERMS OF SERVICE"},
        {"BG/Account/Btn_PolicyInfo", "BG/Popup_PolicyInfo", "BG/Popup_PolicyService", "PRIVACY POLICY"},
    };
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.button);
        Press(d.button);
        Step();
        engine::GameObject* popup = PartAt(page->gameObject(), d.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_FALSE(PartAt(page->gameObject(), d.other)->activeSelf());
        // rfind with position 0 matches only at the start of the text, so this asks whether the
        // document begins with its heading.
        EXPECT_EQ(TextAt(popup, "Scroll View/Label").rfind(d.heading, 0), 0u);
        TouchAt(popup, "buttonConfirm");
        Step();
        EXPECT_FALSE(popup->activeSelf());
    }

    // The coupon page keeps the middle 760 pixels of the screen: the margins follow its height.
    struct Screen {
        int height;
        const char* margins;
    };
    // The margins share what is left of the height equally: (1280 - 760) / 2 = 260 and (1600 -
    // 760) / 2 = 420.
    const Screen screens[] = {{1280, "margins 0 260 0 260"}, {1600, "margins 0 420 0 420"}};
    // The screen's size is shared by the whole process, so it is kept here and set again after the
    // loop.
    const int width = engine::Screen::width, height = engine::Screen::height;
    PrefabManager::Ins()->PF_WebViewPage =
        PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_WebViewPage"));
    auto* device = dynamic_cast<engine::LocalDevice*>(&engine::Services::Device());
    ASSERT_NE(device, nullptr);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.height);
        engine::Screen::SetResolution(720, screen.height);
        // The log keeps growing over the cases, so entries are counted from here: one press must
        // add the opening and then the margins, in that order.
        const size_t before = device->WebViewLog().size();
        Press("BG/Account/Btn_Coupon");
        Step();
        ASSERT_EQ(device->WebViewLog().size(), before + 2);
        EXPECT_EQ(device->WebViewLog()[before].rfind("open ", 0), 0u);
        EXPECT_EQ(device->WebViewLog()[before + 1], screen.margins);
        ASSERT_NE(page->webView.get(), nullptr);
        TouchAt(page->webView.get(), "BlackBG");
        Step();
        // The tap on the background has to do two things: remove the page's object, which empties
        // this reference, and close the device's web view, which the log shows.
        EXPECT_EQ(page->webView.get(), nullptr);
        EXPECT_EQ(device->WebViewLog().back(), "close");
    }
    engine::Screen::SetResolution(width, height);
}

// The customer-service button opens the help desk's page, its link sealed with the player's id and
// name, unless a customer-service address of its own is set.
TEST_F(OptionPageTest, TheCustomerServiceButtonOpensTheHelpDesk) {
    // The link carries the player's id and name, so the user record must exist before the button
    // is pressed.
    users->userData.emplace();
    users->userData->player_id = 1042;
    users->userData->player_nickName = "Guest";
    auto* device = dynamic_cast<engine::LocalDevice*>(&engine::Services::Device());
    ASSERT_NE(device, nullptr);
    const std::string helpDesk = Define::Ins().helpDeskHost + "game.aspx?ver=1.1&param=";
    ASSERT_FALSE(Define::Ins().helpDeskHost.empty()) << "the development configuration names a help desk";
    struct Case {
        const char* name;
        std::string ownAddress;
        std::string opens;  // a prefix
    } cases[] = {
        {"the help desk", "", helpDesk},
        {"an address of its own", "http://127.0.0.1:1/cs", "http://127.0.0.1:1/cs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionPageHooks::Ins().customerServiceUrl = c.ownAddress;
        ASSERT_NE(Open(), nullptr);
        const size_t before = device->OpenedUrls().size();
        Press("BG/Account/Btn_CS");
        Step();
        ASSERT_EQ(device->OpenedUrls().size(), before + 1);
        const std::string& opened = device->OpenedUrls().back();
        // Only the start of the address is compared, because the sealed part that follows is not
        // spelled out in the test.
        EXPECT_EQ(opened.rfind(c.opens, 0), 0u) << opened;
        if (c.ownAddress.empty()) {
            EXPECT_GT(opened.size(), helpDesk.size()) << "the sealed block follows";
        }
        // Removes the page outright instead of pressing cancel, so the next case opens its own
        // page with nothing left of this one.
        engine::Destroy(page->gameObject());
        Step();
    }
}

}  // namespace
