// BattleStartAndEndCutScene: the overlay that stages the moments around a battle: the wave banner of
// an ordinary battle, the boss warning, the dungeon boss's portrait and roar, the arena versus screen
// and the defeat banner. Each start animation ends by telling the scene the game has started (the
// controls ignore presses until then); the end banner hands back through its callback. It decides nothing:
// which animation plays is the scene's choice (BattleSceneManager::OpeningCutScene).
//
// The wave banner, the boss warning and the dungeon boss run on game time (faster when sped up); the
// versus screen and the defeat banner on real time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

namespace engine {
class GameObject;
class UIPanel;
class UIWidget;
}  // namespace engine

class BattleUnitCtr;
class BattleUnitData;
class BattleView;

class BattleStartAndEndCutScene : public engine::Component {
  public:
    // The battle it stages (its camera, the arena season), handed in by the scene, and the scene's
    // answers: the game has started; the boss's opening is over (its music and skill panel follow).
    std::shared_ptr<const BattleView> battle;
    std::function<void()> onGameStart;
    std::function<void()> onBossOpeningDone;

    BattleStartAndEndCutScene();
    ~BattleStartAndEndCutScene() override;

    void Awake() override;
    // "dungeonBossTextureList": the boss portraits' texture names (each a boss's origin_id).
    void Deserialize(const nlohmann::json& fields) override;
    std::vector<std::string> dungeonBossTextureList;

    // The five animations; the caller starts them and may wait for them.
    engine::Routine BattleStartPlayN(int wave);
    engine::Routine BossBattleStartPlay();
    engine::Routine DungeonBossAppear(BattleUnitCtr* boss);
    engine::Routine ArenaStart();
    // Victory: back to rest and the callback at once. Defeat: the banner for 3 s, then the callback.
    engine::Routine DisplayBattleEnd(bool victory, std::function<void()> callback);
    // Fills the versus screen with the representative unit of each side.
    void ArenaSetting(const std::vector<const BattleUnitData*>& own,
                      const std::vector<const BattleUnitData*>& opponent);
    // Every part to its resting state; the overlay's own scale and position are left as they are.
    void ResetCutScene();

    engine::UIPanel* overlay() const { return overlay_; }
    engine::GameObject* part(std::string_view path) const;

    // The versus screen's own stream (the representative among equals): it never moves the battle's.
    engine::RandomSource& random() { return random_; }
    // The unit a side shows: the highest level, then the highest rarity, then a random one.
    const BattleUnitData* Representative(const std::vector<const BattleUnitData*>& side);

  private:
    // Gives the dungeon boss's portrait and its echo the texture of the boss's origin id.
    void SetDungeonBossTexture(const BattleUnitCtr* boss);
    void FillArenaSide(const BattleUnitData* unit, const char* side, engine::Vector3 at,
                       const std::string& nick, int tier);
    void RaiseGameStart();
    // The wave banner's moves at step `step` of its four.
    void StageWaveBanner(int step);

    engine::UIPanel* overlay_ = nullptr;
    engine::RandomSource random_{0x56455253u};
    // The parts the reset puts back, found at its first run: it runs at every battle's start and end,
    // and the overlay's tree keeps its shape.
    struct RestParts;
    std::unique_ptr<RestParts> rest_;
    const RestParts& Rest();
};
