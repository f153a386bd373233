// Small effect components that templates carry: the touch mark, the mosaic camera effect, the plasma
// cannon explosion that turns itself off once spent, the small-figure maker and the render-queue
// changer.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

// The engine's mesh renderer, whose materials some of these effects set.
using MeshRenderer = engine::MeshRenderer;

// The short mark a touch leaves on the screen: gone one real second after its first frame, whatever
// the time scale.
class TouchEffectCtr : public engine::Component {
  public:
    static constexpr float kSeconds = 1.0f;
    void Start() override;

  private:
    engine::Routine RemoveLater();
};

// A camera image effect: every image goes to the screen through `effectMat`, whose mosaic parameters
// follow the fields and the target; a value is sent only when it changed.
class Mosaic : public engine::Component {
  public:
    std::shared_ptr<engine::Material> effectMat;
    engine::Ref<engine::GameObject> targetPos;
    int mosaicForce = 32;
    engine::Vector2 mosaicRadius{50, 50};

    void Awake() override;
    void Update() override;
    engine::Camera* camera() const { return camera_; }

  private:
    static constexpr float kUnset = std::numeric_limits<float>::infinity();
    engine::Camera* camera_ = nullptr;
    int sentResolution_ = -1;
    engine::Vector2 sentRadius_{kUnset, kUnset};
    engine::Vector3 lastTargetPosition_{kUnset, kUnset, kUnset};
    engine::Vector3 lastCameraPosition_{kUnset, kUnset, kUnset};
    float sentAngle_ = 0.0f;
};

// An explosion that is enabled again after it has played out turns its object off.
class PlasmaCannonExplosion_Ctr : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::ParticleSystem* particles_ = nullptr;
};

// Gives its skeleton component a unit's small figure.
class SkeletonMaker : public engine::Component {
  public:
    // Figures of these units face the other way.
    static bool IsMirrored(int unitId) { return unitId == 191001 || unitId == 191028 || unitId == 191069; }
    void SD_UnitNeo(int unitId);
};

// Sets the render queue of `_mat` on the scene's first frame; on an object made later it removes
// itself without touching the queue.
class RQChanger : public engine::Component {
  public:
    std::shared_ptr<engine::Material> _mat;
    int _renderQueue = 0;
    engine::Ref<MeshRenderer> _meshRender;

    void Update() override;
    void Deserialize(const nlohmann::json& fields) override;
};

// Registers these components by name.
void RegisterEffectClasses();
