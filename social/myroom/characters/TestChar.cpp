/*
 * Runs one room character: it builds the child objects, loads a unit's figure and touch voices,
 * and lets the character idle, walk, use products, be touched or carried, and show its affinity. A
 * single long coroutine switches on the state field, and the touch, carry and seating methods
 * steer it by changing that field, so its branches check state again after waiting. SetData has to
 * come before anything that looks the unit up. Row, column and drawing order are derived from the
 * position, so GetPos must follow a jump to another cell.
 */
#include "social/myroom/characters/TestChar.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "social/myroom/characters/GiftCtr.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

constexpr int kButtonSound = 922001;
constexpr int kRefuseSound = 922007;
// The collider's resting place. A seat may shift the collider along with the figure, so leaving
// the seat has to put this value back.
const engine::Vector3 kColliderCentre{0, 80, 0};
// The cell is read a little to the right of the figure's feet.
const engine::Vector3 kCellProbe{50, 0, 0};

// Products whose seat moves the whole character; the last three are sorted by their cell.
bool MovesWholeCharacter(int id) {
    // 51010201 is listed here but not in SortedByCell: the whole character moves, yet its drawing
    // order still comes from the product.
    return id == 51010201 || id == 51010204 || id == 51030211 || id == 51060201;
}
// An id listed here must also be in MovesWholeCharacter, because the cell is read from the
// character's own position, which the seat's offset changes only in that case.
bool SortedByCell(int id) {
    return id == 51010204 || id == 51030211 || id == 51060201;
}

struct MotionClip {
    const char* clip;
    const char* then;  // "" when the clip loops by itself
};
// The figure's clip for a product's motion (1 to 11).
constexpr MotionClip kMotionClips[] = {
    {"2_Sleep", ""},
    {"2_Eat", ""},
    {"2_Drink", ""},
    {"2_Sit", ""},
    {"2_Read", ""},
    {"2_Panel", ""},
    {"2_Bath", ""},
    {"2_Music", "2_Music_Idle"},
    {"2_Flowerpot", ""},
    {"2_Bird", ""},
    {"2_Table_Coffee", "2_Table_Coffee_Idle"},
};

// Returns a reference, so the static empty list gives callers something lasting to read when there
// is no master data.
const std::vector<r_unit_affinity>& AffinityRows() {
    static const std::vector<r_unit_affinity> none;
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    return master ? master->r_unit_affinity_list : none;
}

// Searches by unit_id, whereas OwnedUnit searches by uid. The pointer leads into p_Unit_List
// itself, so use it at once and do not keep it across changes to that list.
p_unit* UnitById(int unit_id) {
    UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    if (!units)
        return nullptr;
    for (p_unit& unit : units->p_Unit_List) {
        if (unit.unit_id == unit_id)
            return &unit;
    }
    return nullptr;
}

}  // namespace

void TestChar::Awake() {
    MakeChildren();
    if (engine::GameObject* window = engine::GameObject::Find("Window")) {
        if (engine::GameObject* gift = engine::kit::Child(window, "Gift"))
            giftCtr = gift->GetComponent<GiftCtr>();
    }
    // A character hides itself on waking; the seating code in TestManager shows it once it has a
    // unit and a cell.
    gameObject()->SetActive(false);
}

