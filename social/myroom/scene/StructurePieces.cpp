// A placed product's image pieces (a row of narrow strips, one per diagonal of its footprint, and a
// second row for the seats of tables and benches) and the seats the room's characters take.
#include <algorithm>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/myroom/scene/SpineMyRoomCtr.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

// Furniture whose pieces come from other rows: the table from `main`, the seats from `sub`.
struct Composite {
    int product;
    int main;
    int sub;  // 0: none
    // How many plate objects the product gets; a plate's index in foodList is the slot of the
    // character it serves.
    int food;
};
constexpr Composite kComposites[] = {
    {51010107, 51010101, 51010102, 0}, {51010208, 51010202, 51010103, 1}, {51020101, 51020108, 51020114, 0},
    {51020102, 51020109, 51020115, 0}, {51020211, 51020201, 51020110, 2}, {51020212, 51020202, 51020111, 2},
    {51030104, 51030101, 51030102, 0}, {51030204, 51030203, 51030103, 0}, {51040105, 51040102, 51040103, 0},
    {51040211, 51040206, 51040104, 0},
};

// Null means the product is drawn from its own master row; callers rely on that to choose between
// `main` and the product itself.
const Composite* CompositeOf(int product) {
    for (const Composite& c : kComposites) {
        if (c.product == product)
            return &c;
    }
    return nullptr;
}

constexpr int kLamp = 51030211;    // a sub piece behind every main piece
constexpr int kWheel = 51010209;   // always three pieces
constexpr int kCoffee = 51060201;  // its pictures sit in atlas 5
constexpr int kOven = 51010201;    // stretches while used

// The layout of the furniture whose bend and start differ from a plain product.
struct Layout {
    // A product without a Layout row bends at size_y, starts at the default point and has no seat
    // positions.
    std::initializer_list<int> products;
    int bendTurned;    // 0: width of the main row
    int bendStraight;  // 0: height of the main row
    bool startMoves;   // b = (64, -128) when not turned
    // One position for each pair of sub pieces; the second piece of a pair is set 127 to the right
    // of it.
    std::initializer_list<engine::Vector3> subTurned;
    std::initializer_list<engine::Vector3> subStraight;
};
const Layout kLayouts[] = {
    {{51010107}, 0, 0, true, {{256, -64, 0}}, {{128, -64, 0}}},
    {{51010208}, 0, 0, true, {{192, 16, 0}}, {{64, -48, 0}}},
    {{kWheel}, 2, 1, true, {}, {}},
    {{51020101, 51020102}, 0, 0, false, {{192, 0, 0}}, {{64, 64, 0}}},
    {{51020211}, 0, 0, true, {{144, 64, 0}, {320, -32, 0}}, {{32, -32, 0}, {224, 64, 0}}},
    {{51020212}, 0, 0, true, {{144, 64, 0}, {352, -32, 0}}, {{32, -32, 0}, {224, 64, 0}}},
    {{51030104}, 0, 0, true, {{272, 0, 0}}, {{144, 0, 0}}},
    {{51030204}, 0, 0, true, {{214, 16, 0}}, {{40, -48, 0}}},
    {{51040105}, 0, 0, true, {{284, -32, 0}}, {{98, -32, 0}}},
    {{51040211}, 0, 0, true, {{214, 16, 0}}, {{40, -48, 0}}},
};

