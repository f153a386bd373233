/*
 * Reads, writes, lists and deletes files by names relative to one root folder. Each name goes
 * through CheckName and is joined to the root by Resolve before the file system is touched, and
 * failures come back as a DataError with a message. Writes end in WriteFileAtomic, which fills a
 * temporary file and renames it over the target, while List hides those temporary files by their
 * marker. The root is the state that threads share within a folder, so it is copied out under the
 * mutex.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Shared by WriteFileAtomic, which puts it after the target's name, and List, which skips regular
// files containing it. A file saved under a name with this text in it would not show up in a
// listing.
constexpr const char* kTempMark = ".~tmp";

DataStatus Fail(DataError error, std::string message) {
    return DataStatus{error, std::move(message)};
}

// Reads errno, so it has to run before another system call can overwrite the value.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// where it stopped. Empty input succeeds at once and leaves an empty file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A variable that is set but empty counts as unset and the next one is tried. The last fallback is
// relative to the working directory.
fs::path DefaultRoot() {
    if (const char* dir = std::getenv("CLIENT_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "gameclient";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "gameclient";
    }
    return fs::path("userdata");
}

}  // namespace

DataStatus WriteFileAtomic(const fs::path& target, std::string_view bytes, Durability durability) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            return Fail(DataError::Io,
                        "cannot create " + target.parent_path().string() + ": " + ec.message());
        }
    }
    // The temporary file sits beside the target because rename cannot cross file systems. The
    // process id and the counter keep concurrent writers apart: "a.json" becomes something like
    // "a.json.~tmp412-0".
    fs::path temp = target;
    temp += kTempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(DataError::Io, Errno("cannot create " + temp.string()));
    }
    const bool durable = durability == Durability::Durable;
    // The data must be on the disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete content.
    bool written = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    // The message is built before close, which may change errno.
    std::string error = written ? std::string() : Errno("cannot write " + temp.string());
    // close can report a write error that was held back until now. An earlier error keeps its own
    // message.
    if (::close(fd) != 0 && written) {
        written = false;
        error = Errno("cannot close " + temp.string());
    }
    if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
        written = false;
        error = Errno("cannot replace " + target.string());
    }
    // On failure the temporary file is removed; the old target is still in place, because only a
    // successful rename replaces it.
    if (!written) {
        ::unlink(temp.c_str());
        return Fail(DataError::Io, error);
    }
    if (!durable)
        return {};
    // The rename itself must reach the disk too.
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return {};
}

// The environment is read once, on the first call; later changes of the variables have no effect,
// and SetPath is the way to move the folder.
DataFolder& DataFolder::Ins() {
    static DataFolder folder(DefaultRoot());
    return folder;
}

void DataFolder::SetPath(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
}

// Returns a copy made under the lock, so a concurrent SetPath cannot change the path while a
// caller is using it.
fs::path DataFolder::Path() const {
    std::lock_guard lock(mutex_);
    return root_;
}

// Looks at the text alone and does not touch the disk. Only a whole segment ".." is refused, so
// "a..b" passes.
DataStatus DataFolder::CheckName(std::string_view relative, bool allowEmpty) {
    if (relative.empty()) {
        return allowEmpty ? DataStatus{} : Fail(DataError::BadPath, "empty file name");
    }
    auto bad = [&](const char* why) {
        return Fail(DataError::BadPath,
                    std::string("refused file name \"") + std::string(relative) + "\": " + why);
    };
    // C path functions stop at a NUL, so the name opened would be shorter than the name checked
    // here.
    if (relative.find('\0') != std::string_view::npos) {
        return bad("contains a NUL");
    }
    if (relative.find('\\') != std::string_view::npos) {
        return bad("contains a backslash");
    }
    if (relative.front() == '/') {
        return bad("absolute path");
    }
    if (relative.size() >= 2 && relative[1] == ':') {
        return bad("drive letter");
    }
    size_t start = 0;
    // The bound is <= so that the segment after a last slash is looked at too. In "a/.." the first
    // round takes "a", the second starts at 2 and finds "..".
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        if (relative.substr(start, end - start) == "..") {
            return bad("parent-folder segment");
        }
        start = end + 1;
    }
    return {};
}

// An empty name gives the root itself, which List needs; the file operations refuse an empty name
// before they come here.
DataResult<fs::path> DataFolder::Resolve(std::string_view relative) const {
    DataResult<fs::path> result;
    DataStatus check = CheckName(relative, true);
    if (!check) {
        result.error = check.error;
        result.message = std::move(check.message);
        return result;
    }
    fs::path root = Path();
    // Joining a name to an empty root would give a path relative to the working directory.
    if (root.empty()) {
        result.error = DataError::NotSet;
        result.message = "data folder not set";
        return result;
    }
    result.value = relative.empty() ? root : root / fs::path(std::string(relative));
    return result;
}

namespace {
// Carries an error over to a result of another type; the value stays default-constructed.
template <class T, class U>
DataResult<T> Forward(const DataResult<U>& from) {
    DataResult<T> to;
    to.error = from.error;
    to.message = from.message;
    return to;
}
template <class U>
DataStatus ToStatus(const DataResult<U>& from) {
    return DataStatus{from.error, from.message};
}
}  // namespace

// Folders count as existing. A refused name, an unset root and a file system error all give false.
bool DataFolder::Exists(std::string_view relative) const {
    auto path = Resolve(relative);
    std::error_code ec;
    return path && !relative.empty() && fs::exists(path.value, ec);
}

DataResult<std::uint64_t> DataFolder::Size(std::string_view relative) const {
    if (relative.empty()) {
        return {0, DataError::BadPath, "empty file name"};
    }
    auto path = Resolve(relative);
    if (!path) {
        return Forward<std::uint64_t>(path);
    }
    std::error_code ec;
    DataResult<std::uint64_t> result;
    result.value = fs::file_size(path.value, ec);
    if (ec) {
        // On an error file_size returns the largest unsigned value, which must not reach the
        // caller as a size.
        result.value = 0;
        result.error = ec == std::errc::no_such_file_or_directory ? DataError::NotFound : DataError::Io;
        result.message = path.value.string() + ": " + ec.message();
    }
    return result;
}

DataResult<std::string> DataFolder::ReadText(std::string_view relative) const {
    if (relative.empty()) {
        return {{}, DataError::BadPath, "empty file name"};
    }
    auto path = Resolve(relative);
    if (!path) {
        return Forward<std::string>(path);
    }
    DataResult<std::string> result;
    std::error_code ec;
    // Checked before opening, since opening a folder as a stream can succeed on Linux and fail
    // only when it is read.
    if (!fs::is_regular_file(path.value, ec)) {
        result.error = fs::exists(path.value, ec) ? DataError::Io : DataError::NotFound;
        result.message =
            path.value.string() + (result.error == DataError::NotFound ? ": not found" : ": not a file");
        return result;
    }
    std::ifstream in(path.value, std::ios::binary);
    if (!in) {
        result.error = DataError::Io;
        result.message = Errno("cannot open " + path.value.string());
        return result;
    }
    result.value.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.value.clear();
        result.error = DataError::Io;
        result.message = "cannot read " + path.value.string();
    }
    return result;
}

// Forward also carries a success over, as its error is then None. After a failed read the text is
// empty, and so are the bytes.
DataResult<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view relative) const {
    auto text = ReadText(relative);
    DataResult<std::vector<std::uint8_t>> result = Forward<std::vector<std::uint8_t>>(text);
    result.value.assign(text.value.begin(), text.value.end());
    return result;
}

DataStatus DataFolder::Write(std::string_view relative, std::string_view bytes, Durability durability) const {
    if (relative.empty()) {
        return Fail(DataError::BadPath, "empty file name");
    }
    auto path = Resolve(relative);
    if (!path) {
        return ToStatus(path);
    }
    return WriteFileAtomic(path.value, bytes, durability);
}

DataStatus DataFolder::Write(std::string_view relative, const std::vector<std::uint8_t>& bytes,
                             Durability durability) const {
    return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                 durability);
}

DataStatus DataFolder::Delete(std::string_view relative) const {
    // Resolve would turn an empty name into the root, and remove_all would then wipe the whole
    // folder.
    if (relative.empty()) {
        return Fail(DataError::BadPath, "empty file name");
    }
    auto path = Resolve(relative);
    if (!path) {
        return ToStatus(path);
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // deleted.
    if (!fs::exists(fs::symlink_status(path.value, ec))) {
        return Fail(DataError::NotFound, path.value.string() + ": not found");
    }
    fs::remove_all(path.value, ec);
    if (ec) {
        return Fail(DataError::Io, "cannot delete " + path.value.string() + ": " + ec.message());
    }
    return {};
}

DataResult<std::vector<std::string>> DataFolder::List(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path) {
        return Forward<std::vector<std::string>>(path);
    }
    DataResult<std::vector<std::string>> result;
    std::error_code ec;
    if (!fs::is_directory(path.value, ec)) {
        result.error = DataError::NotFound;
        result.message = path.value.string() + ": no such folder";
        return result;
    }
    // increment(ec) reports a failure through ec, where ++ would throw. A listing cut short by an
    // error is discarded below rather than returned in part.
    for (fs::directory_iterator it(path.value, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.find(kTempMark) != std::string::npos && it->is_regular_file(ec)) {
            // A write in progress, or one cut short; not a file of ours yet.
            continue;
        }
        result.value.push_back(it->is_directory(ec) ? name + "/" : name);
    }
    if (ec) {
        result.value.clear();
        result.error = DataError::Io;
        result.message = "cannot list " + path.value.string() + ": " + ec.message();
        return result;
    }
    // Directory iteration has no defined order. The sort is by byte value, so "B" comes before
    // "a".
    std::sort(result.value.begin(), result.value.end());
    return result;
}

}  // namespace engine
