// The MyRoom scene's manager: the room shown (owner, floor, surfaces), its product records and the
// master rows with what may still be bought, the building of the own room and of a floor, theme
// placement, and the room's numbered messages and reward popup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "social/myroom/data/MyRoomRecords.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

class StructureCreator;
class CameraController;
namespace engine {
class UIInput;
class UILabel;
class UISprite;
}  // namespace engine

using MyRoomDataManager_Done = std::function<void(bool accepted)>;

class TestManager : public ScreenCtr<TestManager> {
  public:
    static constexpr int DefaultFloorId = 51010301;
    static constexpr int DefaultWallId = 51010302;
    static constexpr int DefaultBgId = 51010303;

    static TestManager* instance();

    int MyRoom = 0;
    int floor = 1;
    int floor_id = DefaultFloorId, wall_id = DefaultWallId, bg_id = DefaultBgId;
    int origin_floor_id = DefaultFloorId, origin_wall_id = DefaultWallId, origin_bg_id = DefaultBgId;
    bool roomReady = true;
    // The scene counts as loaded (messages are shown only from then on).
    bool sceneDone = false;
    // The room has been built once from the server's records.
    bool roomBuilt = false;

    std::map<int, ProductRef> room_product_List;              // by product_uid
    std::map<int, r_myroom_product> ref_myroom_product_data;  // by product_id; buy_count = copies left
    std::vector<r_myroom_product_level> ref_myroom_product_level_data;
    std::map<int, r_unit> ref_unit_data;  // by unit_id: the unit master rows the room characters read

    engine::Ref<StructureCreator> structureCreatorObj;
    engine::Ref<CameraController> cameraController;
    engine::Ref<class UpgradePopUp> upgradePopUp;
    engine::Ref<class StructureDetailInfo> normalDetail;    // ordinary products
    engine::Ref<class StructureDetailInfo> resourceDetail;  // producing products
    // The room's own buttons, hidden while a window is open and in the view mode.
    engine::Ref<class MyRoomMenuCtr> menuCtr;
    engine::Ref<engine::GameObject> roomMenu;
    engine::Ref<engine::GameObject> viewBtnObj;
    engine::Ref<engine::GameObject> floor_panel;
    // The shop window and the purchase popups, made with the room.
    engine::Ref<class MyRoomShopManager> shopCtr;
    engine::Ref<class BuyPopUp> buyPopUp;
    engine::Ref<class tradePopUp> tradePopUpCtr;
    engine::Ref<class MyRoomThemeBuyPopupCtr> themeBuyPopup;
    engine::Ref<class MyRoomThemeDetailPopupCtr> themeDetailPopup;
    engine::Ref<class SellPopUp> sellPopUp;
    engine::Ref<class InventoryCtr> inventoryCtr;
    // A sale is on its way: no second one is sent.
    bool selling = false;

    // A theme's layout on the floor on screen: how many copies it needs and the player owns, the
    // cells of the producing products that stay, the copies to put down and the ones it puts away.
    std::map<int, int> themeNeedCount;
    std::map<int, int> themeHaveCount;
    std::vector<std::vector<bool>> themeGrid;
    std::vector<p_myRoom_product> addList;
    std::vector<p_myRoom_product> backList;

    bool CheckMyRoom() const;
    void CheckProductBuyCount();
    const r_myroom_product_level* GetReward(int product_id, int level) const;
    // The luna an upgrade from that level costs (0: no such level, the product cannot be upgraded).
    int GetUpgradeCost(int product_id, int level) const;
    // The product's highest level row, or none.
    const r_myroom_product_level* GetLastLevelData(const r_myroom_product& row) const;
    const r_myroom_product* MasterRow(int product_id) const;

    // The room's numbered messages; `action` only for the shop question (code 3).
    void OkPopUP(int code, std::function<void()> action = {});
    // A touch popup of the room with a text of the table (a refusal's reason), shown whenever the room
    // stands: a refusal is never swallowed.
    void TextPopUP(const std::string& text);
    // The text a message code shows ("" for codes that show none or a question).
    std::string MessageText(int code) const;
    void OnRewardPopup(int item_id, int amount);
    void OnRewardPopup(const std::map<int, int>& rewards);
    void PlayBtnSound();
    // The room's buttons come back or go away a moment later (after the window's hand-over).
    void OnUIBtn();
    void OffUIBtn();
    // The detail popup of a product, with the owned copy's level when one is given.
    void OnDetailInfo(const r_myroom_product& row, const p_myRoom_product* owned = nullptr);
    void CloseDetailInfo();
    static std::string SetUpgradeTimeTxt(engine::TimeSpan span);

