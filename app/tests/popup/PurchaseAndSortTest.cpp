// The purchase popups' amounts and the go-to-shop question; the sort popup's stored choices.
#include <string>
#include <vector>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/LabelTranslationCtr.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;

namespace {

// The services read the members at each call, so a test sets the amounts by plain assignment,
// before or between popups, without installing the services again.
class PurchaseTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        pm->services.powerCapsule = [this] { return capsules; };
        pm->services.arenaTickets = [this] { return tickets; };
        pm->services.gems = [this] { return gems; };
    }
    int capsules = 0, tickets = 0, gems = 0;
};

TEST_F(PurchaseTest, QuestionsShowTheAmountsBeforeAndAfter) {
    struct Case {
        const char* name;
        bool arena;
        int held, gemsHeld;
        std::string before, after, gemsText;
    };
    // The stamina question adds 80 to what is held: 1234 gives 1,314, with the thousands
    // separated. With nothing held the amount before is left empty, and the one after is 80. The
    // ticket question shows 10 after the purchase whatever is held, so 1234 and 3 both end at 10.
    const Case cases[] = {
        {"stamina 0: empty before", false, 0, 5, "", "80", "5"},
        {"stamina 1234", false, 1234, 12345, "1,234", "1,314", "12,345"},
        {"tickets: always 10 after", true, 1234, 999, "1,234", "10", "999"},
        {"tickets 3", true, 3, 0, "3", "10", "0"},
    };
    for (const Case& c : cases) {
        // The trace names the row in a failure message, as the checks below are shared by all
        // rows.
        SCOPED_TRACE(c.name);
        (c.arena ? tickets : capsules) = c.held;
        gems = c.gemsHeld;
        if (c.arena) {
            pm->PopupBuyArenaTicket({});
        } else {
            pm->PopupBuyAP({});
        }
        GameObject* popup = pm->popupObject;
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextAt(popup, "CommonPopUp/Add_AP/txt_before"), c.before);
        EXPECT_EQ(TextAt(popup, "CommonPopUp/Add_AP/txt_after"), c.after);
        EXPECT_EQ(TextAt(popup, "CommonPopUp/Now_Dia/txt"), c.gemsText);
        // The expected texts are the translation keys themselves, not translated sentences. The
        // stamina text has an 8 in front of its key, set between two colour codes.
        EXPECT_EQ(TextAt(popup, "CommonPopUp/lb_common_message"),
                  c.arena ? "ARENA_TICKET_RECOVERY" : "[8726ff]8[2c3242]FOOD_RECOVERY");
        // The popup must be gone before the next round: a question asked for while another popup
        // is up waits, and popupObject would still be the old one. The step lets the destruction
        // take effect.
        pm->DestroyPopup();
        Step();
    }
}

// The purchase question waits for the popup that is up and shows once it has gone: never over it,
// never leaving it orphaned on screen.
TEST_F(PurchaseTest, QuestionWaitsForTheOpenPopupInsteadOfOrphaningIt) {
    // A Ref turns false once its object is destroyed, so the same variable can show first that the
    // message stays and later that it has gone. A raw pointer could not tell.
    engine::Ref<GameObject> message = pm->displayerPopup_ReadyToTouch("note");
    pm->PopupBuyAP({});
    Step();
    EXPECT_TRUE(message) << "the popup up stays";
    // One child under the top panel shows that the question has not been created behind the
    // message; it is still only a request.
    EXPECT_EQ(sm->topPanel->transform()->childCount(), 1);
    EXPECT_EQ(pm->popupObject.get(), message.get());
    TouchAt(pm->popupObject);
    // Covers both halves of the change: the message plays its close effect and is destroyed, and
    // then the waiting question is created in its place. The child count is therefore one again,
    // not zero.
    Settle();
    EXPECT_FALSE(message);
    EXPECT_EQ(sm->topPanel->transform()->childCount(), 1);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(pm->popupObject->name(), "PF_Buy_AP_Popup(Clone)");
}

TEST_F(PurchaseTest, YesRunsThePurchaseAndCloses_NoBouncesAndCloses) {
    int bought = 0;
    pm->PopupBuyAP([&](GameObject*) { ++bought; });
    TouchAt(pm->popupObject, "CommonPopUp/yes_button");
    // Checked before Settle, because the purchase runs on the tap itself and does not wait for the
    // close effect.
    EXPECT_EQ(bought, 1);
    Settle();
    EXPECT_FALSE(pm->popupObject);

    pm->PopupBuyArenaTicket([&](GameObject*) { ++bought; });
    // Drops the sounds made so far, so that the comparison below sees those of the no button
    // alone.
    sounds.clear();
    TouchAt(pm->popupObject, "CommonPopUp/no_button");
    // The counter stays at the 1 from the first question: no closes the popup without running the
    // action.
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(sounds, std::vector<int>{PopUpManager::CANCEL_BTN});
    Settle();
    EXPECT_FALSE(pm->popupObject);
}