// Takes over each part the object already has and creates the rest, so a full prefab and a bare
// object end up with the same set of children.
void TestChar::MakeChildren() {
    engine::GameObject* self = gameObject();
    self->SetTag("Unit");
    if (!self->GetComponent<engine::BoxCollider>()) {
        engine::BoxCollider* box = self->AddComponent<engine::BoxCollider>();
        box->center = kColliderCentre;
        box->size = {100, 160, 1};
    }
    // A touch by name (the client's --press) is the short tap a finger makes through the room's cursor.
    if (!self->GetComponent<engine::UIButton>()) {
        engine::UIButton* touch = self->AddComponent<engine::UIButton>();
        engine::Ref<TestChar> me = this;
        engine::EventDelegate::Set(touch->onClick, [me](engine::GameObject*) {
            TestChar* c = me.get();
            TestManager* room = TestManager::instance();
            // The tap needs both the room and its cursor object; without either, the press is
            // dropped.
            StructureCreator* cursor = room ? room->structureCreatorObj.get() : nullptr;
            if (c && cursor)
                cursor->TapUnit(c);
        });
    }
    spineRoot = myroom_parts::Made(self, "PF_SpineUnit");
    spineCtr = spineRoot->GetComponent<SpineUnitCtr>();
    if (!spineCtr) {
        if (!spineRoot->GetComponent<engine::SkeletonAnimation>())
            spineRoot->AddComponent<engine::SkeletonAnimation>();
        spineCtr = spineRoot->AddComponent<SpineUnitCtr>();
    }
    // This object's active flag is itself the touch state that GetTouchState reports, so it has to
    // start switched off.
    clickableObj = myroom_parts::Made(self, "TouchMark");
    clickableObj->SetActive(false);
    voice_txt_obj = myroom_parts::Made(self, "VoiceBubble");
    engine::GameObject* text = myroom_parts::Made(voice_txt_obj, "Label");
    voice_txt = text->GetComponent<engine::UILabel>();
    if (!voice_txt)
        voice_txt = text->AddComponent<engine::UILabel>();
    voice_txt_obj->SetActive(false);

    affinityRoot = myroom_parts::Made(self, "Affinity");
    auto label = [this](const char* path) {
        engine::GameObject* go = myroom_parts::Made(gameObject(), path);
        engine::UILabel* l = go->GetComponent<engine::UILabel>();
        return l ? l : go->AddComponent<engine::UILabel>();
    };
    levelLabel = label("Affinity/Label");
    gaugeLabel = label("Affinity/Gauge/Label");
    engine::GameObject* bar = myroom_parts::Made(self, "Affinity/Gauge/Progress Bar");
    gaugeBar = bar->GetComponent<engine::UIProgressBar>();
    if (!gaugeBar)
        gaugeBar = bar->AddComponent<engine::UIProgressBar>();
    gaugeMax = myroom_parts::Made(self, "Affinity/Gauge/Max");
    affinityIcon = myroom_parts::Made(self, "Affinity/Sprite");
    presentEffect = myroom_parts::Made(self, "Affinity/Effect");
    levelEffect = myroom_parts::Made(self, "Affinity/LevelEffect");
    gaugeMax->SetActive(false);
    presentEffect->SetActive(false);
    levelEffect->SetActive(false);
    // The gauge stays hidden until TestManager::SetAffinity(true) or a present switches it on.
    affinityRoot->SetActive(false);
}

void TestChar::OnEnable() {
    GetPos();
    // The old loop is stopped first, since two running loops would both change state and move the
    // same figure.
    if (behaviour_)
        StopCoroutine(behaviour_);
    behaviour_ = StartCoroutine(CoBehaviour());
}

void TestChar::RestartBehaviour() {
    if (behaviour_)
        StopCoroutine(behaviour_);
    behaviour_ = StartCoroutine(CoBehaviour());
}

p_unit* TestChar::OwnedUnit() const {
    UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    return units ? units->FindUnit(unitUid) : nullptr;
}

