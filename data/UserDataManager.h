// The signed-in player's account-level state and the account-level server calls. Found or made on
// "_UserDataManager" and kept for the whole run; every screen reads its members directly.
//
// Each call is a builder that gives the common road its path, form, result form and copy
// (`...Call`), and a routine that runs it (the operation of the same name). The copy functions
// (`Copy...`) apply each list's copy rule to a decrypted reply:
//   - replace: the destination is cleared and gets one record per row, in reply order;
//   - last row: every row's record replaces the destination in turn; an empty list changes nothing;
//   - first row: the destination becomes the first row's record; an empty list fails;
//   - keyed: the dictionary is cleared and each row goes under its key, the first row of a key staying.
// A missing list or a bad row throws (rows::RowError or a JSON error): the copy stops at that key,
// the members copied before keep their new rows, those after keep their old ones, and the call's
// completion does not run.
//
// Lists that belong to other features' managers reach them through `handoff`, a registry by list
// name that those managers fill when they start; each hook receives the list's rows (a rows::RowList:
// a view into the reply, to be read while the hook runs) once this manager has read every row of it,
// after the list's rule (filter, order) has been applied. The large refresh replies are read by
// simdjson (ResultForm::Tables()); the small ones as a tree; the hooks see the same list either way.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boot/RowList.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/player/InventoryRecords.h"
#include "data/player/ProgressRecords.h"
#include "data/player/UserData.h"
#include "data/player/p_content_open.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// What the manager needs of the scene and popup managers, which build on this module and fill it
// when they start. Unset hooks do nothing.
struct UserDataEnvironment {
    // The device id (the scene manager's deviceID).
    std::function<std::string()> deviceID;
    // The touch popup with a text and a touch listener; false when it showed nothing (another message
    // popup is open).
    std::function<bool(const std::string& text, std::function<void()> on_touch)> touchPopup;
    // True while a message popup is open.
    std::function<bool()> popupOpen;
    // Redraws the top information bar.
    std::function<void()> updateTopInfo;
};

class UserDataManager : public engine::Component {
  public:
    // The highest player level; the master-data loader sets it.
    static inline int USER_MAX_LEVEL = 0;
    static constexpr bool TUTORIAL_ENABLE = true;

    static UserDataManager* Ins();
    // player_uid of the live manager; 0 when there is none.
    static int CurrentPlayerUid();

    void Awake() override;

    // Hooks of other features' managers by list name: "p_unit", "p_deck" (all decks), "p_deck.main"
    // (deck_type 1), "p_deck.gve" (deck_type 4), "p_team", "main_unit" (one row, once a row), "p_area"
    // (ordered by area_id), "p_star_reward", "p_character_affinity", "p_dialogue", "p_daily_complete",
    // "p_daily_quest" (one row, once a row), "p_DailyMission", "p_equip" (rows of tag 1),
    // "p_main_inventory_item", "p_gift", "p_shop", "p_cgacha", "p_cgacha_payback", "p_event",
    // "p_supplyinfo", "p_exchange", "p_exchange_reset", "p_black_list", "p_guild_list"; the MyRoom gift
    // hands "p_unit.gift" (one unit row, rare_type 6 stored as 5) and "p_gift.gift" (one gift row), each
    // replacing the entry of the same id and going to the end of the list; a one-row hook gets a list of
    // that one row. Lists that are emptied before their key is read get an empty list first.
    using Handoff = std::function<void(const rows::RowList& rows)>;
    std::map<std::string, Handoff, std::less<>> handoff;
    UserDataEnvironment environment;

    // Members, each replaced by the replies that carry it.
    std::optional<UserData> userData;
    std::optional<UserData> userData_OtherProfile;
    int player_uid = 0;
    // The chat relay's proof of this sign-in ("chat_token" of the sign-in reply); kept in memory only
    // and never logged or shown.
    std::string chat_token;
    std::optional<p_achieve_userdata> achieveData;
    std::map<int, p_achieve> p_achieve_list;
    std::optional<p_option> p_option_data;
    std::vector<rows::Json> p_myRoom_Product_list;  // the MyRoom product rows, until MyRoom has its record
    std::map<int, p_search_mode> p_search_mode_list;
    std::optional<p_attendance> p_attendance_data;
    std::optional<p_event_attendance> p_event_attendance_data;
    std::vector<p_supplyinfo> data_p_Supplyinfo_List;
    std::optional<rows::Json> userArenaInfo;  // the arena summary row
    // The content-open flags; only this manager sets them.
    const std::optional<p_content_open>& ContentOpen() const { return contentOpen_; }

    // userData from one row; a bad row keeps the previous record and throws to the caller.
    void UpdateData(const rows::Row& row);
    bool isTutorial() const;
    bool Get_check_Birthday() const { return birthdayAccepted_; }
    // The last birthday change went without a readable answer (the server may have stored it).
    bool BirthdayUnanswered() const { return birthdayUnanswered_; }

    // Refresh calls.
    engine::Routine UpdateData(std::function<void()> on_done);
    engine::Routine UpdateData2(std::function<void()> on_done);
    engine::Routine UpdateDataEndBattle(std::function<void()> on_done);
    engine::Routine StartSceneData(std::function<void()> on_done);
    engine::Routine GetOtherProfileData(int uid, std::function<void()> on_done);
    // The tutorial step ("api/Tutorial/TutorialProgressEX"): the tutorial the account is at, reported
    // done. Accepted (RT 1), or passed before (RT -1, kTutorialStepPassed): the counter moves to
    // `next`, then `goOn` runs. Refused (any other code): the reason text, nothing changes. Lost or
    // unreadable: the network error text, then the player data is read again; when it shows the
    // account past the step, the server took it and `goOn` runs. `done` runs once the call (and that
    // read) has ended, however. One report a step: while one is on its way for the tutorial the
    // account is at, another is not sent.
    static constexpr int kTutorialStepPassed = -1;
    struct TutorialStep {
        int next = 0;  // 0: the counter stays as it is
        std::function<void()> goOn;
        std::function<void()> done;
    };
    void TutorialProgress(TutorialStep step);
    void TutorialProgress();

