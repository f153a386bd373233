/*
 * Fills one chapter page with a button for each sub-story row of its continent, lays the buttons
 * out in the scroll table and slides them in from the right. FillPage appends to the shared button
 * list, and the slide-in coroutine, the touch switch and DestroyPrefabs then walk that same list.
 */
#include "world/story/SubStoryChapterPages.h"
#include "engine/ui/ScreenKit.h"

#include "data/InitGameManager.h"
#include "engine/core/Serialize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/UITweener.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryPageParts.h"
#include "world/story/pf_Sub_Story_Reward_Button_Ctr.h"

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr float kOffRight = 800.0f;
constexpr float kInPlaceX = -1.5f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideStagger = 0.1f;
}  // namespace

void SubStoryChapterPage::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "buttonTemplate", buttonTemplatePath);
}

void SubStoryChapterPage::Awake() {
    scrollView = engine::kit::Child(gameObject(), "ScrollView");
    table = engine::kit::Child(scrollView.get(), "Table");
}

void SubStoryChapterPage::FillPage() {
    // A fill can come before Awake has found the table, so the lookup is repeated here on demand.
    // The template is kept after its first load.
    if (!table)
        Awake();
    if (!buttonTemplate)
        buttonTemplate = PrefabManager::LoadTemplate(buttonTemplatePath);
    const InitGameManager* holder = InitGameManager::Ins();
    GameObject* rows = table.get();
    if (holder && rows && buttonTemplate) {
        for (const r_sub_story& row : holder->data_r_sub_story) {
            if (row.continent_id != continentId_)
                continue;
            GameObject* button =
                story_pages::MakeRowButton(*buttonTemplate, rows, scrollView.get(), kOffRight);
            // A button that can't be made ends the listing, but those already made are still laid
            // out and slid in.
            if (!button)
                break;
            engine::kit::EnsureWidget<pf_Sub_Story_Reward_Button_Ctr>(button, "")
                ->Init_PF_Sub_Story_Reward_Button(row);
            buttons.emplace_back(button);
        }
    }
    story_pages::LayOutResettingScroll(rows, scrollView.get());
    // The layout must run before this shift, because the slide keeps the y it finds on each
    // button. A button at x 0 waits at 800 until its turn.
    for (auto& button : buttons) {
        if (GameObject* b = button.get()) {
            const Vector3 p = b->transform()->localPosition();
            b->transform()->SetLocalPosition(Vector3(p.x + kOffRight, p.y, p.z));
        }
    }
    StartCoroutine(CoSlideInButtons());
}

engine::Routine SubStoryChapterPage::CoSlideInButtons() {
    // The list is read again at every step: emptying the page ends the slide-in.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (GameObject* b = buttons[i].get()) {
            const float y = b->transform()->localPosition().y;
            auto* slide = b->AddComponent<engine::TweenPosition>();
            // The page's own tween, if it has one, lends its curve; duration and end points come
            // from the constants.
            if (const auto* own = gameObject()->GetComponent<engine::TweenPosition>())
                slide->CopyCurveFrom(*own);
            slide->duration = kSlideSeconds;
            slide->from = Vector3(kOffRight, y, 0);
            slide->to = Vector3(kInPlaceX, y, 0);
            slide->ResetToBeginning();
            slide->PlayForward();
        }
        // Button i starts about i * 0.1 s in, so the fourth sets off as the first finishes its 0.3
        // s slide.
        co_await engine::WaitForSeconds(kSlideStagger);
    }
}

void SubStoryChapterPage::DestroyPrefabs() {
    story_parts::DestroyAll(buttons);
}

void SubStoryChapterPage::SetColliders(bool on) {
    for (auto& button : buttons) {
        // A list entry may no longer point to a live button, so each is tested first.
        if (auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr)
            collider->SetEnabled(on);
    }
}