void TestChar::SetData(int uid, int id) {
    // A zero uid is refused and the character keeps the unit it had.
    if (uid == 0)
        return;
    // Named by the unit it shows, so that a touch can name the character.
    gameObject()->SetName("RoomChar_" + std::to_string(uid));
    unitUid = uid;
    unitId = id;
    // Row and voices are emptied before the lookups, so a unit without entries does not inherit
    // those of the unit shown before.
    unitRow.reset();
    voiceList.clear();
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    // The room's own table of unit rows, when the room has made it.
    const TestManager* room = TestManager::instance();
    // Once the room's table has entries it alone decides: an id missing from it leaves unitRow
    // empty, and the master data is asked only when the table is absent or empty.
    if (room && !room->ref_unit_data.empty()) {
        if (auto row = room->ref_unit_data.find(id); row != room->ref_unit_data.end())
            unitRow = row->second;
    } else if (const r_unit* row = master ? master->UnitRow(id) : nullptr) {
        unitRow = *row;
    }
    if (master) {
        if (auto voices = master->data_r_voice_list.find(id); voices != master->data_r_voice_list.end()) {
            for (const auto& voice : voices->second) {
                // Keeps only the touch voices, so PlayRandomVoice can draw from the list without
                // filtering.
                if (voice && voice->voice_type == VoiceType::MYROOM_TOUCH)
                    voiceList.push_back(voice);
            }
        }
    }
    personality = unitRow ? unitRow->personality : 0;
    const p_unit* owned = OwnedUnit();
    if (spineCtr) {
        // The owned unit supplies the link for the figure; when no row was found, the figure is
        // set from the bare id.
        if (unitRow && owned) {
            spineCtr->SetSpineUnit(*unitRow, owned->link, "Default", 0.3f, "");
        } else if (!unitRow) {
            spineCtr->SetSpineUnit(id, "Default", 0.3f);
        }
        // Measured after the figure is set, because the length belongs to that figure's clip. The
        // CLICK state lasts this long.
        touchDuration = spineCtr->GetAnimationTime("2_Touch");
    }
}

// Starts a clip on track 0 and can queue a looping one behind it: ("2_Touch", false, "2_Idle")
// plays the touch once and then idles. The name is remembered even when there is no valid figure
// to play it.
void TestChar::PlayAnimation(const std::string& name, bool loop, const std::string& then) {
    animationName = name;
    engine::SkeletonAnimation* figure = spineCtr ? spineCtr->animation() : nullptr;
    if (!figure || !figure->valid())
        return;
    figure->SetAnimation(0, name, loop);
    if (!then.empty())
        figure->AddAnimation(0, then, true, 0.0f);
}

void TestChar::SetSortingOrder(int order) {
    sortingOrder = order;
    if (spineCtr)
        spineCtr->SetSkeletonAnimationOrder(order);
}

void TestChar::GetPos() {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return;
    // The position is shifted by the probe before the lookup: a character at x 200 is looked up at
    // x 250.
    const int cell = grid->GetGridIndex(transform()->position() + kCellProbe);
    column = grid->GetColumn(cell);
    row = grid->GetRow(cell);
    // The order falls as row and column grow: cell (5, 4) gives 33 and cell (10, 8) gives 24. In
    // the USER state the order is left alone, so a carried figure keeps kCarriedOrder.
    if (state != USER)
        SetSortingOrder(42 - row - column);
}

engine::BoxCollider* TestChar::Collider() const {
    return gameObject()->GetComponent<engine::BoxCollider>();
}

void TestChar::CharacterColliderOnOFF(bool on) {
    if (engine::BoxCollider* box = Collider())
        box->SetEnabled(on);
}

void TestChar::OnTouchMark(bool on) {
    if (clickableObj)
        clickableObj->SetActive(on);
}

bool TestChar::GetTouchState() const {
    return clickableObj && clickableObj->activeSelf();
}

// Mirrors only the figure's child object, so the labels and the gauge beside it do not turn into
// mirror writing.
void TestChar::SetDir(bool right) {
    if (spineRoot)
        spineRoot->transform()->SetLocalScale(right ? engine::Vector3{1, 1, 1} : engine::Vector3{-1, 1, 1});
}

namespace {

std::optional<engine::RandomSource>& CharacterDraws() {
    static std::optional<engine::RandomSource> draws;
    return draws;
}

}  // namespace

// One generator serves all characters and the seating in TestManager. Unless SeedDraws ran
// earlier, the first use seeds it from the engine's random numbers; with a fixed seed, the same
// order of calls gives the same draws.
engine::RandomSource& TestChar::Draws() {
    std::optional<engine::RandomSource>& draws = CharacterDraws();
    if (!draws)
        draws.emplace(static_cast<std::uint32_t>(engine::Random::Range(1, 0x7fffffff)));
    return *draws;
}

