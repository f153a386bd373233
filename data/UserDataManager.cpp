#include "data/UserDataManager.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "boot/Common.h"
#include "boot/ServerCallEnd.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"

using rows::Json;
using rows::Row;
using Outcome = ServerCallResult::Outcome;

namespace {

constexpr const char* kOwner = "UserDataManager";

using rows::RowList;
using rows::Tables;

// Every row's record replaces the destination in turn; an empty list leaves it as it was.
template <class T>
void LastRow(const Tables& reply, std::string_view key, std::optional<T>& dest) {
    reply.List(key).ForEach(key, [&dest](const Row& row) { dest = T(row); });
}

// The record of the list's first row; an empty list fails.
template <class T>
T FirstRow(const Tables& reply, std::string_view key) {
    const RowList list = reply.List(key);
    if (list.empty()) {
        throw rows::RowError(std::string(key), "", "empty list");
    }
    std::optional<T> first;
    list.ReadAt(0, key, [&first](const Row& row) { first.emplace(row); });
    return std::move(*first);
}

// Fills `dest` (already cleared by the caller) under each row's key; the first row of a key stays.
template <class T, class KeyOf>
void FillKeyed(const RowList& list, std::string_view key, std::map<int, T>& dest, KeyOf key_of) {
    list.ForEach(key, [&](const Row& row) {
        T record{row};
        const int id = key_of(record);
        dest.emplace(id, std::move(record));
    });
}

// A plain number as the first element of a list ("rt_type" minutes, "RT" codes).
int FirstNumber(const Json& reply, std::string_view key) {
    const Json& list = rows::List(reply, key);
    int32_t value = 0;
    if (list.empty() || list.front().is_null() || !rows::ParseInt(rows::TextForm(list.front()), value)) {
        throw rows::RowError(std::string(key), "", "no whole number first");
    }
    return value;
}

Form PlayerForm(std::string_view key, int uid) {
    Form form = Form::object();
    form[std::string(key)] = uid;
    return form;
}

// The list a hook gets before its key is read.
const Json& NoRows() {
    static const Json empty = Json::array();
    return empty;
}

}  // namespace

UserDataManager* UserDataManager::Ins() {
    return engine::Singleton<UserDataManager>::Ins("_UserDataManager");
}

int UserDataManager::CurrentPlayerUid() {
    const UserDataManager* manager = engine::Singleton<UserDataManager>::Existing();
    return manager ? manager->player_uid : 0;
}

void UserDataManager::UpdateData(const rows::Row& row) {
    userData = UserData(row);
}

bool UserDataManager::isTutorial() const {
    if (!userData) {
        return false;
    }
    const int step = userData->tutorial;
    return step == 891001 || step == 891004 || step == 891006 || step == 891009;
}

void UserDataManager::Hand(std::string_view name, const RowList& rows) const {
    if (auto hook = handoff.find(name); hook != handoff.end() && hook->second) {
        hook->second(rows);
    }
}

// ---------------------------------------------------------------------------------------------------
// Copy steps shared by the refresh calls.

namespace {

// The list `key` after every row of it has been read as a T; the records themselves go to another
// feature's manager, which is handed the rows.
template <class T>
RowList Checked(const Tables& reply, std::string_view key) {
    RowList list = reply.List(key);
    rows::ReadList<T>(list, key);
    return list;
}

}  // namespace

void UserDataManager::CopyContentOpen(const Tables& reply) {
    contentOpen_ = FirstRow<p_content_open>(reply, "p_content_open");
}

void UserDataManager::CopySearchModes(const Tables& reply) {
    p_search_mode_list.clear();
    FillKeyed(reply.List("p_search_mode"), "p_search_mode", p_search_mode_list,
              [](const p_search_mode& r) { return r.area_id; });
}

void UserDataManager::CopyAchievements(const Tables& reply) {
    const RowList list = reply.List("p_achieve");
    p_achieve_list.clear();
    FillKeyed(list, "p_achieve", p_achieve_list, [](const p_achieve& r) { return r.achieve_id; });
}

namespace {

struct RefreshSteps {
    const Tables& reply;
    std::function<void(std::string_view, const RowList&)> hand;

