// The maintenance and new-version notices, the notice popup's check box, and the start screen's
// language list. No game server is needed: the start scene's routine only waits for the network.
#include "app/startup/Notices.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

using namespace startup_test;

// Shared set-up of the notice and language tests. The texts and addresses go onto the scene
// manager before a test creates a notice, because the notices take them from there or are handed
// them by the test.
class NoticesTest : public StartupFixture {
  protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Nothing listens here: every request fails at the transport.
        for (auto& [kind, set] : Define::Ins().serverSets)
            set = {"http://127.0.0.1:1/", "http://127.0.0.1:1/content/"};
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        sm_ = SceneManager::Ins();
        sm_->cafe_url = "https://cafe.example/";
        sm_->maintenance_text = "점검\\n중";
        sm_->version_up_text = "새 버전\\n있음";
    }
    // Looked up at each call, so no test keeps a device from before a repeated SetUp.
    engine::LocalDevice& Device() { return *engine::Services::Locals().device; }

    // Not owned; assigned again whenever SetUp runs.
    SceneManager* sm_ = nullptr;
};

// On a device that is not listed, yes opens the community page and no quits, and the notice
// survives both. On a listed device yes just removes the notice.
TEST_F(NoticesTest, MaintenanceNoticeOpensTheCommunityPageOrClosesOnAListedDevice) {
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed device" : "device not listed");
        // The device's own id stands second, so a check that looked at the first entry alone would
        // fail the listed pass.
        sm_->enableDeviceID = {"1111111111", listed ? kDeviceId : "2222222222"};
        sm_->NoticePopup();
        engine::Transform* t = sm_->topPanel->transform()->Find("PF_GameStop_Maintenance(Clone)");
        ASSERT_NE(t, nullptr);
        auto* notice = t->gameObject()->GetComponent<NoticeMaintenance>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->cafe_url, "https://cafe.example/");
        EXPECT_EQ(notice->messageLabel->text(), "점검\n중");

        // The device's record carries over between passes: the first leaves one address in it, so
        // the second compares with 1, not with 0.
        const size_t opened = Device().OpenedUrls().size();
        ASSERT_TRUE(PressAt(notice->yesButton));
        // A destroyed object can still be found until the frame ends; the search below needs this
        // step.
        Step();
        if (listed) {
            EXPECT_EQ(sm_->topPanel->transform()->Find("PF_GameStop_Maintenance(Clone)"), nullptr);
            EXPECT_EQ(Device().OpenedUrls().size(), opened);
            continue;
        }
        ASSERT_EQ(Device().OpenedUrls().size(), opened + 1);
        EXPECT_EQ(Device().OpenedUrls().back(), "https://cafe.example/");
        EXPECT_NE(sm_->topPanel->transform()->Find("PF_GameStop_Maintenance(Clone)"), nullptr);
        ASSERT_TRUE(PressAt(notice->noButton));
        EXPECT_EQ(Device().QuitCount(), 1);
        // Neither button removed this notice. Left in place, it could be found under the same name
        // in the next pass instead of the new one.
        engine::Object::Destroy(notice->gameObject());
        Step();
    }
}

TEST_F(NoticesTest, NewVersionNoticeOpensTheStoreAndTheCommunityAndStays) {
    for (const std::string store : {"https://store.example/app", ""}) {
        auto tpl = engine().templates().LoadResource("Prefab/Maintenance/PF_GameStop_NewVersionArrive");
        ASSERT_TRUE(tpl);
        engine::GameObject* go = engine::Instantiate(*tpl, sm_->topPanel->transform());
        // The message is expected directly after the component is added, without a step. The two
        // addresses are assigned afterwards, so the buttons have to read them when pressed.
        auto* notice = go->AddComponent<NoticeNewVersionArrive>();
        notice->appstore_url = store;
        notice->cafe_url = sm_->cafe_url;
        EXPECT_EQ(notice->messageLabel->text(), "새 버전\n있음");
        ASSERT_TRUE(PressAt(notice->yesButton));
        ASSERT_TRUE(PressAt(notice->noButton));
        Step();
        // Also guards the index below: with fewer than two entries, size() - 2 would wrap round to
        // a huge number.
        ASSERT_GE(Device().OpenedUrls().size(), 2u);
        const auto& urls = Device().OpenedUrls();
        // Counted from the end because the record grows from 2 entries to 4 over the two passes.
        // Yes was pressed first, so the store comes before the community page.
        EXPECT_EQ(urls[urls.size() - 2], store);
        EXPECT_EQ(urls.back(), "https://cafe.example/");
        EXPECT_FALSE(go->destroyPending());
        EXPECT_EQ(Device().QuitCount(), 0);
    }
}

