// The local master-data database: installs "TQ_LocalDB.sqlite" in the data folder from the content
// server when it is missing, broken or of another version, and hands its decrypted document to the
// master-data loader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class LocalDatabaseAccess : public engine::Component {
  public:
    using StatusLabel = std::function<void(const std::string&)>;

    // The instance of the current scene, created on a new "LocalDB" object when there is none;
    // nullptr without a running engine.
    static LocalDatabaseAccess* Ins();

    // Makes sure a valid file of `requiredVersion` is in place. A long-enough file that cannot be
    // read counts as version 0. Downloads until a whole file arrives whose master data decrypts and
    // loads, pausing longer after each lost attempt and waiting at `refusedPopup` after a refused one;
    // the old file stays usable until the new one has been written.
    engine::Routine InstallDB(std::int32_t requiredVersion, StatusLabel statusLabel = {});
    // Decrypts the stored document and runs the master-data loader on it. A failure logs, sets
    // lastError and loads nothing.
    engine::Routine LoadRefInitData();
    // LoadRefInitData; a stored file whose master data does not load is removed, downloaded again
    // (InstallDB) and loaded once more, so one bad file never locks every later start out.
    engine::Routine LoadOrReinstall(std::int32_t requiredVersion, StatusLabel statusLabel = {});
    // For a language change: deletes the file, waits a second and quits; the next start downloads it.
    engine::Routine ChangeLanguageAndDeleteSqlite();
    // Marks the stored file as version 0, waits a second and quits; the next start downloads it
    // unless the server announces version 0.
    engine::Routine ChangeLanguageAndDeleteSqliteByVersionControll();
    // Nothing stays open between routines; kept for callers that close explicitly.
    void CloseDB() {}

    // The file in the data folder and the address it is downloaded from.
    static std::filesystem::path FilePath();
    static std::string DownloadURL();

    // The outcome of the last routine: empty when it succeeded.
    std::string lastError;
    // The last load failed because of the file (it does not decrypt or its master data does not load).
    bool fileFault = false;
    // Why the master data of a database file would not load, or nothing when it would.
    static std::optional<std::string> MasterDataFault(const std::filesystem::path& file);
    // Downloads made by InstallDB since this instance was created.
    int downloadCount = 0;
    // Pause after the first failed download, doubled after each further one up to retryPauseMax.
    float retryPause = 1.0f;
    float retryPauseMax = 30.0f;
    // The failure popup for a download that came but cannot be installed (an error status, too short,
    // unreadable, its master data above the size bound or not loading): asking again at once would
    // only bring the same file, so InstallDB waits until `retry` runs (the popup's touch). Unset: it
    // asks again after the pause, as for a download that was lost.
    std::function<void(std::function<void()> retry)> refusedPopup;
};