    void Units() { hand("p_unit", reply.List("p_unit")); }
    // Ordered by area id; rows of one id keep their reply order.
    void Areas() {
        const RowList list = reply.List("p_area");
        const auto areas = rows::ReadList<p_area>(list, "p_area");
        std::vector<size_t> order(areas.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return areas[a].area_id < areas[b].area_id; });
        hand("p_area", list.Pick(order));
    }
    void StarRewards() { hand("p_star_reward", Checked<p_star_reward>(reply, "p_star_reward")); }
    // All decks, then the main decks (type 1) and the GvE decks (type 4) in the same order.
    void Decks() {
        const RowList list = reply.List("p_deck");
        std::vector<size_t> main;
        std::vector<size_t> gve;
        size_t index = 0;
        list.ForEach("p_deck", [&](const Row& row) {
            const int type = row.Int("deck_type");
            if (type == 1) {
                main.push_back(index);
            } else if (type == 4) {
                gve.push_back(index);
            }
            ++index;
        });
        hand("p_deck", list);
        hand("p_deck.main", list.Pick(main));
        hand("p_deck.gve", list.Pick(gve));
    }
    void Affinities() {
        hand("p_character_affinity", Checked<p_character_affinity>(reply, "p_character_affinity"));
    }
    void DailyCompletes() { hand("p_daily_complete", Checked<p_daily_complete>(reply, "p_daily_complete")); }
    void DailyQuest() {
        const RowList list = reply.List("p_daily_quest");
        for (size_t i = 0; i < list.size(); ++i) {
            list.ReadAt(i, "p_daily_quest", [](const Row& row) { p_daily_quest{row}; });
            hand("p_daily_quest", list.Pick({i}));
        }
    }
    void DailyMissions() { hand("p_DailyMission", Checked<p_DailyMission>(reply, "p_DailyMission")); }
    void Dialogues() { hand("p_dialogue", Checked<p_dialogue>(reply, "p_dialogue")); }
    // Only equipment of tag 1 is kept.
    void Equipment() {
        const RowList list = reply.List("p_equip");
        std::vector<size_t> kept;
        size_t index = 0;
        list.ForEach("p_equip", [&](const Row& row) {
            if (row.Int("tag") == 1) {
                kept.push_back(index);
            }
            ++index;
        });
        hand("p_equip", list.Pick(kept));
    }
    void Items() {
        hand("p_main_inventory_item", Checked<p_main_inventory_item>(reply, "p_main_inventory_item"));
    }
    void Shop() { hand("p_shop", Checked<p_shop>(reply, "p_shop")); }
    // Lists emptied before their key is read.
    void Teams() {
        hand("p_team", NoRows());
        hand("p_team", reply.List("p_team"));
    }
    template <class T>
    void EmptiedFirst(std::string_view key) {
        hand(key, NoRows());
        hand(key, Checked<T>(reply, key));
    }
    void EmptiedFirstRows(std::string_view key) {
        hand(key, NoRows());
        hand(key, reply.List(key));
    }
    void Events() { hand("p_event", Checked<p_event>(reply, "p_event")); }
    void Gifts() { hand("p_gift", Checked<p_gift>(reply, "p_gift")); }
    void MainUnit() {
        const RowList list = reply.List("main_unit");
        for (size_t i = 0; i < list.size(); ++i) {
            list.ReadAt(i, "main_unit", [](const Row& r) {
                p_main_unit unit;
                unit.player_uid = r.Int("player_uid");
                unit.unit1_uid = r.Int("unit1_uid");
                unit.unit2_uid = r.Int("unit2_uid");
                unit.unit3_uid = r.Int("unit3_uid");
                unit.unit4_uid = r.Int("unit4_uid");
                unit.unit5_uid = r.Int("unit5_uid");
                unit.total_attack_point = r.Int("total_attack_point");
            });
            hand("main_unit", list.Pick({i}));
        }
    }
};

}  // namespace

void UserDataManager::CopyFullRefresh(const Tables& reply) {
    RefreshSteps steps{reply, [this](std::string_view key, const RowList& list) { Hand(key, list); }};
    LastRow(reply, "UserData", userData);
    CopyContentOpen(reply);
    steps.Units();
    steps.Areas();
    steps.StarRewards();
    steps.Decks();
    LastRow(reply, "p_achieve_userdata", achieveData);
    CopyAchievements(reply);
    steps.Affinities();
    steps.DailyCompletes();
    steps.DailyQuest();
    steps.DailyMissions();
    steps.Dialogues();
    steps.Equipment();
    steps.Items();
    LastRow(reply, "p_option", p_option_data);
    steps.Shop();
    const RowList supplies = reply.List("p_supplyinfo");
    data_p_Supplyinfo_List = rows::ReadList<p_supplyinfo>(supplies, "p_supplyinfo");
    Hand("p_supplyinfo", supplies);
    steps.Teams();
    CopySearchModes(reply);
    steps.EmptiedFirst<p_cgacha>("p_cgacha");
    steps.EmptiedFirst<p_cgacha_payback>("p_cgacha_payback");
    steps.Events();
    steps.Gifts();
    p_event_attendance_data.reset();
    LastRow(reply, "p_event_attendance", p_event_attendance_data);
}

void UserDataManager::CopyEndBattle(const Tables& reply) {
    RefreshSteps steps{reply, [this](std::string_view key, const RowList& list) { Hand(key, list); }};
    LastRow(reply, "UserData", userData);
    CopyContentOpen(reply);
    steps.Units();
    steps.Areas();
    steps.StarRewards();
    steps.Affinities();
    steps.DailyCompletes();
    steps.DailyQuest();
    steps.Dialogues();
    steps.Equipment();
    steps.Items();
    CopySearchModes(reply);
}

