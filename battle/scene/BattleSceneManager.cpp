// The battle scene controller: binding, the set-up of both sides and the unit objects of each field.
#include "battle/scene/BattleSceneManager.h"

#include "battle/presentation/BattleStartAndEndCutScene.h"

#include <algorithm>
#include <cstdlib>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/EffectManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

// Set before any code runs: the look-ups of every frame read it without a first-use check.
constinit engine::Ref<BattleSceneManager> cachedScene;

engine::Ref<BattleSceneManager>& Cached() {
    return cachedScene;
}

// How far left of their places CreatePlayerUnits puts the player units, so that RunToFormation has
// a way to run. The first slot stands at x -235 and starts at -235 - 700 = -935.
constexpr float kRunInOffset = 700.0f;

// Where a large boss's figure node ("Spine") stands under its unit object; none for other units.
std::optional<engine::Vector3> LargeBossFigurePlace(int originId, bool arena) {
    // Matched on the origin id. The arena flag changes the height of the first boss alone, and no
    // value means the figure stays where its prefab has it.
    switch (originId) {
        case 181211:
            return engine::Vector3{300, arena ? -480.0f : -650.0f, 0};
        case 181221:
            return engine::Vector3{0, -330, 0};
        case 181231:
            return engine::Vector3{180, -338, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace

BattleSceneManager::BattleSceneManager() {
    InstallSkillSide();
}
BattleSceneManager::~BattleSceneManager() = default;

// Reads the cache without searching or logging. A scene already marked for destruction counts as
// none, so callers during a scene change don't get hold of a dying battle.
BattleSceneManager* BattleSceneManager::Existing() {
    BattleSceneManager* m = Cached().get();
    return m && !m->destroyPending() ? m : nullptr;
}

// Tries the cache first, then a search of the scene, whose find is cached for the next call. Can
// return null: silently when no engine is running, with an error in the log when there is an
// engine but no battle scene. Use Existing where having no battle is a normal case.
BattleSceneManager* BattleSceneManager::Ins() {
    if (BattleSceneManager* m = Existing())
        return m;
    if (!engine::Engine::Current())
        return nullptr;
    if (auto* found = engine::GameObject::FindObjectOfType<BattleSceneManager>(true);
        found && !found->destroyPending()) {
        Cached() = found;
        return found;
    }
    SceneManager* scenes = SceneManager::Ins();
    engine::Debug::LogError((scenes ? scenes->s_currentScene : std::string()) +
                            " / 배틀씬이 아닌 곳에서는 호출했을 가능성이 있습니다..");
    return nullptr;
}

// Indexed by formation slot. CreatePlayerUnits fills the first four, and RunToFormation uses the
// same table as its goal, so a changed place moves the start and the end of the run together.
const std::array<engine::Vector3, 5>& BattleSceneManager::PlayerPositions() {
    static const std::array<engine::Vector3, 5> positions{
        engine::Vector3{-235, 350, 0}, engine::Vector3{-235, -180, 0}, engine::Vector3{-415, 85, 0},
        engine::Vector3{-415, -445, 0}, engine::Vector3{-1000, 0, 0}};
    return positions;
}

// The player places mirrored in x. CreateEnemyUnits clamps a unit's position to 0..4 before
// indexing, so the table must keep five entries.
const std::array<engine::Vector3, 5>& BattleSceneManager::EnemyPositions() {
    static const std::array<engine::Vector3, 5> positions{
        engine::Vector3{235, 350, 0}, engine::Vector3{235, -180, 0}, engine::Vector3{415, 85, 0},
        engine::Vector3{415, -445, 0}, engine::Vector3{1000, 0, 0}};
    return positions;
}

void BattleSceneManager::SetSeed(std::uint32_t seed) {
    context_.Seed(seed);
}

// The order matters. The cache and the current context come first, so that components woken or
// added while the scene is bound can find this battle. The seed is settled before
// SetList_ArenaOppnetUnitInfo or SpreadNpcRewards reads the context's randomness, and the units
// themselves are left to the set-up routine that Start begins.
void BattleSceneManager::Awake() {
    Cached() = this;
    SetCurrentBattleContext(&context_, this);
    PresentThisBattle();
    context_.field = &field_;
    // The seed is the one whoever opened the battle handed its context, else the next of the program's
    // battle seeds (never the wall clock); the context keeps it so that the battle can be replayed.
    if (!context_.seeded())
        SetSeed(NextBattleSeed());
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadBattleScenePrefab();
    BindScene();
    BindBattleScreen();
    isGameStart = false;
}

// Looks up the nodes of the scene tree by path, so a renamed node silently leaves its field null.
// The code that uses these fields checks for that. Only the unit root and the turn control are
// replaced when missing, since a battle cannot run without them.
void BattleSceneManager::BindScene() {
    engine::GameObject* root = gameObject();
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->ContrainUIRoot(root);
    // The mask keeps the shift within 0..31. An index of -1, for a layer name that is not known,
    // would otherwise be an undefined shift; here it becomes bit 31.
    guiLayerMask = 1 << (engine::LayerMask::NameToLayer("GUI") & 31);
    anchorTop = engine::kit::Child(root, "AnchorTop");
    anchorCenter = engine::kit::Child(root, "AnchorCenter");
    anchorBottom = engine::kit::Child(root, "AnchorBottom");
    if (anchorTop) {
        infoPanel = engine::kit::Child(anchorTop, "InfoPanel");
        // The panel starts invisible but active. InfoPanelEntrance sets the alpha back to 1 when
        // the panel slides in.
        if (infoPanel) {
            if (auto* panel = infoPanel->GetComponent<engine::UIPanel>())
                panel->SetAlpha(0);
        }
        goPauseButton = engine::kit::Child(anchorTop, "InfoPanel/TopLeft/PauseButton");
        goAutoButton = engine::kit::Child(anchorTop, "InfoPanel/TopRight/AutoButton");
        goSpeedButton = engine::kit::Child(anchorTop, "InfoPanel/TopRight/SpeedButton");
        goWave = engine::kit::Child(anchorTop, "InfoPanel/Wave");
        labelWave = engine::kit::Child(anchorTop, "InfoPanel/Wave/Label");
        goBossHp = engine::kit::Child(anchorTop, "BossHp");
        BossHpVar = engine::kit::Child(anchorTop, "BossHp/Hp");
        if (engine::GameObject* icons =
                engine::kit::Child(anchorTop, "BossSkillInfo/SkillInfoPanel/SkillIcon")) {
            // Binds three icons at most, fewer if the node has fewer children. The handler
            // receives the manager through WhileAlive instead of capturing this, because the
            // icon's listener can outlast the controller.
            for (int i = 0; i < 3 && i < icons->transform()->childCount(); ++i) {
                engine::GameObject* icon = icons->transform()->GetChild(i)->gameObject();
                spriteSkillIcon[static_cast<size_t>(i)] = icon;
                engine::UIEventListener::Get(icon)->onPress =
                    engine::kit::WhileAlive(this, [](BattleSceneManager* m, engine::GameObject* go,
                                                     bool pressed) { m->OnBossSkillIconPress(go, pressed); });
            }
        }
        goSkillExplain = engine::kit::Child(anchorTop, "SkillExplain");
    }
    if (anchorCenter) {
        spriteFieldBack = engine::kit::Child(anchorCenter, "BGPanel/field_BackSpr");
        blackBG = engine::kit::Child(anchorCenter, "BGPanel/BlackPanel/BlackSpr");
        bgEffectRoot = engine::kit::Child(anchorCenter, "BGPanel/Bg_Effect");
        if (bgEffectRoot) {
            // Background effects start hidden; UpdateBackground switches on the one that belongs
            // to the field.
            for (int i = 0; i < bgEffectRoot->transform()->childCount(); ++i)
                bgEffectRoot->transform()->GetChild(i)->gameObject()->SetActive(false);
        }
        curtain = engine::kit::Child(anchorCenter, "CurtainCall");
        if (curtain)
            curtain->SetActive(false);
        if (engine::GameObject* objRoot = engine::kit::Child(anchorCenter, "Battle_Obj"))
            battleObjRoot = objRoot->transform();
        goBattleLose = engine::kit::Child(anchorCenter, "BattleLose");
        goBattlePause = engine::kit::Child(anchorCenter, "BattlePause");
    }
    if (anchorBottom) {
        if (engine::GameObject* turn = engine::kit::Child(anchorBottom, "BattleTurnCtr")) {
            battleTurnCtr = turn->GetComponent<BattleTurnCtr>();
            if (!battleTurnCtr)
                battleTurnCtr = turn->AddComponent<BattleTurnCtr>();
        }
        goRepeatInfo = engine::kit::Child(anchorBottom, "BattleTurnCtr/RepeatInfo");
        if (engine::GameObject* practice = engine::kit::Child(anchorBottom, "BattleTurnCtr/GvePractice");
            practice && CurrentAreaType() == AreaType::GUILDBOSS) {
            // The practice mark shows in a guild boss battle whose gve_challenge is 0. Without
            // battle data it is hidden, and in other areas the node is left as the scene has it.
            BattleDataManager* data = BattleDataManager::Ins();
            practice->SetActive(data && data->gve_challenge == 0);
        }
        labelRepeatInfo = engine::kit::Child(anchorBottom, "BattleTurnCtr/RepeatInfo/Label");
    }
    // A scene without the object tree still battles: the units hang under the controller and the
    // turn control lives on its own object.
    if (!battleObjRoot)
        battleObjRoot = transform();
    if (!battleTurnCtr)
        battleTurnCtr =
            engine::GameObject::Create("BattleTurnCtr", transform())->AddComponent<BattleTurnCtr>();
    // Must come after the fallback above, which makes sure that there is a turn control to hand
    // the battle to.
    HandTurnControlTheBattle();
    if (engine::GameObject* cam = engine::kit::Child(root, "BattleCamera"))
        battleCamera = cam->GetComponent<engine::Camera>();
    if (engine::GameObject* cam = engine::kit::Child(root, "UICamera"))
        uiCamera = cam->GetComponent<engine::Camera>();
}

void BattleSceneManager::Start() {
    StartCoroutine("SetUpRoutine", SetUpRoutine());
}

void BattleSceneManager::OnDestroy() {
    // A new battle scene may have cached itself in its Awake before this one is destroyed.
    // Clearing without the check would wipe the newer scene's entry.
    if (Cached().get() == this)
        Cached() = nullptr;
    StopPresenting();
    // Its context goes out of play with it: CurrentBattleContext reads a destroyed owner as none.
}

// Without battle data the area reads as TUTORIAL, so the special cases for arena and guild boss
// stay off.
AreaType BattleSceneManager::CurrentAreaType() const {
    BattleDataManager* data = BattleDataManager::Ins();
    return data ? data->CurrentAreaType() : AreaType::TUTORIAL;
}

int BattleSceneManager::FieldCount() const {
    BattleDataManager* data = BattleDataManager::Ins();
    return data ? static_cast<int>(data->battleFieldList.size()) : 0;
}

// The current field counts from 1 and the data list from 0, so field 2 reads entry 1. During
// set-up the field is 0, which gives -1 and answers false. One boss among the enemies is enough,
// while an arena battle does not count as a boss field whatever its units are.
bool BattleSceneManager::IsBossField() const {
    if (CurrentAreaType() == AreaType::ARENA)
        return false;
    const int f = fieldCurrent - 1;
    if (f < 0 || f >= static_cast<int>(enemyFieldDataList.size()))
        return false;
    for (const auto& d : enemyFieldDataList[static_cast<size_t>(f)])
        if (d && d->master_unit && d->master_unit->is_boss == 1)
            return true;
    return false;
}

// --- data of the two sides ---

void BattleSceneManager::SetList_PlayerUnitInfo() {
    // The index in this list is the formation slot. A slot without a unit gets a null entry
    // instead of being skipped, because CreatePlayerUnits picks the place by index: with the
    // second slot empty, the third unit must still stand in the third place.
    playerUnitDataList.clear();
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data)
        return;
    // The fixed-team area ignores the player's deck and builds its units from the master table.
    // The position moves on even when a master row is missing, so the units after it keep their
    // slots.
    if (data->battleArea && data->battleArea->area_id == FixedTeamArea) {
        int position = 0;
        for (int unitId : FixedTeamUnits) {
            const r_unit* master = MasterUnit(unitId);
            if (!master) {
                playerUnitDataList.push_back(nullptr);
            } else {
                playerUnitDataList.push_back(std::make_shared<BattleUnitData>(
                    p_unit(*master), static_cast<FormationPosition>(position)));
            }
            ++position;
        }
        return;
    }
    // The arena has a deck of its own. With no deck the list stays empty, which CreatePlayerUnits
    // treats as four empty slots.
    const std::optional<p_deck>& deck =
        CurrentAreaType() == AreaType::ARENA ? data->arenaUserDeck : data->battleMainDeck;
    if (!deck)
        return;
    UnitDataManager* units = UnitDataManager::Ins();
    for (size_t a = 0; a < deck->slot.size(); ++a) {
        // A slot value of 0 means nobody is placed there. A value that matches no owned unit is
        // treated in the same way.
        const p_unit* owned = units && deck->slot[a] != 0 ? units->GetUnitData(deck->slot[a]) : nullptr;
        playerUnitDataList.push_back(
            owned ? std::make_shared<BattleUnitData>(*owned, static_cast<FormationPosition>(a)) : nullptr);
    }
}

// Builds a team from five set unit ids, taking the first owned unit with each id. An id the player
// does not own leaves a null entry, so the positions of the others hold.
void BattleSceneManager::SetList_PlayerUnitInfo_TEMP() {
    playerUnitDataList.clear();
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    int position = 0;
    for (int unitId : {116007, 116010, 116015, 116019, 116018}) {
        const p_unit* found = nullptr;
        for (const p_unit& u : units->p_Unit_List)
            if (u.unit_id == unitId) {
                found = &u;
                break;
            }
        playerUnitDataList.push_back(
            found ? std::make_shared<BattleUnitData>(*found, static_cast<FormationPosition>(position))
                  : nullptr);
        ++position;
    }
}

// Makes one wave per field, in the order of the battle's field list. SpreadNpcRewards and
// CreateEnemyUnits read both lists with the same index, so a field must not be left out even when
// it has no enemies. Each wave has four entries, null where nobody stands.
void BattleSceneManager::SetList_EnemyUnitInfo() {
    enemyFieldDataList.clear();
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data)
        return;
    // The row is bound by reference because its address is passed on to the unit data below; a
    // copy would hand out the address of a loop variable.
    for (const r_field& field : data->battleFieldList) {
        UnitDataList wave;
        for (size_t b = 0; b < 4; ++b) {
            // 0 is an empty position: no look-up (a miss would look through the whole unit table).
            const int npc = field.field_npcs[b];
            const r_unit* master = npc != 0 ? MasterUnit(npc) : nullptr;
            if (!master) {
                wave.push_back(nullptr);
                continue;
            }
            auto d = std::make_shared<BattleUnitData>(*master, static_cast<FormationPosition>(b), &field);
            d->level = field.field_npc_levels[b];
            // The side set here later decides the size of the figure and whether the guild boss
            // values apply.
            d->unit_side = master->is_boss == 1 ? UnitSide::BOSS : UnitSide::NPC;
            wave.push_back(std::move(d));
        }
        enemyFieldDataList.push_back(std::move(wave));
    }
    SpreadNpcRewards();
}

// An arena battle has a single wave, built from the opponent's deck and the opponent's own unit
// list. The player list must be set before this runs, since the opening cut scene is given both
// teams here.
void BattleSceneManager::SetList_ArenaOppnetUnitInfo() {
    enemyFieldDataList.clear();
    BattleDataManager* data = BattleDataManager::Ins();
    UnitDataList wave;
    if (data && data->arenaOpponetDeck) {
        for (size_t b = 0; b < 4; ++b) {
            const int uid = data->arenaOpponetDeck->slot[b];
            const p_unit* owned = nullptr;
            for (const p_unit& u : data->arenaOppnetUnitList)
                if (uid != 0 && u.unit_uid == uid) {
                    owned = &u;
                    break;
                }
            // A deck entry that names an unknown unit is logged and then left empty, so the battle
            // goes on with one opponent fewer.
            if (uid != 0 && !owned) {
                engine::Debug::LogError("BattleSceneManager: the arena deck names unit " +
                                        std::to_string(uid) + " that the opponent does not own");
            }
            if (!owned) {
                wave.push_back(nullptr);
                continue;
            }
            auto d = std::make_shared<BattleUnitData>(*owned, static_cast<FormationPosition>(b));
            d->unit_side = UnitSide::NPC;
            wave.push_back(std::move(d));
        }
    }
    // The wave is added even when there is no opponent deck. The cut scene below reads the last
    // wave, and reading it from an empty list would be undefined.
    enemyFieldDataList.push_back(std::move(wave));
    if (StartEndCutScene()) {
        // These pointers are borrowed from the two data lists, which keep ownership. Empty slots
        // go in as null, so the index still tells the slot.
        std::vector<const BattleUnitData*> own, opponent;
        for (const auto& d : playerUnitDataList)
            own.push_back(d.get());
        for (const auto& d : enemyFieldDataList.back())
            opponent.push_back(d.get());
        // The cut scene draws from its own generator. Its seed is derived from the battle's, so
        // the same battle repeats the same scene, while its draws leave the battle's own sequence
        // where it was.
        startEndCutScene->random().Seed(context_.seed() ^ 0x56455253u);
        startEndCutScene->ArenaSetting(own, opponent);
    }
}

// Deals the rewards to random enemies across the fields: it lists the enemies with their field
// ids, shuffles that list and gives the first reward to the first enemy, and so on. An enemy gets
// at most one reward in the dealing.
void BattleSceneManager::SpreadNpcRewards() {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data || data->battle_npc_reward_List.empty())
        return;
    struct Pair {
        int fieldId;
        std::shared_ptr<BattleUnitData> data;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < enemyFieldDataList.size() && i < data->battleFieldList.size(); ++i)
        for (const auto& d : enemyFieldDataList[i])
            if (d)
                pairs.push_back({data->battleFieldList[i].field_id, d});
    if (pairs.empty())
        return;
    // Each round moves one random entry to the end: A, B, C with pick 0 becomes B, C, A. The
    // rounds draw from the battle's generator, so another count would shift every later draw and a
    // stored seed would no longer give the same battle. The pick is used as an index, so the range
    // must exclude its upper end.
    for (int n = 0; n < 100; ++n) {
        const int pick = context_.random().Range(0, static_cast<int>(pairs.size()));
        Pair moved = pairs[static_cast<size_t>(pick)];
        pairs.erase(pairs.begin() + pick);
        pairs.push_back(std::move(moved));
    }
    // The positions are kept beside the reward list, index for index, for NpcRewardFor. With more
    // rewards than enemies the dealing stops at the last enemy, and the remaining rewards keep the
    // field and slot they came with.
    npcRewardPositions_.clear();
    for (size_t i = 0; i < data->battle_npc_reward_List.size() && i < pairs.size(); ++i) {
        data->battle_npc_reward_List[i].field_id = pairs[i].fieldId;
        data->battle_npc_reward_List[i].npc_unit_id = pairs[i].data->unit_id;
        npcRewardPositions_.push_back(static_cast<int>(pairs[i].data->position));
    }
}

