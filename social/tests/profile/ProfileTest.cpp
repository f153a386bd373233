// The profile texts' rules, the profile popup's representative change and about-me save, the other
// player's profile lookup, the black list's calls and the player menu, against the development server.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "data/tests/CaseEnd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/Clipboard.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaEventManager.h"
#include "social/chat/ChatClasses.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/PF_BlackCtr.h"
#include "social/chat/PF_ChatCtr.h"
#include "social/mail/MailClasses.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/ProfileClasses.h"
#include "social/profile/ProfileWord.h"
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_OthersProfile_Ctr.h"
#include "social/tests/profile/ProfileCallFixture.h"
#include "units/UnitDataManager.h"

namespace {

using profile::WordKind;

// Each row runs through CleanWord before WordRefusal, so the limits and the sign rules are applied
// to the cleaned text and not to what was typed. An empty optional means the text is accepted;
// otherwise the value is the key of the popup text that tells the player why.
TEST(ProfileWord, EachKindHasOneLimitAndItsSigns) {
    struct Case {
        WordKind kind;
        std::string typed;
        std::optional<std::string> refusal;
    };
    // The character takes three bytes in UTF-8, so this string is 150 bytes long but only 50
    // characters. It passes the limit of 50 and is refused with one more "a", which proves that
    // the limit counts characters and not bytes.
    const std::string hangul50 = [] {
        std::string s;
        for (int i = 0; i < 50; ++i)
            s += "\xea\xb0\x80";  // U+AC00
        return s;
    }();
    // Each limit is tested on both sides: 20 and 21 for the one-word text, 50 and 51 for the
    // about-me text. The row of 50 "b" is 53 characters as typed and 50 once its blanks and line
    // break are cut. The last row holds nothing but blanks, so it cleans to nothing and gets the
    // notice for an empty text instead of a sign refusal.
    const std::vector<Case> cases = {
        {WordKind::OneWord, std::string(20, 'a'), std::nullopt},
        {WordKind::OneWord, std::string(21, 'a'), "POPUP_20_OVER_ONEWORD"},
        {WordKind::OneWord, "hi@there", "POPUP_NOT_INPUT_ONEWORD_SPECIAL"},
        {WordKind::OneWord, "hi-there, ok.", std::nullopt},
        {WordKind::OneWord, "", "POPUP_INPUT_ONEWORD_NOTICE"},
        {WordKind::AboutMe, hangul50, std::nullopt},
        {WordKind::AboutMe, hangul50 + "a", "POPUP_50_OVER_ABOUT_ME"},
        {WordKind::AboutMe, "  " + std::string(50, 'b') + "\n", std::nullopt},         // counted once cleaned
        {WordKind::AboutMe, "odd \xe3\x81\x82]", "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL"},  // kana before "]"
        {WordKind::AboutMe, "odd \xe3\x81\x82 here", std::nullopt},                    // elsewhere it passes
        {WordKind::AboutMe, "a-] and",
         "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL"},  // "-" lies below the range from "."
        {WordKind::AboutMe, "a - b [x] {y}", std::nullopt},
        {WordKind::AboutMe, "smile \xf0\x9f\x98\x80", "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL"},  // U+1F600
        {WordKind::OneWord, "bad \xef\xbf\xbd", "POPUP_NOT_INPUT_ONEWORD_SPECIAL"},         // U+FFFD
        {WordKind::AboutMe, " \n ", "POPUP_INPUT_ABOUT_ME_NOTICE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile::WordRefusal(c.kind, profile::CleanWord(c.typed)), c.refusal) << c.typed;
    }
    // The counter cleans the text too: five characters are typed, and the three that are left are
    // counted.
    EXPECT_EQ(profile::AboutMeCounter(" abc\n"), "3 / 50");
}

// Builds a unit of player 55, the uid that SetUp gives the managers. unit_id and origin_id get the
// same number, and the card pictures the tests expect are that number with "_S" behind it, so the
// origin chosen here decides the expected sprite name.
p_unit Unit(int uid, int origin, UnitAttribute attribute, int branch) {
    p_unit u;
    u.unit_uid = uid;
    u.player_uid = 55;
    u.origin_id = origin;
    u.unit_id = origin;
    u.attribute = attribute;
    u.branch = branch;
    u.rare_type = 3;
    return u;
}

// Gives each test a logged-in player 55 named Alice with six units, and collects the texts of both
// controllers' popups in one list, in the order they were raised. A test can therefore compare the
// whole list to see what the player was told.
class ProfileTest : public ProfileCallFixture {
  protected:
    void SetUp() override {
        ProfileCallFixture::SetUp();
        pf_MyProfile_Ctr::Hooks().touchPopup = [this](const std::string& text) { popups.push_back(text); };
        // The question is recorded first and then answered with yes at once, inside the same call.
        // Its text therefore stands in the list before anything the answer sets off, and no test
        // has to press a confirm button.
        pf_MyProfile_Ctr::Hooks().question = [this](const std::string& text, std::function<void()> yes) {
            popups.push_back(text);
            yes();
        };
        // This uid, the user data's player_uid and the unit manager's hook must all say 55, as the
        // managers each ask for the player separately.
        FriendDataManager::Hooks().playerUid = [] { return 55; };
        FriendDataManager::Hooks().touchPopup = [this](const std::string& text) { popups.push_back(text); };
        users = UserDataManager::Ins();
        users->player_uid = 55;
        // A fresh record with only the name and the id set. Guild and about-me text stay at their
        // defaults, which is why the own profile is expected to show INDEPENDENT and the about-me
        // notice.
        users->userData.emplace();
        users->userData->player_nickName = "Alice";
        users->userData->player_id = 55;
        users->handoff.clear();
        units = UnitDataManager::Ins();
        units->hooks.player_uid = [] { return 55; };
        // The origin is 100100 plus the uid, so a picture can be traced back to its unit: unit 3
        // shows as 100103_S. EARTH is held by 1 and 4, and branch 130202 by 2 and 4, so the two
        // filters overlap in unit 4.
        units->p_Unit_List = {
            Unit(1, 100101, UnitAttribute::EARTH, 130201), Unit(2, 100102, UnitAttribute::WATER, 130202),
            Unit(3, 100103, UnitAttribute::WIND, 130203),  Unit(4, 100104, UnitAttribute::EARTH, 130202),
            Unit(5, 100105, UnitAttribute::WATER, 130201), Unit(6, 100106, UnitAttribute::NEUTRAL, 130201)};
        // The owner comes first, then the five places. Unit 1 is in the first place and so is the
        // representative, 2 to 5 fill the others, and 6 is held but stands in no place. This gives
        // the tests both a pick from outside the set and a pick from within it.
        units->p_Main_Unit = p_main_unit{55, 1, 2, 3, 4, 5, 0};
    }
    // The hooks set in SetUp capture this fixture. They are emptied before it goes away, as a
    // later call through them would otherwise reach a fixture that no longer exists.
    void TearDown() override {
        pf_MyProfile_Ctr::Hooks() = {};
        FriendDataManager::Hooks() = {};
        ProfileCallFixture::TearDown();
    }
    // Makes the popup from its template without calling any fill on it. It returns null when the
    // template cannot be loaded, so callers assert on the result before using it. The caller
    // destroys the popup when it needs another one in the same test.
    pf_MyProfile_Ctr* OwnPopup() {
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/pf_MyProfile");
        if (!shape)
            return nullptr;
        auto* popup = engine::Instantiate(*shape, nullptr)->GetComponent<pf_MyProfile_Ctr>();
        // The popup fills itself after it is made, so one step is taken here and callers can read
        // its labels straight away.
        Step();
        return popup;
    }
    // Both pointers are borrowed from the managers' Ins() in SetUp. The fixture does not own them,
    // and what a test writes through them is overwritten only where SetUp or the test sets it
    // again.
    UserDataManager* users = nullptr;
    UnitDataManager* units = nullptr;
};

TEST_F(ProfileTest, TheOwnProfileShowsThePlayerAndTheSelectorItsUnits) {
    pf_MyProfile_Ctr* popup = OwnPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->filled) << "made without a fill, it shows the own profile";
    EXPECT_EQ(popup->LabelText("Name/Label"), "Alice");
    EXPECT_EQ(popup->LabelText("Guild/Label"), "INDEPENDENT");
    EXPECT_EQ(popup->LabelText("UID/Label"), "ID : 55");
    EXPECT_EQ(popup->LabelText("AboutMe/Label"), "POPUP_INPUT_ABOUT_ME_NOTICE");
    popup->Click_Represent_Char();
    auto* selector =
        engine::kit::Widget<RepresentChar_Select_Obj_Ctr>(popup->gameObject(), "RepresentChar_Select_Obj");
    ASSERT_NE(selector, nullptr);
    // The selector offers all the units held, including the five that already have a place and the
    // representative itself.
    EXPECT_EQ(selector->unitList.size(), 6u);
    // EARTH off and branch 130202 off: neither kind is left.
    selector->Click_Type_Filter(0);
    selector->Click_Class_Filter(1);
    std::vector<int> uids;
    for (const p_unit* u : selector->unitList)
        uids.push_back(u->unit_uid);
    // Of the six, EARTH takes out 1 and 4 and branch 130202 takes out 2 and 4. That leaves 3, 5
    // and 6, still in the order of the unit list. A unit has to pass both filters to stay.
    EXPECT_EQ(uids, (std::vector<int>{3, 5, 6}));
    engine::GameObject* grid = selector->Grid();
    // The slot's name is the unit's uid as text. The other tests find the slot to click by this
    // name, so a change to the naming breaks them too.
    EXPECT_EQ(engine::kit::Child(grid, "3")->name(), "3") << "a slot is named by its unit";
    selector->Click_Slot(engine::kit::Child(grid, "5"));
    EXPECT_EQ(selector->PickedUid(), 5);
    selector->Click_Slot(engine::kit::Child(grid, "5"));
    EXPECT_EQ(selector->PickedUid(), std::nullopt) << "a second tap unpicks";
}

// A unit from outside the set takes the first place and the old representative drops out: picking
// 6 turns 1 2 3 4 5 into 6 2 3 4 5. A unit already in the set changes places with the
// representative: picking 3 gives 3 2 1 4 5. Either way no unit stands in two places.
TEST_F(ProfileTest, ChangingTheRepresentativeKeepsTheOtherMainUnits) {
    boot_test::DevServerProcess server;
    Use(&server);
    struct Case {
        int picked;
        std::vector<std::string> sent;  // u1u..u5u
    };
    for (const Case& c : {Case{6, {"6", "2", "3", "4", "5"}}, Case{3, {"3", "2", "1", "4", "5"}}}) {
        SCOPED_TRACE(c.picked);
        // The first round changes the held set, so it is put back to 1 to 5. Without this the
        // second round's swap would start from another order and its expected form would not fit.
        units->p_Main_Unit = p_main_unit{55, 1, 2, 3, 4, 5, 0};
        // Sent() looks a call up by its path. A call left over from the round before would satisfy
        // the wait below at once, and the check would then read the old form.
        sent.clear();
        pf_MyProfile_Ctr* popup = OwnPopup();
        ASSERT_NE(popup, nullptr);
        popup->Click_Represent_Char();
        auto* selector = engine::kit::Widget<RepresentChar_Select_Obj_Ctr>(popup->gameObject(),
                                                                           "RepresentChar_Select_Obj");
        selector->Click_Slot(engine::kit::Child(selector->Grid(), std::to_string(c.picked)));
        popup->Click_Represent_Char_Ok();
        // The popup reads the set again only after the change has been answered. Waiting for that
        // second call therefore means that the change and its form are already recorded.
        ASSERT_TRUE(StepUntil([this] { return Sent("api/Common/Get_p_main_unitEX") != nullptr; }));
        const Form* change = Sent("api/Common/change_p_main_unitEX");
        ASSERT_NE(change, nullptr);
        std::vector<std::string> places;
        // The form carries the places as text under u1u to u5u. They are gathered in place order,
        // so a unit sent under the wrong key fails the comparison as well as a missing one.
        for (const char* key : {"u1u", "u2u", "u3u", "u4u", "u5u"})
            places.push_back((*change)[key].get<std::string>());
        EXPECT_EQ(places, c.sent);
        EXPECT_FALSE(popup->selectorOpen);
        engine::Object::Destroy(popup->gameObject());
        Step();
    }
}

// Opened over the arena, a representative change tells the arena's pages, which show the
// representative; elsewhere nothing is posted (the arena's card used to keep the old unit).
TEST_F(ProfileTest, ARepresentativeChangedInTheArenaRedrawsTheArenasCard) {
    boot_test::DevServerProcess server;
    Use(&server);
    SceneManager* scenes = SceneManager::Ins();
    // The two rounds differ in nothing but the current scene, so the difference in the number of
    // posts can come only from the scene check.
    for (const std::string& scene : {SceneManager::S_ARENA_SCENE, SceneManager::S_MAIN_SCENE}) {
        SCOPED_TRACE(scene);
        scenes->s_currentScene = scene;
        sent.clear();
        int posted = 0;
        // The listener counts into a variable of this round by reference, so it must not outlive
        // the round; RemoveEvent at the end of the round takes it off again.
        ArenaEventManager::Ins()->AddListener(
            ArenaEventType::REFRESH_TOP_UNIT_SPR,
            [&posted](ArenaEventType, engine::Component*, const std::vector<std::any>&) { ++posted; });
        pf_MyProfile_Ctr* popup = OwnPopup();
        ASSERT_NE(popup, nullptr);
        popup->Click_Represent_Char();
        auto* selector = engine::kit::Widget<RepresentChar_Select_Obj_Ctr>(popup->gameObject(),
                                                                           "RepresentChar_Select_Obj");
        selector->Click_Slot(engine::kit::Child(selector->Grid(), "6"));
        popup->Click_Represent_Char_Ok();
        ASSERT_TRUE(StepUntil([this] { return Sent("api/Common/Get_p_main_unitEX") != nullptr; }));
        // The event may follow the re-read by a few frames. In the main scene the same steps give
        // an unwanted post the time to show up, so that the expected 0 means something.
        Step(3);
        EXPECT_EQ(posted, scene == SceneManager::S_ARENA_SCENE ? 1 : 0);
        ArenaEventManager::Ins()->RemoveEvent(ArenaEventType::REFRESH_TOP_UNIT_SPR);
        engine::Object::Destroy(popup->gameObject());
        Step();
    }
}

// The change itself is accepted on every road here, and only the read that follows it goes wrong.
// The popup must then hold and draw the new set, because the server has already taken it; falling
// back to the old one would show a representative the server no longer has.
TEST_F(ProfileTest, AFailedReReadAfterAnAcceptedChangeKeepsTheSetTheServerTookAndSaysSo) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess refused({"--scenario", "main_unit_refused"});
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        // When set, the server is taken away as soon as the change has ended, so the change
        // succeeds and the re-read finds nobody to answer.
        bool loseReRead;
        std::vector<int> after;  // unit1..unit5
        std::vector<std::string> popups;
        std::string card;  // the representative's picture
    };
    // Set and picture are the same in all rows, and only the message differs: nothing when the
    // re-read worked, one NETWORK_ERROR when it did not. The start is 5001 alone in the first
    // place, so picking 5002 replaces it and the other four places stay 0.
    const std::vector<Case> cases = {
        {"accepted", &accepted, false, {5002, 0, 0, 0, 0}, {}, "100106_S"},  // the server's set, as it keeps
                                                                             // it
        {"refused", &refused, false, {5002, 0, 0, 0, 0}, {"NETWORK_ERROR"}, "100106_S"},
        {"lost", &accepted, true, {5002, 0, 0, 0, 0}, {"NETWORK_ERROR"}, "100106_S"},
        {"unreadable", &unreadable, false, {5002, 0, 0, 0, 0}, {"NETWORK_ERROR"}, "100106_S"},
    };
    // The server's player holds units 5001 and 5002, and takes a set of none but its own.
    units->p_Unit_List.push_back(Unit(5001, 100101, UnitAttribute::EARTH, 130201));
    // This unit shares its origin with unit 6, so its card is 100106_S, while that of 5001 is
    // 100101_S. The picture alone therefore tells whether the card was redrawn after the change.
    units->p_Unit_List.push_back(Unit(5002, 100106, UnitAttribute::NEUTRAL, 130201));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        units->p_Main_Unit = p_main_unit{55, 5001, 0, 0, 0, 0, 0};
        Use(c.server);
        sent.clear();
        popups.clear();
        // Assigning the hook replaces whatever was set there, so this function must record each
        // call itself for Sent() and the count below to work. It runs when a call ends, which is
        // the one moment between the change and its re-read at which the server can be taken away.
        ServerCallHooks::Ins().ended = [this, &c](const ServerCall& call, const ServerCallResult&) {
            sent.push_back({call.path, call.form});
            if (c.loseReRead && call.path == "api/Common/change_p_main_unitEX")
                Use(nullptr);
        };
        pf_MyProfile_Ctr* popup = OwnPopup();
        ASSERT_NE(popup, nullptr);
        engine::Ref<engine::GameObject> held(popup->gameObject());
        popup->Click_Represent_Char();
        auto* selector = engine::kit::Widget<RepresentChar_Select_Obj_Ctr>(popup->gameObject(),
                                                                           "RepresentChar_Select_Obj");
        selector->Click_Slot(engine::kit::Child(selector->Grid(), "5002"));
        // The first confirmation goes through the button itself and the second, just below,
        // through the handler. The second arrives before any step has been taken, while the first
        // change is still unanswered.
        engine::UICamera::Tap(
            engine::kit::Child(popup->gameObject(), "RepresentChar_Select_Obj/OK_Button_Spr"));
        popup->Click_Represent_Char_Ok();  // the back key while the change runs
        ASSERT_TRUE(StepUntil([this] { return Sent("api/Common/Get_p_main_unitEX") != nullptr; }));
        Step(3);
        // The list also holds the re-read and whatever else the popup called, so only the change's
        // path is counted. Each comparison adds 0 or 1.
        int changes = 0;
        for (const auto& [path, form] : sent)
            changes += path == "api/Common/change_p_main_unitEX";
        EXPECT_EQ(changes, 1) << "sent once";
        const p_main_unit& held_set = *units->p_Main_Unit;
        EXPECT_EQ((std::vector<int>{held_set.unit1_uid, held_set.unit2_uid, held_set.unit3_uid,
                                    held_set.unit4_uid, held_set.unit5_uid}),
                  c.after);
        EXPECT_EQ(popups, c.popups);
        auto* card = engine::kit::Widget<engine::UISprite>(popup->gameObject(), "RUnit_Slot");
        EXPECT_EQ(card->spriteName(), c.card);
        engine::Object::Destroy(popup->gameObject());
        Step();
    }
}

