// The network, server-state and server-time checks and the server clock.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/Notices.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/IntRange.h"
#include "engine/core/RetryPause.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"

using engine::Debug;
using nlohmann::json;

namespace {

// The request and the time it was packed with stay together, because Open needs that same time to
// decrypt the reply.
struct Sent {
    engine::HttpRequestPtr http;
    RequestTime time;
};

Sent Post(std::string_view path, const Form& form) {
    engine::HttpRequestSpec spec;
    spec.method = engine::HttpMethod::Post;
    spec.url = Define::Ins().GetWebURL(path);
    // Has to come before Send, which takes the spec by move; nothing may be written to the spec
    // after that.
    RequestTime time = Common::CallPacketContaner(spec, form);
    return {engine::HttpClient::Ins().Send(std::move(spec)), time};
}

// Removes every double quote, not just an outer pair. It is meant for the still encrypted body:
// run on the decrypted JSON it would destroy the strings in it.
std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

// The reply object, or nothing (logged) when it does not decrypt or parse.
std::optional<json> Open(const std::string& body, RequestTime time, std::string_view path) {
    // Decryption and parsing share one handler, so a failure of either ends in the same logged
    // empty result. Callers can rely on a returned value being an object and look up keys in it
    // directly.
    try {
        json reply = json::parse(Common::DecryptPacket(WithoutQuotes(body), time));
        if (reply.is_object())
            return reply;
        Debug::LogWarning(std::string("SceneManager: ") + std::string(path) + ": reply is not an object");
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("SceneManager: ") + std::string(path) + ": " + e.what());
    }
    return std::nullopt;
}

// A missing key or a value that is not an array gives an empty list, so the callers' loops simply
// run zero times. The empty array is static because a reference to it is returned; otherwise the
// result points into the reply and must not outlive it.
const json& ListOrEmpty(const json& reply, std::string_view key) {
    static const json empty = json::array();
    auto it = reply.find(key);
    return it != reply.end() && it->is_array() ? *it : empty;
}

}  // namespace

void SceneManager::ShowNetworkPopup(const std::string& text, std::function<void()> onTouch) {
    popups().displayerPopup_Network(text, std::move(onTouch));
}

// Sets the flag only for a popup raised by this call. If a network popup is already up, the flag
// stays as it was, so a check never claims a popup that belongs to someone else. The callers read
// the flag when their reply arrives, to decide whether to close the popup.
void SceneManager::ShowCheckPopup(const std::shared_ptr<bool>& own) {
    if (popups().NetworkPopupShown())
        return;
    engine::Ref<SceneManager> self(this);
    // The touch clears the flag, since the popup is no longer there for the check to close, and
    // refills the budget so that the next popup does not follow at once. The lambda holds its own
    // share of the flag, which therefore outlives the routine that created it.
    ShowNetworkPopup(TextTranslator::GetInstance().NetworkRetryText, [self, own] {
        *own = false;
        if (SceneManager* m = self.get())
            m->retryBudget = 2.0f;
    });
    *own = popups().NetworkPopupShown();
}

// The popup gets no touch action of its own. A separate routine polls until no network popup is
// shown and then calls onRetry, so the retry starts after the popup has gone.
void SceneManager::ShowRetryPopup(std::function<void()> onRetry) {
    ShowNetworkPopup(TextTranslator::GetInstance().NetworkRetryText, {});
    engine::Ref<SceneManager> self(this);
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the end of this statement, before the
    // routine resumes.
    StartCoroutine([](engine::Ref<SceneManager> self, std::function<void()> onRetry) -> engine::Routine {
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil untilPopupClosed([self] { return !self || !self->popups().NetworkPopupShown(); });
        co_await untilPopupClosed;
        if (onRetry)
            onRetry();
    }(self, std::move(onRetry)));
}

// Holds the wait indicator back for 0.2 seconds. GetNetworkState stops this routine when a reply
// comes, so a quick check shows no indicator at all.
engine::Routine SceneManager::DelayedWaitRoutine() {
    co_await engine::WaitForSeconds(0.2f);
    WaitSpr_On_Off(true, true);
}