// Finds the reward an enemy carries, or null. The result points into the battle data's reward list
// and is valid as long as that list is not changed.
const npc_reward* BattleSceneManager::NpcRewardFor(int fieldId, int position) const {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data)
        return nullptr;
    const auto& rewards = data->battle_npc_reward_List;
    // A dealt entry goes to the slot it was dealt to: its npc_num still names the slot the server
    // wrote, which the dealing does not follow, so a match on it alone would leave rewards on no enemy.
    for (size_t i = 0; i < rewards.size() && i < npcRewardPositions_.size(); ++i)
        if (rewards[i].field_id == fieldId && npcRewardPositions_[i] == position)
            return &rewards[i];
    // Rewards beyond the dealt ones are matched by the slot written in them. With five rewards and
    // three enemies, entries 0 to 2 are matched by dealt position above and entries 3 and 4 here.
    for (size_t i = npcRewardPositions_.size(); i < rewards.size(); ++i)
        if (rewards[i].field_id == fieldId && rewards[i].npc_num == position)
            return &rewards[i];
    return nullptr;
}

// --- unit objects ---

BattleUnitCtr* BattleSceneManager::MakeUnitObject(const BattleUnitData& data, const engine::Vector3& position,
                                                  bool player) {
    // Makes the bare unit object, from the prefab if it is loaded and otherwise as an empty object
    // with the same component. The caller still has to run Init, dress the figure and call
    // SetUnit, in that order.
    PrefabManager* prefabs = PrefabManager::Ins();
    engine::GameObject* go = nullptr;
    if (prefabs && prefabs->PF_BattleUnit) {
        go = engine::Instantiate(*prefabs->PF_BattleUnit, battleObjRoot, position, engine::Vector3::one);
    } else {
        go = engine::GameObject::Create("PF_BattleUnit(Clone)", battleObjRoot);
        go->transform()->SetLocalPosition(position);
    }
    go->SetTag(player ? "Players" : "Enemies");
    BattleUnitCtr* unit = go->GetComponent<BattleUnitCtr>();
    if (!unit)
        unit = go->AddComponent<BattleUnitCtr>();
    // The context goes in before the caller's Init and SetUnit, so that the unit already belongs
    // to this battle when they run.
    unit->SetContext(&context_, this);
    (void)data;
    return unit;
}

