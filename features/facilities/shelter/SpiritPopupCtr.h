// The junk market's popup that turns surplus unit pieces into spirit stones: it lists the pieces the
// conversion takes (the same list the request converts), shows the stones they give, and asks the
// server; the receiver hears the granted number only when the server accepted.
#pragma once

#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SpiritPopupCtr : public ScreenCtr<SpiritPopupCtr> {
  public:
    // type 1: the high pieces for stone 710204; type 0: the others for 710202.
    void init(std::function<void(int granted)> receiver, int type);
    void Close(engine::GameObject* clicked);
    void OnClickGet(engine::GameObject* clicked);

    int type = 0;
    int total = 0;
    bool requesting() const { return requesting_; }

  private:
    engine::Routine CoGet();

    void BindParts() override;
    bool requesting_ = false;
    std::function<void(int)> receiver_;
    engine::Ref<engine::GameObject> table_;
    engine::Ref<engine::GameObject> itemTemplate_;
};
