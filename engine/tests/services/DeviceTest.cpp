#include "engine/services/LocalDevice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kStorage = "android.permission.READ_EXTERNAL_STORAGE";

TEST(LocalDevice, GeneratedIdentifierIsLongEnoughAndDiffersPerDevice) {
    MainThreadQueue queue;
    LocalDevice a(queue);
    LocalDevice b(queue);
    EXPECT_GE(a.UniqueIdentifier().size(), 11u);
    EXPECT_NE(a.UniqueIdentifier(), b.UniqueIdentifier());
}

TEST(LocalDevice, IdentifierShorterThanElevenCharactersIsRefused) {
    MainThreadQueue queue;
    LocalDevice device(queue);
    const std::string before = device.UniqueIdentifier();
    EXPECT_FALSE(device.SetUniqueIdentifier("0123456789"));
    EXPECT_EQ(device.UniqueIdentifier(), before);
    EXPECT_TRUE(device.SetUniqueIdentifier("x0123456789"));
    EXPECT_EQ(device.UniqueIdentifier().substr(1, 10), "0123456789");
}

TEST(LocalDevice, PermissionAnswersAreScriptedAndArriveAtDrain) {
    struct Case {
        const char* name;
        bool grantedBefore;
        std::optional<PermissionAnswer> scripted;
        PermissionAnswer expected;
        bool grantedAfter;
    };
    const Case cases[] = {
        {"not scripted", false, std::nullopt, PermissionAnswer::Denied, false},
        {"player grants", false, PermissionAnswer::Granted, PermissionAnswer::Granted, true},
        {"player refuses for good", false, PermissionAnswer::DeniedAndDontAskAgain,
         PermissionAnswer::DeniedAndDontAskAgain, false},
        {"already granted", true, PermissionAnswer::Denied, PermissionAnswer::Granted, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadQueue queue;
        LocalDevice device(queue);
        if (c.grantedBefore) {
            device.Grant(kStorage);
        }
        if (c.scripted) {
            device.SetPermissionAnswer(kStorage, *c.scripted);
        }
        std::optional<PermissionAnswer> answer;
        device.RequestPermission(kStorage, [&](const std::string& p, PermissionAnswer a) {
            EXPECT_EQ(p, kStorage);
            answer = a;
        });
        EXPECT_FALSE(answer.has_value());
        queue.Drain();
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(device.HasPermission(kStorage), c.grantedAfter);
        EXPECT_EQ(device.PermissionRequests(), (std::vector<std::string>{kStorage}));
    }
}

TEST(LocalDevice, PermissionRequestTakesTheFocusAwayAndGivesItBackAFrameLater) {
    struct Case {
        const char* name;
        std::optional<PermissionAnswer> defaultAnswer;
        std::optional<PermissionAnswer> scripted;
        const char* answer;
        bool grantedOnReturn;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, "denied", false},
        {"default grants", PermissionAnswer::Granted, std::nullopt, "granted", true},
        {"scripted refusal beats the default", PermissionAnswer::Granted, PermissionAnswer::Denied, "denied",
         false},
        {"scripted grant beats the default", PermissionAnswer::DeniedAndDontAskAgain,
         PermissionAnswer::Granted, "granted", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadQueue queue;
        LocalDevice device(queue);
        if (c.defaultAnswer) {
            device.SetDefaultPermissionAnswer(*c.defaultAnswer);
        }
        if (c.scripted) {
            device.SetPermissionAnswer(kStorage, *c.scripted);
        }
        std::vector<std::string> log;
        std::optional<bool> grantedOnReturn;
        device.AddFocusHandler([&](bool focus) {
            log.push_back(focus ? "focus back" : "focus lost");
            if (focus) {
                grantedOnReturn = device.HasPermission(kStorage);
            }
        });
        device.RequestPermission(kStorage, [&](const std::string&, PermissionAnswer a) {
            log.push_back(a == PermissionAnswer::Granted ? "granted" : "denied");
            EXPECT_FALSE(device.HasFocus()) << "the answer comes while the system dialog is in front";
        });
        EXPECT_TRUE(log.empty()) << "nothing happens inside the call";
        EXPECT_TRUE(device.HasFocus());

        queue.Drain();
        EXPECT_EQ(log, (std::vector<std::string>{"focus lost", c.answer}));
        EXPECT_FALSE(device.HasFocus());

        queue.Drain();
        EXPECT_EQ(log, (std::vector<std::string>{"focus lost", c.answer, "focus back"}));
        EXPECT_TRUE(device.HasFocus());
        EXPECT_EQ(grantedOnReturn, c.grantedOnReturn);
        EXPECT_EQ(queue.Pending(), 0u);
    }
}

TEST(LocalDevice, HeldPermissionAnswerKeepsTheFocusAwayUntilReleased) {
    MainThreadQueue queue;
    LocalDevice device(queue);
    device.Async().SetDelivery(Delivery::Held);
    device.SetDefaultPermissionAnswer(PermissionAnswer::Granted);
    device.RequestPermission(kStorage, {});
    queue.Drain();
    EXPECT_TRUE(device.HasFocus());
    EXPECT_EQ(device.Async().ReleaseHeld(), 1u);
    queue.Drain();
    EXPECT_FALSE(device.HasFocus());
    EXPECT_TRUE(device.HasPermission(kStorage));
    // The return to the foreground is a delivery of its own, held in turn.
    queue.Drain();
    EXPECT_FALSE(device.HasFocus());
    EXPECT_EQ(device.Async().ReleaseHeld(), 1u);
    queue.Drain();
    EXPECT_TRUE(device.HasFocus());
}

TEST(LocalDevice, RequestsToTheSystemAreOnlyRecorded) {
    MainThreadQueue queue;
    LocalDevice device(queue);
    device.OpenUrl("https://help.example.test/game.aspx?ver=1.1");
    device.OpenWebView("https://notice.example.test/");
    device.SetWebViewMargins(0, 160, 0, 160);
    device.CloseWebView();
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"https://help.example.test/game.aspx?ver=1.1"}));
    EXPECT_EQ(device.WebViewLog(), (std::vector<std::string>{"open https://notice.example.test/",
                                                             "margins 0 160 0 160", "close"}));
    EXPECT_FALSE(device.IsWebViewOpen());

    EXPECT_FALSE(device.QuitRequested());
    device.Quit(3);
    device.Quit(0);
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_EQ(device.QuitCount(), 2);
    EXPECT_EQ(device.ExitCode(), 3);  // the first request stands
}

TEST(LocalDevice, FocusHandlersHearChangesAndCanBeRemoved) {
    MainThreadQueue queue;
    LocalDevice device(queue);
    std::vector<std::string> log;
    int second = 0;
    device.AddFocusHandler([&](bool focus) {
        log.push_back(focus ? "first gained" : "first lost");
        device.RemoveFocusHandler(second);  // removing another handler mid-dispatch is safe
    });
    second = device.AddFocusHandler([&](bool) { log.push_back("second"); });
    device.SetFocus(false);
    device.SetFocus(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first lost", "first gained"}));
    EXPECT_TRUE(device.HasFocus());
}

}  // namespace
}  // namespace engine
