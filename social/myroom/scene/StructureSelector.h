// One product standing in the room: its record and master row, its footprint on the grid and the
// occupancy flags it writes, its facing and draw order, and, for a producing product, what it has
// gathered and its upgrade. The tap, move and landing steps of the placement cursor call into it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"
#include "social/myroom/data/MyRoomRecords.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/myroom/scene/SpineMyRoomCtr.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class Tween;
}  // namespace engine
class StructureCreator;

class StructureSelector : public engine::Component {
  public:
    // Written to upgrade_time when an upgrade ends.
    static const engine::DateTime defaultTime;

    ProductRef data = std::make_shared<p_myRoom_product>();
    std::array<bool, 2> usedProduct{false, false};
    int gridIndex = 0;
    std::optional<r_myroom_product_level> resData;
    engine::Vector3 savedPos;
    int savedRotate = 0;
    p_myRoom_product savedData;
    std::optional<r_myroom_product> productData;
    int resourceski = 0;
    int iRow = 8;
    int jCol = 8;
    int size_x = 1;
    int size_y = 1;
    bool isProduce = false;
    bool wallDeco = false;
    bool moving = false;
    int usedNum = 0;
    bool upgraded = false;
    bool blinking = false;
    int sortingOrder = 0;   // the panel's order: larger is drawn in front
    bool touchable = true;  // the room's floor, wall and background have a zero-size click box
    // A collection or an upgrade's collection is on its way: the product takes no tap meanwhile.
    bool busy = false;
    engine::TimeSpan upgradeRemain;
    float upgradeBarFill = 0.0f;

    // Children (made with the object when it has none of its own).
    engine::GameObject* imageRoot = nullptr;
    engine::GameObject* resourceBubble = nullptr;
    engine::GameObject* maxMark = nullptr;
    engine::UILabel* resourceTxt = nullptr;
    engine::GameObject* upgrade_time_bar = nullptr;
    engine::GameObject* upgrade_complete_icon = nullptr;
    engine::GameObject* levelUpEffect = nullptr;
    engine::GameObject* landEffect = nullptr;
    // The bar's fill, the bubble's item icon, the icon that rises from a harvest and the sparkle
    // where it starts, and the single picture of a wall decoration or a rug.
    engine::UISprite* upgradeBar = nullptr;
    engine::UISprite* resourceIcon = nullptr;
    engine::UISprite* effectIcon = nullptr;
    engine::GameObject* rewardEffect = nullptr;
    engine::UISprite* structureIcon = nullptr;
    // The bubble's endless bob while it is shown.
    std::shared_ptr<engine::Tween> floatTween;

    // Image pieces: the main row, the second row of seats, the food shown to a seated character.
    std::vector<engine::Ref<MyRoomProductImageCtr>> testList;
    std::vector<engine::Ref<MyRoomProductImageCtr>> subList;
    std::vector<engine::Ref<MyRoomProductImageCtr>> foodList;
    std::vector<engine::Vector3> subPosList;
    bool raised = false;  // pieces drawn above the room while carried
    // The animation over the bird lamp and the coffee table, made when first placed.
    engine::Ref<SpineMyRoomCtr> tmpSpineCtr;

    static int GetAtlasNum(int product_id) { return product_id / 10000 % 100; }
    bool IsPieced() const;
    bool IsRug() const { return productData && productData->type_detail == 5; }
    bool IsProducer() const { return productData && productData->is_function > 0; }

    // Set-up.
    void SetData(ProductRef record);            // takes the record itself, not a copy
    void SetData(const r_myroom_product& row);  // a not yet bought copy from the shop
    void SetData(int uid, int id, int level, int x, int y);
    void DeleteData();
    void SetSize(int width, int height);
    // The single picture's place for a wall decoration and a floor product ((0, 0, 0) for products
    // drawn where they stand), the wall decoration's click box, and the bubble, bar and complete icon.
    static engine::Vector3 GetWallSpritePos(int product_id, int rotate);
    static engine::Vector3 GetFloorSpritePos(int product_id, int rotate);
    void SetWallCollider();
    void SetIconPos();
    void PlaceSinglePicture();