TEST_F(NoticesTest, NoticePopupStoresTheDayOnlyWhenTicked) {
    // Table and popup read the same frozen time, so a run across midnight cannot make their days
    // differ. The expected day comes from Now() rather than a written 17, and so follows whatever
    // time zone Now() applies.
    engine::DateTime::SetClock(
        [] { return engine::DateTime(2026, 3, 17, 12, 0, 0, engine::DateTimeKind::Utc).Ticks(); });
    struct Case {
        const char* name;
        bool webView;
        int ticks;      // touches on the check box
        int storedDay;  // -1: nothing stored
    };
    const Case cases[] = {
        {"ticked", false, 1, engine::DateTime::Now().Day()},
        {"ticked and unticked", false, 2, -1},
        {"not ticked", false, 0, -1},
        {"web view", true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the day stored by the first case would still be there in the second, which
        // expects -1.
        engine::PlayerPrefs::DeleteKey(PopUpNoticeCtr::kShowDayKey);
        auto tpl = engine().templates().LoadResource("Prefab/PopUp/PF_PopUpNotice");
        ASSERT_TRUE(tpl);
        engine::GameObject* go = engine::Instantiate(*tpl, sm_->topPanel->transform());
        // Tagged before the first step, after which the check box and its label must already be
        // hidden.
        if (c.webView)
            go->SetTag("WebView");
        auto* ctr = go->GetComponent<PopUpNoticeCtr>();
        ASSERT_NE(ctr, nullptr);
        Step();
        EXPECT_EQ(ctr->checkBox->activeSelf(), !c.webView);
        EXPECT_EQ(ctr->bottomLabel->activeSelf(), !c.webView);
        // Each touch flips the box: one leaves it ticked, two bring it back to unticked.
        for (int i = 0; i < c.ticks; ++i)
            ASSERT_TRUE(PressAt(ctr->checkBox));
        ASSERT_TRUE(PressAt(ctr->nextButton));
        EXPECT_TRUE(go->destroyPending());
        // The fallback of -1 cannot be a day of the month, so it tells a missing key from a stored
        // one.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PopUpNoticeCtr::kShowDayKey, -1), c.storedDay);
        Step();
    }
    // The clock is static and would otherwise stay frozen for later tests.
    engine::DateTime::SetClock(nullptr);
}

TEST_F(NoticesTest, LanguageListShowsTheStoredLanguageAndStoresAChoice) {
    struct Case {
        const char* stored;  // nullptr: unset
        std::string shown;
    };
    // An unset language counts as Korean, while a stored code other than KR, such as EN, shows
    // Japanese.
    const Case cases[] = {{nullptr, csStartSceneManager::kKorean},
                          {"KR", csStartSceneManager::kKorean},
                          {"JP", csStartSceneManager::kJapanese},
                          {"EN", csStartSceneManager::kJapanese}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "unset");
        // Gives each case a fresh scene. The calls stay paired with the framework's own: its SetUp
        // is undone by the first TearDown here, and its final TearDown undoes the last SetUp.
        TearDown();
        SetUp();
        if (c.stored)
            engine::PlayerPrefs::SetString("LanguageType", c.stored);
        csStartSceneManager* start = LoadStartScene();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->languageList, nullptr);
        EXPECT_EQ(start->languageList->items, (std::vector<std::string>{"한국어", "日本語"}));
        EXPECT_EQ(start->languageList->value(), c.shown);
        // Choosing a language, as the player does: a touch opens the list, a touch on an item
        // switches the texts, stores it and closes the list; a touch on the open list closes it.
        engine::GameObject* list = start->languageList->gameObject();
        // Korean comes last on purpose of the checks further down: they expect Korean texts even
        // in the passes that began in Japanese.
        for (const auto& [item, code] : {std::pair{csStartSceneManager::kJapanese, "JP"},
                                         std::pair{csStartSceneManager::kKorean, "KR"}}) {
            engine::UICamera::Tap(list);
            ASSERT_TRUE(start->languageList->isOpen());
            // The items are children created by the touch itself, so they can be found without a
            // step.
            engine::GameObject* entry = engine::kit::Child(list, std::string("Drop-down List/") + item);
            ASSERT_NE(entry, nullptr) << item;
            engine::UICamera::Tap(entry);
            EXPECT_FALSE(start->languageList->isOpen());
            EXPECT_EQ(engine::PlayerPrefs::GetString("LanguageType"), code);
            EXPECT_EQ(engine::PlayerPrefs::GetString("Translation"), code);
            EXPECT_EQ(LabelText(engine::kit::Widget<engine::UILabel>(list, "Label")), item)
                << "the list shows the language chosen";
            Step();
            // isOpen() turns false at once, but the item objects are gone only after the step
            // above.
            EXPECT_EQ(engine::kit::Child(list, "Drop-down List"), nullptr) << "the items go with the list";
        }
        engine::UICamera::Tap(list);
        engine::UICamera::Tap(list);
        EXPECT_FALSE(start->languageList->isOpen());
        EXPECT_EQ(start->languageList->value(), csStartSceneManager::kKorean) << "closed unchanged";
        // The creation set-up's texts and hidden login panel.
        EXPECT_FALSE(start->loginPanel->activeSelf());
        // These labels follow the language chosen last, not the one stored before the scene was
        // loaded.
        EXPECT_EQ(LabelText(start->buttonGuest->transform()
                                ->Find("Label")
                                ->gameObject()
                                ->GetComponent<engine::UILabel>()),
                  "게스트 로그인");
        EXPECT_EQ(LabelText(start->buttonGoogle->transform()
                                ->Find("Label")
                                ->gameObject()
                                ->GetComponent<engine::UILabel>()),
                  "구글 로그인");
        EXPECT_EQ(LabelText(start->clientVersionLabel), "v1.05");
        // From here on the checks only prove that the scene's fields are bound to something, not
        // what those objects show.
        EXPECT_NE(start->statusLabel, nullptr);
        EXPECT_NE(start->spinner, nullptr);
        EXPECT_NE(start->progressBar, nullptr);
        EXPECT_NE(start->progressLabel, nullptr);
        EXPECT_NE(start->termsScreen, nullptr);
        EXPECT_NE(start->permissionScreen, nullptr);
        EXPECT_NE(start->permissionConfirm, nullptr);
        EXPECT_NE(start->guestConfirmButton, nullptr);
        EXPECT_NE(start->guestCancelButton, nullptr);
        EXPECT_EQ(start->loadingDisplay->transform()->parent(), start->anchorCenter->transform());
        EXPECT_EQ(start->loadingDisplay->transform()->localPosition(), engine::Vector3(0, -300, 0));
    }
}

}  // namespace
