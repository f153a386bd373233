// The master-data loader: turns the master-data document into a new MasterTables and hands the whole
// set to the holder at the end. Step 0 waits, step 1 starts the read, steps 2 to 22 take the table
// groups in processing order; the holder's tables change only when every table has been read, so a
// failed load leaves the previous load's tables in place.
//
// The read runs as one worker job, so the frames go on while it works: step 1 starts it, a single
// pass over the text that builds each record from the parser's values as it meets them, then (when
// every table read) the re-translation of the texts in pieces side by side; step 2 takes its outcome
// (text that cannot be read fails here); each later step tells the failure of its group, if any (the
// last but one also the last group's), so the table named is the first failing one in processing
// order. A caller that must not block waits for Ready() before stepping again.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/RowDocument.h"
#include "data/master/MasterTables.h"
#include "engine/platform/Jobs.h"

class InitGameManager;

namespace master {

// How a table is filled: from its whole list; for a plain list or a map, which a large document reads
// in pieces side by side, also the rows of one piece into a part of its own, and the parts, in document
// order, into the table (the same table a read of the whole list makes).
struct TableRead {
    void (*whole)(const rows::ListRows& rows, MasterTables& into);
    void (*piece)(const rows::ListRows& rows, MasterTables& part) = nullptr;
    void (*join)(std::vector<std::unique_ptr<MasterTables>>& parts, MasterTables& into) = nullptr;
    // Read off the pass as one piece: joining a map's parts hashes every row a second time.
    bool onePiece = false;
};

// One table of the document: the step whose group it is in, its document key, and what fills it.
struct TableSpec {
    int step;
    std::string_view key;
    TableRead read;
};

// All 73 tables in processing order.
const std::vector<TableSpec>& DocumentTables();

constexpr int kLastStep = 22;

}  // namespace master

class MasterDataLoader {
  public:
    enum class State { Running, Succeeded, Failed };

    MasterDataLoader(InitGameManager& holder, std::string document);
    // Waits for a job still running.
    ~MasterDataLoader();
    MasterDataLoader(const MasterDataLoader&) = delete;
    MasterDataLoader& operator=(const MasterDataLoader&) = delete;

    // Reads a whole document as a load would and hands nothing to any holder: the message of the
    // first table or row that does not read, or nothing when the document would load. For checking
    // a file before it is installed.
    static std::optional<std::string> Check(std::string document);

    // Runs the next step. Returns true while the loader wants another frame; false once it has
    // ended, successfully or not. An ended loader does nothing.
    bool Step();
    // False while the job of the last step still runs (the next Step would wait for it).
    bool Ready() const;

    State state() const { return state_; }
    // Which step runs next (0 to 22); -1 while a step runs or once ended.
    int step() const { return step_; }
    // After a failure: the table and the row key that failed, and the whole message.
    const std::string& errorTable() const { return errorTable_; }
    const std::string& errorKey() const { return errorKey_; }
    const std::string& errorMessage() const { return errorMessage_; }

  private:
    // The document and the tables being read, shared with the jobs that read them.
    struct Load;

    explicit MasterDataLoader(std::string document);
    // On the read's job, once every table has been read.
    static void Translate(Load& load);
    void Fail(std::string table, std::string key, std::string message);

    InitGameManager* holder_;  // none while checking
    std::shared_ptr<Load> load_;
    std::vector<engine::JobHandle<void>> awaited_;  // what the next step takes the outcome of
    int step_ = 0;
    State state_ = State::Running;
    std::string errorTable_;
    std::string errorKey_;
    std::string errorMessage_;
};