// Chooses the target of a normal attack and starts the attack on the attacker's own coroutine.
// With nobody left to hit, finish is called at once, so that whoever asked does not wait for an
// attack that won't start.
void BattleSceneManager::RequestNormalAttack(BattleUnitCtr* attacker, Action finish,
                                             BattleUnitCtr* preferred) {
    if (!attacker)
        return;
    // A side other than PLAYER is treated as an enemy, so a BOSS attacks the players just as an
    // NPC does.
    const UnitSide other = attacker->unit.unit_side == UnitSide::PLAYER ? UnitSide::NPC : UnitSide::PLAYER;
    std::vector<BattleUnitCtr*> candidates;
    for (BattleUnitCtr* u : other == UnitSide::PLAYER ? battleUnitCtrList_Player : battleUnitCtrList_Enemy)
        if (u && u->unit.hp > 0)
            candidates.push_back(u);
    if (candidates.empty()) {
        if (finish)
            finish();
        return;
    }
    // A provoker takes the place of the random choice, and a preferred target overrides both. The
    // random number is drawn whenever nobody provokes, even if a preferred target then replaces
    // the result; skipping it would shift the battle's later draws.
    BattleUnitCtr* provoker = attacker->GetProvocationBUC();
    BattleUnitCtr* target = provoker;
    if (!target)
        target =
            candidates[static_cast<size_t>(context_.random().Range(0, static_cast<int>(candidates.size())))];
    if (preferred)
        target = preferred;
    // Under provocation no other unit may step in for the target. Otherwise SacrificeStandIn gets
    // the final say, also over a preferred target.
    if (!provoker)
        target = BattleUnitCtr::SacrificeStandIn(candidates, target);
    attacker->StartCoroutine(attacker->OnAttack(target, DamageCalculate_NomalAttack(attacker, target)));
}

