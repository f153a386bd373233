// The own profile page: the representative unit's figure (or its large card), nickname, id, rank and
// experience, guild, birthday, story and collection progress, one word and about-me text. The
// birthday, the one word and the about-me text are edited here; the unit button opens the main unit
// list. While open it draws the chat and the top bar above itself and hides the quick-move bar;
// leaving gives all three back as it found them and hands the screen back to the scene that opened
// it (the lobby's touches and figures, or the room's input).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "social/profile/ProfileWord.h"

namespace profile {

inline constexpr int kMaxRank = 99;

// "[6EE9B0FF]gained[FFFFFF]/span" of the experience within the current rank.
std::string ExpText(int exp, int rankExp, int nextRankExp);
// The bar's fill: full from the top rank on, empty when the rank's span is not positive.
float ExpFraction(int rank, int exp, int rankExp, int nextRankExp);
// "[00FFD2]p%  [FFFFFF](part/total)", p rounded half to even; 0% without a total.
std::string ProgressText(int part, int total);
// The popup key that refuses a birthday as its label reads, or none: eight characters, the first
// three a whole number.
std::optional<std::string> BirthdayRefusal(const std::string& label);
// YYYYMMDD as it is sent: YYYY-MM-DD.
std::string BirthdaySent(const std::string& digits);

}  // namespace profile

struct ProfilePageHooks {
    std::function<std::optional<std::string>()> guildName;
    // The story areas the player has reached (area ids).
    std::function<std::vector<int>()> reachedAreas;
    std::function<void(const std::string& text)> touchPopup;
};

class pf_MyProfile_Ctr2 : public ScreenCtr<pf_MyProfile_Ctr2> {
  public:
    static ProfilePageHooks& Hooks();

    bool firstOpen = true;
    bool savedQuickMoveActive = false;
    int savedTopInfoDepth = 0;
    int savedTitleDepth = 0;
    int savedChatDepth = 0;
    // The scene the page was opened in: the one it hands back to.
    std::string openedIn;
    engine::TweenPtr openTween;
    // The kind the word input is open for; none while it is closed.
    std::optional<profile::WordKind> wordKind;

    void Awake() override { Parts(); }
    void Init_My_Profile();
    void Click_Back_Button();
    void HideProfile(bool hide);
    void Click_Birthday();
    void Close_Birthday_Input();
    void Click_Birthday_Ok();
    void Click_Unit_Change();
    engine::Routine Save_Birthday();
    void Click_One_Word();
    void Click_About_Me();
    void Close_Word_Input();
    void Click_Word_Input_Ok();
    engine::Routine Save_Word(std::string text, profile::WordKind kind);
    engine::Routine Close_Page();
    bool Saving() const { return saving_; }

    std::string LabelText(const std::string& path) const;

  private:
    void RemoveBack(const char* name);
    void AddBack(const char* name, void (pf_MyProfile_Ctr2::*fn)());
    void OpenWordInput(profile::WordKind kind);
    void ShowFigure();
    void RaiseDepths();
    void RestoreDepths() const;
    void BindParts() override;
    bool saving_ = false;
    bool leaving_ = false;
};
