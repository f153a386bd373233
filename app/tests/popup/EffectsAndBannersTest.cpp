// Open and close effects against the engine time scale, and the story-open banners.
#include <string>
#include <vector>

#include "app/tests/popup/PopupTestFixture.h"
#include "data/InitGameManager.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// Drives the popup manager's open and close effects and its story banners through simulated time,
// comparing scale, position and alpha at chosen moments. The effects tests build bare popups and
// change the engine time scale to tell real-time animation from waits on the game clock. The
// banner tests feed stories through a queue or as arguments and watch which object holds the
// manager's popup slot. That slot is the shared state: banners wait for it or are replaced in it,
// and a routine that outlives its banner must leave the next holder alone.
class PopupEffectsTest : public PopupFixture {
  protected:
    // The time scale is engine-wide, so a test that stops while paused would otherwise leave the
    // following tests paused too.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        PopupFixture::TearDown();
    }
    // The standard layout: child 0 the window, child 1 the dim sprite.
    GameObject* MakePopup(const char* name = "popup") {
        GameObject* popup = GameObject::Create(name, sm->topPanel->transform());
        GameObject* window = GameObject::Create("window", popup->transform());
        // The window needs a widget of its own because form 2 below treats this child as the dim
        // and reads its alpha.
        window->AddComponent<engine::UIWidget>();
        GameObject* dim = GameObject::Create("dim", popup->transform());
        dim->AddComponent<engine::UISprite>();
        return popup;
    }
    static GameObject* Child(GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); }
    static Vector3 ScaleOf(GameObject* go) { return go->transform()->localScale(); }
    // Looks up the common base type, so one helper serves widgets and sprites. The object must
    // have such a component, as the result is not checked.
    static float AlphaOf(GameObject* go) { return go->GetComponent<engine::UIRect>()->alpha(); }
};