// Enemies are asked for as NPC, and the answer includes bosses, since both stand in the enemy
// list. BOSS as the argument gives an empty list.
std::vector<BattleUnitCtr*> BattleSceneManager::LivingUnits(UnitSide side) const {
    std::vector<BattleUnitCtr*> out;
    if (side != UnitSide::PLAYER && side != UnitSide::NPC)
        return out;
    for (BattleUnitCtr* u : side == UnitSide::PLAYER ? battleUnitCtrList_Player : battleUnitCtrList_Enemy)
        if (u && !u->unit.is_dead)
            out.push_back(u);
    return out;
}

// Makes the four player slots, with a null entry for an empty one so that index and slot stay the
// same. The units are left off to the side; RunToFormation brings them in.
void BattleSceneManager::CreatePlayerUnits() {
    battleUnitCtrList_Main.clear();
    auto callback = engine::kit::WhileAlive(
        this, [](BattleSceneManager* m, BattleUnitCtr* attacker, Action finish, BattleUnitCtr* target) {
            m->RequestNormalAttack(attacker, std::move(finish), target);
        });
    for (size_t i = 0; i < 4; ++i) {
        const std::shared_ptr<BattleUnitData> data =
            i < playerUnitDataList.size() ? playerUnitDataList[i] : nullptr;
        if (!data) {
            battleUnitCtrList_Main.push_back(nullptr);
            continue;
        }
        BattleUnitCtr* unit = MakeUnitObject(*data, PlayerPositions()[i], true);
        unit->Init(nullptr);
        battleUnitCtrList_Main.push_back(unit);
        if (auto* figure = unit->GetComponentInChildren<SpineUnitCtr>(true); figure && data->owned_unit) {
            figure->SetSpineUnit(*data->owned_unit, "BattleUnit", 0.45f, "", true, 50);
            unit->skAni = figure->animation();
        }
        // The side is changed on a copy, so the set-up list, which the scene may read again, stays
        // as it was built.
        BattleUnitData copy = *data;
        copy.unit_side = UnitSide::PLAYER;
        unit->SetUnit(callback, copy);
        // Shifted after the unit is fully set up and relative to where it then stands.
        // RunToFormation moves to the absolute places, so the shift does not need to be undone.
        unit->transform()->SetLocalPosition(unit->transform()->localPosition() +
                                            engine::Vector3{-kRunInOffset, 0, 0});
    }
    // Both lists point to the same unit objects; neither holds units of its own.
    battleUnitCtrList_Player = battleUnitCtrList_Main;
}

