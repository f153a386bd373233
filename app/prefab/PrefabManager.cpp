/*
 * Keeps the shared prefab templates of the game and fills or empties them in sets, one set per
 * scene. Each scene method hands a list of member pointers to Load, which finds every member's
 * path in a table built from PREFAB_TEMPLATE_ENTRIES and has FindTemplate fetch the file. A member
 * that already holds a template is skipped, so sets may overlap freely, and a path is read again
 * only after Empty has cleared its member. The prologue's figures and atlases are kept beside the
 * templates in maps keyed by unit id. They have to be loaded with PrologueLoad before the getters
 * at the end return anything but empty objects.
 */
#include "app/prefab/PrefabManager.h"

#include <algorithm>
#include <filesystem>

#include "app/assets/LoadAssetManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SharedTemplateLookups.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

namespace {

// One row of the table: the entry's name as text, its resource path and the pointer to its member.
// Both views point at string literals, so they stay valid for the whole run.
struct EntryInfo {
    std::string_view name;
    std::string_view path;
    PrefabRef PrefabManager::*member;
};

// The table is built on the first call and shared afterwards. A row added to the macro must name a
// PrefabRef member of PrefabManager, or this stops compiling. PF_AreaListItem has no row, so code
// that walks the table has to treat it apart.
const std::vector<EntryInfo>& Entries() {
#define PREFAB_INFO(name, path) EntryInfo{#name, path, &PrefabManager::name},
    // X(PF_Loading, "Prefab/Start/PF_Loading") becomes {"PF_Loading", "Prefab/Start/PF_Loading",
    // &PrefabManager::PF_Loading}, which keeps name and member from drifting apart.
    static const std::vector<EntryInfo> entries = {PREFAB_TEMPLATE_ENTRIES(PREFAB_INFO)};
#undef PREFAB_INFO
    return entries;
}

// Walks the table from the start and compares member pointers. A member without a row, such as
// PF_AreaListItem, gives an empty path, which FindTemplate answers with no template.
std::string_view PathOfMember(PrefabRef PrefabManager::*member) {
    for (const EntryInfo& e : Entries())
        if (e.member == member)
            return e.path;
    return {};
}

// The member's own slot among the manager's templates, from where it lies in the manager: no search
// of the entries for the ones that stay missing, which every battle's set asks for again.
std::size_t SlotOfMember(const PrefabManager& manager, PrefabRef PrefabManager::*member) {
    const auto* at = reinterpret_cast<const char*>(&(manager.*member));
    // The byte distance from the start of the manager is divided by the size of one handle: with
    // 16-byte handles, a member 160 bytes in gets slot 10. Two handles lie at least one handle
    // size apart, so two members cannot share a slot, even if the first does not start on a
    // multiple of that size.
    return static_cast<std::size_t>(at - reinterpret_cast<const char*>(&manager)) / sizeof(PrefabRef);
}

// The story and dungeon scenes fill the same member, PF_AreaListItem, from different files, so it
// holds whichever of the two was loaded last.
constexpr std::string_view kStoryAreaListItem = "Prefab/P_Mission/PF_AreaListItem";
constexpr std::string_view kDungeonAreaListItem = "Prefab/Common/PF_AreaListItem";

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Uses find rather than the index operator, so asking for an unknown id leaves the map unchanged
// and gives an empty object.
engine::AssetObject ById(const std::map<int, engine::AssetObject>& entries, int id) {
    auto it = entries.find(id);
    return it == entries.end() ? engine::AssetObject{} : it->second;
}

}  // namespace

PrefabManager* PrefabManager::Ins() {
    return engine::Singleton<PrefabManager>::Ins("_PrefabManager");
}

void PrefabManager::Awake() {
    // Without a current engine the manager is simply not marked to survive scene changes; the
    // steps below still run.
    if (engine::Engine* e = engine::Engine::Current())
        e->DontDestroyOnLoad(gameObject());
    // The built-in figures, textures and texts of the prologue are read through these.
    LoadAssetManager::RegisterAssetReaders();
    LoadFonts();
}

// Matches the exact entry name, not the file name: "PF_WebViewPage" gives "Prefab/Common/PF_FAQ".
// An empty result can mean an unknown name, an entry declared without a path, or PF_AreaListItem.
std::string_view PrefabManager::PathOf(std::string_view entry) {
    for (const EntryInfo& e : Entries()) {
        if (e.name == entry)
            return e.path;
    }
    return {};
}

