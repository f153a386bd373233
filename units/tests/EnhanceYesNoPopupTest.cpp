// The enhancement confirm popup with material units: the gold check, the plain request's path, and
// each way the request ends against the development server (accepted, refused, an unknown code, an
// unreadable reply, lost): what is reloaded, what the player reads, whether the popup stays.
#include <memory>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "units/detail/PF_Enhance_YesNo_Pop_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"

namespace {

// Fixture that opens the confirm popup from its prefab template under the scene object and runs
// its request through the hooks set up by unit_server::Connect. Open builds the popup and keeps
// its object, the tests press Yes or No on the component, and PopupGone, Uids and the message text
// show how it ended.
class EnhanceYesNoPopupTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // A copy, taken before Connect, of the one shared hooks instance; TearDown writes it back
        // so that later tests don't inherit this server connection.
        hooks_ = ServerCallHooks::Ins();
        unit_server::Connect(engine());
    }
    void TearDown() override {
        // Requests still out are aborted first, before the hooks change back and the scene is torn
        // down, so that none is left to end against objects that no longer exist.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        CardInvenFixture::TearDown();
    }
    PF_Enhance_YesNo_Pop_Ctr* Open(int cost, int materials) {
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_CardInvenScene/PF_Enhance_YesNo_Pop");
        // ASSERT_TRUE can't be used in a function that returns a value, so this only records the
        // failure; the null returned below stops the caller at its own ASSERT_NE.
        EXPECT_TRUE(shape);
        if (!shape)
            return nullptr;
        engine::GameObject* go = engine::Instantiate(*shape, sm->gameObject()->transform());
        auto* popup = go->GetComponent<PF_Enhance_YesNo_Pop_Ctr>();
        // The development server's player's units 5001 and 5002 are the materials it can use up.
        std::vector<p_unit> list;
        for (int i = 0; i < materials; ++i)
            list.push_back(Own(5001 + i));
        popup->Init_Enhance_YesNo_Pop(list, Own(9), cost);
        popupObject_ = go;
        return popup;
    }
    // A destroyed object can linger until the engine removes it, so one that is merely marked for
    // destruction counts as gone too.
    bool PopupGone() const { return !popupObject_ || popupObject_.get()->destroyPending(); }
    std::vector<int> Uids() const {
        std::vector<int> uids;
        for (const p_unit& unit : units->p_Unit_List)
            uids.push_back(unit.unit_uid);
        return uids;
    }
    ServerCallHooks hooks_;
    engine::Ref<engine::GameObject> popupObject_;
};

TEST_F(EnhanceYesNoPopupTest, ThePathCarriesTheMaterialsWholeAndTheirCount) {
    EXPECT_EQ(PF_Enhance_YesNo_Pop_Ctr::RequestPath(1042, {}), "api/Unit/UnitEnhanceExcute/1042,%5B%5D,0");

    p_unit odd = Own(77);
    // The name holds characters that would split or end a URL path if sent raw: a slash, a
    // question mark, a hash, a backslash, quotes and a space. The check below leaves out the
    // comma, because commas also separate the three arguments.
    odd.name = "a/b,c?#\\ \"q\"";
    odd.get_date = engine::DateTime(2024, 3, 5, 10, 20, 30);
    const auto path = PF_Enhance_YesNo_Pop_Ctr::RequestPath(1042, {odd, Own(78)});
    ASSERT_TRUE(path);
    const std::string args = path->substr(std::string("api/Unit/UnitEnhanceExcute/").size());
    EXPECT_EQ(args.find_first_of("/?#\\\" "), std::string::npos) << "nothing of the text breaks the path";
    ASSERT_EQ(args.substr(0, 5), "1042,");
    ASSERT_EQ(args.substr(args.size() - 2), ",2");
    // Cuts "1042," (5 characters) from the front and ",2" (2 characters) from the end, hence the
    // 7, which leaves only the escaped list.
    std::string text = args.substr(5, args.size() - 7);
    // Read back as the server reads it: unescaped, a list of rows the row reader takes.
    std::string unescaped;
    // "%5B" becomes the character 0x5B, "[": the two hex digits are read, i moves over them and
    // the loop's own step passes the last one. Other characters are copied as they are.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            unescaped += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            unescaped += text[i];
        }
    }
    const nlohmann::json list = nlohmann::json::parse(unescaped);
    ASSERT_EQ(list.size(), 2u);
    const p_unit back(rows::Row(list[0], "p_unit"));
    EXPECT_EQ(back.unit_uid, 77);
    EXPECT_EQ(back.name_tk, odd.name_tk);
    EXPECT_EQ(list[0]["name"], odd.name);
    EXPECT_EQ(back.get_date, odd.get_date);
    EXPECT_EQ(back.attack, odd.attack);
    EXPECT_EQ(back.attribute, odd.attribute);
}