// Every profile card takes its picture from the small card set, as every small card does.
TEST_F(ProfileTest, EachProfileCardShowsItsUnitFromTheSmallCardSet) {
    boot_test::DevServerProcess accepted;
    Use(&accepted);
    // A slot that has no sprite gives "(none)" instead of a null pointer, so a missing card fails
    // its own check with a readable text and the remaining cards are still checked.
    const auto picture = [](engine::GameObject* root, const char* slot) {
        auto* sprite = engine::kit::Widget<engine::UISprite>(root, slot);
        return sprite ? sprite->spriteName() : std::string("(none)");
    };
    pf_MyProfile_Ctr* own = OwnPopup();
    ASSERT_NE(own, nullptr);
    // Unit 1 stands in the first place and has origin 100101, hence 100101_S. The selector's slot
    // "3" below goes by uid and shows that unit's origin, 100103.
    EXPECT_EQ(picture(own->gameObject(), "RUnit_Slot"), "100101_S") << "the own representative";
    own->Click_Represent_Char();
    EXPECT_EQ(picture(own->gameObject(), "RepresentChar_Select_Obj/CharList/ScrollView/Grid/3"), "100103_S")
        << "a slot of the selector";
    PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/pf_OthersProfile");
    ASSERT_NE(shape, nullptr);
    engine::GameObject* made = engine::Instantiate(*shape, nullptr);
    auto* other = made->GetComponent<pf_OthersProfile_Ctr>();
    // The picture comes from the card handed over here and not from the player's own units: its
    // first number, 100104, is expected as 100104_S. The popup counts as shown only once the
    // lookup of player 303 has been answered.
    other->Init(303, pf_OthersProfile_Ctr::Guild{0, ""}, pf_OthersProfile_Ctr::Card{100104, 4, 130202});
    ASSERT_TRUE(StepUntil([other] { return other->shown; }));
    EXPECT_EQ(picture(made, "RUnit_Slot"), "100104_S") << "another player's unit";
}

