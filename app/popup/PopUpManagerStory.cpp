// The banners that announce a unit story that has just become readable: the older banner (queued,
// list and single forms) and the newer one. Each routine keeps its own banner; when someone else has
// destroyed it meanwhile, the banner's tweens end with it and the routine leaves the main slot alone.
#include <string>

#include "app/popup/PF_Open_StoryBook_Alram_Ctr.h"
#include "app/popup/PopUpManager.h"

#include <memory>
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// An id with no master row gives an empty string, so the label goes blank instead of a null row
// being read.
std::string UnitName(int unitId) {
    const r_unit* unit = MasterUnit(unitId);
    return unit ? TextTranslator::GetText(unit->name_tk) : std::string();
}

// A toolkit alpha tween on the banner's own clock (the game clock, like the rest of its motion).
void FadeOnGameClock(GameObject* go, float seconds, float to) {
    if (engine::TweenAlpha* fade = engine::TweenAlpha::Begin(go, seconds, to)) {
        fade->ignoreTimeScale = false;
        fade->ClearOnFinished();
    }
}

// An already dead own makes this a no-op. Otherwise the main slot is cleared only while it still
// points at this banner, so a popup that has taken the slot since keeps it.
void DestroyBanner(PopUpManager& m, Ref<GameObject>& own) {
    if (GameObject* go = own.get()) {
        engine::Destroy(go);
        if (m.popupObject.get() == go)
            m.popupObject = nullptr;
    }
}

}  // namespace

// ---- the older banner -----------------------------------------------------------------------------------

engine::Routine PopUpManager::BuildInTurn(const char* entry, int depth,
                                          std::shared_ptr<Ref<GameObject>> built) {
    // Kept apart from built because Build may yield null: waiting on built alone would then never
    // end. Both are shared, since the lambda can be stored in a turn and run while this routine is
    // suspended.
    auto done = std::make_shared<bool>(false);
    auto build = [this, entry, depth, built, done] {
        *built = Build(entry, popupObject, depth);
        *done = true;
    };
    // False means the slot is ours now and the caller must build at once; true means the lambda
    // was queued and AdvanceTurns will run it. AnyScene matters: a Scene turn is discarded on a
    // scene change, which would leave done false and the loop below waiting for good.
    if (!WaitsItsTurn(SharedSlot::Main, build, nullptr, TurnScope::AnyScene)) {
        build();
        co_return;
    }
    while (!*done)
        co_yield nullptr;
}

// Shared by the three CharacterStoryOpenPopup overloads, which await it to its end before starting
// the next banner. The name key is held by value so that it lives across the waits.
engine::Routine PopUpManager::ShowOlderStoryBanner(int unitId, std::string nameKey, bool queued) {
    // A banner takes its turn at the main slot: never over the popup that is up.
    auto built = std::make_shared<Ref<GameObject>>();
    {
        engine::Routine turn = BuildInTurn("PF_CharacterStoryOpen", kTouchDepth, built);
        co_await std::move(turn);
    }
    // Null when the build gave nothing or the banner died before this routine resumed; the caller
    // then simply moves on to its next story.
    GameObject* banner = built->get();
    if (!banner)
        co_return;
    Ref<GameObject> own(banner);
    if (queued)
        storyPopupList.emplace_back(banner);

    auto* notice = banner->GetComponent<PF_Open_StoryBook_Alram_Ctr>();
    if (!notice)
        notice = banner->AddComponent<PF_Open_StoryBook_Alram_Ctr>();
    p_character_story row;
    row.unit_id = unitId;
    row.unit_story_name_tk = nameKey;
    notice->InitData(row);
    if (GameObject* picture = engine::kit::Child(banner, "Unit_Spr"))
        picture->transform()->SetLocalPosition(Vector3(-240, 0, 0));

    engine::Transform* t = banner->transform();
    t->SetLocalPosition(Vector3(-850, 0, 0));
    auto* panel = banner->GetComponent<engine::UIPanel>();
    engine::SequencePtr slide = engine::Tweens::NewSequence();
    slide->Append(engine::DOLocalMove(t, Vector3(-240, 0, 0), 0.5f));
    // Queued banners rise to y 200, the others to 120. The moves take 0.5 + 0.5 = 1.0 s, and the
    // queued fade matches that at normal time scale: 0.7 delay + 0.3.
    slide->Append(engine::DOLocalMove(t, Vector3(-240, queued ? 200.0f : 120.0f, 0), 0.5f));
    if (queued) {
        // Started with the slide on the game clock, so it ends together with the rise.
        if (panel)
            engine::DOFade(panel, 0.0f, 0.3f)->SetDelay(0.7f);
    } else if (panel) {
        // Appended, so this fade starts after the rise and the sequence lasts 1.3 s instead of
        // 1.0.
        slide->Append(engine::DOFade(panel, 0.0f, 0.3f));
    }
    slide->SetUpdate(true).SetLink(banner);
    co_await slide;
    // The banner object outlives its motion by this pause, which also spaces it from the next
    // story's banner.
    co_await engine::WaitForSeconds(0.8f);
    DestroyBanner(*this, own);
}

