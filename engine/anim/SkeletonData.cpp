/*
 * Turns skeleton JSON into bones, skins, clips and mix times, and hands the results out by name.
 * Parse reads the sections in an order they depend on: the scale first, then the bones, then the
 * clips whose poses refer to bones by index. Any error ends the whole parse, so no half-filled
 * skeleton is returned. SkeletonDataLibrary sits in front of it: Get asks Find, Find looks in the
 * cache and then in the folders, and Get falls back to a small built-in skeleton so that its
 * callers always receive data.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/platform/FileRead.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

// Compares the start of each name, case included: "hit" counts "hit" and "hit_1" but not "Hit". A
// name shorter than the prefix does not match, and an empty prefix counts every event.
int SkeletonAnimationClip::CountEvents(std::string_view prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const SkeletonEvent& e) {
        return std::string_view(e.name).substr(0, prefix.size()) == prefix;
    }));
}

namespace {

using nlohmann::json;

// Carries a finished message from the helpers below up to Parse, which catches it and turns it
// into a null result with an error text.
struct ParseError {
    std::string what;
};

// A key set to null counts as missing. A value of the wrong type is an error even for an optional
// key, so a typing mistake is reported instead of being hidden by the fallback.
float NumberAt(const json& obj, const char* key, float fallback, const std::string& where,
               bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required)
            throw ParseError{where + ": missing \"" + key + "\""};
        return fallback;
    }
    if (!it->is_number())
        throw ParseError{where + ": \"" + key + "\" is not a number"};
    double v = it->get<double>();
    if (!std::isfinite(v))
        throw ParseError{where + ": \"" + key + "\" is not finite"};
    return static_cast<float>(v);
}

// A whole number: a value outside an int's range is refused, never cast.
int IntAt(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return 0;
    if (!it->is_number())
        throw ParseError{where + ": \"" + key + "\" is not a number"};
    double v = it->get<double>();
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<int>::min()) ||
        v > static_cast<double>(std::numeric_limits<int>::max())) {
        throw ParseError{where + ": \"" + key + "\" is outside the range of an int"};
    }
    // The fraction is dropped towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(v);
}

// `required` asks only that the key is there: an empty text passes, and is the same as a missing
// one for optional keys.
std::string TextAt(const json& obj, const char* key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required)
            throw ParseError{where + ": missing \"" + key + "\""};
        return {};
    }
    if (!it->is_string())
        throw ParseError{where + ": \"" + key + "\" is not a text"};
    return it->get<std::string>();
}

// The pointer leads into `obj`, so it may be used only while that JSON value lives unchanged. Null
// means there is no list, which differs from an empty list: Parse refuses a skeleton without
// "animations" but accepts an empty one.
const json* ArrayAt(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw ParseError{where + ": \"" + key + "\" is not a list"};
    return &*it;
}

}  // namespace

// Returns null on failure and, if `error` is given, writes the reason there; on success `error` is
// left untouched. `name` is used for the data's own name and for the start of each message.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view name,
                                                  std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    data->name_ = std::string(name);
    std::string where = "skeleton " + data->name_;
    try {
        json root = json::parse(text);
        if (!root.is_object())
            throw ParseError{where + ": not an object"};
        data->scale_ = NumberAt(root, "scale", 1.0f, where);
        data->defaultMix_ = std::max(0.0f, NumberAt(root, "defaultMix", 0.0f, where));
        // Applies to bone positions only; height, times and mix durations are kept as written. At
        // scale 0.5 a bone with x 20 is stored at 10.
        float scale = data->scale_;
        data->height_ = std::max(0.0f, NumberAt(root, "height", 0.0f, where));

        if (const json* bones = ArrayAt(root, "bones", where)) {
            for (const json& b : *bones) {
                if (!b.is_object())
                    throw ParseError{where + ": a bone is not an object"};
                BoneData bone;
                bone.name = TextAt(b, "name", where + " bone", true);
                std::string at = where + " bone " + bone.name;
                // The bone joins the list only at the end of this loop, so FindBone sees just the
                // earlier ones. A parent's index is therefore lower than its child's, which rules
                // out loops and guarantees that the walk up the parents in Skeleton::BoneWorld
                // ends.
                if (data->FindBone(bone.name) >= 0)
                    throw ParseError{at + ": named twice"};
                std::string parent = TextAt(b, "parent", at, false);
                if (!parent.empty()) {
                    bone.parent = data->FindBone(parent);
                    if (bone.parent < 0)
                        throw ParseError{at + ": \"parent\" " + parent + " is not an earlier bone"};
                }
                bone.x = NumberAt(b, "x", 0.0f, at) * scale;
                bone.y = NumberAt(b, "y", 0.0f, at) * scale;
                data->bones_.push_back(std::move(bone));
            }
        }
        if (const json* skins = ArrayAt(root, "skins", where)) {
            for (const json& s : *skins) {
                if (!s.is_string())
                    throw ParseError{where + ": \"skins\" holds a value that is not a text"};
                data->skins_.push_back(s.get<std::string>());
            }
        }
        // Keeps at least one skin in parsed data, so a new Skeleton has a front skin to start
        // with.
        if (data->skins_.empty())
            data->skins_.push_back("default");

        const json* anims = ArrayAt(root, "animations", where);
        if (!anims)
            throw ParseError{where + ": missing \"animations\""};
        for (const json& a : *anims) {
            if (!a.is_object())
                throw ParseError{where + ": an animation is not an object"};
            SkeletonAnimationClip clip;
            clip.name = TextAt(a, "name", where + " animation", true);
            std::string at = where + " animation " + clip.name;
            // Clips are looked up by name and the first match wins, so a second one of the same
            // name could never be reached.
            if (data->FindAnimation(clip.name))
                throw ParseError{at + ": named twice"};
            clip.duration = NumberAt(a, "duration", 0.0f, at, true);
            if (clip.duration < 0.0f)
                throw ParseError{at + ": \"duration\" is negative"};
            if (const json* events = ArrayAt(a, "events", at)) {
                for (const json& e : *events) {
                    if (!e.is_object())
                        throw ParseError{at + ": an event is not an object"};
                    SkeletonEvent ev;
                    ev.name = TextAt(e, "name", at + " event", true);
                    std::string eat = at + " event " + ev.name;
                    ev.time = NumberAt(e, "time", 0.0f, eat, true);
                    // Both ends belong to the clip: with a duration of 1.0, events at 0 and at 1.0
                    // are accepted and 1.01 is refused.
                    if (ev.time < 0.0f || ev.time > clip.duration)
                        throw ParseError{eat + ": \"time\" is outside the clip"};
                    ev.intValue = IntAt(e, "int", eat);
                    ev.floatValue = NumberAt(e, "float", 0.0f, eat);
                    ev.stringValue = TextAt(e, "string", eat, false);
                    clip.events.push_back(std::move(ev));
                }
                // Puts the events in time order whatever their order in the file. The sort is
                // stable, so events with equal times stay in the order they were written.
                std::stable_sort(
                    clip.events.begin(), clip.events.end(),
                    [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
            }
            // Unlike the list of the same name at the top level, this is an object keyed by bone
            // name, and it may leave out bones the clip does not pose.
            if (auto it = a.find("bones"); it != a.end() && !it->is_null()) {
                if (!it->is_object())
                    throw ParseError{at + ": \"bones\" is not an object"};
                for (const auto& [boneName, pose] : it->items()) {
                    int index = data->FindBone(boneName);
                    if (index < 0)
                        throw ParseError{at + ": bone " + boneName + " is not in \"bones\""};
                    if (!pose.is_object())
                        throw ParseError{at + ": bone " + boneName + " is not an object"};
                    const BoneData& setup = data->bones_[index];
                    BonePose p;
                    p.bone = index;
                    // An axis left out takes the set-up value, which was scaled when the bone was
                    // read and must not be scaled again. At scale 0.5, a bone set up at x 20
                    // (stored as 10) and posed with only "y": 8 ends at (10, 4).
                    p.x = pose.contains("x") ? NumberAt(pose, "x", 0.0f, at + " bone " + boneName) * scale
                                             : setup.x;
                    p.y = pose.contains("y") ? NumberAt(pose, "y", 0.0f, at + " bone " + boneName) * scale
                                             : setup.y;
                    clip.bones.push_back(p);
                }
            }
            data->animations_.push_back(std::move(clip));
        }
        if (const json* mixes = ArrayAt(root, "mixes", where)) {
            for (const json& m : *mixes) {
                if (!m.is_object())
                    throw ParseError{where + ": a mix is not an object"};
                std::string from = TextAt(m, "from", where + " mix", true);
                std::string to = TextAt(m, "to", where + " mix", true);
                float d = NumberAt(m, "duration", 0.0f, where + " mix " + from + "->" + to, true);
                // Negative durations become 0. A pair given twice keeps the last duration, and the
                // names are not checked against the clips.
                data->SetMix(from, to, std::max(0.0f, d));
            }
        }
    } catch (const ParseError& e) {
        if (error)
            *error = e.what;
        return nullptr;
    } catch (const json::exception& e) {
        // Text that is not valid JSON ends here, with the library's message put behind the
        // skeleton's name.
        if (error)
            *error = where + ": " + e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Fallback() {
    static const char* kText = R"({
        "defaultMix": 0,
        "bones": [ {"name": "root"}, {"name": "bone", "parent": "root"}, {"name": "Pelvis", "parent": "root"},
                   {"name": "Effect", "parent": "root"}, {"name": "Effect_1", "parent": "root"},
                   {"name": "Effect_2", "parent": "root"}, {"name": "Effect_3", "parent": "root"},
                   {"name": "Shield", "parent": "root"}, {"name": "Talk", "parent": "root"} ],
        "animations": [ {"name": "Idle", "duration": 1.0} ]
    })";
    // The result is used without a null check, so the text above must stay parseable after an
    // edit. Each call builds a new object; Get keeps one of them for sharing.
    auto data = Parse(kText, "fallback", nullptr);
    data->fallback_ = true;
    return data;
}

// One shared instance, so its address stays the same and can be compared. It has no bone poses, so
// on its own it leaves a skeleton in the set-up pose.
const SkeletonAnimationClip& SkeletonData::EmptyAnimation() {
    static const SkeletonAnimationClip kEmpty{"<empty>", 0.0f, {}, {}};
    return kEmpty;
}

// The clip returned belongs to this data; keep the data alive for as long as the pointer is used.
const SkeletonAnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

// Pairs have a direction: a mix set from "Idle" to "Run" is not used from "Run" to "Idle". A null
// clip on either side, or a pair that was not set, gives the default mix.
float SkeletonData::GetMix(const SkeletonAnimationClip* from, const SkeletonAnimationClip* to) const {
    if (from && to) {
        for (const Mix& m : mixes_) {
            if (m.from == from->name && m.to == to->name)
                return m.duration;
        }
    }
    return defaultMix_;
}

void SkeletonData::SetMix(std::string_view from, std::string_view to, float duration) {
    // An existing pair is overwritten, so the list holds each pair once and GetMix can stop at the
    // first match.
    for (Mix& m : mixes_) {
        if (m.from == from && m.to == to) {
            m.duration = duration;
            return;
        }
    }
    mixes_.push_back({std::string(from), std::string(to), duration});
}

SkeletonDataLibrary& SkeletonDataLibrary::Ins() {
    static SkeletonDataLibrary library;
    return library;
}

SkeletonDataLibrary::SkeletonDataLibrary() = default;

void SkeletonDataLibrary::SetFolders(std::vector<std::string> folders) {
    folders_ = std::move(folders);
    // A null entry records a name that gave no data. Those are forgotten because the new folders
    // may have it, while loaded skeletons stay cached even if the new folders hold another file of
    // that name.
    std::erase_if(cache_, [](const auto& e) { return e.second == nullptr; });
}

// Takes the place of any cached entry, so later lookups get this data without reading a file.
// Registering null makes Find return null for that name until the entry is replaced or dropped.
void SkeletonDataLibrary::Register(std::string name, std::shared_ptr<SkeletonData> data) {
    for (auto& e : cache_) {
        if (e.first == name) {
            e.second = std::move(data);
            return;
        }
    }
    cache_.emplace_back(std::move(name), std::move(data));
}

void SkeletonDataLibrary::Clear() {
    cache_.clear();
}

bool SkeletonDataLibrary::IsSafeName(std::string_view name) {
    // Names become part of a file path in Find, so separators and ".." are refused: "hero_2.v1"
    // passes, "a/b" and "a..b" do not.
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// Page 1 and anything below it is the plain id; page 3 of "boss" is "boss_3".
std::string SkeletonDataLibrary::PageName(std::string_view id, int page) {
    std::string name(id);
    if (page > 1)
        name += "_" + std::to_string(page);
    return name;
}

SkeletonDataPtr SkeletonDataLibrary::Find(std::string_view name) {
    // The cache comes before the name check, so data registered under a name that could not be a
    // file name is still found.
    for (const auto& e : cache_) {
        if (e.first == name)
            return e.second;
    }
    SkeletonDataPtr found;
    if (!IsSafeName(name)) {
        Debug::LogWarning("SkeletonDataLibrary: refused skeleton name '" + std::string(name) + "'");
        return nullptr;
    }
    std::vector<std::string> folders = folders_;
    if (folders.empty()) {
        Engine* engine = Engine::Current();
        std::string root = engine ? engine->assetsRoot().string() : std::string("assets");
        folders = {root + "/skeletons", root + "/engine/skeletons"};
    }
    // The first folder with a readable file decides. If that file fails to parse, the error is
    // logged and the later folders are not tried.
    for (const std::string& folder : folders) {
        auto text = ReadWholeFile(folder + "/" + std::string(name) + ".json");
        if (!text)
            continue;
        std::string error;
        found = SkeletonData::Parse(*text, name, &error);
        if (!found)
            Debug::LogError("SkeletonDataLibrary: " + error);
        break;
    }
    // Failures are cached as null too, so a missing or broken file is not read again, nor its
    // error logged again, on every lookup.
    cache_.emplace_back(std::string(name), found);
    return found;
}

SkeletonDataPtr SkeletonDataLibrary::Get(std::string_view name) {
    // Built once and shared by everyone who gets the fallback.
    static const SkeletonDataPtr fallback = SkeletonData::Fallback();
    // No name is a figure whose data code gives it later (or whose loader found none and said so).
    if (name.empty())
        return fallback;
    if (SkeletonDataPtr data = Find(name))
        return data;
    Debug::LogWarning("SkeletonDataLibrary: no skeleton '" + std::string(name) + "', using the fallback");
    return fallback;
}

}  // namespace engine
