// The transcript's lines for a small scene built in the test, the presses and the until targets.
#include "client/Transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "boot/ServerCall.h"
#include "client/ClientRun.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"

namespace client {
namespace {

using engine::GameObject;
using engine::UILabel;

// Builds a small "UI Root/AnchorCenter" tree, and a transcript that writes into out_ and reads its
// time from now_. Nothing moves now_ but the tests, so the printed times are exact. SetUp doesn't
// attach the transcript: a test that wants lines calls Attach itself, and may set its own hooks
// first.
class TranscriptTest : public engine::testing::EngineFixture {
  protected:
    // A bare start scene of its own: the real one builds the game's screens whenever an earlier test of
    // the binary has registered the game's classes, and these tests are about the transcript alone.
    std::filesystem::path AssetsRoot() const override {
        return std::filesystem::path(CLIENT_SOURCE_DIR) / "client/tests/assets";
    }

    void SetUp() override {
        EngineFixture::SetUp();
        // PF_Loading has an ordinary template's name and PF_PopUp_Message a popup's, so the two
        // are printed differently. The popup has a title with a text, a message to be filled by
        // the test, and an inactive label whose "x" must stay out of the popup's line.
        for (const char* text : {
                 R"({"name": "PF_Loading", "children": [{"name": "labelLoadingState",
                     "components": [{"class": "UILabel", "fields": {"text": "as loaded"}}]}]})",
                 R"({"name": "PF_PopUp_Message", "children": [
                     {"name": "Title", "components": [{"class": "UILabel", "fields": {"text": "알림"}}]},
                     {"name": "Message", "components": [{"class": "UILabel"}]},
                     {"name": "Off", "active": false, "components": [{"class": "UILabel", "fields": {"text": "x"}}]}]})",
             }) {
            const nlohmann::json json = nlohmann::json::parse(text);
            engine().templates().Register(engine::Template::Parse(json, json["name"], "test"));
        }
        root_ = GameObject::Create("UI Root");
        center_ = GameObject::Create("AnchorCenter", root_->transform());
        // Counts the activity the transcript reports, which is not the same as the lines it
        // prints: a cycling label prints many lines but reports only its new texts.
        transcript_.onActivity = [this] { ++activity_; };
    }

    // Splits the output at line breaks. A label text holding a line break must therefore be
    // printed escaped, or it would come out as two entries here.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    UILabel* AddLabel(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform())->AddComponent<UILabel>();
    }

    // out_ has to stand before transcript_, which keeps writing to it: members are built in this
    // order and destroyed in the reverse one.
    std::ostringstream out_;
    double now_ = 0;
    Transcript transcript_{out_, [this] { return now_; }};
    int activity_ = 0;
    GameObject* root_ = nullptr;
    GameObject* center_ = nullptr;
};

TEST_F(TranscriptTest, LabelsTemplatesAndPopupsWithTheirTexts) {
    transcript_.Attach();
    UILabel* status = AddLabel("Status", center_);
    UILabel* hidden = AddLabel("Hidden", center_);
    hidden->gameObject()->SetActive(false);

    // The clock stays at 1.5 while the popup is made and filled, and moves to 1.6 before
    // AfterFrame. The popup's line carries 1.600, which shows that it was held back until the
    // frame's end, while the plain template's line came at once with 1.500.
    now_ = 1.5;
    status->SetText("데이터 로딩 중입니다.");
    status->SetText("데이터 로딩 중입니다.");  // no change, no line
    hidden->SetText("two\nlines");
    engine::InstantiateTemplate("PF_Loading", center_->transform());
    GameObject* popup = engine::InstantiateTemplate("PF_PopUp_Message", center_->transform());
    ASSERT_NE(popup, nullptr);
    // Texts set while the popup is being filled come with the popup's own line.
    popup->transform()->Find("Message")->GetComponent<UILabel>()->SetText("점검 중입니다.");
    now_ = 1.6;
    transcript_.AfterFrame();
    // The popup's own line is out by now, so this change is an ordinary label line with the full
    // path.
    popup->transform()->Find("Message")->GetComponent<UILabel>()->SetText("곧 끝납니다.");
    engine::Instantiate(status->gameObject(), center_->transform());

    // The popup's line joins the texts of its active labels with " | ". The loading label's "as
    // loaded" gets no line, since it came with the template and was not set afterwards; the copy
    // of Status likewise brings a copy line but no label line.
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"([    1.500] label UI Root/AnchorCenter/Status "데이터 로딩 중입니다.")",
            R"([    1.500] label UI Root/AnchorCenter/Hidden "two\nlines" (hidden))",
            "[    1.500] template PF_Loading(Clone) under UI Root/AnchorCenter",
            R"([    1.600] popup PF_PopUp_Message(Clone) under UI Root/AnchorCenter: "알림" | "점검 중입니다.")",
            R"([    1.600] label UI Root/AnchorCenter/PF_PopUp_Message(Clone)/Message "곧 끝납니다.")",
            "[    1.600] copy Status(Clone) under UI Root/AnchorCenter",
        }));
    // One activity for each of the six lines; setting the same text again adds neither a line nor
    // an activity.
    EXPECT_EQ(activity_, 6);
}