    ServerCall UpdateDataCall(std::function<void()> on_done);
    ServerCall UpdateData2Call();
    ServerCall UpdateDataEndBattleCall(std::function<void()> on_done);
    ServerCall StartSceneDataCall(std::function<void()> on_done);
    ServerCall GetOtherProfileDataCall(int uid, std::function<void()> on_done);
    // `release` runs once the step may be reported again.
    ServerCall TutorialProgressCall(TutorialStep step, std::function<void()> release);
    ServerCall TutorialProgressCall(TutorialStep step);

    void CopyFullRefresh(const rows::Tables& reply);
    void CopyEndBattle(const rows::Tables& reply);
    void CopyStartScene(const rows::Tables& reply);

    // Content opening.
    void GetContentOpen(ContentOpenCheckPlace place);
    engine::Routine CoGetContentOpen(std::function<void(const p_content_open&)> on_received);
    engine::Routine CoCheckContentOpen(ContentOpenCheckPlace place);
    // One touch popup per announcement of `newly_opened` (a record's), then the acknowledgement.
    engine::Routine ShowContentOpenPopups(ContentOpenCheckPlace place,
                                          std::vector<std::pair<ContentOpenKind, int>> newly_opened);
    ServerCall GetContentOpenCall(std::function<void(const p_content_open&)> on_received);
    ServerCall CheckContentOpenCall(ContentOpenCheckPlace place);

    // Attendance.
    engine::Routine Get_p_attendance_list();
    engine::Routine Get_Attendance_Reward(std::function<void()> on_done);
    // Claims today's reward; on success marks it received and runs the popup's stamp effect.
    void RequestAttendanceReward(std::function<void()> stamp_effect);
    engine::Routine Get_P_Event_Attendance();
    engine::Routine Get_Event_Attendance_Reward(std::function<void(int)> on_result);
    ServerCall AttendanceListCall();
    ServerCall AttendanceRewardCall(std::function<void()> on_done);
    ServerCall EventAttendanceListCall();
    ServerCall EventAttendanceRewardCall(std::function<void(int)> on_result);

    // Options and account.
    void GetOption();
    engine::Routine CoGetOption();
    void SetOption(int guild, int raid);
    engine::Routine CoSetOption(int guild, int raid);
    engine::Routine change_birthday(std::string birthday);
    engine::Routine change_word(std::string word, int type_num);
    engine::Routine Account_Link(std::string id, std::function<void(int)> on_result);
    engine::Routine Account_Secession(std::string id, std::function<void(int)> on_result);
    engine::Routine Cancel_Account_Secession(std::function<void()> on_done);
    ServerCall GetOptionCall();
    ServerCall SetOptionCall(int guild, int raid);
    ServerCall ChangeBirthdayCall(std::string birthday);
    ServerCall ChangeWordCall(std::string word, int type_num);
    ServerCall AccountLinkCall(std::string id, std::vector<int>& codes);
    ServerCall AccountSecessionCall(std::string id, std::vector<int>& codes);
    ServerCall CancelAccountSecessionCall();

    // Other player calls.
    engine::Routine CoGetAchieveData();
    // The slot purchase; `on_result` hears the reply's code, or kExpansionUnanswered once the account
    // has been read again after a reply that was lost or could not be read (the road told the player).
    static constexpr int kExpansionUnanswered = 0;
    engine::Routine CoExpansionEquipmentSlot(int slot_type, std::function<void(int)> on_result);
    engine::Routine CoGetSearchModeCount();
    engine::Routine GetMyRoomData();
    engine::Routine ClickCostume(int costume_id, std::function<void()> on_done);
    void Check_p_myroom_Res_Full_Time(std::function<void(int)> on_result);
    engine::Routine CoCheck_p_myroom_Res_Full_Time(std::function<void(int)> on_result);
    engine::Routine GiveUnitGift(int unit_uid, int gift_id, int gift_count,
                                 std::function<void(int)> on_result);
    engine::Routine Get_Event_Burning_Reward(int event_quest_id, std::function<void(int)> on_result);
    engine::Routine Get_p_event(std::function<void()> on_done);
    ServerCall AchieveDataCall();
    ServerCall ExpansionEquipmentSlotCall(int slot_type, int& code);
    ServerCall SearchModeCountCall();
    ServerCall MyRoomDataCall();
    ServerCall ClickCostumeCall(int costume_id, std::function<void()> on_done);
    ServerCall MyRoomResFullTimeCall(std::function<void(int)> on_result);
    ServerCall GiveUnitGiftCall(int unit_uid, int gift_id, int gift_count,
                                std::function<void(int)> on_result);
    ServerCall EventBurningRewardCall(int event_quest_id, std::function<void(int)> on_result);
    ServerCall PlayerEventCall(std::function<void()> on_done);

  private:
    // The hook of `name`, when registered, with `rows`.
    void Hand(std::string_view name, const rows::RowList& rows) const;
    void CopyContentOpen(const rows::Tables& reply);
    void CopySearchModes(const rows::Tables& reply);
    void CopyAchievements(const rows::Tables& reply);
    struct TutorialReport;
    engine::Routine RereadTutorial(std::shared_ptr<TutorialReport> report);

    std::set<int> tutorialReports_;  // the tutorials whose step is on its way

    std::optional<p_content_open> contentOpen_;
    bool birthdayAccepted_ = false;
    bool birthdayUnanswered_ = false;
};
