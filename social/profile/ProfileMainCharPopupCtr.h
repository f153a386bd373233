// The main unit list of the profile popup holder: the player's owned units as 40 small cards, made
// once and refilled, filtered by three branch and three attribute buttons whose choices last as long
// as the screen. The units come grouped by attribute, then by branch, then in owned order; a unit
// of another branch or attribute is never shown. Its parts are found by name: the buttons
// "Branch/1".."3" and "Attribute/1".."3", the card grid "ScrollView/Grid" and the button "OKBtn".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/p_unit.h"

class UnitCardCtr;

namespace profile {

inline constexpr int kMainCharCards = 40;
inline constexpr std::array<int, 3> kFilterBranches = {130201, 130202, 130203};
inline constexpr std::array<UnitAttribute, 3> kFilterAttributes = {UnitAttribute::WATER, UnitAttribute::EARTH,
                                                                   UnitAttribute::WIND};

// The owned units the filters show, in the list's order.
std::vector<const p_unit*> MainCharOrder(const std::vector<p_unit>& owned,
                                         const std::array<bool, 3>& branchOn,
                                         const std::array<bool, 3>& attributeOn);
// The button's picture for its place (0..2) and state.
std::string BranchIconSprite(int place, bool on);
std::string AttributeIconSprite(int place, bool on);

}  // namespace profile

class ProfileMainCharPopupCtr : public ScreenCtr<ProfileMainCharPopupCtr> {
  public:
    std::vector<UnitCardCtr*> objList;
    std::array<bool, 3> branchOn{true, true, true};
    std::array<bool, 3> attributeOn{true, true, true};
    // Rows of the list's own copy of the player's units, taken as it was drawn, so a refresh of the
    // manager's table leaves them standing.
    std::vector<const p_unit*> shownUnits;

    void Awake() override;
    // The 40 cards; a second call makes none.
    void MakePrefab();
    void ShowList();
    void Click_Branch_Filter(engine::GameObject* button);
    void Click_Attribute_Filter(engine::GameObject* button);
    // The list's OK changes nothing: it is closed by its background or the back key.
    void Click_Ok() {}

  private:
    engine::GameObject* Grid() const;
    void BindParts() override;
    std::vector<p_unit> shownRows_;
};
