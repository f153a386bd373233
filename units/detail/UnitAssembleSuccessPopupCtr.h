// The notice that a unit was assembled from its pieces: its portrait in the piece frame of its birth
// rarity, closed by its button or the back key.
#pragma once

#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UnitAssembleSuccessPopupCtr : public ScreenCtr<UnitAssembleSuccessPopupCtr> {
  public:
    void Awake() override;
    void OpenPopup(const r_unit& unit);
    void OnClose(engine::GameObject* clicked);

    // The piece frame of a birth rarity.
    static std::string FrameSprite(int birthRare);
};
