/*
 * Shows the player's units as a fixed pool of small cards, narrowed by branch and attribute
 * buttons. MakePrefab builds the pool once, and ShowList copies the owned units, orders them
 * through MainCharOrder and refills the cards. A filter tap flips one flag, changes the button's
 * picture and runs ShowList again. The cards have to be made before ShowList can show anything.
 */
#include "social/profile/ProfileMainCharPopupCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/prefab/PrefabManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

namespace profile {

// Two passes, first by branch and then by attribute, so attribute is the outer grouping. For owned
// A (130202, WATER), B (130201, EARTH) and C (130201, WATER), the first pass gives B, C, A and the
// second gives C, A, B. With all three flags of either kind off, the result is empty. The pointers
// lead into owned, which must outlive them unchanged.
std::vector<const p_unit*> MainCharOrder(const std::vector<p_unit>& owned,
                                         const std::array<bool, 3>& branchOn,
                                         const std::array<bool, 3>& attributeOn) {
    std::vector<const p_unit*> byBranch;
    for (std::size_t b = 0; b < kFilterBranches.size(); ++b) {
        if (!branchOn[b])
            continue;
        for (const p_unit& unit : owned)
            if (unit.branch == kFilterBranches[b])
                byBranch.push_back(&unit);
    }
    std::vector<const p_unit*> shown;
    for (std::size_t a = 0; a < kFilterAttributes.size(); ++a) {
        if (!attributeOn[a])
            continue;
        for (const p_unit* unit : byBranch)
            if (unit->attribute == kFilterAttributes[a])
                shown.push_back(unit);
    }
    return shown;
}

// Place counts from 0 but the pictures from 1: place 0 gives "type_icon1" when on and
// "type_icon1_b" when off.
std::string BranchIconSprite(int place, bool on) {
    return "type_icon" + std::to_string(place + 1) + (on ? "" : "_b");
}

// Here the off mark follows the "_L": place 2 gives "type_3_L" when on and "type_3_L_b" when off.
std::string AttributeIconSprite(int place, bool on) {
    return "type_" + std::to_string(place + 1) + (on ? "_L" : "_L_b");
}

}  // namespace profile

namespace {

// The button's place by its name "1".."3"; -1 for another name.
int Place(const engine::GameObject* button) {
    if (!button)
        return -1;
    const std::string& name = button->name();
    if (name == "1")
        return 0;
    if (name == "2")
        return 1;
    if (name == "3")
        return 2;
    return -1;
}

}  // namespace

void ProfileMainCharPopupCtr::Awake() {
    Parts();
}

void ProfileMainCharPopupCtr::BindParts() {
    // Both button groups use the same three names, so the parent decides the kind of filter. The
    // handler passes on the tapped object, whose name Place turns into the flag's index.
    for (const char* name : {"1", "2", "3"}) {
        if (engine::GameObject* button = engine::kit::Child(gameObject(), std::string("Branch/") + name)) {
            engine::UIEventListener::Get(button)->onClick =
                engine::kit::WhileAlive(this, [](ProfileMainCharPopupCtr* me, engine::GameObject* tapped) {
                    me->Click_Branch_Filter(tapped);
                });
        }
        if (engine::GameObject* button = engine::kit::Child(gameObject(), std::string("Attribute/") + name)) {
            engine::UIEventListener::Get(button)->onClick =
                engine::kit::WhileAlive(this, [](ProfileMainCharPopupCtr* me, engine::GameObject* tapped) {
                    me->Click_Attribute_Filter(tapped);
                });
        }
    }
    if (engine::GameObject* ok = engine::kit::Child(gameObject(), "OKBtn")) {
        engine::UIEventListener::Get(ok)->onClick = engine::kit::WhileAlive(
            this, [](ProfileMainCharPopupCtr* me, engine::GameObject*) { me->Click_Ok(); });
    }
}

engine::GameObject* ProfileMainCharPopupCtr::Grid() const {
    return engine::kit::Child(gameObject(), "ScrollView/Grid");
}

void ProfileMainCharPopupCtr::MakePrefab() {
    // The manager calls this both after its first frame and on opening, so an existing pool is
    // kept. If the grid or the template was missing, the pool is still empty and a later call
    // tries again.
    if (!objList.empty())
        return;
    engine::GameObject* grid = Grid();
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_UnitCard_S"));
    if (!grid || !shape)
        return;
    for (int i = 0; i < profile::kMainCharCards; ++i) {
        engine::GameObject* card =
            engine::Instantiate(*shape, grid->transform(), engine::Vector3::zero, engine::Vector3::one);
        auto* ctr = card->GetComponent<UnitCardCtr>();
        if (!ctr)
            ctr = card->AddComponent<UnitCardCtr>();
        objList.push_back(ctr);
    }
}

void ProfileMainCharPopupCtr::ShowList() {
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    // Replacing the rows invalidates the pointers in shownUnits, so the two lines belong together:
    // copy first, then rebuild the order from the copy.
    shownRows_ = units ? units->p_Unit_List : std::vector<p_unit>{};
    shownUnits = profile::MainCharOrder(shownRows_, branchOn, attributeOn);
    // All cards go off first; otherwise a shorter list would leave cards from the longer one
    // before it on screen.
    for (UnitCardCtr* card : objList)
        card->gameObject()->SetActive(false);
    // Stops at the shorter of the two lists: with 52 matching units and 40 cards the first 40 are
    // shown, and with 12 units the other 28 cards stay off.
    for (std::size_t i = 0; i < shownUnits.size() && i < objList.size(); ++i) {
        objList[i]->gameObject()->SetActive(true);
        objList[i]->Update_P_S_Card_Arena(shownUnits[i]);
    }
    if (engine::GameObject* grid = Grid()) {
        // Laid out last, once it is settled which cards are on.
        if (auto* layout = grid->GetComponent<engine::UIGrid>())
            layout->Reposition();
    }
}

void ProfileMainCharPopupCtr::Click_Branch_Filter(engine::GameObject* button) {
    const int place = Place(button);
    if (place >= 0) {
        // The assignment stores the flipped flag and also yields it, so the picture follows the
        // new state.
        const bool on = branchOn[static_cast<std::size_t>(place)] =
            !branchOn[static_cast<std::size_t>(place)];
        if (auto* sprite = button->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(profile::BranchIconSprite(place, on));
    }
    ShowList();
}

void ProfileMainCharPopupCtr::Click_Attribute_Filter(engine::GameObject* button) {
    const int place = Place(button);
    if (place >= 0) {
        const bool on = attributeOn[static_cast<std::size_t>(place)] =
            !attributeOn[static_cast<std::size_t>(place)];
        if (auto* sprite = button->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(profile::AttributeIconSprite(place, on));
    }
    // Runs for an unknown button too, which redraws the list with the filters as they were.
    ShowList();
}