// Hands out the address of the member itself, so the caller sees later loads and can also change
// what is held. An unknown name gives nullptr, while a known entry that is not loaded gives a
// valid pointer to an empty handle.
PrefabRef* PrefabManager::Entry(std::string_view entry) {
    // Checked by hand because this entry is not in the table.
    if (entry == "PF_AreaListItem")
        return &PF_AreaListItem;
    for (const EntryInfo& e : Entries()) {
        if (e.name == entry)
            return &(this->*e.member);
    }
    return nullptr;
}

namespace {

// The template at `path`, or none; `missing` tells a file that is not there.
PrefabRef FindTemplate(std::string_view path, bool& missing) {
    // Cleared before the early returns, so the caller always gets a definite answer.
    missing = false;
    engine::Engine* e = engine::Engine::Current();
    // These cases return nothing but leave `missing` false, since no file was looked for. Load
    // therefore does not note them as missing.
    if (!e || path.empty() || !engine::IsSafeAssetPath(path))
        return nullptr;
    // Checked first so a missing path stays silent.
    // Built once at its full size: a battle's set-up looks up a hundred of these.
    const std::string& root = e->assetsRoot().native();
    std::string file;
    // The sizeof includes the literal's closing zero, so one byte is spare. With a root of 10
    // characters and "Prefab/Start/PF_Loading" (23), 10 + 23 + 17 = 50 bytes are reserved and 49
    // are used.
    file.reserve(root.size() + path.size() + sizeof("/resources/.json"));
    file.append(root).append("/resources/").append(path).append(".json");
    // Asked before the disk: a hit skips both the file check and the read. The key is the full
    // file name, so it must be built in the same way here and in the RememberTemplate call below.
    if (auto remembered = engine::RememberedTemplate(file))
        return remembered;
    if (!engine::Resources::IsRegularFile(file)) {
        // The one place that reports a missing file. A file that exists but yields no template
        // leaves the flag false.
        missing = true;
        return nullptr;
    }
    auto t = e->templates().LoadResource(path);
    engine::RememberTemplate(file, t);
    return t;
}

}  // namespace

// For callers that only need the template; the reason for an empty result is dropped.
PrefabRef PrefabManager::LoadTemplate(std::string_view path) {
    bool missing = false;
    return FindTemplate(path, missing);
}

PrefabRef PrefabManager::LoadTemplate(std::string_view path, bool& missing) {
    return FindTemplate(path, missing);
}

// The path is checked before its kind is looked up, and the kind must match. An asset of another
// kind at the same path gives an empty object instead of being loaded.
engine::AssetObject PrefabManager::LoadAsset(std::string_view path, engine::AssetKind kind) {
    if (!engine::Resources::IsValidPath(path) || engine::Resources::KindAt(path) != kind)
        return {};
    return engine::Resources::Load(path, kind);
}

// Figures do not go through Resources::Load: the skeleton data is read by its own class and
// wrapped here by hand. The kind and the type id are set to match the wrapped SkeletonDataAsset,
// so the three must be changed together.
engine::AssetObject PrefabManager::LoadFigure(std::string_view path) {
    auto figure = SkeletonDataAsset::FromResource(path);
    if (!figure)
        return {};
    return engine::AssetObject{engine::AssetKind::SkeletonData, std::string(path), figure,
                               typeid(SkeletonDataAsset)};
}

// Goes through the list in order and passes over members that are held or already noted as
// missing. The rest are looked up by path, and a failed look-up leaves the member empty without
// stopping the others.
void PrefabManager::Load(std::initializer_list<PrefabRef PrefabManager::*> entries) {
    missing_.Begin();
    for (auto member : entries) {
        // A template held is the one its path names (templates do not change once read): the scenes
        // that load their set again on every entry, as each battle does, find it without a look-up.
        if (this->*member)
            continue;
        const std::size_t place = SlotOfMember(*this, member);
        // A slot noted as missing is passed over before the path search and the file check, the
        // two costs a repeated set would otherwise pay.
        if (missing_.Has(place))
            continue;
        bool missing = false;
        this->*member = FindTemplate(PathOfMember(member), missing);
        if (missing)
            missing_.Note(place);
    }
}

