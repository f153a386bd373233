// The enhancement popup that the bag's select popup opens: the preview of a choice of materials,
// the checks before a request, and the result of each road of the server.
#include <tuple>

#include "data/tests/CaseEnd.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/Http.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/PF_EquipEnhancePopup_Ctr.h"
#include "units/equip/PF_EquipSelectPopup_Ctr.h"

namespace {

p_equip Piece(int uid, int level, int exp) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 55;
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = 1;
    piece.tag = 1;
    piece.enhance_lv = level;
    piece.enhance_exp = exp;
    piece.basic_option = {1001, 0, 0};
    piece.basic_option_value = {20, 0, 0};
    return piece;
}

p_main_inventory_item Owned(int id, int amount) {
    p_main_inventory_item row;
    row.item_id = id;
    row.amound = amount;
    return row;
}

class EquipEnhancePopupTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        InitGameManager* holder = InitGameManager::Ins();
        r_equip_grow grow;
        grow.tier = 1;
        grow.parts = 1;
        grow.rare = 1;
        for (size_t k = 0; k < grow.enhance_exps.size(); ++k)
            grow.enhance_exps[k] = 100 * static_cast<int>(k + 1);
        grow.enhance_cost = 2;
        holder->data_r_equip_grow_list = {grow};
        r_equip_option option;
        option.option_id = 1001;
        option.tier = 1;
        option.rare = 1;
        for (size_t k = 0; k < option.basic_option_lvs.size(); ++k)
            option.basic_option_lvs[k] = 1.0f + 0.5f * static_cast<float>(k);
        holder->data_r_equip_option_list = {option};
        holder->RefMainInventoryItem.clear();
        for (int i = 0; i < 4; ++i) {
            r_main_inventory_item item;
            item.item_id = 740501 + i;
            item.reinforce_value = 50 * (i + 1);  // 50, 100, 150, 200 points
            holder->RefMainInventoryItem.push_back(item);
        }
        users->userData->luna = 100000;
        inventory->data_p_equip_list = {Piece(7001, 0, 0)};
        inventory->data_p_main_inventory_item_list = {Owned(740501, 3), Owned(740504, 20)};
        EquipBagCtr* bag = ShownBag(MakeScreen());
        ASSERT_NE(bag, nullptr);
        auto* select = engine::kit::Widget<PF_EquipSelectPopup_Ctr>(bag->gameObject(), "EquipSelectPopup");
        popup = engine::kit::Widget<PF_EquipEnhancePopup_Ctr>(bag->gameObject(), "EquipEnhancePopup");
        ASSERT_TRUE(select && popup);
        bag->OnCellClick(0);
        select->ClickEnhanceBtn();
        ASSERT_TRUE(popup->gameObject()->activeSelf())
            << "the select popup hands the piece to the enhancement";
        EXPECT_FALSE(select->gameObject()->activeSelf());
    }
    std::string Text(const char* path) { return TextAt(popup, path); }

    PF_EquipEnhancePopup_Ctr* popup = nullptr;
};

TEST_F(EquipEnhancePopupTest, TheChoicePreviewsLevelExperienceAndCost) {
    EXPECT_EQ(Text("PopupBG/ExpTxt"), "[41b9a8][0860ff]0[0b0b0e]/100") << "level 0: exp over the first step";
    const struct {
        int slot, delta;
        int level, exp;
        const char* text;
    } steps[] = {
        {0, 1, 0, 50, "[41b9a8][0860ff]50[0b0b0e]/100"},
        {0, 5, 1, 150, "[41b9a8][0860ff]50[0b0b0e]/100"},  // at most the three owned
        {3, 1, 3, 350, "[41b9a8][0860ff]50[0b0b0e]/100"},
        {3, 19, 20, 2000, "[41b9a8][0860ff]100[0b0b0e]/100"},  // the surplus past level 20 is dropped
        {3, -20, 1, 150, "[41b9a8][0860ff]50[0b0b0e]/100"},
    };
    for (const auto& s : steps) {
        popup->ChangeCount(s.slot, s.delta);
        EXPECT_EQ(popup->previewEquip().enhance_lv, s.level) << s.exp;
        EXPECT_EQ(popup->previewEquip().enhance_exp, s.exp);
        EXPECT_EQ(Text("PopupBG/ExpTxt"), s.text) << s.exp;
        EXPECT_EQ(popup->Cost(), 2 * s.exp);
    }
    EXPECT_EQ(Text("PopupBG/MainStat/After"), "30") << "20 at level 1's 1.5";
    EXPECT_EQ(Text("PopupBG/CostTxt"), "[ffffff]300");
    UserDataManager::Ins()->userData->luna = 299;
    popup->OnClickCancel();
    popup->ChangeCount(0, 3);
    EXPECT_EQ(Text("PopupBG/CostTxt"), "[ff0000]300");
}