TEST_F(TranscriptTest, ACyclingLabelStopsPrintingAndIsNoActivity) {
    transcript_.Attach();
    UILabel* dots = AddLabel("Dots", center_);
    // The two texts alternate, so each call is a real change; the same text twice in a row would
    // print nothing and leave the limit untested.
    for (int i = 0; i < Transcript::kLabelChangesShown + 10; ++i)
        dots->SetText(i % 2 ? ".." : "...");
    const std::vector<std::string> lines = Lines();
    // The first kLabelChangesShown changes are printed, then a single "keeps changing" line, and
    // the remaining changes print nothing.
    ASSERT_EQ(lines.size(), static_cast<size_t>(Transcript::kLabelChangesShown + 1));
    EXPECT_NE(lines.back().find("UI Root/AnchorCenter/Dots keeps changing"), std::string::npos)
        << lines.back();
    EXPECT_EQ(activity_, 2) << "only texts it never showed before count";
}

// A dialogue's lines typed out one character at a time: each line is printed whole once it stands,
// however many lines the script has (the label used to stop being printed after its first line).
TEST_F(TranscriptTest, EachTypedLineIsPrintedWholeOnceItStands) {
    transcript_.Attach();
    UILabel* content = AddLabel("Content", center_);
    // More lines than the limit on a label's changes, so the test fails if typed text uses up that
    // limit.
    const int lines = Transcript::kLabelChangesShown + 5;
    for (int n = 0; n < lines; ++n) {
        content->SetText("");
        const std::string line = "line " + std::to_string(n) + " ends";
        for (size_t typed = 1; typed <= line.size(); ++typed) {
            content->SetText(line.substr(0, typed));
            now_ += 0.05;
            transcript_.AfterFrame();
        }
        // The text counts as standing once it has not changed for kTypedTextQuietSeconds; the
        // AfterFrame that follows is what notices this and prints it.
        now_ += Transcript::kTypedTextQuietSeconds;
        transcript_.AfterFrame();
    }
    std::vector<std::string> whole;
    for (const std::string& printed : Lines()) {
        EXPECT_EQ(printed.find("keeps changing"), std::string::npos) << printed;
        // Only a finished line ends in " ends" and the closing quote, so a partly typed text that
        // was printed is passed over here. The cut at the first quote drops the time and the path.
        if (printed.ends_with(" ends\""))
            whole.push_back(printed.substr(printed.find("\"")));
    }
    ASSERT_EQ(whole.size(), static_cast<size_t>(lines));
    EXPECT_EQ(whole.front(), "\"line 0 ends\"");
    EXPECT_EQ(whole.back(), "\"line " + std::to_string(lines - 1) + " ends\"");
    // A line cut short by the next one is printed as far as it came, before the next.
    content->SetText("cut");
    // "cut sh" continues "cut", so it is still the same line being typed; "next" does not, which
    // ends it. No frame runs and the clock stands still in between, so the change of text alone
    // must bring out "cut sh".
    content->SetText("cut sh");
    content->SetText("next");
    const std::vector<std::string> after = Lines();
    ASSERT_GE(after.size(), 2u);
    EXPECT_NE(after[after.size() - 2].find("\"cut sh\""), std::string::npos) << after[after.size() - 2];
    EXPECT_NE(after.back().find("\"next\""), std::string::npos) << after.back();
}

