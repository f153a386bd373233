/*
 * Loads the sign-in settings from a JSON configuration and uses them to set up authentication and
 * sign the player in. The order matters: Settings() must be filled before init() copies from it,
 * and init() must have finished its dependency check before OnSignIn can succeed, because auth is
 * set only at the end of that check. Signing in takes two steps, first the platform account and
 * then the authentication service, which receives the account's id token. The callbacks hold a
 * checked reference to the manager, since it may be destroyed while they are pending.
 */
#include "app/startup/LoginDataManager.h"

#include "data/NotificationManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/platform/FileRead.h"
#include "engine/services/Services.h"

using engine::Debug;

namespace {

constexpr const char* kOwner = "LoginDataManager";

// A missing or null key leaves the field as it was; a value of another type throws, naming the key
// and the origin.
void ReadText(const nlohmann::json& block, const char* key, std::string& out, const std::string& origin) {
    auto it = block.find(key);
    if (it == block.end() || it->is_null())
        return;
    if (!it->is_string())
        throw ConfigError(origin, std::string("signIn.") + key, "must be a text");
    out = it->get<std::string>();
}

}  // namespace

// A configuration without the block is valid and gives default settings. The origin serves only to
// name the source in errors.
LoginSettings LoginSettings::FromJson(const nlohmann::json& config, const std::string& origin) {
    LoginSettings settings;
    auto it = config.find("signIn");
    if (it == config.end() || it->is_null())
        return settings;
    if (!it->is_object())
        throw ConfigError(origin, "signIn", "must be an object");
    ReadText(*it, "webClientId", settings.webClientId, origin);
    ReadText(*it, "apiKey", settings.apiKey, origin);
    ReadText(*it, "projectId", settings.projectId, origin);
    ReadText(*it, "appId", settings.appId, origin);
    ReadText(*it, "appIdOneStore", settings.appIdOneStore, origin);
    ReadText(*it, "appIdGalaxyStore", settings.appIdGalaxyStore, origin);
    return settings;
}

LoginSettings LoginSettings::FromFile(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        Debug::LogWarning(std::string(kOwner) + ": cannot read " + path +
                          "; platform sign-in has no settings");
        return {};
    }
    // One bad field discards the whole block, because FromJson throws before returning; the caller
    // gets empty settings and a warning instead of an exception.
    try {
        return FromJson(nlohmann::json::parse(*text), path);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(kOwner) + ": " + e.what() + "; platform sign-in has no settings");
        return {};
    }
}

// The result refers to a field of this object, so it must not outlive the settings.
const std::string& LoginSettings::AppIdFor(StoreType store) const {
    switch (store) {
        case StoreType::ONESTORE:
            return appIdOneStore;
        case StoreType::GALAXYSTORE:
            return appIdGalaxyStore;
        default:
            return appId;
    }
}

LoginDataManager* LoginDataManager::Ins() {
    return engine::Singleton<LoginDataManager>::Ins("LoginDataManager");
}

// One shared instance, created on first use and returned by reference, so that whoever loads the
// settings can assign to it.
LoginSettings& LoginDataManager::Settings() {
    static LoginSettings settings;
    return settings;
}

void LoginDataManager::init() {
    const LoginSettings& settings = Settings();
    webClientId = settings.webClientId;
    signInConfiguration = {};
    signInConfiguration.webClientId = webClientId;
    signInConfiguration.useGameSignIn = false;
    signInConfiguration.requestAuthCode = true;
    signInConfiguration.forceTokenRefresh = true;
    signInConfiguration.requestEmail = true;
    signInConfiguration.requestIdToken = true;
    signInConfiguration.requestProfile = true;

    // The dependency check answers through a callback, so init() may return before app and auth
    // are set.
    engine::Ref<LoginDataManager> self = this;
    engine::Services::Auth().CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (!self)
            return;
        if (status != engine::DependencyStatus::Available) {
            Debug::LogError(std::string(kOwner) +
                            ": could not resolve the authentication service's dependencies: " +
                            engine::DependencyStatusName(status));
            return;
        }
        // Read afresh rather than captured, so the service gets the settings as they stand when
        // the check completes.
        const LoginSettings& s = Settings();
        engine::AuthService& service = engine::Services::Auth();
        self->app = service.Initialize({s.apiKey, s.projectId, s.AppIdFor(Define::Ins().storeType)});
        if (!self->app) {
            Debug::LogError(std::string(kOwner) + ": the authentication service refused its settings");
            return;
        }
        // Set only after the service has accepted its settings, so a non-null auth tells the other
        // methods that it is ready.
        self->auth = &service;
        if (PushManager* push = PushManager::Ins())
            push->init();
    });
}

void LoginDataManager::OnSignIn(std::function<void()> action, std::function<void()> failed) {
    engine::SignInService& platform = engine::Services::SignIn();
    // A copy, so the values forced for this sign-in do not alter the stored configuration. The id
    // token is required because the second step signs in with it.
    engine::SignInConfiguration configuration = signInConfiguration;
    configuration.useGameSignIn = false;
    configuration.requestIdToken = true;
    platform.SetConfiguration(configuration);

    engine::Ref<LoginDataManager> self = this;
    // Shared by both steps. A cancellation is logged without an error text but still reaches the
    // failed callback, if there is one.
    auto fail = [failed](const std::string& step, engine::TaskStatus status, const std::string& error) {
        Debug::LogDebug(std::string(kOwner) + ": " + step +
                        (status == engine::TaskStatus::Canceled ? " was cancelled" : " failed: " + error));
        if (failed)
            failed();
    };
    platform.SignIn([self, action = std::move(action), fail](const engine::SignInResult& signIn) {
        // If the manager is gone, neither callback runs.
        if (!self)
            return;
        if (signIn.status != engine::TaskStatus::Completed) {
            fail("platform sign-in", signIn.status, signIn.error);
            return;
        }
        // The platform step does not depend on auth, so it can succeed although init() has not
        // finished or has failed; that is reported as a failure here.
        if (!self->auth) {
            fail("credential sign-in", engine::TaskStatus::Faulted,
                 "the authentication service is not set up");
            return;
        }
        self->auth->SignInWithIdToken(signIn.account.idToken,
                                      [self, action, fail](const engine::AuthResult& result) {
                                          if (!self)
                                              return;
                                          if (result.status != engine::TaskStatus::Completed) {
                                              fail("credential sign-in", result.status, result.error);
                                              return;
                                          }
                                          // Stored before the action runs, so the action already
                                          // sees the new user.
                                          self->currentUser = self->auth->CurrentUser();
                                          if (action)
                                              action();
                                      });
    });
}

void LoginDataManager::SignOut() {
    // Without a user in the authentication service nothing happens, and the platform account is
    // not signed out either.
    if (!CurrentUser())
        return;
    engine::Services::SignIn().SignOut();
    if (auth)
        auth->SignOut();
    currentUser.reset();
}

// Asks the service each time instead of returning the stored currentUser; before the set-up is
// complete there is no user.
std::optional<engine::AuthUser> LoginDataManager::CurrentUser() const {
    if (!auth)
        return std::nullopt;
    return auth->CurrentUser();
}
