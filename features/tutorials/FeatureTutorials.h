// The one-line introductions of the facilities: the supply page (over the page the lobby opened for
// it), the production and the incubation pages. Each says its line over its picture panel; the end
// click reports the tutorial done and, once the server has accepted it, moves the player's tutorial on.
#pragma once

#include "world/explore/ExploreTutorials.h"

class SupplyTutorial : public OneLineFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891100;

  protected:
    const Shape& shape() const override;
};

class ProduceTutorial : public OneLineFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891101;

  protected:
    const Shape& shape() const override;
};

class IncubateTutorial : public OneLineFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891108;

  protected:
    const Shape& shape() const override;
};

// The limit break and link introductions on the tutorial unit's page: two or three lines over their
// picture panels (the link tutorial's second panel with its last line); the end click reports the
// tutorial done as the one-line introductions do.
class PagedFeatureTutorial : public TutorialPopupCtr {
  public:
    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    int step() const { return step_; }
    engine::GameObject* infoPopup = nullptr;
    engine::GameObject* infoPopup2 = nullptr;

  protected:
    struct Shape {
        int tutorialId;
        int lines;               // steps START = 1 .. lines
        const char* infoPopup;   // under "Contents/Phase_1/"
        const char* infoPopup2;  // shown with the last line instead of the first panel; none
        bool face;
    };
    virtual const Shape& shape() const = 0;
    void FindWidgets() override;
    void OnPopup() override;

  private:
    int step_ = 1;
};

class LimitBreakTutorial : public PagedFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891107;

  protected:
    const Shape& shape() const override;
};

class LinkTutorial : public PagedFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891114;

  protected:
    const Shape& shape() const override;
};
