/*
 * Shows one assembled unit's portrait in a frame chosen by its birth rarity. Awake binds the
 * button and hides the popup, OpenPopup fills and shows it, and OnClose hides it again, ready for
 * the next unit.
 */
#include "units/detail/UnitAssembleSuccessPopupCtr.h"

#include "app/scene/SceneManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/detail/DetailParts.h"

std::string UnitAssembleSuccessPopupCtr::FrameSprite(int birthRare) {
    switch (birthRare) {
        case 2:
            return "piece_frame_r";
        case 3:
            return "piece_frame_s";
        case 4:
            return "piece_frame_sr";
        // Any other value, 1 included, gets the plain frame.
        default:
            return "piece_frame_n";
    }
}

void UnitAssembleSuccessPopupCtr::Awake() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "Buttons/Confirm"), this,
                           &UnitAssembleSuccessPopupCtr::OnClose);
    gameObject()->SetActive(false);
}

void UnitAssembleSuccessPopupCtr::OpenPopup(const r_unit& unit) {
    // OnClose takes this back-key entry off under the same name, so the two strings must match.
    BackOn("OnClose", &UnitAssembleSuccessPopupCtr::OnClose);
    engine::GameObject* root = gameObject();
    engine::kit::SetSprite(root, "UnitPortrait", FrameSprite(unit.birth_rare_type));
    if (engine::GameObject* portrait = engine::kit::Child(root, "UnitPortrait/Portrait")) {
        // Without a scene manager the portrait keeps its previous picture and only its scale is
        // set.
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadSpriteCard_S(6, "Card_S", std::to_string(unit.origin_id),
                                 portrait->GetComponent<engine::UISprite>());
        portrait->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    root->SetActive(true);
}

void UnitAssembleSuccessPopupCtr::OnClose(engine::GameObject*) {
    BackOff("OnClose");
    gameObject()->SetActive(false);
}