void TestChar::SeedDraws(std::uint32_t seed) {
    CharacterDraws().emplace(seed);
}

// The character's endless loop. After a wait, a branch moves on to the next state only if its own
// state still holds; otherwise it would overwrite a touch, a pick-up or a seat that came in
// meanwhile.
engine::Routine TestChar::CoBehaviour() {
    while (!spineRoot)
        co_await engine::WaitForSeconds(0.5f);
    state = IDLE;
    co_await engine::NextFrame{};
    for (;;) {
        switch (state) {
            case IDLE: {
                PlayAnimation("2_Idle", true);
                // Draws 4 to 10 half-second waits, so a rest lasts 2 to 5 seconds. Waiting in
                // short pieces lets a change of state end it within half a second.
                const int waits = Draws().Range(4, 11);
                for (int i = 0; i < waits && state == IDLE; ++i)
                    co_await engine::WaitForSeconds(0.5f);
                if (state == IDLE)
                    state = MOVE;
                break;
            }
            case MOVE: {
                engine::Coroutine step = StartCoroutine(CoWalkStep(kStepSeconds));
                co_await step;
                // The step may have ended on a product and set STRUCTURE, which must not be turned
                // back into IDLE.
                if (state == MOVE)
                    state = IDLE;
                break;
            }
            case CLICK:
                co_await engine::WaitForSeconds(touchDuration);
                if (state == CLICK)
                    state = IDLE;
                break;
            case STRUCTURE:
                while (state == STRUCTURE) {
                    co_await engine::WaitForSeconds(1.0f);
                    GridManager* grid = GridManager::instance();
                    // Looks once a second whether the cell is still covered. When the product is
                    // gone, the collider returns to its resting place and the character goes idle.
                    if (state == STRUCTURE && grid && !grid->structureNodes[row][column]) {
                        if (engine::BoxCollider* box = Collider())
                            box->center = kColliderCentre;
                        state = IDLE;
                    }
                }
                break;
            // Nothing happens here while the player carries or rubs the character; UserMoveFin or
            // CoRub ends this state.
            case USER:
                break;
        }
        // The USER branch has no wait of its own, so without this one the loop would spin inside a
        // single frame for ever.
        co_await engine::NextFrame{};
    }
}