TEST_F(ProfileTest, TheAboutMeTextIsCheckedCleanedAndSavedAsCleaned) {
    boot_test::DevServerProcess server;
    Use(&server);
    pf_MyProfile_Ctr* popup = OwnPopup();
    ASSERT_NE(popup, nullptr);
    popup->Click_About_Me();
    auto* input = engine::kit::Widget<engine::UIInput>(popup->gameObject(),
                                                       "Word_Input_Obj/Word_Input_Back_Spr/Word_Input");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->characterLimit, profile::kAboutMeLimit) << "the field takes no more than is saved";
    // The text is set directly, so 51 characters get in although the field is limited to 50. This
    // way the check made on OK is tested on its own and not hidden behind the field's limit.
    popup->SetWordInput(std::string(51, 'x'));
    popup->Click_Word_Input_Ok();
    EXPECT_EQ(popups, std::vector<std::string>{"POPUP_50_OVER_ABOUT_ME"});
    // A refused text leaves the input open, so the player can correct it instead of typing it all
    // again.
    EXPECT_TRUE(popup->wordInputOpen);
    // As typed this is 14 characters. Two leading blanks and the line break are cut, which leaves
    // 11 for the counter, and the same cleaned text must be what is sent.
    popup->SetWordInput("  hello there\n");
    EXPECT_EQ(popup->LabelText("Word_Input_Obj/TextCount_Label"), "11 / 50");
    popup->Click_Word_Input_Ok();
    // The user data is read again after the save, so once that call is recorded the form of the
    // save can be looked up.
    ASSERT_TRUE(StepUntil([this] { return Sent("api/Common/getUserDataNeoEX") != nullptr; }));
    const Form* word = Sent("api/Common/change_wordEX");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ((*word)["word"]["word"], "hello there");
    EXPECT_EQ((*word)["word"]["type_num"], 2);
    // The input closes only after the save has gone through, and that may come some frames after
    // the re-read was recorded, so it is waited for instead of checked at once.
    ASSERT_TRUE(StepUntil([popup] { return !popup->wordInputOpen; }));
}

