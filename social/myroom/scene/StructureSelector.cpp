/*
 * Runs one product of a room: its footprint in the shared grid tables, its pictures, its
 * production bubble with the harvest, and its upgrade countdown. SetData supplies the record and
 * its master row, and SetSize derives from them the footprint, the pictures and the level row on
 * which production and upgrades depend. Moving the product goes through SetGrid, which turns a
 * position into cells, then CheckNodes, which tests them, and SetNodes, which marks them. Output
 * is worked out from the server time elapsed since get_time, not added up. The timed parts are
 * coroutines stopped and started by name, and the flags busy, upgraded and isProduce keep them
 * from overlapping.
 */
#include "social/myroom/scene/StructureSelector.h"

#include <algorithm>
#include <cmath>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

// OffUpgradeTimer writes this to upgrade_time when no upgrade runs. It lies in the past, so
// compared with Now() it reads as a finished upgrade; test the upgraded flag first, as ReSelect
// does.
const engine::DateTime StructureSelector::defaultTime{1900, 1, 1};

namespace {

// Last column index on the floor. On the walls, a column beyond it belongs to the side where a
// product hangs rotated, which is how SetRot chooses the rotation.
constexpr int kLastColumn = 15;
// How far, in screen units, a tap may end from where it began.
constexpr float kTapSlop = 5.0f;

// Production and upgrade times are both measured against this one clock, so stored times must come
// from it too.
engine::DateTime Now() {
    return MyRoomEnvironment::Ins().ServerTime();
}

// Shown afresh, so that a one-shot effect plays again.
void Replay(engine::GameObject* effect) {
    effect->SetActive(false);
    effect->SetActive(true);
}

// The tint the red blink pulses to and back.
constexpr engine::Color kBlinkRed{1.0f, 0.3f, 0.3f, 1.0f};
constexpr float kBlinkSeconds = 0.4f;

// Cuts toward zero, so a minute still running does not count: 9.9 minutes gives 9.
int WholeMinutes(engine::TimeSpan span) {
    return static_cast<int>(std::trunc(span.TotalMinutes()));
}

}  // namespace

// Must run before any SetData, which uses resourceBubble without a null test. Everything that
// shows a state (bubble, bars, effects) starts hidden and is switched on by the method that enters
// that state.
void StructureSelector::Awake() {
    engine::GameObject* self = gameObject();
    imageRoot = myroom_parts::Made(self, "ImageRoot");
    structureIcon = myroom_parts::Part<engine::UISprite>(self, "ImageRoot/Sprite");
    resourceBubble = myroom_parts::Made(self, "resourceRoot/resource");
    // Taken before any float tween can move the bubble; StartFloat and StopFloat both return to
    // this spot.
    bubbleHome_ = resourceBubble->transform()->localPosition();
    maxMark = myroom_parts::Made(self, "resourceRoot/resource/Max");
    engine::GameObject* txt = myroom_parts::Made(self, "resourceRoot/resource/TXT");
    resourceTxt = txt->GetComponent<engine::UILabel>();
    if (!resourceTxt)
        resourceTxt = txt->AddComponent<engine::UILabel>();
    resourceIcon = myroom_parts::Part<engine::UISprite>(self, "resourceRoot/resource/ICON");
    effectIcon = myroom_parts::Part<engine::UISprite>(self, "resourceRoot/Effect_Icon");
    effectIcon->gameObject()->SetActive(false);
    rewardEffect = myroom_parts::Made(self, "resourceRoot/Reward_Effect");
    rewardEffect->SetActive(false);
    levelUpEffect = myroom_parts::Made(self, "Eff_LevelUp");
    landEffect = myroom_parts::Made(self, "Eff_Land");
    // The names match the effect numbers of LandingOf; LandEffect picks the child by comparing
    // names.
    for (const char* n : {"0", "1", "2"})
        myroom_parts::Made(landEffect, n);
    upgrade_time_bar = myroom_parts::Made(self, "UpgradeBar");
    upgradeBar = engine::kit::EnsureWidget<engine::UISprite>(upgrade_time_bar, "");
    upgrade_complete_icon = myroom_parts::Made(self, "UpgradeComplete");
    maxMark->SetActive(false);
    resourceBubble->SetActive(false);
    levelUpEffect->SetActive(false);
    landEffect->SetActive(false);
    upgrade_time_bar->SetActive(false);
    upgrade_complete_icon->SetActive(false);

    // A tap on the product selects, harvests or collects the upgrade; a tap on the bubble harvests.
    engine::Ref<StructureSelector> me = this;
    engine::UIButton* tap = self->GetComponent<engine::UIButton>();
    if (!tap)
        tap = self->AddComponent<engine::UIButton>();
    // The handler holds a Ref and tests it on each click, so a click that comes after this object
    // is gone does nothing.
    engine::EventDelegate::Set(tap->onClick, [me](engine::GameObject*) {
        if (StructureSelector* s = me.get())
            s->ReSelect();
    });
    engine::UIButton* bubble = resourceBubble->GetComponent<engine::UIButton>();
    if (!bubble)
        bubble = resourceBubble->AddComponent<engine::UIButton>();
    engine::EventDelegate::Set(bubble->onClick, [me](engine::GameObject*) {
        if (StructureSelector* s = me.get())
            s->ItemHarvest();
    });
}