engine::Routine PopUpManager::CharacterStoryOpenPopup() {
    storyPopupList.clear();
    OpenedStory story;
    // Asked again after each banner, so a story that becomes available while one is playing can
    // still be shown in this run. An unset callback ends the loop at once.
    while (services.takeOpenedStory && services.takeOpenedStory(story)) {
        engine::Routine show = ShowOlderStoryBanner(story.unit_id, story.unit_story_name_tk, true);
        co_await std::move(show);
    }
}

// The vector is taken by value because the loop holds references into it across suspensions.
engine::Routine PopUpManager::CharacterStoryOpenPopup(std::vector<OpenedStory> stories) {
    for (const OpenedStory& story : stories) {
        engine::Routine show = ShowOlderStoryBanner(story.unit_id, story.unit_story_name_tk, false);
        co_await std::move(show);
    }
}

engine::Routine PopUpManager::CharacterStoryOpenPopup(r_character_story story) {
    engine::Routine show = ShowOlderStoryBanner(story.unit_id, story.unit_story_name_tk, false);
    co_await std::move(show);
}

// ---- the newer banner -----------------------------------------------------------------------------------

engine::Routine PopUpManager::CharacterStoryOpenPopupNew(r_character_story story) {
    auto built = std::make_shared<Ref<GameObject>>();
    {
        engine::Routine turn = BuildInTurn("PF_CharacterStoryOpenNew", kTouchDepth, built);
        co_await std::move(turn);
    }
    GameObject* banner = built->get();
    if (!banner)
        co_return;
    banner->transform()->SetLocalPosition(Vector3(0, 0, 0));
    Ref<GameObject> own(banner);
    engine::kit::SetLabel(banner, "common_popup/CharacterName", UnitName(story.unit_id));
    std::string line = TextTranslator::GetText("POPUP_CHARACTER_OPEN_COUNT");
    // Story ids are read as unit id * 100 plus a number: unit 12 with story 1203 shows 3. The
    // story name goes in last, so a "#value1" inside it would stay as written.
    line = Common::ReplaceAll(std::move(line), "#value1",
                              std::to_string(story.unit_story_id - story.unit_id * 100));
    line = Common::ReplaceAll(std::move(line), "#value2", story.unit_story_main_name);
    engine::kit::SetLabel(banner, "common_popup/StoryName", line);
    if (GameObject* icon = engine::kit::Child(banner, "common_popup/IconBG/Sprite")) {
        if (SceneManager* sm = SceneManager::Ins()) {
            if (auto* sprite = icon->GetComponent<engine::UISprite>()) {
                sm->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_V, story.unit_id, 0, sprite, true);
            }
        }
        icon->transform()->SetLocalScale(Vector3(0.87f, 0.87f, 0.87f));
    }
    // Tracked separately from the banner, as it is used again after waits during which it may be
    // destroyed.
    Ref<GameObject> inner(engine::kit::Child(banner, "common_popup"));
    if (inner) {
        inner->transform()->SetLocalPosition(Vector3(55, 0, 0));
        FadeOnGameClock(inner, 0.0f, 0.0f);
    }
    // Gives the zero-second fade a frame to hide the content before the fade to 1 starts on the
    // same object.
    co_yield nullptr;
    // With the resting x of 55, the slide runs from -945 to 55.
    if (GameObject* part = inner.get()) {
        // Slides in from 1000 units to the left of where it stands.
        engine::DOLocalMoveX(part->transform(), -1000.0f, 0.5f)->SetEase(engine::Ease::OutCubic).From(true);
        FadeOnGameClock(part, 0.5f, 1.0f);
    }
    // Counts from the start of the 0.5 s slide, so the content stands still for about 1 s.
    co_await engine::WaitForSeconds(1.5f);
    if (!own)
        co_return;
    if (GameObject* part = inner.get()) {
        // Relative to where it stands: from 55 it leaves towards 1055.
        engine::DOLocalMoveX(part->transform(), 1000.0f, 0.5f)->SetEase(engine::Ease::InCubic).SetRelative();
    }
    // Fades the whole banner, not just the sliding part. It lasts as long as the slide out and the
    // wait below, so the banner is destroyed only once both have run.
    FadeOnGameClock(own, 0.5f, 0.0f);
    co_await engine::WaitForSeconds(0.5f);
    DestroyBanner(*this, own);
}
