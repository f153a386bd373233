// The terms agreement, the permission page and the system permission request, on the start scene's
// own subtrees of those screens.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/startup/PermissionCtr.h"
#include "app/startup/PermissionsRationaleDialog.h"
#include "app/startup/StartScreenClasses.h"
#include "app/startup/StartupClasses.h"
#include "app/startup/TermsCtr.h"
#include "data/NotificationManager.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Runs the terms, permission page and permission request screens by themselves, each cut out of
// the start scene's JSON and placed under a bare anchor object. A test gets a screen from the
// scene data, hands its controller a callback through init, touches parts by their path, then
// checks flags, sprites, stored settings and the callback count. The played sounds and the local
// device's focus, answers and quits are recorded, so the tests can read them back. Stored settings
// and services outlive a single case, so they are cleared wherever a case depends on a fresh
// state.
class StartScreensTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Services::Reset();
        // The system's answer arrives through the frame loop.
        engine::Services::Attach(engine());
        // A stored PrivacyTerm of 1 keeps the terms hidden at init, so a value left by an earlier
        // test would make the terms tests fail.
        PlayerPrefs::Store().DeleteAll();
        RegisterSceneClasses();
        RegisterStartupClasses();
        RegisterStartScreenClasses();
        SceneManager* sm = SceneManager::Ins();
        ASSERT_NE(sm, nullptr);
        // Only the sound's id is kept; the float argument is ignored.
        sm->hooks.playSfx = [this](int id, float) { sounds.push_back(id); };
        anchor = GameObject::Create("AnchorCenter");
    }

    // One screen as the start scene holds it.
    GameObject* Screen(const std::string& name) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/scenes/StartScene.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        const nlohmann::json* found = nullptr;
        // The walk is held in a std::function because the lambda has to call itself by name to go
        // down the children.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            // Nodes without a name compare as an empty string. The walk does not stop at a match,
            // so with duplicate names the last one in depth-first order wins. The pointer leads
            // into the parsed scene, which must stay alive until the template is made.
            if (node.value("name", "") == name)
                found = &node;
            if (auto it = node.find("children"); it != node.end()) {
                for (const auto& child : *it)
                    walk(child);
            }
        };
        for (const auto& root : scene["objects"])
            walk(root);
        // An EXPECT with an explicit return is used because the fatal ASSERT macros only work in
        // functions returning void. Callers get null for an unknown name.
        EXPECT_NE(found, nullptr) << name;
        if (!found)
            return nullptr;
        auto tpl = engine::Template::Parse(*found, name, "StartScene.json");
        GameObject* screen = engine::Instantiate(*tpl, anchor->transform());
        EXPECT_FALSE(screen->activeSelf()) << "hidden until its init";
        return screen;
    }
    // Gives one digit per box in the order Check1 to Check6. For example, "111010" means the marks
    // of boxes 1, 2, 3 and 5 are showing. A mark that cannot be found reads as 0, just like a
    // hidden one.
    static std::string Marks(GameObject* terms) {
        std::string marks;
        for (int box = 1; box <= 6; ++box) {
            GameObject* mark = PartAt(terms, "Check" + std::to_string(box) + "/Sprite");
            marks += mark && mark->activeSelf() ? '1' : '0';
        }
        return marks;
    }
    // The device is looked up at each call instead of being kept, since the permission test resets
    // the services between its cases.
    engine::LocalDevice& Device() { return *engine::Services::Locals().device; }

    GameObject* anchor = nullptr;
    std::vector<int> sounds;
};

