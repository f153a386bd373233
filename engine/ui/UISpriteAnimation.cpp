/*
 * Plays a sorted list of atlas sprite names on the sprite of the same object. Start fills the
 * list, Update turns elapsed unscaled time into frame steps, and Show writes the current name to
 * the sprite. The list is a snapshot, so RebuildSpriteList must run again after the prefix or
 * atlas changes.
 */
#include "engine/ui/UISpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace engine {

void UISpriteAnimation::RebuildSpriteList() {
    if (!sprite_)
        sprite_ = GetComponent<UISprite>();
    names_.clear();
    if (sprite_ && sprite_->atlas()) {
        names_ = sprite_->atlas()->GetListOfSprites(namePrefix);
        // The order is by character, not by number: "run10" comes before "run2", so frame numbers
        // need leading zeros.
        std::sort(names_.begin(), names_.end());
    }
}

void UISpriteAnimation::ResetToBeginning() {
    active_ = true;
    index_ = 0;
    delta_ = 0.0f;
    Show();
}

void UISpriteAnimation::Show() {
    if (!sprite_ || names_.empty())
        return;
    sprite_->SetSpriteName(names_[static_cast<size_t>(index_)]);
    if (pixelPerfect)
        sprite_->MakePixelPerfect();
}

void UISpriteAnimation::Start() {
    RebuildSpriteList();
}

void UISpriteAnimation::Update() {
    if (!active_)
        return;
    // A single pass over fewer than two frames has nothing to step through: it ends at once, so
    // whoever waits for the end does not wait for ever.
    if (names_.size() < 2) {
        if (!loop)
            active_ = false;
        return;
    }
    if (framesPerSecond <= 0)
        return;
    // The cap limits the catching up after a long stall to one second of frames.
    delta_ += std::min(1.0f, Time::unscaledDeltaTime());
    float rate = 1.0f / static_cast<float>(framesPerSecond);
    // Time left over is carried to the next update: at 10 frames per second, 0.25 gives two steps
    // and keeps 0.05.
    while (active_ && rate < delta_) {
        delta_ -= rate;
        // This test also brings an index left from a longer list back to 0 before Show uses it.
        if (++index_ >= static_cast<int>(names_.size())) {
            index_ = 0;
            active_ = loop;
        }
        // When a single pass ends, index_ is already 0 but nothing is shown, so the last frame
        // stays visible.
        if (active_)
            Show();
    }
}

void UISpriteAnimation::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    Read(f, "framesPerSecond", framesPerSecond);
    Read(f, "namePrefix", namePrefix);
    Read(f, "loop", loop);
    Read(f, "pixelPerfect", pixelPerfect);
    Read(f, "snap", pixelPerfect);
}

}  // namespace engine