// Clears the handles so that the next Load looks these entries up again. It needs no path, so it
// also works for PF_AreaListItem. The notes of missing entries are left as they are.
void PrefabManager::Empty(std::initializer_list<PrefabRef PrefabManager::*> entries) {
    for (auto member : entries)
        (this->*member).reset();
}

// Gives 0 when there is no scene manager or no hook is set. No set below tests for 0, so the
// overlays tied to a step are then left out.
int PrefabManager::Tutorial() const {
    SceneManager* sm = SceneManager::Ins();
    return sm && sm->hooks.playerTutorial ? sm->hooks.playerTutorial() : 0;
}

// ---- fonts ----------------------------------------------------------------------------------------------

void PrefabManager::LoadFonts() {
    // Makes repeated calls cheap and keeps the same font objects for as long as the manager holds
    // them.
    if (fontsLoaded)
        return;
    Font_GodoM = std::make_shared<FontAsset>(FontAsset{"Font/GODOM"});
    TT_MaruFoPro_RegularFont = std::make_shared<FontAsset>(FontAsset{"Font/TT-MaruFoPro-Regular"});
    fontsLoaded = true;
}

std::shared_ptr<const FontAsset> PrefabManager::FontLoadByTranslation() {
    // Loads on demand, so the fonts are there even if this is called before Awake.
    LoadFonts();
    switch (TextTranslator::CurrentLanguage) {
        case TranslationLanguage::JP:
            return TT_MaruFoPro_RegularFont;
        case TranslationLanguage::KR:
            return Font_GodoM;
    }
    // Reached for a language other than the two above; the caller has to handle a null font.
    return nullptr;
}

// ---- sets -------------------------------------------------------------------------------------------------

using P = PrefabManager;

void PrefabManager::LoadStartScenePrefab() {
    LoadCommonPrefab();
    Load({&P::PF_Loading, &P::PF_NickName, &P::PF_NickNameConfirm});
}

// UnPrefab empties none of these entries, so they stay held across scene changes. PF_WebViewPage
// is the one that UnLoadBattleScene drops, and UnLoadBattlePrefab brings it back.
void PrefabManager::LoadCommonPrefab() {
    Load({&P::PF_Skill_Info,
          &P::PF_Item,
          &P::PF_Dialogue,
          &P::PF_SceneManagerRoot,
          &P::PF_GameStop_Maintenance,
          &P::PF_GameStop_NewVersionArrive,
          &P::PF_PopUpMsg,
          &P::PF_PopUpNonButtonMsg1,
          &P::PF_PopUpUseButtonMsg,
          &P::PF_SecessionWordInput,
          &P::PF_CommonPopup,
          &P::PF_CommonPopup_Buy,
          &P::PF_CommonPopupForGameExit,
          &P::PF_CharacterStoryOpen,
          &P::PF_CharacterStoryOpenNew,
          &P::PF_Buy_AP_Popup,
          &P::PF_Buy_AP_Result_Popup,
          &P::PF_Buy_ArenaTiket_Popup,
          &P::PF_Buy_ArenaTiket_Result_Popup,
          &P::PF_OthersProfile,
          &P::PF_MyProfile,
          &P::PF_RewardPopup,
          &P::PF_RewardItem,
          &P::PF_TouchEffect,
          &P::PF_ItemDetailInfo,
          &P::PF_ItemDetail_ToolTip,
          &P::PF_Chat,
          &P::PF_UnitCard_S,
          &P::PF_Help_Popup,
          &P::PF_WebViewPage});
    // Unlike the templates above, these two assets are requested again on every call, because
    // there is no check for one already held.
    SK_DialogueUnitEffect =
        LoadAsset("Spine/DialogueSpine/Speach/SkeletonData", engine::AssetKind::SkeletonData);
    SK_DialogueUnitEffect_R =
        LoadAsset("Spine/DialogueSpine/Speach_R/SkeletonData", engine::AssetKind::SkeletonData);
}

