// The holder of the own profile's three popups: the profile itself, the about-me input and the main
// unit list. One shows at a time: the input and the list each hide the profile while open and give
// it back when they close. The about-me text follows the same rules as the profile popup's, on the
// same cleaned text that is then saved.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class PF_Profile_Popup_Ctr;
class ProfileMainCharPopupCtr;

class PF_ProfileManager : public ScreenCtr<PF_ProfileManager> {
  public:
    static PF_ProfileManager* instance;

    // Set by the screen, or found as its children "ProfilePopup", "IntroPopup" and "MainCharPopup":
    // the three popups (the about-me input has "OKBtn", "CancelBtn", "BlackBG" and the field
    // "Input"; the unit list has "BlackBG").
    engine::Ref<engine::GameObject> my_ProfilePopup;
    engine::Ref<engine::GameObject> introPopup;
    engine::Ref<engine::GameObject> mainCharPopup;
    // Also run when the profile is shown again after a save (the popup's own texts are refilled).
    std::function<void()> refillProfile;
    std::function<void(const std::string& text)> touchPopup;

    bool saving = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPopup();
    void OnIntroPopup();
    void Click_Intro_Ok();
    void Close_Intro_Popup();
    engine::Routine Save_About_Me(std::string text);
    void OnMainCharPopup();
    void Close_Main_Char_Popup();

  private:
    engine::Routine MakeCards();
    ProfileMainCharPopupCtr* UnitList() const;
    PF_Profile_Popup_Ctr* ProfilePopup() const;
    void Register(const char* name, void (PF_ProfileManager::*fn)());
    void Unregister(const char* name);
    void Shown(engine::GameObject* popup, bool shown);
    void BindParts() override;
};
