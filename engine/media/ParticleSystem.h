// ParticleSystem: the state and timing of a particle effect (ParticleTimeline), no particles drawn.
// Play, Stop, Pause, Clear and IsAlive act on the child systems too unless told otherwise (systems on
// active objects below this one). Multipliers, colour over lifetime, shape, velocity, renderer sorting,
// flip and pivot are recorded for the screens and effects that set and read them.
// The system runs on scaled time unless main.useUnscaledTime; main.simulationSpeed scales it further.
// Template fields: "duration", "loop", "startDelay", "startLifetime", "startSize", "startRotation",
// "simulationSpeed", "useUnscaledTime", "playOnAwake", "rateOverTime", "sortingLayerName",
// "sortingOrder", and "rotationOverLifetime" as {"enabled", "separateAxes", "x", "y", "z"}.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleTimeline.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5.0f;
    float startLifetimeMultiplier = 1.0f;
    float startSize = 1.0f;
    float startSizeMultiplier = 1.0f;
    float startRotation = 0;
    float startRotationMultiplier = 1.0f;
    Color startColor = Color::white;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float startRotationYMultiplier = 1.0f;  // recorded: flat particles turn about z alone
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    float rateOverTimeMultiplier = 1.0f;
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::white;
    Color end = Color::white;
};

// Angular velocity of every particle over its life, in radians a second. Flat (2-D) particles turn
// about z; the x and y rates (with separateAxes) are recorded for 3-D particles.
struct ParticleRotationOverLifetime {
    bool enabled = false;
    bool separateAxes = false;
    float x = 0;
    float y = 0;
    float z = 0;
    float xMultiplier = 1.0f;
    float yMultiplier = 1.0f;
    float zMultiplier = 1.0f;
};

// The emitter's shape and the particles' velocity over their life: recorded for the screens that
// place and spread their effects, no particle moves.
struct ParticleShapeModule {
    Vector3 scale{1, 1, 1};
    Vector3 rotation;  // degrees
};

struct ParticleVelocityOverLifetime {
    float radialMultiplier = 1.0f;
};

// The noise that stirs the particles: its strength, recorded.
struct ParticleNoiseModule {
    float strengthMultiplier = 1.0f;
};

struct ParticleSystemRenderer {
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vector3 flip;
    Vector3 pivot;
    std::shared_ptr<Material> material;
};

class ParticleSystem : public Component {
  public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleRotationOverLifetime rotationOverLifetime;
    ParticleShapeModule shape;
    ParticleVelocityOverLifetime velocityOverLifetime;
    ParticleNoiseModule noise;
    ParticleSystemRenderer renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now (this system only).
    void Emit(int count);

    bool isPlaying() const;
    bool isPaused() const { return timeline_.IsPaused(); }
    bool isStopped() const { return !isPlaying() && !isPaused() && !IsAlive(false); }
    bool isEmitting() const;
    bool IsAlive(bool withChildren = true) const;
    // Seconds of the system's own clock since Play.
    float time() const;
    int particleCount() const;
    // Rotation about z (radians) of a particle `age` seconds of the system's clock after its birth:
    // its start rotation plus the spin over its life while that module is enabled.
    float RotationAtAge(float age) const;

    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields) override;
    // Its renderer as the original's: layer, order, flip, pivot and material.
    void TakeOverFrom(const Component& original) override;

  private:
    double Now() const;
    // Brings the timeline's settings in line with the modules before each use.
    void Sync() const;
    template <class F>
    void ForSystems(bool withChildren, F&& f);

    mutable ParticleTimeline timeline_;
};

// LineRenderer: width, colours and positions of a line (recorded).
class LineRenderer : public Component {
  public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;
    bool loop = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points read zero; a smaller count drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (with a warning) / read zero.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
