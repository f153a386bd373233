// The controller of "SideStoryScene": the title page with its story and exchange buttons, the
// ready-to-battle panel of a side-story area with its search entries and their purchase, and the
// battle start shared with the main story.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
class ReadyToBattleCtr;
class SideStoryCtr;
class SideStoryExchangeCtr;

class SideStorySceneManager : public ScreenCtr<SideStorySceneManager> {
  public:
    static constexpr const char* kBackMain = "SideStorySceneManager.GoToMainScene";
    static constexpr const char* kBackReady = "SideStorySceneManager.BattleReadyClose";

    // The controller of the loaded side-story scene, or null (logged).
    static SideStorySceneManager* Ins();

    engine::GameObject* storyButton = nullptr;
    engine::GameObject* exchangeButton = nullptr;
    engine::GameObject* titleImg = nullptr;
    engine::GameObject* figures = nullptr;
    engine::GameObject* readyToBattle = nullptr;
    engine::GameObject* buySearchCountPopUp = nullptr;
    std::optional<r_area> selectedArea;
    bool isStarted = false;

    // The title page's exchange currency, its figures and the scene's two panels.
    static constexpr int kExchangeCategory = 5;
    static constexpr const char* kLeftFigure = "112094";
    static constexpr const char* kRightFigure = "113093";
    engine::UISprite* exchangeIcon = nullptr;
    engine::UILabel* exchangeLabel = nullptr;
    engine::GameObject* texture = nullptr;
    engine::GameObject* leaf = nullptr;
    engine::GameObject* leftFigure = nullptr;
    engine::GameObject* rightFigure = nullptr;
    SideStoryCtr* sideStoryCtr = nullptr;
    SideStoryExchangeCtr* sideStoryExchangeCtr = nullptr;
    ReadyToBattleCtr* readyToBattleCtr = nullptr;
    std::optional<r_event> sideStory;

    // The item id of the scene's currency: the cost of the first reset price of the category; 0
    // without one.
    static int ExchangeCurrency();
    void ExchangeItemCountUpdate();
    void ClickStory(engine::GameObject* clicked);
    void ClickExchange(engine::GameObject* clicked);
    void SetupFigures();
    void PlayTitleAnimation();

    void Start() override;
    void OnDestroy() override;

    void StateSideStoryMain(bool show);
    void BattleReadyOpen(const r_area& area);
    void BattleReadyClose(engine::GameObject* clicked);
    // The ready panel's start: the search entries first, then the battle.
    void BattleStartCheck(const r_area& area, const p_deck& deck);
    void BuySearchCount(engine::GameObject* clicked);
    void GoToMainScene(engine::GameObject* clicked);

  private:
    engine::Routine CoStart();
    engine::Routine CoBuySearchCount(int areaId);
};