// The amounts before come from the arguments and the amounts after from the services. Here 10 and
// 100 are the old stamina and gems, while 90 and 92 are read from the members, so item1 goes from
// 100 to 92 and item2 from 10 to 90. The services must hold the new amounts before the call.
TEST_F(PurchaseTest, ResultShowsTheGainFromTheRefreshedRecord) {
    capsules = 90;
    gems = 92;
    pm->PopupBuyAPResult(10, 100);
    GameObject* popup = pm->popupObject;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(popup, "CommonPopUp/lb_common_message"), "AP_BUY_RESULT_POPUP_TXT");
    EXPECT_EQ(TextAt(popup, "CommonPopUp/res_panel/item1/before_txt"), "100COMMON_PCS");
    EXPECT_EQ(TextAt(popup, "CommonPopUp/res_panel/item1/after_txt"), "92COMMON_PCS");
    EXPECT_EQ(TextAt(popup, "CommonPopUp/res_panel/item2/before_txt"), "10COMMON_PCS");
    EXPECT_EQ(TextAt(popup, "CommonPopUp/res_panel/item2/after_txt"), "90COMMON_PCS");
    TouchAt(popup, "CommonPopUp/button");
    Settle();
    EXPECT_FALSE(pm->popupObject);
}

// Lack of gems or gold: the question by kind, and what yes opens.
TEST_F(PurchaseTest, GoToShopQuestionByKind) {
    struct Case {
        const char* name;
        int kind;
        bool shopOpen;
        std::string text;
        std::vector<std::string> calls;
    };
    // Kinds 1 and 7 lead to tab 21, kind 3 to tab 22 and kind 4 to tab 11. With the shop already
    // open, kind 1 switches its tab instead of opening it again, and kind 4 does neither. The chat
    // is closed in every row, after the shop call where there is one, since the lists are compared
    // in order.
    const Case cases[] = {
        {"gems, no shop", 1, false, "SB_NOT_ENOUGH_GEM", {"open 21", "chat"}},
        {"gems, shop open: switch tab", 1, true, "SB_NOT_ENOUGH_GEM", {"tab 21", "chat"}},
        {"gold", 3, false, "POPUP_MOVE_GOLD_SHOP", {"open 22", "chat"}},
        {"cavalier, shop open: nothing", 4, true, "POPUP_MOVE_CAVALIER_SHOP", {"chat"}},
        {"cavalier", 4, false, "POPUP_MOVE_CAVALIER_SHOP", {"open 11", "chat"}},
        {"pay gems", 7, false, "PAY_DIA_TO_LACK_BUY_QUESTION", {"open 21", "chat"}},
        {"unknown kind: template text", 9, false, "", {"chat"}},
    };
    sm->s_currentScene = SceneManager::S_MAIN_SCENE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector is new in each round, so the hooks that hold a reference to it are installed
        // again each time.
        std::vector<std::string> calls;
        pm->services.shopOpen = [&] { return c.shopOpen; };
        pm->services.shopSetFirstTab = [&](int tab) { calls.push_back("tab " + std::to_string(tab)); };
        pm->services.openShop = [&](int tab) { calls.push_back("open " + std::to_string(tab)); };
        pm->services.closeChatting = [&] { calls.push_back("chat"); };
        pm->Move_Go_Shop_Qustion(c.kind);
        ASSERT_TRUE(pm->popupObject);
        EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), c.text);
        TouchAt(pm->popupObject, "CommonPopUp/yes_button");
        // Compared before Settle: yes makes its calls at the tap, and the popup goes afterwards.
        EXPECT_EQ(calls, c.calls);
        Settle();
        EXPECT_FALSE(pm->popupObject);
    }
}

TEST_F(PurchaseTest, GoToShopInMyRoomClosesTheBoardWindow) {
    // The board is asked about and closed in this scene. The hook reports it as open, and yes must
    // then call the close hook.
    sm->s_currentScene = SceneManager::S_MYROOM_SCENE;
    bool closed = false;
    pm->services.myRoomBoardOpen = [] { return true; };
    pm->services.myRoomBoardClose = [&] { closed = true; };
    pm->Move_Go_Shop_Qustion(5);
    TouchAt(pm->popupObject, "CommonPopUp/yes_button");
    EXPECT_TRUE(closed);
}