// The list is cleared together with the objects, as its raw pointers would otherwise outlive them.
void BattleSceneManager::DestroyEnemies() {
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            engine::Object::Destroy(u->gameObject());
    battleUnitCtrList_Enemy.clear();
}

// Replaces the enemies of the last field with those of the current one. The old ones go first, so
// a field number without data leaves the enemy side empty instead of keeping the previous wave.
void BattleSceneManager::CreateEnemyUnits() {
    DestroyEnemies();
    const int f = fieldCurrent - 1;
    if (f < 0 || f >= static_cast<int>(enemyFieldDataList.size()))
        return;
    BattleDataManager* battle = BattleDataManager::Ins();
    const bool arena = CurrentAreaType() == AreaType::ARENA;
    const bool guildBoss = CurrentAreaType() == AreaType::GUILDBOSS;
    const int fieldId = battle && f < static_cast<int>(battle->battleFieldList.size())
                            ? battle->battleFieldList[static_cast<size_t>(f)].field_id
                            : 0;
    auto callback = engine::kit::WhileAlive(
        this, [](BattleSceneManager* m, BattleUnitCtr* attacker, Action finish, BattleUnitCtr* target) {
            m->RequestNormalAttack(attacker, std::move(finish), target);
        });
    for (const auto& data : enemyFieldDataList[static_cast<size_t>(f)]) {
        if (!data) {
            battleUnitCtrList_Enemy.push_back(nullptr);
            continue;
        }
        // Clamped because the position comes from data and indexes a table of five places.
        const auto pos = static_cast<size_t>(std::clamp(static_cast<int>(data->position), 0, 4));
        BattleUnitCtr* unit = MakeUnitObject(*data, EnemyPositions()[pos], false);
        battleUnitCtrList_Enemy.push_back(unit);
        BattleUnitData copy = *data;
        // The checks on origin id come before the check on the side, so a large boss gets its own
        // size although its side may be BOSS: 181231 gets 0.675, not 0.54. In a guild boss battle
        // 0.525 replaces whatever was chosen here.
        float scale = 0.45f;
        if (copy.origin_id == 181211 || copy.origin_id == 181221)
            scale = 0.375f;
        else if (copy.origin_id == 181231)
            scale = 0.675f;
        else if (copy.unit_side == UnitSide::BOSS)
            scale = 0.54f;
        // The three large bosses stand their figures off the slot, each as its art is drawn; a guild
        // boss keeps its figure on the slot.
        const std::optional<engine::Vector3> at = guildBoss && copy.unit_side == UnitSide::BOSS
                                                      ? std::nullopt
                                                      : LargeBossFigurePlace(copy.origin_id, arena);
        if (at) {
            if (engine::GameObject* spine = engine::kit::Child(unit->gameObject(), "Spine"))
                spine->transform()->SetLocalPosition(*at);
        }
        SpineUnitCtr* figure = unit->GetComponentInChildren<SpineUnitCtr>(true);
        // Arena opponents are shown from the owned unit and carry no reward. Other enemies are
        // shown from their master row and may carry one.
        if (arena) {
            unit->Init(nullptr);
            if (figure && copy.owned_unit)
                figure->SetSpineUnit(*copy.owned_unit, "BattleUnit", scale, "", false, 50);
        } else {
            unit->Init(NpcRewardFor(fieldId, static_cast<int>(copy.position)));
            if (guildBoss && copy.unit_side == UnitSide::BOSS) {
                scale = 0.525f;
                // Applied to the copy and before SetUnit. On the shared data the rates would be
                // multiplied in again each time the field's units are made, and after SetUnit the
                // unit would already have received the old values.
                ApplyGuildBoss(copy);
            }
            if (figure && copy.master_unit) {
                // The figure gets a temporary unit made from the master row. It takes the origin
                // id from the battle data, which is also the id that chose the size and place
                // above.
                p_unit shown = p_unit(*copy.master_unit);
                shown.origin_id = copy.origin_id;
                shown.link = 0;
                figure->SetSpineUnit(shown, "BattleUnit", scale, "", false, 50);
            }
        }
        if (figure)
            unit->skAni = figure->animation();
        // Comes last, when the figure's animation is known and the copy holds its final values.
        unit->SetUnit(callback, copy);
    }
}

