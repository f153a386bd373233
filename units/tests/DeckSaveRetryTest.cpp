// Leaving the card inventory with a deck save that fails at once: the save's retry popup outlives the
// scene switch's own server checks, and touching it sends the edit again.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"
#include "engine/ui/UIRoot.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/widgets/UnitCardCtr.h"
// Last: the resolver header that the loopback server brings defines `p_option` as a macro.
#include "app/tests/scene/SceneTestSupport.h"

namespace {

using scene_test::Answer;
using scene_test::json;

constexpr int A = 5001, C = 5003;
constexpr const char* kSave = "api/Unit/SaveDeckEX";
constexpr const char* kFullCheck = "api/Common/verifyNetworkStateAndServerStateEX";

class DeckSaveRetryTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        engine::UIRoot::SetScreenSize(720, 1280);
        Own(A);
        Own(C);
        Define::Configure(boot_test::DevConfigPath());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        for (auto& [type, set] : Define::Ins().serverSets)
            set.web = server_.base_url();
        Define::Ins().SetServer();
        server_.On("api/Common/verifyNetworkStateEX", scene_test::ServerState(1));
        // The switch's full check answers only once the save's popup is up, so its reply always
        // comes while that popup is open.
        server_.On(kFullCheck, [this](const std::string&, const json&) {
            for (int i = 0; i < 1000 && !popupUp_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return Answer{scene_test::FullCheck(), {}};
        });
        units->hooks.player_uid = [] { return 7; };
        // As the client wires them: the save's retry is the scene manager's network popup, and the
        // switch that leaves the card inventory sends the save.
        units->hooks.network_popup = [this](const std::string& text, std::function<void()> retry) {
            sm->popups().displayerPopup_Network(text, std::move(retry));
            popupUp_ = sm->popups().NetworkPopupShown();
        };
        sm->hooks.saveEditedDeck = [] {
            if (CardInvenSceneManager* inven = CardInvenSceneManager::Ins())
                inven->DeackSave();
        };
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        CardInvenFixture::TearDown();
    }
    // The first two slots of the first deck, as each save sent them.
    std::vector<std::vector<int>> SentSlots() const {
        std::vector<std::vector<int>> sent;
        for (const auto& r : server_.requests()) {
            if (r.path != kSave)
                continue;
            const json& deck = r.form.at("deck").at(0);
            sent.push_back({deck.at("slot").at(0).get<int>(), deck.at("slot").at(1).get<int>()});
        }
        return sent;
    }

    scene_test::LoopbackServer server_;
    std::atomic<bool> popupUp_{false};
};

// How the save's first reply fails; the second is accepted.
struct FailedSave {
    const char* name;
    Answer first;
};

class DeckSaveRetryRoadTest : public DeckSaveRetryTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(DeckSaveRetryRoadTest, TheRetryPopupOutlivesTheSwitchAndItsTouchSendsTheEdit) {
    const json accepted = {{"success", json::array({{{"rt_type", 1}}})}};
    auto saves = std::make_shared<std::atomic<int>>(0);
    server_.On(kSave, [saves, first = GetParam().first, accepted](const std::string&, const json&) {
        return ++*saves == 1 ? first : Answer{accepted, {}};
    });
    MainDecks({{A, 0, 0, 0, 0}});
    OpenScene();
    CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
    ASSERT_NE(scene, nullptr);
    engine::UICamera::EnsureInstalled();
    scene->OpenDeckPage();
    HeroDeckMainPage_Ctr* page = scene->heroDeckMainPageCtr();
    ASSERT_NE(page, nullptr);
    Step();
    UnitCardCtr* card = nullptr;
    for (UnitCardCtr* each : page->cardList) {
        if (each->GetUnitCard_P_Unit() && each->GetUnitCard_P_Unit()->unit_uid == C)
            card = each;
    }
    ASSERT_NE(card, nullptr);
    TouchAt(card->gameObject());
    ASSERT_EQ(Slots(0), (std::array<int, 4>{A, C, 0, 0}));
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);  // the deck page's back: the card list

    sm->LoadScene(SceneManager::S_LAB_SCENE);
    sm->CompleteToLoadScene();
    // The loading cover comes up once the full check has ended.
    ASSERT_TRUE(StepUntil([&] { return sm->NormalLoading && sm->NormalLoading->activeSelf(); }));
    RunSeconds(2);
    ASSERT_EQ(SentSlots().size(), 1u) << "sent once as the scene was left";
    ASSERT_TRUE(pm->popupObject2) << "the save's retry popup waits for the player";

    TouchAt(pm->popupObject2.get());
    ASSERT_TRUE(StepUntil([&] { return SentSlots().size() == 2; }));
    RunSeconds(1);
    EXPECT_EQ(SentSlots().back(), (std::vector<int>{A, C})) << "the retry carries the edit";
    EXPECT_EQ(SentSlots().size(), 2u) << "and goes once";
    EXPECT_EQ(Slots(0), (std::array<int, 4>{A, C, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DeckSaveRetryRoadTest,
    ::testing::Values(FailedSave{"reply_that_does_not_decrypt", {{}, "\"not a sealed reply\""}},
                      FailedSave{"result_row_without_its_code",
                                 {{{"success", json::array({{{"rt", 1}}})}}, {}}}),
    [](const ::testing::TestParamInfo<FailedSave>& info) { return std::string(info.param.name); });

}  // namespace