// Null while there is no scene, so callers must test the result.
StructureCreator* StructureSelector::Creator() const {
    TestManager* scene = TestManager::instance();
    return scene ? scene->structureCreatorObj.get() : nullptr;
}

// True for a product assembled from image pieces, false for one drawn as a single picture. Without
// a master row it is false, so no pieces are built or sorted.
bool StructureSelector::IsPieced() const {
    return productData && productData->product_type != 3 && productData->type_detail != 5;
}

// ---- set-up ----

void StructureSelector::SetData(ProductRef record) {
    if (!record)
        return;
    data = std::move(record);
    TestManager* scene = TestManager::instance();
    const r_myroom_product* row = scene ? scene->MasterRow(data->product_id) : nullptr;
    productData = row ? std::optional<r_myroom_product>(*row) : std::nullopt;
    resourceBubble->SetActive(false);
    if (productData)
        SetSize(productData->width, productData->height);
    SetIconPos();
}

// Fills the held record from a master row alone, at level 1 and unrotated. The uid of 0 keeps
// RefreshResource from showing a bubble. The fields are written before SetSize because it reads
// the id, level and rotation.
void StructureSelector::SetData(const r_myroom_product& row) {
    data->product_uid = 0;
    data->product_id = row.product_id;
    data->product_level = 1;
    data->is_location = 0;
    data->is_rotate = 0;
    productData = row;
    resourceBubble->SetActive(false);
    SetSize(row.width, row.height);
}

// Changes only the record's fields and hides the bubble; the master row, footprint and pictures
// stay as they were.
void StructureSelector::SetData(int uid, int id, int level, int x, int y) {
    data->product_uid = uid;
    data->product_id = id;
    data->product_level = level;
    data->product_x = x;
    data->product_y = y;
    resourceBubble->SetActive(false);
}

void StructureSelector::DeleteData() {
    StopAllCoroutines();
    if (SpineMyRoomCtr* spine = tmpSpineCtr.get())
        engine::Object::Destroy(spine->gameObject());
    tmpSpineCtr = nullptr;
    busy = false;
    // A new record replaces the old one before OffUpgradeTimer runs, because that method writes to
    // data and would otherwise change a record that others may still hold.
    data = std::make_shared<p_myRoom_product>();
    productData.reset();
    OffResource();
    savedPos = {};
    savedData = {};
    OffUpgradeTimer();
    ClearUsed();
    ClearList();
    upgrade_time_bar->SetActive(false);
    upgrade_complete_icon->SetActive(false);
}

// Needs productData and the record's rotation, id and level to be in place already. Sets a
// starting cell, which SetGrid later replaces, then builds the pictures and, for a functional
// product above level 0, loads its level row.
void StructureSelector::SetSize(int width, int height) {
    size_x = width;
    size_y = height;
    savedRotate = 0;
    wallDeco = productData && (productData->type_detail == 16 || productData->type_detail == 20);
    if (wallDeco) {
        iRow = 0;
        jCol = 15;
    } else {
        iRow = 8;
        jCol = 8;
    }
    // On the floor a quarter turn swaps the extents, so 1 by 3 becomes 3 by 1. A wall product
    // keeps its extents; its rotation instead shifts its cells by one column in the node methods.
    if (data->is_rotate == 1) {
        if (!wallDeco)
            std::swap(size_x, size_y);
        savedRotate = 1;
    }
    PlaceSinglePicture();
    touchable = !(productData && productData->type_detail >= 13 && productData->type_detail <= 15);
    if (IsPieced())
        MakeImages(data->product_id);
    if (!productData || productData->is_function != 1 || data->product_level == 0)
        return;
    TestManager* scene = TestManager::instance();
    const r_myroom_product_level* level =
        scene ? scene->GetReward(data->product_id, data->product_level) : nullptr;
    resData = level ? std::optional<r_myroom_product_level>(*level) : std::nullopt;
    if (resData)
        resourceIcon->SetSpriteName(std::to_string(resData->reward));
    // Production and upgrade state is set up only where CheckMyRoom holds; elsewhere the product
    // is just shown.
    if (!resData || !scene || !scene->CheckMyRoom())
        return;
    if (data->is_upgraded > 0)
        OnUpgradeTimer();
    resourceski = 0;
    RefreshResource();
}

// ---- cells ----

void StructureSelector::SetGrid() {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return;
    const engine::Vector3 at = transform()->position();
    if (wallDeco) {
        const auto [c, r] = grid->TestGetWallPos(at);
        jCol = static_cast<int>(c);
        iRow = static_cast<int>(r);
        // This type is pinned to row 0 wherever it is dropped, but the marker for no cell is kept,
        // so that a spot off the wall isn't turned into a valid one.
        if (productData && productData->type_detail == 20 && iRow != GridManager::kNoWallCell)
            iRow = 0;
    } else {
        gridIndex = grid->GetGridIndex(at);
        iRow = grid->GetRow(gridIndex);
        jCol = grid->GetColumn(gridIndex);
    }
    SetDepth();
}