const Layout* LayoutOf(int product) {
    for (const Layout& l : kLayouts) {
        if (std::find(l.products.begin(), l.products.end(), product) != l.products.end())
            return &l;
    }
    return nullptr;
}

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct XY {
    float x, y;
};
// A character's seat by product: straight and turned, for slot 0 and (when the seats differ) slot 1.
struct Seat {
    std::initializer_list<int> products;
    // Offsets used as the character's local position. When twoSeats is false, slot 1 gets the slot
    // 0 values too, and the second pair is never read.
    XY straight0, turned0;
    XY straight1, turned1;
    bool twoSeats;
};
const Seat kSeats[] = {
    {{51010102}, {0, -16}, {0, -16}, {}, {}, false},
    {{51010105, 51020107, 51030108, 51030109}, {85, -20}, {72, 0}, {}, {}, false},
    {{51010107}, {72, -16}, {152, -20}, {}, {}, false},
    {{kOven}, {236, -17}, {276, -17}, {}, {}, false},
    {{51010204}, {102, 35}, {187, 25}, {}, {}, false},
    {{51010205, 51010210}, {35, -15}, {32, -32}, {}, {}, false},
    {{51010208}, {36, 12}, {128, 42}, {}, {}, false},
    {{kWheel}, {-8, 6}, {128, 6}, {}, {}, false},
    {{51020101, 51020102}, {32, 32}, {128, 0}, {}, {}, false},
    {{51020110, 51020111}, {0, -18}, {0, -18}, {}, {}, false},
    {{51020114, 51020115, 51040103}, {0, -20}, {0, -20}, {}, {}, false},
    {{51020204, 51020205, 51020221, 51020222}, {35, -10}, {32, -22}, {}, {}, false},
    {{51020206, 51020207, 51020223, 51020224}, {35, 8}, {18, -24}, {90, 30}, {82, -52}, true},
    {{51020211, 51020212}, {36, -8}, {96, 36}, {120, 32}, {175, 0}, true},
    {{51030102}, {5, -12}, {-8, -16}, {}, {}, false},
    {{51030103}, {0, -24}, {4, -24}, {}, {}, false},
    {{51030104}, {80, 16}, {142, 16}, {}, {}, false},
    {{51030204, 51040211}, {46, -15}, {120, 13}, {}, {}, false},
    {{51030207}, {30, 5}, {22, -25}, {}, {}, false},
    {{51030208}, {28, 0}, {28, -35}, {80, 23}, {80, -56}, true},
    {{kLamp}, {-24, -16}, {149, 48}, {}, {}, false},
    {{51040105}, {64, -8}, {148, -8}, {}, {}, false},
    {{51040110, 51040111}, {140, -48}, {120, -10}, {}, {}, false},
    {{51040112, 51040113}, {165, -20}, {165, -20}, {}, {}, false},
    {{kCoffee}, {90, 10}, {170, 10}, {}, {}, false},
};

// Where a seated character's plate stands, by slot.
struct Plate {
    std::initializer_list<int> products;
    int slot;  // -1: any
    XY straight, turned;
};
const Plate kPlates[] = {
    {{51010208}, -1, {200, 110}, {175, 175}},
    {{51020211, 51020212}, 0, {190, 30}, {120, 150}},
    {{51020211, 51020212}, 1, {380, 130}, {300, 60}},
};

const char* FoodPicture(int personality) {
    if (personality == 1)
        return "Chicken_1";
    if (personality == 2)
        return "Steak_1";
    return "rice";
}

// The largest draw order among pieces first..last of a list (0 when the range is empty).
int Highest(const std::vector<engine::Ref<MyRoomProductImageCtr>>& list, size_t first, size_t last) {
    int best = 0;
    bool any = false;
    for (size_t i = first; i <= last && i < list.size(); ++i) {
        if (const MyRoomProductImageCtr* piece = list[i].get()) {
            best = any ? std::max(best, piece->sortingOrder) : piece->sortingOrder;
            any = true;
        }
    }
    return best;
}
int Highest(const std::vector<engine::Ref<MyRoomProductImageCtr>>& list) {
    return list.empty() ? 0 : Highest(list, 0, list.size() - 1);
}

// Sets the scale outright instead of multiplying it, so repeated calls with the same x don't flip
// the pieces back.
void Mirror(const std::vector<engine::Ref<MyRoomProductImageCtr>>& list, float x) {
    for (const auto& ref : list) {
        if (MyRoomProductImageCtr* piece = ref.get())
            piece->transform()->SetLocalScale({x, 1.0f, 1.0f});
    }
}

}  // namespace

