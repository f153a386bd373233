// The one road of every server call. A manager gives only what is its own:
//
//     ServerCall call("UserDataManager", "api/Common/getUserDataNeoEX");
//     call.form["player_uid"] = player_uid;
//     call.result = ResultForm::Default();
//     call.copy = [this](const nlohmann::json& reply) { /* read lists, replace records */ };
//     call.completion = on_done;
//     call.popups[-1] = PopupText::Key("POPUP_NOT_ENOUGH_GOLD");
//     call.other_codes = PopupText::Plain("error");
//
// and the road does the rest: network check, URL, envelope, send, transport error, quote removal,
// the "TIMESTEMP_CHECK_ERROR" refusal, decryption with the request time, parsing, the result code in
// the call's form, the copy on code 1 and the popup of a failure code. A reply that cannot be read
// ends the call with a log line and no record change.
//
// The scene and popup managers live in modules that build on this one, so they plug in through
// ServerCallHooks when they start.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/RowList.h"
#include "boot/ServerReply.h"
#include "engine/core/Routine.h"
#include "engine/platform/Http.h"

// The text of a popup: a text key looked up when shown, or a plain text (the catch-all "error").
struct PopupText {
    std::string text;
    bool is_key = true;
    static PopupText Key(std::string key) { return {std::move(key), true}; }
    static PopupText Plain(std::string text) { return {std::move(text), false}; }
};

struct ServerCall;
struct ServerCallResult;

struct ServerCallHooks {
    // The scene manager's network check, awaited before every call; unset: no check. Set by the scene
    // manager.
    std::function<engine::Routine()> network_check;
    // Shows the network popup with the text of `text_key` ("WARNING_TIMESTAMP"); touching it restarts
    // the client at "StartScene". Set by the popup manager.
    std::function<void(std::string_view text_key)> timestamp_popup;
    // Shows the touch popup of a failure code. Set by the popup manager.
    std::function<void(const PopupText&)> failure_popup;
    // The server took no call of this player: the session ended (the account signed in on another
    // device: state -1) or the account cannot play now (no session, a withdrawal pending: 5). Tells the
    // player and goes back to the start scene, as the full network check does for those states. Set
    // by the scene manager.
    std::function<void(int32_t server_state)> session_ended;
    // Shows the network popup with its retry text; `on_retry` runs once it has closed. Set by the
    // scene manager; unset: a call that asks for it ends as if it had not.
    std::function<void(std::function<void()> on_retry)> retry_popup;
    // Hears how every call ended (after its own `done`), for a program that prints the calls it
    // makes; it must not print the form or the reply, which may carry secrets. Unset: nothing.
    std::function<void(const ServerCall& call, const ServerCallResult& result)> ended;
    // Reads the account again and shows it: what follows a lost or unreadable reply of a call that
    // changes the account when its manager names no read of its own. Set by the player data; unset:
    // nothing is read.
    std::function<void()> account_reread;
    // The player has been told of a lost reply and the account has not been read since: a re-read that
    // goes missing too says nothing more. Set by the road when it tells; the account read clears it.
    bool lossTold = false;

    static ServerCallHooks& Ins();
    // Shows `text` through failure_popup; nothing while none is set.
    static void Popup(const PopupText& text);
};

// How one call ended.
struct ServerCallResult {
    enum class Outcome {
        TransportError,    // nothing changed, nothing shown (a time-out is one)
        TimestampRefused,  // the network popup was shown
        ServerFailure,     // a status other than 2xx: logged with it; the body is not read
        SessionEnded,      // 401: the server holds no session for the player and did nothing; told
        Unreadable,        // logged; nothing changed
        Success,           // code 1 and the copy ran to its end
        CopyFailed,        // code 1, but a list or key was missing: the copy stopped there (logged)
        Failure,           // another code; its popup or handler ran
    };
    Outcome outcome = Outcome::TransportError;
    int32_t code = 0;
    nlohmann::json reply;  // the reply object when it was read (null for a reply of tables)
    // The network popup offers the call again (retry_until_read): `done` hears that attempt too.
    bool retrying = false;

    // The road itself sends the player back to the start scene (a refused request time, no session):
    // the screen that made the call does nothing more.
    static bool ToStart(Outcome outcome) {
        return outcome == Outcome::TimestampRefused || outcome == Outcome::SessionEnded;
    }
    bool ToStart() const { return ToStart(outcome); }

    // No readable answer came (a transport error, a server failure, an unreadable reply, a failed
    // copy): the server may have acted all the same.
    bool Lost() const {
        return outcome == Outcome::TransportError || outcome == Outcome::ServerFailure ||
               outcome == Outcome::Unreadable || outcome == Outcome::CopyFailed;
    }
};

// Thrown by a copy that finds, in a reply read as code 1 (a form without a code of its own), that the
// server did not do what was asked: the call ends as a refusal with `code` (Outcome::Failure, with its
// handler or popup), so nobody reads it as accepted. What the copy replaced before the throw stays.
struct ServerCallRefusal {
    int32_t code = 0;
};

struct ServerCall {
    ServerCall(std::string owner, std::string path) : owner(std::move(owner)), path(std::move(path)) {}