// The Supply, Produce, Incubate, SimulatorRoom, LostLibrary and SkillLevelUp overlays are loaded
// here and left alone by UnPrefab.
void PrefabManager::LoadMainScenePrefab() {
    Load({&P::PF_Rank_Event, &P::PF_DailyMissionListItem, &P::Junkmarket_Page, &P::PF_MainInventory,
          &P::PF_MainInventoryItem, &P::PF_Tutorial_Gacha, &P::PF_Tutorial_Type,
          &P::PF_Tutorial_EquipmentGacha, &P::PF_Tutorial_Supply, &P::PF_Tutorial_Produce,
          &P::PF_Tutorial_Incubate, &P::PF_Tutorial_SimulatorRoom, &P::PF_Tutorial_CharacterStory,
          &P::PF_Tutorial_LostLibrary, &P::PF_Tutorial_SkillLevelUp, &P::PF_Tutorial_BattlePath,
          &P::PF_Tutorial_BattlePath2, &P::PF_Tutorial_BattlePath3, &P::PF_Tutorial_Arena});
}

void PrefabManager::LoadSupplyScenePrefab() {
    Load({&P::PF_Supply_Page, &P::PF_Supply_Button, &P::PF_Complete_Window, &P::PF_Small_Supply_Button});
}

void PrefabManager::LoadMainStoryScenePrefab() {
    // Assigned directly instead of through Load, which would find no path for this member and
    // would also keep the dungeon's template if that one were still held. If the file is not
    // found, the member ends up empty.
    PF_AreaListItem = LoadTemplate(kStoryAreaListItem);
    Load({&P::PF_Star_RewardItem, &P::PF_EquipInfo, &P::PF_Equip_ToolTip, &P::PF_Tutorial_Gacha,
          &P::PF_Tutorial_Type, &P::PF_Tutorial_BattlePath, &P::PF_Tutorial_BattlePath2,
          &P::PF_Tutorial_BattlePath3, &P::PF_Tutorial_CharacterEnhance, &P::PF_Tutorial_Equipment});
    // The step is read at the moment of the call. If it changes to this value later, the overlay
    // is loaded only by another call.
    if (Tutorial() == 891106)
        Load({&P::PF_Tutorial_Explore});
}

void PrefabManager::LoadDungeonScenePrefab() {
    // Replaces the story's list item for the same reason as in LoadMainStoryScenePrefab.
    PF_AreaListItem = LoadTemplate(kDungeonAreaListItem);
    Load({&P::PF_Dungeon_List, &P::PF_EquipInfo, &P::PF_Equip_ToolTip, &P::PF_Tutorial_Dungeon,
          &P::PF_Tutorial_Dungeon_New});
}

// Leaves PF_AreaListItem as it was. If the dungeon set is still held, this overlay is too and
// nothing is looked up.
void PrefabManager::LoadRealDungeonScenePrefab() {
    Load({&P::PF_Tutorial_Dungeon_New});
}

void PrefabManager::LoadCardInvenScenePrefab() {
    Load(
        {&P::PF_Skill_LevelEffect, &P::PF_CavalierResult, &P::PF_ChangeValueEffect, &P::PF_DeckSelectButton});
    // Read once so that both tests see the same step. Step 891005 adds two overlays, 891007 and
    // 891008 share three others, and any other step adds none; the last Load of this method runs
    // regardless.
    const int step = Tutorial();
    if (step == 891005)
        Load({&P::PF_Tutorial_CharacterEnhance, &P::PF_Tutorial_BattlePath2});
    if (step == 891007 || step == 891008) {
        Load(
            {&P::PF_Tutorial_Equipment_Wear, &P::PF_Tutorial_Equipment_Enhance, &P::PF_Tutorial_BattlePath3});
    }
    Load({&P::PF_Tutorial_Equipment, &P::PF_Tutorial_EquipmentGacha, &P::PF_Tutorial_LimitBreak,
          &P::PF_Tutorial_Link, &P::PF_Tutorial_Type, &P::PF_Tutorial_BattlePath});
}

void PrefabManager::LoadDictionaryScenePrefab() {
    Load({&P::PF_UnitCard_R, &P::PF_Dic_Units_List, &P::PF_Disabled_Panel, &P::PF_Reward_Info_Panel,
          &P::PF_Dictionary_Platoon_List});
}

