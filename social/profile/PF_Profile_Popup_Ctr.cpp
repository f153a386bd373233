/*
 * Shows the player's own profile as a popup and passes its two buttons on to PF_ProfileManager.
 * OnPopUp binds the parts, registers the back key, fills the card and the texts and then shows the
 * popup. InitData is the text half of that and can be run alone, as the manager does after saving
 * the about-me text. Closing hides the object, so it can be opened again.
 */
#include "social/profile/PF_Profile_Popup_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UILabel.h"
#include "social/profile/PF_ProfileManager.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

void PF_Profile_Popup_Ctr::BindParts() {
    engine::GameObject* root = gameObject();
    blackBG = engine::Ref<engine::GameObject>(engine::kit::Child(root, "BlackBG"));
    goMainCharBtn = engine::Ref<engine::GameObject>(engine::kit::Child(root, "MainCharBtn"));
    goIntroBtn = engine::Ref<engine::GameObject>(engine::kit::Child(root, "IntroBtn"));
    unitCardCtr = engine::Ref<UnitCardCtr>(engine::kit::Widget<UnitCardCtr>(root, "UnitCard"));
    engine::kit::BindClick(blackBG.get(), this, &PF_Profile_Popup_Ctr::Close_Popup);
    engine::kit::BindClick(goMainCharBtn.get(), this, &PF_Profile_Popup_Ctr::Click_Main_Char);
    engine::kit::BindClick(goIntroBtn.get(), this, &PF_Profile_Popup_Ctr::Click_Intro);
}

void PF_Profile_Popup_Ctr::Awake() {
    Parts();
}

// A popup destroyed while open has not gone through Close_Popup, so its back-key entry is taken
// off here.
void PF_Profile_Popup_Ctr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close_Popup");
}

void PF_Profile_Popup_Ctr::OnPopUp() {
    Parts();
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Close_Popup", [](PF_Profile_Popup_Ctr* me, engine::GameObject*) { me->Close_Popup(); });
    }
    // Without a representative among the owned units the card keeps what it showed.
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    if (units && units->p_Main_Unit && units->p_Main_Unit->unit1_uid > 0 && unitCardCtr) {
        if (const p_unit* unit = units->GetUnitData(units->p_Main_Unit->unit1_uid))
            unitCardCtr->Update_P_S_Card_Arena(unit);
    }
    // Filled before the popup is switched on, so the texts of an earlier opening are not what
    // appears.
    InitData();
    gameObject()->SetActive(true);
}

void PF_Profile_Popup_Ctr::InitData() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Turns the optional user data into a plain pointer, null when there is no manager or no data
    // yet. The nickname and about-me text are then empty, and without a manager the uid line reads
    // "UID : 0".
    const UserData* data = users && users->userData ? &*users->userData : nullptr;
    engine::GameObject* root = gameObject();
    engine::kit::SetLabel(root, "NickName", data ? data->player_nickName : std::string());
    const auto& guild = pf_MyProfile_Ctr::Hooks().guildName;
    // No hook and a hook without an answer both lead to the "INDEPENDENT" text. A guild name that
    // is present but empty is shown as it is.
    const std::optional<std::string> name = guild ? guild() : std::nullopt;
    engine::kit::SetLabel(root, "GuildName", name ? *name : TextTranslator::GetText("INDEPENDENT"));
    engine::kit::SetLabel(root, "UID", "UID : " + std::to_string(users ? users->player_uid : 0));
    engine::kit::SetLabel(root, "Intro", data ? data->player_aboutme : std::string());
}

// The popup does not hide itself here, because OnMainCharPopup hides the profile when it shows the
// list.
void PF_Profile_Popup_Ctr::Click_Main_Char() {
    if (PF_ProfileManager* manager = PF_ProfileManager::instance)
        manager->OnMainCharPopup();
}

void PF_Profile_Popup_Ctr::Click_Intro() {
    gameObject()->SetActive(false);
    if (PF_ProfileManager* manager = PF_ProfileManager::instance)
        manager->OnIntroPopup();
}

void PF_Profile_Popup_Ctr::Close_Popup() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close_Popup");
    gameObject()->SetActive(false);
}