void UserDataManager::CopyStartScene(const Tables& reply) {
    RefreshSteps steps{reply, [this](std::string_view key, const RowList& list) { Hand(key, list); }};
    CopyContentOpen(reply);
    steps.Units();
    steps.Areas();
    steps.StarRewards();
    steps.Decks();
    steps.Dialogues();
    steps.Equipment();
    steps.Items();
    LastRow(reply, "p_option", p_option_data);
    steps.Shop();
    steps.Teams();
    CopySearchModes(reply);
    steps.EmptiedFirst<p_cgacha>("p_cgacha");
    steps.EmptiedFirst<p_cgacha_payback>("p_cgacha_payback");
    steps.MainUnit();
    steps.Affinities();
    steps.EmptiedFirstRows("p_exchange");
    steps.EmptiedFirstRows("p_exchange_reset");
    Hand("p_black_list", reply.List("p_black_list"));
    Hand("p_guild_list", reply.List("p_guild_list"));
    auto contentOpenTable = rows::ReadList<r_content_open>(reply.List("r_content_open"), "r_content_open");
    if (InitGameManager* holder = InitGameManager::Ins()) {
        holder->refContentOpen = std::move(contentOpenTable);
    }
}

// ---------------------------------------------------------------------------------------------------
// Refresh calls. They read no result code: a reply is copied whatever the server marked it.

ServerCall UserDataManager::UpdateDataCall(std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Common/getUserDataNeoEX");
    call.form = PlayerForm("pi", player_uid);
    call.result = ResultForm::Tables();
    call.copy_tables = [this](const Tables& reply) { CopyFullRefresh(reply); };
    call.completion = std::move(on_done);
    return call;
}

