// The registry of object templates from the built-in resources, with the two label fonts, the two
// speech-bubble skeletons, the room background atlases and the built-in prologue assets that stand in
// while the asset bundles are not loaded. Entries are filled in sets (one for the whole run, one per
// scene) and emptied again when scenes change; the registry holds references only and never creates
// objects itself. An entry whose path is missing, or holds something else than its kind, stays empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/prefab/PrefabEntries.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

using PrefabRef = std::shared_ptr<const engine::Template>;

// A label font: headless, a font is its resource path.
struct FontAsset {
    std::string path;
};

class PrefabManager : public engine::Component {
  public:
    // The registry on "_PrefabManager", found or made on first use; nullptr without a running engine.
    static PrefabManager* Ins();

    void Awake() override;

    // ---- template entries ----
#define PREFAB_DECLARE(name, path) PrefabRef name;
    PREFAB_TEMPLATE_ENTRIES(PREFAB_DECLARE)
#undef PREFAB_DECLARE
    // "Prefab/P_Mission/PF_AreaListItem" (story set) or "Prefab/Common/PF_AreaListItem" (dungeon set).
    PrefabRef PF_AreaListItem;

    // An entry by its name ("PF_PopUpMsg"); nullptr for an unknown name. The path it loads from:
    static std::string_view PathOf(std::string_view entry);
    PrefabRef* Entry(std::string_view entry);

    // ---- other kinds ----
    std::shared_ptr<const FontAsset> Font_GodoM;
    std::shared_ptr<const FontAsset> TT_MaruFoPro_RegularFont;
    bool fontsLoaded = false;
    engine::AssetObject SK_DialogueUnitEffect;
    engine::AssetObject SK_DialogueUnitEffect_R;
    std::map<int, engine::AssetObject> GetMyRoomBG;

    void LoadFonts();
    // The label font of the current text language: JP the Japanese font, KR the Korean one.
    std::shared_ptr<const FontAsset> FontLoadByTranslation();

    // ---- sets ----
    void LoadStartScenePrefab();
    void LoadCommonPrefab();
    void LoadMainScenePrefab();
    void LoadSupplyScenePrefab();
    void LoadMainStoryScenePrefab();
    void LoadDungeonScenePrefab();
    void LoadRealDungeonScenePrefab();
    void LoadCardInvenScenePrefab();
    void LoadDictionaryScenePrefab();
    void LoadGuildScenePrefab();
    void LoadStoryBookScenePrefab();
    void LoadMyRoomScenePrefab();
    void LoadShopScenePrefab();
    void LoadArenaScenePrefab();
    void LoadBattleScenePrefab();
    void UnPrefab();
    void UnLoadBattleScene();
    // Empties the battle set, then loads the lobby set.
    void UnLoadBattlePrefab();

    // ---- built-in prologue assets ----
    static const std::vector<int>& PrologueFigureIds();       // textures, atlases, skeleton files
    static const std::vector<int>& PrologueSmallFigureIds();  // small figures
    static const std::vector<int>& PrologueFullFigureIds();   // full figures
    std::map<int, engine::AssetObject> Unit_D_Texture_;
    std::map<int, engine::AssetObject> Unit_D_Atlas_;
    std::map<int, engine::AssetObject> Unit_D_Skel_;
    std::map<int, engine::AssetObject> skeletonData_Sd_;
    std::map<int, engine::AssetObject> skeletonData_Full_;
    engine::AssetObject atlasDialogueBackGround_611004;
    engine::AssetObject atlasDialogueBackGround_611037;
    engine::AssetObject atlasBattleMapBackGround_6610082;
    engine::AssetObject atlasCard_P;
    PrefabRef prologueSkillSet;

    void PrologueLoad();
    // Empties every prologue entry but prologueSkillSet.
    void UnPrologueLoad();

    // Stand-by lookups: the entry of the id where it has one, else that of 111010 (empty after
    // UnPrologueLoad).
    engine::AssetObject Unit_D_Texture(int unitId) const;
    engine::AssetObject Unit_D_Atlas(int unitId) const;
    engine::AssetObject Unit_D_Skel(int unitId) const;
    engine::AssetObject SkeletonData_Full(int unitId) const;
    engine::AssetObject SkeletonData_SD(int unitId) const;
    engine::AssetObject BattleMap(int mapId) const;
    engine::AssetObject DialogueMap(int backgroundId) const;

    // A template from the built-in resources; nullptr, without a report, when there is none.
    static PrefabRef LoadTemplate(std::string_view path);
    // The same; `missing` tells that no file is at `path` (not set for a file that did not read).
    static PrefabRef LoadTemplate(std::string_view path, bool& missing);
    // An asset of `kind` from the built-in resources; empty when missing or of another kind.
    static engine::AssetObject LoadAsset(std::string_view path, engine::AssetKind kind);
    // A built-in figure as a SkeletonDataAsset (what the figure loaders give); empty when missing.
    static engine::AssetObject LoadFigure(std::string_view path);

  private:
    void Load(std::initializer_list<PrefabRef PrefabManager::*> entries);
    void Empty(std::initializer_list<PrefabRef PrefabManager::*> entries);
    int Tutorial() const;

    // The entries, by their slot, whose files were not there while file lookups were shared.
    engine::MissingWhileShared missing_;
};
