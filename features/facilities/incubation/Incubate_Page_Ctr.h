// The incubation page, the one screen of "IncubateScene": a unit tab that lists the units a recipe can
// make and shows the chosen one's recipe, and an equipment tab with the one equipment recipe, made one
// to ten times a request. The page checks what a recipe costs for the tries against what the player
// holds, asks, sends the creation and reveals what came: the unit's result card, or face-down cards
// that the player turns over. However the request ends (created, refused, lost or unreadable), the
// waiting cover, the back key's swallowing handler, the top bar and the create button come back, and
// nothing changes on the client before the server accepted.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "data/master/FacilityRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "features/facilities/supply/SupplyRecords.h"
#include "units/p_equip.h"

namespace engine {
class GameObject;
class TextureUVTween;
}  // namespace engine
class CardFlipCtr;

enum class IncubateState { Incubate_Equ = 0, Incubate_Unit = 1 };
enum class IncubateEffectMode { Incubate = 0, Equip = 1, Off = 2 };

class Incubate_Page_Ctr : public ScreenCtr<Incubate_Page_Ctr> {
  public:
    static constexpr const char* kProducePath = "api/Common/Get_p_produceEX";
    static constexpr int kEquipRecipe = 930;
    static constexpr int kMaxTries = 10;

    // What a recipe asks of the player for `tryCount` tries, against what is held.
    struct RecipeCheck {
        bool canCreate = true;
        bool goldShort = false;
        // The first five material slots (a 0 id is an empty slot): whether each is short.
        std::array<bool, 5> slotShort{};
        int gold = 0;  // cost_amount times the tries
    };
    static RecipeCheck CheckRecipe(const r_incubate& recipe, int tryCount, int luna,
                                   const std::function<int(int itemId)>& held);
    // The popup text of a refused creation: a text key for -2 and -3, else the plain text.
    static std::pair<std::string, bool> RefusalText(int code);
    // The uids of the pieces of equipment held now, and those held now that are not among `held`.
    static std::set<int> HeldPieces();
    static std::vector<p_equip> PiecesNotIn(const std::set<int>& held);
    // Where the cards of a request of n tries lie (n 1 to 10), one per piece in result order.
    static std::vector<engine::Vector3> ResultLayout(int tries);
    // The held amount of an item: the player's inventory row of that id, 0 without one.
    static int HeldAmount(int itemId);
    // Whether the unit list offers a unit: always when not owned; an owned one while the pieces it has
    // used and holds fall short of the whole limit-break table's need.
    static bool OffersUnit(const r_unit& unit);
    static const r_incubate* RecipeOf(int incubateId);

    void Awake() override;
    void Start() override;

    // The tier range of the player's equipment: the reply's first row, with produce_result the
    // code less one. Nothing changes unless the server answered with a row.
    engine::Routine Get_p_produce();
    void Init_Incubate_Page(bool equipmentTab, bool animate);
    void Init_Incubate_Empty(bool animate);
    void UpdateButtonState();
    void UpdateTabBadges();
    void FillUnitList();
    // The equipment tab's cells: each recipe of one piece, in table order, a cell each.
    void FillEquipList();
    static constexpr int kEquipCells = 4;
    // Whether the recipe shown makes one named piece rather than the tab's random ones.
    bool OnePieceShown() const;
    void Update_Incubate_Unit_Page(const r_unit& unit);
    void Update_Incubate_Equ_Page();
    void Update_Incubate_Equ_Page(const r_equip& equip);
    void SetTryCount(int count);

    void OnClickUnitTab(engine::GameObject* clicked);
    void OnClickEquipTab(engine::GameObject* clicked);
    void OnClickTierInfo(engine::GameObject* clicked);
    void OnClickTierPopupClose(engine::GameObject* clicked);
    void OnClickTryMax(engine::GameObject* clicked);
    void OnClickTryMin(engine::GameObject* clicked);
    void OnClickTryPlus(engine::GameObject* clicked);
    void OnClickTryMinus(engine::GameObject* clicked);
    void OnClickTryCounter(engine::GameObject* clicked);
    void OnClickCreate(engine::GameObject* clicked);
    void OnClickResultClose(engine::GameObject* clicked);
    void OnClickBack(engine::GameObject* clicked);
    void OnPressMaterial(engine::GameObject* slot, bool pressed);

    // The creation of the shown recipe: request, effect and result.
    engine::Routine CoCreate();
    void LayoutEquipResults(const std::vector<p_equip>& pieces);

    // Effects: presentation only.
    void PlayTabIntro(IncubateEffectMode mode, bool animate);
    engine::Routine CoCreateEffect(IncubateEffectMode mode);
    engine::Routine CoLightning();

    IncubateState selectedTab = IncubateState::Incubate_Unit;
    std::vector<r_unit> unitList;
    std::optional<r_incubate> currentRecipe;
    std::optional<r_unit> currentUnit;
    std::optional<r_equip> currentEquip;
    int tryCount = 1;
    bool canCreate = false;
    std::optional<p_produce> produce;
    bool isProduceLoaded = false;
    bool isFirstOpen = true;
    float introDelay = 0;
    float materialHoldTime = 0;
    std::vector<engine::Ref<CardFlipCtr>> resultCards;
    std::array<engine::Ref<engine::TextureUVTween>, 3> bgLineMaterial;
    engine::Vector3 createButtonHome;
    // The last creation's code (0: none came) and created pieces.
    int lastCode = 0;
    std::vector<p_equip> created;
    bool requesting() const { return requesting_; }

  private:
    // How many pieces a creation asks for: the tries of the random recipe, one of a named piece.
    int ItemsAsked() const;
    void FillTierInfoPopup();
    void ShowTierLabels();
    engine::Routine CoCheckTierUp();
    engine::Routine CoInit_Incubate_Empty(bool animate);
    engine::Routine CoMaterialHold();
    void UpdateUnitTabLock();
    void ClearSlots();
    void FillSlot(int k, int itemId, int need, bool wholeSlot);
    void ApplyCheck(const RecipeCheck& check);
    void SetCreateLabelStyle(bool enabled);
    void RegisterBack();
    void SetTryLabel();
    void OnEquipResultHidden();
    void OnUnitResultHidden();
    void StartProduceTutorial();
    void StartIncubateTutorial();
    void StartTutorial(int dialogue, bool incubate);

    void BindParts() override;
    bool requesting_ = false;
    bool unitTabLocked_ = false;
    engine::Ref<engine::GameObject> heldSlot_;
    engine::Coroutine hold_;
    std::vector<engine::Ref<engine::GameObject>> bolts_;
};