TEST_F(TranscriptTest, ServerCallsAndRequestsShowPathsAndResultsNeverSecrets) {
    // A client of its own, so the count of requests in flight and the two watchers' counts hold
    // only this test's request.
    engine::HttpClient http;
    // A watcher set before the transcript keeps hearing the requests.
    int sentBefore = 0;
    int doneBefore = 0;
    http.SetObserver({[&](const engine::HttpRequest&) { ++sentBefore; },
                      [&](const engine::HttpRequest&) { ++doneBefore; }});
    transcript_.Attach(http);
    using O = ServerCallResult::Outcome;
    // The outcome picks the words, and the code is shown only where the server gave one:
    // CopyFailed with code 1 reads "result 1, copy stopped", while TransportError leaves its 0
    // out.
    const std::pair<ServerCallResult, const char*> results[] = {
        {{O::Success, 1, {}}, "result 1"},
        {{O::Failure, -4, {}}, "result -4"},
        {{O::CopyFailed, 1, {}}, "result 1, copy stopped"},
        {{O::TransportError, 0, {}}, "transport error"},
        {{O::TimestampRefused, 0, {}}, "request time refused"},
        {{O::Unreadable, 0, {}}, "reply unreadable"},
    };
    ServerCall call("LoginDataManager", "api/LoginPage/CheckPlayerLoginEX");
    call.form["userPw"] = "SECRET-PASSWORD";
    // Calls the hook that Attach has set directly, so the lines are checked without any server
    // call being made. The password is in the call's form, where a careless line could pick it up.
    for (const auto& [result, text] : results)
        ServerCallHooks::Ins().ended(call, result);

    // A closed port: the request and its transport error; neither the query nor the body shows.
    engine::HttpRequestPtr request =
        http.Post("http://127.0.0.1:1/api/Start/GetClientVersionNewEX?token=SECRET-TOKEN", "SECRET-BODY");
    // The request counts as in flight from the moment it is posted, before the client has been
    // polled.
    EXPECT_EQ(transcript_.requestsInFlight(), 1);
    // The request only moves on while the client is polled. The limit of 20,000 rounds, with waits
    // of one millisecond, makes a request that never ends fail the test instead of hanging it.
    for (int i = 0; i < 20000 && !request->isDone(); ++i) {
        http.Poll();
        http.Wait(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(transcript_.requestsInFlight(), 0);
    transcript_.Detach();
    // The hooks are shared by the whole process; one left behind would call into this test's
    // transcript after it is gone.
    EXPECT_FALSE(ServerCallHooks::Ins().ended);

    const std::vector<std::string> lines = Lines();
    // Six calls, one request and one reply.
    ASSERT_EQ(lines.size(), 8u) << out_.str();
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i],
                  std::string("[    0.000] call api/LoginPage/CheckPlayerLoginEX: ") + results[i].second);
    }
    EXPECT_EQ(lines[6], "[    0.000] request POST api/Start/GetClientVersionNewEX");
    // Compares only the start of the line: rfind with position 0 gives 0 just when the line begins
    // with this text. What follows the bracket is the transport's own wording, which the test
    // leaves open.
    EXPECT_EQ(lines[7].rfind("[    0.000] reply api/Start/GetClientVersionNewEX: transport error (", 0), 0u)
        << lines[7];
    // The password, the token in the query and the body all begin with "SECRET", so one search
    // over the whole output covers the three.
    EXPECT_EQ(out_.str().find("SECRET"), std::string::npos);
    EXPECT_EQ(sentBefore, 1);
    EXPECT_EQ(doneBefore, 1);
}