    // The product that covers a floor cell (rugs skipped), or none.
    class StructureSelector* GetStructurePos(int row, int column) const;
    // The placed product standing at that world position (x and y), or none.
    class StructureSelector* GetStructurePos(engine::Vector3 position) const;

    void SetFloor(int id);
    void SetWall(int id);
    void ChangeBG();

    // Builds the own room from the server's records.
    // `productsLoaded`: the own room's products were just read (the scene's start-up), not read again.
    engine::Routine MyRoomCreate(bool productsLoaded = false);
    void ChangeFloor(int n);
    // A floor tab ("1" to "3"): after a short loading the floor is shown, then its message.
    void OnFloorButton(int n);
    // The floor tabs mark the floor shown: the marker stands on its tab, whose label takes the chosen
    // colour and the others the plain one.
    void MarkFloorTabs();
    // Places an owned theme on the floor on screen; a refused step stops the change there.
    engine::Routine ChangeTheme(int theme_id);
    // Bought-straight-into-the-room and bought-into-storage saves.
    void BuyItemLotate(int product_id, class StructureSelector* product);
    // One copy bought into storage; the notice shows once the server has granted it.
    void BuyStorate(int product_id);

    // ---- visits to other rooms and the guestbook ----
    // The visit kind of a room entered from the visit window's guild member list: only there may a
    // visitor write in the guestbook.
    static constexpr int kGuildVisit = 4;
    std::vector<MyRoomChatMessage> chatList;  // oldest first
    // The guestbook of the room shown is closed to the player (decided at each rebuild of its list).
    bool chatBlocked = false;
    int visitKind = 0;
    // A visit's loads: started, ended with their reply, ended without one.
    int visitLoads = 0;
    int visitLoadCount = 0;
    int visitLoadFailed = 0;
    int lastRandomVisitUid = 0;
    std::string f_nick;
    engine::Ref<class VisitWindowCtr> visitWindow;
    engine::Ref<class MyRoomBoardCtr> myRoomBoardWindow;
    engine::Ref<engine::GameObject> chatTxt;  // the notice shown over the guestbook when writing is closed
    engine::Ref<engine::UIInput> chatInput;
    engine::Ref<engine::GameObject> btn_menu, btn_visit, btn_shop, btn_chat, btn_storage, btn_randomVisit,
        btn_back;
    engine::Ref<engine::GameObject> testFriendInfo;  // the visited player's banner
    engine::Ref<engine::UILabel> f_nickski, f_rank;
    engine::Ref<engine::UISprite> f_Icon;  // the visited player's unit card art