// Repeats the light check until some reply arrives. A transport error never ends the loop, so a
// routine that awaits this one goes on only after the server has been reached.
engine::Routine SceneManager::GetNetworkState() {
    retryBudget = 2.0f;
    engine::RetryPause pause(kNetworkRetryPause, kNetworkRetryPauseMax);
    delayedWait_.Stop();
    delayedWait_ = StartCoroutine("DelayedWaitRoutine", DelayedWaitRoutine());
    // Only the popup this check showed is closed by its reply: another call's retry popup waits for
    // the player's touch.
    auto ownPopup = std::make_shared<bool>(false);
    // The path and form are built anew on each pass, because the scene can change during a pause.
    // On the start scene the request carries no player id or device id.
    for (;;) {
        Form form = Form::object();
        std::string_view path = "api/Common/getSeverStateEX";
        if (s_currentScene != S_START_SCENE) {
            path = "api/Common/verifyNetworkStateEX";
            form["pi"] = hooks.playerUid ? hooks.playerUid() : 0;
            form["pw"] = deviceID;
        }
        Sent sent = Post(path, form);
        co_await engine::WaitUntil([&sent] { return sent.http->isDone(); });
        if (!sent.http->IsTransportError()) {
            delayedWait_.Stop();
            WaitSpr_On_Off(false, true);
            if (*ownPopup)
                popups().DestroyPopup2();
            std::optional<json> reply = Open(sent.http->Text(), sent.time, path);
            if (!reply) {
                // An unreadable reply still proves that the server was reached, so the check ends
                // with state 1 instead of trying again.
                serverState = 1;
                co_return;
            }
            try {
                // With several rows the last one wins. With no rows serverState keeps its earlier
                // value.
                for (const json& row : ListOrEmpty(*reply, "server_state")) {
                    serverState = rows::Row(row, "server_state").Int("rt");
                }
            } catch (const rows::RowError& e) {
                Debug::LogWarning(std::string("SceneManager: ") + e.what());
            }
            co_yield nullptr;
            co_return;
        }
        Debug::LogWarning("SceneManager: " + std::string(path) + ": no reply: " + sent.http->Error());
        const float wait = pause.Next();
        // The pause grows, but each failure counts the same: the first is silent, and so is the
        // first after the popup's button.
        retryBudget -= kNetworkRetryPause;
        if (retryBudget < 0.0f)
            ShowCheckPopup(ownPopup);
        // Real seconds: a paused game (time scale 0) must still retry.
        co_await engine::WaitForSecondsRealtime(wait);
    }
}

void SceneManager::SignOutToStart(int32_t state) {
    // Only -1 has its own text; every other state, 5 included, gets the default one.
    const std::string key = state == -1 ? "GOOGLE_ACCOUNT_MULTI_DEVICE" : "USER_STATE_DEFAULT";
    // On the start screen the player is at the title already: the word is enough.
    if (s_currentScene == S_START_SCENE && smstate != SceneLoadState::LOADING) {
        popups().displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
        return;
    }
    // Every call refused on the way to the start scene hears the same: it is told once.
    if (smstate == SceneLoadState::LOADING && (requestedScene == S_START_SCENE || restartPending_))
        return;
    if (hooks.platformSignOut)
        hooks.platformSignOut();
    if (hooks.chatLogOut)
        hooks.chatLogOut();
    // The stored login is cleared before the load begins, so the start scene does not find the old
    // loginType and id.
    engine::PlayerPrefs::SetString("loginType", "");
    engine::PlayerPrefs::SetString("id", "");
    // The message goes along as the load's callback instead of being shown now, on the scene that
    // is about to be left.
    LoadScene(S_START_SCENE, engine::kit::WhileAlive(this, [key](SceneManager* m) {
                  m->popups().displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
              }));
}