TEST_F(EnhanceYesNoPopupTest, TheGoldCheckRefusesBeforeAnythingIsSent) {
    unit_server::ServeNothing();
    const struct {
        const char* name;
        int gold, cost;
        bool sent;
    } cases[] = {
        {"short by one", 99, 100, false},
        {"exactly enough", 100, 100, true},
        {"a cost of 0 with no gold", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataManager::Ins()->userData->luna = c.gold;
        PF_Enhance_YesNo_Pop_Ctr* popup = Open(c.cost, 1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextAt(popupObject_.get(), "Gold_Label"), std::to_string(c.cost));
        popup->OnClickYes(nullptr);
        // No frame is stepped between the click and these checks, so they show what the click
        // itself decided: 99 gold against 100 closes the popup with a message, 100 against 100
        // leaves it open with the request out.
        EXPECT_EQ(popup->sending(), c.sent);
        EXPECT_EQ(PopupGone(), !c.sent);
        EXPECT_EQ(PopupMessage(), c.sent ? "" : "POPUP_TO_LACK_GOLD");
        ClosePopup();
        // A refused popup is already on its way out, but one whose request is still out must be
        // destroyed here. The Step then gives the engine a frame before the next case opens its
        // own.
        if (!PopupGone())
            engine::Destroy(popupObject_.get());
        Step();
    }
}

TEST_F(EnhanceYesNoPopupTest, EachWayTheRequestEnds) {
    const struct {
        const char* name;
        bool lost;
        const char* scenario;
        bool reloaded;
        bool popupStays;
        std::string message;
    } cases[] = {
        {"accepted", false, "", true, false, "POPUP_SUCCES_ENHANCE"},
        {"refused -1", false, "error", false, false, "POPUP_ERROR"},
        {"an unknown code is no success", false, "material_enhance_unknown_code", false, false,
         "POPUP_ERROR"},
        {"unreadable", false, "material_enhance_unreadable", false, false, "POPUP_ERROR"},
        {"lost", true, "", false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = unit_server::ServeOrLose(c.lost, c.scenario);
        units->p_Unit_List.clear();
        UserDataManager::Ins()->userData->luna = 500;
        PF_Enhance_YesNo_Pop_Ctr* popup = Open(100, 2);
        ASSERT_NE(popup, nullptr);
        // Read after Open and just before the click, so that a difference later comes from the
        // request and not from setting up the materials.
        const std::vector<int> before = Uids();
        popup->OnClickYes(nullptr);
        popup->OnClickYes(nullptr);  // a second Yes while it is out sends nothing more
        popup->OnClickNo(nullptr);   // nor does No close it under the request
        EXPECT_FALSE(PopupGone());
        // PopupGone is asked first on purpose: once the popup's object is destroyed the raw popup
        // pointer must not be used, and the short circuit keeps sending() from being called on it.
        ASSERT_TRUE(StepUntil([&] { return PopupGone() || !popup->sending(); }));
        Step(2);
        EXPECT_EQ(Uids() != before, c.reloaded) << "the owned units reloaded";
        EXPECT_EQ(!PopupGone(), c.popupStays);
        EXPECT_EQ(PopupMessage(), c.message);
        if (c.popupStays) {
            EXPECT_FALSE(popup->sending()) << "Yes may be pressed again";
            engine::Destroy(popupObject_.get());
        }
        ClearPopups();
    }
}

}  // namespace
