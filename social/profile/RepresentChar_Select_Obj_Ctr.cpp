/*
 * Draws the grid of units the player can pick a representative from and keeps the single pick.
 * UISetting turns all six toggles on and goes through Filter_Sprite_Update into ListUpdate, and a
 * tapped toggle takes the same path after flipping its flag. ListUpdate copies the unit table,
 * filters the copy and fills the grid's slots, naming each filled slot after its unit's uid.
 * Click_Slot remembers the picked slot's marker, and PickedUid works back from that marker to the
 * slot's name. Each redraw drops the pick.
 */
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "boot/RowReader.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"

namespace {

// Index i here pairs with showType[i], with kTypeSprites[i] and with the object "Sprite_type0"
// plus i + 1, so the orders must change together.
constexpr std::array<UnitAttribute, 3> kTypes = {UnitAttribute::EARTH, UnitAttribute::WATER,
                                                 UnitAttribute::WIND};
constexpr std::array<int, 3> kBranches = {130201, 130202, 130203};
// The digit in the sprite name does not follow the index: index 0, EARTH, is drawn with "type_2_L"
// and its object is "Sprite_type01".
constexpr std::array<const char*, 3> kTypeSprites = {"type_2_L", "type_1_L", "type_3_L"};

}  // namespace

engine::GameObject* RepresentChar_Select_Obj_Ctr::Grid() const {
    return engine::kit::Child(gameObject(), "CharList/ScrollView/Grid");
}

// Rarity counts from 1 and the array from 0: rareType 4 reads frames[3] and sets "s_frame_ssr"
// with the background "s_frame_ssr_bg". A value outside 1 to 5 leaves both sprites as they were.
void RepresentChar_Select_Obj_Ctr::Set_Rare_Frame(engine::GameObject* slot, int rareType) {
    static const std::array<const char*, 5> frames = {"s_frame_n", "s_frame_r", "s_frame_sr", "s_frame_ssr",
                                                      "s_frame_ur"};
    if (rareType < 1 || rareType > 5)
        return;
    const std::string frame = frames[static_cast<std::size_t>(rareType - 1)];
    engine::kit::SetSprite(slot, "Frame", frame);
    engine::kit::SetSprite(slot, "bg", frame + "_bg");
}

// Object names count from 1 while the handlers take an index from 0, so "Sprite_type01" calls
// Click_Type_Filter(0). The lambdas capture i by value because the loop is over when a click
// arrives.
void RepresentChar_Select_Obj_Ctr::BindParts() {
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        if (engine::GameObject* type =
                engine::kit::Child(gameObject(), "RepresentChar_Select_Type/Sprite_type0" + n)) {
            engine::UIEventListener::Get(type)->onClick = engine::kit::WhileAlive(
                this,
                [i](RepresentChar_Select_Obj_Ctr* me, engine::GameObject*) { me->Click_Type_Filter(i); });
        }
        if (engine::GameObject* branch =
                engine::kit::Child(gameObject(), "RepresentChar_Select_Class/Sprite_class0" + n)) {
            engine::UIEventListener::Get(branch)->onClick = engine::kit::WhileAlive(
                this,
                [i](RepresentChar_Select_Obj_Ctr* me, engine::GameObject*) { me->Click_Class_Filter(i); });
        }
    }
}

void RepresentChar_Select_Obj_Ctr::UISetting() {
    showType = {true, true, true};
    showClass = {true, true, true};
    Parts();
    Filter_Sprite_Update();
}

// A toggle that is off shows its sprite with "_b" appended: with showType[0] false the first one
// becomes "type_2_L_b". The list is rebuilt here too, so flags, sprites and slots stay in step.
void RepresentChar_Select_Obj_Ctr::Filter_Sprite_Update() {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::kit::SetSprite(gameObject(), "RepresentChar_Select_Type/Sprite_type0" + n,
                               std::string(kTypeSprites[i]) + (showType[i] ? "" : "_b"));
        engine::kit::SetSprite(gameObject(), "RepresentChar_Select_Class/Sprite_class0" + n,
                               "type_icon" + n + (showClass[i] ? "" : "_b"));
    }
    ListUpdate();
}

void RepresentChar_Select_Obj_Ctr::Click_Type_Filter(int index) {
    showType[static_cast<std::size_t>(index)] = !showType[static_cast<std::size_t>(index)];
    Filter_Sprite_Update();
}

void RepresentChar_Select_Obj_Ctr::Click_Class_Filter(int index) {
    showClass[static_cast<std::size_t>(index)] = !showClass[static_cast<std::size_t>(index)];
    Filter_Sprite_Update();
}

