// Skeleton data: what a skeletal animation file holds that the game can observe — clips with their
// durations and named events at times, bones with their set-up positions (and per-clip positions), skins,
// and the mix times between clips. Loaded from JSON asset files by name through SkeletonDataLibrary.
//
// File form (positions in skeleton units, multiplied by "scale" when loaded; "height", the figure's
// height as the editor measured it, optional and not scaled):
//   { "name": "10001", "scale": 1.0, "height": 1250, "defaultMix": 0.2,
//     "mixes": [ { "from": "Attack", "to": "Idle", "duration": 0.1 } ],
//     "skins": [ "default", "Char_1" ],
//     "bones": [ { "name": "root" }, { "name": "Pelvis", "parent": "root", "x": 0, "y": 40 } ],
//     "animations": [ { "name": "Attack", "duration": 1.0,
//                       "events": [ { "name": "Attack_1", "time": 0.4, "int": 1, "float": 0.5, "string": "" }
//                       ], "bones": { "Effect": { "x": 12, "y": 30 } } } ] }
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root
    float x = 0.0f, y = 0.0f;
};

// A bone's position while a clip plays (static per clip).
struct BonePose {
    int bone = -1;
    float x = 0.0f, y = 0.0f;
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<SkeletonEvent> events;  // sorted by time
    std::vector<BonePose> bones;

    // Events whose name starts with `prefix` ("Attack" counts "Attack_1", "Attack_2"...).
    int CountEvents(std::string_view prefix) const;
};

class SkeletonData {
  public:
    // Parses one file's text. On failure returns nullptr and puts the reason (naming the key) in *error.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view name,
                                               std::string* error);
    // The built-in skeleton used when a named one is missing: the usual bones at the origin and one
    // looping-friendly "Idle" clip of 1 s without events.
    static std::shared_ptr<SkeletonData> Fallback();

    const std::string& name() const { return name_; }
    float scale() const { return scale_; }
    // The figure's height (0 when the file gives none); screens that place a whole figure read it.
    float height() const { return height_; }
    float defaultMix() const { return defaultMix_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<std::string>& skins() const { return skins_; }
    const std::vector<SkeletonAnimationClip>& animations() const { return animations_; }
    bool isFallback() const { return fallback_; }

    const SkeletonAnimationClip* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
    // Mix time from one clip to another: the pair's own, else the default mix.
    float GetMix(const SkeletonAnimationClip* from, const SkeletonAnimationClip* to) const;
    void SetMix(std::string_view from, std::string_view to, float duration);
    void SetDefaultMix(float duration) { defaultMix_ = duration; }

    // The zero-length clip that SetEmptyAnimation plays.
    static const SkeletonAnimationClip& EmptyAnimation();

  private:
    struct Mix {
        std::string from, to;
        float duration = 0.0f;
    };

    std::string name_;
    float scale_ = 1.0f;
    float height_ = 0.0f;
    float defaultMix_ = 0.0f;
    std::vector<BoneData> bones_;
    std::vector<std::string> skins_;
    std::vector<SkeletonAnimationClip> animations_;
    std::vector<Mix> mixes_;
    bool fallback_ = false;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Skeleton data by name: loaded once from "<folder>/<name>.json" in the first folder that has it, or
// registered directly (asset bundles). A name that is missing or unreadable gives the fallback with a
// warning. Names are checked before they become paths: letters, digits, '_', '-', '.' only, no "..".
class SkeletonDataLibrary {
  public:
    static SkeletonDataLibrary& Ins();

    // Folders searched in order, relative to the working folder unless absolute. Default (empty list):
    // "<assets root>/skeletons", "<assets root>/engine/skeletons", the root being the current engine's
    // (else "assets").
    void SetFolders(std::vector<std::string> folders);
    void Register(std::string name, std::shared_ptr<SkeletonData> data);
    // The named data, loading it on first use; nullptr when it cannot be found or read.
    SkeletonDataPtr Find(std::string_view name);
    // As Find, but never null: the fallback when the name is missing.
    SkeletonDataPtr Get(std::string_view name);
    void Clear();

    // "<id>" for page 1, "<id>_<page>" for later pages.
    static std::string PageName(std::string_view id, int page);
    static bool IsSafeName(std::string_view name);

  private:
    SkeletonDataLibrary();

    std::vector<std::string> folders_;
    std::vector<std::pair<std::string, SkeletonDataPtr>> cache_;  // null data: known missing
};

}  // namespace engine