    // Opens another player's room; `visit_kind` 4 from the guild member list, else 0.
    void LoadRoom(int player_uid, int visit_kind);
    void SetFriendData(int unit_id, const std::string& nick, int rank, bool linked);
    void OffFriendInfo();
    // The random-visit button: one of the recommended rooms, never the one it opened last, drawn from
    // a stream of its own that a run seeds (SeedVisitDraws), so a scripted run visits the same rooms
    // each time; unseeded, it starts from the engine's shared stream.
    void OnRandomVisit();
    static void SeedVisitDraws(std::uint32_t seed);
    // The back button of a visited room: the own room again.
    void OnBackToMyRoom();
    // After a room is built or entered the back key belongs to the room alone: no handler of the
    // room left behind stays on the list.
    void ResetBackKeys();
    // Loads the guestbook of the room shown and rebuilds its list.
    engine::Routine CoLoadChatList(MyRoomDataManager_Done done = {});
    // Writes a line in the guestbook of the room shown; none: the input's value.
    engine::Routine CoSendChat(std::optional<std::string> text = std::nullopt);
    engine::Routine CoMakeChatList();
    engine::Routine CoCheckBlackList();
    // The quantity buy popup (into storage) and the notice after a purchase; closing either brings
    // the shop back.
    void OnBuyPopUp(int product_id);
    void OnBuyPopUp2(int product_id);
    // The buy popup's placement form for a new copy put down on the grid.
    void OnLotateBuyPopUp(class StructureSelector* product);
    void OffBuyPopUp();
    // `asked`: the copies the player asked for, when the server granted fewer.
    void OnTradePopUp(int product_id, int count, int asked = 0);
    // The dark backdrop behind the buy popups and the purchase notice.
    engine::Ref<engine::GameObject> rewardPopupObj;
    void OffTradePopUp();
    // The theme purchase popup (storage: bought without being applied) and the theme's detail.
    void OnBuyThemePopup(int theme_id, bool storage);
    void ThemeDetailPopupOpen(int theme_id);
    // Buys a theme's listed copies; `done` hears whether the server accepted, after the shop (when
    // shown) has been filtered again.
    void BuyTheme(int theme_id, std::vector<ThemeProductCount> list, std::function<void(bool accepted)> done);
    // The layout for applying a theme, with the copies still lacking as new ones; and the preview
    // from owned copies only.
    void BuyThemeList(int theme_id);
    void SetThemeList(int theme_id);
    // Whether the copy, where it stands, covers a cell of a producing product that stays.
    bool CheckNodes(const p_myRoom_product& product) const;
    // Whether the player owns the theme whole; otherwise the purchase list opens.
    bool CheckHaveProduct(int theme_id);
    // The sale of stored copies: the popup, the request, and the popup closed once the server answered.
    void OnSellPopup(const r_myroom_product& row);
    void SellItem(int product_id, int count);
    void CloseSellPopup();
    // The storage window is showing.
    bool StorageShown() const;
    // The back key's newest action, named so that it is registered once; and its removal.
    // The room characters (social/myroom/characters/RoomCharacters.cpp): the five character objects,
    // the units living on the floor on screen by slot, the placement window and the sixth-unit notice.
    static constexpr int roomCharCount = 5;
    std::vector<engine::Ref<class TestChar>> _myRoomCharObj;
    std::array<int, 5> room_unit_uid{};
    std::array<int, 5> room_unit_id{};
    engine::Ref<class CharPlaceCtr> charCtr;
    engine::Ref<engine::GameObject> charPopup;
    void MakeRoomChars();
    void TestSetChar();
    // Shows the given characters a frame later, each on a cell drawn at random.
    engine::Routine SetChar(std::array<int, 5> uids, std::array<int, 5> ids);
    void SetCharacterOnOFF(bool on);
    // Every shown character using the product stops using it (the product is lifted or leaves the floor).
    void OffStructureAnimation(int product_uid);
    // Every character's touch mark off, and the visited room's test panel hidden.
    void OnFriendInfoTest();
    engine::Ref<engine::GameObject> test02;
    // The gift chosen in the storage window's gift form.
    int giftItemId = 0;
    void GiveGift(int item_id, engine::GameObject* item);
    void CharOff();
    void SetAffinity(bool on);
    void CharacterMute(bool mute);
    void OpenCharPopup();
    void OffCharPopup(engine::GameObject* from = nullptr);
    void CharacterStoryOpen(int unit_id, int affinity);
    // Every shown character lets go of a product that starts to move.
    void ReleaseCharacters(int product_uid);
    // The room's product atlases by name: a product piece shows its picture from entry n - 1 of atlas n.
    std::vector<std::string> atlasList;
    // A room button pressed while the room still loads is kept and made once it has loaded (a later
    // press replaces it), never lost.
    void KeepPress(void (*press)(TestManager&));

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Opens the buy popup over the room, filled by `fill` (one product, or a theme's set).
    void OpenBuyPopUp(void (BuyPopUp::*fill)(int), int product_id);
    void BindVisitObjects();
    void ShowVisitButtons(bool visiting);
    engine::Routine CoLoadVisitRoomData(int player_uid);
    engine::Routine CoWaitVisitLoaded();
    void VisitLoadEnded(bool accepted);
    engine::Routine StartUp();
    engine::Routine CoChangeFloor(int n);
    void InitRefData();
    engine::Routine CoShowUIBtn(bool shown);
    engine::Routine CoBuyTheme(int theme_id, std::vector<ThemeProductCount> list,
                               std::function<void(bool)> done);
    void LayTheme(int theme_id, std::vector<ProductRef> candidates);
    void CloseMessage();
    void ShowMessage(const std::string& text, bool with_close);
    void MakeShopParts();
};