// One popup is created for each test and set up again by every InitPopup. Rounds within a test
// thus share the object, and what an earlier round chose must not show through except by way of
// the stored values.
class SortPopupTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        popup = engine::InstantiateResource("Prefab/PopUp/PF_Sort_Popup");
        ASSERT_NE(popup, nullptr);
        ctr = popup->GetComponent<PF_Sort_Popup_Ctr>();
        ASSERT_NE(ctr, nullptr);
    }
    // The popup learns which list it serves from these two scene manager fields, not from an
    // argument, so this has to be called before InitPopup.
    void UseList(SortListKind kind) {
        sm->listTopState = static_cast<int>(kind);
        sm->listBottomState = static_cast<int>(kind);
    }
    std::string Sprite(const char* path) {
        return PartAt(popup, path)->GetComponent<engine::UISprite>()->spriteName();
    }
    GameObject* popup = nullptr;
    PF_Sort_Popup_Ctr* ctr = nullptr;
};

TEST_F(SortPopupTest, FirstVisitDefaults) {
    struct Case {
        SortListKind kind;
        int key, order;
    };
    // The supply list starts at key 1 and order 1, the other two at 0 and 0. Nothing has been
    // stored when each list is first opened, so these are the defaults and not earlier choices.
    for (Case c : {Case{SortListKind::Sortsupplylist, 1, 1}, Case{SortListKind::SortcardinvenList, 0, 0},
                   Case{SortListKind::Sortraiddeck, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        UseList(c.kind);
        ctr->InitPopup(SortPopupKind::CHAR, {});
        EXPECT_EQ(ctr->topIndex, c.key);
        EXPECT_EQ(ctr->bottomIndex, c.order);
        EXPECT_EQ(ctr->topCount, 6);
    }
}

TEST_F(SortPopupTest, ChoicesAreStoredPerListAtTheClick) {
    struct Case {
        SortListKind kind;
        const char* topKey;  // nullptr: nothing stored
        const char* bottomKey;
    };
    // The supply list's keys are "TopSortsupply" and "BottomSortsupply", shorter than its
    // enumerator, so a key cannot be derived from the enumerator's name. The raid deck list stores
    // nothing.
    const Case cases[] = {
        {SortListKind::Sortguildgvedeck, "TopSortguildgvedeck", "BottomSortguildgvedeck"},
        {SortListKind::Sortsupplylist, "TopSortsupply", "BottomSortsupply"},
        {SortListKind::Sortinventorylist, "TopSortinventorylist", "BottomSortinventorylist"},
        {SortListKind::Sortraiddeck, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        UseList(c.kind);
        std::vector<std::pair<int, int>> confirmed;
        ctr->InitPopup(SortPopupKind::CHAR, [&](int k, int o) { confirmed.emplace_back(k, o); });
        ctr->OpenPopup();
        // The number in the part's name is the index that gets stored: Item3 gives key 3 and
        // Order1 gives order 1. No confirm is needed for that.
        TouchAt(popup, "BG/Top/Item3");
        TouchAt(popup, "BG/Bottom/Order1");
        EXPECT_EQ(Sprite("BG/Top/Item3/Sprite"), "on");
        // Closing without confirming: the list is not told, the choice stays stored.
        TouchAt(popup, "BlackBG");
        EXPECT_TRUE(confirmed.empty());
        EXPECT_FALSE(popup->activeSelf());
        if (c.topKey) {
            // The fallback of -1 is not a valid index, so a missing entry cannot pass for a stored
            // 0 or 1.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(c.topKey, -1), 3);
            EXPECT_EQ(engine::PlayerPrefs::GetInt(c.bottomKey, -1), 1);
        }
        // Setting up again reads the choice back: 3 and 1 for a list that stores it. The raid deck
        // list returns to 0 and 0, although the same rows were clicked a moment ago on the same
        // popup.
        ctr->InitPopup(SortPopupKind::CHAR, [&](int k, int o) { confirmed.emplace_back(k, o); });
        EXPECT_EQ(ctr->topIndex, c.topKey ? 3 : 0);
        EXPECT_EQ(ctr->bottomIndex, c.topKey ? 1 : 0);
        ctr->OpenPopup();
        TouchAt(popup, "BG/Btn");
        // Exactly one call is expected, from this confirm; the earlier closing must have added
        // none. The assertion also guards the access to the first element below.
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0], std::make_pair(ctr->topIndex, ctr->bottomIndex));
    }
}

TEST_F(SortPopupTest, SellModeFallsBackFromTheLockKey) {
    UseList(SortListKind::Sortcardinvenequip);
    ctr->InitPopup(SortPopupKind::EQUIP, {});
    EXPECT_EQ(ctr->topCount, 5);
    ctr->OpenPopup();
    // Item4 is the last of the five rows and its choice is stored at once. The sell form has only
    // rows 0 to 3, so the stored 4 is out of its range: the key falls back to 0 and the fifth row
    // is hidden.
    TouchAt(popup, "BG/Top/Item4");
    EXPECT_EQ(ctr->topIndex, 4);
    ctr->InitPopup(SortPopupKind::EQUIP_SELL, {});
    EXPECT_EQ(ctr->topIndex, 0);
    EXPECT_EQ(ctr->topCount, 4);
    EXPECT_FALSE(PartAt(popup, "BG/Top/Item4")->activeSelf());
}

// The keys the popup's rows leave unmarked are the keywords of their labels' translation components,
// so each showing puts the text of the language then current; the marked ones are translated once.
TEST_F(SortPopupTest, UnmarkedKeysFollowTheLanguageAtEachShowing) {
    UseList(SortListKind::Sortcardinvenequip);
    struct Case {
        SortPopupKind kind;
        std::vector<std::string> keywords;  // "" for a key translated at once
    };
    const Case cases[] = {
        {SortPopupKind::EQUIP, {"", "COMMON_RARE", "EQUIP_ENHANCE", "EVENT_GET", ""}},
        {SortPopupKind::CHAR,
         {"EVENT_GET", "COMMON_LEVEL", "COMMON_RARE", "COMMON_NAME", "COMMON_ATTACK_POWER", ""}},
        {SortPopupKind::CHARSTORY, {"EVENT_GET", "COMMON_LEVEL", "COMMON_NAME", ""}},
        {SortPopupKind::EQUIP_SELL, {"", "COMMON_RARE", "EQUIP_ENHANCE", "EVENT_GET"}},
        {SortPopupKind::DICTIONARY, {"COMMON_RARE", "COMMON_NAME"}},
    };
    // A translation component the popup adds keeps the template's font, whatever the language's is.
    const auto languageFont = LabelTranslationCtr::fontForLanguage;
    // The hook is static and outlives the test, so it was saved above and is put back at the end.
    // Its answer differs from the template's font, which makes a label that wrongly took the
    // language font show up.
    LabelTranslationCtr::fontForLanguage = [] { return std::string("LanguageFont"); };
    for (int i = 0; i < 6; ++i) {
        PartAt(popup, "BG/Top/Item" + std::to_string(i) + "/Label")
            ->GetComponent<engine::UILabel>()
            ->SetFontName("TemplateFont");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ctr->InitPopup(c.kind, {});
        ctr->OpenPopup();
        for (size_t i = 0; i < c.keywords.size(); ++i) {
            // Rows are matched by index: the keyword at position i belongs to the label of the
            // i-th row of that form.
            engine::UILabel* label = ctr->topItemsName[i].get();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->fontName(), "TemplateFont") << i;
            auto* translation = label->gameObject()->GetComponent<LabelTranslationCtr>();
            // A label without the component and one whose component has an empty keyword count as
            // the same here.
            EXPECT_EQ(translation ? translation->keyword : std::string(), c.keywords[i]) << i;
            // Shown again after the text changed (a new language): only the keyword's labels follow.
            label->SetText("before");
            // Hiding and showing the row enables its components again, which is when a translation
            // component writes its text. A label with a keyword then shows the key in place of
            // "before", and one without keeps "before".
            ctr->topItems[i]->SetActive(false);
            ctr->topItems[i]->SetActive(true);
            EXPECT_EQ(label->text(), c.keywords[i].empty() ? "before" : c.keywords[i]) << i;
        }
        // Closes this form before the next one is set up on the same popup and the same labels.
        ctr->OnClickClose(nullptr);
    }
    LabelTranslationCtr::fontForLanguage = languageFont;
}

TEST_F(SortPopupTest, BackKeyClosesWithoutCallingTheList) {
    UseList(SortListKind::SortcardinvenList);
    bool told = false;
    ctr->InitPopup(SortPopupKind::DICTIONARY, [&](int, int) { told = true; });
    ctr->OpenPopup();
    // Guards back() below, which must not be called on an empty list. The last entry is the one
    // the back key would run, and the popup takes it out again as it closes.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(told);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(sm->BackButtonList.empty());
}

}  // namespace
