// The master-data loader: turns the master-data document into a new MasterTables, one group of tables
// per step, and hands the whole set to the holder at the end. Step 0 waits, step 1 parses, steps 2 to
// 22 read the table groups; the holder's tables change only when every table has been read, so a
// failed load leaves the previous load's tables in place.
//
// The parse and the reading run as worker jobs, so the frames go on while they work: a step starts
// its job, and the next step takes its outcome (a failure is heard there). A caller that must not
// block waits for Ready() before stepping again.
#pragma once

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

// One table of the document: the step that reads it, its document key, and what fills it.
struct TableSpec {
    int step;
    std::string_view key;
    void (*read)(rows::RowDocument& document, std::string_view key, MasterTables& into);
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
    explicit MasterDataLoader(std::string document);
    void RunStep(int step);
    void Fail(std::string table, std::string key, std::string message);

    InitGameManager* holder_;  // none while checking
    std::string document_;
    std::unique_ptr<rows::RowDocument> parsed_;
    std::unique_ptr<MasterTables> staged_;
    engine::JobHandle<void> job_;
    int step_ = 0;
    State state_ = State::Running;
    std::string errorTable_;
    std::string errorKey_;
    std::string errorMessage_;
};
