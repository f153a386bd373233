// The signed-in account's link to a platform account and its withdrawal: a link to an account id
// that another player signs in with is refused, and so is a withdrawal of another account or a cancel
// with none pending. A withdrawal pending is what the account's next sign-in answers (DevServer.cpp).
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr const char* kLinked = "linked_account";
constexpr const char* kWithdrawal = "withdrawal_pending";

// No account id, or one that another player holds (-1).
std::optional<std::string> CannotLink(Turn& t) {
    const std::string id = t.FormText("userId");
    if (id.empty())
        return "error";
    const Account* holder = t.Players().ByAccountId(id);
    return holder && holder->uid != t.Uid() ? std::optional<std::string>("error") : std::nullopt;
}

bool LinkAnswered(Turn& t) {
    return CodeOf(t.Reply(), "data1") == "0";
}

void Link(Turn& t) {
    t.Player().SetValue(kLinked, t.FormText("userId"));
}

// A withdrawal of an account that is neither the one signed in nor the one linked to it, or one
// already pending (-1).
std::optional<std::string> CannotWithdraw(Turn& t) {
    const std::string id = t.FormText("userId");
    const auto linked = t.Player().Value(kLinked);
    const auto pending = t.Player().Value(kWithdrawal);
    const bool theirs = !id.empty() && (id == t.Self().account_id || (linked && Text(*linked) == id));
    if (!theirs || (pending && !pending->is_null()))
        return "error";
    return std::nullopt;
}

void Withdraw(Turn& t) {
    t.Player().SetValue(kWithdrawal, TimeText(t.now, true));
}

// Nothing to cancel: no withdrawal pending (-1).
std::optional<std::string> NoneToCancel(Turn& t) {
    const auto pending = t.Player().Value(kWithdrawal);
    return pending && !pending->is_null() ? std::nullopt : std::optional<std::string>("secession_none");
}

void CancelWithdrawal(Turn& t) {
    t.Player().SetValue(kWithdrawal, nullptr);
}

}  // namespace

std::optional<std::string> PendingWithdrawal(const PlayerState& state) {
    const auto pending = state.Value(kWithdrawal);
    if (!pending || pending->is_null())
        return std::nullopt;
    return Text(*pending);
}

void HoldScenarioWithdrawal(PlayerState& state, const std::string& asked) {
    if (state.Mark("withdrawal scenario held"))
        state.SetValue(kWithdrawal, asked);
}

namespace {

const Rule kLoginRules[] = {
    {"api/LoginPage/Account_LinkEX", nullptr, Link, nullptr, LinkAnswered, CannotLink},
    {"api/LoginPage/Account_SecessionEX", "data1", Withdraw, nullptr, nullptr, CannotWithdraw},
    {"api/LoginPage/Cancel_Account_SecessionEX", "data1", CancelWithdrawal, nullptr, nullptr, NoneToCancel},
};

}  // namespace

std::span<const Rule> LoginRules() {
    return kLoginRules;
}

}  // namespace devserver
