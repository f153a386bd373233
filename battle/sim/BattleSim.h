// BattleSim: a battle from master data, owned units and a seed, on the engine's virtual clock, with no
// server and no screen object tree. The battle tests and the headless battle runner build their battles
// here, so both run the very classes the battle scene of the client runs.
//
//   battlesim::PrepareBattleWorld();                 // once per engine
//   battlesim::LoadMasterData(document);             // or rows put into InitGameManager by hand
//   battlesim::SetUpBattle(*InitGameManager::Ins()->AreaRow(1002), {1, 2});
//   battlesim::OpenBattleScene(/*autoSkill=*/true, /*seed=*/7);  // the set-up starts on the next frame
//   engine.RunUntil(battlesim::Decided, 3600);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"

class BattleSceneManager;
struct MasterTables;
namespace engine {
class Engine;
}

namespace battlesim {

// The services, text language, component classes and built-in figures a battle needs (the figures'
// clips carry the times the hits land on). Call on a running engine before the first battle.
void PrepareBattleWorld();

// Loads a whole master-data document; empty on success, else the loader's message.
std::string LoadMasterData(std::string document);

// Many battles on one master-data document (the runner's --count, the benchmarks): parse it once, then
// give each battle's engine its own copy of the parsed tables, already translated. The copy keeps one
// battle's changes to its rows out of the next.
std::shared_ptr<const MasterTables> CopyMasterTables();  // the current engine's tables
void UseMasterTables(const MasterTables& tables);        // into the current engine's holder
// The same for the files every battle reads (templates, built-in figures): read once for all the
// engines of the process while on; off drops them. Not for the client, whose one engine reads each once.
void ShareParsedFilesAcrossBattles(bool on);

// Many battles on one engine (the runner, the benchmarks): the world is what the engine holds before
// the first battle (services, classes, figures, templates, master tables) and is built once; ResetBattle
// destroys everything else a battle made and puts the clock back at its start, so the next battle
// starts as it would on a fresh engine.
class BattleWorld {
  public:
    // Takes the current engine's root objects as the world's.
    void KeepCurrentObjects();
    // Destroys every other root object and restarts the clock. Outside any battle's routines.
    void ResetBattle(engine::Engine& engine) const;

  private:
    std::vector<engine::Ref<engine::GameObject>> roots_;
};

// Fills the battle record for the area with a main deck of these owned unit uids (0 leaves a slot
// empty).
void SetUpBattle(const r_area& area, const std::vector<int>& deckUids);

// The battle controller on a bare root object, its context seeded with `seed` (none: the next of the
// program's battle seeds). With autoSkill the player's units choose for themselves (the set-up reads
// the stored switch, so it is stored too).
BattleSceneManager* OpenBattleScene(bool autoSkill, std::optional<std::uint32_t> seed);

// True once the open battle is decided (won or lost).
bool Decided();

}  // namespace battlesim