TEST_F(ProfileTest, AnotherPlayersProfileShowsOnlyThatPlayerOrSaysTheLookupFailed) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    boot_test::DevServerProcess nobody({"--scenario", "profile_empty"});
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        bool shown;
    };
    for (const Case& c :
         {Case{"lost", nullptr, false}, Case{"unreadable", &unreadable, false},
          Case{"accepted with no player", &nobody, false}, Case{"accepted", &accepted, true}}) {
        SCOPED_TRACE(c.road);
        const data_test::CaseEnd caseEnd;
        // An earlier lookup's record is still held.
        users->userData_OtherProfile.emplace();
        // A popup that drew the record already held would show this name. With it in place, a
        // failed lookup that wrongly opened the profile would present the player looked up before
        // as the one asked for.
        users->userData_OtherProfile->player_nickName = "Earlier";
        Use(c.server);
        popups.clear();
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/pf_OthersProfile");
        ASSERT_NE(shape, nullptr);
        engine::GameObject* made = engine::Instantiate(*shape, nullptr);
        // The popup may destroy itself, and the plain pointer would not show it. This reference
        // gives null once the object is gone, so it is the one to ask whether the popup still
        // lives.
        engine::Ref<engine::GameObject> alive(made);
        auto* profile = made->GetComponent<pf_OthersProfile_Ctr>();
        profile->Init(303, pf_OthersProfile_Ctr::Guild{0, ""}, pf_OthersProfile_Ctr::Card{100101, 4, 130202});
        for (const char* part : {"Name/Label", "UID/Label", "AboutMe/Label"})
            EXPECT_FALSE(engine::kit::Child(made, part)->activeInHierarchy())
                << part << ": nothing of the template shows before the lookup answers";
        // The lookup has two ends: the popup closes itself or it shows the player. The order of
        // the test matters, as the profile may be read only while its object is still there.
        ASSERT_TRUE(StepUntil([&] { return !alive.get() || profile->shown; }));
        Step();
        if (!c.shown) {
            EXPECT_EQ(alive.get(), nullptr) << "the popup closes";
            EXPECT_EQ(popups, std::vector<std::string>{"OTHER_PROFILE_LOAD_FAIL"});
            // On these roads the popup is gone, so the checks below, which go through its
            // pointers, must not run.
            continue;
        }
        EXPECT_TRUE(engine::kit::Child(made, "Name/Label")->activeInHierarchy());
        EXPECT_EQ(profile->LabelText("Name/Label"), "Visitor");
        EXPECT_EQ(profile->LabelText("UID/Label"), "ID : 303");
        EXPECT_EQ(profile->LabelText("Guild/Label"), "INDEPENDENT");
        EXPECT_EQ(profile->LabelText("AboutMe/Label"), "POPUP_INPUT_ABOUT_ME_NOTICE");
        profile->Click_Copy_ID();
        // The clipboard gets the bare number, without the "ID : " that the label puts before it.
        EXPECT_EQ(engine::Clipboard::Get(), "303");
    }
}

