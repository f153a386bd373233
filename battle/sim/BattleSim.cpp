#include "battle/sim/BattleSim.h"

#include "app/assets/SkeletonDataAsset.h"
#include "app/prefab/PrefabManager.h"
#include "battle/BattleClasses.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "units/DeckRecords.h"
#include "units/UnitClasses.h"

namespace battlesim {

void PrepareBattleWorld() {
    engine::Services::Reset();
    TextTranslator::CurrentLanguage = TranslationLanguage::KR;
    RegisterUnitClasses();
    RegisterBattleClasses();
    PrefabManager::Ins()->PrologueLoad();
}

std::string LoadMasterData(std::string document) {
    auto loader = InitGameManager::Ins()->MakeLoader(std::move(document));
    while (loader->Step()) {
    }
    if (loader->state() == MasterDataLoader::State::Succeeded) return {};
    const std::string message = loader->errorMessage();
    return message.empty() ? "the master data did not load" : message;
}

std::shared_ptr<const MasterTables> CopyMasterTables() {
    return std::make_shared<const MasterTables>(static_cast<const MasterTables&>(*InitGameManager::Ins()));
}

void UseMasterTables(const MasterTables& tables) {
    InitGameManager::Ins()->TakeMasterTables(std::make_unique<MasterTables>(tables), /*translated=*/true);
}

void ShareParsedFilesAcrossBattles(bool on) {
    engine::TemplateLibrary::ShareParsedFiles(on);
    SkeletonDataAsset::ShareBuiltInFigures(on);
    engine::Resources::ShareFileLookups(on);
}

const r_area* FindArea(int areaId) {
    for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
        if (a.area_id == areaId) return &a;
    return nullptr;
}

const r_unit* FindMasterUnit(int unitId) {
    for (const r_unit& u : InitGameManager::Ins()->data_r_unit_list)
        if (u.unit_id == unitId) return &u;
    return nullptr;
}

void SetUpBattle(const r_area& area, const std::vector<int>& deckUids, std::uint32_t seed) {
    p_deck deck;
    for (size_t i = 0; i < deckUids.size() && i < deck.slot.size(); ++i) deck.slot[i] = deckUids[i];
    BattleDataManager* battle = BattleDataManager::Ins();
    battle->SetBattleInfo(area, deck);
    battle->battleSeed = seed;
}

BattleSceneManager* OpenBattleScene(bool autoSkill) {
    engine::GameObject* root = engine::GameObject::Create("BattleScene");
    BattleSceneManager* manager = root->AddComponent<BattleSceneManager>();
    manager->IsAutoSkill = autoSkill;
    engine::PlayerPrefs::SetInt("Auto Skill", autoSkill ? 1 : 0);
    return manager;
}

bool Decided() {
    const BattleSceneManager* scene = BattleSceneManager::Existing();
    return scene && scene->battleOutcome.has_value();
}

}  // namespace battlesim