// A wall product ignores the arguments and reads its cell from its position. On the floor the cell
// is stored even when it lies outside, but the transform then stays put; CheckNodes reports such a
// cell as taken.
void StructureSelector::SetGrid(int row, int column) {
    if (wallDeco) {
        SetGrid();
        return;
    }
    iRow = row;
    jCol = column;
    if (GridManager* grid = GridManager::instance(); grid && grid->InFloor(row, column)) {
        transform()->SetPosition(grid->nodes[row][column]);
    }
    SetDepth();
}

// The anchor cell is the highest row and lowest column of a floor footprint: 2 wide and 3 deep at
// row 8, column 8 covers rows 6 to 8 and columns 8 to 9. On a wall the rows run upward in number
// from the anchor instead.
bool StructureSelector::FitsGrid() const {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return false;
    for (int i = 0; i < size_x; ++i) {
        for (int j = 0; j < size_y; ++j) {
            if (wallDeco) {
                if (!GridManager::InWall(jCol + data->is_rotate + i, iRow + j))
                    return false;
            } else if (!grid->InFloor(iRow - j, jCol + i)) {
                return false;
            }
        }
    }
    return true;
}

// True marks the cells as taken, false frees them. To free a product, call this before its cell,
// extents or rotation change, or the old cells stay marked.
void StructureSelector::SetNodes(bool flag) {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return;
    // Only cells inside the tables: a footprint that leaves them writes nothing there.
    for (int i = 0; i < size_x; ++i) {
        for (int j = 0; j < size_y; ++j) {
            if (wallDeco) {
                const int c = jCol + data->is_rotate + i, r = iRow + j;
                // The wall table is indexed column first, while the floor tables are indexed row
                // first.
                if (GridManager::InWall(c, r))
                    grid->wallAble[c][r] = flag;
            } else if (grid->InFloor(iRow - j, jCol + i)) {
                // Rugs have their own table, so a rug and a piece of furniture can share cells
                // while two rugs cannot.
                auto& table = IsRug() ? grid->rugAble : grid->structureNodes;
                table[iRow - j][jCol + i] = flag;
            }
        }
    }
}

// True means the product can't stand here, which is also the answer when there is no grid. The
// tables don't record who holds a cell, so a product's own marks must be cleared first or it
// collides with itself.
bool StructureSelector::CheckNodes() const {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return true;
    // A footprint that leaves the grid counts as taken: nothing may stand there.
    if (!FitsGrid())
        return true;
    for (int i = 0; i < size_x; ++i) {
        for (int j = 0; j < size_y; ++j) {
            if (wallDeco) {
                if (grid->wallAble[jCol + data->is_rotate + i][iRow + j])
                    return true;
            } else {
                const auto& table = IsRug() ? grid->rugAble : grid->structureNodes;
                if (table[iRow - j][jCol + i])
                    return true;
            }
        }
    }
    return false;
}

// Takes column before row, the reverse of SetGrid. Both ends are included: 2 by 3 at row 8, column
// 8 accepts rows 6 to 8 and columns 8 to 9.
bool StructureSelector::CheckChar(int column, int row) const {
    return iRow - size_y + 1 <= row && row <= iRow && jCol <= column && column <= jCol + size_x - 1;
}

void StructureSelector::Reverse() {
    // Tested with the extents exchanged, as they will be after the turn. A product 1 wide and 3
    // deep at column 14 would reach 14 + 3 - 1 = 16, past column 15, so on the floor the turn is
    // refused and nothing changes.
    const bool fits = jCol + size_y - 1 <= kLastColumn && iRow - size_x + 1 >= 0;
    if (wallDeco) {
        data->is_rotate = data->is_rotate == 1 ? 0 : 1;
        PlaceSinglePicture();
        if (jCol + size_y > kLastColumn)
            jCol = kLastColumn - size_y;
        if (iRow - size_x < 0)
            iRow = size_x;
        return;
    }
    if (!fits)
        return;
    FlipImages();
    PlaceSinglePicture();
}

// The offset depends on both product and rotation, so this has to be called again after each turn.
// A wall product's collider is renewed even if it has no such picture.
void StructureSelector::PlaceSinglePicture() {
    engine::GameObject* picture = engine::kit::Child(gameObject(), "ImageRoot/Sprite");
    if (wallDeco) {
        if (picture)
            picture->transform()->SetLocalPosition(GetWallSpritePos(data->product_id, data->is_rotate));
        SetWallCollider();
    } else if (picture) {
        picture->transform()->SetLocalPosition(GetFloorSpritePos(data->product_id, data->is_rotate));
    }
}

// Turns only when the wanted rotation differs, so repeated calls with the same value don't flip
// the product back and forth.
void StructureSelector::Reverse(int rotate) {
    if (rotate != data->is_rotate)
        Reverse();
}

void StructureSelector::SetRot() {
    SetGrid();
    // Larger values mean no usable cell was found; the rotation is then left as it is.
    if (iRow <= 999 && jCol <= 999)
        Reverse(jCol > kLastColumn ? 1 : 0);
}