// Puts the running state of the guild boss over its table values, so the fight goes on from the HP
// that is left. If the state is not available, the data stays as it came from the master row.
void BattleSceneManager::ApplyGuildBoss(BattleUnitData& data) const {
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle || !battle->guildBossNow)
        return;
    const std::optional<GuildBossNow> now = battle->guildBossNow();
    if (!now)
        return;
    data.max_hp = now->max_hp;
    data.hp = now->remain_hp;
    // A maximum of 0 gives a ratio of 0 instead of a division by zero.
    data.hp_ratio = now->max_hp > 0 ? now->remain_hp / now->max_hp : 0;
    InitGameManager* tables = InitGameManager::Ins();
    if (!tables || tables->data_r_guild_boss_stat_up_list.empty())
        return;
    // The last row is the default for a round without a row of its own. With rows for rounds 1 to
    // 10, round 14 uses the row that stands last in the table. The check for an empty table above
    // makes this access valid.
    const r_guild_boss_stat_up* row = &tables->data_r_guild_boss_stat_up_list.back();
    for (const auto& r : tables->data_r_guild_boss_stat_up_list)
        if (r.appear_count == now->boss_round) {
            row = &r;
            break;
        }
    data.attack *= row->boss_atk_rate;
    data.defence *= row->boss_def_rate;
}

// Replaces the enemies in the first two positions with two new units of the given id. If the id
// has no master row, the error is logged and the field stays as it was.
void BattleSceneManager::BattleUnitSettingForSkill(int unitId, int level) {
    const r_unit* master = MasterUnit(unitId);
    if (!master) {
        engine::Debug::LogError("BattleSceneManager: no unit row " + std::to_string(unitId) +
                                " for reinforcements");
        return;
    }
    // Survivors keep their order and the newcomers are added behind them, so first, second, third,
    // fourth becomes third, fourth, new first, new second. After this the index in the enemy list
    // no longer tells the position; use the unit's own position instead.
    std::vector<BattleUnitCtr*> kept;
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy) {
        if (u && (u->unit.position == FormationPosition::POS_1ST ||
                  u->unit.position == FormationPosition::POS_2ND)) {
            engine::Object::Destroy(u->gameObject());
            continue;
        }
        kept.push_back(u);
    }
    battleUnitCtrList_Enemy = std::move(kept);
    auto callback = engine::kit::WhileAlive(
        this, [](BattleSceneManager* m, BattleUnitCtr* attacker, Action finish, BattleUnitCtr* target) {
            m->RequestNormalAttack(attacker, std::move(finish), target);
        });
    for (int slot = 0; slot < 2; ++slot) {
        BattleUnitData data(*master, static_cast<FormationPosition>(slot), nullptr);
        data.unit_side = UnitSide::NPC;
        // A level of 0 counts as level 1.
        data.level = level == 0 ? 1 : level;
        BattleUnitCtr* unit = MakeUnitObject(data, EnemyPositions()[static_cast<size_t>(slot)], false);
        unit->Init(nullptr);
        if (auto* figure = unit->GetComponentInChildren<SpineUnitCtr>(true)) {
            p_unit shown = p_unit(*master);
            shown.link = 0;
            figure->SetSpineUnit(shown, "BattleUnit", 0.45f, "", false, 50);
            unit->skAni = figure->animation();
        }
        unit->SetUnit(callback, data);
        // Enemies of a normal field are set idle by RunToFormation. These units join in mid-field,
        // so they are set idle here.
        unit->SetUnitAnimation(UnitAnimationType::IDLE, true);
        battleUnitCtrList_Enemy.push_back(unit);
    }
    // The newcomers take turns and the removed enemies stop taking them; the battle's turn count goes on
    // (the berserk stages read it).
    if (battleTurnCtr) {
        battleTurnCtr->RefreshTurnUnits();
        battleTurnCtr->MoveTurnLineIcon();
    }
}

// Works as a switch and keeps at most one enemy aimed. Aiming at A and then at B moves the aim to
// B; aiming at B again clears it, and no enemy is aimed.
void BattleSceneManager::Aimming(const BattleUnitData& data) {
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy) {
        if (!u || u->unit.position != data.position)
            continue;
        if (u->unit.is_aimed) {
            u->unit.is_aimed = false;
        } else {
            for (BattleUnitCtr* other : battleUnitCtrList_Enemy)
                if (other)
                    other->unit.is_aimed = false;
            u->unit.is_aimed = true;
        }
    }
}

