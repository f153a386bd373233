/*
 * Scripts platform sign-in and the authentication that follows it. The first service issues a
 * readable token made from its account, and the second parses that token back into a user, so the
 * two work together without a network. Each takes a queued outcome first and falls back to its own
 * rules when none is left. The result is fixed at the call, but the current user changes only when
 * the completion is delivered, just before the caller's callback.
 */
#include "engine/services/LocalSignInService.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace engine {

namespace {
constexpr const char* kTokenPrefix = "local-id-token.";
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string MakeLocalIdToken(const PlatformAccount& account) {
    // Each inner pair starts with a string, so the library builds a JSON object, not an array.
    // ReadLocalIdToken relies on these same three keys.
    nlohmann::json claims = {
        {"sub", account.userId}, {"email", account.email}, {"name", account.displayName}};
    return kTokenPrefix + claims.dump();
}

std::optional<AuthUser> ReadLocalIdToken(const std::string& token) {
    const std::string prefix = kTokenPrefix;
    // A token shorter than the prefix compares unequal as well, so the substr below starts within
    // the string.
    if (token.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is refused by the next check.
    auto claims = nlohmann::json::parse(token.substr(prefix.size()), nullptr, false);
    // The user id is mandatory and must be a non-empty string. Email and name are optional, and a
    // wrong type there is ignored instead of failing the token.
    if (!claims.is_object() || !claims.contains("sub") || !claims["sub"].is_string() ||
        claims["sub"].get<std::string>().empty()) {
        return std::nullopt;
    }
    AuthUser user;
    user.uid = claims["sub"].get<std::string>();
    if (claims.contains("email") && claims["email"].is_string()) {
        user.email = claims["email"].get<std::string>();
    }
    if (claims.contains("name") && claims["name"].is_string()) {
        user.displayName = claims["name"].get<std::string>();
    }
    return user;
}

// ---- LocalSignInService ----

LocalSignInService::LocalSignInService(MainThreadQueue& queue) : completions_(queue) {
    account_.userId = "100000000000000000001";
    account_.displayName = "Local Player";
    account_.email = "local.player@localhost";
}

// Outcomes are used in the order queued, one per sign-in of either kind. After Faulted and
// Completed are queued, the first call fails, the second succeeds and the third follows the normal
// rules.
void LocalSignInService::QueueOutcome(TaskStatus status, std::string error) {
    outcomes_.emplace_back(status, std::move(error));
}

void LocalSignInService::SignIn(Completion done) {
    calls_.push_back("SignIn");
    Start(false, std::move(done));
}

void LocalSignInService::SignInSilently(Completion done) {
    calls_.push_back("SignInSilently");
    Start(true, std::move(done));
}

void LocalSignInService::Start(bool silent, Completion done) {
    SignInResult result;
    // A scripted outcome outranks the check for an earlier sign-in, so a queued Completed lets
    // even a first silent sign-in succeed.
    if (!outcomes_.empty()) {
        result.status = outcomes_.front().first;
        result.error = outcomes_.front().second;
        outcomes_.pop_front();
    } else if (silent && !signedInBefore_) {
        result.status = TaskStatus::Faulted;
        result.error = "sign in required";
    } else {
        result.status = TaskStatus::Completed;
    }
    if (result.status == TaskStatus::Completed) {
        result.account = account_;
        // The account handed out carries only what the configuration requests; account_ itself
        // stays whole for later calls.
        result.account.idToken = configuration_.requestIdToken ? MakeLocalIdToken(account_) : std::string();
        if (!configuration_.requestEmail) {
            result.account.email.clear();
        }
    }
    // The account becomes current when the completion reaches the main thread, as the game sees it.
    completions_.Deliver([this, result = std::move(result), done = std::move(done)] {
        // A failed attempt leaves the current account as it was.
        if (result.status == TaskStatus::Completed) {
            current_ = result.account;
            signedInBefore_ = true;
        }
        if (done) {
            done(result);
        }
    });
}

// Keeps signedInBefore_, so a silent sign-in after a sign-out still succeeds.
void LocalSignInService::SignOut() {
    calls_.push_back("SignOut");
    current_.reset();
}

// ---- LocalAuthService ----

LocalAuthService::LocalAuthService(MainThreadQueue& queue) : completions_(queue) {}

void LocalAuthService::QueueOutcome(TaskStatus status, std::string error) {
    outcomes_.emplace_back(status, std::move(error));
}

void LocalAuthService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    calls_.push_back("CheckAndFixDependencies");
    // The status is captured now; changing dependencies_ before delivery does not alter this
    // answer.
    completions_.Deliver([status = dependencies_, done = std::move(done)] {
        if (done) {
            done(status);
        }
    });
}

bool LocalAuthService::Initialize(const AuthSettings& settings) {
    calls_.push_back("Initialize");
    // On refusal settings_ is left alone, so without an earlier successful call later sign-ins
    // report the service as not initialized.
    if (dependencies_ != DependencyStatus::Available) {
        return false;
    }
    settings_ = settings;
    return true;
}

void LocalAuthService::SignInWithIdToken(const std::string& idToken, Completion done) {
    calls_.push_back("SignInWithIdToken");
    tokens_.push_back(idToken);
    AuthResult result;
    if (!outcomes_.empty()) {
        result.status = outcomes_.front().first;
        result.error = outcomes_.front().second;
        outcomes_.pop_front();
    } else {
        result.status = TaskStatus::Completed;
    }
    // A queued Completed does not skip the checks: the service must be initialized and the token
    // readable, or the outcome turns into Faulted. A queued failure keeps its own status and
    // error.
    if (result.status == TaskStatus::Completed) {
        if (!settings_) {
            result.status = TaskStatus::Faulted;
            result.error = "authentication service not initialized";
        } else if (auto user = ReadLocalIdToken(idToken)) {
            result.user = *user;
        } else {
            result.status = TaskStatus::Faulted;
            result.error = "invalid id token";
        }
    }
    completions_.Deliver([this, result = std::move(result), done = std::move(done)] {
        // Updated before the callback, so code in done already sees the new user.
        if (result.status == TaskStatus::Completed) {
            current_ = result.user;
        }
        if (done) {
            done(result);
        }
    });
}

void LocalAuthService::SignOut() {
    calls_.push_back("SignOut");
    current_.reset();
}

}  // namespace engine