TEST_F(PopupEffectsTest, OpenEffectRunsOnRealTimeAndActivatesOnlyAGivenPopup) {
    struct Case {
        const char* name;
        bool given;
        float timeScale;
    };
    for (Case c : {Case{"given, normal speed", true, 1.0f}, Case{"given, paused", true, 0.0f},
                   Case{"main slot, paused", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        GameObject* popup = MakePopup();
        // Starts inactive so that activation by the effect can be seen.
        popup->SetActive(false);
        // With null passed to the effect, the manager falls back to the popup in its main slot.
        if (!c.given)
            pm->popupObject = popup;
        engine::Time::SetTimeScale(c.timeScale);
        pm->PopupOpenEffect(c.given ? popup : nullptr, 0.5f);
        EXPECT_EQ(popup->activeSelf(), c.given);
        // The starting pose is set inside the call, before any frame runs, so the popup is never
        // drawn at full size first.
        EXPECT_EQ(ScaleOf(Child(popup, 0)), Vector3(0.1f, 0.01f, 0));
        EXPECT_FLOAT_EQ(AlphaOf(Child(popup, 1)), 0.0f);
        // Long enough for the opening to finish; in the paused cases it gets there only if the
        // effect counts real time. The 0.5 passed in is the alpha the dim ends at.
        RunSeconds(0.4);
        EXPECT_EQ(ScaleOf(Child(popup, 0)), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(AlphaOf(Child(popup, 1)), 0.5f);
        engine::Time::SetTimeScale(1.0f);
        // The slot is emptied and the speed restored before the next case, which sets up its own
        // popup and pause.
        pm->popupObject = nullptr;
        engine::Destroy(popup);
        Step();
    }
}

TEST_F(PopupEffectsTest, CloseEffectsFoldOnRealTimeAndRunTheirActionOnce) {
    struct Case {
        const char* name;
        int form;  // 1: PopupCloseEffect, 2: PopupCloseEffect2, 3: PopupCloseEffect3
        float timeScale;
    };
    const Case cases[] = {
        {"standard", 1, 1.0f},     {"standard, paused", 1, 0.0f},     {"object as window", 2, 1.0f},
        {"network slot", 3, 1.0f}, {"network slot, paused", 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* popup = MakePopup();
        // Form 2 folds the object it is given and dims its child 0, so the roles shift one level:
        // the popup is the window and the child named "window" is the dim.
        GameObject* window = c.form == 2 ? popup : Child(popup, 0);
        GameObject* dim = c.form == 2 ? Child(popup, 0) : Child(popup, 1);
        if (c.form == 2)
            popup->AddComponent<engine::UIWidget>();
        // Starts visible, so reaching 0 proves a fade rather than an untouched value.
        dim->GetComponent<engine::UIRect>()->SetAlpha(0.7f);
        // Form 3 is called with null and finds its popup in the second slot.
        if (c.form == 3)
            pm->popupObject2 = popup;
        engine::Time::SetTimeScale(c.timeScale);
        int done = 0;
        auto action = [&done] { ++done; };
        if (c.form == 1)
            pm->StartCoroutine(pm->PopupCloseEffect(popup, action));
        if (c.form == 2)
            pm->StartCoroutine(pm->PopupCloseEffect2(popup, action));
        if (c.form == 3)
            pm->StartCoroutine(pm->PopupCloseEffect3(nullptr, action));
        RunSeconds(0.1);
        // The action belongs to the end of the fold: not yet run after 0.1 s, run once by 0.4 s in
        // total.
        EXPECT_EQ(done, 0);
        if (c.form == 3 && c.timeScale == 0.0f) {
            EXPECT_FLOAT_EQ(AlphaOf(dim), 0.0f);  // paused: at once
        }
        RunSeconds(0.3);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ScaleOf(window), Vector3(0.1f, 0.01f, 0));
        EXPECT_FLOAT_EQ(AlphaOf(dim), 0.0f);
        EXPECT_TRUE(popup->activeSelf());  // folded, never destroyed or hidden
        engine::Time::SetTimeScale(1.0f);
        pm->popupObject2 = nullptr;
        engine::Destroy(popup);
        Step();
    }
}

TEST_F(PopupEffectsTest, CloseEffectEndsWhenTheWindowIsDestroyedMeanwhile) {
    GameObject* popup = MakePopup();
    int done = 0;
    pm->StartCoroutine(pm->PopupCloseEffect(popup, [&done] { ++done; }));
    // A few frames let the fold get under way, so the popup disappears in the middle of it.
    Step(3);
    engine::Destroy(popup);
    RunSeconds(0.5);
    // The action still has to run, and only once, or a caller waiting for it to continue would be
    // stuck.
    EXPECT_EQ(done, 1);
}

TEST_F(PopupEffectsTest, AlphaAndScaleEffectsIgnoreThePause) {
    engine::Time::SetTimeScale(0.0f);
    GameObject* faded = MakePopup("faded");
    GameObject* grown = MakePopup("grown");
    GameObject* shrunk = MakePopup("shrunk");
    faded->AddComponent<engine::UIWidget>();
    // Starts at 0.2 so that the immediate jump to 1 is visible; this opening grows from scale 0 to
    // 1 instead of fading in.
    grown->AddComponent<engine::UIWidget>()->SetAlpha(0.2f);
    int fadedDone = 0, shrunkDone = 0;
    pm->PopupCloseEffect_Alpha(faded, [&fadedDone] { ++fadedDone; });
    pm->PopupOpenEffect_Scale(grown, 1.0f, false);
    pm->PopupCloseEffect_Scale(shrunk, [&shrunkDone] { ++shrunkDone; });
    EXPECT_FLOAT_EQ(AlphaOf(grown), 1.0f);  // at once
    EXPECT_EQ(ScaleOf(grown), Vector3(0, 0, 0));
    RunSeconds(0.3);
    EXPECT_NEAR(AlphaOf(faded), 0.0f, 1e-5f);
    EXPECT_EQ(fadedDone, 1);
    EXPECT_TRUE(faded->activeSelf());
    EXPECT_EQ(ScaleOf(grown), Vector3(1, 1, 1));
    EXPECT_EQ(ScaleOf(shrunk), Vector3(0, 0, 0));
    EXPECT_EQ(shrunkDone, 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PopupEffectsTest, OneShotWaitStopsWhileThePauseLasts) {
    pm->displayPopUp_OneShot("saved");
    Ref<GameObject> shown = pm->popupObject;
    ASSERT_TRUE(shown);
    engine::Time::SetTimeScale(0.0f);
    // Five seconds of real time pass with the game clock stopped. Unlike the effects above, the
    // message's display time must not advance, so it ends only after the speed is restored.
    RunSeconds(5.0);
    EXPECT_TRUE(shown);
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(2.0);
    EXPECT_FALSE(shown);
}

// ---- story banners ----

class StoryBannerTest : public PopupFixture {
  protected:
    // Supplies what a banner looks up: unit 7 with its name key, the heading, the story title and
    // the numbered text. The hook hands over queued stories from the front and returns false when
    // none is left, which is what ends the queued form.
    void SetUp() override {
        PopupFixture::SetUp();
        InitGameManager* data = InitGameManager::Ins();
        ASSERT_NE(data, nullptr);
        r_unit unit;
        unit.unit_id = 7;
        unit.name_tk = "UNIT_NAME_7";
        data->data_r_unit_list.push_back(unit);
        SetText("UNIT_NAME_7", "Seven");
        SetText("POPUP_CHARACTER_OPEN_COUNT", "Story #value1: #value2");
        SetText("r_area_area_name_32220903", "Heading");
        SetText("STORY_7_3", "The third");
        pm->services.takeOpenedStory = [this](OpenedStory& out) {
            if (queue.empty())
                return false;
            out = queue.front();
            queue.erase(queue.begin());
            return true;
        };
    }
    static void SetText(const std::string& key, const std::string& text) {
        r_translation row;
        row.keyword = key;
        row.kr = text;
        InitGameManager::Ins()->RefTranslationDic[key] = row;
    }
    // The title key is the same for every story made here; the newer banner is told apart by its
    // id and main name instead, so 703 reads "Story 3: Main".
    static r_character_story Story(int id, int unit) {
        r_character_story s;
        s.unit_story_id = id;
        s.unit_id = unit;
        s.unit_story_main_name = "Main";
        s.unit_story_name_tk = "STORY_7_3";
        return s;
    }
    // Consumed by the hook, so a test fills it before starting the routine.
    std::vector<OpenedStory> queue;
};

TEST_F(StoryBannerTest, QueuedFormShowsEveryQueuedStoryInTurn) {
    pm->StartCoroutine(pm->CharacterStoryOpenPopup());
    Step();
    EXPECT_FALSE(pm->popupObject);  // empty queue: nothing

    // Two identical entries: each must get its own banner rather than being merged as a duplicate.
    queue = {{7, "STORY_7_3", 0, 0}, {7, "STORY_7_3", 0, 0}};
    pm->StartCoroutine(pm->CharacterStoryOpenPopup());
    // Read without a step in between, since the routine runs up to its first wait as soon as it is
    // started.
    Ref<GameObject> first = pm->popupObject;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "pfCharacterStoryOpen(Clone)");
    EXPECT_EQ(Depth(first), PopUpManager::kTouchDepth);
    EXPECT_EQ(TextAt(first, "CharacterName"), "Seven");
    EXPECT_EQ(TextAt(first, "CharacterStory"), "[Heading]");
    EXPECT_EQ(TextAt(first, "StoryName"), "The third");
    EXPECT_EQ(PartAt(first, "Unit_Spr")->transform()->localPosition(), Vector3(-240, 0, 0));
    // The banner starts far to the left at x -850, slides to -240, then rises to y 200 while
    // fading out, all within 1.05 s.
    EXPECT_EQ(first->transform()->localPosition(), Vector3(-850, 0, 0));
    RunSeconds(1.05);
    EXPECT_EQ(first->transform()->localPosition(), Vector3(-240, 200, 0));
    EXPECT_NEAR(first->GetComponent<engine::UIPanel>()->alpha(), 0.0f, 1e-4f);
    RunSeconds(0.8);
    EXPECT_FALSE(first);
    Ref<GameObject> second = pm->popupObject;
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    // The first banner is already destroyed here, yet the list still counts both.
    EXPECT_EQ(pm->storyPopupList.size(), 2u);
    RunSeconds(2.0);
    EXPECT_FALSE(second);
    EXPECT_FALSE(pm->popupObject);
}

TEST_F(StoryBannerTest, OlderFormsRiseLessAndTheSingleFormWaitsForTheSlot) {
    pm->StartCoroutine(pm->CharacterStoryOpenPopup(std::vector<OpenedStory>{{7, "STORY_7_3", 0, 0}}));
    Ref<GameObject> listed = pm->popupObject;
    ASSERT_TRUE(listed);
    // The slide runs on real time, so the pause does not hold it.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(1.4);
    // This form rises to 120, where the queued form reaches 200.
    EXPECT_EQ(listed->transform()->localPosition(), Vector3(-240, 120, 0));
    EXPECT_NEAR(listed->GetComponent<engine::UIPanel>()->alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(listed);  // the closing wait is on the game clock
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(0.9);
    EXPECT_FALSE(listed);

    pm->displayerPopup_ReadyToTouch("busy");
    Ref<GameObject> message = pm->popupObject;
    // The slot is taken by the message, so this routine has to wait and must not replace it.
    pm->StartCoroutine(pm->CharacterStoryOpenPopup(Story(703, 7)));
    RunSeconds(1.0);
    EXPECT_EQ(pm->popupObject.get(), message.get());
    TouchAt(message);
    // Lets the touched message finish closing, after which the waiting routine can take the slot.
    Settle();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(pm->popupObject->name(), "pfCharacterStoryOpen(Clone)");
}

TEST_F(StoryBannerTest, QuestionReplacesTheOlderBannerAndStaysWhileItsRoutineRunsOut) {
    pm->StartCoroutine(pm->CharacterStoryOpenPopup(std::vector<OpenedStory>{{7, "STORY_7_3", 0, 0}}));
    Ref<GameObject> banner = pm->popupObject;
    RunSeconds(0.3);
    // Takes the slot from the banner in mid-slide; the banner's routine is still running at this
    // point.
    GameObject* question = pm->PopUp_YesORNo("q", PopUpManager::ClickFn{}, PopUpManager::ClickFn{});
    ASSERT_NE(question, nullptr);
    // The older routine keeps going for up to three more seconds. If it worked on whatever the
    // slot holds, it would move, fade or destroy the question, so position, alpha and identity are
    // compared afterwards.
    const Vector3 at = question->transform()->localPosition();
    RunSeconds(3.0);
    EXPECT_FALSE(banner);
    EXPECT_EQ(pm->popupObject.get(), question);
    EXPECT_EQ(question->transform()->localPosition(), at);
    EXPECT_FLOAT_EQ(question->GetComponent<engine::UIPanel>()->alpha(), 1.0f);
}

TEST_F(StoryBannerTest, NewerBannerWaitsForTheSlotAndServesWaitersInOrder) {
    pm->displayerPopup_ReadyToTouch("busy");
    Ref<GameObject> message = pm->popupObject;
    // A different id and main name make the order of the two waiters readable from the label:
    // "Story 3: Main" must come before "Story 2: Second".
    r_character_story other = Story(702, 7);
    other.unit_story_main_name = "Second";
    pm->StartCoroutine(pm->CharacterStoryOpenPopupNew(Story(703, 7)));
    pm->StartCoroutine(pm->CharacterStoryOpenPopupNew(other));
    RunSeconds(1.0);
    EXPECT_EQ(pm->popupObject.get(), message.get());
    TouchAt(message);
    Settle();

    Ref<GameObject> first = pm->popupObject;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "pfCharacterStoryOpenNew(Clone)");
    EXPECT_EQ(TextAt(first, "common_popup/CharacterName"), "Seven");
    EXPECT_EQ(TextAt(first, "common_popup/StoryName"), "Story 3: Main");
    // In this form the child is what gets animated, so position and alpha are read there and not
    // on the root.
    GameObject* inner = PartAt(first, "common_popup");
    RunSeconds(0.7);
    EXPECT_EQ(inner->transform()->localPosition(), Vector3(55, 0, 0));
    EXPECT_FLOAT_EQ(inner->GetComponent<engine::UIRect>()->alpha(), 1.0f);
    // About 2.2 s after it was shown the first banner is gone, and the second waiter has taken the
    // slot without a further touch.
    RunSeconds(1.5);
    EXPECT_FALSE(first);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/StoryName"), "Story 2: Second");
}

TEST_F(StoryBannerTest, NewerBannerDestroyedMeanwhileLeavesTheSlotToItsSuccessor) {
    pm->StartCoroutine(pm->CharacterStoryOpenPopupNew(Story(703, 7)));
    Ref<GameObject> banner = pm->popupObject;
    ASSERT_TRUE(banner);
    // The banner is removed while its routine is still waiting, so that routine later wakes up
    // with its object gone.
    RunSeconds(0.6);
    pm->DestroyPopup();
    Step();
    GameObject* message = pm->displayerPopup_ReadyToTouch("next");
    ASSERT_NE(message, nullptr);
    // Outlasts the banner's whole run: its clean-up must not destroy the message that now holds
    // the slot.
    RunSeconds(3.0);
    EXPECT_EQ(pm->popupObject.get(), message);
}

}  // namespace