TEST_F(TranscriptTest, SceneSwitchesAndDetachPutsBackTheHooks) {
    int before = 0;
    // Setting the hook hands back the one it replaces. It is kept and put back at the end, because
    // the hook is static and would otherwise go on counting into a local variable of a finished
    // test.
    UILabel::TextChanged previous =
        UILabel::SetTextChangedHook([&before](UILabel&, const std::string&) { ++before; });
    transcript_.Attach();
    transcript_.AfterFrame();
    EXPECT_EQ(out_.str(), "") << "the scene at the start is not a switch";
    now_ = 2;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("StartScene"));
    // Two frames after one switch: the second must not print the scene again.
    transcript_.AfterFrame();
    transcript_.AfterFrame();
    EXPECT_EQ(out_.str(), "[    2.000] scene StartScene\n");
    transcript_.Detach();
    // The scene switch took the fixture's objects with it.
    GameObject::Create("After")->AddComponent<UILabel>()->SetText("x");
    // The label made after Detach reaches the hook that was there before Attach, and the
    // transcript, no longer listening, prints nothing for it.
    EXPECT_EQ(before, 1);
    UILabel::SetTextChangedHook(std::move(previous));
}

TEST(TranscriptPaths, UrlPathKeepsOnlyThePath) {
    // Scheme, host and port are cut off in front and the query and fragment behind. A URL with a
    // host alone gives an empty path, and one without a scheme is taken as a path already.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:20080/api/Start/GetClientVersionNewEX", "api/Start/GetClientVersionNewEX"},
        {"http://127.0.0.1:20080/content/DownloadContents/TQ_LocalDB.sqlite?v=3#x",
         "content/DownloadContents/TQ_LocalDB.sqlite"},
        {"https://example.com", ""},
        {"api/Test/EncrypteAPI_Test", "api/Test/EncrypteAPI_Test"},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(Transcript::UrlPath(url), path) << url;
    // A name taken for a popup's gets the popup line with its texts instead of the plain template
    // line. The assets spell such names in several ways, so both lists guard the rule: a wider
    // match must still refuse the names below.
    for (const char* name :
         {"PF_PopUp_Message", "NoticeMaintenance", "PopUpNoticeCtr", "pf_popup_x", "PF_GameStop_Maintenance",
          "PF_GameStop_NewVersionArrive", "pfCommonPopup_gameExit", "pf_Guild_YesNo_Pop",
          "PF_ContensOpneConditionPopup"}) {
        EXPECT_TRUE(Transcript::IsPopupName(name)) << name;
    }
    for (const char* name :
         {"PF_Loading", "PF_Nickname", "pf_SceneManagerRoot", "PF_RewardItem", "PF_UnitCard_H"}) {
        EXPECT_FALSE(Transcript::IsPopupName(name)) << name;
    }
}

// Adds a played clock to the transcript's fixture, for step queues, until targets and path
// lookups, which need the same small tree.
class PressTest : public TranscriptTest {
  protected:
    struct Told {
        double at;
        std::string line;
    };

    // Frames of the clock from `now_` until `until`, each followed by a poll of the steps, as the
    // client's loop makes them; what the steps told, with the time.
    std::vector<Told> Play(PressQueue& steps, double until) {
        // `until` is a time on the clock and not a length: Play(steps, 1.2) after Play(steps, 1.0)
        // runs 0.2 seconds. The queue's onLine writes into this local list, so it is cleared
        // before the list is handed back.
        std::vector<Told> told;
        steps.onLine = [&](std::string_view kind, const std::string& detail) {
            told.push_back({now_, std::string(kind) + (detail.empty() ? "" : " " + detail)});
        };
        // now_ is a sum of many small steps and may land a hair below `until`; the margin keeps
        // that rounding from adding a frame.
        while (now_ < until - 1e-9) {
            Step();
            now_ += kStep;
            steps.Poll(now_);
        }
        steps.onLine = nullptr;
        return told;
    }

    static std::vector<std::string> LinesOf(const std::vector<Told>& told) {
        std::vector<std::string> lines;
        for (const Told& t : told)
            lines.push_back(t.line);
        return lines;
    }
};

