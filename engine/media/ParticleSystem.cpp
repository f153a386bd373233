#include "engine/media/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/media/MediaTime.h"

namespace engine {

double ParticleSystem::Now() const {
    return MediaNow(main.useUnscaledTime);
}

void ParticleSystem::Sync() const {
    auto& t = timeline_.timing;
    t.duration = main.duration;
    t.loop = main.loop;
    t.startDelay = main.startDelay;
    t.lifetime = main.startLifetime * main.startLifetimeMultiplier;
    t.emissionRate = emission.enabled ? emission.rateOverTime : 0;
    t.emissionMultiplier = emission.rateOverTimeMultiplier;
    if (t.simulationSpeed != main.simulationSpeed) {
        timeline_.SetSpeed(main.simulationSpeed, Now());
    }
}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Self first, then the systems below in tree order.
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) {
        f(*system);
    }
    if (!gameObject()->activeInHierarchy()) {
        f(*this);  // an inactive tree lists nothing; the call still reaches this system
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.Sync();
        s.timeline_.Play(s.Now());
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    ForSystems(withChildren, [clear](ParticleSystem& s) {
        s.Sync();
        s.timeline_.Stop(s.Now(), clear);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.Sync();
        s.timeline_.Pause(s.Now());
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.Sync();
        s.timeline_.Clear(s.Now());
    });
}

void ParticleSystem::Emit(int count) {
    Sync();
    timeline_.Emit(count, Now());
}

bool ParticleSystem::isPlaying() const {
    Sync();
    return timeline_.IsPlaying(Now());
}

bool ParticleSystem::isEmitting() const {
    Sync();
    return timeline_.IsEmitting(Now());
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    Sync();
    if (timeline_.IsAlive(Now())) {
        return true;
    }
    if (!withChildren) {
        return false;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) {
        if (system != this && system->IsAlive(false)) {
            return true;
        }
    }
    return false;
}

float ParticleSystem::time() const {
    Sync();
    return static_cast<float>(timeline_.Time(Now()));
}

int ParticleSystem::particleCount() const {
    Sync();
    return timeline_.EmittedAlive(Now());
}

void ParticleSystem::OnEnable() {
    // Shown again, a play-on-awake system starts over, even when it was hidden this same frame.
    if (main.playOnAwake) {
        Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        Play(false);
    }
}

void ParticleSystem::Deserialize(const nlohmann::json& fields) {
    // An effect's template sets a few of these; its instances come by the dozen in a battle.
    const FieldReader in(fields);
    in.Read("duration", main.duration);
    in.Read("loop", main.loop);
    in.Read("startDelay", main.startDelay);
    in.Read("startLifetime", main.startLifetime);
    in.Read("startSize", main.startSize);
    in.Read("startRotation", main.startRotation);
    in.Read("startColor", main.startColor);
    in.Read("simulationSpeed", main.simulationSpeed);
    in.Read("useUnscaledTime", main.useUnscaledTime);
    in.Read("playOnAwake", main.playOnAwake);
    in.Read("maxParticles", main.maxParticles);
    in.Read("rateOverTime", emission.rateOverTime);
    in.Read("sortingLayerName", renderer.sortingLayerName);
    in.Read("sortingOrder", renderer.sortingOrder);
    in.Read("flip", renderer.flip);
    in.Read("pivot", renderer.pivot);
    if (const nlohmann::json* spin = in.Find("rotationOverLifetime"); spin && spin->is_object()) {
        ReadField(*spin, "enabled", rotationOverLifetime.enabled);
        ReadField(*spin, "separateAxes", rotationOverLifetime.separateAxes);
        ReadField(*spin, "x", rotationOverLifetime.x);
        ReadField(*spin, "y", rotationOverLifetime.y);
        ReadField(*spin, "z", rotationOverLifetime.z);
    }
}

void ParticleSystem::TakeOverFrom(const Component& original) {
    if (const auto* from = dynamic_cast<const ParticleSystem*>(&original))
        renderer = from->renderer;
}

float ParticleSystem::RotationAtAge(float age) const {
    const float start = main.startRotation * main.startRotationMultiplier;
    const ParticleRotationOverLifetime& spin = rotationOverLifetime;
    return spin.enabled ? start + spin.z * spin.zMultiplier * std::max(0.0f, age) : start;
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer " + name() + ": position " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return Vector3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "startWidth", startWidth);
    ReadField(fields, "endWidth", endWidth);
    ReadField(fields, "widthMultiplier", widthMultiplier);
    ReadField(fields, "startColor", startColor);
    ReadField(fields, "endColor", endColor);
    ReadField(fields, "useWorldSpace", useWorldSpace);
    ReadField(fields, "loop", loop);
    ReadField(fields, "sortingLayerName", sortingLayerName);
    ReadField(fields, "sortingOrder", sortingOrder);
    if (fields.is_object() && fields.contains("positions")) {
        try {
            positions_ = fields["positions"].get<std::vector<Vector3>>();
        } catch (const std::exception& e) {
            throw AssetError(std::string("field 'positions': ") + e.what());
        }
    }
}

}  // namespace engine
