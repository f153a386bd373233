/*
 * Keeps the master-data file usable through routines that callers await. InstallDB accepts the
 * stored file or downloads until a checked one replaces it, LoadRefInitData reads it and passes
 * the document to InitGameManager, and LoadOrReinstall chains the two when the file itself is at
 * fault. The two language routines delete or outdate the file and then quit, so that a later
 * InstallDB fetches it anew. Outcomes go into the shared lastError and fileFault, so two routines
 * running at once on one instance would mix their results.
 */
#include "data/LocalDatabaseAccess.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "boot/Define.h"
#include "boot/LocalDatabaseFile.h"
#include "data/InitGameManager.h"
#include "data/master/MasterDataLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RetryPause.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Http.h"

namespace {

// Reports through error codes instead of throwing. A file that exists but whose size cannot be
// read gives 0 with exists true, so InstallDB handles it as too short and removes it.
std::uint64_t FileSize(const std::filesystem::path& file, bool& exists) {
    std::error_code ec;
    exists = std::filesystem::is_regular_file(file, ec);
    if (!exists)
        return 0;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

}  // namespace

LocalDatabaseAccess* LocalDatabaseAccess::Ins() {
    if (!engine::Engine::Current())
        return nullptr;
    // An instance already marked for destruction is passed over, since the caller would be left
    // with a pointer to a component about to go.
    if (auto* found = engine::GameObject::FindObjectOfType<LocalDatabaseAccess>(true);
        found && !found->destroyPending()) {
        return found;
    }
    return engine::GameObject::Create("LocalDB")->AddComponent<LocalDatabaseAccess>();
}

std::filesystem::path LocalDatabaseAccess::FilePath() {
    return engine::DataFolder::Ins().Path() / localdb::kFileName;
}

std::string LocalDatabaseAccess::DownloadURL() {
    const Define& define = Define::Ins();
    // No separator is added, so cdnPath must end with one: cdn/ becomes cdn/DownloadContents/ plus
    // the file name on a development server.
    std::string url = define.cdnPath;
    if (define.gameServerType == GameServerType::DEVELOPMENT) {
        url += "DownloadContents/";
    }
    return url + localdb::kFileName;
}

engine::Routine LocalDatabaseAccess::InstallDB(std::int32_t requiredVersion, StatusLabel statusLabel) {
    lastError.clear();
    co_yield nullptr;
    const std::filesystem::path file = FilePath();
    bool exists = false;
    const std::uint64_t size = FileSize(file, exists);
    if (exists && size >= localdb::kMinimumSize) {
        std::string error;
        const auto stored = localdb::ReadVersion(file, error);
        if (!stored) {
            engine::Debug::LogWarning("LocalDB: stored file unreadable (" + error +
                                      "), downloading it again");
        }
        // Equality, not "at least": a stored version 7 is downloaded again when 5 is required. The
        // old file stays until the rename below.
        if (stored && *stored == requiredVersion) {
            co_return;
        }
    } else if (exists) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }

    engine::RetryPause pause(retryPause, retryPauseMax);
    while (true) {
        // Counts as refused unless the transport failed, so a failed write or rename also waits at
        // the popup.
        bool refused = true;
        if (statusLabel)
            statusLabel("데이터 다운로드 중...");
        ++downloadCount;
        engine::HttpRequestPtr request = engine::HttpClient::Ins().Get(DownloadURL());
        co_await engine::WaitUntil([&] { return request->IsDone(); });
        const long status = request->StatusCode();
        const bool success = !request->IsTransportError() && status >= 200 && status < 300;
        if (success && request->Text().size() >= localdb::kMinimumSize) {
            // Checked beside the old file and renamed over it only when whole and readable, so an
            // interrupted or bad download leaves the old file as it was.
            std::filesystem::path incoming = file;
            // Appended to the full name, so the copy lies in the same folder and the rename stays
            // within one file system.
            incoming += ".download";
            // Unsynced: a copy that a power cut leaves short or empty reads as none, and is fetched again.
            const engine::DataStatus written =
                engine::WriteFileAtomic(incoming, request->Text(), engine::Durability::Replaced);
            std::string error;
            std::error_code ec;
            // Each check needs the one before it, and a failing branch falls through to the remove
            // below. A successful rename ends the routine without comparing the new version with
            // requiredVersion, so a server that lags behind does not cause an endless loop.
            if (!written) {
                engine::Debug::LogWarning("LocalDB: cannot write the downloaded file: " + written.message);
            } else if (!localdb::ReadVersion(incoming, error)) {
                engine::Debug::LogWarning("LocalDB: downloaded file unreadable (" + error + ")");
            } else if (const auto fault = MasterDataFault(incoming)) {
                // A file whose version reads but whose master data does not would stop every later
                // start: it is never installed.
                engine::Debug::LogWarning(
                    "LocalDB: downloaded file refused, its master data does not load (" + *fault + ")");
            } else if (std::filesystem::rename(incoming, file, ec); !ec) {
                co_return;
            } else {
                engine::Debug::LogWarning("LocalDB: cannot replace the file: " + ec.message());
            }
            std::filesystem::remove(incoming, ec);
        } else if (request->IsTransportError()) {
            refused = false;
            engine::Debug::LogWarning("LocalDB: download failed: " + request->Error());
        } else {
            engine::Debug::LogWarning("LocalDB: download refused (status " + std::to_string(status) + ", " +
                                      std::to_string(request->Text().size()) + " bytes)");
        }
        if (refused && refusedPopup) {
            // Shared with the popup's touch, which may come after this routine has stopped.
            auto touched = std::make_shared<bool>(false);
            refusedPopup([touched] { *touched = true; });
            // Named: GCC 12 destroys the captures of an awaited temporary twice.
            engine::WaitUntil untilTouched([touched] { return *touched; });
            co_await untilTouched;
            // The touch takes the place of the pause, and later lost downloads start again from
            // the shortest one.
            pause.Reset();
            continue;
        }
        // With the default limits the waits run 1, 2, 4, 8, 16 and then 30 seconds.
        co_await engine::WaitForSeconds{pause.Next()};
    }
}

engine::Routine LocalDatabaseAccess::LoadRefInitData() {
    lastError.clear();
    fileFault = false;
    co_yield nullptr;
    std::string error;
    auto document = localdb::ReadDocument(FilePath(), error);
    if (!document) {
        lastError = error;
        fileFault = true;
        engine::Debug::LogError("LocalDB: master data not loaded, " + error);
        co_return;
    }
    InitGameManager* manager = InitGameManager::Ins();
    // fileFault stays false here: the file is not to blame, so LoadOrReinstall keeps it.
    if (!manager) {
        lastError = "no InitGameManager";
        co_return;
    }
    co_await manager->GetInitRefData(std::move(*document));
    if (manager->dataLoadFailed) {
        lastError = manager->dataLoadError;
        fileFault = true;
    }
}

std::optional<std::string> LocalDatabaseAccess::MasterDataFault(const std::filesystem::path& file) {
    std::string error;
    auto document = localdb::ReadDocument(file, error);
    if (!document)
        return error;
    return MasterDataLoader::Check(std::move(*document));
}

engine::Routine LocalDatabaseAccess::LoadOrReinstall(std::int32_t requiredVersion, StatusLabel statusLabel) {
    co_await LoadRefInitData();
    if (lastError.empty() || !fileFault)
        co_return;
    engine::Debug::LogWarning("LocalDB: stored file's master data does not load (" + lastError +
                              "), downloading it again");
    std::error_code ec;
    // Needed before InstallDB: the version may still read as requiredVersion, and InstallDB would
    // then return without downloading.
    std::filesystem::remove(FilePath(), ec);
    co_await InstallDB(requiredVersion, std::move(statusLabel));
    // There is no third attempt: lastError and fileFault keep this load's outcome for the caller.
    co_await LoadRefInitData();
}

engine::Routine LocalDatabaseAccess::ChangeLanguageAndDeleteSqlite() {
    lastError.clear();
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
    co_await engine::WaitForSeconds{1.0f};
    if (InitGameManager* manager = InitGameManager::Ins())
        manager->FinishGOS();
}

engine::Routine LocalDatabaseAccess::ChangeLanguageAndDeleteSqliteByVersionControll() {
    lastError.clear();
    co_yield nullptr;
    std::string error;
    // If marking fails the routine stops without quitting, since the next start would still find
    // the old version. On success a required version 5 no longer matches the stored 0, and the old
    // file remains until its replacement is ready.
    if (!localdb::WriteVersion(FilePath(), 0, error)) {
        lastError = error;
        engine::Debug::LogError("LocalDB: cannot mark the file as outdated, " + error);
        co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
    if (InitGameManager* manager = InitGameManager::Ins())
        manager->FinishGOS();
}