TEST_F(ProfileTest, TheBlackListChangesOnlyWhenTheServerAccepts) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    FriendDataManager* friends = FriendDataManager::Ins();
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<int> afterAdd;
        std::vector<std::string> addPopups;
        std::vector<int> afterRemove;
        std::vector<std::string> removePopups;
    };
    // On every road but the accepted one the local list stays as it was, with Bob (202) alone,
    // after both the add and the remove. On the accepted road it becomes the server's list each
    // time, first Bella and then nobody. Exactly one message is told for each call.
    const std::vector<Case> cases = {
        // Accepted, the list is the server's: the player blocked (Bella, 2002), and Bob, whom the
        // server does not hold as blocked, gone.
        {"accepted", &accepted, {2002}, {"BLACK_ADD_SUCCESS"}, {}, {"BLACK_REMOVE_SUCCESS"}},
        {"refused", &refused, {202}, {"BLACK_FULL"}, {202}, {"BLACK_REMOVE_REFUSED"}},
        // The server may have changed the list: the road tells the player.
        {"lost", nullptr, {202}, {"NETWORK_ERROR"}, {202}, {"NETWORK_ERROR"}},
        {"unreadable", &unreadable, {202}, {"NETWORK_ERROR"}, {202}, {"NETWORK_ERROR"}},
    };
    const auto uids = [friends] {
        std::vector<int> out;
        for (const auto& e : friends->p_black_list)
            out.push_back(e.player_uid);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const data_test::CaseEnd caseEnd;
        // The values are text, and SetList turns them into an entry whose player_uid is the number
        // 202. Bob is put in locally only and the server knows nothing of him, so whether he is
        // still there tells if the list was replaced.
        friends->SetList(nlohmann::json::array({{{"player_uid", "202"},
                                                 {"rank", "7"},
                                                 {"player_name", "Bob"},
                                                 {"connect_time", "2027-01-01 00:00:00"},
                                                 {"black_time", "2026-12-01 00:00:00"}}}));
        Use(c.server);
        popups.clear();
        // The coroutine advances only with the steps, so the wait runs until it is done. By then
        // the list and the messages are final and can be compared exactly.
        auto add = friends->StartCoroutine(friends->AddBlackList(2002));
        ASSERT_TRUE(StepUntil([&] { return add.IsDone(); }));
        EXPECT_EQ(uids(), c.afterAdd);
        EXPECT_EQ(popups, c.addPopups);
        popups.clear();
        auto remove = friends->StartCoroutine(friends->RemoveBlackList(2002));
        ASSERT_TRUE(StepUntil([&] { return remove.IsDone(); }));
        EXPECT_EQ(uids(), c.afterRemove);
        EXPECT_EQ(popups, c.removePopups);
        // The list's reload replaces it only with a list it could read: the server's, which holds
        // nobody once the block was taken back.
        friends->SetList(nlohmann::json::array({{{"player_uid", "303"},
                                                 {"rank", "7"},
                                                 {"player_name", "Cy"},
                                                 {"connect_time", "2027-01-01 00:00:00"},
                                                 {"black_time", "2026-12-01 00:00:00"}}}));
        auto reload = friends->StartCoroutine(friends->Get_p_black_list());
        ASSERT_TRUE(StepUntil([&] { return reload.IsDone(); }));
        // Cy (303) was put in locally only. Where the list can be read, which includes the
        // refusing server, he is replaced by the server's empty list; where it cannot, he stays.
        // The road is made a string first, because comparing two char pointers would compare
        // addresses and not the words.
        EXPECT_EQ(uids(), std::string(c.road) == "lost" || std::string(c.road) == "unreadable"
                              ? std::vector<int>{303}
                              : std::vector<int>{});
    }
}

