// The platform account sign-in: the platform's account service yields an id token, the
// authentication service turns it into a signed-in user whose id is the account id of a "google"
// sign-in. Set up once when the start scene is created; the options screen uses OnSignIn and SignOut
// to link an account.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "engine/core/Component.h"
#include "engine/services/SignInService.h"

// Values the operator supplies for the platform sign-in and the authentication service. They come
// from the configuration file's optional "signIn" object; the program holds none of them.
struct LoginSettings {
    std::string webClientId;
    std::string apiKey;
    std::string projectId;
    std::string appId;  // every store but the two below
    std::string appIdOneStore;
    std::string appIdGalaxyStore;

    // Reads the "signIn" object of a configuration; absent keys stay empty. Throws ConfigError for a
    // value that is not a text.
    static LoginSettings FromJson(const nlohmann::json& config, const std::string& origin);
    // The same from a configuration file; a file that cannot be read gives empty settings and a warning.
    static LoginSettings FromFile(const std::string& path);
    // The application id of the build's store.
    const std::string& AppIdFor(StoreType store) const;
};

class LoginDataManager : public engine::Component {
  public:
    // Found among the loaded scenes or made on "LoginDataManager"; survives scene switches.
    static LoginDataManager* Ins();

    // Settings used by init; set by the program from its configuration before the start scene.
    static LoginSettings& Settings();

    engine::SignInConfiguration signInConfiguration;
    std::string webClientId;
    // The authentication service's application object was created.
    bool app = false;
    // The authentication instance; none until the dependency check reported the service available.
    engine::AuthService* auth = nullptr;
    // The signed-in user of a platform sign-in in this run.
    std::optional<engine::AuthUser> currentUser;

    // Prepares the platform sign-in configuration and, once the dependency check answers, the
    // authentication service and push messaging.
    void init();
    // Platform sign-in, then the credential sign-in; `action` runs on the main thread only when both
    // succeeded. `failed` (optional) runs when either was cancelled or failed, so the caller can
    // release what it holds.
    void OnSignIn(std::function<void()> action, std::function<void()> failed = {});
    // Signs out of both services when a user is signed in.
    void SignOut();
    // The authentication service's current user (kept from earlier runs by the service); none when
    // the service was not set up.
    std::optional<engine::AuthUser> CurrentUser() const;
};