// Runs the light check first, then sends the full request and stores its results in the members
// that ApplyServerGates reads. The version flag is lowered at the start, so every early return
// below leaves it false and the version gate stays quiet.
engine::Routine SceneManager::VerifyNetworkStateAndServerState() {
    serverVersionRead = false;
    co_await GetNetworkState();

    // States -1 and 5 send the player back to the title, unless the start scene is already current
    // or next.
    if (s_currentScene != S_START_SCENE && s_nextScene != S_START_SCENE &&
        (serverState == -1 || serverState == 5))
        SignOutToStart(serverState);

    int totalAttackPower = 0;
    if (hooks.unitAttackPowers) {
        for (float power : hooks.unitAttackPowers()) {
            // Saturating arithmetic pins the sum at the int limit instead of overflowing:
            // 2,000,000,000 plus 500,000,000 gives 2,147,483,647.
            totalAttackPower = engine::SaturatedAdd(totalAttackPower, engine::SaturatedInt(power));
        }
    }

    constexpr std::string_view path = "api/Common/verifyNetworkStateAndServerStateEX";
    Form form = Form::object();
    form["pi"] = hooks.playerUid ? hooks.playerUid() : 0;
    form["pw"] = deviceID;
    form["totalattackpower"] = totalAttackPower;
    Sent sent = Post(path, form);
    retryBudget = 2.0f;
    // As in the light check: a retry popup that a server call showed meanwhile is the player's.
    auto ownPopup = std::make_shared<bool>(false);
    // Unlike the light check this sends nothing again; it waits for the one request and counts
    // real time. After 2 seconds the popup appears, and a touch buys another 2 seconds of waiting.
    // While the popup stays up, further calls to ShowCheckPopup return at once.
    while (!sent.http->isDone()) {
        co_yield nullptr;
        retryBudget -= engine::Time::unscaledDeltaTime();
        if (retryBudget < 0.0f)
            ShowCheckPopup(ownPopup);
    }
    if (*ownPopup)
        popups().DestroyPopup2();
    if (sent.http->IsTransportError()) {
        Debug::LogWarning("SceneManager: " + Define::Ins().GetWebURL(path) +
                          ": no reply: " + sent.http->Error());
        co_return;
    }

    StopServerClock();
    const std::string body = WithoutQuotes(sent.http->Text());
    // The timestamp error comes as a bare word, not as an encrypted packet, so it must be compared
    // before Open tries to decrypt it.
    if (body == Define::TIMESTEMP_CHECK_ERROR) {
        ShowNetworkPopup(TextTranslator::GetText("WARNING_TIMESTAMP"),
                         engine::kit::WhileAlive(this, [](SceneManager* m) { m->LoadScene(S_START_SCENE); }));
        co_return;
    }
    std::optional<json> reply = Open(body, sent.time, path);
    if (!reply)
        co_return;

    // Everything is read before anything changes, so a bad row changes nothing.
    struct Read {
        // An empty optional means that the reply had no such row, and the member it belongs to is
        // then left alone.
        std::optional<int32_t> state;
        std::optional<std::string> cafe;
        // The outer optional tells whether a link_url row was read, the inner one whether this
        // store has a link. A store type without a case therefore clears storeUrl, while a reply
        // without the row keeps the old one.
        std::optional<std::optional<std::string>> store;
        std::optional<std::pair<int32_t, int32_t>> minor;
        std::optional<ContentOpenState> content;
        std::optional<engine::DateTime> time;
        std::vector<json> userRows;
        std::vector<r_shop> shops;
        std::vector<r_event> events;
    } read;
    try {
        for (const json& row : ListOrEmpty(*reply, "server_state"))
            read.state = rows::Row(row, "server_state").Int("rt");
        for (const json& j : ListOrEmpty(*reply, "link_url")) {
            rows::Row row(j, "link_url");
            read.cafe = row.Text("cafe_url");
            switch (Define::Ins().storeType) {
                case StoreType::PLAYSTORE:
                    read.store = std::optional<std::string>(row.Text("playstore_url"));
                    break;
                case StoreType::ONESTORE:
                    read.store = std::optional<std::string>(row.Text("onestore_url"));
                    break;
                case StoreType::APPSTORE:
                    read.store = std::optional<std::string>(row.Text("appstore_url"));
                    break;
                default:
                    read.store = std::optional<std::string>();
                    break;
            }
        }
        for (const json& j : ListOrEmpty(*reply, "client_version")) {
            rows::Row row(j, "client_version");
            read.minor = std::make_pair(row.Int("minor"), row.Int("minor_ex"));
        }
        // Only the first row counts here, whereas for the state, links, version and time a later
        // row replaces an earlier one.
        if (const json& list = ListOrEmpty(*reply, "content_open_state"); !list.empty()) {
            read.content = ContentOpenState(rows::Row(list.front(), "content_open_state"));
        }
        for (const json& j : ListOrEmpty(*reply, "time")) {
            rows::Row row(j, "time");
            std::optional<engine::DateTime> t = engine::DateTime::Parse(row.Text("server_time"));
            // One unreadable time rejects the whole reply, so no half of it is applied.
            if (!t)
                row.Fail("server_time", "not a date-time");
            read.time = t;
        }
        for (const json& j : ListOrEmpty(*reply, "UserData"))
            read.userRows.push_back(j);
        read.shops = rows::ReadList<r_shop>(ListOrEmpty(*reply, "ShopData"), "ShopData");
        read.events = rows::ReadList<r_event>(ListOrEmpty(*reply, "EventData"), "EventData");
    } catch (const rows::RowError& e) {
        Debug::LogError(std::string("SceneManager: ") + std::string(path) + ": " + e.what());
        co_return;
    }

    // From here on the reply is known to be good and is copied into the members.
    serverVersionRead = read.minor.has_value();
    if (read.state)
        serverState = *read.state;
    if (read.cafe)
        cafe_url = *read.cafe;
    if (read.store)
        storeUrl = *read.store;
    if (read.minor)
        std::tie(serverMinorVersion, serverMinorVersionEx) = *read.minor;
    if (read.content)
        content_open_state = *read.content;
    if (read.time) {
        server_Time = *read.time;
        // The fraction gathered so far belongs to the old time. Left in place, 0.8 seconds of it
        // would be added to the new one.
        clockAccumulator = 0.0f;
        StartServerClock();
    }
    if (hooks.setUserData) {
        for (const json& row : read.userRows)
            hooks.setUserData(row);
    }
    // These two lists are replaced even when the reply has no ShopData or EventData, in contrast
    // to the optional values above. Without a holder the rows are dropped.
    if (InitGameManager* holder = InitGameManager::Ins()) {
        holder->data_r_shop_List = std::move(read.shops);
        holder->data_r_event = std::move(read.events);
    }
    WaitSpr_On_Off(false, true);
}

