// The platform sign-in's settings from the configuration, and the set-up of the authentication
// service with them: the application id of the build's store, and a service that reports itself
// unavailable leaving no authentication instance (a platform sign-in then fails instead of hanging).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/startup/LoginDataManager.h"
#include "boot/Define.h"
#include "engine/services/LocalSignInService.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"

namespace {

using nlohmann::json;

// Covers a full configuration, a missing section and malformed ones.
TEST(SignInSettings, ReadFromTheConfiguration) {
    const json full = {{"signIn",
                        {{"webClientId", "web-client"},
                         {"apiKey", "api-key"},
                         {"projectId", "project"},
                         {"appId", "app-play"},
                         {"appIdOneStore", "app-one"},
                         {"appIdGalaxyStore", "app-galaxy"}}}};
    const LoginSettings settings = LoginSettings::FromJson(full, "test.json");
    EXPECT_EQ(settings.webClientId, "web-client");
    EXPECT_EQ(settings.apiKey, "api-key");
    EXPECT_EQ(settings.projectId, "project");
    struct Case {
        StoreType store;
        const char* appId;
    };
    // The App Store has no id of its own in the configuration and gets the general appId, the same
    // as the Play Store.
    for (const Case& c :
         {Case{StoreType::PLAYSTORE, "app-play"}, Case{StoreType::ONESTORE, "app-one"},
          Case{StoreType::GALAXYSTORE, "app-galaxy"}, Case{StoreType::APPSTORE, "app-play"}}) {
        EXPECT_EQ(settings.AppIdFor(c.store), c.appId) << static_cast<int>(c.store);
    }

    EXPECT_EQ(LoginSettings::FromJson(json::object(), "test.json").apiKey, "") << "no settings: empty values";
    // One case has a number where the section should be, the other a number where a string should
    // be. Both must name signIn in the error; an exception of another type is not caught here and
    // fails the test as well.
    for (const json& bad : {json{{"signIn", 5}}, json{{"signIn", {{"apiKey", 7}}}}}) {
        try {
            LoginSettings::FromJson(bad, "test.json");
            ADD_FAILURE() << bad.dump();
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("signIn"), std::string::npos) << e.what();
        }
    }
}

// The settings are static and shared with other tests, so they are saved before being overwritten
// and put back afterwards.
class LoginDataManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        locals_ = &engine::Services::Reset();
        engine::Services::Attach(engine());
        saved_ = LoginDataManager::Settings();
        // Filled by position. All six fields are strings, so a changed field order would still
        // compile and put values in the wrong places.
        LoginDataManager::Settings() = {"web-client", "api-key", "project",
                                        "app-play",   "app-one", "app-galaxy"};
    }
    void TearDown() override {
        LoginDataManager::Settings() = saved_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Replaced at each Reset. The const covers the struct alone; the services it points to can
    // still be changed through it.
    const engine::LocalServices* locals_ = nullptr;

  private:
    LoginSettings saved_;
};

// Runs init() with the dependency check answering differently, then tries a sign-in in each
// outcome.
TEST_F(LoginDataManagerTest, SetUpByTheDependencyCheck) {
    struct Case {
        const char* name;
        engine::DependencyStatus status;
        StoreType store;
        const char* appId;  // nullptr: not set up
    };
    const Case cases[] = {
        {"available, play store", engine::DependencyStatus::Available, StoreType::PLAYSTORE, "app-play"},
        {"available, one store", engine::DependencyStatus::Available, StoreType::ONESTORE, "app-one"},
        {"unavailable", engine::DependencyStatus::UnavailableMissing, StoreType::PLAYSTORE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, which is why exactly one token is expected below although
        // two cases sign in.
        locals_ = &engine::Services::Reset();
        // Status and store must be in place before init(), which starts the check and later picks
        // the application id.
        locals_->auth->SetDependencyStatus(c.status);
        Define::Ins().storeType = c.store;
        LoginDataManager* login = LoginDataManager::Ins();
        // The manager outlives a case. An instance left by the one store case would otherwise
        // still be there when the unavailable case expects none.
        login->auth = nullptr;
        login->init();
        EXPECT_TRUE(login->signInConfiguration.requestIdToken);
        EXPECT_TRUE(login->signInConfiguration.requestEmail);
        EXPECT_FALSE(login->signInConfiguration.useGameSignIn);
        EXPECT_EQ(login->signInConfiguration.webClientId, "web-client");
        // The sign-in configuration is ready as soon as init() returns, but the authentication
        // instance appears only once the check has answered, within these two frames.
        Step(2);
        if (!c.appId) {
            EXPECT_EQ(login->auth, nullptr);
            EXPECT_TRUE(Logged(engine::LogLevel::Error, {"LoginDataManager", "UnavailableMissing"}));
            bool succeeded = false;
            bool failed = false;
            // The callbacks write to local variables by reference, so they have to run before this
            // block ends; the steps below give them time.
            login->OnSignIn([&] { succeeded = true; }, [&] { failed = true; });
            Step(2);
            EXPECT_FALSE(succeeded);
            EXPECT_TRUE(failed) << "the caller hears of it";
            continue;
        }
        ASSERT_NE(login->auth, nullptr);
        ASSERT_TRUE(locals_->auth->Settings());
        EXPECT_EQ(locals_->auth->Settings()->appId, c.appId);
        EXPECT_EQ(locals_->auth->Settings()->apiKey, "api-key");

        // A platform sign-in: the account's id token signs in to the authentication service.
        locals_->signIn->SetAccount({"uid-9", "Nine", "nine@example.com", ""});
        // The uid given here must come back as the current user's, which ties the platform account
        // to the user of the authentication service.
        bool succeeded = false;
        login->OnSignIn([&] { succeeded = true; });
        Step(3);
        EXPECT_TRUE(succeeded);
        ASSERT_TRUE(login->currentUser);
        EXPECT_EQ(login->currentUser->uid, "uid-9");
        ASSERT_EQ(locals_->auth->TokensSeen().size(), 1u);
        // Signing out has to reach both sides: the user is cleared here and the platform service
        // gets its own SignOut call.
        login->SignOut();
        EXPECT_FALSE(login->CurrentUser());
        EXPECT_EQ(locals_->signIn->Calls().back(), "SignOut");
    }
}

}  // namespace
