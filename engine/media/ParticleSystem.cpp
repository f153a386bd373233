/*
 * Answers questions about an effect's timing from the settings its modules hold. The methods that
 * use the timeline first copy the modules into it with Sync and then pass it the current media
 * time, so a value written straight to main or emission counts from the next call on. Play, Stop,
 * Pause and Clear go through ForSystems, which picks this system alone or the ones below it as
 * well. Loading collects template fields as optionals and writes just the ones present, so other
 * settings keep their values. The line renderer stores points and settings without any timing.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Template.h"
#include "engine/media/MediaTime.h"

namespace engine {

double ParticleSystem::Now() const {
    return MediaNow(main.useUnscaledTime);
}

// Const because the queries call it too, which is why timeline_ is mutable. Lifetime reaches the
// timeline already multiplied: 2 seconds with a multiplier of 1.5 arrives as 3. The two emission
// factors stay apart and are multiplied there.
void ParticleSystem::Sync() const {
    auto& t = timeline_.timing;
    t.duration = main.duration;
    t.loop = main.loop;
    t.startDelay = main.startDelay;
    t.lifetime = main.startLifetime * main.startLifetimeMultiplier;
    // A disabled module becomes a rate of 0, which the timeline takes as making no particles; the
    // system can still count as playing.
    t.emissionRate = emission.enabled ? emission.rateOverTime : 0;
    t.emissionMultiplier = emission.rateOverTimeMultiplier;
    // The speed can't be assigned like the other settings, since the clock multiplies all time
    // since its anchor by it. After 4 seconds at speed 1, a bare change to 2 would make the clock
    // jump from 4 to 8; SetSpeed banks the 4 first.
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
    // Sync has to come first, because the timeline decides from duration, delay and lifetime
    // whether it is still playing and may ignore the call. Each system reads its own Now, so
    // scaled and unscaled systems can share a tree.
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.Sync();
        s.timeline_.Play(s.Now());
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    // Without clear, particles already out live on for their lifetime, so IsAlive can stay true
    // after this call.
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
    // The list already reaches through the whole tree, so each system is asked for itself alone;
    // passing true would walk the same subtrees again. This system was answered above and is
    // skipped.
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
    // Counts only particles added through Emit. A system that emits by rate can be alive while
    // this returns 0.
    return timeline_.EmittedAlive(Now());
}

void ParticleSystem::OnEnable() {
    // Shown again, a play-on-awake system starts over, even when it was hidden this same frame.
    if (main.playOnAwake) {
        // Play alone would return early while the timeline still counts as playing, and would
        // merely resume a paused one. Stopping with clear resets both states and drops old
        // particles, so the Play below begins a new run.
        Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        Play(false);
    }
}

namespace {

// The fields a system's template sets, as read once: each one absent or null stays unset.
struct ParticleFields {
    std::optional<float> duration, startDelay, startLifetime, startSize, startRotation, simulationSpeed,
        rateOverTime;
    std::optional<bool> loop, useUnscaledTime, playOnAwake;
    std::optional<Color> startColor;
    std::optional<int> maxParticles, sortingOrder;
    std::optional<std::string> sortingLayerName;
    std::optional<Vector3> flip, pivot;
    // Kept apart from the optionals below, so that an object that is present but empty differs
    // from none at all.
    bool spin = false;  // a rotation-over-lifetime object
    std::optional<bool> spinEnabled, spinSeparateAxes;
    std::optional<float> spinX, spinY, spinZ;

    template <class T>
    static void Take(const FieldReader& in, std::string_view key, std::optional<T>& out) {
        // Read into a local first, so a key that yields no value leaves the optional unset, not
        // holding a default.
        T value{};
        if (in.Read(key, value))
            out = std::move(value);
    }
    template <class T>
    static void TakeField(const nlohmann::json& fields, std::string_view key, std::optional<T>& out) {
        T value{};
        if (ReadField(fields, key, value))
            out = std::move(value);
    }

    static ParticleFields Read(const nlohmann::json& fields) {
        ParticleFields f;
        const FieldReader in(fields);
        Take(in, "duration", f.duration);
        Take(in, "loop", f.loop);
        Take(in, "startDelay", f.startDelay);
        Take(in, "startLifetime", f.startLifetime);
        Take(in, "startSize", f.startSize);
        Take(in, "startRotation", f.startRotation);
        Take(in, "startColor", f.startColor);
        Take(in, "simulationSpeed", f.simulationSpeed);
        Take(in, "useUnscaledTime", f.useUnscaledTime);
        Take(in, "playOnAwake", f.playOnAwake);
        Take(in, "maxParticles", f.maxParticles);
        Take(in, "rateOverTime", f.rateOverTime);
        Take(in, "sortingLayerName", f.sortingLayerName);
        Take(in, "sortingOrder", f.sortingOrder);
        Take(in, "flip", f.flip);
        Take(in, "pivot", f.pivot);
        // Anything but an object is passed over and leaves the module untouched. An object sets
        // just the keys it has: {"z": 2} changes the rate but leaves enabled as it was, false by
        // default.
        if (const nlohmann::json* spin = in.Find("rotationOverLifetime"); spin && spin->is_object()) {
            f.spin = true;
            TakeField(*spin, "enabled", f.spinEnabled);
            TakeField(*spin, "separateAxes", f.spinSeparateAxes);
            TakeField(*spin, "x", f.spinX);
            TakeField(*spin, "y", f.spinY);
            TakeField(*spin, "z", f.spinZ);
        }
        return f;
    }

    template <class T>
    static void Put(const std::optional<T>& value, T& out) {
        if (value)
            out = *value;
    }
    // Changes nothing in the decoded set, so one set can be applied to many systems. Unset fields
    // keep what the system already holds.
    void ApplyTo(ParticleSystem& s) const {
        Put(duration, s.main.duration);
        Put(loop, s.main.loop);
        Put(startDelay, s.main.startDelay);
        Put(startLifetime, s.main.startLifetime);
        Put(startSize, s.main.startSize);
        Put(startRotation, s.main.startRotation);
        Put(startColor, s.main.startColor);
        Put(simulationSpeed, s.main.simulationSpeed);
        Put(useUnscaledTime, s.main.useUnscaledTime);
        Put(playOnAwake, s.main.playOnAwake);
        Put(maxParticles, s.main.maxParticles);
        Put(rateOverTime, s.emission.rateOverTime);
        Put(sortingLayerName, s.renderer.sortingLayerName);
        Put(sortingOrder, s.renderer.sortingOrder);
        Put(flip, s.renderer.flip);
        Put(pivot, s.renderer.pivot);
        if (spin) {
            Put(spinEnabled, s.rotationOverLifetime.enabled);
            Put(spinSeparateAxes, s.rotationOverLifetime.separateAxes);
            Put(spinX, s.rotationOverLifetime.x);
            Put(spinY, s.rotationOverLifetime.y);
            Put(spinZ, s.rotationOverLifetime.z);
        }
    }
};

}  // namespace

void ParticleSystem::Deserialize(const nlohmann::json& fields) {
    // An effect's template sets a few of these; its instances come by the dozen in a battle, so a
    // template's fields are read once.
    const ComponentSpec* spec = LoadedFrom();
    // Compares addresses, not contents: the shared decoded set belongs to the spec's own fields
    // object. Fields from anywhere else are read afresh below.
    if (spec && &spec->fields == &fields) {
        spec->Decoded<ParticleFields>([&] { return ParticleFields::Read(fields); },
                                      [this](const ParticleFields& f) { f.ApplyTo(*this); });
        return;
    }
    ParticleFields::Read(fields).ApplyTo(*this);
}

void ParticleSystem::TakeOverFrom(const Component& original) {
    // An original of another type leaves the renderer as it is. The material is a shared pointer,
    // so afterwards both systems refer to the same material object.
    if (const auto* from = dynamic_cast<const ParticleSystem*>(&original))
        renderer = from->renderer;
}

// With a start rotation of 1, z of 2, a z multiplier of 0.5 and an age of 3, the result is 1 + 2 *
// 0.5 * 3 = 4. A negative age counts as 0 and gives the start rotation.
float ParticleSystem::RotationAtAge(float age) const {
    const float start = main.startRotation * main.startRotationMultiplier;
    const ParticleRotationOverLifetime& spin = rotationOverLifetime;
    return spin.enabled ? start + spin.z * spin.zMultiplier * std::max(0.0f, age) : start;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; cast unclamped, it would become a huge unsigned size.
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
            // Replaces the whole list. The new vector is built before the assignment, so a bad
            // entry leaves the old points in place and surfaces as an AssetError naming the field.
            positions_ = fields["positions"].get<std::vector<Vector3>>();
        } catch (const std::exception& e) {
            throw AssetError(std::string("field 'positions': ") + e.what());
        }
    }
}

}  // namespace engine
