#include "client/DeviceTouch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "client/Transcript.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace client {

namespace {

// The finger a one-finger step uses; a pinch adds the next one.
constexpr int kFinger = 0;

// To a tenth, without a trailing ".0" or a "-0".
std::string Number(float value) {
    float rounded = std::round(value * 10.0f) / 10.0f;
    if (rounded == 0.0f)
        rounded = 0.0f;
    return fmt::format("{:g}", rounded);
}

// To `decimals` places, without trailing zeros.
std::string Trimmed(float value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string Point(engine::Vector3 p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

bool Moved(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) >= 0.05f || std::abs(a.y - b.y) >= 0.05f;
}

}  // namespace

namespace {

// Whether `other` is `object`, one of its parents or one of its children: a touch on it is a touch on
// the object.
bool OfTheObject(const engine::GameObject* other, const engine::GameObject& object) {
    for (const engine::Transform* t = other ? other->transform() : nullptr; t; t = t->parent()) {
        if (t->gameObject() == &object)
            return true;
    }
    for (const engine::Transform* t = object.transform(); t; t = t->parent()) {
        if (t->gameObject() == other)
            return true;
    }
    return false;
}

// Where a world object (no widget) shows: through the camera, nearest the screen first, that draws its
// layer and whose ray through that point meets the object; nothing when no camera sees it so. A finger
// touches the object where nothing else lies over it (a room character walking in front of a piece
// of furniture): the middle of its touch area, or else the point of that area nearest the middle where
// the fewest other things are touched with it.
// Whether `other` is `object` or lies below it.
bool Within(const engine::GameObject* other, const engine::GameObject& object) {
    for (const engine::Transform* t = other ? other->transform() : nullptr; t; t = t->parent()) {
        if (t->gameObject() == &object)
            return true;
    }
    return false;
}

// The first active object below `object`, in order, with a touch area of its own.
const engine::GameObject* FirstTouchAreaBelow(const engine::GameObject& object) {
    for (engine::Transform* child : *object.transform()) {
        const engine::GameObject* go = child->gameObject();
        if (!go->activeInHierarchy())
            continue;
        if (go->GetComponent<engine::BoxCollider>() || go->GetComponent<engine::BoxCollider2D>())
            return go;
        if (const engine::GameObject* below = FirstTouchAreaBelow(*go))
            return below;
    }
    return nullptr;
}

std::optional<engine::Vector2> SeenThroughACamera(const engine::GameObject& object) {
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    // An object without a touch area of its own is touched through its children's (a room product
    // through its pictures), as a finger on any of them is on it.
    const engine::GameObject* area = &object;
    if (!object.GetComponent<engine::BoxCollider>() && !object.GetComponent<engine::BoxCollider2D>()) {
        if (const engine::GameObject* below = FirstTouchAreaBelow(object))
            area = below;
    }
    const int layerBit = 1 << area->layer();
    // The middle of its touch area and its half sizes: a collider may sit off the object's origin.
    engine::Vector3 centre = area->transform()->position();
    engine::Vector3 half{};
    const engine::Vector3 scale = area->transform()->lossyScale();
    if (const auto* box = area->GetComponent<engine::BoxCollider>()) {
        centre = centre +
                 engine::Vector3{box->center.x * scale.x, box->center.y * scale.y, box->center.z * scale.z};
        half = {box->size.x * scale.x * 0.5f, box->size.y * scale.y * 0.5f, 0.0f};
    } else if (const auto* rect = area->GetComponent<engine::BoxCollider2D>()) {
        centre = centre + engine::Vector3{rect->offset.x * scale.x, rect->offset.y * scale.y, 0.0f};
        half = {rect->size.x * scale.x * 0.5f, rect->size.y * scale.y * 0.5f, 0.0f};
    }
    // The middle first, then points across the area, nearer the middle before farther.
    std::vector<engine::Vector3> points = {centre};
    for (const float ring : {0.4f, 0.8f}) {
        for (const float fx : {-ring, 0.0f, ring}) {
            for (const float fy : {-ring, 0.0f, ring}) {
                if (fx != 0.0f || fy != 0.0f)
                    points.push_back(centre + engine::Vector3{fx * half.x, fy * half.y, 0.0f});
            }
        }
    }
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const engine::Camera* camera = *it;
        if (!camera->gameObject()->activeInHierarchy() || !(camera->cullingMask & layerBit))
            continue;
        std::optional<engine::Vector2> best;
        size_t fewest = 0;
        for (const engine::Vector3& point : points) {
            const engine::Vector3 at = camera->WorldToScreenPoint(point);
            bool meets = false;
            size_t others = 0;
            for (const engine::RaycastHit& hit : engine::Physics::HitTest(camera, at)) {
                if (Within(hit.gameObject(), object))
                    meets = true;
                else if (!OfTheObject(hit.gameObject(), object))
                    ++others;
            }
            if (meets && (!best || others < fewest)) {
                best = engine::Vector2{at.x, at.y};
                fewest = others;
            }
            // Nothing else lies over the middle: no need to look further.
            if (best && point == centre && others == 0)
                break;
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

}  // namespace

engine::Vector2 DeviceTouch::ScreenPoint(const engine::GameObject& object) {
    const auto* widget = object.GetComponent<engine::UIWidget>();
    if (!widget) {
        if (std::optional<engine::Vector2> seen = SeenThroughACamera(object))
            return *seen;
        return engine::UICamera::WorldToScreen(object.transform()->position());
    }
    // A finger can only touch what shows: the middle of the part of the widget on the screen.
    const auto corners = widget->worldCorners();
    const engine::Vector2 a = engine::UICamera::WorldToScreen(corners[0]);
    const engine::Vector2 b = engine::UICamera::WorldToScreen(corners[2]);
    const float width = static_cast<float>(engine::UIRoot::screenWidth());
    const float height = static_cast<float>(engine::UIRoot::screenHeight());
    const float left = std::max(std::min(a.x, b.x), 0.0f), right = std::min(std::max(a.x, b.x), width);
    const float bottom = std::max(std::min(a.y, b.y), 0.0f), top = std::min(std::max(a.y, b.y), height);
    if (left > right || bottom > top)
        return (a + b) * 0.5f;
    return {(left + right) * 0.5f, (bottom + top) * 0.5f};
}

void DeviceTouch::Snapshot(engine::GameObject* target) {
    watched_.clear();
    changes_.clear();
    const auto watch = [this](engine::GameObject* object) {
        const bool watched = std::any_of(watched_.begin(), watched_.end(),
                                         [object](const Watched& w) { return w.object.get() == object; });
        if (watched)
            return;
        const engine::Transform* t = object->transform();
        const auto* camera = object->GetComponent<engine::Camera>();
        watched_.push_back({engine::Ref<engine::GameObject>(object), t->localPosition(), t->localScale(),
                            camera ? camera->orthographicSize : 0.0f});
    };
    // A camera among the parents is watched once, with its view.
    for (engine::Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        watch(t->gameObject());
    for (engine::Camera* camera : engine::Camera::allCameras())
        watch(camera->gameObject());
}

void DeviceTouch::Compare() {
    changes_.clear();
    for (const Watched& was : watched_) {
        engine::GameObject* object = was.object.get();
        if (!object || object->destroyPending())
            continue;
        const engine::Transform* t = object->transform();
        const std::string path = Transcript::PathOf(object);
        if (Moved(was.position, t->localPosition()))
            changes_.push_back(
                {"moved", path + " " + Point(was.position) + " -> " + Point(t->localPosition())});
        if (std::abs(was.scale.x - t->localScale().x) >= 0.0005f)
            changes_.push_back(
                {"scaled", path + " " + Trimmed(was.scale.x, 3) + " -> " + Trimmed(t->localScale().x, 3)});
        if (const auto* camera = object->GetComponent<engine::Camera>();
            camera && std::abs(was.size - camera->orthographicSize) >= 0.0005f)
            changes_.push_back({"zoomed", path + " " + Trimmed(was.size, 1) + " -> " +
                                              Trimmed(camera->orthographicSize, 1)});
    }
}

namespace {

// Where a drop takes or lets go of a world object: where the main camera (the scene's own, which a
// scene that carries things by hand reads the finger through) shows its touch area's middle, or its
// place; a widget, or a scene without a main camera, where it shows.
engine::Vector2 DropPoint(const engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::main();
    if (object.GetComponent<engine::UIWidget>() || !camera || !camera->gameObject()->activeInHierarchy())
        return DeviceTouch::ScreenPoint(object);
    engine::Vector3 place = object.transform()->position();
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 scale = object.transform()->lossyScale();
        place = place + engine::Vector3{box->center.x * scale.x, box->center.y * scale.y, 0.0f};
    }
    const engine::Vector3 at = camera->WorldToScreenPoint(place);
    return {at.x, at.y};
}

}  // namespace

void DeviceTouch::Begin(const RunStep& step, engine::GameObject* target, double now,
                        const engine::GameObject* dropOn) {
    step_ = step;
    start_ = now;
    busy_ = true;
    lastQueued_ = false;
    spread_ = false;
    Snapshot(target);
    if (step.kind == RunStep::Kind::Back) {
        engine::Input::PressBack();
        lastQueued_ = true;
        return;
    }
    at_ = target ? (step.kind == RunStep::Kind::Drop ? DropPoint(*target) : ScreenPoint(*target))
                 : engine::Vector2{};
    to_ = dropOn ? DropPoint(*dropOn) : at_;
    // The UI's event system hears the touch even before a scene's camera has put it up.
    engine::UICamera::EnsureInstalled();
    engine::UICamera::AimNextTouch(target);
    switch (step.kind) {
        case RunStep::Kind::Scroll:
            engine::Input::PointerMove(at_);
            engine::Input::Scroll({0.0f, step.amount});
            lastQueued_ = true;
            break;
        case RunStep::Kind::Pinch: {
            const engine::Vector2 half{kPinchSpread * 0.5f, 0.0f};
            engine::Input::TouchBegin(kFinger, at_ - half);
            engine::Input::TouchBegin(kFinger + 1, at_ + half);
            break;
        }
        case RunStep::Kind::Press:
        case RunStep::Kind::Tap:
            // Down this frame, up the next: a tap.
            engine::Input::TouchBegin(kFinger, at_);
            engine::Input::TouchEnd(kFinger, at_);
            lastQueued_ = true;
            break;
        default:
            engine::Input::TouchBegin(kFinger, at_);
            break;
    }
}

bool DeviceTouch::Advance(double now) {
    if (!busy_)
        return false;
    if (lastQueued_) {
        if (engine::Input::hasPendingEvents())
            return false;
        busy_ = false;
        // A tap or a hold changes what the screen answers with; a drag, wheel or pinch moves things.
        if (step_.kind == RunStep::Kind::Drag || step_.kind == RunStep::Kind::Drop ||
            step_.kind == RunStep::Kind::Scroll || step_.kind == RunStep::Kind::Pinch)
            Compare();
        return true;
    }
    const double elapsed = now - start_;
    switch (step_.kind) {
        case RunStep::Kind::Hold:
            if (elapsed >= step_.seconds) {
                engine::Input::TouchEnd(kFinger, at_);
                lastQueued_ = true;
            }
            break;
        case RunStep::Kind::Drag: {
            const float done = static_cast<float>(std::min(1.0, elapsed / step_.seconds));
            const engine::Vector2 to = at_ + engine::Vector2{step_.dx, step_.dy} * done;
            engine::Input::TouchMove(kFinger, to);
            if (done >= 1.0f) {
                engine::Input::TouchEnd(kFinger, to);
                lastQueued_ = true;
            }
            break;
        }
        case RunStep::Kind::Drop: {
            // The hand takes hold before it carries, and rests before it lets go.
            const double carried = std::clamp((elapsed - kDropRestSeconds) / step_.seconds, 0.0, 1.0);
            const engine::Vector2 to = at_ + (to_ - at_) * static_cast<float>(carried);
            engine::Input::TouchMove(kFinger, to);
            if (elapsed >= step_.seconds + 2 * kDropRestSeconds) {
                engine::Input::TouchEnd(kFinger, to);
                lastQueued_ = true;
            }
            break;
        }
        case RunStep::Kind::Pinch: {
            const float spread = kPinchSpread * step_.amount;
            const engine::Vector2 far{spread * 0.5f, 0.0f};
            if (spread_) {
                // The fingers lift where their last move left them, a frame after it, as a hand does.
                engine::Input::TouchEnd(kFinger, at_ - far);
                engine::Input::TouchEnd(kFinger + 1, at_ + far);
                lastQueued_ = true;
                break;
            }
            const float done = static_cast<float>(std::min(1.0, elapsed / kPinchSeconds));
            const float now = kPinchSpread * (1.0f + (step_.amount - 1.0f) * done);
            const engine::Vector2 half{now * 0.5f, 0.0f};
            engine::Input::TouchMove(kFinger, at_ - half);
            engine::Input::TouchMove(kFinger + 1, at_ + half);
            spread_ = done >= 1.0f;
            break;
        }
        default:
            lastQueued_ = true;
            break;
    }
    return false;
}

}  // namespace client