// Walks to one free neighbouring cell. It draws a direction, turns the figure, glides to the cell
// and then either uses a product that has come to stand there or goes idle. A change of state ends
// it early.
engine::Routine TestChar::CoWalkStep(float duration) {
    walkTimer = 0.0f;
    GridManager* grid = GridManager::instance();
    if (!grid)
        co_return;
    int target_row = row, target_column = column, d = 0;
    for (;;) {
        if (state != MOVE)
            co_return;
        // 0 and 1 step a row down or up, 2 and 3 a column: from cell (5, 4), a draw of 3 aims at
        // (5, 5).
        d = Draws().Range(0, 4);
        target_row = row + (d == 0 ? -1 : d == 1 ? 1 : 0);
        target_column = column + (d == 2 ? -1 : d == 3 ? 1 : 0);
        // Rows and columns run from 0 to 15, and this test comes before the array is read: at row
        // 15 a draw of 1 is refused, so row 16 is not looked up.
        const bool inside = (d == 0 && row >= 1) || (d == 1 && row <= 14) || (d == 2 && column >= 1) ||
                            (d == 3 && column <= 14);
        if (inside && !grid->structureNodes[target_row][target_column])
            break;
        // One try per frame lets a boxed-in character go on trying without holding up the game,
        // until a neighbour is free or the state changes.
        co_await engine::NextFrame{};
    }
    const engine::Vector3 start = transform()->position();
    const int facing = spineRoot ? static_cast<int>(spineRoot->transform()->localScale().x) : 1;
    SetDir(d == 0 || d == 3);
    // The target becomes the current cell before the glide begins, so a pick-up on the way saves
    // the target as the cell to return to.
    row = target_row;
    column = target_column;
    // Only a real turn costs a second's pause. The state is checked afterwards because a touch may
    // have come during it.
    if (spineRoot && static_cast<int>(spineRoot->transform()->localScale().x) != facing) {
        co_await engine::WaitForSeconds(1.0f);
        if (state != MOVE)
            co_return;
    }
    PlayAnimation("2_Walk", true);
    bool sorted = false;
    while (state == MOVE) {
        const engine::Vector3 to = grid->nodes[row][column];
        // One second in, t is 0.5 and the figure is halfway; from two seconds on it stands on the
        // target.
        const float t = std::min(1.0f, walkTimer * 0.5f);
        const engine::Vector3 at = start + (to - start) * t;
        transform()->SetPosition(at);
        if (spineRoot)
            spineRoot->transform()->SetLocalPosition({0, 0, at.y / 1000.0f});
        // The drawing order changes once, at half the duration, when the figure is between the two
        // cells.
        if (!sorted && walkTimer >= duration * 0.5f) {
            SetSortingOrder(42 - row - column);
            sorted = true;
        }
        if (walkTimer >= duration) {
            // The cell was free when chosen, but a product may have been put there during the
            // walk.
            if (grid->structureNodes[row][column])
                UseProductAtCell(1);
            // A character that has just sat down keeps the product's clip instead of being set
            // back to idle.
            if (!usingProduct)
                PlayAnimation("2_Idle", true);
            co_return;
        }
        co_await engine::NextFrame{};
        walkTimer += engine::Time::deltaTime();
    }
}

void TestChar::ClickUnit() {
    // While the gift window waits for a receiver, a tap chooses the character and does not play
    // the touch reaction.
    if (GiftCtr* gift = giftCtr.get(); gift && gift->_wait_select_character) {
        const p_unit* unit = OwnedUnit();
        const AffinityLevel level = AffinityLevel::Of(unit ? unit->affinity : 0, AffinityRows());
        // A character at the top level is refused as a receiver, and the window goes on waiting
        // for another.
        if (level.current.affinity_level >= AffinityLevel::kTopLevel) {
            MyRoomEnvironment::Ins().Sound(kRefuseSound);
            return;
        }
        MyRoomEnvironment::Ins().Sound(kButtonSound);
        gift->ChooseReceiver(this);
        return;
    }
    // A second tap during the touch clip is ignored, and so is a tap on a character using a
    // product.
    if (state == CLICK || state == STRUCTURE)
        return;
    PlayRandomVoice(-1);
    state = CLICK;
    PlayAnimation("2_Touch", false, "2_Idle");
}

void TestChar::PleasureAnim() {
    // USER keeps the behaviour loop from starting a walk until CoRub has finished.
    state = USER;
    StartCoroutine(CoRub());
}

engine::Routine TestChar::CoRub() {
    PlayAnimation("2_Touch_Rub", false, "2_Idle");
    engine::SkeletonAnimation* figure = spineCtr ? spineCtr->animation() : nullptr;
    // The queued "2_Idle" changes the current clip's name, and that ends the wait. Without a valid
    // figure the wait is skipped, so the character does not stay in USER.
    while (figure && figure->valid() && figure->AnimationName() == "2_Touch_Rub")
        co_await engine::NextFrame{};
    state = IDLE;
}

