// One card of the character placement list: the unit's card, its floor badge and the two selection
// marks; a click picks or unpicks the unit for the floor on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine
class CharPlaceCtr;
class UnitCardCtr;
struct p_unit;

class TestIconScript : public engine::Component {
  public:
    UnitCardCtr* unitCardCtr = nullptr;
    engine::GameObject* floor_obj = nullptr;
    engine::UILabel* flootTxt = nullptr;
    engine::GameObject* select_box = nullptr;
    engine::GameObject* select_icon = nullptr;

    p_unit* unit = nullptr;
    int unit_uid = 0;
    int unitFloor = 0;
    bool used = false;
    int state = 0;
    engine::Ref<CharPlaceCtr> window;

    void SetData(p_unit* shown, int window_state);
    void SetUsed(bool on);
    void SelectedIcon(bool on);
    void OnClick();

    void Awake() override;

  private:
    void Build();
    void ShowBadge(int floor);
};