void StructureSelector::SetDepth() {
    if (wallDeco || IsRug()) {
        sortingOrder = 5;
        return;
    }
    // The order falls as row and column grow: 25 at row 8, column 8, and still 11 at 15 and 15,
    // above the fixed 5 given to rugs and wall products.
    sortingOrder = 41 - jCol - iRow;
    if (!IsPieced())
        return;
    SortImages();
    PlaceSpine();
}

// ---- selecting, moving, landing ----

void StructureSelector::ReSelect() {
    SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    if (sm && sm->popupState != ScenePopupState::NONE)
        return;
    StructureCreator* creator = Creator();
    TestManager* scene = TestManager::instance();
    if (!creator || !scene || creator->selectedStructure.get())
        return;
    if (!scene->CheckMyRoom() || Relay::Delayed() || Relay::Paused() || BaseCreator::touched)
        return;
    if (!touchable || busy)
        return;
    // A press that travelled from where it began was a drag of the view, not a tap on the product.
    const engine::Vector3 released = engine::Input::mousePosition();
    const float dx = released.x - BaseCreator::testPos.x, dy = released.y - BaseCreator::testPos.y;
    // Squared lengths are compared, which avoids a root. A travel of 3 and 4 gives 25, exactly the
    // limit, and still counts as a tap.
    if (dx * dx + dy * dy > kTapSlop * kTapSlop)
        return;
    if (upgraded && data->upgrade_time < Now()) {
        if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
            // Set before the request starts, so a second tap can't send it again.
            busy = true;
            StartCoroutine(manager->UpgradeStructureComplete(this));
        }
        return;
    }
    if (IsProducer()) {
        if (!resData)
            return;
        // A producer with too little to pick up falls through and is selected like any other
        // product.
        if (resourceski >= resData->pickup_min) {
            scene->PlayBtnSound();
            ItemHarvest();
            return;
        }
    }
    StartHarvestTimer();
    scene->PlayBtnSound();
    // Position, rotation and a copy of the whole record are kept before the creator takes over,
    // since CancelMove restores the product from them.
    savedPos = transform()->position();
    savedRotate = data->is_rotate;
    savedData = *data;
    creator->TestReselect(this);
}

bool StructureSelector::CheckStructureClick() const {
    for (const auto& ref : testList) {
        if (const MyRoomProductImageCtr* piece = ref.get(); piece && piece->pressed)
            return true;
    }
    return false;
}

void StructureSelector::MoveStart() {
    if (moving)
        return;
    moving = true;
    if (TestManager* scene = TestManager::instance())
        scene->ReleaseCharacters(data->product_uid);
    // The picture lifts a little above its cells while it is carried.
    engine::Transform* image = imageRoot->transform();
    // Ends any running tween on the picture first, so two moves don't pull it to different places.
    engine::TweenManager::Ins().Kill(image);
    engine::DOLocalMove(image,
                        wallDeco ? engine::Vector3{data->is_rotate ? -15.0f : 15.0f, -15.0f, 0.0f}
                                 : engine::Vector3{0.0f, 20.0f, 0.0f},
                        kLiftSeconds);
}

