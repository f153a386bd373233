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
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class FixtureStore {
  public:
    explicit FixtureStore(std::filesystem::path root) : root_(std::move(root)) {}

    // The reply for `api_path` ("api/Start/GetClientVersionNewEX"), the first active scenario that has
    // a variant winning over the plain file; none when the path has no fixture or is refused.
    // Throws std::runtime_error when the fixture file is not JSON.
    std::optional<nlohmann::json> Reply(const std::string& api_path,
                                        const std::vector<std::string>& scenarios, const nlohmann::json& form,
                                        int64_t now_posix_ms) const;

    static nlohmann::json Fill(const nlohmann::json& fixture, const nlohmann::json& form,
                               int64_t now_posix_ms);

  private:
    std::filesystem::path root_;
};

}  // namespace devserver
