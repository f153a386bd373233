// The bundle waiting screen: while the download pass runs after start-up, one of seven featured
// heroines at a time, with her figures, name, rarity and story; two arrows or a horizontal swipe of
// more than 100 pixels page through them, wrapping at both ends.
#pragma once

#include <functional>
#include <vector>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class BundleWatingCtr : public engine::Component {
  public:
    static constexpr float kSwipePixels = 100.0f;
    static const std::vector<int>& FeaturedUnitIds();

    std::vector<r_unit> featuredUnits;
    int currentIndex = 0;
    engine::Vector3 pressPosition;

    engine::Ref<engine::GameObject> spineFull;
    engine::Ref<engine::GameObject> spineSD;
    engine::Ref<engine::UISprite> spriteRare;
    engine::Ref<engine::UILabel> nameLabel;
    engine::Ref<engine::UILabel> storyLabel;
    engine::Ref<engine::GameObject> swipeArea;
    engine::Ref<engine::GameObject> arrowLeft;
    engine::Ref<engine::GameObject> arrowRight;

    // Replaces how the two figures of a unit are filled (tests); unset, ShowFigures.
    std::function<void(BundleWatingCtr&, const r_unit&)> showFigures;

    void init();
    void FindWidgets();
    void ShowUnit(const r_unit& unit);
    // The full figure at scale 1 ("Idle", and "Idle_Idle" on track 1 when it has one) and the small
    // figure at 0.45 ("Idle"), from the asset loaders; before any download both are built-in ones.
    void ShowFigures(const r_unit& unit);
    void OnArrowClick(engine::GameObject* arrow);
    // `pointer` is the pointer position at the press or the release.
    void OnSwipePress(engine::GameObject* area, bool pressed, engine::Vector3 pointer);

    void OnDestroy() override;

  private:
    void Step(int delta);
};