// A row of the chat's black list, unblocked: a second press while the unblock is on its way neither
// asks nor posts again; after a lost answer the row asks and posts again.
TEST_F(ProfileTest, TheBlackListRowUnblocksOncePerPressUntilItsAnswer) {
    const std::string remove = "api/Chat/RemoveBlackListEx";
    // The answer to the unblock is held back, so the second press surely falls into the time when
    // the first is still on its way.
    boot_test::DevServerProcess slow({"--fault", "slow:" + remove});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        bool againOnItsWay;  // the second press while the first is on its way, else after its end
        int posts;
        int questions;
    } cases[] = {
        {"a second press on its way", &slow, true, 1, 1},
        {"a press after a lost answer", nullptr, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        Use(c.server);
        sent.clear();
        popups.clear();
        FriendDataManager::Ins()->SetList(nlohmann::json::array({{{"player_uid", "202"},
                                                                  {"rank", "7"},
                                                                  {"player_name", "Bob"},
                                                                  {"connect_time", "2027-01-01 00:00:00"},
                                                                  {"black_time", "2026-12-01 00:00:00"}}}));
        engine::GameObject* go = engine::GameObject::Create("PF_Black(Clone)");
        auto* row = go->AddComponent<PF_BlackCtr>();
        // The row is built by hand here, without the panel, so it must be given its entry before
        // it is pressed. Taking the front one relies on the list having just been set to a single
        // player.
        row->blackEntry = FriendDataManager::Ins()->p_black_list.front();
        row->Click_Remove_Button();
        if (c.againOnItsWay) {
            // The second press counts as one on its way only when the request is really running,
            // so the test waits for an active one first.
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() > 0; }));
            row->Click_Remove_Button();
        } else {
            // The unblock ends once the list has been read again after the loss.
            ASSERT_TRUE(
                StepUntil([&] { return Posts(remove) == 1 && Posts(FriendDataManager::kGetPath) == 1; }));
            Step(2);
            row->Click_Remove_Button();
        }
        ASSERT_TRUE(StepUntil([&] { return Posts(remove) == c.posts; }));
        ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
        // The waits above end as soon as the expected number is reached. These extra steps give a
        // surplus post or question the time to appear, and the counts below would then catch it.
        Step(10);
        EXPECT_EQ(Posts(remove), c.posts);
        // Only the questions are counted, as the list also holds the messages about the answer.
        // The key is searched for within the text, so the rest of the wording does not matter.
        EXPECT_EQ(std::count_if(popups.begin(), popups.end(),
                                [](const std::string& p) {
                                    return p.find("BLACK_REMOVE_EXPLAIN") != std::string::npos;
                                }),
                  c.questions);
        engine::Object::Destroy(go);
        Step();
    }
}

