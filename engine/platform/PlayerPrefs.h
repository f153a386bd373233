// Key-value settings that outlive the process: ints, floats and texts by key.
//
// PrefsStore is the instance (tests give it their own folder); PlayerPrefs is the static facade game
// code calls, backed by one shared store that opens the shared DataFolder on first use.
// Values are typed as they were set: reading a key with another type gives the default, the way the
// original engine's store behaved. Changes are kept in memory until saved. Where a frame loop keeps the
// shared store (see PlatformServices.h) it writes the changes a few seconds after the first of them, in
// one write however many there were, and the program writes what is left as it ends; elsewhere
// Save() writes at once. The file is one JSON document written atomically but not synced to the disk
// (a power cut may take the latest copy); a damaged file loads as empty with a warning.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
  public:
    static constexpr const char* kFileName = "settings.json";

    PrefsStore() = default;
    // Opens `folder` at once (see Open).
    explicit PrefsStore(std::filesystem::path folder);

    // Forgets what is held and loads `folder`/settings.json; a missing file is an empty store, a
    // damaged one is an empty store plus a warning in the log (the file is replaced on the next save).
    void Open(std::filesystem::path folder);
    bool IsOpen() const;
    std::filesystem::path FilePath() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when anything changed since the last save; false (and a log line) on failure,
    // in which case the changes stay pending.
    bool Save();
    bool IsDirty() const;
    // The loop's per-frame entry: saves pending changes.
    void Update() { Save(); }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    mutable std::recursive_mutex mutex_;
    std::filesystem::path folder_;
    bool open_ = false;
    bool dirty_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

class PlayerPrefs {
  public:
    // The shared store; opened on DataFolder::Ins() the first time it is used unless opened before.
    static PrefsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Writes the pending changes now, or, while a frame loop keeps the store, leaves them to the
    // loop's next write (the game saves after each step of a sign-in: one write serves them all).
    static bool Save();
    // Saves pending changes of the shared store; does nothing (and reads no file) before its first use.
    static void Update();
    // Changes not yet saved; false before the shared store's first use.
    static bool HasPendingChanges();

    // Held by a frame loop that writes the shared store's changes itself: while one is, Save() leaves
    // the changes to it.
    class LoopKeeps {
      public:
        LoopKeeps();
        ~LoopKeeps();
        LoopKeeps(const LoopKeeps&) = delete;
        LoopKeeps& operator=(const LoopKeeps&) = delete;
    };

  private:
    static PrefsStore& Instance();
};

}  // namespace engine
