#include "engine/services/LocalSignInService.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class SignInTest : public ::testing::Test {
  protected:
    SignInTest() : signIn(queue), auth(queue) {
        SignInConfiguration config;
        config.webClientId = "client-id";
        config.requestIdToken = true;
        config.requestEmail = true;
        signIn.SetConfiguration(config);
        PlatformAccount account;
        account.userId = "acct-7";
        account.displayName = "Seven";
        account.email = "seven@example.test";
        signIn.SetAccount(account);
    }

    MainThreadQueue queue;
    LocalSignInService signIn;
    LocalAuthService auth;
};

TEST_F(SignInTest, CompletionsFromAWorkerThreadArriveOnlyWhenTheLoopDrainsAndInOrder) {
    signIn.Async().SetDelivery(Delivery::FromThread);
    signIn.QueueOutcome(TaskStatus::Canceled);
    signIn.QueueOutcome(TaskStatus::Faulted, "network");
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    auto record = [&](const char* name) {
        return [&, name](const SignInResult& r) {
            seen.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(r.status)) + ":" +
                           r.error);
            threads.push_back(std::this_thread::get_id());
        };
    };
    signIn.SignIn(record("a"));
    signIn.SignIn(record("b"));
    signIn.SignIn(record("c"));
    signIn.Async().JoinWorkers();  // every worker has posted by now
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(signIn.CurrentAccount().has_value());

    queue.Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:1:", "b:2:network", "c:0:"}));
    ASSERT_EQ(threads.size(), 3u);
    for (auto id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    ASSERT_TRUE(signIn.CurrentAccount().has_value());
    EXPECT_EQ(signIn.CurrentAccount()->userId, "acct-7");
}

TEST_F(SignInTest, HeldCompletionsReleasedFromAThreadKeepTheirOrder) {
    signIn.Async().SetDelivery(Delivery::Held);
    signIn.QueueOutcome(TaskStatus::Canceled);
    signIn.QueueOutcome(TaskStatus::Faulted, "network");
    std::vector<TaskStatus> seen;
    for (int i = 0; i < 3; ++i) {
        signIn.SignIn([&](const SignInResult& r) { seen.push_back(r.status); });
    }
    signIn.Async().ReleaseHeld(/*fromThread=*/true);
    signIn.Async().JoinWorkers();
    EXPECT_TRUE(seen.empty());
    queue.Drain();
    EXPECT_EQ(seen,
              (std::vector<TaskStatus>{TaskStatus::Canceled, TaskStatus::Faulted, TaskStatus::Completed}));
}

TEST_F(SignInTest, IdTokenSignsInToTheAuthServiceWithTheAccountsUid) {
    ASSERT_TRUE(auth.Initialize(AuthSettings{"key", "project", "app"}));
    std::string uid;
    signIn.SignIn([&](const SignInResult& r) {
        ASSERT_EQ(r.status, TaskStatus::Completed);
        EXPECT_EQ(r.account.email, "seven@example.test");
        auth.SignInWithIdToken(r.account.idToken, [&](const AuthResult& a) {
            ASSERT_EQ(a.status, TaskStatus::Completed);
            uid = a.user.uid;
        });
    });
    queue.Drain();
    EXPECT_TRUE(uid.empty());  // the auth result is one more hand-over away
    queue.Drain();
    EXPECT_EQ(uid, "acct-7");
    ASSERT_TRUE(auth.CurrentUser().has_value());
    EXPECT_EQ(auth.CurrentUser()->email, "seven@example.test");

    auth.SignOut();
    signIn.SignOut();
    EXPECT_FALSE(auth.CurrentUser().has_value());
    EXPECT_FALSE(signIn.CurrentAccount().has_value());
    EXPECT_EQ(signIn.Calls(), (std::vector<std::string>{"SignIn", "SignOut"}));
}

TEST_F(SignInTest, AuthRefusesWhatItCannotTrust) {
    struct Case {
        const char* name;
        bool initialize;
        std::string token;
    };
    const Case cases[] = {
        {"not initialized", false, MakeLocalIdToken(signIn.Account())},
        {"empty token", true, ""},
        {"foreign token", true, "eyJhbGciOi.not-ours"},
        {"unreadable claims", true, "local-id-token.{broken"},
        {"no subject", true, "local-id-token.{\"email\":\"x@y\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAuthService fresh(queue);
        if (c.initialize) {
            fresh.Initialize(AuthSettings{"key", "project", "app"});
        }
        TaskStatus status = TaskStatus::Completed;
        fresh.SignInWithIdToken(c.token, [&](const AuthResult& r) { status = r.status; });
        queue.Drain();
        EXPECT_EQ(status, TaskStatus::Faulted);
        EXPECT_FALSE(fresh.CurrentUser().has_value());
    }
}

TEST_F(SignInTest, SilentSignInNeedsAnEarlierSignIn) {
    TaskStatus status = TaskStatus::Completed;
    signIn.SignInSilently([&](const SignInResult& r) { status = r.status; });
    queue.Drain();
    EXPECT_EQ(status, TaskStatus::Faulted);

    signIn.SignIn([](const SignInResult&) {});
    queue.Drain();
    signIn.SignOut();
    signIn.SignInSilently([&](const SignInResult& r) { status = r.status; });
    queue.Drain();
    EXPECT_EQ(status, TaskStatus::Completed);
}

TEST_F(SignInTest, UnavailableDependenciesLeaveNoApplicationObject) {
    auth.SetDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
    DependencyStatus reported = DependencyStatus::Available;
    auth.CheckAndFixDependencies([&](DependencyStatus s) { reported = s; });
    queue.Drain();
    EXPECT_EQ(reported, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_STREQ(DependencyStatusName(reported), "UnavailableUpdateRequired");
    EXPECT_FALSE(auth.Initialize(AuthSettings{"key", "project", "app"}));
    EXPECT_FALSE(auth.Initialized());
}

TEST_F(SignInTest, NoIdTokenUnlessRequested) {
    signIn.SetConfiguration(SignInConfiguration{});
    std::string token = "unset";
    signIn.SignIn([&](const SignInResult& r) { token = r.account.idToken; });
    queue.Drain();
    EXPECT_EQ(token, "");
}

}  // namespace
}  // namespace engine
