// The holder of the master tables for the whole run. Every screen reads the tables through it; only
// the master-data loader replaces them (as a whole, once a load has read every table), the
// re-translation pass and the nickname substitution change rows in place. It also owns the content-open
// table, the back-key switch and check, and the quit operations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boot/RowReader.h"
#include "data/BackKeyEnvironment.h"
#include "data/master/MasterDataLoader.h"
#include "data/master/MasterTables.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/platform/Jobs.h"

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }
    friend bool operator==(const Color32&, const Color32&) = default;
};

class InitGameManager : public engine::Component, public MasterTables {
  public:
    // The frame's Update (the back-key check) has work only in a frame with the back key down.
    using UpdateOnRequest = InitGameManager;

    // The holder on "_InitGameManager", found or made on first use and kept across scene loads;
    // nullptr without a running engine.
    static InitGameManager* Ins();
    ~InitGameManager() override;

    // True once a load has completed; never set back.
    bool isDataLoad = false;
    // The last load failed (bad row, unreadable reply, transport error): the start-up shows an error
    // and may start another load instead of waiting for isDataLoad. Cleared when a load starts.
    bool dataLoadFailed = false;
    std::string dataLoadError;
    // With dataLoadFailed: the server's document never came (no reply), so asking again may bring
    // it; otherwise it came and could not be read, and the same server would send it again.
    bool dataLoadLost = false;

    engine::Ref<engine::GameObject> topPanelObject;        // "AnchorCenter/TopPanel" of the screen root
    engine::Ref<engine::GameObject> connectionWaitObject;  // "AnchorCenter/ConnectionWait"
    bool clickBackKeyInStartScene = false;
    bool BackKeyWork = true;
    std::array<Color32, 5> NameTop{};  // equipment name gradient by tier - 1
    std::array<Color32, 5> NameBottom{};
    // Filled by the content-open calls; the list object itself lives as long as the holder.
    std::vector<r_content_open> refContentOpen;

    // The holder's first frame: keeps the screen awake, finds the screen-root panels, sets the
    // equipment name colours.
    void Start() override;
    // Asks the input to wake the back-key check in each frame that has Escape down.
    void Awake() override;
    // The back-key check: in each frame with Escape down, and every frame while the environment
    // stands in for the key.
    void Update() override;

    // The loader routine for a document: 23 steps, one a frame, the first as it starts. The tables
    // change only when the whole document has been read; a failure sets dataLoadFailed.
    engine::Routine GetInitRefData(std::string document);
    // The same loader as an object the caller steps itself (tools, benchmarks, tests).
    std::unique_ptr<MasterDataLoader> MakeLoader(std::string document);
    // The master-data document from the server ("api/Init/UpdateInitDataEX"), then the loader over it.
    // A transport error or an unreadable reply ends it with dataLoadFailed set and the tables unchanged
    // (dataLoadLost tells the two apart).
    engine::Routine GetInitRefData();

    // Refills refContentOpen from "api/Mission/GetRefContensOpenEX" and then calls `done`, if given;
    // a failed call changes nothing and does not call it.
    engine::Routine GetRefContensOpen(std::function<void()> done = {});

    // Refills refContentOpen from the "r_content_open" list of a reply. An unreadable list or row logs,
    // leaves the table as it was and returns false.
    bool SetContentOpen(const rows::Json& reply);

    // Re-translates every row that carries text keys (run after each load).
    void RefTranslation();
    // The same work in pieces, each over tables of its own, so that several may run at once: the
    // loader translates the tables it has read on its workers before it hands them over.
    static size_t TranslationPieces();
    static void TranslatePiece(MasterTables& tables, size_t piece);

    // Frames the player's nickname in gold in place of "[주인공]" in every dialogue line.
    void DialoguePlayerNickNameAdd(std::string_view nickname);

    // The per-frame back-key check against the outside state of `env`.
    BackKeyAction BackKeyCheck(const BackKeyEnvironment& env);
    // Filled by the scene and popup modules; the holder's Update runs the check with it. Handing it out
    // wakes the check, which goes back to rest on a frame where no stand-in key is set.
    BackKeyEnvironment& backKeyEnvironment() {
        RequestUpdate(true);
        return backKeyEnvironment_;
    }

    // The quit prompt's yes handler and the one way the client ends itself.
    void MoveQuit();
    void FinishGOS();

    // Loader hand-over: the new tables of a complete load (re-translated here unless `translated`
    // says the loader has done it), or the failure of one.
    void TakeMasterTables(std::unique_ptr<MasterTables> tables, bool translated = false);
    void MasterDataLoadFailed(const std::string& message);

  private:
    BackKeyEnvironment backKeyEnvironment_;
    engine::Input::ListenerId backKeyListener_ = 0;

    // Steps `loader` to its end, a step a frame at most, never waiting on its worker.
    engine::Routine RunLoader(MasterDataLoader& loader);

    // The tables of the load before the current one, so rows a screen still refers to outlive one
    // reload.
    std::unique_ptr<MasterTables> retired_;
    // The tables of the load before that, being freed on a worker: waited for before the next load
    // starts and when the holder goes, so no freeing outlives the holder or overlaps the next one.
    engine::JobHandle<void> freeing_;
    void WaitForFreeing();
};

// The master unit of `unit_id` in the holder's tables, or nullptr (no such row, or no running engine).
const r_unit* MasterUnit(int unit_id);