void PrefabManager::LoadGuildScenePrefab() {
    Load({&P::PF_Guild_List,
          &P::PF_Guild_Info,
          &P::PF_Create_Guild,
          &P::PF_Guild_Invitation_Player,
          &P::PF_Guild_Invitation_Status,
          &P::PF_Guild_Member,
          &P::PF_Guild_Member_List,
          &P::PF_Guild_Request_Invitation_List,
          &P::PF_Guild_Request_Player,
          &P::PF_Search_List_Guild,
          &P::PF_Search_Menu_Guild,
          &P::PF_Guild_Menu_Normal,
          &P::PF_Guild_Secession_YesNo_Pop,
          &P::PF_Guild_Invitation_Candidate,
          &P::PF_Modify_Guild,
          &P::PF_Guild_Modify_Notice,
          &P::PF_GuildShop,
          &P::PF_GuildBossReward,
          &P::PF_GuildRanking,
          &P::PF_GuildYesNoPopup,
          &P::PF_OthersProfile,
          &P::PF_Profile,
          &P::PF_Tutorial_Guild});
}

void PrefabManager::LoadStoryBookScenePrefab() {
    Load({&P::PF_Character_Info_Page, &P::PF_Character_Reward_Button, &P::PF_Character_Story_Button,
          &P::PF_Main_Story_Reward_Button, &P::PF_Tutorial_CharacterStory});
}

void PrefabManager::LoadMyRoomScenePrefab() {
    Load({&P::PF_CommonPopupMyRoom, &P::PF_MyRoomChat, &P::PF_MyRoomChatMe, &P::PF_MyRoom_Visit_F_List,
          &P::PF_MyRoom_Shop_List, &P::PF_MyRoom_Char_List, &P::PF_MyRoom_Inven_List, &P::PF_MyRoom_Char,
          &P::PF_MyRoom_Structure, &P::PF_MyRoom_SpineObj, &P::PF_MyRoom_Ok_Floor_Grid,
          &P::PF_MyRoom_Ok_Wall_Grid});
    // Emptied first so that exactly these two keys remain. The keys repeat the number at the end
    // of the atlas path. An atlas that fails to load still gets its key, with an empty object, so
    // finding the key does not prove that the atlas is there.
    GetMyRoomBG.clear();
    GetMyRoomBG[2] = LoadAsset("Atlas/MyRoom/Atlas_BG_2", engine::AssetKind::Atlas);
    GetMyRoomBG[51010303] = LoadAsset("Atlas/MyRoom/Atlas_BG_51010303", engine::AssetKind::Atlas);
    Load({&P::PF_Tutorial_MyRoom});
}

void PrefabManager::LoadShopScenePrefab() {
    Load({&P::PF_Tutorial_Gacha, &P::PF_Tutorial_Type});
}

void PrefabManager::LoadArenaScenePrefab() {
    Load({&P::PF_Tutorial_Arena});
}

// The thirteen entries of the first list are the ones UnLoadBattlePrefab empties again. UnPrefab
// clears them too, except PF_RaidBattleStart.
void PrefabManager::LoadBattleScenePrefab() {
    Load({&P::PF_StageStart, &P::PF_RaidBattleStart, &P::PF_ToudhEffect_Normal, &P::PF_BattleUnit,
          &P::PF_SkillReadyEffect, &P::PF_SkillReadyEffect_NPC, &P::PF_DamageNumber, &P::PF_DamageNumber2,
          &P::PF_CriticalEffect, &P::PF_Buff, &P::PF_EQ_CoolTimeIncrease, &P::PF_EQ_Cure, &P::PF_EQ_StatUp});
    // At most one of the three tests matches: step 891004, for example, adds only
    // PF_Tutorial_CharacterEnhance.
    const int step = Tutorial();
    if (step == 891001)
        Load({&P::PF_Tutorial_Gacha});
    if (step == 891004)
        Load({&P::PF_Tutorial_CharacterEnhance});
    if (step == 891006)
        Load({&P::PF_Tutorial_Equipment_Wear});
    // UnLoadBattleScene empties these two, so they are lost if it runs after this set is loaded.
    Load({&P::PF_NickName, &P::PF_NickNameConfirm});
}