TEST_F(PressTest, PressesInOrderOnceEachObjectIsActiveAndSettled) {
    GameObject* login = GameObject::Create("login", center_->transform());
    // The button itself is active but its parent is not, so the queue has to look at whether the
    // object is active in the tree, not at its own flag.
    login->SetActive(false);
    std::vector<std::string> clicks;
    auto* start = GameObject::Create("buttonGameStart", login->transform())->AddComponent<engine::UIButton>();
    engine::EventDelegate::Add(start->onClick, [&clicks] { clicks.push_back("start"); });
    auto* off = GameObject::Create("buttonOff", center_->transform())->AddComponent<engine::UIButton>();
    engine::EventDelegate::Add(off->onClick, [&clicks] { clicks.push_back("off"); });
    // A disabled button stays visible and active, which tests a second reason to wait.
    off->SetEnabled(false);
    GameObject* plain = GameObject::Create("Terms", center_->transform());
    engine::UIEventListener::Get(plain)->onClick = [&clicks](GameObject*) { clicks.push_back("terms"); };

    // The second argument is the settle time in seconds: an object has to be ready that long
    // before it is pressed.
    PressQueue presses({"UI Root/AnchorCenter/login/buttonGameStart", "UI Root/AnchorCenter/Terms",
                        "UI Root/AnchorCenter/buttonOff"},
                       0.25);
    EXPECT_TRUE(Play(presses, 1.0).empty()) << "inactive";
    login->SetActive(true);
    // The parent was shown at 1.0, so 1.2 is still short of the 0.25 seconds and the press is due
    // at 1.25.
    std::vector<Told> told = Play(presses, 1.2);
    EXPECT_TRUE(told.empty()) << "just shown";
    told = Play(presses, 1.4);
    ASSERT_EQ(LinesOf(told), std::vector<std::string>{"press UI Root/AnchorCenter/login/buttonGameStart"});
    EXPECT_GE(told[0].at, 1.25 - 1e-9);
    EXPECT_LT(told[0].at, 1.25 + 3 * kStep) << "pressed once settled";
    EXPECT_EQ(clicks, std::vector<std::string>{"start"}) << "the finger is down a frame, then up";
    EXPECT_EQ(presses.pending(), "UI Root/AnchorCenter/Terms");
    told = Play(presses, 2.0);
    ASSERT_EQ(LinesOf(told), std::vector<std::string>{"press UI Root/AnchorCenter/Terms"});
    // Terms has been active from the start, yet it is pressed no earlier than 1.5: its settle time
    // begins with its turn in the queue, not when it appeared.
    EXPECT_GE(told[0].at, 1.25 + 0.25) << "each press settles on its own";
    // Eight seconds pass without the queue giving up on the button or skipping it.
    told = Play(presses, 10);
    EXPECT_TRUE(told.empty()) << "a disabled button waits";
    off->SetEnabled(true);
    told = Play(presses, 11);
    EXPECT_EQ(LinesOf(told), std::vector<std::string>{"press UI Root/AnchorCenter/buttonOff"});
    EXPECT_EQ(presses.pending(), "");
    EXPECT_TRUE(Play(presses, 12).empty());
    EXPECT_EQ(clicks, (std::vector<std::string>{"start", "terms", "off"}));
}