TEST_F(EquipEnhancePopupTest, TheNameTakesItsTiersGradientAndTheLabelsFollowTheChoice) {
    InitGameManager* holder = InitGameManager::Ins();
    holder->NameTop[0] = {10, 20, 30, 255};
    holder->NameBottom[0] = {40, 50, 60, 255};
    popup->InitPopup(popup->targetEquip());
    auto* name = engine::kit::Widget<engine::UILabel>(popup->gameObject(), "PopupBG/ItemName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->applyGradient);
    EXPECT_EQ(name->gradientTop, (engine::Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));
    EXPECT_EQ(name->gradientBottom, (engine::Color{40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1}));

    const engine::Color dimTop{198 / 255.0f, 201 / 255.0f, 216 / 255.0f, 1};
    const engine::Color dimBottom{149 / 255.0f, 156 / 255.0f, 174 / 255.0f, 1};
    const engine::Color litBottom{178 / 255.0f, 190 / 255.0f, 230 / 255.0f, 1};
    auto label = [this](const char* path) {
        return engine::kit::Widget<engine::UILabel>(popup->gameObject(), path);
    };
    const struct {
        int delta;
        engine::Color enhanceTop, enhanceBottom;
    } choices[] = {{0, dimTop, dimBottom}, {1, engine::Color::white, litBottom}, {-1, dimTop, dimBottom}};
    for (const auto& c : choices) {
        if (c.delta != 0)
            popup->ChangeCount(0, c.delta);
        EXPECT_EQ(label("PopupBG/EnhanceBtn/Label")->gradientTop, c.enhanceTop) << c.delta;
        EXPECT_EQ(label("PopupBG/EnhanceBtn/Label")->gradientBottom, c.enhanceBottom) << c.delta;
        EXPECT_EQ(label("PopupBG/CancelBtn/Label")->gradientTop, dimTop) << c.delta;
        EXPECT_EQ(label("PopupBG/CancelBtn/Label")->gradientBottom, dimBottom) << c.delta;
    }
}

TEST_F(EquipEnhancePopupTest, NothingIsSentWithoutMaterialsOrGold) {
    popup->ClickEnhance();
    EXPECT_EQ(messages, std::vector<std::string>{"NONE_SELECTED_MATERIAL"});
    UserDataManager::Ins()->userData->luna = 10;
    popup->ChangeCount(0, 1);
    popup->ClickEnhance();
    EXPECT_EQ(messages.back(), "CARDINVEN_ENHANCE_ERROR_3");
    EXPECT_FALSE(popup->isEnhancing());
}

TEST_F(EquipEnhancePopupTest, TheResultShowsWhatTheServerReturned) {
    boot_test::DevServerProcess server;
    Use(&server);
    // Three of the server's ten 50-point stones: 150 points, level 1 of the sample's thresholds
    // (100, 200, ...), which the piece then holds as the server returned it.
    popup->ChangeCount(0, 3);
    ASSERT_EQ(popup->previewEquip().enhance_lv, 1);
    popup->ClickEnhance();
    popup->ClickEnhance();  // a second press while the request runs sends nothing
    ASSERT_TRUE(StepUntil([&] { return popup->targetEquip().enhance_lv == 1; }));
    EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 1);
    EXPECT_EQ(inventory->FindEquip(7001)->enhance_exp, 150);
    // A press while the result shows, with the choice just spent still on the slots, sends nothing.
    ASSERT_EQ(popup->selectedCount(0), 3);
    int posts = 0;
    const auto ended = ServerCallHooks::Ins().ended;
    ServerCallHooks::Ins().ended = [&posts, ended](const ServerCall& call, const ServerCallResult& result) {
        posts += call.path == "api/Equip/EquipEnhanceMatEX";
        if (ended)
            ended(call, result);
    };
    popup->ClickEnhance();
    RunSeconds(2.0);
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
    ServerCallHooks::Ins().ended = ended;
    EXPECT_EQ(posts, 0) << "no second enhancement";
    EXPECT_FALSE(popup->isEnhancing());
    EXPECT_TRUE(engine::kit::Child(popup->gameObject(), "CompletePopup")->activeSelf()) << "the level rose";
    EXPECT_EQ(Text("CompletePopup/PrevLv"), "0");
    EXPECT_EQ(Text("CompletePopup/NextLv"), "1") << "the returned level";
    EXPECT_EQ(Text("CompletePopup/NextOption"), "30") << "20 at level 1's 1.5";
    EXPECT_EQ(popup->newSubOptions(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(popup->selectedCount(0), 0) << "rebuilt with the returned piece";
    EXPECT_TRUE(messages.empty());
}

TEST_F(EquipEnhancePopupTest, RefusedLostAndShortRepliesChangeNothing) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess lack({"--scenario", "enhance_lack"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> messages;
    } roads[] = {
        {"refused", &refused, {"POPUP_ERROR"}},
        {"lost", nullptr, {"NETWORK_ERROR"}},
        {"short of materials", &lack, {"CARDINVEN_ENHANCE_ERROR_3"}},
    };
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        messages.clear();
        Use(road.server);
        popup->OnClickCancel();
        popup->ChangeCount(0, 1);
        popup->ClickEnhance();
        // Until the reads that follow have ended too, so none of them lands in the next road.
        ASSERT_TRUE(StepUntil([&] {
            return !popup->isEnhancing() && !messages.empty() && engine::HttpClient::Ins().ActiveCount() == 0;
        })) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 0) << road.road;
        // A refusal keeps the choice for another try; after a lost reply the popup is drawn again from
        // the records read again (here none arrive), with a fresh choice.
        EXPECT_EQ(popup->selectedCount(0), std::string(road.road) == "lost" ? 0 : 1) << road.road;
    }
}

}  // namespace

