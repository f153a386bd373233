/*
 * Turns a skeleton file and its settings into parsed skeleton data, and loads the built-in figures
 * from the resources. An asset keeps its last result and, while sharing is on, also looks among
 * the reads of all other assets before it parses. FromResource builds on that: it parses a figure
 * once to prove it readable, then hands out copies of the kept asset. Sharing is off until
 * ShareBuiltInFigures(true) is called, and one mutex guards everything shared.
 */
#include "app/assets/SkeletonDataAsset.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/platform/FileRead.h"

namespace {

// The mutex covers all the other members. Entries stay until sharing is switched off.
struct SharedFigures {
    std::mutex mutex;
    bool on = false;
    std::map<std::string, std::shared_ptr<const SkeletonDataAsset>, std::less<>> byFile;
    // Skeletons read at a scale and mix, by the skeleton file they were read from (held here, so its
    // address names it while the entry lives).
    struct Read {
        std::shared_ptr<const engine::TextAsset> file;
        float scale;
        std::optional<float> mix;
        engine::SkeletonDataPtr data;
    };
    std::vector<Read> reads;
};

SharedFigures& Figures() {
    static SharedFigures shared;
    return shared;
}

}  // namespace

engine::SkeletonDataPtr SkeletonDataAsset::GetSkeletonData() {
    // The kept result counts only for the scale and mix it was made with, so changing either one
    // makes the next call read again.
    if (data_ && dataScale_ == scale && dataMix_ == defaultMix)
        return data_;
    if (!skeletonJSON) {
        // The flag limits the warning to once per run of failures; a later success clears it.
        if (!failed_)
            engine::Debug::LogWarning("SkeletonDataAsset: " + name + " has no skeleton file");
        failed_ = true;
        return nullptr;
    }
    SharedFigures& shared = Figures();
    {
        // Held for the lookup only, so parsing below does not block other threads. Two of them may
        // therefore parse the same file at once, and each keeps its own result.
        std::lock_guard lock(shared.mutex);
        if (shared.on) {
            for (const SharedFigures::Read& read : shared.reads) {
                // Files are compared by pointer, so equal text in another TextAsset is not a
                // match.
                if (read.file == skeletonJSON && read.scale == scale && read.mix == defaultMix) {
                    failed_ = false;
                    data_ = read.data;
                    dataScale_ = scale;
                    dataMix_ = defaultMix;
                    return data_;
                }
            }
        }
    }
    // A copy, because the scale is written into the text and the asset's file must stay as it was.
    std::string text = skeletonJSON->text;
    // The file's own scale applies on top of the asset's.
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    // Parsing does not throw here: text that is not JSON gives no object and goes to
    // SkeletonData::Parse unchanged, which then decides.
    if (file.is_object()) {
        float fileScale = 1.0f;
        if (auto it = file.find("scale"); it != file.end() && it->is_number())
            fileScale = it->get<float>();
        // A file scale of 2 and an asset scale of 0.5 give 1; a file without a numeric scale
        // counts as 1.
        file["scale"] = fileScale * scale;
        text = file.dump();
    }
    std::string error;
    auto data = engine::SkeletonData::Parse(text, name, &error);
    if (!data) {
        if (!failed_)
            engine::Debug::LogWarning("SkeletonDataAsset: " + name + " cannot be read: " + error);
        failed_ = true;
        return nullptr;
    }
    // Set before the data is shared, since every asset that finds this entry gets the same object;
    // that is why the mix is part of the match.
    if (defaultMix)
        data->SetDefaultMix(*defaultMix);
    failed_ = false;
    data_ = std::move(data);
    dataScale_ = scale;
    dataMix_ = defaultMix;
    std::lock_guard lock(shared.mutex);
    // Tested again, because sharing may have been switched off while the file was parsed.
    if (shared.on)
        shared.reads.push_back({skeletonJSON, scale, defaultMix, data_});
    return data_;
}

std::shared_ptr<engine::Material> SkeletonDataAsset::MakeMaterial(
    std::shared_ptr<engine::Texture2D> texture) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(kShaderName));
    // The name must be read before the texture is moved away below. A null texture gives a
    // material without a name.
    if (texture)
        material->name = texture->name;
    material->SetMainTexture(std::move(texture));
    return material;
}

void ApplySkeletonDataAsset(engine::SkeletonAnimation* figure, const SkeletonDataAssetPtr& asset) {
    if (!figure)
        return;
    // A null or unreadable asset sets null data on the figure instead of leaving the previous
    // skeleton in place.
    figure->SetSkeletonData(asset ? asset->GetSkeletonData() : nullptr);
}

void SkeletonDataAsset::ShareBuiltInFigures(bool on) {
    SharedFigures& shared = Figures();
    std::lock_guard lock(shared.mutex);
    shared.on = on;
    // Only the shared references are dropped; assets already handed out keep their data.
    if (!on) {
        shared.byFile.clear();
        shared.reads.clear();
    }
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromResource(std::string_view path) {
    auto file = engine::Resources::FileOf(path, engine::AssetKind::SkeletonData);
    if (!file)
        return nullptr;
    SharedFigures& shared = Figures();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.on) {
            // A copy: callers set the scale of the asset they get.
            if (auto it = shared.byFile.find(file->string()); it != shared.byFile.end())
                return std::make_shared<SkeletonDataAsset>(*it->second);
        }
    }
    std::string text;
    if (!engine::ReadWholeFile(*file, text))
        return nullptr;
    auto asset = std::make_shared<SkeletonDataAsset>();
    // Takes the part after the last slash: "Spine/MyRoom/lamp_SkeletonData" gives
    // "lamp_SkeletonData". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    asset->name = std::string(path.substr(path.rfind('/') + 1));
    asset->skeletonJSON =
        std::make_shared<engine::TextAsset>(engine::TextAsset{std::string(path), std::move(text)});
    // A broken built-in figure reads as a missing one.
    if (!asset->GetSkeletonData())
        return nullptr;
    // Locked only now, because GetSkeletonData above takes the same mutex, which is not recursive.
    std::lock_guard lock(shared.mutex);
    // A copy is stored, so the caller can change the scale of its own asset without touching the
    // kept one. If another thread has stored this file meanwhile, emplace leaves that entry in
    // place.
    if (shared.on)
        shared.byFile.emplace(file->string(), std::make_shared<const SkeletonDataAsset>(*asset));
    return asset;
}