// Slots are reused by position. With 12 children in the grid and 10 units to show, slots 0 to 9
// are refilled and 10 and 11 are hidden; with 15 units, three more are made.
void RepresentChar_Select_Obj_Ctr::ListUpdate() {
    // unitList points into listedRows_, so it is emptied before the assignment below replaces the
    // rows and would leave its pointers dangling.
    unitList.clear();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    listedRows_ = units ? units->p_Unit_List : std::vector<p_unit>{};
    {
        // The toggles only take units away. With EARTH and 130203 off, an EARTH unit of 130201 is
        // hidden and so is a WATER unit of 130203, while a WATER unit of 130201 stays. A unit
        // whose attribute is none of the three passes every type toggle.
        for (const p_unit& unit : listedRows_) {
            bool shown = true;
            for (std::size_t i = 0; i < 3; ++i) {
                if (!showType[i] && unit.attribute == kTypes[i])
                    shown = false;
                if (!showClass[i] && unit.branch == kBranches[i])
                    shown = false;
            }
            if (shown)
                unitList.push_back(&unit);
        }
    }
    engine::GameObject* grid = Grid();
    engine::GameObject* slotTemplate = grid ? engine::kit::Child(grid, "RUnit_Slot") : nullptr;
    std::vector<engine::GameObject*> slots;
    if (grid) {
        for (engine::Transform* child : grid->transform()->children())
            slots.push_back(child->gameObject());
    }
    for (std::size_t i = 0; i < unitList.size() && grid; ++i) {
        engine::GameObject* slot = i < slots.size() ? slots[i] : nullptr;
        if (!slot) {
            slot = slotTemplate ? engine::Instantiate(slotTemplate, grid->transform())
                                : engine::GameObject::Create("slot", grid->transform());
            slots.push_back(slot);
        }
        const p_unit& unit = *unitList[i];
        // A reused slot may still carry the marker of an earlier pick, so it is turned off before
        // the slot is shown again.
        if (engine::GameObject* marker = engine::kit::Child(slot, "Select"))
            marker->SetActive(false);
        Set_Card_Picture(slot, unit.origin_id, unit.link);
        slot->transform()->SetLocalScale(engine::Vector3::one);
        if (auto* picture = slot->GetComponent<engine::UISprite>())
            picture->MakePixelPerfect();
        Set_Rare_Frame(slot, unit.rare_type);
        if (auto* level = engine::kit::Widget<engine::UILabel>(slot, "Level_Label"))
            level->SetText("Lv." + std::to_string(unit.unit_level));
        engine::kit::SetSprite(slot, "Branch", std::to_string(unit.branch));
        // The name is data: PickedUid parses the uid back out of it, so a slot must not be renamed
        // for display.
        slot->SetName(std::to_string(unit.unit_uid));
        slot->SetActive(true);
        // Assigning the handler replaces the one from an earlier draw, so a reused slot answers a
        // tap once.
        engine::UIEventListener::Get(slot)->onClick = engine::kit::WhileAlive(
            this,
            [](RepresentChar_Select_Obj_Ctr* me, engine::GameObject* tapped) { me->Click_Slot(tapped); });
    }
    for (std::size_t i = unitList.size(); i < slots.size(); ++i)
        slots[i]->SetActive(false);
    selectObj = engine::Ref<engine::GameObject>();
}

// A tap on the picked slot takes the pick back; a tap on another one moves it. The old marker goes
// off before the new one goes on, which keeps at most one lit.
void RepresentChar_Select_Obj_Ctr::Click_Slot(engine::GameObject* slot) {
    engine::GameObject* marker = slot ? engine::kit::Child(slot, "Select") : nullptr;
    if (!marker)
        return;
    if (marker->activeSelf()) {
        marker->SetActive(false);
        selectObj = engine::Ref<engine::GameObject>();
        return;
    }
    if (engine::GameObject* previous = selectObj.get())
        previous->SetActive(false);
    marker->SetActive(true);
    selectObj = engine::Ref<engine::GameObject>(marker);
}

// The marker is a child of its slot, so its parent's name holds the uid. No pick, a marker that is
// gone, or a name that is not a number gives none.
std::optional<int> RepresentChar_Select_Obj_Ctr::PickedUid() const {
    engine::GameObject* marker = selectObj.get();
    engine::Transform* slot = marker ? marker->transform()->parent() : nullptr;
    int32_t uid = 0;
    if (!slot || !rows::ParseInt(slot->gameObject()->name(), uid))
        return std::nullopt;
    return uid;
}

void RepresentChar_Select_Obj_Ctr::Set_Card_Picture(engine::GameObject* slot, int originId, int link) {
    auto* picture = slot ? slot->GetComponent<engine::UISprite>() : nullptr;
    if (!picture)
        return;
    const std::string id = std::to_string(originId);
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing()) {
        // A linked unit loads from "Card_S_L" with 15, a plain one from "Card_S" with 6. Without a
        // scene manager the link is ignored and origin id 1203 gives the sprite "1203_S".
        scenes->LoadSpriteCard_S(link != 0 ? 15 : 6, link != 0 ? "Card_S_L" : "Card_S", id, picture);
    } else {
        picture->SetSpriteName(id + "_S");
    }
}