// Compares ten characters of the identifier, skipping the first: "X0123456789AB" is looked up as
// "0123456789". The minimum of 11 characters ensures that the part is a full ten long.
bool SceneManager::DeviceIsAllowed() const {
    const std::string id = engine::Services::Device().UniqueIdentifier();
    if (id.size() < 11)
        return false;
    const std::string part = id.substr(1, 10);
    return std::find(enableDeviceID.begin(), enableDeviceID.end(), part) != enableDeviceID.end();
}

// Acts on the state and version that the full check stored, so it belongs after that check. The
// two gates are independent, and one call can raise both notices.
void SceneManager::ApplyServerGates() {
    if (serverState == 0 && !DeviceIsAllowed()) {
        if (s_currentScene != S_START_SCENE) {
            // Away from the start scene the notice is handed to the load as its callback, so that
            // it does not open on the scene being left.
            LoadScene(S_START_SCENE,
                      engine::kit::WhileAlive(this, [](SceneManager* m) { m->NoticePopup(); }));
        } else {
            NoticePopup();
        }
    }
    const int32_t minor = Define::Ins().client_minor_version;
    // A reply that could not be read, or that has no version rows, says nothing of the server's version.
    if (serverVersionRead && serverMinorVersion != minor && serverMinorVersionEx != minor) {
        PrefabRef tpl = PrefabManager::Ins()->PF_GameStop_NewVersionArrive;
        if (!tpl)
            tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_GameStop_NewVersionArrive"));
        if (tpl && topPanel) {
            engine::GameObject* notice =
                engine::Instantiate(*tpl, topPanel->transform(), engine::Vector3::zero);
            Debug::LogDebug("SceneManager: new version notice, store " + storeUrl.value_or("") +
                            ", community " + cafe_url);
            if (notice) {
                auto* ctr = notice->AddComponent<NoticeNewVersionArrive>();
                ctr->appstore_url = storeUrl.value_or("");
                ctr->cafe_url = cafe_url;
            }
        }
    }
}

