// What the equipment popups share: their buttons (the tap sound, the back-key entry and the yes/no
// question come from the popups' shared actions), and the piece read again after a call that got no
// answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/popup/PopupActions.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "units/InvenDataManager.h"

namespace equip_popup {

using engine::GameObject;

using popup_actions::Ask;
using popup_actions::Scenes;
using popup_actions::Tap;
using popup_actions::Unlist;

// No answer: the road told the player; the popup shows the piece and the materials as the records
// read again hold them.
template <class Popup>
void ShowAsReadAgain(Popup* popup, std::optional<p_equip>& target) {
    if (InvenDataManager* inventory = InvenDataManager::Ins(); inventory && target) {
        if (const p_equip* held = inventory->FindEquip(target->equip_uid))
            target = *held;
    }
    if (target && popup->gameObject()->activeSelf())
        popup->InitPopup(*target);
}

// The popups whose window "PopupBG" stands over the dark "BlackBG": a hidden one unfolds as it opens;
// an open one is left as it stands (a rebuild after a request).
inline void OpenWithEffect(GameObject* popup) {
    const bool hidden = !popup->activeSelf();
    popup->SetActive(true);
    if (!hidden)
        return;
    if (PopUpManager* popups = GameObject::FindObjectOfType<PopUpManager>(true))
        popups->PopupOpenEffect(popup, 0.5f, engine::kit::Child(popup, "PopupBG"),
                                engine::kit::Child(popup, "BlackBG"));
}

// Their animated close, the back key's: `closing` is set while it folds, so a second close is ignored,
// and `hide` ends it unless something closed or opened the popup meanwhile (which clears `closing`).
template <class Popup>
void CloseWithEffect(Popup* popup, bool Popup::*closing, void (Popup::*hide)()) {
    if (popup->*closing)
        return;
    Unlist(popup, "ClosePopupEffect");
    PopUpManager* popups = GameObject::FindObjectOfType<PopUpManager>(true);
    if (!popups) {
        (popup->*hide)();
        return;
    }
    popup->*closing = true;
    GameObject* go = popup->gameObject();
    popups->StartCoroutine(popups->PopupCloseEffect(go,
                                                    engine::kit::WhileAlive(popup,
                                                                            [closing, hide](Popup* me) {
                                                                                if (me->*closing) {
                                                                                    me->*closing = false;
                                                                                    (me->*hide)();
                                                                                }
                                                                            }),
                                                    engine::kit::Child(go, "PopupBG"),
                                                    engine::kit::Child(go, "BlackBG")));
}

}  // namespace equip_popup
