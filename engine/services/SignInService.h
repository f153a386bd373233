// Platform account sign-in (the phone's account service) and the authentication service that turns
// the account's id token into a signed-in user. Completions run on the main thread, handed over
// through the main-thread queue whichever thread the platform finished on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The outcome kinds of a platform task.
enum class TaskStatus { Completed, Canceled, Faulted };

struct PlatformAccount {
    std::string userId;
    std::string displayName;
    std::string email;
    std::string idToken;  // empty unless the configuration requests it
};

struct SignInResult {
    TaskStatus status = TaskStatus::Faulted;
    PlatformAccount account;  // meaningful when Completed
    std::string error;
};

struct SignInConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestAuthCode = false;
    bool forceTokenRefresh = false;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestProfile = false;
};

class SignInService {
  public:
    using Completion = std::function<void(const SignInResult&)>;
    virtual ~SignInService() = default;

    virtual void SetConfiguration(const SignInConfiguration& configuration) = 0;
    virtual SignInConfiguration Configuration() const = 0;
    // Interactive sign-in; `done` runs on the main thread.
    virtual void SignIn(Completion done) = 0;
    // Sign-in without any prompt; fails when no account has signed in before.
    virtual void SignInSilently(Completion done) = 0;
    virtual void SignOut() = 0;
    // The signed-in account, or none.
    virtual std::optional<PlatformAccount> CurrentAccount() const = 0;
};

// Readiness of the authentication service's platform parts.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// Settings of the authentication service's application object (values the operator supplies).
struct AuthSettings {
    std::string apiKey;
    std::string projectId;
    std::string appId;
};

struct AuthUser {
    std::string uid;
    std::string email;
    std::string displayName;
};

struct AuthResult {
    TaskStatus status = TaskStatus::Faulted;
    AuthUser user;  // meaningful when Completed
    std::string error;
};

class AuthService {
  public:
    using Completion = std::function<void(const AuthResult&)>;
    virtual ~AuthService() = default;

    // One-time check at start-up; `done` runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Creates the application object; false when the settings are unusable.
    virtual bool Initialize(const AuthSettings& settings) = 0;
    // Credential sign-in from a platform account's id token.
    virtual void SignInWithIdToken(const std::string& idToken, Completion done) = 0;
    virtual void SignOut() = 0;
    // The signed-in user, kept across runs by the service; none when signed out.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
};

}  // namespace engine