// Drops the sets tied to single scenes. The common set, the supply, shop and gacha entries and the
// six lobby overlays stay held, so an entry added to a scene's set must also be listed here if it
// should not outlive that scene.
void PrefabManager::UnPrefab() {
    Empty({&P::PF_Loading, &P::PF_NickName, &P::PF_NickNameConfirm, &P::PF_AreaListItem,
           &P::PF_Star_RewardItem, &P::PF_MainInventory, &P::PF_MainInventoryItem, &P::Junkmarket_Page,
           &P::PF_CavalierResult, &P::PF_Skill_LevelEffect, &P::PF_UnitCard_R, &P::PF_DeckSelectButton,
           &P::PF_ChangeValueEffect, &P::PF_EquipInfo, &P::PF_Equip_ToolTip,
           // collection book
           &P::PF_Dic_Units_List, &P::PF_Disabled_Panel, &P::PF_Reward_Info_Panel,
           &P::PF_Dictionary_Platoon_List,
           // guild
           &P::PF_Guild_List, &P::PF_Guild_Info, &P::PF_Create_Guild, &P::PF_Guild_Invitation_Player,
           &P::PF_Guild_Invitation_Status, &P::PF_Guild_Member, &P::PF_Guild_Member_List,
           &P::PF_Guild_Request_Invitation_List, &P::PF_Guild_Request_Player, &P::PF_Search_List_Guild,
           &P::PF_Search_Menu_Guild, &P::PF_Guild_Menu_Normal, &P::PF_Guild_Secession_YesNo_Pop,
           &P::PF_Guild_Invitation_Candidate, &P::PF_Modify_Guild, &P::PF_Guild_Modify_Notice,
           &P::PF_GuildShop, &P::PF_GuildBossReward, &P::PF_GuildRanking, &P::PF_GuildYesNoPopup,
           &P::PF_Profile,
           // story book
           &P::PF_Main_Story_Reward_Button, &P::PF_Character_Story_Button, &P::PF_Character_Info_Page,
           &P::PF_Character_Reward_Button,
           // room
           &P::PF_CommonPopupMyRoom, &P::PF_MyRoomChat, &P::PF_MyRoomChatMe, &P::PF_MyRoom_Visit_F_List,
           &P::PF_MyRoom_Shop_List, &P::PF_MyRoom_Char_List, &P::PF_MyRoom_Inven_List, &P::PF_MyRoom_Char,
           &P::PF_MyRoom_Structure, &P::PF_MyRoom_SpineObj, &P::PF_MyRoom_Ok_Floor_Grid,
           &P::PF_MyRoom_Ok_Wall_Grid,
           // battle, but PF_RaidBattleStart
           &P::PF_StageStart, &P::PF_ToudhEffect_Normal, &P::PF_BattleUnit, &P::PF_DamageNumber,
           &P::PF_DamageNumber2, &P::PF_CriticalEffect, &P::PF_Buff, &P::PF_SkillReadyEffect,
           &P::PF_SkillReadyEffect_NPC, &P::PF_EQ_CoolTimeIncrease, &P::PF_EQ_Cure, &P::PF_EQ_StatUp,
           // tutorial overlays but the six the lobby keeps
           &P::PF_Tutorial_Gacha, &P::PF_Tutorial_Type, &P::PF_Tutorial_BattlePath,
           &P::PF_Tutorial_BattlePath2, &P::PF_Tutorial_BattlePath3, &P::PF_Tutorial_Equipment_Wear,
           &P::PF_Tutorial_CharacterEnhance, &P::PF_Tutorial_Equipment_Enhance, &P::PF_Tutorial_Equipment,
           &P::PF_Tutorial_EquipmentGacha, &P::PF_Tutorial_CharacterStory, &P::PF_Tutorial_Explore,
           &P::PF_Tutorial_LimitBreak, &P::PF_Tutorial_MyRoom, &P::PF_Tutorial_Guild, &P::PF_Tutorial_Arena,
           &P::PF_Tutorial_Dungeon, &P::PF_Tutorial_Dungeon_New, &P::PF_Tutorial_Link});
    GetMyRoomBG.clear();
}

