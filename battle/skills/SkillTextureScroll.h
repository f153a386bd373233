// SkillTextureScroll: a material's main texture scrolled without end while a play's use runs. Its offset
// runs from (0, 0) to (toX, toY) over each `period` seconds and starts over, on game time or real time,
// in a routine of the component that started it. Stop ends it and puts the offset back at (0, 0), so no
// scroll outlives the use that started it; starting again first stops the running one, so one material
// never runs two scrolls.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/media/Material.h"

namespace engine {
class GameObject;
}

class SkillTextureScroll {
  public:
    struct Course {
        float toX = 0, toY = 0;
        float period = 1;
        bool unscaled = false;
    };

    // A material with no material gives nothing to scroll.
    void Start(engine::Component& owner, std::shared_ptr<engine::Material> material, Course course);
    void Stop();
    bool running() const { return running_; }

    // The material a part shows, its renderer's own instance: a mesh renderer's, else a particle or line
    // renderer's (one made for it when it has none); none for a part without a renderer.
    static std::shared_ptr<engine::Material> MaterialOf(engine::GameObject* part);
    // Gives `part`'s renderer that material, so it shows the same scroll.
    static void Share(engine::GameObject* part, const std::shared_ptr<engine::Material>& material);

  private:
    engine::Routine Run(std::shared_ptr<engine::Material> material, Course course, int generation);

    std::shared_ptr<engine::Material> material_;
    int generation_ = 0;
    bool running_ = false;
};
