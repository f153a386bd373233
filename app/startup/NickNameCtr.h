// The nickname screen of a new account: the name is checked locally (2 to 8 UTF-16 units, only
// digits, Latin letters and Hangul syllables), then by the server ("api/Start/CheckNickNameEX"),
// confirmed in a small popup and stored ("api/Start/SetNickNameEX"); the player's record and the
// dialogue texts then carry it and the scene manager continues the tutorial.
//
// The battle scene opens it once after the opening battle:
//
//     NickNameCtr* screen = NickNameCtr::Open();  // PF_NickName under the top panel, on "TOP_GUI"
//
// or instantiates PF_NickName itself and adds NickNameCtr to the instance's root.
#pragma once

#include <string>

#include "boot/ServerCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class UILabel;
class UIButton;
}  // namespace engine

class NickNameCtr : public engine::Component {
  public:
    static constexpr int kMinLength = 2;  // UTF-16 units
    static constexpr int kMaxLength = 8;

    // True while a nickname screen is enabled; the back key is ignored then.
    static inline bool GetISNickNamePopupOpne = false;

    // Makes PF_NickName under the scene manager's top panel (position 0, scale 1, layer "TOP_GUI")
    // and attaches the controller. nullptr when the template or the panel is missing.
    static NickNameCtr* Open();

    std::string nickName;
    engine::Ref<engine::UILabel> noticeLabel;       // "labelNotice"
    engine::Ref<engine::UILabel> inputLabel;        // "InputNickName/Label"
    engine::Ref<engine::GameObject> confirmButton;  // "buttonConfirm"
    engine::Ref<engine::GameObject> confirmPopup;   // the PF_NickNameConfirm instance while open

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Click handlers.
    void OnClickConfirm(engine::GameObject* button);
    void OnClickConfirmOk(engine::GameObject* button);
    void OnClickConfirmCancel(engine::GameObject* button);

    // The routines behind them.
    engine::Routine ConfirmRoutine(engine::Ref<engine::GameObject> button);
    engine::Routine CheckNickName();
    engine::Routine ConfirmOkRoutine(engine::Ref<engine::GameObject> button);
    engine::Routine ConfirmCancelRoutine(engine::Ref<engine::GameObject> button);
    engine::Routine SetNickName();

    // The two calls for the current nickName.
    ServerCall CheckNickNameCall();
    ServerCall SetNickNameCall();

  private:
    void OpenConfirmPopup();
    // A store is on its way (or its answer is being read again): confirm does nothing meanwhile.
    bool storing_ = false;
    engine::UIButton* ConfirmButtonComponent() const;
};