// Takes a piece from the pool, or builds one when there is no pool or it hands out nothing, then
// parents it under imageRoot and appends it to `list`. The order of calls matters, because
// PlaceImages lays the pieces out by their index.
MyRoomProductImageCtr* StructureSelector::AddPiece(std::vector<engine::Ref<MyRoomProductImageCtr>>& list,
                                                   int atlas, const std::string& picture) {
    MyRoomObjectPool* pool = MyRoomObjectPool::instance();
    engine::GameObject* go = pool ? pool->GetMyRoomProductImg() : nullptr;
    if (!go) {
        go = engine::GameObject::Create("ProductImg");
        go->AddComponent<MyRoomProductImageCtr>();
    }
    go->transform()->SetParent(imageRoot->transform(), false);
    // A piece given back by a turned product still has the mirrored scale of -1 when ClearList
    // lets it go, so the scale is set again for its new owner.
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->SetActive(true);
    MyRoomProductImageCtr* piece = go->GetComponent<MyRoomProductImageCtr>();
    // A touch on any piece is a touch on the product.
    if (engine::GameObject* sprite = engine::kit::Child(go, "Sprite")) {
        if (engine::UIButton* button = sprite->GetComponent<engine::UIButton>()) {
            // ClearList doesn't remove the click handler, so each use of a piece sets its own. The
            // handler holds a Ref and tests it, since the piece can outlive the product it was
            // made for.
            engine::Ref<StructureSelector> me = this;
            engine::EventDelegate::Set(button->onClick, [me](engine::GameObject*) {
                if (StructureSelector* s = me.get())
                    s->ReSelect();
            });
        }
    }
    piece->SetAtlas(atlas);
    piece->SetImg(picture);
    list.push_back(piece);
    return piece;
}

void StructureSelector::ClearList() {
    StopBlick();
    MyRoomObjectPool* pool = MyRoomObjectPool::instance();
    // Pieces go back under the kind they were taken as, so strips and plates don't mix; without a
    // pool they are destroyed. Refs whose object is already gone are skipped, and the list is
    // emptied in either case.
    auto give_back = [pool](std::vector<engine::Ref<MyRoomProductImageCtr>>& list, int kind) {
        for (const auto& ref : list) {
            MyRoomProductImageCtr* piece = ref.get();
            if (!piece)
                continue;
            if (pool) {
                pool->PushObj(piece->gameObject(), kind);
            } else {
                engine::Object::Destroy(piece->gameObject());
            }
        }
        list.clear();
    };
    give_back(testList, MyRoomObjectPool::kImagePiece);
    give_back(subList, MyRoomObjectPool::kImagePiece);
    give_back(foodList, MyRoomObjectPool::kFood);
}