TEST_F(PressTest, WaitsHoldTheStepsAfterThemAndTypingGoesToTheFieldPressedBefore) {
    GameObject* field = GameObject::Create("Name", center_->transform());
    auto* input = field->AddComponent<engine::UIInput>();
    input->label = GameObject::Create("Label", field->transform());
    input->label->AddComponent<UILabel>();
    GameObject* panel = GameObject::Create("panel", center_->transform());
    panel->SetActive(false);
    std::vector<std::string> clicks;
    auto* ok = GameObject::Create("ok", center_->transform())->AddComponent<engine::UIButton>();
    engine::EventDelegate::Add(ok->onClick, [&clicks] { clicks.push_back("ok"); });

    using K = RunStep::Kind;
    // Only a wait carries a target, whose last field here is the text that pending() and the
    // "reached" line show; a press keeps its path in the step's text and a typing step the words
    // to type.
    PressQueue steps(
        {{K::Press, "UI Root/AnchorCenter/Name", std::nullopt},
         {K::Type, "Tester", std::nullopt},
         {K::Wait, "", UntilTarget{UntilTarget::Kind::Object, "UI Root/AnchorCenter/panel", "object:panel"}},
         {K::Press, "UI Root/AnchorCenter/ok", std::nullopt}},
        0.25);
    std::vector<Told> told = Play(steps, 0.3);
    EXPECT_EQ(LinesOf(told), std::vector<std::string>{"press UI Root/AnchorCenter/Name"});
    EXPECT_TRUE(input->isSelected()) << "the press selects the field";
    EXPECT_EQ(steps.pending(), "Tester") << "a player types a moment later";
    told = Play(steps, 1.0);
    EXPECT_EQ(LinesOf(told), std::vector<std::string>{"type \"Tester\""});
    EXPECT_EQ(input->value(), "Tester");
    EXPECT_TRUE(steps.pendingIsWait());
    EXPECT_EQ(steps.pending(), "object:panel");
    // The ok button has been active all along, so only the wait in front of it can be holding it
    // back.
    EXPECT_TRUE(Play(steps, 5).empty()) << "the ok button waits behind the wait";
    EXPECT_TRUE(clicks.empty());
    panel->SetActive(true);
    // The wait is passed within 0.2 seconds, and the press of ok, which needs 0.25 more, has to
    // fall into the next stretch.
    told = Play(steps, 5.2);
    EXPECT_EQ(LinesOf(told), std::vector<std::string>{"reached object:panel"})
        << "passing the wait starts the next step's settle time";
    told = Play(steps, 5.6);
    EXPECT_EQ(LinesOf(told), std::vector<std::string>{"press UI Root/AnchorCenter/ok"});
    EXPECT_EQ(steps.pending(), "");
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(PressTest, ATouchNobodyListensToYetWaitsUntilTheScreenBindsIt) {
    // A reward popup shows its background at once and binds its touch once the rewards are shown.
    GameObject* background = GameObject::Create("BlackBG", center_->transform());
    // Get puts the listener on the object but leaves onClick empty: the object is active and has a
    // listener, yet a press would have no effect.
    engine::UIEventListener* listener = engine::UIEventListener::Get(background);
    PressQueue steps({"UI Root/AnchorCenter/BlackBG"}, 0.25);
    // Three seconds is far beyond the settle time, so it is the missing handler that holds the
    // press.
    EXPECT_TRUE(Play(steps, 3).empty()) << "nothing listens yet";
    int closed = 0;
    listener->onClick = [&closed](GameObject*) { ++closed; };
    EXPECT_EQ(LinesOf(Play(steps, 3.4)), std::vector<std::string>{"press UI Root/AnchorCenter/BlackBG"});
    EXPECT_EQ(closed, 1);
}

TEST_F(PressTest, UntilTargetsHoldForTheSceneOrAnActiveObject) {
    GameObject* login = GameObject::Create("login", center_->transform());
    login->SetActive(false);
    const UntilTarget object{UntilTarget::Kind::Object, "UI Root/AnchorCenter/login", "state:login"};
    const UntilTarget scene{UntilTarget::Kind::Scene, "StartScene", "scene:StartScene"};
    EXPECT_FALSE(UntilReached(object));
    login->SetActive(true);
    EXPECT_TRUE(UntilReached(object));
    EXPECT_FALSE(UntilReached({UntilTarget::Kind::Object, "UI Root/AnchorCenter/nothing", ""}));
    // Hidden holds while no object at the path is active: none there, or an inactive one.
    const UntilTarget gone{UntilTarget::Kind::Hidden, "UI Root/AnchorCenter/login", "hidden:login"};
    EXPECT_FALSE(UntilReached(gone));
    EXPECT_TRUE(UntilReached({UntilTarget::Kind::Hidden, "UI Root/AnchorCenter/nothing", ""}));
    login->SetActive(false);
    EXPECT_TRUE(UntilReached(gone));
    login->SetActive(true);
    EXPECT_FALSE(UntilReached(scene));
    // The load is only asked for here. The target must not hold until the frames below have
    // carried out the switch, or a run would go on in the old scene.
    engine().scenes().LoadSceneAsync("StartScene");
    EXPECT_FALSE(UntilReached(scene));
    Step(2);
    EXPECT_TRUE(UntilReached(scene));
}

// A label target holds only while the label is shown with that very text: a message popup at the
// same path with another text (a refusal, say) is not it.
TEST_F(PressTest, ALabelTargetHoldsForItsTextOnAShownLabel) {
    GameObject* message = GameObject::Create("lb_message", center_->transform());
    engine::UILabel* label = message->AddComponent<engine::UILabel>();
    // The fourth field is the text to match; the third, the target as written, plays no part in
    // whether it is reached.
    const UntilTarget sold{UntilTarget::Kind::Label, "UI Root/AnchorCenter/lb_message", "", "sold"};
    label->SetText("refused");
    EXPECT_FALSE(UntilReached(sold));
    label->SetText("sold");
    EXPECT_TRUE(UntilReached(sold));
    // The text is still "sold", so only the label being hidden makes the target fail.
    message->SetActive(false);
    EXPECT_FALSE(UntilReached(sold));
    message->SetActive(true);
    GameObject::Create("plain", center_->transform());
    EXPECT_FALSE(UntilReached({UntilTarget::Kind::Label, "UI Root/AnchorCenter/plain", "", "sold"}))
        << "no label there";
}

// A clip target holds while the skeleton at the path is shown playing that clip on its first track.
TEST_F(PressTest, AClipTargetHoldsWhileTheShownSkeletonPlaysIt) {
    std::string error;
    // The smallest skeleton the test needs: one bone and two clips, so that a target can be told
    // apart by the clip's name.
    auto data = engine::SkeletonData::Parse(
        R"({"bones": [{"name": "root"}], "animations": [{"name": "clumsy", "duration": 1}, {"name": "serious", "duration": 1}]})",
        "bird_target", &error);
    ASSERT_NE(data, nullptr) << error;
    GameObject* bird = GameObject::Create("bird", center_->transform());
    auto* skeleton = bird->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    // The first argument is the track the target looks at, and the last makes the clip loop, so it
    // does not run out during the test.
    skeleton->SetAnimation(0, "clumsy", true);
    const UntilTarget serious{UntilTarget::Kind::Clip, "UI Root/AnchorCenter/bird", "", "serious"};
    EXPECT_FALSE(UntilReached(serious));
    skeleton->SetAnimation(0, "serious", true);
    EXPECT_TRUE(UntilReached(serious));
    bird->SetActive(false);
    EXPECT_FALSE(UntilReached(serious)) << "not shown";
    bird->SetActive(true);
    GameObject::Create("plain", center_->transform());
    EXPECT_FALSE(UntilReached({UntilTarget::Kind::Clip, "UI Root/AnchorCenter/plain", "", "serious"}))
        << "no skeleton there";
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// A lookup keeps what it found while that stands at the path, and finds what comes there later.
TEST_F(PressTest, APathLookupFollowsTheTree) {
    PathLookup lookup("UI Root/AnchorCenter/panel/ok");
    EXPECT_EQ(lookup.Find(), nullptr);
    GameObject* panel = GameObject::Create("panel", center_->transform());
    EXPECT_EQ(lookup.Find(), nullptr);
    GameObject* ok = GameObject::Create("ok", panel->transform());
    EXPECT_EQ(lookup.Find(), ok) << "made later";
    // A change elsewhere in the tree must not make the lookup lose what it holds.
    GameObject::Create("other", center_->transform());
    EXPECT_EQ(lookup.Find(), ok);
    // Renaming leaves the object alive and in its place, so a lookup that only checked whether its
    // object still exists would wrongly keep it.
    ok->SetName("cancel");
    EXPECT_EQ(lookup.Find(), nullptr) << "renamed away";
    ok->SetName("ok");
    EXPECT_EQ(lookup.Find(), ok) << "renamed back, with no other change to the tree";
    GameObject* elsewhere = GameObject::Create("elsewhere", center_->transform());
    ok->transform()->SetParent(elsewhere->transform());
    EXPECT_EQ(lookup.Find(), nullptr) << "moved away";
    ok->transform()->SetParent(panel->transform());
    EXPECT_EQ(lookup.Find(), ok) << "moved back";
    // The parent is destroyed, not the object that was found; after the frame the lookup must not
    // hand out a pointer to an object that went with it.
    engine::Object::Destroy(panel);
    Step();
    EXPECT_EQ(lookup.Find(), nullptr) << "destroyed";
    GameObject* again =
        GameObject::Create("ok", GameObject::Create("panel", center_->transform())->transform());
    EXPECT_EQ(lookup.Find(), again) << "made again";
}

TEST_F(PressTest, ACountAfterANameIsTheNthSiblingOfThatName) {
    GameObject* grid = GameObject::Create("Grid", center_->transform());
    GameObject* items[3];
    for (GameObject*& item : items) {
        item = GameObject::Create("Item(Clone)", grid->transform());
        GameObject::Create("Label", item->transform());
    }
    GameObject* hashed = GameObject::Create("Tab#x", grid->transform());
    // Two roots of one name: the count works at the top of the tree as well as below a parent.
    GameObject* popups[2] = {GameObject::Create("Popup"), GameObject::Create("Popup")};
    struct Case {
        const char* path;
        GameObject* found;
    };
    // The count starts at 1 and covers only siblings of the same name; a name without one means
    // the first. "Item(Clone)#3/Label" goes to the third item and then to its child, and "#4"
    // finds nothing among three. A path may also start below the root, as "Grid/Item(Clone)#2"
    // does.
    const Case cases[] = {
        {"UI Root/AnchorCenter/Grid/Item(Clone)", items[0]},
        {"UI Root/AnchorCenter/Grid/Item(Clone)#1", items[0]},
        {"UI Root/AnchorCenter/Grid/Item(Clone)#2", items[1]},
        {"UI Root/AnchorCenter/Grid/Item(Clone)#3/Label", items[2]->transform()->GetChild(0)->gameObject()},
        {"UI Root/AnchorCenter/Grid/Item(Clone)#4", nullptr},
        {"UI Root/AnchorCenter/Grid/Item(Clone)#0", nullptr},  // no such count: the name as written
        {"UI Root/AnchorCenter/Grid/Tab#x", hashed},           // a "#" without a count is the name's
        {"Grid/Item(Clone)#2", items[1]},
        {"Popup#2", popups[1]},
        {"Popup#3", nullptr},
    };
    // The single search and the lookup that keeps its result must agree on each path.
    for (const Case& c : cases) {
        EXPECT_EQ(FindByPath(c.path), c.found) << c.path;
        PathLookup lookup(c.path);
        EXPECT_EQ(lookup.Find(), c.found) << c.path;
    }
    // The count is of the copies there now: one that goes makes room for the next.
    PathLookup second("UI Root/AnchorCenter/Grid/Item(Clone)#2");
    EXPECT_EQ(second.Find(), items[1]);
    // Destroying the first item moves the others up: the second of the name is now items[2], at
    // once and not only after the frame that removes the object.
    engine::Object::Destroy(items[0]);
    EXPECT_EQ(second.Find(), items[2]) << "one on its way out is not counted";
    Step();
    EXPECT_EQ(second.Find(), items[2]);
}

TEST_F(PressTest, PathsNameTheUiRootBelowAHolderAndWatchedObjectsShowAndHide) {
    // A second "UI Root", this time below a holder and with its own "AnchorCenter", so the same
    // path can start in two places.
    GameObject* holder = GameObject::Create("Start");
    GameObject* inner = GameObject::Create("UI Root", holder->transform());
    GameObject* login =
        GameObject::Create("login", GameObject::Create("AnchorCenter", inner->transform())->transform());
    login->SetActive(false);
    struct Case {
        const char* path;
        GameObject* found;
    };
    // The root wins where both match, but its AnchorCenter has no "login", so that path has to go
    // on to the one below the holder instead of stopping at the first start that fits.
    const Case cases[] = {
        {"UI Root/AnchorCenter", center_},  // a root of that name comes first
        {"UI Root/AnchorCenter/login", login},
        {"Start/UI Root/AnchorCenter/login", login},
        {"AnchorCenter/login", login},
        {"UI Root/AnchorCenter/nothing", nullptr},
        {"Nowhere", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindByPath(c.path), c.found) << c.path;

    transcript_.Attach();
    transcript_.Watch("UI Root/AnchorCenter/login");
    // The first frame only takes in that the object is hidden and prints nothing; after that a
    // line comes for a change, and the repeated frame at 3 adds none.
    transcript_.AfterFrame();
    now_ = 3;
    login->SetActive(true);
    transcript_.AfterFrame();
    transcript_.AfterFrame();
    now_ = 4;
    login->SetActive(false);
    transcript_.AfterFrame();
    EXPECT_EQ(out_.str(),
              "[    3.000] shown UI Root/AnchorCenter/login\n"
              "[    4.000] hidden UI Root/AnchorCenter/login\n");
    EXPECT_EQ(activity_, 2);
}

}  // namespace
}  // namespace client
