// Results and purchases that must reach the server even when the client stops before their reply
// comes: a call with `keep` set is written to the data folder (its path and its form, and with the
// form the key the server knows a repeat by) before it is sent, and removed once the server has
// answered it, accepted or refused. One whose reply was lost or could not be read stays; after the
// next sign-in each kept call of that player is sent again, once, with the same form, and its reply
// goes to the feature registered for its path.
//
//     // where the feature starts (its manager's Awake):
//     KeptCalls::Ins()->Register("api/Shop/Buying_ShoppingEx", [](ServerCall& call) {
//         call.done = ...;  // what the first send did with its reply; call.form is the kept form
//         return true;
//     });
//     // where it posts:
//     call.keep = true;
//     co_await RunServerCall(std::move(call));
//
// A kept form is stored as it is sent: a call that carries a secret (a token, a password) is never
// kept. Each kept call is one file, written atomically; a damaged one is dropped with a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "boot/Common.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct ServerCall;

// One call kept in the data folder.
struct KeptCall {
    std::string id;  // its file's name without ".json", the same for the same path and form
    std::string path;
    Form form;
    int64_t order = 0;  // kept calls go again in the order they were first kept
};

class KeptCalls : public engine::Component {
  public:
    // The data folder's sub-folder of the kept calls.
    static constexpr const char* kFolder = "kept_calls";

    static KeptCalls* Ins();

    // --- the folder (used by RunServerCall; no instance needed) ---
    // Writes the call before its first send; a call kept already (the same path and form: a retry)
    // keeps its place. False, with a log line, when it could not be written: it is sent all the same.
    static bool Keep(const ServerCall& call);
    // Once the server has answered it.
    static void Forget(const ServerCall& call);
    // Every readable kept call, in the order kept. A damaged file is removed with a warning.
    static std::vector<KeptCall> Load();
    static std::string IdOf(std::string_view path, const Form& form);

    // --- sending again ---
    // What a feature does with a kept call of its path sent at a start: `call` comes with its owner,
    // path, kept form and `keep` set; the feature sets the rest (result form, copy, popups, done,
    // reread) as its first send did, and answers false when the call must not go now (the feature has
    // the same post on its way): it stays kept. Path and form are put back after it, so the repeat is
    // the same post.
    using Resend = std::function<bool(ServerCall& call)>;
    void Register(std::string path, Resend resend);

    // Sends each kept call of this player once, one after the other, through its path's feature. A
    // call of another player waits for that player's sign-in; one of a path no feature registered stays
    // (a warning). Runs once a process: a second pass sends nothing.
    engine::Routine SendKept(std::string playerUid);
    // Whether the pass of this start has ended (or there was nothing to send).
    bool PassEnded() const { return passEnded_; }

  private:
    std::map<std::string, Resend, std::less<>> resends_;
    bool passStarted_ = false;
    bool passEnded_ = false;
};
