// The own-profile popup of the profile popup holder: the representative's small card, nickname,
// guild, uid and about-me text, with the buttons to the holder's about-me input and main unit list.
// Its parts are found by name under the popup: "BlackBG", "UnitCard", "NickName", "GuildName",
// "UID", "Intro", and the optional buttons "MainCharBtn" and "IntroBtn".
#pragma once

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UnitCardCtr;

class PF_Profile_Popup_Ctr : public ScreenCtr<PF_Profile_Popup_Ctr> {
  public:
    void Awake() override;
    void OnDestroy() override;
    // Fills the card and the texts and shows the popup.
    void OnPopUp();
    // Refills the texts only: the card keeps what it shows.
    void InitData();
    void Click_Main_Char();
    void Click_Intro();
    void Close_Popup();

    engine::Ref<engine::GameObject> blackBG;
    engine::Ref<UnitCardCtr> unitCardCtr;
    engine::Ref<engine::GameObject> goMainCharBtn;
    engine::Ref<engine::GameObject> goIntroBtn;

  private:
    void BindParts() override;
};