// Rebuilds all pieces from nothing: old ones are returned, then main strips, plates and sub pieces
// are made, turned if needed and placed. Because the clearing comes first, a missing scene or
// master row leaves the product without images. PlaceImages reads the product from `data`, so
// `product_id` has to agree with it.
void StructureSelector::MakeImages(int product_id) {
    ClearList();
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    const Composite* composite = CompositeOf(product_id);
    const r_myroom_product* own = scene->MasterRow(product_id);
    const r_myroom_product* main = composite ? scene->MasterRow(composite->main) : own;
    if (!main || !own)
        return;  // the master table must hold the rows the furniture is drawn from
    // A main row of 2 x 3 cells needs 2 + 3 = 5 strips. The wheel ignores its row's size here.
    const int n = product_id == kWheel ? 3 : main->width + main->height;
    const int atlas = product_id == kCoffee ? 5 : GetAtlasNum(main->product_id);
    const std::string head = std::to_string(main->product_id) + "_";
    // A functional product has one picture set per level: strip 0 of 51010201 at level 3 is
    // "51010201_0_3". The products listed here are drawn without the level suffix. The test uses
    // the product's own row, even when the pictures come from `main`.
    const bool levelled = own->is_function > 0 && !In(product_id, {51010208, 51020211, 51020212, kCoffee});
    for (int k = 0; k < n; ++k) {
        std::string picture = head + std::to_string(k);
        if (levelled)
            picture += "_" + std::to_string(data->product_level);
        AddPiece(testList, atlas, picture);
    }
    if (composite && composite->food > 0) {
        MyRoomObjectPool* pool = MyRoomObjectPool::instance();
        for (int i = 0; i < composite->food; ++i) {
            engine::GameObject* go = pool ? pool->PopObj(gameObject(), MyRoomObjectPool::kFood) : nullptr;
            if (!go)
                go = engine::GameObject::Create("footimg", transform());
            // The fallback object made above is bare, so the image component is added when it
            // isn't there.
            MyRoomProductImageCtr* food = go->GetComponent<MyRoomProductImageCtr>();
            if (!food)
                food = go->AddComponent<MyRoomProductImageCtr>();
            foodList.push_back(food);
        }
    }
    if (product_id == kLamp) {
        const std::string id = std::to_string(product_id);
        for (int k = 0; k < n; ++k) {
            // The first piece reuses main picture 0 and the rest count from there: k = 1 takes
            // "_back_0", k = 2 takes "_back_1". There are as many as main strips, which lets
            // PlaceImages and SortImages match them by index.
            AddPiece(subList, GetAtlasNum(product_id),
                     k == 0 ? id + "_0" : id + "_back_" + std::to_string(k - 1));
        }
    }
    for (const auto& ref : foodList) {
        if (MyRoomProductImageCtr* food = ref.get())
            food->gameObject()->SetActive(false);
    }
    if (composite && composite->sub != 0) {
        if (const r_myroom_product* sub = scene->MasterRow(composite->sub)) {
            // Each use slot gets its own set of seat strips. With two slots and a 1 x 1 seat this
            // makes 4 pieces with pictures 0, 1, 0, 1. PlaceImages moves them in pairs.
            const int count = own->mition_count * (sub->width + sub->height);
            const std::string sub_head = std::to_string(sub->product_id) + "_";
            for (int i = 0; i < count; ++i)
                AddPiece(subList, GetAtlasNum(sub->product_id), sub_head + std::to_string(i % 2));
        }
    }
    // Strips are laid from left to right by index. Mirroring each one alone would leave the
    // picture's halves in the wrong places, so the order is reversed as well. foodList keeps its
    // order, because its index is the slot.
    if (data->is_rotate > 0) {
        std::reverse(testList.begin(), testList.end());
        Mirror(testList, -1.0f);
        std::reverse(subList.begin(), subList.end());
        Mirror(subList, -1.0f);
    }
    PlaceImages();
}