    // Cells.
    void SetGrid();
    void SetGrid(int row, int column);
    void SetNodes(bool flag);
    bool CheckNodes() const;
    bool FitsGrid() const;
    bool CheckChar(int column, int row) const;
    void Reverse();
    void Reverse(int rotate);
    void SetRot();
    void SetDepth();

    // Image pieces.
    void MakeImages(int product_id);
    void PlaceImages();
    void SetSprite() { PlaceImages(); }
    void FlipImages();
    void SortImages();
    void ClearList();
    void PlaceSpine();

    // Selecting, moving, landing.
    void ReSelect();
    void MoveStart();
    void CancelMove();
    void StartRedBlink();
    void StopBlick();
    void LandEffect();
    // True while a main picture piece is pressed: a drag that starts there carries the product.
    bool CheckStructureClick() const;
    // The landing effect's child (0 the square, 1 and 2 the diagonals) and the factor of its height.
    struct Landing {
        int effect = 0;
        float height = 1.0f;
    };
    Landing LandingOf() const;
    static constexpr float kLiftSeconds = 0.2f;
    static constexpr float kReturnSeconds = 0.1f;
    engine::Vector3 GetMenuPos(float zoom) const;
    // The sprites the red blink tints.
    std::vector<engine::UISprite*> BlinkSprites() const;

    // Production, harvest, upgrade.
    void OnResource();
    void OffResource();
    void InitTime();
    void RefreshResource();
    void ItemHarvest();
    int GetItemHarvest();
    void RequestResource();
    void SuccessGetResource();
    void SetUpgradeTimer();
    void OnUpgradeTimer();
    void OffUpgradeTimer();
    void LevelUp();
    void OnResourceTimeTxt(engine::UILabel* label);
    void OffRewourceTimeTxt();
    void OnUpgradeTimeTxt(engine::UILabel* label);
    void OffUpgradeTimeTxt();
    void StartHarvestTimer();
    void OffHarvestTimer();
    // The harvest's bounce, rising icon and sparkle, without a collection of its own (the floor's
    // collection of everything has been granted already).
    void PlayHarvestEffect();
    float GetEffectAlpha() const;
    void SetEffectAlpha(float alpha);
    // The production text (head and time left) as it reads at `now`.
    std::string ResourceTimeText(engine::DateTime now) const;

    // Use by room characters: up to two seats, each with its offset, draw order and food.
    int GetProductOrder() const;
    engine::Vector3 getLocalPos(int personality);
    int GetDepth(int slot) const;
    void SetFood(int personality, int slot);
    void CloseFood();
    void CloseFood(int slot);
    void ClearUsed();
    void PlayInteractionAnimation(int personality);
    void StopInteractionAnimation();
    void StartSoundEffectTmp();
    void StopSoundEffectTmp();

    // The amount gathered by `now`, from get_time (never added up).
    int ProducedBy(engine::DateTime now) const;

    void Awake() override;

  private:
    StructureCreator* Creator() const;
    engine::Routine ProduceRoutine();
    engine::Routine UpgradeCountdownRoutine();
    engine::Routine UpgradeBarRoutine();
    engine::Routine HarvestCountdownRoutine();
    engine::Routine ResourceTimeTxtRoutine(engine::UILabel* label);
    engine::Routine UpgradeTimeTxtRoutine(engine::UILabel* label);
    engine::Routine HarvestEffect(bool then_request);
    void ComputeAmount();
    MyRoomProductImageCtr* AddPiece(std::vector<engine::Ref<MyRoomProductImageCtr>>& list, int atlas,
                                    const std::string& picture);
    std::string ProductHead() const;
    void StartFloat();
    void StopFloat();
    engine::Vector3 bubbleHome_;  // where the bubble rests, as the product's layout places it
    std::vector<engine::Ref<engine::UISprite>> blinked_;
};
