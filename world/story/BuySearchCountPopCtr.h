// The question whether to buy more searches of a search area for gems. It sends nothing itself: Yes
// hands the purchase back to the scene that opened it.
#pragma once

#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"

class MainStorySceneManager;

class BuySearchCountPopCtr : public ScreenCtr<BuySearchCountPopCtr> {
  public:
    static constexpr int kPrice = 10;
    static constexpr const char* kBackNo = "BuySearchCountPopCtr.No";

    void Awake() override;
    // Opens the popup for the main-story scene.
    void InitPopUp(MainStorySceneManager* owner);
    // Opens it for another scene: `buy` runs on Yes.
    void InitPopUp(std::function<void()> buy);
    void Yes(engine::GameObject* clicked);
    void No(engine::GameObject* clicked);

  private:
    void Open();
    std::function<void()> buy_;
};
