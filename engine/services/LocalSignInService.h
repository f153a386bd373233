// In-process platform sign-in and authentication for the headless client and for tests.
// By default a sign-in succeeds with one local account; tests queue other outcomes, choose the
// delivery (queued, from a worker thread, held) and read which calls were made.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Completions.h"
#include "engine/services/SignInService.h"

namespace engine {

// The id token form of the local services: "local-id-token." + a JSON object with the account's
// user id ("sub"), e-mail and name. The local authentication service reads the uid back from it.
std::string MakeLocalIdToken(const PlatformAccount& account);
std::optional<AuthUser> ReadLocalIdToken(const std::string& token);

class LocalSignInService : public SignInService {
  public:
    explicit LocalSignInService(MainThreadQueue& queue = MainThreadQueue::Main());

    void SetConfiguration(const SignInConfiguration& configuration) override {
        configuration_ = configuration;
    }
    SignInConfiguration Configuration() const override { return configuration_; }
    void SignIn(Completion done) override;
    void SignInSilently(Completion done) override;
    void SignOut() override;
    std::optional<PlatformAccount> CurrentAccount() const override { return current_; }

    // --- control for tests and the client program ---
    // The account a successful sign-in yields (its id token is made from it when requested).
    void SetAccount(PlatformAccount account) { account_ = std::move(account); }
    const PlatformAccount& Account() const { return account_; }
    // The next sign-ins end with these outcomes, in order; afterwards they succeed again.
    void QueueOutcome(TaskStatus status, std::string error = {});
    Completions& Async() { return completions_; }
    // "SignIn", "SignInSilently", "SignOut" in call order.
    const std::vector<std::string>& Calls() const { return calls_; }

  private:
    void Start(bool silent, Completion done);

    Completions completions_;
    SignInConfiguration configuration_;
    PlatformAccount account_;
    std::optional<PlatformAccount> current_;
    bool signedInBefore_ = false;
    std::deque<std::pair<TaskStatus, std::string>> outcomes_;
    std::vector<std::string> calls_;
};

class LocalAuthService : public AuthService {
  public:
    explicit LocalAuthService(MainThreadQueue& queue = MainThreadQueue::Main());

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool Initialize(const AuthSettings& settings) override;
    void SignInWithIdToken(const std::string& idToken, Completion done) override;
    void SignOut() override;
    std::optional<AuthUser> CurrentUser() const override { return current_; }

    // --- control for tests and the client program ---
    void SetDependencyStatus(DependencyStatus status) { dependencies_ = status; }
    // A user kept from an earlier run.
    void SetCurrentUser(std::optional<AuthUser> user) { current_ = std::move(user); }
    void QueueOutcome(TaskStatus status, std::string error = {});
    bool Initialized() const { return settings_.has_value(); }
    const std::optional<AuthSettings>& Settings() const { return settings_; }
    Completions& Async() { return completions_; }
    // "CheckAndFixDependencies", "Initialize", "SignInWithIdToken", "SignOut" in call order.
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<std::string>& TokensSeen() const { return tokens_; }

  private:
    Completions completions_;
    DependencyStatus dependencies_ = DependencyStatus::Available;
    std::optional<AuthSettings> settings_;
    std::optional<AuthUser> current_;
    std::deque<std::pair<TaskStatus, std::string>> outcomes_;
    std::vector<std::string> calls_;
    std::vector<std::string> tokens_;
};

}  // namespace engine