// Lays the strips along a V: each moves 127 right, going down before index h, level at h and up
// after it. A plain product with size_y 3 and five strips starts at (-64, -64) and goes on to (63,
// -128), (190, -192), (317, -192) and (444, -128).
void StructureSelector::PlaceImages() {
    const bool turned = data->is_rotate == 1;
    engine::Vector3 b{-64.0f, -64.0f, 0.0f};
    subPosList.clear();
    int h = size_y;
    if (const Layout* layout = LayoutOf(data->product_id)) {
        TestManager* scene = TestManager::instance();
        const Composite* composite = CompositeOf(data->product_id);
        const r_myroom_product* main =
            scene ? scene->MasterRow(composite ? composite->main : data->product_id) : nullptr;
        // The bend comes from the main row, whose width and height don't swap when the product
        // turns; so the turned case takes the width and the straight case the height. size_y is
        // the fallback when that row can't be found.
        if (turned) {
            h = layout->bendTurned > 0 ? layout->bendTurned : (main ? main->width : size_y);
            subPosList.assign(layout->subTurned.begin(), layout->subTurned.end());
        } else {
            h = layout->bendStraight > 0 ? layout->bendStraight : (main ? main->height : size_y);
            if (layout->startMoves)
                b = {64.0f, -128.0f, 0.0f};
            subPosList.assign(layout->subStraight.begin(), layout->subStraight.end());
        }
    }
    for (size_t k = 0; k < testList.size(); ++k) {
        if (k > 0) {
            const int step = static_cast<int>(k);
            b = b + engine::Vector3{127.0f, step < h ? -64.0f : (step == h ? 0.0f : 64.0f), 0.0f};
        }
        if (MyRoomProductImageCtr* piece = testList[k].get())
            piece->transform()->SetLocalPosition(b);
    }
    // Position e moves pieces 2e and 2e + 1, so the second seat of 51020211 is pieces 2 and 3.
    // Positions without pieces are skipped, and pieces without a position stay where they were.
    for (size_t e = 0; e < subPosList.size(); ++e) {
        if (2 * e < subList.size() && subList[2 * e].get()) {
            subList[2 * e]->transform()->SetLocalPosition(subPosList[e]);
        }
        if (2 * e + 1 < subList.size() && subList[2 * e + 1].get()) {
            subList[2 * e + 1]->transform()->SetLocalPosition(subPosList[e] +
                                                              engine::Vector3{127.0f, 0.0f, 0.0f});
        }
    }
    // The lamp has no Layout row and so no seat positions; each sub piece is laid exactly on the
    // main strip of the same index.
    if (data->product_id == kLamp) {
        for (size_t k = 0; k < subList.size() && k < testList.size(); ++k) {
            if (subList[k].get() && testList[k].get()) {
                subList[k]->transform()->SetLocalPosition(testList[k]->transform()->localPosition());
            }
        }
    }
    // The cell grid is closed and set up again from the current size, which is why FlipImages
    // swaps the sizes before it calls this method.
    if (StructureCreator* creator = Creator()) {
        creator->CloseGrid();
        creator->SetCheckGrid(size_x, size_y);
    }
}

// Turns the existing pieces without making new ones. The flag, the mirroring, the strip order and
// the footprint must change together, and before PlaceImages, which reads all of them. The turn is
// written straight into the product's record.
void StructureSelector::FlipImages() {
    if (data->is_rotate) {
        data->is_rotate = 0;
        Mirror(testList, 1.0f);
        Mirror(subList, 1.0f);
    } else {
        data->is_rotate = 1;
        Mirror(testList, -1.0f);
        Mirror(subList, -1.0f);
    }
    std::reverse(testList.begin(), testList.end());
    std::reverse(subList.begin(), subList.end());
    std::swap(size_x, size_y);
    PlaceImages();
}

void StructureSelector::SortImages() {
    for (const auto& ref : testList) {
        if (MyRoomProductImageCtr* piece = ref.get())
            piece->SetPos(raised);
    }
    for (const auto& ref : subList) {
        if (MyRoomProductImageCtr* piece = ref.get())
            piece->SetPos2(raised);
    }
    // Runs after both loops so that this order stands whatever SetPos2 left: a main strip at 7
    // puts its sub piece at 8.
    if (data->product_id == kLamp) {
        for (size_t k = 0; k < subList.size() && k < testList.size(); ++k) {
            if (subList[k].get() && testList[k].get())
                subList[k]->sortingOrder = testList[k]->sortingOrder + 1;
        }
    }
}

// Only the lamp and the coffee table have an animation object. It is made on the first call and
// kept; later calls just set its scale and place again, so this can be repeated after a turn.
void StructureSelector::PlaceSpine() {
    const int id = data->product_id;
    if (id != kLamp && id != kCoffee)
        return;
    if (!tmpSpineCtr.get()) {
        engine::GameObject* go =
            myroom_parts::FromTemplate("PF_MyRoom_SpineObj", transform(), "PF_MyRoom_SpineObj");
        tmpSpineCtr = go->AddComponent<SpineMyRoomCtr>();
    }
    SpineMyRoomCtr* spine = tmpSpineCtr.get();
    engine::Transform* at = spine->transform();
    const bool turned = data->is_rotate == 1;
    if (id == kLamp) {
        at->SetLocalScale({turned ? 90.0f : -90.0f, 90.0f, 90.0f});
        at->SetLocalPosition(turned ? engine::Vector3{-10, 225, 0} : engine::Vector3{120, 160, 0});
        // The order is taken from the strips as they are at this moment, so they have to be sorted
        // before this call, and a later sort needs another call.
        spine->SetBridSpine(Highest(testList) + 1);
    } else {
        at->SetLocalScale({turned ? -2.3f : 2.3f, 2.3f, 2.3f});
        at->SetLocalPosition(turned ? engine::Vector3{-10, 225, 0} : engine::Vector3{74, -44, 0});
        // Hidden until PlayInteractionAnimation shows it; calling PlaceSpine during use hides it
        // again.
        spine->gameObject()->SetActive(false);
    }
}

