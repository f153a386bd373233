/*
 * Keeps typed settings in memory and stores them as one JSON file. Open loads the file, the
 * setters change the map and mark it dirty, and Save writes the whole map back when something
 * changed. PrefsStore's public methods take mutex_, while Load, Find and Put rely on the caller
 * holding it. PlayerPrefs puts one shared store on top and leaves the writing to the frame loop
 * while a LoopKeeps object is alive.
 */
#include "engine/platform/PlayerPrefs.h"

#include <atomic>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Load treats a file with another number as damaged, so changing this makes existing settings fall
// back to defaults.
constexpr int kFormat = 1;

// JSON has no NaN or infinities; those floats go as text.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // A double holds every finite float exactly, so narrowing it again on load gives the same
    // value.
    return static_cast<double>(value);
}

bool FloatFromJson(const Json& json, float& out) {
    if (json.is_number()) {
        out = static_cast<float>(json.get<double>());
        return true;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "nan") {
            out = std::numeric_limits<float>::quiet_NaN();
        } else if (text == "inf") {
            out = std::numeric_limits<float>::infinity();
        } else if (text == "-inf") {
            out = -std::numeric_limits<float>::infinity();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path folder) {
    Open(std::move(folder));
}

// Replaces whatever the store held, unsaved changes included, with the contents of the new
// folder's file.
void PrefsStore::Open(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    open_ = true;
    Load();
}

bool PrefsStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::filesystem::path PrefsStore::FilePath() const {
    std::lock_guard lock(mutex_);
    return folder_ / kFileName;
}

// A missing file is the normal first start and leaves an empty store without a warning; an
// unreadable or malformed one is logged.
void PrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    DataFolder folder(folder_);
    if (!folder.Exists(kFileName)) {
        return;
    }
    auto text = folder.ReadText(kFileName);
    // All or nothing: one bad entry also drops the good ones read before it. dirty_ stays false,
    // so the damaged file remains on disk until a later change is saved.
    auto damaged = [&](const std::string& why) {
        values_.clear();
        Debug::LogWarning("PlayerPrefs: settings file " + (folder_ / kFileName).string() + " is damaged (" +
                          why + "); using defaults");
    };
    if (!text) {
        damaged(text.message);
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    Json doc = Json::parse(text.value, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        damaged("not a JSON object");
        return;
    }
    auto entries = doc.find("entries");
    if (doc.value("format", 0) != kFormat || entries == doc.end() || !entries->is_object()) {
        damaged("unknown layout");
        return;
    }
    for (const auto& [key, entry] : entries->items()) {
        const Json* type = entry.is_object() && entry.contains("type") ? &entry["type"] : nullptr;
        const Json* value = entry.is_object() && entry.contains("value") ? &entry["value"] : nullptr;
        bool ok = type != nullptr && value != nullptr && type->is_string();
        if (ok && *type == "int" && value->is_number_integer()) {
            // Read wide first, so 3000000000 is seen to be beyond int and refused instead of being
            // cut down to another number.
            auto number = value->get<long long>();
            ok = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
            if (ok) {
                values_[key] = static_cast<int>(number);
            }
        } else if (ok && *type == "float") {
            float number = 0;
            ok = FloatFromJson(*value, number);
            if (ok) {
                values_[key] = number;
            }
        } else if (ok && *type == "string" && value->is_string()) {
            values_[key] = value->get<std::string>();
        } else {
            ok = false;
        }
        if (!ok) {
            damaged("bad entry \"" + key + "\"");
            return;
        }
    }
}

// The pointer leads into values_, so it may be used only while the caller still holds the lock.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Marks the store dirty even when the new value equals the old one.
void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    // Types are not converted: a key stored by SetFloat gives the default here, just as an absent
    // key does.
    return v != nullptr && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v != nullptr && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v != nullptr && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                                   : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Find(key) != nullptr;
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an absent key changes nothing and so causes no write.
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

bool PrefsStore::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool PrefsStore::Save() {
    // Held through the write, so no setter can slip a change in between building the text and
    // clearing dirty_, which would leave that change unsaved.
    std::lock_guard lock(mutex_);
    // Nothing to write counts as success, even for a store that was never opened.
    if (!dirty_) {
        return true;
    }
    if (!open_) {
        Debug::LogError("PlayerPrefs: save before the store was opened");
        return false;
    }
    Json entries = Json::object();
    for (const auto& [key, value] : values_) {
        if (std::holds_alternative<int>(value)) {
            entries[key] = {{"type", "int"}, {"value", std::get<int>(value)}};
        } else if (std::holds_alternative<float>(value)) {
            entries[key] = {{"type", "float"}, {"value", FloatToJson(std::get<float>(value))}};
        } else {
            entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    Json doc = {{"format", kFormat}, {"entries", std::move(entries)}};
    // Texts are stored as given; invalid UTF-8 is replaced rather than failing the whole save.
    std::string text = doc.dump(1, '\t', false, Json::error_handler_t::replace);
    // A power cut may take the latest copy: the settings are defaults again, never a lost account.
    DataStatus status = WriteFileAtomic(folder_ / kFileName, text, Durability::Replaced);
    // dirty_ stays set after a failed write, so the next Save tries again with the values still in
    // memory.
    if (!status) {
        Debug::LogError("PlayerPrefs: cannot save settings: " + status.message);
        return false;
    }
    dirty_ = false;
    return true;
}

// Hands out the store without opening it, so callers must check IsOpen themselves or go through
// Store.
PrefsStore& PlayerPrefs::Instance() {
    static PrefsStore store;
    return store;
}

PrefsStore& PlayerPrefs::Store() {
    PrefsStore& store = Instance();
    // Opened on first use, in the data folder's path at that moment; later calls find it open and
    // do not reload.
    if (!store.IsOpen()) {
        store.Open(DataFolder::Ins().Path());
    }
    return store;
}

namespace {
// A count rather than a flag, so with two keepers alive the end of one does not bring direct
// saving back.
std::atomic<int> loopsKeeping{0};
}  // namespace

PlayerPrefs::LoopKeeps::LoopKeeps() {
    ++loopsKeeping;
}

PlayerPrefs::LoopKeeps::~LoopKeeps() {
    --loopsKeeping;
}

bool PlayerPrefs::Save() {
    // True here means the write was left to the loop, not that the settings are on disk yet.
    if (loopsKeeping > 0)
        return true;
    return Store().Save();
}

bool PlayerPrefs::HasPendingChanges() {
    // Goes through Instance so that asking each frame never opens the store or reads the file.
    PrefsStore& store = Instance();
    return store.IsOpen() && store.IsDirty();
}

void PlayerPrefs::Update() {
    PrefsStore& store = Instance();
    if (store.IsOpen()) {
        store.Update();
    }
}

}  // namespace engine