TEST_F(StartScreensTest, TermsBoxesFollowTheirFlagsAndTheAllBox) {
    // The flags and marks differ in length because boxes 2 and 3 have no flag of their own: their
    // marks follow the required flag. Check1 alone therefore gives flags "1000" but marks
    // "111000".
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        const char* flags;  // required, promotion, night, all
        const char* marks;  // Check1 .. Check6
    };
    // In the unchecking case, Check1, Check4 and Check5 bring the flags to "1111", with the all
    // flag set by the third click. The second Check4 clears promotion and the all flag but leaves
    // night alone, giving "1010". A further Check6 then fills everything again instead of clearing
    // it.
    const Case cases[] = {
        {"nothing yet", {}, "0000", "000000"},
        {"required lights the two terms", {"Check1"}, "1000", "111000"},
        {"required twice", {"Check1", "Check1"}, "0000", "000000"},
        {"one by one checks all", {"Check1", "Check4", "Check5"}, "1111", "111111"},
        {"unchecking one unchecks all", {"Check1", "Check4", "Check5", "Check4"}, "1010", "111010"},
        {"all after an uncheck checks everything",
         {"Check1", "Check4", "Check5", "Check4", "Check6"},
         "1111",
         "111111"},
        {"all", {"Check6"}, "1111", "111111"},
        {"all twice clears the required box too", {"Check6", "Check6"}, "0000", "000000"},
        {"night only", {"Check5"}, "0010", "000010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        GameObject* terms = Screen("Terms");
        auto* ctr = terms->GetComponent<TermsCtr>();
        ASSERT_NE(ctr, nullptr);
        bool continued = false;
        ctr->init([&] { continued = true; });
        EXPECT_TRUE(terms->activeSelf());
        for (const char* box : c.clicks)
            TouchAt(terms, box);
        // The digits are joined in the same order as the flags column: required, promotion, night,
        // all.
        const std::string flags = std::to_string(ctr->required) + std::to_string(ctr->promotion) +
                                  std::to_string(ctr->nightPromotion) + std::to_string(ctr->all);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(Marks(terms), c.marks);
        // The parentheses build a list of one 922001 per click, so a case without clicks expects
        // no sound at all.
        EXPECT_EQ(sounds, std::vector<int>(c.clicks.size(), 922001));
        // The confirm button's look depends on the required flag alone: the night only case still
        // expects the btn_basic_8 sprite and the grey gradient.
        const bool required = c.flags[0] == '1';
        auto* sprite = PartAt(terms, "buttonConfirm")->GetComponent<engine::UISprite>();
        EXPECT_EQ(sprite->spriteName(), required ? "btn_basic_6" : "btn_basic_8");
        auto* label = PartAt(terms, "buttonConfirm/Label")->GetComponent<engine::UILabel>();
        EXPECT_TRUE(label->applyGradient);
        // Colour channels are stored from 0 to 1, so they are scaled to 255 and compared with a
        // small tolerance for float rounding.
        EXPECT_NEAR(label->gradientBottom.r * 255, required ? 164 : 144, 0.01);
        EXPECT_NEAR(label->gradientBottom.b * 255, required ? 202 : 144, 0.01);
        EXPECT_NEAR(label->gradientTop.g * 255, required ? 255 : 204, 0.01);
        EXPECT_FALSE(continued);
        engine::Object::Destroy(terms);
        Step();
    }
}

TEST_F(StartScreensTest, TermsConfirmStoresTheChoicesAndGoesOn) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        bool confirms;
        int promotion, night;
    };
    const Case cases[] = {
        {"required unchecked does nothing", {"Check4", "Check5"}, false, 0, 0},
        {"required only", {"Check1"}, true, 0, 0},
        {"everything", {"Check6"}, true, 1, 1},
        {"promotion without night", {"Check1", "Check4"}, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A confirming case stores PrivacyTerm as 1, which would keep the next case's terms from
        // showing.
        PlayerPrefs::Store().DeleteAll();
        GameObject* terms = Screen("Terms");
        auto* ctr = terms->GetComponent<TermsCtr>();
        int continued = 0;
        ctr->init([&] { ++continued; });
        for (const char* box : c.clicks)
            TouchAt(terms, box);
        // Drops the box clicks' sounds so that only the confirm button's own sound is counted.
        sounds.clear();
        TouchAt(terms, "buttonConfirm");
        EXPECT_EQ(continued, c.confirms ? 1 : 0);
        EXPECT_EQ(terms->activeSelf(), !c.confirms);
        if (!c.confirms) {
            EXPECT_TRUE(sounds.empty());
            // Checks that the keys are absent, which a stored 0 would not satisfy.
            for (const char* key : {"PrivacyTerm", "PromotionTerm", "NightPromotionTerm", "pushOnOffFlag"}) {
                EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
            }
        } else {
            EXPECT_EQ(sounds, std::vector<int>{922001});
            // The default of -1 tells a missing key from a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt("PrivacyTerm", -1), 1);
            EXPECT_EQ(PlayerPrefs::GetInt("PromotionTerm", -1), c.promotion);
            EXPECT_EQ(PlayerPrefs::GetInt("NightPromotionTerm", -1), c.night);
            // The push flag follows the promotion choice, not the night one: with promotion on and
            // night off it is 1, while the night state is also 1.
            EXPECT_EQ(PlayerPrefs::GetInt("pushOnOffFlag", -1), c.promotion);
            // The night state stores 0 when the night pushes are on.
            EXPECT_EQ(PlayerPrefs::GetInt(PushManager::kNightBtnState, -1), c.night == 1 ? 0 : 1);
        }
        engine::Object::Destroy(terms);
        Step();
    }
}

TEST_F(StartScreensTest, TermsAcceptedBeforeShowNothing) {
    PlayerPrefs::SetInt("PrivacyTerm", 1);
    GameObject* terms = Screen("Terms");
    bool continued = false;
    terms->GetComponent<TermsCtr>()->init([&] { continued = true; });
    EXPECT_FALSE(terms->activeSelf());
    // The callback belongs to the confirm button; init does not call it when the terms were
    // accepted before, so a caller cannot count on it to go on.
    EXPECT_FALSE(continued);
}

