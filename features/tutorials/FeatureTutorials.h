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
