// The campaign button and the unit-purchase tutorial's third phase reach the continent panel through
// the lobby's hooks: the panel is looked for until it is there, opened once from transparent, closed
// by the back key; the tutorial popup gets the campaign button and the panel's first continent.
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/input/Input.h"

namespace {

// Stands in for the world map's panel: a component on the lobby's panel object.
class FakeContinentPanel : public engine::Component {};

class LobbyCampaignTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        lobby::LobbyServices::ContinentPanel& panel = lobby::Services().continentPanel;
        panel.attach = [this](engine::GameObject* object) -> engine::Component* {
            ++lookups;
            if (lookups <= missingLookups)
                return nullptr;
            attachedTo = object;
            return object->AddComponent<FakeContinentPanel>();
        };
        panel.open = [this](engine::Component*, bool fromTransparent) -> engine::Routine {
            opens.push_back(fromTransparent);
            return OpenEffect();
        };
        panel.close = [this](engine::Component*) { ++closes; };
        panel.firstTag = [this](engine::Component*) { return firstTag->transform(); };
        panel.firstTagScale = [this](engine::Component*) { return firstTagScale->transform(); };
        panel.clickFirstContinent = [this](engine::Component*) { ++firstContinentClicks; };
        firstTag = engine::GameObject::Create("FirstTag");
        firstTagScale = engine::GameObject::Create("FirstTagScale");
        // They stand for the panel's tags, which outlive the lobby's scene load.
        engine().DontDestroyOnLoad(firstTag);
        engine().DontDestroyOnLoad(firstTagScale);
    }
    // The panel's opening takes half a second.
    engine::Routine OpenEffect() {
        co_await engine::WaitForSeconds{0.5f};
        ++openEffectsDone;
    }

    int missingLookups = 0;
    int lookups = 0;
    engine::GameObject* attachedTo = nullptr;
    std::vector<bool> opens;
    int openEffectsDone = 0;
    int closes = 0;
    int firstContinentClicks = 0;
    engine::GameObject* firstTag = nullptr;
    engine::GameObject* firstTagScale = nullptr;
};

TEST_F(LobbyCampaignTest, TheCampaignWaitsForThePanelOpensItOnceAndTheBackKeyClosesIt) {
    // The panel is missing on waking and on the first frames of the touch.
    missingLookups = 3;
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->continentPanelCtr);
    engine::GameObject* campaign = Lobby("AnchorCenter/MainBtns/buttonCamaign");
    page->ClickMainStoryStart(campaign);
    page->ClickMainStoryStart(campaign);
    EXPECT_FALSE(campaign->GetComponent<engine::BoxCollider>()->enabled())
        << "off until the panel has opened";
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    RunSeconds(0.2);
    EXPECT_TRUE(page->continentPanelCtr);
    EXPECT_EQ(attachedTo, Lobby("AnchorCenter/PF_ContinentPanel"));
    EXPECT_TRUE(opens.empty()) << "the panel opens 0.3 s after it is found";
    RunSeconds(1.0);
    EXPECT_EQ(opens, std::vector<bool>{true});
    EXPECT_EQ(openEffectsDone, 1);
    EXPECT_TRUE(campaign->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(page->isLobbyButtonsHidden);

    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "CloseCampaignPanel");
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(page->isSubPageOpen);
    EXPECT_FALSE(page->isLobbyButtonsHidden);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(sm->requestedScene.empty()) << "the panel opens over the lobby";

    // The scene manager's shortcut opens the panel as it is, without sliding the buttons.
    opens.clear();
    page->ExeMainStoryStartBtn();
    RunSeconds(1.0);
    EXPECT_EQ(opens, std::vector<bool>{false});
    EXPECT_FALSE(page->isLobbyButtonsHidden);
    EXPECT_EQ(sm->BackButtonList.back().name, "CloseContinentPanel");
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(page->isLobbyButtonsHidden);
}

TEST_F(LobbyCampaignTest, TheBackKeyIsOffWhileThePanelOpensAndComesBackWhenALeavingLobbyCutsTheOpeningShort) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    InitGameManager* master = InitGameManager::Ins();
    ASSERT_NE(master, nullptr);
    master->BackKeyWork = true;
    page->ClickMainStoryStart(Lobby("AnchorCenter/MainBtns/buttonCamaign"));
    RunSeconds(0.5);
    EXPECT_EQ(opens.size(), 1u);
    EXPECT_FALSE(master->BackKeyWork) << "off while the panel opens";
    // A continent chosen now loads another scene before the opening has ended.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("StartScene"));
    Step(2);
    EXPECT_EQ(openEffectsDone, 0);
    EXPECT_TRUE(master->BackKeyWork);
}

TEST_F(LobbyCampaignTest, TheDeckSettingTutorialGetsTheCampaignButtonAndTheFirstContinent) {
    r_tutorial row;
    row.tutorial_id = 891002;
    master->RefTutorials.push_back(row);
    users->userData->tutorial = 891002;
    users->userData->tutorial2 = 3;
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PrefabManager::Ins()->PF_Tutorial_Gacha) << "the lobby set loads the template";
    RunSeconds(1.0);

    page->TutorialDeckSetting();
    CharacterBuyTutorialCtr_Phase3* phase3 = nullptr;
    for (engine::Transform* child : page->anchorCenter()->transform()->children()) {
        if (auto* found = child->gameObject()->GetComponent<CharacterBuyTutorialCtr_Phase3>())
            phase3 = found;
    }
    ASSERT_NE(phase3, nullptr);
    EXPECT_TRUE(phase3->isOpen());
    EXPECT_EQ(phase3->tutorialRow().tutorial_id, 891002);
    EXPECT_EQ(phase3->popupStep(), 3) << "the record's sub-step";
    const CharacterBuyTutorialCtr_Phase3::CampaignGuide& guide = phase3->guide();
    EXPECT_EQ(guide.campaignButton, page->GetCampaignTrn());
    ASSERT_TRUE(guide.firstContinentTag && guide.firstContinentTagScale && guide.onClickFirstContinent);
    EXPECT_EQ(guide.firstContinentTag(), firstTag->transform());
    EXPECT_EQ(guide.firstContinentTagScale(), firstTagScale->transform());
    guide.onClickFirstContinent();
    EXPECT_EQ(firstContinentClicks, 1);
    // The campaign hook is the button's own entry.
    ASSERT_TRUE(guide.onClickCampaign);
    guide.onClickCampaign();
    EXPECT_TRUE(page->isSubPageOpen);
    RunSeconds(1.0);
    EXPECT_EQ(opens, std::vector<bool>{true});
}

TEST_F(LobbyCampaignTest, WithoutTheTutorialRowTheDeckSettingMakesNothing) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    const int before = page->anchorCenter()->transform()->childCount();
    users->userData->tutorial = 891999;
    page->TutorialDeckSetting();
    EXPECT_EQ(page->anchorCenter()->transform()->childCount(), before);
}

}  // namespace