// Clears the aim when it rests on the given position. If an enemy in another position is aimed,
// nothing changes: with the aim on the third enemy, a call for the second leaves it there.
void BattleSceneManager::UnTargetting(FormationPosition position) {
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u && u->unit.position != position && u->unit.is_aimed)
            return;
    for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
        if (u)
            u->unit.is_aimed = false;
}

// --- small steps of the set-up and the field start ---

void BattleSceneManager::SetWaveLabel() {
    // On the second of three fields the label reads 2/3. Arena and guild boss battles hide the
    // wave display below, whatever the label says.
    if (labelWave) {
        if (auto* label = labelWave->GetComponent<engine::UILabel>())
            label->SetText(std::to_string(fieldCurrent) + "/" + std::to_string(FieldCount()));
    }
    const AreaType area = CurrentAreaType();
    if (goWave && (area == AreaType::GUILDBOSS || area == AreaType::ARENA))
        goWave->SetActive(false);
}

// Sets the picture and effect of the current field. The field's own background comes first, and a
// 0 there falls back to the area's image.
void BattleSceneManager::UpdateBackground() {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data)
        return;
    const int f = fieldCurrent - 1;
    int id = f >= 0 && f < static_cast<int>(data->battleFieldList.size())
                 ? data->battleFieldList[static_cast<size_t>(f)].field_bg
                 : 0;
    if (id == 0 && data->battleArea)
        id = data->battleArea->image_id;
    // Fields that share a background stop here, which spares the loading and leaves the running
    // effect untouched.
    if (id == backgroundId)
        return;
    backgroundId = id;
    SceneManager* scenes = SceneManager::Ins();
    engine::UISprite* sprite = spriteFieldBack ? spriteFieldBack->GetComponent<engine::UISprite>() : nullptr;
    if (scenes && sprite) {
        scenes->LoadSpriteBG(1, "BattleBackground", std::to_string(id), sprite);
        sprite->MakePixelPerfect();
        // 1440 wide, the picture's aspect kept.
        if (sprite->width() > 0)
            sprite->SetHeight(sprite->height() * 1440 / sprite->width());
        // The width is set after the height, because the height is worked out from the picture's
        // own width. A 1280 by 720 picture gets 720 * 1440 / 1280 = 810; with the width set first
        // it would stay 720 high and look stretched.
        sprite->SetWidth(1440);
        spriteFieldBack->transform()->SetLocalPosition({0, 30, 0});
    }
    // The same factor goes to the picture and to its effect, so the two keep matching on screens
    // wider than the best ratio.
    const float scale = scenes && scenes->screenRatio > scenes->bestRatio ? 1.2f : 1.0f;
    if (scenes && sprite)
        spriteFieldBack->transform()->SetLocalScale({scale, scale, scale});
    if (!bgEffectRoot)
        return;
    // Effects of earlier fields stay under this root, so they are hidden before the new one is
    // shown. A background without an effect ends just below with none visible.
    for (int i = 0; i < bgEffectRoot->transform()->childCount(); ++i)
        bgEffectRoot->transform()->GetChild(i)->gameObject()->SetActive(false);
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    engine::GameObject* effect = prefabs ? prefabs->LoadBgEffectprefab(id) : nullptr;
    if (!effect)
        return;
    effect->transform()->SetParent(bgEffectRoot->transform(), false);
    effect->transform()->SetLocalPosition(engine::Vector3::zero);
    effect->transform()->SetLocalScale({scale, scale, scale});
    if (EffectManager* effects = EffectManager::Ins())
        effects->EffectTimeScale(effect, false);
    // Switched on last, so the effect is not seen before it has its place, size and speed.
    effect->SetActive(true);
}

// A field number without a row changes nothing, so the music that is playing goes on.
void BattleSceneManager::PlayFieldMusic() {
    BattleDataManager* data = BattleDataManager::Ins();
    const int f = fieldCurrent - 1;
    if (data && f >= 0 && f < static_cast<int>(data->battleFieldList.size()))
        SetSound(data->battleFieldList[static_cast<size_t>(f)].field_sound);
}

// Besides showing the counter this also advances it, so it must run once per battle; a second call
// would count the same battle twice. At 2 of 10 played, the call shows 3/10.
void BattleSceneManager::ShowRepeatInfo() {
    if (goRepeatInfo)
        goRepeatInfo->SetActive(false);
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data || !data->isRepeat)
        return;
    if (goRepeatInfo)
        goRepeatInfo->SetActive(true);
    // Counted before the label is looked up, so the repeat count stays right even in a scene
    // without the label.
    data->curRepeatCount += 1;
    if (labelRepeatInfo) {
        if (auto* label = labelRepeatInfo->GetComponent<engine::UILabel>())
            label->SetText("[C9B431]" + std::to_string(data->curRepeatCount) + "[-]/" +
                           std::to_string(data->maxRepeatCount));
    }
}

