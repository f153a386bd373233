// Reply fixtures of the development server: one JSON file per server path, with scripted variants.
//
//   <root>/api/<Area>/<Action>.json             the reply object for "api/<Area>/<Action>"
//   <root>/api/<Area>/<Action>.<scenario>.json  used instead while <scenario> is active
//
// Strings in a fixture may hold placeholders, filled from the request:
//   "{{form.KEY}}"     the form's value of KEY (alone in a string: the value itself, number or list;
//                      inside a longer string: its text); a missing key gives an empty text
//   "{{now.posix_ms}}" the server's time in milliseconds since 1970 (as text)
//   "{{now.utc}}"      the server's UTC time as "yyyy-MM-ddTHH:mm:ssZ"
//   "{{now.utc+N}}"    the same N seconds later ("now.utc-N": earlier; "+30m", "+2h", "-3d": minutes, hours,
//   days)
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

// The documents that fixtures name with {"{{file}}": PATH} (the master data, over a megabyte), read and
// written out once and kept between requests for as long as the file is unchanged (same size and
// modification time), so a fixture still follows an edit of its file.
class DocumentCache {
  public:
    struct Document {
        std::shared_ptr<const nlohmann::json> value;
        // The value as compact JSON text in a raw deflate stream, the first step of sealing a reply:
        // only the steps after it depend on the request.
        std::shared_ptr<const std::string> deflated;
    };
    // Throws std::runtime_error when the file cannot be read or is not JSON.
    Document Get(const std::filesystem::path& file);

  private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        Document document;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

// A path's answer from its fixtures: the variant that gave it ("" for the plain fixture) and its
// reply, or the kept document that a document fixture names.
struct FixtureAnswer {
    std::string variant;
    std::optional<nlohmann::json> reply;
    std::optional<DocumentCache::Document> document;
};

class FixtureStore {
  public:
    explicit FixtureStore(std::filesystem::path root, DocumentCache* documents = nullptr)
        : root_(std::move(root)), documents_(documents) {}

    // The reply for `api_path` ("api/Start/GetClientVersionNewEX"), the first active scenario that has
    // a variant winning over the plain file; none when the path has no fixture or is refused.
    // Throws std::runtime_error when the fixture file is not JSON.
    std::optional<nlohmann::json> Reply(const std::string& api_path,
                                        const std::vector<std::string>& scenarios, const nlohmann::json& form,
                                        int64_t now_posix_ms) const;

    // The answer of the path's chosen fixture, read once; with `documents`, a document fixture gives
    // its kept document rather than a reply. None when the path has no fixture. Throws as Reply does.
    std::optional<FixtureAnswer> AnswerOf(const std::string& api_path,
                                          const std::vector<std::string>& scenarios,
                                          const nlohmann::json& form, int64_t now_posix_ms,
                                          bool documents) const;
    // The name of the variant that answers the path ("" for its plain fixture); none without a fixture.
    std::optional<std::string> ChosenVariant(const std::string& api_path,
                                             const std::vector<std::string>& scenarios) const;
    // The document a {"{{file}}": PATH} fixture of the path names (its plain fixture), kept between
    // requests; none when the path has no such fixture or there is no cache.
    std::shared_ptr<const nlohmann::json> Document(const std::string& api_path) const;

    static nlohmann::json Fill(const nlohmann::json& fixture, const nlohmann::json& form,
                               int64_t now_posix_ms);

  private:
    // The fixture file that answers the path: the first active scenario's variant, else the plain file.
    std::optional<std::filesystem::path> Chosen(const std::string& api_path,
                                                const std::vector<std::string>& scenarios) const;
    std::optional<DocumentCache::Document> FileDocument(const std::filesystem::path& fixture) const;

    std::filesystem::path root_;
    DocumentCache* documents_;
};

}  // namespace devserver