// The order matters: the cell comes from the restored position, and the pictures are turned back
// while the record still holds the new rotation. Only then is the record restored, and the cells
// are marked last because SetNodes reads the rotation from it.
void StructureSelector::CancelMove() {
    transform()->SetPosition(savedPos);
    SetGrid();
    if (data->is_rotate != savedRotate)
        Reverse();
    *data = savedData;
    SetNodes(true);
    SetDepth();
    moving = false;
    engine::TweenManager::Ins().Kill(imageRoot->transform());
    imageRoot->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    imageRoot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Rugs and wall products give their single picture; others give the sprites of both piece lists.
std::vector<engine::UISprite*> StructureSelector::BlinkSprites() const {
    std::vector<engine::UISprite*> out;
    if (wallDeco || IsRug()) {
        if (structureIcon)
            out.push_back(structureIcon);
        return out;
    }
    for (const auto* list : {&testList, &subList}) {
        for (const auto& ref : *list) {
            MyRoomProductImageCtr* piece = ref.get();
            engine::GameObject* sprite = piece ? engine::kit::Child(piece->gameObject(), "Sprite") : nullptr;
            if (engine::UISprite* widget = engine::kit::EnsureWidget<engine::UISprite>(sprite, ""))
                out.push_back(widget);
        }
    }
    // A product drawn as one picture blinks that picture.
    if (out.empty() && structureIcon)
        out.push_back(structureIcon);
    return out;
}

void StructureSelector::StartRedBlink() {
    if (blinking)
        return;
    blinking = true;
    blinked_.clear();
    for (engine::UISprite* sprite : BlinkSprites()) {
        // Remembers exactly which sprites were tinted, so StopBlick restores these even if the
        // piece lists are rebuilt meanwhile.
        blinked_.emplace_back(sprite);
        // Each pulse takes 0.4 seconds there and 0.4 back, and repeats without end until StopBlick
        // kills it.
        engine::DOColor(sprite, kBlinkRed, kBlinkSeconds)->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void StructureSelector::StopBlick() {
    if (!blinking)
        return;
    blinking = false;
    for (const auto& ref : blinked_) {
        if (engine::UISprite* sprite = ref.get()) {
            // Killed before the colour is reset, otherwise the tween would tint the sprite again
            // on its next step. The colour goes back to white, not to an earlier tint.
            engine::TweenManager::Ins().Kill(sprite);
            sprite->SetColor(engine::Color::white);
        }
    }
    blinked_.clear();
}

// Chooses which landing effect to show and how high. Extents 2 by 3 give effect 2 and height 2,
// which LandEffect raises by 60; a square footprint gives effect 0 at height 1.
StructureSelector::Landing StructureSelector::LandingOf() const {
    if (wallDeco)
        return {data->is_rotate ? 2 : 1, 1.0f};
    if (size_x != size_y)
        return {size_y > size_x ? 2 : 1, static_cast<float>(std::min(size_x, size_y))};
    return {0, 1.0f};
}

void StructureSelector::LandEffect() {
    if (StructureCreator* creator = Creator())
        creator->BackOff(StructureCreator::kCancelBack);
    const Landing landing = LandingOf();
    const std::string child = std::to_string(landing.effect);
    for (engine::Transform* effect : *landEffect->transform())
        effect->gameObject()->SetActive(effect->name() == child);
    // The picture squashes as it lands, stretches, and settles.
    engine::Transform* image = imageRoot->transform();
    // Stops the lift from MoveStart, which could otherwise still be running against the return
    // move below. It must come before the new tweens, or it would kill them too.
    engine::TweenManager::Ins().Kill(image);
    engine::SequencePtr squash = engine::Tweens::NewSequence();
    squash->Append(engine::DOScale(image, {1.1f, 0.9f, 0.0f}, 0.1f));
    squash->Append(engine::DOScale(image, {0.9f, 1.1f, 0.0f}, 0.15f));
    squash->Append(engine::DOScale(image, {1.0f, 1.0f, 1.0f}, 0.1f));
    // Ties the sequence to the picture, so a later Kill on the picture finds it as well.
    squash->SetTarget(image);
    // The landing effect stands between the first and the last main piece, raised with the product's
    // smaller extent; a product drawn as one picture has it at the picture's middle.
    const MyRoomProductImageCtr* first = testList.empty() ? nullptr : testList.front().get();
    const MyRoomProductImageCtr* last = testList.empty() ? nullptr : testList.back().get();
    if (first && last) {
        const float x = (first->transform()->localPosition().x + last->transform()->localPosition().x) / 2.0f;
        landEffect->transform()->SetLocalPosition({x, 30.0f * landing.height, 0.0f});
    } else {
        const float width = structureIcon ? static_cast<float>(structureIcon->width()) : 0.0f;
        landEffect->transform()->SetLocalPosition({width / 2.0f, 0.0f, 0.0f});
    }
    engine::DOLocalMove(image, {0.0f, 0.0f, 0.0f}, kReturnSeconds);
    landEffect->SetActive(true);
    moving = false;
}

// Shifts the menu by the footprint and zoom. For 2 by 3 at zoom 1 it stands 5 * 64 - 128 = 192 to
// the right and 192 + 136 + 100 = 428 below the product's position.
engine::Vector3 StructureSelector::GetMenuPos(float zoom) const {
    const engine::Vector3 at = transform()->position();
    return {at.x + (size_x + size_y) * 64.0f - 128.0f, at.y - 64.0f * size_y - 136.0f - 100.0f * zoom, at.z};
}

// ---- production, harvest, upgrade ----

int StructureSelector::ProducedBy(engine::DateTime now) const {
    if (!resData || resData->time <= 0)
        return 0;
    // Evaluated left to right in integers, so only complete cycles count: 37 minutes with a time
    // of 10 and an amount of 5 gives 3 * 5 = 15. The result isn't capped; RefreshResource does
    // that.
    return WholeMinutes(now - data->get_time) / resData->time * resData->reward_amount;
}

void StructureSelector::ComputeAmount() {
    resourceski = ProducedBy(Now());
    RefreshResource();
}

// Does nothing while production already runs or an upgrade is in progress, so it may be called
// freely.
void StructureSelector::OnResource() {
    if (isProduce)
        return;
    TestManager* scene = TestManager::instance();
    if (!IsProducer() || upgraded || !scene || !scene->CheckMyRoom())
        return;
    StopCoroutine("ProduceRoutine");
    StartCoroutine("ProduceRoutine", ProduceRoutine());
}

// Also clears isProduce, without which OnResource would refuse to start production again.
void StructureSelector::OffResource() {
    StopCoroutine("ProduceRoutine");
    StopFloat();
    resourceBubble->SetActive(false);
    resourceski = 0;
    isProduce = false;
}

engine::Routine StructureSelector::ProduceRoutine() {
    isProduce = true;
    if (!resData || resData->time <= 0)
        co_return;
    ComputeAmount();
    const int m = WholeMinutes(Now() - data->get_time);
    // Waits out the rest of the current cycle: 37 minutes into cycles of 10 leaves 3 minutes, or
    // 180 seconds. As the minutes were cut to whole ones, the wait ends at the cycle's end or up
    // to a minute later, not before it.
    co_await engine::WaitForSeconds{static_cast<float>((resData->time - m % resData->time) * 60)};
    for (;;) {
        if (!resData || resData->time <= 0)
            co_return;
        // Once storage is full the amount is left alone, but the loop keeps running so that
        // production goes on after a harvest.
        if (resourceski < resData->storage)
            ComputeAmount();
        co_await engine::WaitForSeconds{static_cast<float>(resData->time * 60)};
    }
}

void StructureSelector::InitTime() {
    if (IsProducer())
        data->get_time = Now();
}

void StructureSelector::RefreshResource() {
    if (!resData)
        return;
    if (!resourceBubble->activeSelf()) {
        // A hidden bubble appears only at the pickup minimum and not while a request is pending,
        // so it can't pop up again during a harvest. One already shown is just updated.
        if (resourceski < resData->pickup_min || busy)
            return;
        if (data->product_uid > 0) {
            resourceBubble->SetActive(true);
            StartFloat();
        }
    }
    if (resourceski >= resData->storage) {
        // Caps the amount itself, not only the label: 65 produced with a storage of 50 leaves 50
        // to harvest.
        resourceski = resData->storage;
        maxMark->SetActive(true);
    } else {
        maxMark->SetActive(false);
    }
    resourceTxt->SetText(SceneManager::GetCommaNum(resourceski));
}

void StructureSelector::StartFloat() {
    StopFloat();
    engine::Transform* bubble = resourceBubble->transform();
    // The float is relative, so it must begin at the home position; starting from wherever the
    // last one stopped would let the bubble drift.
    bubble->SetLocalPosition(bubbleHome_);
    floatTween = engine::DOLocalMove(bubble, {0.0f, 10.0f, 0.0f}, 1.0f);
    floatTween->SetRelative().SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void StructureSelector::StopFloat() {
    if (floatTween)
        floatTween->Kill();
    floatTween.reset();
    resourceBubble->transform()->SetLocalPosition(bubbleHome_);
}

float StructureSelector::GetEffectAlpha() const {
    return effectIcon->alpha();
}

void StructureSelector::SetEffectAlpha(float alpha) {
    effectIcon->SetAlpha(alpha);
}

// Plays the squeeze of the bubble, then the rising icon. With then_request the server request goes
// out while the icon is still fading, so it doesn't wait for the animation.
engine::Routine StructureSelector::HarvestEffect(bool then_request) {
    engine::Transform* bubble = resourceBubble->transform();
    StopFloat();
    co_await engine::DOScale(bubble, 0.8f, 0.1f)->SetEase(engine::Ease::Linear).WaitForCompletion();
    co_await engine::DOScale(bubble, 1.0f, 0.1f)->SetEase(engine::Ease::Linear).WaitForCompletion();
    maxMark->SetActive(false);
    resourceBubble->SetActive(false);
    bubble->SetLocalScale(engine::Vector3::one);
    // The bubble's icon rises from where it stood and fades on the way.
    engine::Transform* icon = effectIcon->transform();
    engine::TweenManager::Ins().Kill(icon);
    engine::TweenManager::Ins().Kill(effectIcon);
    // The icon is copied from the bubble's: sprite, size, position and scale, so it seems to leave
    // the bubble. Tweens of an earlier harvest are killed first, as they would still move or fade
    // it.
    effectIcon->SetSpriteName(resourceIcon->spriteName());
    effectIcon->SetDimensions(resourceIcon->width(), resourceIcon->height());
    icon->SetPosition(resourceIcon->transform()->position());
    icon->SetLocalScale(resourceIcon->transform()->localScale());
    SetEffectAlpha(1.0f);
    effectIcon->gameObject()->SetActive(true);
    engine::DOLocalMoveY(icon, 80.0f, 1.0f)->SetRelative();
    engine::Ref<StructureSelector> me = this;
    auto fade = engine::Tweens::To([me] { return me.get() ? me->GetEffectAlpha() : 0.0f; },
                                   [me](const float& a) {
                                       if (StructureSelector* s = me.get())
                                           s->SetEffectAlpha(a);
                                   },
                                   0.0f, 0.5f);
    // A delay of 0.5 seconds plus a fade of 0.5 ends together with the one-second rise.
    fade->SetDelay(0.5f).SetTarget(effectIcon).SetLink(effectIcon->gameObject());
    rewardEffect->transform()->SetPosition(icon->position());
    Replay(rewardEffect);
    if (then_request)
        RequestResource();
    co_await fade->WaitForCompletion();
    effectIcon->gameObject()->SetActive(false);
    rewardEffect->SetActive(false);
}

// Shows the effect without asking for the resources; ItemHarvest is the one that also sends the
// request.
void StructureSelector::PlayHarvestEffect() {
    StopCoroutine("HarvestEffect");
    StartCoroutine("HarvestEffect", HarvestEffect(false));
}

void StructureSelector::ItemHarvest() {
    if (!resourceBubble->activeSelf() || busy)
        return;
    StopCoroutine("HarvestEffect");
    StartCoroutine("HarvestEffect", HarvestEffect(true));
}

// Reports the amount ready to pick up and changes nothing; below the minimum it is 0.
int StructureSelector::GetItemHarvest() {
    if (!IsProducer() || !resData || resourceski < resData->pickup_min)
        return 0;
    return resourceski;
}

void StructureSelector::RequestResource() {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager || busy)
        return;
    busy = true;
    // Runs on the manager, not on this object, so the StopAllCoroutines in DeleteData doesn't cut
    // the request short.
    manager->StartCoroutine(manager->CoGetResources(this));
}

void StructureSelector::SuccessGetResource() {
    // Moving the start time is what really empties the store: ProducedBy would otherwise return
    // the harvested amount again at the next computation.
    data->get_time = Now();
    resourceski = 0;
    resourceTxt->SetText(SceneManager::GetCommaNum(0));
}

void StructureSelector::SetUpgradeTimer() {
    // Set before OnUpgradeTimer, which starts no countdown without it. With no level row the end
    // time is now, so the upgrade counts as finished at once.
    data->is_upgraded = 1;
    data->upgrade_time = Now().AddMinutes(resData ? resData->up_time : 0);
    OnUpgradeTimer();
}

void StructureSelector::OnUpgradeTimer() {
    if (upgraded)
        return;
    // Computed here so that both routines below have a valid remainder on their first pass.
    upgradeRemain = data->upgrade_time - Now();
    upgrade_time_bar->SetActive(true);
    if (data->is_upgraded <= 0)
        return;
    // Set before production is switched off, and it stays set after the countdown ends: OnResource
    // refuses to start until the upgrade is collected.
    upgraded = true;
    OffResource();
    StopCoroutine("UpgradeCountdownRoutine");
    StartCoroutine("UpgradeCountdownRoutine", UpgradeCountdownRoutine());
    StopCoroutine("UpgradeBarRoutine");
    StartCoroutine("UpgradeBarRoutine", UpgradeBarRoutine());
}

engine::Routine StructureSelector::UpgradeCountdownRoutine() {
    bool first = true;
    for (;;) {
        if (!first)
            upgradeRemain = data->upgrade_time - Now();
        first = false;
        if (upgradeRemain.Ticks() <= 0) {
            // The finished upgrade only shows its icon here. The level changes in LevelUp, after a
            // tap has sent the request.
            StopCoroutine("UpgradeBarRoutine");
            upgrade_time_bar->SetActive(false);
            upgrade_complete_icon->SetActive(true);
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

engine::Routine StructureSelector::UpgradeBarRoutine() {
    while (data->is_upgraded > 0) {
        const double total = resData ? resData->up_time * 60.0 : 0.0;
        // With an upgrade of 10 minutes and 150 seconds left the fill is 1 - 150 / 600 = 0.75.
        // Without a duration the bar is shown full, which avoids dividing by zero.
        upgradeBarFill = total > 0 ? static_cast<float>(1.0 - upgradeRemain.TotalSeconds() / total) : 1.0f;
        upgradeBar->SetFillAmount(upgradeBarFill);
        co_await engine::WaitForSeconds{1.0f};
    }
}

void StructureSelector::OffUpgradeTimer() {
    if (!upgraded)
        return;
    // Cleared before OnResource, which returns while it is set. Production starts again from now,
    // so the time spent upgrading yields nothing. The bar routine ends by itself once it sees
    // is_upgraded at 0.
    upgraded = false;
    upgrade_time_bar->SetActive(false);
    data->is_upgraded = 0;
    data->upgrade_time = defaultTime;
    data->get_time = Now();
    OnResource();
    StopCoroutine("UpgradeCountdownRoutine");
}

void StructureSelector::LevelUp() {
    data->product_level += 1;
    TestManager* scene = TestManager::instance();
    const r_myroom_product_level* level =
        scene ? scene->GetReward(data->product_id, data->product_level) : nullptr;
    // Replaced before OffUpgradeTimer restarts production, so the new cycle runs with the new
    // level's time and amounts.
    resData = level ? std::optional<r_myroom_product_level>(*level) : std::nullopt;
    // A producing product's pictures change with its level.
    if (IsPieced()) {
        MakeImages(data->product_id);
        SortImages();
    }
    upgrade_complete_icon->SetActive(false);
    OffUpgradeTimer();
    // Comes after OffUpgradeTimer has cleared is_upgraded; while that is above 0 this call would
    // start the bar routine anew.
    OffUpgradeTimeTxt();
    if (resData)
        resourceIcon->SetSpriteName(std::to_string(resData->reward));
    // A short swell of the pictures, once there and back.
    engine::Transform* pictures = imageRoot->transform();
    engine::TweenManager::Ins().Kill(pictures);
    // A swell cut short would leave the pictures enlarged, and the next would then grow from
    // there.
    pictures->SetLocalScale(engine::Vector3::one);
    engine::DOScale(pictures, 1.05f, 0.15f)->SetLoops(2, engine::LoopType::Yoyo);
    MyRoomProductImageCtr* first = testList.empty() ? nullptr : testList.front().get();
    MyRoomProductImageCtr* last = testList.empty() ? nullptr : testList.back().get();
    if (first && last) {
        const float x = (first->transform()->localPosition().x + last->transform()->localPosition().x) / 2.0f;
        levelUpEffect->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    }
    levelUpEffect->transform()->SetLocalScale(size_x == 1 && size_y == 1 ? engine::Vector3{0.5f, 0.5f, 0.5f}
                                                                         : engine::Vector3{1.0f, 1.0f, 1.0f});
    Replay(levelUpEffect);
}

std::string StructureSelector::ProductHead() const {
    std::string head = "[b]" +
                       TextTranslator::GetText(productData ? productData->product_name_tk.view() : "") +
                       "[/b](Lv." + std::to_string(data->product_level) + ")\n";
    return head;
}

std::string StructureSelector::ResourceTimeText(engine::DateTime now) const {
    std::string head = ProductHead();
    std::string comment = TextTranslator::GetText(resData ? resData->comment_tk.view() : "");
    // The placeholder and the colour code are both six characters long. The search resumes at the
    // same place, where the code just written can't match again, so the loop ends.
    for (size_t at = comment.find("#color"); at != std::string::npos; at = comment.find("#color", at)) {
        comment.replace(at, 6, "eee445");
    }
    head += comment;
    if (!resData)
        return head;
    const engine::TimeSpan left = data->get_time.AddMinutes(resData->time) - now;
    if (left.Ticks() <= 0)
        return head;
    // Parts that are zero are left out: 1 hour, 0 minutes and 5 seconds shows only the hour and
    // the seconds.
    std::string text = head + "\n[eee445](" + TextTranslator::GetText("MYROOM_FROMNOW") + " ";
    if (left.Hours() > 0)
        text += std::to_string(left.Hours()) + TextTranslator::GetText("COMMON_HOUR") + " ";
    if (left.Minutes() > 0)
        text += std::to_string(left.Minutes()) + TextTranslator::GetText("COMMON_MINUTE") + " ";
    if (left.Seconds() > 0)
        text += std::to_string(left.Seconds()) + TextTranslator::GetText("COMMON_SECOND");
    return text + TextTranslator::GetText("GUILDSHOP_LOCK2") + ")";
}

engine::Routine StructureSelector::ResourceTimeTxtRoutine(engine::UILabel* label) {
    // The label may go away while the routine waits, so it is held by a Ref and tested on each
    // pass.
    engine::Ref<engine::UILabel> target = label;
    if (!resData)
        co_return;
    const engine::DateTime end = data->get_time.AddMinutes(resData->time);
    for (;;) {
        if ((end - Now()).Ticks() <= 0)
            co_return;
        if (engine::UILabel* l = target.get())
            l->SetText(ResourceTimeText(Now()));
        co_await engine::WaitForSeconds{1.0f};
    }
}

// Runs until OffUpgradeTimeTxt stops it. It shows the upgradeRemain kept by the countdown routine,
// so the label and the bar agree.
engine::Routine StructureSelector::UpgradeTimeTxtRoutine(engine::UILabel* label) {
    engine::Ref<engine::UILabel> target = label;
    for (;;) {
        if (engine::UILabel* l = target.get()) {
            // ProductHead ends in a line break; it is cut off here because the next piece brings
            // its own, which leaves just one before the time.
            l->SetText(ProductHead().substr(0, ProductHead().size() - 1) + "\n[08BDAE]" +
                       TestManager::SetUpgradeTimeTxt(upgradeRemain));
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

void StructureSelector::OnResourceTimeTxt(engine::UILabel* label) {
    StopCoroutine("ResourceTimeTxtRoutine");
    StartCoroutine("ResourceTimeTxtRoutine", ResourceTimeTxtRoutine(label));
}

void StructureSelector::OffRewourceTimeTxt() {
    StopCoroutine("ResourceTimeTxtRoutine");
}

void StructureSelector::OnUpgradeTimeTxt(engine::UILabel* label) {
    StopCoroutine("UpgradeTimeTxtRoutine");
    StartCoroutine("UpgradeTimeTxtRoutine", UpgradeTimeTxtRoutine(label));
}

void StructureSelector::OffUpgradeTimeTxt() {
    StopCoroutine("UpgradeTimeTxtRoutine");
    // While an upgrade is still running the bar routine is restarted, which refreshes the fill at
    // once.
    if (data->is_upgraded > 0) {
        StopCoroutine("UpgradeBarRoutine");
        StartCoroutine("UpgradeBarRoutine", UpgradeBarRoutine());
    }
}

engine::Routine StructureSelector::HarvestCountdownRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
    }
}

void StructureSelector::StartHarvestTimer() {
    if (!resData)
        return;
    StopCoroutine("HarvestCountdownRoutine");
    StartCoroutine("HarvestCountdownRoutine", HarvestCountdownRoutine());
}

void StructureSelector::OffHarvestTimer() {
    StopCoroutine("HarvestCountdownRoutine");
}