// ---- use by room characters ----

int StructureSelector::GetProductOrder() const {
    const int slots =
        productData ? std::min(productData->mition_count, static_cast<int>(usedProduct.size())) : 0;
    for (int i = 0; i < slots; ++i) {
        if (!usedProduct[static_cast<size_t>(i)])
            return i;
    }
    return -1;
}

// More than a getter: it takes the first free slot and, for the tables with plates, serves the
// food. Calling it twice for one character uses up two slots. A full product returns the zero
// vector, as does a product without a seat row, although the latter does have its slot taken.
engine::Vector3 StructureSelector::getLocalPos(int personality) {
    const int s = GetProductOrder();
    if (s < 0)
        return {};
    usedProduct[static_cast<size_t>(s)] = true;
    const int id = data->product_id;
    if (In(id, {51010208, 51020211, 51020212}))
        SetFood(personality, s);
    const bool turned = data->is_rotate == 1;
    // Personality 3 stands elsewhere at the oven, so this has to come before the table lookup,
    // which would return the common oven position.
    if (id == kOven && personality == 3)
        return turned ? engine::Vector3{420, -60, 0} : engine::Vector3{90, -60, 0};
    for (const Seat& seat : kSeats) {
        if (!In(id, seat.products))
            continue;
        const bool second = seat.twoSeats && s == 1;
        const XY at =
            second ? (turned ? seat.turned1 : seat.straight1) : (turned ? seat.turned0 : seat.straight0);
        return {at.x, at.y, 0.0f};
    }
    return {};
}

// Works out a draw order that puts the character in `slot` over the right pieces: the seats for
// tables, the strips for other products. It reads the current sortingOrder values, so the pieces
// must be sorted first.
int StructureSelector::GetDepth(int slot) const {
    const int id = data->product_id;
    const bool turned = data->is_rotate == 1;
    const size_t first = static_cast<size_t>(2 * std::max(slot, 0));
    int b = 0;
    if (In(id, {51010107, 51010208, 51020101, 51020102, 51030104, 51030204, 51040105, 51040211})) {
        b = Highest(subList);
    } else if (id == kWheel) {
        b = Highest(testList) - 2;
    } else if (In(id, {51020211, 51020212})) {
        // Only the two strips at this slot's index count: slot 1 looks at pieces 2 and 3. The slot
        // term added here is cancelled by the return below, so with two slots and a highest order
        // of 10 both slots get 11, turned or not.
        const int c = Highest(subList, first, first + 1);
        b = turned ? c + slot + 1 : c - slot + 1;
    } else if (In(id, {51020206, 51020207, 51020223, 51020224, 51030208})) {
        const int c = Highest(testList, first, first + 1);
        b = turned ? c + slot + 1 : c - slot + 1;
    } else {
        b = Highest(testList);
    }
    if (productData && productData->mition_count == 1)
        return b + 1;
    if (In(id, {51020211, 51020212}))
        return turned ? b - slot : b + slot;
    // Where all pieces count together, this sets the two characters apart. With b = 10, slots 0
    // and 1 get 11 and 12 when straight, but 11 and 10 when turned, as the turn swaps which one is
    // in front.
    return turned ? b - slot + 1 : b + slot + 1;
}

