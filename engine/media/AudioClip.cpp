/*
 * Keeps one process-wide table of clip lengths, merged from JSON objects, and builds clip records
 * from it. The first Find reads the default file unless the table was touched before.
 * MakeAudioClip prefers the length it is given, then the table's, then the default.
 */
#include "engine/media/AudioClip.h"
#include "engine/platform/FileRead.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

ClipLengths& ClipLengths::Ins() {
    static ClipLengths table;
    return table;
}

bool ClipLengths::LoadFile(const std::string& file) {
    auto text = ReadWholeFile(file);
    if (!text) {
        Debug::LogError("ClipLengths: cannot open " + file);
        return false;
    }
    return LoadJson(*text, file);
}

bool ClipLengths::LoadDefault() {
    std::filesystem::path root = "assets";
    if (Engine* engine = Engine::Current()) {
        root = engine->assetsRoot();
    }
    auto file = root / kDefaultFile;
    std::error_code ec;
    // With the error code, a failed file check reads as "no file" instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogWarning("ClipLengths: no table at " + file.string());
        return false;
    }
    return LoadFile(file.string());
}

bool ClipLengths::LoadJson(std::string_view text, std::string_view origin) {
    // Set before parsing, so even a malformed text counts as filling the table and Find will not
    // load the default later.
    touched_ = true;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("ClipLengths: " + std::string(origin) + " is not a JSON object");
        return false;
    }
    for (const auto& [path, value] : doc.items()) {
        // The type test must come first, because get<double> throws on a value such as a string.
        if (!value.is_number() || value.get<double>() < 0) {
            Debug::LogWarning("ClipLengths: skipped \"" + path + "\" in " + std::string(origin) +
                              ": not a length in seconds");
            continue;
        }
        // A path already in the table is overwritten, so the last load wins.
        lengths_[path] = value.get<double>();
    }
    return true;
}

std::optional<double> ClipLengths::Find(std::string_view path) {
    if (!touched_) {
        LoadDefault();
        // LoadDefault can return before LoadJson sets this; without it, each lookup would try the
        // missing file and log again.
        touched_ = true;
    }
    auto it = lengths_.find(path);
    if (it == lengths_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<AudioClip> MakeAudioClip(std::string_view path) {
    return MakeAudioClip(path, std::nullopt);
}

std::shared_ptr<AudioClip> MakeAudioClip(std::string_view path, std::optional<double> length) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    auto slash = path.find_last_of('/');
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Zero is accepted as a real length; only a missing or negative one goes on to the table.
    if (length && *length >= 0) {
        clip->length = *length;
        clip->lengthKnown = true;
    } else if (auto known = ClipLengths::Ins().Find(path)) {
        clip->length = *known;
        clip->lengthKnown = true;
    } else {
        // lengthKnown stays false here, which tells this clip from one that really lasts the
        // default length.
        Debug::LogWarning("AudioClip: no length for \"" + clip->path + "\", using " +
                          std::to_string(AudioClip::kDefaultLength) + " s");
    }
    return clip;
}

}  // namespace engine