// Picks the character up: its voice stops, the figure is raised by 150 and drawn at the carried
// order, and the seat it used becomes free for others. UserMoveFin is the counterpart on release.
void TestChar::UserMove() {
    StopVoiceTxt();
    if (engine::GameObject* voice = voiceObject.get())
        engine::Object::Destroy(voice);
    voiceObject = nullptr;
    state = USER;
    PlayAnimation("2_Touch_Move", true);
    // Kept so that UseProductAtCell can send the character back here when it is dropped on a
    // product it cannot use.
    savedRow = row;
    savedColumn = column;
    if (spineRoot)
        spineRoot->transform()->SetLocalPosition({0, 150, 0});
    if (engine::BoxCollider* box = Collider())
        box->center = kColliderCentre;
    SetSortingOrder(kCarriedOrder);
    if (StructureSelector* product = usingProduct.get()) {
        product->StopInteractionAnimation();
        // A slot of -1 means no seat, so the range is checked before the slot is used as an index.
        if (productSlot >= 0 && productSlot < 2)
            product->usedProduct[static_cast<size_t>(productSlot)] = false;
        product->CloseFood(productSlot);
    }
    usingProduct = nullptr;
}

void TestChar::UserMoveFin() {
    if (spineRoot)
        spineRoot->transform()->SetLocalPosition({});
    state = IDLE;  // so that GetPos sorts the figure by its cell again
    GetPos();
    SetSortingOrder(42 - row - column);
    GridManager* grid = GridManager::instance();
    if (grid && grid->structureNodes[row][column]) {
        state = STRUCTURE;
        // The call settles the outcome: a seat on the product, or a return to the cell the
        // character was picked up from.
        UseProductAtCell(1);
        return;
    }
    state = IDLE;
    if (grid) {
        // On a free cell the character snaps to the cell's node instead of staying where it was
        // let go.
        engine::Vector3 at = grid->nodes[row][column];
        at.z = 0;
        transform()->SetPosition(at);
    }
}

// Seats the character on the product covering its cell, or sends it back to the saved cell. Called
// with 1, it tries the present cell, then the saved cell with 0, and the call with -1 ends the
// recursion, so two occupied cells cannot send it to and fro without end.
void TestChar::UseProductAtCell(int tries) {
    if (tries < 0)
        return;
    GridManager* grid = GridManager::instance();
    TestManager* scene = TestManager::instance();
    if (!grid)
        return;
    if (grid->structureNodes[row][column]) {
        StructureSelector* product = scene ? scene->GetStructurePos(row, column) : nullptr;
        usingProduct = product;
        if (!product)
            return;
        const int motion = product->productData ? product->productData->motion : 0;
        // A product without data or with a motion below 1 offers no seat and is not asked for one.
        const int seat = motion < 1 ? -1 : product->GetProductOrder();
        if (seat >= 0) {
            // The slot is remembered because UserMove and StopStructureAnimation must free exactly
            // this seat.
            productSlot = seat;
            const engine::Vector3 at = product->transform()->position();
            transform()->SetPosition({at.x, at.y, 0});
            state = STRUCTURE;
            // The character now stands at the product's position, so row and column become that
            // position's cell, not the one it was dropped on.
            GetPos();
            const int id = product->data->product_id;
            const engine::Vector3 offset = product->getLocalPos(personality);
            if (MovesWholeCharacter(id)) {
                transform()->SetLocalPosition(transform()->localPosition() + offset);
            } else {
                if (spineRoot)
                    spineRoot->transform()->SetLocalPosition(offset);
                // When only the figure's child moves, the collider has to move with it, or touches
                // would miss the visible figure.
                if (engine::BoxCollider* box = Collider())
                    box->center = kColliderCentre + offset;
            }
            if (spineRoot) {
                spineRoot->transform()->SetLocalScale(
                    product->data->is_rotate != 0 ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
            }
            if (SortedByCell(id)) {
                const int cell = grid->GetGridIndex(transform()->position() + kCellProbe);
                row = grid->GetRow(cell);
                column = grid->GetColumn(cell);
                // One less than a standing character gets on the same cell: (5, 4) gives 32 here
                // against 33.
                SetSortingOrder(41 - row - column);
            } else {
                SetSortingOrder(product->GetDepth(seat));
            }
            product->PlayInteractionAnimation(personality);
            if (motion >= 1 && motion <= 11) {
                // Motions count from 1 and the table from 0: motion 8 reads entry 7, which plays
                // "2_Music" once and then loops "2_Music_Idle". A clip with nothing to follow it
                // loops itself.
                const MotionClip& clip = kMotionClips[motion - 1];
                PlayAnimation(clip.clip, *clip.then == '\0', clip.then);
            }
            return;
        }
        // No seat was to be had, so the link to the product is dropped before the character is
        // sent back.
        usingProduct = nullptr;
        state = IDLE;
        productSlot = -1;
    }
    // Before any pick-up there is no cell to go back to: the character stays where it stands rather
    // than jumping to the grid's corner.
    if (savedRow < 0 || savedColumn < 0) {
        state = IDLE;
        return;
    }
    transform()->SetPosition(grid->nodes[savedRow][savedColumn]);
    GetPos();
    UseProductAtCell(tries - 1);
}

void TestChar::StopStructureAnimation(int product_uid) {
    StructureSelector* product = usingProduct.get();
    // Only the user of this product reacts, which lets TestManager call this on every visible
    // character.
    if (!product || product->data->product_uid != product_uid)
        return;
    product->StopInteractionAnimation();
    if (productSlot >= 0 && productSlot < 2)
        product->usedProduct[static_cast<size_t>(productSlot)] = false;
    product->CloseFood(productSlot);
    usingProduct = nullptr;
    // The old loop may be waiting in its STRUCTURE branch; stopping everything and starting a new
    // loop brings the character back to IDLE.
    StopAllCoroutines();
    behaviour_ = StartCoroutine(CoBehaviour());
}

// The argument is not used. The voice is found again through its object's name, such as
// "voice_111010", so a second call for the same unit first removes the one still playing.
void TestChar::PlayRandomVoice(int) {
    const std::string name = "voice_" + std::to_string(unitId);
    if (engine::GameObject* playing = engine::GameObject::Find(name)) {
        StopVoiceTxt();
        engine::Object::Destroy(playing);
        voiceObject = nullptr;
    }
    if (voiceList.empty())
        return;
    const auto& voice =
        voiceList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(voiceList.size())))];
    if (SoundManager* sound = SoundManager::Instance())
        sound->aLoadAndVoiceSFX(voice->voice_id, unitId);
    // Looked up after the sound was asked for, so this stays empty if no object of that name
    // exists yet.
    voiceObject = engine::GameObject::Find(name);
    if (voice_txt)
        voice_txt->SetText(voice->voice_text);
    // A bubble routine from the previous voice would otherwise hide the new text too early.
    if (bubble_)
        StopCoroutine(bubble_);
    bubble_ = StartCoroutine(CoVoiceBubble());
}

