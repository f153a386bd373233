// The profile popup: the player's own profile (representative unit, nickname, guild, id, about-me
// text, with the representative selector and the about-me input) or another player's, looked up by
// the chat (with the black-list button instead of the own actions).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/player/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"

// What the popup asks of the rest of the program.
struct ProfileHooks {
    std::function<std::optional<std::string>()> guildName;  // the player's guild, none without one
    std::function<void(const std::string& text)> touchPopup;
    std::function<void(const std::string& text, std::function<void()> yes)> question;
    std::function<void()> refreshTopBar;
};

class pf_MyProfile_Ctr : public ScreenCtr<pf_MyProfile_Ctr> {
  public:
    static ProfileHooks& Hooks();

    int otherPlayerUid = 0;
    bool wordInputOpen = false;
    bool selectorOpen = false;
    bool filled = false;

    void Start() override;
    void OnDestroy() override;

    void Init_My_Profile();
    void Init_My_Profile(const UserData& profile, const std::optional<std::string>& guildName, int playerUid);
    void Close();

    void Click_Represent_Char();
    void Click_Represent_Char_Ok();
    void Click_About_Me();
    void Close_Word_Input();
    // The about-me field's text, as typed.
    void SetWordInput(const std::string& typed);
    void Click_Word_Input_Ok();
    void Click_Copy_ID();
    void Click_Black_List();
    // The own popup's page button: the full own profile page in its place.
    void Click_Profile_Page();

    engine::Routine Change_Represent_Char();
    engine::Routine Save_Word(std::string text, engine::kit::OnePress::Hold hold);
    engine::Routine Add_Black_List();
    engine::Routine Remove_Black_List();

    std::string LabelText(std::string_view path) const;

  private:
    // In MyRoom the room takes no touches while the popup shows; it gets back what it had when the
    // popup closes (or, after the page took the popup's place, when the page closes).
    void HoldRoom();
    void ReleaseRoom();
    bool holdingRoom_ = false;
    bool roomPausedBefore_ = false;
    void Black_List_Label_Update();
    void RegisterClose();
    int shownPlayerId_ = 0;
    void BindParts() override;
    bool changing_ = false;
    engine::kit::OnePress wordSave_;  // the word on its way
    // A block or its removal is on its way: the button sends no second one meanwhile.
    bool blackListChanging_ = false;
    std::string typed_;
};
