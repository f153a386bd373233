// The cafe screen and one of its character cards (a small unit card, a tie and a talk button, the tie
// effect). A press on the card plays the shared button effect; what the buttons do is not built.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class UnitCardCtr;

class CafeCtr : public engine::Component {};

class PF_CafeCharacterCtr : public engine::Component {
  public:
    engine::Ref<CafeCtr> cafe;
    UnitCardCtr* unitCard = nullptr;
    engine::GameObject* tieButton = nullptr;
    engine::GameObject* talkButton = nullptr;
    engine::GameObject* tieEffect = nullptr;
    int unit_id = 0;

    void Init(int unitId, CafeCtr* owner);
    void OnClickObject(engine::GameObject* clicked);

    void Awake() override;
};