engine::Routine TestChar::CoVoiceBubble() {
    voice_txt_obj->SetActive(true);
    voice_txt_obj->transform()->SetLocalScale({1, 1, 1});
    co_await engine::WaitForSeconds(0.15f);
    const std::string name = "voice_" + std::to_string(unitId);
    // Waits before the first look, giving the voice object half a second to appear. Even without
    // one, the bubble shows for about 0.8 seconds: 0.15, 0.5 and 0.15.
    do {
        co_await engine::WaitForSeconds(0.5f);
    } while (engine::GameObject::Find(name));
    co_await engine::WaitForSeconds(0.15f);
    voice_txt_obj->SetActive(false);
    voice_txt_obj->transform()->SetLocalScale({1, 1, 1});
    voiceObject = nullptr;
}

// Ends the bubble only; the sound itself is left to the caller.
void TestChar::StopVoiceTxt() {
    if (bubble_)
        StopCoroutine(bubble_);
    bubble_ = {};
    if (voice_txt_obj)
        voice_txt_obj->SetActive(false);
}

float TestChar::GaugeValue() const {
    return gaugeBar ? gaugeBar->value() : 0.0f;
}

void TestChar::SetGauge(float value) {
    if (gaugeBar)
        gaugeBar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void TestChar::SetAffinity() {
    const p_unit* unit = UnitById(unitId);
    if (!unit)
        return;
    levelEffect->SetActive(false);
    presentEffect->SetActive(false);
    // Kept beyond this call: after a present, SetAffinityForPresent reads the old level from these
    // rows.
    levelRows = AffinityLevel::Of(unit->affinity, AffinityRows());
    const AffinityGauge gauge = AffinityGauge::Of(unit->affinity, AffinityRows());
    levelLabel->SetText(std::to_string(gauge.level));
    // At the top level the max mark replaces both the points text and the icon.
    gaugeLabel->gameObject()->SetActive(!gauge.top);
    gaugeMax->SetActive(gauge.top);
    affinityIcon->SetActive(!gauge.top);
    if (!gauge.top)
        gaugeLabel->SetText(gauge.text);
    // A gauge still filling would overwrite the value set below on its next frame.
    if (gauge_)
        StopCoroutine(gauge_);
    SetGauge(gauge.fill);
}

void TestChar::PresentEffect(float fill, std::function<void()> on_done) {
    affinityRoot->SetActive(true);
    affinityIcon->SetActive(false);
    gaugeLabel->gameObject()->SetActive(false);
    // Switching off first restarts the effect when an earlier present has left it showing.
    presentEffect->SetActive(false);
    presentEffect->SetActive(true);
    StartCoroutine(CoPresentEffect(fill, std::move(on_done)));
}

// Moves the gauge evenly: from 0.2 to 0.8 in one second, it stands at 0.5 halfway. The last line
// sets the exact end value whatever the frame times were, and with zero seconds the division is
// not reached.
engine::Routine TestChar::CoGauge(float from, float to, float seconds) {
    to = std::clamp(to, 0.0f, 1.0f);
    for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
        SetGauge(from + (to - from) * (t / seconds));
        co_await engine::NextFrame{};
    }
    SetGauge(to);
}