// The chat's black-list panel, unblocking a row on every road: accepted, the row goes; refused, the
// reason is told in words, the row stays and its button asks again; lost or unreadable, the loss is
// told and the panel shows the list read again from the server, which did take the block back.
TEST_F(ProfileTest, TheBlackListPanelsUnblockShowsWhatTheServerHoldsOnEveryRoad) {
    const std::string remove = "api/Chat/RemoveBlackListEx";
    PrefabManager::Ins()->LoadCommonPrefab();
    const struct {
        const char* road;
        const char* fault;
        std::vector<std::string> rows;  // the names the panel shows after the answer
        std::vector<std::string> told;  // what the player was told after the question
        int rereads;                    // reads of the list after the unblock
    } cases[] = {
        {"accepted", nullptr, {}, {"BLACK_REMOVE_SUCCESS"}, 0},
        {"refused", "refuse:", {"Bella"}, {"BLACK_REMOVE_REFUSED"}, 0},
        {"lost", "lose:", {}, {"NETWORK_ERROR"}, 1},
        {"unreadable", "garble:", {}, {"NETWORK_ERROR"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const data_test::CaseEnd caseEnd;
        std::vector<std::string> args;
        if (c.fault)
            args = {"--fault", std::string(c.fault) + remove};
        // Each road gets a server of its own, so no block from the road before is left on it. The
        // fault is tied to the unblock's path alone; the add and the reading of the list still
        // work, which the setup and the reload after a loss depend on.
        boot_test::DevServerProcess server(args);
        Use(&server);
        FriendDataManager* friends = FriendDataManager::Ins();
        friends->SetList(nlohmann::json::array());
        // The block is made through the server and not just written into the local list, because
        // the roads with a loss read the list again and must find there what the unblock really
        // did.
        auto add = friends->StartCoroutine(friends->AddBlackList(2002));  // Bella, a resident
        ASSERT_TRUE(StepUntil([&] { return add.IsDone(); }));
        // Only the bare tree that the panel's code looks for is built, ScrollView with a Table in
        // it; ShowBlackList adds the rows.
        engine::GameObject* panel = engine::GameObject::Create("BlackList");
        engine::GameObject* view = engine::GameObject::Create("ScrollView", panel->transform());
        engine::GameObject::Create("Table", view->transform());
        // Rows that are switched off are left out, so the names are those the player would see,
        // whether a removed row is destroyed or only hidden.
        const auto shown = [panel] {
            std::vector<std::string> names;
            for (engine::Transform* row :
                 engine::kit::Child(panel, "ScrollView/Table")->transform()->children())
                if (row->gameObject()->activeSelf())
                    names.push_back(
                        engine::kit::Widget<engine::UILabel>(row->gameObject(), "LabelName")->text());
            return names;
        };
        // The row is looked up anew for each press, because the panel may have built its rows
        // again since the last one. It gives null when no row is showing, so it is used only where
        // a name is known to be listed.
        const auto row = [panel]() -> engine::GameObject* {
            for (engine::Transform* r :
                 engine::kit::Child(panel, "ScrollView/Table")->transform()->children())
                if (r->gameObject()->activeSelf())
                    return r->gameObject();
            return nullptr;
        };
        chat::ShowBlackList(panel, engine::DateTime(2027, 1, 2, 12, 0, 0));
        ASSERT_EQ(shown(), std::vector<std::string>{"Bella"});
        // The add above has left its own calls and its success message. Both lists are emptied
        // here so that the first text recorded from now on is the unblock's question.
        sent.clear();
        popups.clear();
        ASSERT_TRUE(PressAt(row(), "buttonRemove"));
        // One text for the question and the rest for the answer. Waiting for that many also makes
        // sure that there is a first entry to skip in the comparison below.
        ASSERT_TRUE(StepUntil([&] { return Posts(remove) == 1 && popups.size() >= 1 + c.told.size(); }));
        ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
        Step(2);
        EXPECT_EQ(std::vector<std::string>(popups.begin() + 1, popups.end()), c.told);
        EXPECT_EQ(Posts(FriendDataManager::kGetPath), c.rereads);
        EXPECT_EQ(shown(), c.rows);
        // The row that stays takes a press again: it asks once more.
        if (!c.rows.empty()) {
            popups.clear();
            ASSERT_TRUE(PressAt(row(), "buttonRemove"));
            // The calls were not cleared after the first press, so the second unblock brings the
            // count to 2. Reaching it shows that the refusal has released the row's button.
            ASSERT_TRUE(StepUntil([&] { return Posts(remove) == 2; }));
            ASSERT_FALSE(popups.empty());
            EXPECT_NE(popups.front().find("BLACK_REMOVE_EXPLAIN"), std::string::npos);
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
            Step(2);
        }
        engine::Object::Destroy(panel);
        Step();
    }
}

// The block button of another player's profile, on every road: the button's word changes only when
// the server took the block, a refusal says why, a lost or unreadable answer is told, and one press
// posts once: a second press while the block is on its way neither asks nor posts again.
TEST_F(ProfileTest, TheProfilesBlockButtonChangesOnlyWhenTheServerAccepts) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    PrefabManager::Ins()->LoadCommonPrefab();
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> popups;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"accepted", &accepted, {"ADD_BLACK_LIST_EXPLAIN", "BLACK_ADD_SUCCESS"}, "REMOVE_BLACK_LIST"},
        {"refused", &refused, {"ADD_BLACK_LIST_EXPLAIN", "BLACK_FULL"}, "ADD_BLACK_LIST"},
        {"lost", nullptr, {"ADD_BLACK_LIST_EXPLAIN", "NETWORK_ERROR"}, "ADD_BLACK_LIST"},
        {"unreadable", &unreadable, {"ADD_BLACK_LIST_EXPLAIN", "NETWORK_ERROR"}, "ADD_BLACK_LIST"},
    };
    auto* row = engine::GameObject::Create("row")->AddComponent<PF_ChatCtr>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const data_test::CaseEnd caseEnd;
        FriendDataManager::Ins()->SetList(nlohmann::json::array());
        // The profile is always opened through the accepting server, and the road's own server is
        // put in just before the press. A failing lookup would otherwise keep the popup from
        // opening, and the block button would never be reached.
        Use(&accepted);
        sent.clear();
        row->OnSenderClick(2001);  // Mira, a resident of the fixtures
        ASSERT_TRUE(StepUntil([this] { return Sent(chat::kChatInfoPath) != nullptr; }));
        Step(2);
        // A profile opened from a chat row is the same pf_MyProfile_Ctr as the player's own,
        // filled with the other player, and not a pf_OthersProfile_Ctr. The search finds one by
        // type, so each round must destroy its popup before the next begins.
        auto* other = engine::GameObject::FindObjectOfType<pf_MyProfile_Ctr>(true);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(other->LabelText("ButtonBlackList/Label"), "ADD_BLACK_LIST");
        Use(c.server);
        popups.clear();
        ASSERT_TRUE(PressAt(other->gameObject(), "ButtonBlackList"));
        // The result of this press is not checked, as it makes no difference whether the button
        // takes it. What counts is that the exact list of texts and the single post below stay the
        // same.
        PressAt(other->gameObject(), "ButtonBlackList");  // not asked or sent again while on its way
        ASSERT_TRUE(StepUntil([this, &c] {
            return popups.size() >= c.popups.size() && Posts("api/Chat/AddBlackListEx") >= 1;
        }));
        Step(2);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(Posts("api/Chat/AddBlackListEx"), 1);
        EXPECT_EQ(other->LabelText("ButtonBlackList/Label"), c.button);
        engine::Object::Destroy(other->gameObject());
        Step();
    }
}

// The same button on a blocked player takes the block back: a second press while the removal is on its
// way sends no second one.
TEST_F(ProfileTest, TheBlockButtonsRemovalIsSentOnceWhileOnItsWay) {
    boot_test::DevServerProcess server;
    Use(&server);
    PrefabManager::Ins()->LoadCommonPrefab();
    FriendDataManager::Ins()->SetList(nlohmann::json::array());
    auto* row = engine::GameObject::Create("row")->AddComponent<PF_ChatCtr>();
    row->OnSenderClick(2001);
    ASSERT_TRUE(StepUntil([this] { return Sent(chat::kChatInfoPath) != nullptr; }));
    Step(2);
    auto* other = engine::GameObject::FindObjectOfType<pf_MyProfile_Ctr>(true);
    ASSERT_NE(other, nullptr);
    // The player is blocked through the button first, so that the server holds a block to take
    // back and the button has changed its word by itself.
    ASSERT_TRUE(PressAt(other->gameObject(), "ButtonBlackList"));
    ASSERT_TRUE(StepUntil([this] { return Posts("api/Chat/AddBlackListEx") == 1; }));
    Step(2);
    ASSERT_EQ(other->LabelText("ButtonBlackList/Label"), "REMOVE_BLACK_LIST");
    popups.clear();
    ASSERT_TRUE(PressAt(other->gameObject(), "ButtonBlackList"));
    PressAt(other->gameObject(), "ButtonBlackList");
    ASSERT_TRUE(StepUntil([this] { return Posts("api/Chat/RemoveBlackListEx") >= 1 && !popups.empty(); }));
    Step(2);
    EXPECT_EQ(Posts("api/Chat/RemoveBlackListEx"), 1);
    // Taking a block back asks nothing: the success message is the only text, whereas blocking
    // puts its question before the answer.
    EXPECT_EQ(popups, std::vector<std::string>{"BLACK_REMOVE_SUCCESS"});
    EXPECT_EQ(other->LabelText("ButtonBlackList/Label"), "ADD_BLACK_LIST");
}