// Empties entries used outside battle. Seventeen of them are reloaded by UnLoadBattlePrefab; the
// other seven, such as PF_MainInventory and PF_Guild_Info, come back only with the set of a scene
// that lists them.
void PrefabManager::UnLoadBattleScene() {
    Empty({&P::PF_MainInventory, &P::PF_MainInventoryItem, &P::PF_DailyList,         &P::PF_GachaManager,
           &P::PF_Menu_Popup,    &P::PF_Dungeon_Popup,     &P::PF_Main_Unit_Select,  &P::PF_EnemyInfo_Popup,
           &P::PF_Guild_Info,    &P::PF_Skill_LevelEffect, &P::PF_ExplorePage,       &P::Junkmarket_Page,
           &P::PF_NickName,      &P::PF_NickNameConfirm,   &P::PF_DungeonPopupItem,  &P::PF_Dungeon_R_Item,
           &P::PF_Shop_Manager,  &P::PF_Shop_Fill_Item,    &P::PF_Shop_Package_Item, &P::PF_Shop_RankUp_Item,
           &P::PF_OptionPage,    &P::PF_WebViewPage,       &P::PF_GachaRare,         &P::PF_GachaRatio});
}

// Works in both directions: it empties the battle entries, then loads again what the screens
// outside battle need. An entry added to the list in UnLoadBattleScene belongs in the Load below
// too, unless some scene's set loads it.
void PrefabManager::UnLoadBattlePrefab() {
    Empty({&P::PF_StageStart, &P::PF_RaidBattleStart, &P::PF_ToudhEffect_Normal, &P::PF_BattleUnit,
           &P::PF_DamageNumber, &P::PF_DamageNumber2, &P::PF_CriticalEffect, &P::PF_Buff,
           &P::PF_SkillReadyEffect, &P::PF_SkillReadyEffect_NPC, &P::PF_EQ_CoolTimeIncrease, &P::PF_EQ_Cure,
           &P::PF_EQ_StatUp});
    Load({&P::PF_Shop_Manager, &P::PF_Shop_Fill_Item, &P::PF_Shop_Package_Item, &P::PF_Shop_RankUp_Item,
          &P::PF_OptionPage, &P::PF_ExplorePage, &P::PF_DailyList, &P::PF_GachaManager, &P::PF_Menu_Popup,
          &P::PF_Dungeon_Popup, &P::PF_Main_Unit_Select, &P::PF_GachaRare, &P::PF_GachaRatio,
          &P::PF_EnemyInfo_Popup, &P::PF_DungeonPopupItem, &P::PF_Dungeon_R_Item, &P::PF_WebViewPage});
    LoadSupplyScenePrefab();
}

// ---- prologue assets
// ---------------------------------------------------------------------------------------

const std::vector<int>& PrefabManager::PrologueFigureIds() {
    static const std::vector<int> ids = {111010, 111065, 111069, 113003, 113004,
                                         113006, 113016, 113089, 191252};
    return ids;
}

const std::vector<int>& PrefabManager::PrologueSmallFigureIds() {
    static const std::vector<int> ids = {111010, 111065, 111069, 113003, 113004, 113006,
                                         113016, 113089, 191223, 191248, 191249, 191250,
                                         197001, 197002, 197003, 197004, 197005};
    return ids;
}

const std::vector<int>& PrefabManager::PrologueFullFigureIds() {
    static const std::vector<int> ids = {111010, 111065, 111069, 113003, 113004, 113006, 113016};
    return ids;
}

void PrefabManager::PrologueLoad() {
    using engine::AssetKind;
    for (int id : PrologueFigureIds()) {
        // For id 113003 the base is "Unit_D/113003/113003"; the texture lies at the base itself,
        // and the atlas and skeleton add ".atlas" and ".skel".
        const std::string base = "Unit_D/" + std::to_string(id) + "/" + std::to_string(id);
        Unit_D_Texture_[id] = LoadAsset(base, AssetKind::Texture);
        Unit_D_Atlas_[id] = LoadAsset(base + ".atlas", AssetKind::Text);
        // Three figures use the skeleton file of their 112xxx twin.
        const int skelId = (id == 111010 || id == 111065 || id == 111069) ? id + 1000 : id;
        const std::string skel = "Unit_D/" + std::to_string(skelId) + "/" + std::to_string(skelId) + ".skel";
        // Stored under the figure's own id even when the file is the twin's: 111010 reads
        // "Unit_D/112010/112010.skel" but is still found as 111010.
        Unit_D_Skel_[id] = LoadAsset(skel, AssetKind::Text);
    }
    for (int id : PrologueSmallFigureIds()) {
        const std::string s = std::to_string(id);
        // Id 191223 reads "Unit_SD/191223/191223_SkeletonData". A figure that cannot be read is
        // stored as an empty object under its id, so the getter returns that and not the figure of
        // 111010.
        skeletonData_Sd_[id] = LoadFigure("Unit_SD/" + s + "/" + s + "_SkeletonData");
    }
    for (int id : PrologueFullFigureIds()) {
        const std::string s = std::to_string(id);
        skeletonData_Full_[id] = LoadFigure("Unit_Full/" + s + "/" + s + "_SkeletonData");
    }
    atlasDialogueBackGround_611004 = LoadAsset("DialogueMap/611004", AssetKind::Atlas);
    atlasDialogueBackGround_611037 = LoadAsset("DialogueMap/611037", AssetKind::Atlas);
    atlasBattleMapBackGround_6610082 = LoadAsset("BattleMap/6610082", AssetKind::Atlas);
    atlasCard_P = LoadAsset("Card_P/Atlas_Card_P", AssetKind::Atlas);
    // Loaded by its literal path and assigned directly, so it is looked up again on each call.
    prologueSkillSet = LoadTemplate("ProSkill/PrologueSkillSet");
}