engine::Routine TestChar::CoPresentEffect(float fill, std::function<void()> on_done) {
    if (gauge_)
        StopCoroutine(gauge_);
    gauge_ = StartCoroutine(CoGauge(GaugeValue(), fill, 1.0f));
    co_await gauge_;
    // The level effect's active flag also tells SetAffinityForPresent that the level rose, so it
    // must be set before that call.
    if (fill >= 1.0f)
        levelEffect->SetActive(true);
    SetAffinityForPresent();
    co_await engine::WaitForSeconds(1.5f);
    // The callback runs while the present effect is still showing, and an empty one is skipped.
    if (on_done)
        on_done();
    presentEffect->SetActive(false);
}

void TestChar::SetAffinityForPresent() {
    const p_unit* unit = UnitById(unitId);
    affinityIcon->SetActive(false);
    const int score = unit ? unit->affinity : 0;
    const bool rose = levelEffect->activeSelf();
    if (rose) {
        // The label takes the old level plus one, so this line has to come before the rows are
        // replaced: from level 2 it shows 3.
        levelLabel->SetText(std::to_string(levelRows.current.affinity_level + 1));
        levelRows = AffinityLevel::Of(score, AffinityRows());
    } else {
        levelLabel->SetText(std::to_string(levelRows.current.affinity_level));
    }
    if (levelRows.AtTop()) {
        gaugeLabel->gameObject()->SetActive(false);
        gaugeMax->SetActive(true);
        if (rose)
            SetGauge(1.0f);
        return;
    }
    gaugeLabel->gameObject()->SetActive(true);
    gaugeMax->SetActive(false);
    gaugeLabel->SetText(AffinityGaugeText(levelRows.Gathered(score), levelRows.Span()));
    // After a rise the bar starts again from empty towards the new level's share: 30 points of 120
    // fill it to 0.25. Without a rise it already stands at the fill CoPresentEffect gave it.
    if (rose) {
        if (gauge_)
            StopCoroutine(gauge_);
        // The cast matters if the span is a whole number too: 30 divided by 120 in integers would
        // be 0.
        gauge_ = StartCoroutine(
            CoGauge(0.0f, static_cast<float>(levelRows.Gathered(score)) / levelRows.Span(), 1.0f));
    }
}