// Used by the state gate, directly or after a load. It needs both a template, held or loaded by
// path, and topPanel as the parent; without them it only logs.
void SceneManager::NoticePopup() {
    PrefabRef tpl = PrefabManager::Ins()->PF_GameStop_Maintenance;
    if (!tpl)
        tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_GameStop_Maintenance"));
    if (!tpl || !topPanel) {
        Debug::LogWarning("SceneManager: no maintenance notice template");
        return;
    }
    engine::GameObject* notice = engine::Instantiate(*tpl, topPanel->transform(), engine::Vector3::zero);
    if (notice)
        notice->AddComponent<NoticeMaintenance>()->cafe_url = cafe_url;
}

// Raises isReceivingTime before the first yield, so other code sees the flag from the start of the
// request. The clock is halted so that server_Time does not move while the new value is on its
// way.
engine::Routine SceneManager::Get_ServerTime() {
    isReceivingTime = true;
    co_yield nullptr;
    StopServerClock();
    co_await GetNetworkState();

    constexpr std::string_view path = "api/Common/Get_ServerTimeEX";
    Sent sent = Post(path, Form::object());
    co_await engine::WaitUntil([&sent] { return sent.http->isDone(); });
    if (sent.http->IsTransportError()) {
        Debug::LogWarning("SceneManager: " + std::string(path) + ": no reply: " + sent.http->Error());
        isReceivingTime = false;
        co_return;
    }
    std::optional<engine::DateTime> time;
    if (std::optional<json> reply = Open(sent.http->Text(), sent.time, path)) {
        try {
            for (const json& j : ListOrEmpty(*reply, "data1")) {
                rows::Row row(j, "data1");
                time = engine::DateTime::Parse(row.Text("server_time"));
                if (!time)
                    row.Fail("server_time", "not a date-time");
            }
        } catch (const rows::RowError& e) {
            Debug::LogError(std::string("SceneManager: ") + e.what());
            // Drops a time taken from an earlier row when a later row is bad, so a reply that is
            // only partly readable does not set the clock.
            time.reset();
        }
    }
    // Without a usable time the clock goes on from the old server_Time.
    if (time)
        server_Time = *time;
    isReceivingTime = false;
    clockAccumulator = 0.0f;
    StartServerClock();
}

// Stops the running routine first. Two of them would both feed clockAccumulator, and the server
// time would run at double speed.
void SceneManager::StartServerClock() {
    serverClock_.Stop();
    serverClock_ = StartCoroutine("ServerClockRoutine", ServerClockRoutine());
}

void SceneManager::StopServerClock() {
    serverClock_.Stop();
}

// Counts unscaled time, so the clock keeps going while the game is paused. The whole gathered
// amount is added, not a flat second: frames of 0.4 seconds reach 1.2, server_Time moves by 1.2,
// and the count restarts at 0 with nothing lost.
engine::Routine SceneManager::ServerClockRoutine() {
    for (;;) {
        co_yield nullptr;
        clockAccumulator += engine::Time::unscaledDeltaTime();
        if (clockAccumulator > 1.0f) {
            server_Time = server_Time.AddSeconds(clockAccumulator);
            clockAccumulator = 0.0f;
        }
    }
}