// Switches the button's collider and not the object, so the button stays visible but takes no
// presses.
void BattleSceneManager::SetPauseButtonEnabled(bool enabled) {
    if (!goPauseButton)
        return;
    if (auto* collider = goPauseButton->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(enabled);
}

// In the arena and against the guild boss the pause window offers no restart. The two buttons that
// remain are set at equal distances left and right of the centre, 150 in the arena and 127.5 for
// the guild boss. Other areas keep the layout of the scene.
void BattleSceneManager::ApplyControlLayout() {
    const AreaType area = CurrentAreaType();
    if (area != AreaType::ARENA && area != AreaType::GUILDBOSS)
        return;
    if (!goBattlePause)
        return;
    engine::GameObject* restart = engine::kit::Child(goBattlePause, "BackSprite/buttonReStart");
    engine::GameObject* back = engine::kit::Child(goBattlePause, "BackSprite/buttonReturn");
    engine::GameObject* exit = engine::kit::Child(goBattlePause, "BackSprite/buttonExit");
    if (restart)
        restart->SetActive(false);
    const float x = area == AreaType::ARENA ? 150.0f : 127.5f;
    if (back)
        back->transform()->SetLocalPosition({-x, -165, 0});
    if (exit)
        exit->transform()->SetLocalPosition({x, -165, 0});
    if (area == AreaType::ARENA && anchorTop) {
        if (engine::GameObject* box = engine::kit::Child(anchorTop, "InfoPanel/TopRight/boxBG"))
            box->SetActive(false);
    }
}

// --- the boss skill explanation (press and hold a boss skill icon) ---

void BattleSceneManager::OnBossSkillIconPress(engine::GameObject* icon, bool pressed) {
    // Stops a wait still running from an earlier press, on press as well as on release. Otherwise
    // a short tap followed by a press on another icon could open the explanation of the first.
    skillExplainRoutine.Stop();
    if (!pressed) {
        isSkillExplainHeld = false;
        if (goSkillExplain)
            goSkillExplain->SetActive(false);
        return;
    }
    isSkillExplainHeld = true;
    skillExplainRoutine = StartCoroutine(ShowSkillExplainLater(icon));
}

// Opens the panel after the icon was held for half a second. The conditions are tested after the
// wait, since the hold may have ended meanwhile, and the text is filled in before the panel
// appears, so the previous skill is not seen for a moment.
engine::Routine BattleSceneManager::ShowSkillExplainLater(engine::GameObject* icon) {
    co_await engine::WaitForSeconds{0.5f};
    if (!isSkillExplainHeld || !goSkillExplain || !icon)
        co_return;
    FillSkillExplain(icon);
    goSkillExplain->SetActive(true);
}

void BattleSceneManager::FillSkillExplain(engine::GameObject* icon) {
    auto* sprite = icon->GetComponent<engine::UISprite>();
    // The skill id is read from the name of the icon's sprite, so the boss icons must carry
    // sprites named after their skill ids. A name that does not start with a number gives 0.
    const int skillId = sprite ? std::atoi(sprite->spriteName().c_str()) : 0;
    InitGameManager* tables = InitGameManager::Ins();
    const r_skill* skill = tables ? tables->SkillRow(skillId) : nullptr;
    auto setLabel = [this](std::string_view path, const std::string& text) {
        if (engine::GameObject* go = engine::kit::Child(goSkillExplain, path))
            if (auto* label = go->GetComponent<engine::UILabel>())
                label->SetText(text);
    };
    if (!skill)
        return;
    // The panel describes the first level row of the skill. It can be null when the skill has no
    // levels, so the reads below check it.
    const r_skill_level* level = skill->levels.empty() ? nullptr : skill->levels.front().get();
    setLabel("Label1", "[f3f2ff]" + TextTranslator::GetText(skill->skill_name_tk));
    // A cool time of 0 marks a passive skill; otherwise the label shows the number followed by its
    // translated unit.
    if (level && level->cool_time == 0)
        setLabel("Label3", "[1bafe6]" + TextTranslator::GetText("PASSIVE"));
    else
        setLabel("Label3", "[1bafe6]" + std::to_string(level ? level->cool_time : 0) +
                               TextTranslator::GetText("CARDINVEN_SKILL_SECONE"));
    setLabel("Label2", "[2c3242]" + Common::GetSkillExplanation(*skill));
    bool anyBuff = false;
    std::vector<int> shown;
    const std::shared_ptr<r_buff> buffs[] = {level ? level->buff1 : nullptr, level ? level->buff2 : nullptr,
                                             level ? level->buff3 : nullptr};
    // Same order as the buffs above: the index k below picks the id, the buff row and the panel
    // row together.
    const int ids[] = {level ? level->buff1_id : 0, level ? level->buff2_id : 0, level ? level->buff3_id : 0};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* row = engine::kit::Child(goSkillExplain, "Buff" + std::to_string(k + 1));
        // A buff that the skill applies twice is listed once. With ids 5, 5 and 7, rows 1 and 3
        // are shown and row 2 is hidden; the rows do not move up to close the gap.
        const bool show = ids[k] > 0 && std::find(shown.begin(), shown.end(), ids[k]) == shown.end();
        if (row)
            row->SetActive(show);
        if (!show)
            continue;
        shown.push_back(ids[k]);
        anyBuff = true;
        if (!row)
            continue;
        // Type 1 gets the look of a helpful buff. Other types, and an id without a buff row, get
        // the debuff look.
        const bool helpful = buffs[k] && buffs[k]->buff_type == 1;
        if (auto* back = engine::kit::Widget<engine::UISprite>(row, "BackSprite"))
            back->SetSpriteName(helpful ? "buff_ef_panel" : "debuff_ef_panel");
        // The icon is found by the name BuffDefineName gives for the id, so changing such a name
        // also needs a sprite of the new name.
        if (auto* iconSprite = engine::kit::Widget<engine::UISprite>(row, "Sprite"))
            iconSprite->SetSpriteName(std::string(BuffDefineName(static_cast<BuffDefine>(ids[k]))));
        if (auto* name = engine::kit::Widget<engine::UILabel>(row, "LabelName")) {
            name->SetColor(helpful ? engine::Color::FromBytes(211, 235, 236)
                                   : engine::Color::FromBytes(254, 222, 222));
            if (buffs[k])
                name->SetText(TextTranslator::GetText(buffs[k]->name_tk));
        }
        if (auto* text = engine::kit::Widget<engine::UILabel>(row, "Label")) {
            text->SetColor(helpful ? engine::Color::FromBytes(103, 179, 237)
                                   : engine::Color::FromBytes(241, 168, 168));
            if (buffs[k])
                text->SetText(TextTranslator::GetText(buffs[k]->explain_tk));
        }
    }
    // With at least one buff row the panel moves 220 to the right; without one it sits in the
    // middle.
    goSkillExplain->transform()->SetLocalPosition(anyBuff ? engine::Vector3{220, -697, 0}
                                                          : engine::Vector3{0, -697, 0});
}