namespace {

// The presentation of the popup on the virtual clock: the hold that repeats a slot's or a delete
// button's step, the bursts and bumps of a finished enhancement, and what a close leaves behind.
class EquipEnhancePresentationTest : public EquipEnhancePopupTest {
  protected:
    void PressSlot(int slot, bool down, bool deleteButton = false) {
        std::string path = "PopupBG/EnhanceMaterial/Grid/" + std::to_string(slot);
        if (deleteButton)
            path += "/DelBtn";
        engine::GameObject* go = engine::kit::Child(popup->gameObject(), path);
        ASSERT_NE(go, nullptr) << path;
        engine::UIEventListener::Get(go)->onPress(go, down);
    }
    engine::ParticleSystem* Burst(int slot) {
        return engine::kit::Widget<engine::ParticleSystem>(
            popup->gameObject(), "PopupBG/EnhanceMaterial/PF_Material_Effect/" + std::to_string(slot));
    }
    engine::Transform* Icon() {
        return engine::kit::Child(popup->gameObject(), "PopupBG/PF_Equip")->transform();
    }
    // One piece of the first material and `fourth` of the fourth sent, and the server's piece at
    // `level`; the clock's mark is the reply.
    p_equip Accepted(int fourth, int level, int exp) {
        popup->ChangeCount(0, 1);
        popup->ChangeCount(3, fourth);
        p_equip returned = popup->targetEquip();
        returned.enhance_lv = level;
        returned.enhance_exp = exp;
        popup->OnEnhanceResult(1, &returned);
        return returned;
    }
    // Runs the clock on to `at` seconds after the mark.
    void RunTo(double at) {
        RunSeconds(at - elapsed);
        elapsed = at;
    }
    double elapsed = 0;
};

TEST_F(EquipEnhancePresentationTest, AHeldSlotAddsOnceThenEveryFifthOfASecondUntilTheLastLevel) {
    PressSlot(3, true);  // 200 points a piece, twenty owned
    const struct {
        double at;
        int count;
    } moments[] = {{0.0, 1}, {0.45, 1}, {0.6, 1}, {0.8, 2}, {1.0, 3}, {1.2, 4}};
    for (const auto& m : moments) {
        RunTo(m.at);
        EXPECT_EQ(popup->selectedCount(3), m.count) << "at " << m.at << " s";
    }
    PressSlot(3, false);
    RunTo(2.0);
    EXPECT_EQ(popup->selectedCount(3), 4) << "the release stops the repeat";

    // Held again it stops at the last level: ten pieces make 2000 points.
    PressSlot(3, true);
    RunTo(5.0);
    EXPECT_EQ(popup->previewEquip().enhance_lv, PF_EquipEnhancePopup_Ctr::kMaxEnhanceLevel);
    EXPECT_EQ(popup->selectedCount(3), 10);
    PressSlot(3, false);
    PressSlot(0, true);
    PressSlot(0, false);
    EXPECT_EQ(popup->selectedCount(0), 0) << "a slot is not pressed at the last level";

    // The delete button takes them off the same way, down to nothing chosen.
    PressSlot(3, true, true);
    EXPECT_EQ(popup->selectedCount(3), 9);
    RunTo(5.4);
    EXPECT_EQ(popup->selectedCount(3), 9);
    RunTo(5.6);
    EXPECT_EQ(popup->selectedCount(3), 8);
    // A press on a slot stops the delete button's repeat.
    PressSlot(0, true);
    EXPECT_EQ(popup->selectedCount(0), 1);
    PressSlot(0, false);
    RunTo(7.0);
    EXPECT_EQ(popup->selectedCount(3), 8);
    PressSlot(3, true, true);
    RunTo(12.0);
    EXPECT_EQ(popup->selectedCount(3), 0);
    EXPECT_EQ(popup->selectedCount(0), 1);
    EXPECT_EQ(popup->previewEquip().enhance_exp, 50);
    PressSlot(3, false, true);
}

TEST_F(EquipEnhancePresentationTest, AFinishedEnhancementBurstsEachSpentMaterialAndBumpsTheIconOnTime) {
    // The shown slots (0 and 3 are owned) spread their bursts by the order they are shown in.
    ASSERT_NE(Burst(0), nullptr);
    EXPECT_EQ(Burst(0)->shape.rotation.z, -95);
    EXPECT_EQ(Burst(3)->shape.rotation.z, -81) << "the second shown slot";
    EXPECT_EQ(Burst(3)->shape.scale.x, 1600);
    EXPECT_EQ(Burst(3)->velocityOverLifetime.radialMultiplier, 4000);

    Accepted(2, 4, 450);
    // Each spent material's burst a tenth of a second after the one before.
    EXPECT_TRUE(Burst(0)->isPlaying());
    EXPECT_FALSE(Burst(3)->isPlaying());
    RunTo(0.05);
    EXPECT_FALSE(Burst(3)->isPlaying());
    RunTo(0.15);
    EXPECT_TRUE(Burst(3)->isPlaying());
    // Its icon bumps once a piece, from 0.9 s after its burst, spread over a second.
    const struct {
        double at;
        bool bumped;
    } moments[] = {
        {0.85, false}, {0.95, true},  // slot 0's one bump
        {1.05, true},                 // slot 3's first of two, half a second apart
        {1.3, false},  {1.55, true}, {1.8, false},
    };
    for (const auto& m : moments) {
        RunTo(m.at);
        EXPECT_EQ(Icon()->localScale().x > 1.001f, m.bumped) << "at " << m.at << " s";
    }
    EXPECT_EQ(Burst(3)->emission.rateOverTimeMultiplier, 2) << "two pieces, twice the rate";
    EXPECT_FALSE(Burst(1)->isPlaying());

    // The result panel grows in once the flash is over.
    engine::Transform* title = engine::kit::Child(popup->gameObject(), "CompletePopup/Title")->transform();
    engine::Transform* bg = engine::kit::Child(popup->gameObject(), "CompletePopup/Bg")->transform();
    RunTo(2.0);
    ASSERT_TRUE(engine::kit::Child(popup->gameObject(), "CompletePopup")->activeSelf());
    EXPECT_TRUE(engine::TweenManager::Ins().IsTweening(title));
    EXPECT_LT(bg->localScale().y, 1.0f);
    EXPECT_EQ(bg->localScale().x, 1.0f);
    RunTo(2.3);
    EXPECT_FLOAT_EQ(title->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bg->localScale().y, 1.0f);
    EXPECT_FALSE(engine::TweenManager::Ins().IsTweening(Icon()));
}

TEST_F(EquipEnhancePresentationTest, TheGaugeRunsThroughEveryLevelPassedBeforeItSettles) {
    auto* gauge = engine::kit::Widget<engine::UISprite>(popup->gameObject(), "PopupBG/ExpGage");
    ASSERT_NE(gauge, nullptr);
    const auto tweening = [&] { return engine::TweenManager::Ins().IsTweening(gauge); };
    const struct {
        const char* step;
        int slot, delta;
        // Samples on the way (fill strictly between the bounds) and where it settles.
        std::vector<std::tuple<double, float, float>> onTheWay;
        double settledAt;
        float settled;
    } steps[] = {
        // Two levels up (200 points): two runs to full in 0.15 s each, then the empty fill of level 2.
        {"two levels up", 3, 1, {{0.075, 0.3f, 1.0f}, {0.225, 0.3f, 1.0f}}, 0.5, 0.0f},
        // Within level 2: straight to half in 0.3 s.
        {"same level", 0, 1, {{0.65, 0.0f, 0.5f}}, 0.9, 0.5f},
        // Two levels down: two runs to empty, then half of level 0.
        {"two levels down", 3, -1, {{0.975, 0.0f, 0.4f}, {1.125, 0.0f, 0.4f}}, 1.5, 0.5f},
    };
    for (const auto& s : steps) {
        popup->ChangeCount(s.slot, s.delta);
        for (const auto& [at, above, below] : s.onTheWay) {
            RunTo(at);
            EXPECT_GT(gauge->fillAmount(), above) << s.step << " at " << at;
            EXPECT_LT(gauge->fillAmount(), below) << s.step << " at " << at;
            EXPECT_TRUE(tweening()) << s.step << " at " << at;
        }
        RunTo(s.settledAt);
        EXPECT_FLOAT_EQ(gauge->fillAmount(), s.settled) << s.step;
        EXPECT_FALSE(tweening()) << s.step;
    }
    // The last level fills the gauge at once.
    popup->ChangeCount(3, 10);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    EXPECT_FALSE(tweening());
    // A close while the gauge runs leaves no tween behind.
    popup->ChangeCount(3, -10);
    ASSERT_TRUE(tweening());
    popup->CloseImmediately();
    EXPECT_FALSE(tweening());
}

TEST_F(EquipEnhancePresentationTest, TheOptionsAnEnhancementMadeActiveLightUpOneAfterAnother) {
    p_equip atFour = popup->targetEquip();
    atFour.enhance_lv = 4;
    atFour.enhance_exp = 450;
    popup->InitPopup(atFour);
    Accepted(4, 12, 1250);
    EXPECT_EQ(popup->newSubOptions(), (std::array<bool, 3>{true, true, false})) << "from level 4 to 12";
    const auto beam = [&](int n) {
        return engine::kit::Child(popup->gameObject(),
                                  "CompletePopup/Bg/SubOption/Option" + std::to_string(n) + "/beam")
            ->activeSelf();
    };
    const struct {
        double at;
        bool beam1, beam2;
    } moments[] = {{2.1, false, false}, {2.35, true, false}, {2.65, true, true}, {3.5, true, true}};
    for (const auto& m : moments) {
        RunTo(m.at);
        ASSERT_TRUE(engine::kit::Child(popup->gameObject(), "CompletePopup")->activeSelf()) << m.at;
        EXPECT_EQ(beam(1), m.beam1) << "at " << m.at << " s";
        EXPECT_EQ(beam(2), m.beam2) << "at " << m.at << " s";
        EXPECT_FALSE(beam(3)) << "option 3 was not reached, at " << m.at << " s";
    }
}

TEST_F(EquipEnhancePresentationTest, ClosingLeavesNoBurstBumpOrRepeatBehind) {
    const p_equip returned = Accepted(3, 6, 650);
    RunTo(0.95);
    ASSERT_TRUE(engine::TweenManager::Ins().IsTweening(Icon())) << "closed in the middle of a bump";
    popup->CloseImmediately();
    EXPECT_FALSE(engine::TweenManager::Ins().IsTweening(Icon()));
    EXPECT_FLOAT_EQ(Icon()->localScale().x, 1.0f) << "the bump ends where it began";
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(Burst(slot)->IsAlive()) << "slot " << slot;
    RunTo(4.0);
    EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "CompletePopup")->activeSelf())
        << "the sequence went with the popup";
    EXPECT_FALSE(engine::TweenManager::Ins().IsTweening(Icon()));

    // A hold cut off by the close does not go on when the popup opens again.
    popup->InitPopup(returned);
    PressSlot(3, true);
    popup->CloseImmediately();
    popup->InitPopup(returned);
    RunTo(6.0);
    EXPECT_EQ(popup->selectedCount(3), 0);
}

}  // namespace
