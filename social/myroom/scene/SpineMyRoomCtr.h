// The small animation over some room products (a bird, a coffee table, a sunflower): builds each
// figure from its data set and plays the clip that suits the character using the product
// (personality 1 lively, 2 serious, anything else clumsy).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

class SpineMyRoomCtr : public engine::Component {
  public:
    // The figure's data set by name, at a scale and with a default mix; the room's asset bundles
    // by default.
    using Loader =
        std::function<engine::SkeletonDataPtr(std::string_view name, float scale, std::optional<float> mix)>;
    static Loader& load();

    engine::Ref<engine::SkeletonAnimation> spine;

    void SetBridSpine(int sortingOrder);
    void PlayBirdAnimation(int personality);
    void StopBirdAnimation();
    void SetCoffeeTableAnimation(int personality);
    void SetSunflowerAnimation();
    void PlaySunflowerAnimation(int personality);
    void SetSortingOrder(int order);

    void Awake() override;

  private:
    void Rebuild(std::string_view data, float scale, std::optional<float> mix, std::string_view skin);
};
