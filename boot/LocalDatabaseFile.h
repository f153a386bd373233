// The local master-data database file: the reading and writing of its two tables and its cipher.
// Reading never throws; a file that cannot be used gives nullopt and a reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace localdb {

inline constexpr const char* kFileName = "TQ_LocalDB.sqlite";
// A shorter file counts as broken.
inline constexpr std::uint64_t kMinimumSize = 278528;

// "sqlite_ver" of the first row of bl_sqlite_ver.
std::optional<std::int32_t> ReadVersion(const std::filesystem::path& file, std::string& error);

// The clear master-data document of the first row of ref_init_data.
std::optional<std::string> ReadDocument(const std::filesystem::path& file, std::string& error);

// Sets the stored version (0 marks the file as outdated).
bool WriteVersion(const std::filesystem::path& file, std::int32_t version, std::string& error);

// Builds a complete file at `file` (written beside it and renamed over it when whole): the version,
// the document encrypted with the time IV of hour:minute:second, padded to at least kMinimumSize.
bool MakeFile(const std::filesystem::path& file, std::string_view document, std::int32_t version, int hour,
              int minute, int second, std::string& error);

}  // namespace localdb