TEST_F(StartScreensTest, TermsDetailPanelsOpenFromTheirLinksAndCloseTogether) {
    GameObject* terms = Screen("Terms");
    // An empty callback is enough here because the terms' own confirm button is not touched, only
    // those inside the detail panels.
    terms->GetComponent<TermsCtr>()->init({});
    GameObject* detail1 = PartAt(terms, "Terms_Detail_1");
    GameObject* detail2 = PartAt(terms, "Terms_Detail_2");
    ASSERT_TRUE(detail1 && detail2);
    EXPECT_FALSE(detail1->activeSelf());
    TouchAt(terms, "Check2/Label");
    EXPECT_TRUE(detail1->activeSelf());
    EXPECT_FALSE(detail2->activeSelf());
    TouchAt(terms, "Terms_Detail_1/buttonConfirm");
    EXPECT_FALSE(detail1->activeSelf());
    TouchAt(terms, "Check3/Label");
    EXPECT_TRUE(detail2->activeSelf());
    EXPECT_FALSE(detail1->activeSelf());
    TouchAt(terms, "Terms_Detail_2/buttonConfirm");
    EXPECT_FALSE(detail2->activeSelf());
    // Gives the label's press animation time to end; the scale is then compared exactly, so it
    // must land on 1 and not merely near it.
    RunSeconds(0.5);
    EXPECT_EQ(PartAt(terms, "Check2/Label")->transform()->localScale().x, 1.0f) << "the press bounce settles";
    EXPECT_EQ(terms->GetComponent<TermsCtr>()->required, 0) << "the links check nothing";
}

TEST_F(StartScreensTest, PermissionPageGoesOnAtATouch) {
    GameObject* page = Screen("Permission");
    int continued = 0;
    auto* ctr = page->GetComponent<PermissionCtr>();
    ctr->init([&] { ++continued; });
    EXPECT_TRUE(page->activeSelf());
    TouchAt(page, "LockSprite");
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(page->activeSelf());
    // A second showing binds nothing twice.
    ctr->init([&] { continued += 10; });
    TouchAt(page, "LockSprite");
    // The first touch gave 1 and the second adds 10. A leftover first callback would make it 12,
    // and a button bound twice would make it 21.
    EXPECT_EQ(continued, 11);
}

TEST_F(StartScreensTest, PermissionRequestReadsTheAnswerOnTheReturnToTheForeground) {
    const std::string permission = "android.permission.READ_EXTERNAL_STORAGE";
    struct Case {
        const char* name;
        engine::PermissionAnswer answer;
        // Granted gives 3: one call for the dialog's return plus one for each of the two later
        // returns.
        int continued;  // after the system dialog's own return and two more to the foreground
        bool quits;
    };
    const Case cases[] = {
        {"granted", engine::PermissionAnswer::Granted, 3, false},
        {"refused", engine::PermissionAnswer::Denied, 0, true},
        {"refused for good", engine::PermissionAnswer::DeniedAndDontAskAgain, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Services::Reset();
        // The answer has to be set before init, which is what starts the request.
        Device().SetPermissionAnswer(permission, c.answer);
        GameObject* dialog = Screen("PermissionConfirm");
        auto* ctr = dialog->GetComponent<PermissionsRationaleDialog>();
        int continued = 0;
        ctr->init([&] { ++continued; });
        EXPECT_TRUE(dialog->activeSelf());
        // The request is already on the device's list after init, though the controller's asked
        // flag stays unset until a frame has run.
        EXPECT_EQ(Device().PermissionRequests(), std::vector<std::string>{permission});
        // Focus changes before the request has been made count for nothing.
        Device().SetFocus(false);
        Device().SetFocus(true);
        EXPECT_FALSE(ctr->asked);
        // Neither count can be negative, so a sum of 0 proves that the app has neither gone on nor
        // quit.
        EXPECT_EQ(continued + Device().QuitCount(), 0);
        // The system dialog takes the focus and answers in the first frame.
        Step();
        EXPECT_TRUE(ctr->asked);
        EXPECT_FALSE(Device().HasFocus());
        EXPECT_EQ(continued + Device().QuitCount(), 0) << "nothing until the app comes back";
        // It gives the focus back in the next one, where the answer is read.
        Step();
        EXPECT_TRUE(Device().HasFocus());
        EXPECT_EQ(continued, c.continued > 0 ? 1 : 0);
        // Only whether the app quit is checked, not how often, as later returns to the foreground
        // may ask for it again.
        EXPECT_EQ(Device().QuitCount() > 0, c.quits);
        // Every return after the request reads the answer again, so with a granted permission the
        // callback runs each time and must bear being called repeatedly.
        for (int i = 0; i < 2; ++i) {
            Device().SetFocus(false);
            Device().SetFocus(true);
        }
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(Device().QuitCount() > 0, c.quits);
        EXPECT_TRUE(dialog->activeSelf()) << "the request panel does not hide itself";
        engine::Object::Destroy(dialog);
        Step();
    }
}

}  // namespace