    std::string owner;           // class name for log lines
    std::string path;            // "api/<Area>/<Action>EX"
    Form form = Form::object();  // "player_uid" first by convention
    ResultForm result = ResultForm::Default();
    bool timestamp_check = true;  // false for the calls that do not test for "TIMESTEMP_CHECK_ERROR"
    // For the calls the start-up cannot go on without: no reply, a server failure, an unreadable
    // reply or a failed copy shows the network popup (ServerCallHooks::retry_popup), and touching it
    // sends the call again; the routine ends only when the call has been read.
    bool retry_until_read = false;
    // With retry_until_read: after this many replies in a row that came but could not be read (a
    // server failure, an unreadable reply, a failed copy) the call is not offered again; the touch
    // popup says so ("NETWORK_ERROR") and the call ends as it did. 0: no bound. A lost call is always
    // offered again.
    int unread_tries = 0;

    // Runs on code 1: reads the reply's lists and replaces the manager's records. A rows::RowError or
    // a JSON access error (missing list or key) stops it there; records replaced before stay. It may move
    // parts out of the reply (a large document); `done` then sees what is left. A ServerCallRefusal
    // ends the call as that refusal.
    std::function<void(nlohmann::json& reply)> copy;
    // Runs on code 1 in place of `copy`: the reply's lists, read from its document for a form of
    // tables (ResultForm::Tables()) or from its tree otherwise; the lists live only during the call.
    // Stops as `copy` does.
    std::function<void(const rows::Tables& reply)> copy_tables;
    // Runs on success of a ResultForm::Document() call in place of `copy`: the decrypted text, to move
    // out and read off the frame.
    std::function<void(std::string& document)> take_document;
    // Runs on code 1 after the copy has run to its end (refresh screens, the caller's callback).
    std::function<void()> completion;
    // Per failure code: a popup, or a handler of its own (a handler wins over a popup).
    std::map<int32_t, PopupText> popups;
    std::map<int32_t, std::function<void(const nlohmann::json& reply)>> handlers;
    // The popup for codes not listed; none: nothing is shown.
    std::optional<PopupText> other_codes;
    // Runs once the call has ended, however it ended.
    std::function<void(const ServerCallResult&)> done;
    // Every call whose path is not one of the client's reads (client_calls::OnlyReads) changes the
    // account: when its reply was lost or could not be read (a transport error, a server failure, an
    // unreadable reply, a failed copy), the server may have acted. The player is told
    // ("NETWORK_ERROR") once and, after `done`, this runs to read again what the call may have
    // changed (the feature's own load), so the screen shows what the server holds and never calls
    // failed what may have been done; without it the account is read again
    // (ServerCallHooks::account_reread). A read's manager may give one too. Not run while the call is
    // offered again.
    std::function<void()> reread;
    // For a call its owner sends again itself when no readable reply came, with the same form: a save
    // offered again on the network popup (that popup is the word to the player), a kept call sent at
    // a start the player pressed nothing for (it stays kept for the next). The road tells nothing and
    // reads nothing again.
    bool offered_again = false;
    // For a result or purchase that must reach the server (its form carries the key the server knows a
    // repeat by: the order id, the battle time): kept in the data folder before it is sent and removed
    // once the server has answered it, accepted or refused; one whose reply never came is sent again,
    // once, after the next sign-in (KeptCalls).
    bool keep = false;

    // Timing points for calls that measure the round trip: right after the envelope is built, and
    // when the request has completed (before its reply is read).
    std::function<void()> sent;
    std::function<void()> arrived;
};

// The routine of one call: network check, send, wait for the reply on later frames, then the reply's
// handling (ServerCallFlow). Start it on the component that owns the data, or await it from a routine:
//
//     StartCoroutine(RunServerCall(std::move(call)));
engine::Routine RunServerCall(ServerCall call);

// How many calls that change the account are sent and not yet answered (a routine stopped with its
// screen counts no more): the back key waits while one is, so the screen it would close is still
// there for the answer.
int AccountCallsOnTheirWay();

// The steps of one call either side of the HTTP exchange, without the frame loop; the routine that
// sends the request drives it.
class ServerCallFlow {
  public:
    explicit ServerCallFlow(ServerCall call) : call_(std::move(call)) {}

    struct Request {
        std::string url;
        std::string body;           // the envelope's JSON text, sent as "application/json"
        RequestTime time;           // kept until the reply is read
        engine::HttpLimits limits;  // the game server's (Define::ServerLimits)
    };
    // URL and envelope; the request time is taken now. Throws PacketError when no cipher key is
    // configured.
    Request Prepare();
    // Reads the reply of the prepared request and runs the copy, popups and handlers. The body is
    // read only when `status` is a 2xx one.
    ServerCallResult Complete(bool transport_error, std::string_view error_text, std::string body,
                              long status = 200);

    const ServerCall& call() const { return call_; }
    // How many replies of this call came before this one without being read (RunServerCall's count).
    void SetUnreadBefore(int count) { unread_before_ = count; }

  private:
    ServerCallResult Finish(ServerCallResult result);

    ServerCall call_;
    int unread_before_ = 0;
    RequestTime time_;
    std::string url_;
};