void StructureSelector::SetFood(int personality, int slot) {
    // Also covers products without plates, whose foodList is empty. 51010208 has one plate, so
    // slot 1 is turned away here.
    if (slot < 0 || static_cast<size_t>(slot) >= foodList.size())
        return;
    MyRoomProductImageCtr* food = foodList[static_cast<size_t>(slot)].get();
    if (!food)
        return;
    const bool turned = data->is_rotate == 1;
    // FlipImages doesn't touch the plates, so the mirroring is set each time food is served.
    food->transform()->SetLocalScale({turned ? -1.0f : 1.0f, 1.0f, 1.0f});
    food->sortingOrder = Highest(testList) + 1;
    food->SetImg(FoodPicture(personality));
    for (const Plate& plate : kPlates) {
        if (!In(data->product_id, plate.products) || (plate.slot >= 0 && plate.slot != slot))
            continue;
        const XY at = turned ? plate.turned : plate.straight;
        // Personality 3 has its plate 50 higher: slot 0 of a straight 51020211 moves from (190,
        // 30) to (190, 80). The first matching row wins.
        food->transform()->SetLocalPosition({at.x, personality == 3 ? at.y + 50.0f : at.y, 0.0f});
        break;
    }
    food->gameObject()->SetActive(true);
}

void StructureSelector::CloseFood() {
    CloseFood(0);
}

// Only hides the plate. The slot stays taken until ClearUsed, and the object stays in foodList to
// be shown again by SetFood.
void StructureSelector::CloseFood(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= foodList.size())
        return;
    if (MyRoomProductImageCtr* food = foodList[static_cast<size_t>(slot)].get())
        food->gameObject()->SetActive(false);
}

// Frees both slots at once, whoever holds them, so a character still seated could then share its
// seat with the next one to call getLocalPos.
void StructureSelector::ClearUsed() {
    usedProduct = {false, false};
    usedNum = 0;
    for (const auto& ref : foodList) {
        if (MyRoomProductImageCtr* food = ref.get())
            food->gameObject()->SetActive(false);
    }
}

// The sunflower (51010204) has no animation object of its own yet, so it plays nothing.
void StructureSelector::PlayInteractionAnimation(int personality) {
    // Null until PlaceSpine has run, in which case the lamp and the coffee table play nothing.
    SpineMyRoomCtr* spine = tmpSpineCtr.get();
    if (data->product_id == kOven) {
        StartSoundEffectTmp();
    } else if (data->product_id == kLamp && spine) {
        spine->PlayBirdAnimation(personality);
    } else if (data->product_id == kCoffee && spine) {
        // The object was left hidden by PlaceSpine or by the last stop, so it is shown before its
        // animation is set.
        spine->gameObject()->SetActive(true);
        spine->SetCoffeeTableAnimation(personality);
    }
}

void StructureSelector::StopInteractionAnimation() {
    SpineMyRoomCtr* spine = tmpSpineCtr.get();
    if (data->product_id == kOven) {
        StopSoundEffectTmp();
    } else if (data->product_id == kLamp && spine) {
        spine->StopBirdAnimation();
    } else if (data->product_id == kCoffee && spine) {
        // The coffee table's object shows only during use, while the lamp's stays visible and just
        // stops its animation.
        spine->gameObject()->SetActive(false);
    }
}

// Despite the name, this plays no sound: it sets the flag that makes the oven's strips stretch.
void StructureSelector::StartSoundEffectTmp() {
    for (const auto& ref : testList) {
        if (MyRoomProductImageCtr* piece = ref.get())
            piece->tweenPlaying = true;
    }
}

void StructureSelector::StopSoundEffectTmp() {
    for (const auto& ref : testList) {
        if (MyRoomProductImageCtr* piece = ref.get()) {
            piece->tweenPlaying = false;
            // The stretch can be stopped at any height, so each strip is put back to its starting
            // height; clearing the flag alone would not do that here.
            piece->spriteHeight = piece->tweenFrom;
        }
    }
}
