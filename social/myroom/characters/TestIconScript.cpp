/*
 * Keeps one unit card in step with the list's choice. SetData fills the card and paints its marks,
 * and OnClick turns a tap into a pick or unpick in the list held by window. That list's IsSelected
 * decides; used, the badge and the marks are repainted from it. A unit standing on another floor
 * than the one on screen takes a path of its own: it shows its badge without marks, and its tap
 * only opens a popup.
 */
#include "social/myroom/characters/TestIconScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"
#include "units/p_unit.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

struct FloorLook {
    const char* sprite;
    engine::Color text, outline;
};
// The index is the floor number minus one, so the row order is the floor order. The range test in
// ShowBadge must change together with the number of rows. Colour channels are fractions of 255:
// 254 becomes about 0.996.
constexpr FloorLook kFloorLooks[] = {
    {"myroom_text1", {255 / 255.f, 254 / 255.f, 212 / 255.f, 1}, {1, 72 / 255.f, 0, 1}},
    {"myroom_text2", {253 / 255.f, 246 / 255.f, 1, 1}, {234 / 255.f, 0, 1, 1}},
    {"myroom_text3", {229 / 255.f, 251 / 255.f, 1, 1}, {0, 36 / 255.f, 1, 1}},
};

int FloorOnScreen() {
    const TestManager* scene = TestManager::instance();
    return scene ? scene->floor : 1;
}

}  // namespace

void TestIconScript::Awake() {
    Build();
}

// Runs from Awake and from SetData, whichever comes first; select_box doubles as the built mark,
// so later calls return at once.
void TestIconScript::Build() {
    // A card made under a hidden window is filled before it ever woke.
    if (select_box)
        return;
    engine::GameObject* self = gameObject();
    engine::GameObject* card = myroom_parts::Made(self, "PF_UnitCard_S");
    unitCardCtr = card->GetComponent<UnitCardCtr>();
    if (!unitCardCtr)
        unitCardCtr = card->AddComponent<UnitCardCtr>();
    floor_obj = myroom_parts::Made(self, "Floor");
    if (!floor_obj->GetComponent<engine::UISprite>())
        floor_obj->AddComponent<engine::UISprite>();
    engine::GameObject* text = myroom_parts::Made(floor_obj, "Label");
    flootTxt = text->GetComponent<engine::UILabel>();
    if (!flootTxt)
        flootTxt = text->AddComponent<engine::UILabel>();
    select_box = myroom_parts::Made(self, "SelectBox");
    select_icon = myroom_parts::Made(self, "SelectIcon");
    select_box->SetActive(false);
    select_icon->SetActive(false);
    floor_obj->SetActive(false);
    engine::UIButton* button = self->GetComponent<engine::UIButton>();
    if (!button)
        button = self->AddComponent<engine::UIButton>();
    // The click handler keeps a Ref and tests it at each click instead of capturing a bare this.
    engine::Ref<TestIconScript> me = this;
    engine::EventDelegate::Set(button->onClick, [me](engine::GameObject*) {
        if (TestIconScript* item = me.get())
            item->OnClick();
    });
}

// Floor 2 takes kFloorLooks[1], "myroom_text2". A floor outside 1 to 3 keeps the look the badge
// already had.
void TestIconScript::ShowBadge(int floor) {
    if (floor < 1 || floor > 3)
        return;
    const FloorLook& look = kFloorLooks[floor - 1];
    if (engine::UISprite* badge = floor_obj->GetComponent<engine::UISprite>())
        badge->SetSpriteName(look.sprite);
    flootTxt->SetColor(look.text);
    flootTxt->effectColor = look.outline;
}

// A null unit gives uid 0 and floor 0. With floor 2 on screen, a unit on floor 3 shows "3F" and
// leaves early with no marks; a unit on floor 2 goes on to the list's choice.
void TestIconScript::SetData(p_unit* shown, int window_state) {
    Build();
    unit = shown;
    state = window_state;
    unit_uid = shown ? shown->unit_uid : 0;
    unitFloor = shown ? shown->myroom_locate : 0;
    if (unitCardCtr && shown)
        unitCardCtr->Update_Player_R_Card(shown, true);
    // A unit on no floor reads the floor on screen (SetUsed below); "0F" never shows, not even for a frame.
    if (unitFloor > 0)
        flootTxt->SetText(std::to_string(unitFloor) + "F");
    const int floor = FloorOnScreen();
    if (unitFloor > 0 && unitFloor != floor) {
        floor_obj->SetActive(true);
        SetUsed(true);
        SelectedIcon(false);
        ShowBadge(unitFloor);
        return;
    }
    // The marks follow the window's choice, so that a card filled again after a pick or an unpick
    // shows what OK would send.
    const CharPlaceCtr* list = window.get();
    // Without a window, a unit counts as chosen when it stands on the floor on screen.
    const bool chosen = list ? list->IsSelected(unit_uid) : unitFloor == floor;
    floor_obj->SetActive(unitFloor > 0 && chosen);
    if (unitFloor > 0)
        ShowBadge(unitFloor);
    SetUsed(chosen);
    SelectedIcon(chosen);
}

// Only a unit on no floor has its text rewritten here; a placed unit keeps the number SetData
// wrote.
void TestIconScript::SetUsed(bool on) {
    used = on;
    if (unitFloor == 0)
        flootTxt->SetText(std::to_string(FloorOnScreen()) + "F");
}

void TestIconScript::SelectedIcon(bool on) {
    select_box->SetActive(on);
    // With floor 1 on screen, a picked unit from floor 1 gets the box alone, while one from no
    // floor gets box and icon.
    select_icon->SetActive(on && unitFloor != FloorOnScreen());
}

void TestIconScript::OnClick() {
    if (state != 0)
        return;
    TestManager* scene = TestManager::instance();
    CharPlaceCtr* list = window.get();
    if (!list)
        return;
    if (unitFloor > 0 && unitFloor != FloorOnScreen()) {
        if (scene)
            scene->OkPopUP(12);
        return;
    }
    if (scene)
        scene->PlayBtnSound();
    // The window's choice decides, never a mark left from an earlier filling: a uid stands in one slot.
    if (list->IsSelected(unit_uid)) {
        if (list->currentMember < 1)
            return;
        list->DeselectItem(unit_uid);
        if (unitFloor > 0)
            floor_obj->SetActive(false);
        SelectedIcon(false);
        SetUsed(false);
        return;
    }
    // This test follows the unpick branch, so a full list still lets a chosen unit be taken out.
    if (list->currentMember >= CharPlaceCtr::kSlots) {
        if (scene)
            scene->OpenCharPopup();
        return;
    }
    list->SelectItem(unit_uid);
    if (unitFloor > 0)
        floor_obj->SetActive(true);
    SelectedIcon(true);
    SetUsed(true);
}