ServerCall UserDataManager::UpdateData2Call() {
    ServerCall call(kOwner, "api/Common/getUserData2NeoEX");
    call.form = PlayerForm("pi", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { LastRow(reply, "UserData", userData); };
    return call;
}

ServerCall UserDataManager::UpdateDataEndBattleCall(std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Common/getUserDataEndBattleEX");
    call.form = PlayerForm("pi", player_uid);
    call.result = ResultForm::Tables();
    call.copy_tables = [this](const Tables& reply) { CopyEndBattle(reply); };
    call.completion = std::move(on_done);
    return call;
}

ServerCall UserDataManager::StartSceneDataCall(std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Common/StartSceneDataEX");
    call.form = PlayerForm("pi", player_uid);
    call.result = ResultForm::Tables();
    call.copy_tables = [this](const Tables& reply) { CopyStartScene(reply); };
    call.completion = std::move(on_done);
    // The main scene needs this data: an unreadable reply shows the network popup and asks again.
    call.retry_until_read = true;
    return call;
}

ServerCall UserDataManager::GetOtherProfileDataCall(int uid, std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Common/getUserDataEX");
    call.form = PlayerForm("pi", uid);
    call.result = ResultForm::None();
    // Another player's tutorial is not this player's: the back key stays as it is.
    call.copy = [this](Json& reply) {
        const Tables tables(reply);
        tables.List("UserData").ForEach("UserData", [this](const Row& row) {
            userData_OtherProfile = UserData(row, UserData::OtherPlayer{});
        });
    };
    call.completion = std::move(on_done);
    return call;
}

// One tutorial step on its way: the tutorial it reports, what follows, and what the reply said.
struct UserDataManager::TutorialReport {
    int from = 0;
    TutorialStep step;
    bool accepted = false;
    std::function<void()> release;  // the step may be reported again
    void End() {
        if (release)
            std::exchange(release, {})();
        if (step.done)
            std::exchange(step.done, {})();
    }
};

ServerCall UserDataManager::TutorialProgressCall(TutorialStep step, std::function<void()> release) {
    ServerCall call(kOwner, "api/Tutorial/TutorialProgressEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    auto report = std::make_shared<TutorialReport>();
    report->from = userData ? userData->tutorial : 0;
    report->step = std::move(step);
    report->release = std::move(release);
    // The code stands on a key of its own; one that is not a number is a reply that cannot be read.
    // -1: the server holds the step as passed already (a report sent again), so the tutorial goes on
    // as it does once a report is taken; any other than 1 is a refusal.
    call.copy = [report](Json& reply) {
        const int code = Row(reply, "TutorialProgressEX").Int("RT");
        if (code != 1 && code != kTutorialStepPassed)
            throw ServerCallRefusal{code};
        report->accepted = true;
    };
    call.other_codes = PopupText::Key("TUTORIAL_PROGRESS_ERROR");
    call.completion = [this, report] {
        if (!report->accepted)
            return;
        if (report->step.next && userData && userData->tutorial == report->from)
            userData->tutorial = report->step.next;
        if (report->step.goOn)
            report->step.goOn();
    };
    call.done = [report](const ServerCallResult& result) {
        using Outcome = ServerCallResult::Outcome;
        const bool lost = result.outcome == Outcome::TransportError ||
                          result.outcome == Outcome::ServerFailure || result.outcome == Outcome::Unreadable ||
                          result.outcome == Outcome::CopyFailed;
        if (!lost)
            report->End();
    };
    call.reread = [this, report] { StartCoroutine(RereadTutorial(report)); };
    return call;
}

// The server may have taken the step: what it holds now says whether the tutorial goes on.
engine::Routine UserDataManager::RereadTutorial(std::shared_ptr<TutorialReport> report) {
    co_await UpdateData(std::function<void()>{});
    if (userData && userData->tutorial != report->from && report->step.goOn)
        report->step.goOn();
    report->End();
}

void UserDataManager::Awake() {
    // The re-read of every call that changes the account and names no read of its own; held weakly,
    // so it does nothing once this manager has gone.
    ServerCallHooks::Ins().account_reread = engine::kit::WhileAlive(this, [](UserDataManager* me) {
        if (me->player_uid != 0)
            me->StartCoroutine(me->UpdateData(std::function<void()>()));
    });
}

// A read that goes missing is sent once more. The player hears of it once: not at all when the lost
// reply before it was told already, so the screen is never held by a second word.
engine::Routine UserDataManager::UpdateData(std::function<void()> on_done) {
    for (int send = 0; send < 2; ++send) {
        ServerCallEnd ended;
        ServerCall call = UpdateDataCall(on_done);
        call.done = KeepEnd(ended);
        co_await RunServerCall(std::move(call));
        ServerCallHooks& hooks = ServerCallHooks::Ins();
        if (!ended.Lost()) {
            if (ended.Accepted()) {
                hooks.lossTold = false;
                // The top bar shows the account's currencies: whoever read the account, it shows what
                // was read.
                if (environment.updateTopInfo)
                    environment.updateTopInfo();
            }
            co_return;
        }
        if (!hooks.lossTold && hooks.failure_popup) {
            hooks.failure_popup(PopupText::Key("NETWORK_ERROR"));
            hooks.lossTold = true;
        }
    }
}
engine::Routine UserDataManager::UpdateData2(std::function<void()>) {
    return RunServerCall(UpdateData2Call());
}
engine::Routine UserDataManager::UpdateDataEndBattle(std::function<void()> on_done) {
    return RunServerCall(UpdateDataEndBattleCall(std::move(on_done)));
}
engine::Routine UserDataManager::StartSceneData(std::function<void()> on_done) {
    return RunServerCall(StartSceneDataCall(std::move(on_done)));
}
engine::Routine UserDataManager::GetOtherProfileData(int uid, std::function<void()> on_done) {
    return RunServerCall(GetOtherProfileDataCall(uid, std::move(on_done)));
}
void UserDataManager::TutorialProgress() {
    TutorialProgress(TutorialStep{});
}

ServerCall UserDataManager::TutorialProgressCall(TutorialStep step) {
    return TutorialProgressCall(std::move(step), {});
}

void UserDataManager::TutorialProgress(TutorialStep step) {
    const int from = userData ? userData->tutorial : 0;
    if (!tutorialReports_.insert(from).second) {
        engine::Debug::LogDebug("UserDataManager: the step of tutorial " + std::to_string(from) +
                                " is on its way already; not reported again");
        return;
    }
    StartCoroutine(RunServerCall(TutorialProgressCall(
        std::move(step),
        engine::kit::WhileAlive(this, [from](UserDataManager* me) { me->tutorialReports_.erase(from); }))));
}

// ---------------------------------------------------------------------------------------------------
// Content opening.

ServerCall UserDataManager::GetContentOpenCall(std::function<void(const p_content_open&)> on_received) {
    ServerCall call(kOwner, "api/Common/GetContentOpenEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { CopyContentOpen(reply); };
    call.completion = [this, on_received = std::move(on_received)] {
        if (on_received && contentOpen_) {
            on_received(*contentOpen_);
        }
    };
    return call;
}

ServerCall UserDataManager::CheckContentOpenCall(ContentOpenCheckPlace place) {
    ServerCall call(kOwner, "api/Common/GetContentOpenCheckEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.form["check_place"] = static_cast<int>(place);
    // The acknowledgement's reply is not read.
    call.result = ResultForm::None();
    call.timestamp_check = false;
    return call;
}

engine::Routine UserDataManager::CoGetContentOpen(std::function<void(const p_content_open&)> on_received) {
    return RunServerCall(GetContentOpenCall(std::move(on_received)));
}

engine::Routine UserDataManager::CoCheckContentOpen(ContentOpenCheckPlace place) {
    return RunServerCall(CheckContentOpenCall(place));
}

void UserDataManager::GetContentOpen(ContentOpenCheckPlace place) {
    StartCoroutine(CoGetContentOpen([this, place](const p_content_open& record) {
        StartCoroutine(ShowContentOpenPopups(place, record.newly_opened));
    }));
}

engine::Routine UserDataManager::ShowContentOpenPopups(
    ContentOpenCheckPlace place, std::vector<std::pair<ContentOpenKind, int>> newly_opened) {
    for (const auto& [kind, continent_id] : newly_opened) {
        const r_continent* continent = nullptr;
        int matches = 0;
        if (InitGameManager* holder = InitGameManager::Ins()) {
            for (const r_continent& row : holder->data_r_continent_list) {
                if (row.continent_id == continent_id) {
                    continent = &row;
                    ++matches;
                }
            }
        }
        if (matches != 1) {
            engine::Debug::LogWarning(std::string(kOwner) + ": no single continent " +
                                      std::to_string(continent_id) + " to announce");
            continue;
        }
        const char* key = nullptr;
        switch (kind) {
            case ContentOpenKind::HARD:
                key = "CONTENS_OPEN_CONDITION_HARD";
                break;
            case ContentOpenKind::VERY_HARD:
                key = "CONTENS_OPEN_CONDITION_VERYHARD";
                break;
            case ContentOpenKind::CONTINENT:
                key = continent->is_open == 1 ? "CONTENS_OPEN_CONDITION_CONTINENT" : nullptr;
                break;
            default:
                break;
        }
        if (!key) {
            continue;
        }
        const std::string text =
            Common::ReplaceAll(TextTranslator::GetText(key), "#V1", continent->continent_name);
        // Shared with the listener, which may outlive this routine.
        auto touched = std::make_shared<bool>(false);
        const bool shown =
            environment.touchPopup && environment.touchPopup(text, [touched] { *touched = true; });
        if (!shown) {
            // Another message popup is open: nothing would ever be touched.
            engine::Debug::LogWarning(std::string(kOwner) + ": announcement not shown: " + key);
            continue;
        }
        // Named: g++ 12 destroys an awaited temporary twice, and `touched` lives on in this frame anyway.
        engine::WaitUntil untilTouched([flag = touched.get()] { return *flag; });
        co_await untilTouched;
        co_await engine::WaitForSeconds{0.5f};
    }
    StartCoroutine(CoCheckContentOpen(place));
}

// ---------------------------------------------------------------------------------------------------
// Attendance.

namespace {

void TellRefusedClaim() {
    if (const auto& popup = ServerCallHooks::Ins().failure_popup) {
        popup(PopupText::Key("POPUP_NOT_GET_REWARD"));
    }
}

}  // namespace

ServerCall UserDataManager::AttendanceListCall() {
    ServerCall call(kOwner, "api/Common/Get_p_attendanceEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        LastRow(reply, "p_attendance", p_attendance_data);
        if (p_attendance_data && p_attendance_data->receiveGoods == 0) {
            engine::PlayerPrefs::SetInt("AttendanceAppearance", 0);
        }
    };
    return call;
}

// Every row of code 1 runs onDone. A claim that never reached the server, or was refused, runs
// nothing: the day is not shown as received.
ServerCall UserDataManager::AttendanceRewardCall(std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Common/Get_Attendance_RewardEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [on_done = std::move(on_done)](Json& reply) {
        const auto codes = rows::ReadList<rt_type>(rows::List(reply, "data1"), "data1");
        const bool granted =
            std::any_of(codes.begin(), codes.end(), [](const rt_type& code) { return code.rt == 1; });
        // The code stands in the rows: a claim none of them grants ends as the refusal it is, and
        // nothing is stamped.
        if (!granted)
            throw ServerCallRefusal{codes.empty() ? 0 : codes.back().rt};
        for (const rt_type& code : codes) {
            if (code.rt == 1 && on_done)
                on_done();
        }
    };
    // A refusal says so in the text table's words.
    call.other_codes = PopupText::Key("POPUP_NOT_GET_REWARD");
    return call;
}

ServerCall UserDataManager::EventAttendanceListCall() {
    ServerCall call(kOwner, "api/Common/Get_p_event_attendanceEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { LastRow(reply, "p_event_attendance", p_event_attendance_data); };
    return call;
}

ServerCall UserDataManager::EventAttendanceRewardCall(std::function<void(int)> on_result) {
    ServerCall call(kOwner, "api/Common/Get_Event_Attendance_RewardEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this, on_result = std::move(on_result)](Json& reply) {
        const auto codes = rows::ReadList<rt_type>(rows::List(reply, "data1"), "data1");
        const int code = codes.empty() ? 0 : codes.back().rt;
        // The rows are stored whatever the code.
        LastRow(reply, "data2", p_event_attendance_data);
        if (code != 1) {
            TellRefusedClaim();
        } else if (on_result) {
            on_result(1);
        }
    };
    return call;
}

engine::Routine UserDataManager::Get_p_attendance_list() {
    return RunServerCall(AttendanceListCall());
}
engine::Routine UserDataManager::Get_Attendance_Reward(std::function<void()> on_done) {
    ServerCall call = AttendanceRewardCall(on_done);
    // The server may have stamped the day: the road tells the player, the day and the account are
    // read again, and a day the server holds as received is stamped as a granted claim would be.
    bool lost = false;
    bool granted = false;
    call.reread = [&lost] { lost = true; };
    call.done = [&granted](const ServerCallResult& result) {
        granted = result.outcome == ServerCallResult::Outcome::Success;
    };
    co_await RunServerCall(std::move(call));
    if (granted) {
        // The reply names no balance: the top bar shows the grant once the account is read again.
        co_await UpdateData(std::function<void()>{});
        co_return;
    }
    if (!lost)
        co_return;
    co_await Get_p_attendance_list();
    co_await UpdateData(std::function<void()>{});
    if (p_attendance_data && p_attendance_data->receiveGoods == 1 && on_done)
        on_done();
}
engine::Routine UserDataManager::Get_P_Event_Attendance() {
    return RunServerCall(EventAttendanceListCall());
}
engine::Routine UserDataManager::Get_Event_Attendance_Reward(std::function<void(int)> on_result) {
    ServerCall call = EventAttendanceRewardCall(on_result);
    // As the daily attendance: a lost or unreadable reply is told, the event's days and the account
    // are read again, and a day the server holds as received is a grant.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    if (!lost)
        co_return;
    co_await Get_P_Event_Attendance();
    co_await UpdateData(std::function<void()>{});
    if (p_event_attendance_data && p_event_attendance_data->receiveGoods == 1 && on_result)
        on_result(1);
}

void UserDataManager::RequestAttendanceReward(std::function<void()> stamp_effect) {
    StartCoroutine(Get_Attendance_Reward([this, stamp_effect = std::move(stamp_effect)] {
        if (p_attendance_data) {
            p_attendance_data->receiveGoods = 1;
        }
        if (stamp_effect) {
            stamp_effect();
        }
    }));
}

// ---------------------------------------------------------------------------------------------------
// Options and account.

ServerCall UserDataManager::GetOptionCall() {
    ServerCall call(kOwner, "api/Common/GetOptionEX");
    call.form = PlayerForm("p_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { p_option_data = FirstRow<p_option>(reply, "option"); };
    return call;
}

ServerCall UserDataManager::SetOptionCall(int guild, int raid) {
    ServerCall call(kOwner, "api/Common/SetOptionEX");
    call.form = PlayerForm("p_uid", player_uid);
    call.form["guild"] = guild;
    call.form["raid"] = raid;
    call.result = ResultForm::None();
    call.timestamp_check = false;
    return call;
}

engine::Routine UserDataManager::CoGetOption() {
    return RunServerCall(GetOptionCall());
}

engine::Routine UserDataManager::CoSetOption(int guild, int raid) {
    ServerCall call = SetOptionCall(guild, raid);
    bool reached = false;
    call.done = [&reached](const ServerCallResult& result) {
        reached = result.outcome != Outcome::TransportError;
    };
    co_await RunServerCall(std::move(call));
    if (reached) {
        // The server's values, not the sent ones.
        co_await CoGetOption();
    }
}

void UserDataManager::GetOption() {
    StartCoroutine(CoGetOption());
}

void UserDataManager::SetOption(int guild, int raid) {
    StartCoroutine(CoSetOption(guild, raid));
}

ServerCall UserDataManager::ChangeWordCall(std::string word, int type_num) {
    ServerCall call(kOwner, "api/Common/change_wordEX");
    call.form = Form::object();
    call.form["word"] = ChangeWordRequest{player_uid, std::move(word), type_num}.ToJson();
    call.other_codes = PopupText::Plain("error");
    return call;
}

engine::Routine UserDataManager::change_word(std::string word, int type_num) {
    ServerCall call = ChangeWordCall(std::move(word), type_num);
    // A lost reply is told by the road; the account is read again by every caller once the save has
    // ended, whatever it answered.
    call.reread = [] {};
    bool accepted = false;
    call.completion = [&accepted] { accepted = true; };
    co_await RunServerCall(std::move(call));
    if (accepted) {
        co_await engine::NextFrame{};
    }
}

ServerCall UserDataManager::ChangeBirthdayCall(std::string birthday) {
    ServerCall call(kOwner, "api/Common/change_birthdayEX");
    call.form = PlayerForm("_player_uid", player_uid);
    call.form["_birthday"] = std::move(birthday);
    call.completion = [this] { birthdayAccepted_ = true; };
    call.other_codes = PopupText::Key("POPUP_NOT_DATE_TYPE");
    // Lost or unreadable, it may have been stored: the caller reads the account again and shows it.
    call.reread = [this] { birthdayUnanswered_ = true; };
    return call;
}

engine::Routine UserDataManager::change_birthday(std::string birthday) {
    birthdayAccepted_ = false;
    birthdayUnanswered_ = false;
    return RunServerCall(ChangeBirthdayCall(std::move(birthday)));
}

namespace {

// The codes of the rows of "data1", each a row's "rt_type"; read whole before any is acted on.
void ReadAccountCodes(const Json& reply, std::vector<int>& codes) {
    const Json& list = rows::List(reply, "data1");
    if (!list.is_array()) {
        throw rows::RowError("data1", "", "not a list of rows");
    }
    std::vector<int> read;
    for (const Json& row : list) {
        read.push_back(Row(row, "data1").Int("rt_type"));
    }
    codes = std::move(read);
}

}  // namespace

// The protocol sends the platform account id with the device id as its password; nothing else is
// added. Only the server can tell whether the pair may be linked.
ServerCall UserDataManager::AccountLinkCall(std::string id, std::vector<int>& codes) {
    ServerCall call(kOwner, "api/LoginPage/Account_LinkEX");
    call.form = Form::object();
    call.form["userId"] = std::move(id);
    call.form["userPw"] = environment.deviceID ? environment.deviceID() : std::string();
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.copy = [&codes](Json& reply) { ReadAccountCodes(reply, codes); };
    return call;
}

ServerCall UserDataManager::AccountSecessionCall(std::string id, std::vector<int>& codes) {
    ServerCall call(kOwner, "api/LoginPage/Account_SecessionEX");
    call.form = Form::object();
    call.form["userId"] = std::move(id);
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.copy = [&codes](Json& reply) { ReadAccountCodes(reply, codes); };
    return call;
}

ServerCall UserDataManager::CancelAccountSecessionCall() {
    ServerCall call(kOwner, "api/LoginPage/Cancel_Account_SecessionEX");
    call.form = Form::object();
    call.form["player_uid"] = std::to_string(player_uid);
    call.result = ResultForm::None();
    call.timestamp_check = false;
    return call;
}

engine::Routine UserDataManager::Account_Link(std::string id, std::function<void(int)> on_result) {
    std::vector<int> codes;
    co_await RunServerCall(AccountLinkCall(std::move(id), codes));
    for (int code : codes) {
        if (on_result) {
            on_result(code);
        }
    }
}

engine::Routine UserDataManager::Account_Secession(std::string id, std::function<void(int)> on_result) {
    std::vector<int> codes;
    co_await RunServerCall(AccountSecessionCall(std::move(id), codes));
    for (int code : codes) {
        co_await engine::WaitWhile([this] { return environment.popupOpen && environment.popupOpen(); });
        if (on_result) {
            on_result(code);
        }
    }
}

engine::Routine UserDataManager::Cancel_Account_Secession(std::function<void()> on_done) {
    co_await RunServerCall(CancelAccountSecessionCall());
    // However the call ended: a lost or unreadable reply may follow a cancellation the server made,
    // and what the caller does next (the sign-in again) reads whether the withdrawal still stands.
    if (on_done)
        on_done();
}

// ---------------------------------------------------------------------------------------------------
// Other player calls.

ServerCall UserDataManager::AchieveDataCall() {
    ServerCall call(kOwner, "api/Mission/GetPlayerAchievementsEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        LastRow(reply, "p_achieve_userdata", achieveData);
        CopyAchievements(reply);
    };
    return call;
}

ServerCall UserDataManager::ClickCostumeCall(int costume_id, std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Unit/ClickCostume");
    call.form = PlayerForm("player_uid", player_uid);
    call.form["costume_id"] = costume_id;
    call.result = ResultForm::None();
    call.timestamp_check = false;
    // The road logs the address and the error of a failed transfer; the reply itself is not read.
    call.done = [on_done = std::move(on_done)](const ServerCallResult& result) {
        if (result.outcome != Outcome::TransportError && on_done) {
            on_done();
        }
    };
    return call;
}

ServerCall UserDataManager::GiveUnitGiftCall(int unit_uid, int gift_id, int gift_count,
                                             std::function<void(int)> on_result) {
    ServerCall call(kOwner, "api/MyRoom/GiveUnitGiftEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.form["unit_uid"] = unit_uid;
    call.form["gift_id"] = gift_id;
    call.form["gift_count"] = gift_count;
    call.result = ResultForm::None();
    auto told = std::make_shared<std::function<void(int)>>(std::move(on_result));
    call.copy = [this, told](Json& reply) {
        const int code = FirstRow<rt_type>(reply, "rt_type").rt;
        // A refused gift changes nothing; an accepted one is read whole before any row is handed on.
        if (code != 1)
            throw ServerCallRefusal{code};
        std::vector<Json> units, gifts;
        for (const Json& row : rows::List(reply, "data1")) {
            Json unit = row;
            if (Row(row, "data1").Int("rare_type") == 6) {
                unit["rare_type"] = 5;
            }
            Row(row, "data1").Int("unit_uid");
            units.push_back(std::move(unit));
        }
        for (const Json& row : rows::List(reply, "data2")) {
            p_gift{Row(row, "data2")};
            gifts.push_back(row);
        }
        for (const Json& unit : units)
            Hand("p_unit.gift", unit);
        for (const Json& gift : gifts)
            Hand("p_gift.gift", gift);
        if (*told)
            (*told)(code);
    };
    // The caller hears a refusal's code too: it says why itself.
    call.done = [told](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Failure && *told)
            (*told)(result.code);
    };
    return call;
}

ServerCall UserDataManager::MyRoomDataCall() {
    ServerCall call(kOwner, "api/MyRoom/GetPlayerMyRoomShopDataEX");
    call.form = PlayerForm("puid", player_uid);
    call.result = ResultForm::None();
    call.timestamp_check = false;
    call.copy = [this](Json& reply) {
        const Json& list = rows::List(reply, "data");
        std::vector<Json> products;
        for (const Json& row : list) {
            Row(row, "data");  // an object, or the copy stops
            products.push_back(row);
        }
        p_myRoom_Product_list = std::move(products);
    };
    return call;
}

ServerCall UserDataManager::MyRoomResFullTimeCall(std::function<void(int)> on_result) {
    ServerCall call(kOwner, "api/MyRoom/Check_p_myroom_Res_Full_TimeEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [on_result = std::move(on_result)](Json& reply) {
        const int minutes = FirstNumber(reply, "rt_type");
        if (on_result) {
            on_result(minutes);
        }
    };
    return call;
}

ServerCall UserDataManager::EventBurningRewardCall(int event_quest_id, std::function<void(int)> on_result) {
    ServerCall call(kOwner, "api/Event/GetEventExchangeItemEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.form["event_quest_id"] = event_quest_id;
    call.result = ResultForm::None();
    call.copy = [this, on_result = std::move(on_result)](Json& reply) {
        const auto codes = rows::ReadList<rt_type>(rows::List(reply, "rt"), "rt");
        const int code = codes.empty() ? 0 : codes.back().rt;
        if (code > 0) {
            // The reply lists the points and the quest as they now stand, not the whole lists.
            Hand("p_main_inventory_item.changed",
                 Checked<p_main_inventory_item>(reply, "p_main_inventory_item"));
            Hand("p_event.changed", Checked<p_event>(reply, "p_event"));
        }
        if (code == 1 && on_result) {
            on_result(1);
        }
    };
    return call;
}

ServerCall UserDataManager::PlayerEventCall(std::function<void()> on_done) {
    ServerCall call(kOwner, "api/Event/Get_p_eventEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { Hand("p_event", Checked<p_event>(reply, "p_event")); };
    call.completion = std::move(on_done);
    return call;
}

ServerCall UserDataManager::ExpansionEquipmentSlotCall(int slot_type, int& code) {
    ServerCall call(kOwner, "api/MainInventory/ExpansionEquipmentSlotEX");
    call.form = PlayerForm("player_uid", player_uid);
    call.form["slot_type"] = slot_type;
    call.result = ResultForm::None();
    call.copy = [this, &code](Json& reply) {
        const Json& users = rows::List(reply, "UserData");
        if (users.empty()) {
            throw rows::RowError("UserData", "", "empty list");
        }
        UpdateData(Row(users.front(), "UserData"));
        CopyContentOpen(reply);
        code = FirstNumber(reply, "RT");
    };
    return call;
}

ServerCall UserDataManager::SearchModeCountCall() {
    ServerCall call(kOwner, "api/Common/GetUserSearchModeCountEX");
    call.form = PlayerForm("p_uid", player_uid);
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { CopySearchModes(reply); };
    return call;
}

engine::Routine UserDataManager::CoGetAchieveData() {
    return RunServerCall(AchieveDataCall());
}
engine::Routine UserDataManager::CoGetSearchModeCount() {
    return RunServerCall(SearchModeCountCall());
}
engine::Routine UserDataManager::GetMyRoomData() {
    return RunServerCall(MyRoomDataCall());
}
engine::Routine UserDataManager::ClickCostume(int costume_id, std::function<void()> on_done) {
    return RunServerCall(ClickCostumeCall(costume_id, std::move(on_done)));
}
engine::Routine UserDataManager::CoCheck_p_myroom_Res_Full_Time(std::function<void(int)> on_result) {
    return RunServerCall(MyRoomResFullTimeCall(std::move(on_result)));
}
void UserDataManager::Check_p_myroom_Res_Full_Time(std::function<void(int)> on_result) {
    StartCoroutine(CoCheck_p_myroom_Res_Full_Time(std::move(on_result)));
}
engine::Routine UserDataManager::GiveUnitGift(int unit_uid, int gift_id, int gift_count,
                                              std::function<void(int)> on_result) {
    return RunServerCall(GiveUnitGiftCall(unit_uid, gift_id, gift_count, std::move(on_result)));
}
engine::Routine UserDataManager::Get_Event_Burning_Reward(int event_quest_id,
                                                          std::function<void(int)> on_result) {
    return RunServerCall(EventBurningRewardCall(event_quest_id, std::move(on_result)));
}
engine::Routine UserDataManager::Get_p_event(std::function<void()> on_done) {
    return RunServerCall(PlayerEventCall(std::move(on_done)));
}

engine::Routine UserDataManager::CoExpansionEquipmentSlot(int slot_type, std::function<void(int)> on_result) {
    int code = 0;
    ServerCall call = ExpansionEquipmentSlotCall(slot_type, code);
    bool copied = false;
    call.completion = [&copied] { copied = true; };
    // The server may have spent the diamonds: the road tells the player and the account is read again.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    if (lost) {
        co_await UpdateData(std::function<void()>{});
        if (on_result)
            on_result(kExpansionUnanswered);
        co_return;
    }
    if (!copied) {
        co_return;
    }
    co_await UpdateData(std::function<void()>{});
    if (on_result) {
        on_result(code);
    }
}