// Afterwards the unit getters find neither the requested id nor 111010 and return empty objects
// until PrologueLoad runs again.
void PrefabManager::UnPrologueLoad() {
    Unit_D_Texture_.clear();
    Unit_D_Atlas_.clear();
    Unit_D_Skel_.clear();
    skeletonData_Sd_.clear();
    skeletonData_Full_.clear();
    atlasDialogueBackGround_611004 = {};
    atlasDialogueBackGround_611037 = {};
    atlasBattleMapBackGround_6610082 = {};
    atlasCard_P = {};
}

namespace {
// These three lists repeat the ids PrologueLoad fills, without 111010. They must be kept in step
// with it: an id loaded but not listed here is shown as 111010, and an id listed but not loaded
// gives an empty object.
const std::vector<int> kFigureStandIns = {111065, 111069, 113003, 113004, 113006, 113016, 113089, 191252};
const std::vector<int> kFullStandIns = {111065, 111069, 113003, 113004, 113006, 113016};
const std::vector<int> kSmallStandIns = {111065, 111069, 113003, 113004, 113006, 113016, 113089, 191223,
                                         191248, 191249, 191250, 197001, 197002, 197003, 197004, 197005};
}  // namespace

// Id 113003 returns its own texture, while an id outside the list, such as 111011, returns that of
// 111010. The atlas and skeleton getters test the same list, so the three parts fetched for one
// unit belong together.
engine::AssetObject PrefabManager::Unit_D_Texture(int unitId) const {
    return ById(Unit_D_Texture_, Contains(kFigureStandIns, unitId) ? unitId : 111010);
}
engine::AssetObject PrefabManager::Unit_D_Atlas(int unitId) const {
    return ById(Unit_D_Atlas_, Contains(kFigureStandIns, unitId) ? unitId : 111010);
}
engine::AssetObject PrefabManager::Unit_D_Skel(int unitId) const {
    return ById(Unit_D_Skel_, Contains(kFigureStandIns, unitId) ? unitId : 111010);
}
// Fewer units have a full figure: 113089 and 191252 have their own texture but get the full figure
// of 111010 here.
engine::AssetObject PrefabManager::SkeletonData_Full(int unitId) const {
    return ById(skeletonData_Full_, Contains(kFullStandIns, unitId) ? unitId : 111010);
}
// The widest of the lists, yet not a superset: 191252 is not in it and falls back to 111010.
engine::AssetObject PrefabManager::SkeletonData_SD(int unitId) const {
    return ById(skeletonData_Sd_, Contains(kSmallStandIns, unitId) ? unitId : 111010);
}
// The map id is ignored; the prologue loads a single battle map, and it is returned for every id.
engine::AssetObject PrefabManager::BattleMap(int /*mapId*/) const {
    return atlasBattleMapBackGround_6610082;
}
engine::AssetObject PrefabManager::DialogueMap(int backgroundId) const {
    // Background 611038 shares the atlas of 611037; every other id gets the atlas of 611004.
    return backgroundId == 611038 ? atlasDialogueBackGround_611037 : atlasDialogueBackGround_611004;
}
