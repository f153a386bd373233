#include "battle/sim/BattleSim.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/EffectComponents.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleClasses.h"
#include "battle/BattleEventManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "boot/GameTimeManager.h"
#include "boot/KeptCalls.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LeftOutClasses.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "units/DeckRecords.h"
#include "units/UnitClasses.h"
#include "units/UnitDataManager.h"

namespace battlesim {

void PrepareBattleWorld() {
    engine::Services::Reset();
    TextTranslator::CurrentLanguage = TranslationLanguage::KR;
    RegisterUnitClasses();
    RegisterBattleClasses();
    // The components the skill bundle's effect templates carry.
    RegisterEffectClasses();
    // The scene manager's root carries the lobby's top bar and quick-move bar and the inventory's
    // equipment tooltip, which a battle on its own never shows.
    for (const char* name : {"Topinfo_Moonkindle_Ctr", "QuickMoveSet_Ctr", "ToolTipCtr"})
        engine::LeaveOutComponentClass(name);
    PrefabManager::Ins()->PrologueLoad();
}

std::string LoadMasterData(std::string document) {
    auto loader = InitGameManager::Ins()->MakeLoader(std::move(document));
    while (loader->Step()) {
    }
    if (loader->state() == MasterDataLoader::State::Succeeded)
        return {};
    const std::string message = loader->errorMessage();
    return message.empty() ? "the master data did not load" : message;
}

std::shared_ptr<const MasterTables> CopyMasterTables() {
    auto copy =
        std::make_shared<const MasterTables>(static_cast<const MasterTables&>(*InitGameManager::Ins()));
    // Each battle takes a copy of these: its look-ups are built once here and copied with the rows.
    copy->BuildIndexes();
    return copy;
}

void UseMasterTables(const MasterTables& tables) {
    InitGameManager::Ins()->TakeMasterTables(std::make_unique<MasterTables>(tables), /*translated=*/true);
}

void ShareParsedFilesAcrossBattles(bool on) {
    engine::TemplateLibrary::ShareParsedFiles(on);
    SkeletonDataAsset::ShareBuiltInFigures(on);
    engine::Resources::ShareFileLookups(on);
}

void BattleWorld::KeepCurrentObjects() {
    // The services every battle finds on first use, made once: building the screen root, the sound and
    // popup managers and the skill effect templates again for each battle would cost more than the
    // battle. None holds a battle's state that the next battle reads.
    SceneManager::Ins();
    LoadAssetManager::Ins();
    GameTimeManager::Ins();
    SoundManager::Instance();
    PopUpManager::Instance();
    UserDataManager::Ins();
    SkillPrefabManagerBG::Ins();
    roots_.clear();
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return;
    for (const engine::Scene scene : {engine->activeScene(), engine->dontDestroyOnLoadScene()})
        for (engine::GameObject* root : scene.GetRootGameObjects())
            roots_.emplace_back(root);
}

void BattleWorld::ResetBattle(engine::Engine& engine) const {
    auto kept = [this](const engine::GameObject* root) {
        for (const auto& r : roots_)
            if (r.get() == root)
                return true;
        return false;
    };
    // Switched off first, so the frame that carries out the destruction does not run the old battle's
    // routines and updates one more time (a battle cut at its bound would go on building its next field).
    for (const engine::Scene scene : {engine.activeScene(), engine.dontDestroyOnLoadScene()})
        for (engine::GameObject* root : scene.GetRootGameObjects())
            if (!kept(root)) {
                root->SetActive(false);
                engine.Destroy(root);
            }
    // Destruction takes effect at the end of a frame; a frame of no time runs it.
    engine.Step(0);
    // The tweens of the objects it destroyed are dropped at the next tween step: here, so that none is
    // still held when the next battle's objects may take the same addresses, and no kill callback of the
    // last battle runs inside the next.
    engine::TweenManager::Ins().Update(0, 0);
    // The battle's own managers went with it and the world holds none: the next battle makes each
    // afresh, as on a fresh engine, without searching the world's many objects for one first.
    engine::Singleton<UnitDataManager>::NoneLeft();
    engine::Singleton<BattleDataManager>::NoneLeft();
    engine::Singleton<BattleEventManager>::NoneLeft();
    engine::Singleton<EffectManager>::NoneLeft();
    engine::Singleton<KeptCalls>::NoneLeft();
    CameraControlManager::NoneLeft();
    // A fresh engine's clock: the battle's timers and log read game seconds from 0 again.
    engine.mutableClock() = engine::Clock{};
}

void SetUpBattle(const r_area& area, const std::vector<int>& deckUids) {
    p_deck deck;
    for (size_t i = 0; i < deckUids.size() && i < deck.slot.size(); ++i)
        deck.slot[i] = deckUids[i];
    BattleDataManager::Ins()->SetBattleInfo(area, deck);
}

BattleSceneManager* OpenBattleScene(bool autoSkill, std::optional<std::uint32_t> seed) {
    // Made inactive, so the seed is in the context before the controller wakes and sets up.
    engine::GameObject* root = engine::GameObject::Create("BattleScene");
    root->SetActive(false);
    BattleSceneManager* manager = root->AddComponent<BattleSceneManager>();
    if (seed)
        manager->SetSeed(*seed);
    root->SetActive(true);
    manager->IsAutoSkill = autoSkill;
    engine::PlayerPrefs::SetInt("Auto Skill", autoSkill ? 1 : 0);
    return manager;
}

bool Decided() {
    const BattleSceneManager* scene = BattleSceneManager::Existing();
    return scene && scene->battleOutcome.has_value();
}

}  // namespace battlesim
