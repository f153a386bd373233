// The application's persistent data folder: where settings, the bundle cache and saved files live.
// Every name handed to it is relative to the folder. Names that come from outside (a server, a
// bundle list) pass through here, so an absolute name or a ".." segment is refused with
// DataError::BadPath instead of reaching the file system: nothing can escape the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DataError { None, BadPath, NotFound, Io, NotSet };

// What went wrong, or None. Converts to true when the call succeeded.
struct DataStatus {
    DataError error = DataError::None;
    std::string message;

    bool ok() const { return error == DataError::None; }
    explicit operator bool() const { return ok(); }
};

template <class T>
struct DataResult {
    T value{};
    DataError error = DataError::None;
    std::string message;

    bool ok() const { return error == DataError::None; }
    explicit operator bool() const { return ok(); }
};

// How a write meets a power cut. Either way a reader sees the old file or the whole new one.
enum class Durability {
    // On the disk when the call returns (the file and its folder synced): what cannot be had again,
    // such as the device's identity or a result the server has not answered.
    Durable,
    // Left to the system to write out, with no wait on the disk: what is made or fetched again when a
    // power cut loses the latest copy, and whose readers take a damaged copy for none (the settings,
    // downloads and their index).
    Replaced,
};

// Writes `bytes` to `target` so that readers see either the old file or the whole new one:
// temporary file beside it, rename over the target; Durable syncs the file before the rename and the
// folder after it.
DataStatus WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                           Durability durability = Durability::Durable);

class DataFolder {
  public:
    // The shared folder of the running client. Its path defaults to $CLIENT_DATA_DIR, else
    // $XDG_DATA_HOME/gameclient, else ~/.local/share/gameclient, else ./userdata.
    static DataFolder& Ins();

    DataFolder() = default;
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    void SetPath(std::filesystem::path root);
    std::filesystem::path Path() const;

    // BadPath for an empty name, an absolute one ("/x", "\\x", "C:x"), a ".." segment, a backslash
    // or a NUL; None otherwise. Allowing an empty name is for List of the folder itself.
    static DataStatus CheckName(std::string_view relative, bool allowEmpty = false);
    // The full path of a checked name.
    DataResult<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view relative) const;
    DataResult<std::uint64_t> Size(std::string_view relative) const;
    DataResult<std::vector<std::uint8_t>> ReadBytes(std::string_view relative) const;
    DataResult<std::string> ReadText(std::string_view relative) const;
    // Atomic; creates missing sub-folders.
    DataStatus Write(std::string_view relative, std::string_view bytes,
                     Durability durability = Durability::Durable) const;
    DataStatus Write(std::string_view relative, const std::vector<std::uint8_t>& bytes,
                     Durability durability = Durability::Durable) const;
    // Deleting a missing file is NotFound; a folder is removed with what it holds.
    DataStatus Delete(std::string_view relative) const;
    // Names in a sub-folder ("" for the folder itself), sorted; sub-folders end in '/'.
    DataResult<std::vector<std::string>> List(std::string_view relative = {}) const;

  private:
    mutable std::mutex mutex_;
    std::filesystem::path root_;
};

}  // namespace engine