TEST_F(ProfileTest, TappingAnotherSendersRowLooksThemUpAndTheOwnRowDoesNot) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess empty({"--scenario", "profile_unreadable"});
    PrefabManager::Ins()->LoadCommonPrefab();
    auto* row = engine::GameObject::Create("row")->AddComponent<PF_ChatCtr>();
    Use(&accepted);
    row->OnSenderClick(55);
    // The popup is there right after the call, with no step taken, as it is filled from data
    // already held. An otherPlayerUid of 0 marks it as the player's own profile.
    EXPECT_TRUE(sent.empty()) << "the own profile needs no lookup";
    auto* own = engine::GameObject::FindObjectOfType<pf_MyProfile_Ctr>(true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->otherPlayerUid, 0);
    // The own popup has to be gone before the next row is tapped, as the search by type below
    // could otherwise return it instead of Mira's.
    engine::Object::Destroy(own->gameObject());
    Step();

    // Mira, a resident of the fixtures in the guild 등대지기.
    row->OnSenderClick(2001);
    ASSERT_TRUE(StepUntil([this] { return Sent(chat::kChatInfoPath) != nullptr; }));
    Step(2);
    auto* other = engine::GameObject::FindObjectOfType<pf_MyProfile_Ctr>(true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->otherPlayerUid, 2001);
    EXPECT_EQ(other->LabelText("Name/Label"), "Mira");
    EXPECT_EQ(other->LabelText("Guild/Label"), "등대지기");
    EXPECT_EQ(other->LabelText("ButtonBlackList/Label"), "ADD_BLACK_LIST");
    engine::Object::Destroy(other->gameObject());
    Step();

    // No profile in the reply, or no reply: no popup.
    for (const boot_test::DevServerProcess* server :
         {static_cast<const boot_test::DevServerProcess*>(&empty),
          static_cast<const boot_test::DevServerProcess*>(nullptr)}) {
        Use(server);
        sent.clear();
        row->OnSenderClick(202);
        ASSERT_TRUE(StepUntil([this] { return Sent(chat::kChatInfoPath) != nullptr; }));
        Step(2);
        // The call has ended and two more steps have passed, so a popup would have been made by
        // now. The check holds only because Mira's popup was destroyed before the loop.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<pf_MyProfile_Ctr>(true), nullptr);
    }
}

TEST_F(ProfileTest, ThePlayerMenusButtonsWorkFromTheFirstTap) {
    boot_test::DevServerProcess accepted;
    Use(&accepted);
    PrefabManager::Ins()->LoadCommonPrefab();
    // A bare menu: the controller finds its parts by name, so these children must be in place
    // before the component is added and Init runs.
    engine::GameObject* menu = engine::GameObject::Create("PF_Profile(Clone)");
    for (const char* name :
         {"buttonClose", "buttonProfile", "buttonMyRoom", "buttonGuild", "buttonPrivate", "labelName"}) {
        engine::GameObject::Create(name, menu->transform());
    }
    auto* ctr = menu->AddComponent<PF_ProfileCtr>();
    ctr->Init({303, "Carol", 0, ""});
    engine::GameObject* button = engine::kit::Child(menu, "buttonProfile");
    // None of the children was given a listener when it was made, so one found here was put there
    // by the controller. The click is sent through it directly, without any step since Init, which
    // is what makes it the first tap.
    auto* listener = button->GetComponent<engine::UIEventListener>();
    ASSERT_NE(listener, nullptr) << "the menu bound its own buttons";
    listener->onClick(button);
    Step();
    auto* profile = engine::GameObject::FindObjectOfType<pf_OthersProfile_Ctr>(true);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->playerUid, 303) << "the profile is the menu's player";
    // The profile object exists soon after the tap, but its labels hold player 303 only once the
    // lookup has been answered.
    ASSERT_TRUE(StepUntil([profile] { return profile->shown; }));
    EXPECT_EQ(profile->LabelText("UID/Label"), "ID : 303");
}

TEST_F(ProfileTest, ThePlayerMenusButtonsClickAsTheyAct) {
    boot_test::DevServerProcess accepted;
    Use(&accepted);
    PrefabManager::Ins()->LoadCommonPrefab();
    // Makes a new menu for each button, since a tap can close the menu it belongs to and would
    // leave nothing for the next button to be tapped on.
    const auto menu = [] {
        engine::GameObject* made = engine::GameObject::Create("PF_Profile(Clone)");
        for (const char* name :
             {"buttonClose", "buttonProfile", "buttonMyRoom", "buttonGuild", "buttonPrivate", "labelName"}) {
            engine::GameObject::Create(name, made->transform());
        }
        made->AddComponent<PF_ProfileCtr>()->Init({303, "Carol", 0, ""});
        return made;
    };
    for (const char* button : {"buttonClose", "buttonProfile", "buttonPrivate"}) {
        SCOPED_TRACE(button);
        // The log is shared by the whole run, so it is emptied before each tap and the count
        // covers that one alone.
        engine::AudioPlayLog::Ins().Clear();
        engine::GameObject* tapped = engine::kit::Child(menu(), button);
        tapped->GetComponent<engine::UIEventListener>()->onClick(tapped);
        Step(3);
        // Exactly one entry is wanted: none would mean a silent button, and two that the sound is
        // played from two places for the same tap.
        EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("922001").size(), 1u) << "one click";
    }
}

}  // namespace
