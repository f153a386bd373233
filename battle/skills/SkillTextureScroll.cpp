/*
 * Scrolls a material by rewriting its main texture offset each frame from a coroutine hosted by
 * the component given to Start. Start and Stop steer that coroutine through running_ and
 * generation_, which it reads again after every wait. MaterialOf and Share look for a renderer in
 * the same order: mesh, particles, line.
 */
#include "battle/skills/SkillTextureScroll.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"

void SkillTextureScroll::Start(engine::Component& owner, std::shared_ptr<engine::Material> material,
                               Course course) {
    if (!material)
        return;
    // Stop must come before the new state is set: it puts the old material's offset back and moves
    // generation_ on, so Run gets a fresh number.
    Stop();
    material_ = material;
    running_ = true;
    owner.StartCoroutine(Run(std::move(material), course, generation_));
}

void SkillTextureScroll::Stop() {
    // Counts up even when nothing runs. After a restart running_ is true again, so only the
    // changed number ends the old routine when it next resumes.
    ++generation_;
    if (!running_)
        return;
    running_ = false;
    if (material_)
        material_->SetTextureOffset(engine::Material::kMainTexture, 0, 0);
    material_.reset();
}

engine::Routine SkillTextureScroll::Run(std::shared_ptr<engine::Material> material, Course course,
                                        int generation) {
    const auto now = [&course] {
        return course.unscaled ? static_cast<double>(engine::Time::unscaledTime())
                               : engine::Time::timeAsDouble();
    };
    const double start = now();
    // A period of zero or less becomes one second, which keeps the division below defined.
    const double period = course.period > 0 ? static_cast<double>(course.period) : 1.0;
    while (running_ && generation == generation_) {
        // 5 s into a period of 2 gives 2.5, so phase is 0.5 and the offset half of toX and toY.
        const auto phase = static_cast<float>(std::fmod((now() - start) / period, 1.0));
        material->SetTextureOffset(engine::Material::kMainTexture, course.toX * phase, course.toY * phase);
        co_await engine::NextFrame{};
    }
}

std::shared_ptr<engine::Material> SkillTextureScroll::MaterialOf(engine::GameObject* part) {
    if (!part)
        return nullptr;
    if (auto* mesh = part->GetComponent<engine::MeshRenderer>())
        return mesh->material();
    if (auto* particles = part->GetComponent<engine::ParticleSystem>()) {
        if (!particles->renderer.material)
            particles->renderer.material = std::make_shared<engine::Material>();
        return particles->renderer.material;
    }
    if (auto* line = part->GetComponent<engine::LineRenderer>()) {
        if (!line->material)
            line->material = std::make_shared<engine::Material>();
        return line->material;
    }
    return nullptr;
}

void SkillTextureScroll::Share(engine::GameObject* part, const std::shared_ptr<engine::Material>& material) {
    if (!part || !material)
        return;
    if (auto* mesh = part->GetComponent<engine::MeshRenderer>())
        mesh->SetSharedMaterial(material);
    else if (auto* particles = part->GetComponent<engine::ParticleSystem>())
        particles->renderer.material = material;
    else if (auto* line = part->GetComponent<engine::LineRenderer>())
        line->material = material;
}
