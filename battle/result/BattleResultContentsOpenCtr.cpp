/*
 * Shows one page for each content that has newly opened, then moves to the scene that belongs to
 * the last page. InitContentsOpen compares the flags from before and after, finds each content's
 * tutorial row and fills openedContents; the Pages routine walks that list and waits on each page
 * for moveClicked_, which ClickMove sets. Close hands the caller the `opened` flag, at once when
 * there is nothing to show. The content table has to be filled before InitContentsOpen runs,
 * because a content without a row there gets no page.
 */
#include "battle/result/BattleResultContentsOpenCtr.h"

#include <map>

#include "app/popup/RewardPopupCtr.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

constexpr const char* kOwner = "BattleResultContentsOpenCtr";

// `content` is both the key of the flag in p_content_open and the name looked up in the content
// table. `title` and `move` are text keys. A `guide` of 0 means no guide starts, and then `move`
// is not read, which is why it may be empty.
struct ContentRow {
    const char* content;
    const char* title;
    const char* move;
    int guide;
};

// Check order; the first three start their guide and name their move button.
constexpr ContentRow kContents[] = {
    {"gacha", "GACHA", "GACHAMOVE", 1},
    {"character_inhence", "CARDINVEN_ENHANCE", "CHARACTER_ENHANCE_MOVE", 2},
    {"equipment", "r_tutorial_tutorial_title_891005", "r_tutorial_tutorial_title_891005", 3},
    {"supply", "SUPPLY_NAME", "", 0},
    {"produce", "INCUBATE_MAKE", "", 0},
    {"simulator_room", "EXPLORE_SIMULATORROOM_NAME", "", 0},
    {"explore", "TUTORIAL_EXPLORE", "", 0},
    {"limit_break", "COMMON_LIMITBREAK", "", 0},
    {"incubate", "TUTORIAL_INCUBATE", "", 0},
    {"my_room", "QUICK_MOVE_MY_ROOM", "", 0},
    {"guild", "QUICK_MOVE_GUILD", "", 0},
    {"pvp", "ARENA", "", 0},
    {"lost_library", "EXPLORE_LOSTLIBRARY_NAME", "", 0},
    {"dungeon", "TUTORIAL_DUNGEON", "", 0},
    {"dungeon_new", "TUTORIAL_DUNGEON_NEW", "", 0},
    {"soul_link", "TUTORIAL_SOUL_LINK", "", 0},
};

}  // namespace

// Returns a reference on purpose, as the fetch below assigns through it. Without the holder, one
// static list serves all calls, so a fetch and a later lookup still meet in the same place.
std::vector<r_content_open>& BattleResultContentsOpenCtr::ContentOpenTable() {
    // The same rows from the same call as the master-data holder's table: the notice keeps no copy
    // of its own, so a fetch here also refreshes what the story map reads.
    if (InitGameManager* holder = InitGameManager::Ins())
        return holder->refContentOpen;
    static std::vector<r_content_open> withoutEngine;
    return withoutEngine;
}

ServerCall BattleResultContentsOpenCtr::GetRefContensOpenCall(std::function<void()> onDone) {
    ServerCall call(kOwner, "api/Mission/GetRefContensOpenEX");
    call.timestamp_check = false;
    call.result = ResultForm::None();
    // The reply replaces the whole table, so rows of an earlier fetch do not linger. References
    // and pointers into the old list must not be kept across this.
    call.copy = [](nlohmann::json& reply) {
        ContentOpenTable() =
            rows::ReadList<r_content_open>(rows::List(reply, "r_content_open"), "r_content_open");
    };
    call.completion = std::move(onDone);
    return call;
}

engine::Routine BattleResultContentsOpenCtr::GetRefContensOpen(std::function<void()> onDone) {
    return RunServerCall(GetRefContensOpenCall(std::move(onDone)));
}

// Finds the widgets by path and leaves the notice unseen: the page is switched off and the panel's
// alpha is 0. InitContentsOpen raises the alpha again. The paths have to match the object names
// exactly, including "Gird", which Pages uses too.
void BattleResultContentsOpenCtr::Awake() {
    page_ = engine::kit::Child(gameObject(), "Panel");
    moveButton_ = engine::kit::Child(gameObject(), "Panel/Buttons/Move");
    moveLabel_ = engine::kit::Child(gameObject(), "Panel/Buttons/Move/Label");
    rewardGrid_ = engine::kit::Child(gameObject(), "Panel/Reward/Gird");
    titleSprite_ = engine::kit::Child(gameObject(), "Panel/TitleGrid/Sprite");
    engine::kit::BindButtonOrClick(moveButton_, this, &BattleResultContentsOpenCtr::ClickMove);
    if (engine::GameObject* c = engine::kit::Child(gameObject(), "Character"))
        c->SetActive(false);
    if (page_)
        page_->SetActive(false);
    if (auto* p = GetComponent<engine::UIPanel>())
        p->SetAlpha(0);
}

// Only a change from 0 to 1 counts. If gacha goes from 0 to 1 while guild was 1 already, only
// gacha is returned. The order is that of kContents, so the table decides the order of the pages
// and which one is last.
std::vector<BattleResultContentsOpenCtr::Opened> BattleResultContentsOpenCtr::NewlyOpened(
    const p_content_open& before, const p_content_open& after) {
    std::vector<Opened> out;
    for (const ContentRow& row : kContents)
        if (before.Flag(row.content) == 0 && after.Flag(row.content) == 1)
            out.push_back({row.content, row.title, row.move, row.guide});
    return out;
}

std::string BattleResultContentsOpenCtr::MoveLabel() const {
    auto* l = moveLabel_ ? moveLabel_->GetComponent<engine::UILabel>() : nullptr;
    return l ? l->text() : std::string();
}

void BattleResultContentsOpenCtr::InitContentsOpen(const std::optional<r_area>& area, Closed onClosed) {
    BattleDataManager* data = BattleDataManager::Ins();
    const UserDataManager* users = UserDataManager::Ins();
    // Without both records nothing counts as newly opened.
    const p_content_open everything;
    const p_content_open& before =
        data && data->BattleBeforeContentOpen ? *data->BattleBeforeContentOpen : everything;
    const p_content_open& after = users && users->ContentOpen() ? *users->ContentOpen() : everything;
    InitContentsOpen(area, before, after, std::move(onClosed));
}

void BattleResultContentsOpenCtr::InitContentsOpen(const std::optional<r_area>& area,
                                                   const p_content_open& before, const p_content_open& after,
                                                   Closed onClosed) {
    // Everything an earlier showing left is cleared first, as `opened` and openedContents decide
    // below whether there is anything to show.
    opened = false;
    onClosed_ = std::move(onClosed);
    openedContents.clear();
    pageShown = 0;
    const UserDataManager* users = UserDataManager::Ins();
    // Without an area no content is looked up, and the notice closes with `opened` false.
    if (area) {
        InitGameManager* tables = InitGameManager::Ins();
        const int tutorial = users && users->userData ? users->userData->tutorial : 0;
        for (const Opened& o : NewlyOpened(before, after)) {
            // A content with no row in the table, or no tutorial for its area, has no page to show.
            const r_content_open* where = nullptr;
            for (const r_content_open& r : ContentOpenTable())
                if (r.content == o.content) {
                    where = &r;
                    break;
                }
            // The content's area links it to its tutorial, whose condition must equal that area's
            // id. The loop does not stop at the first match, so the last matching row is taken.
            const r_tutorial* row = nullptr;
            if (where)
                for (const r_tutorial& t : tables->RefTutorials)
                    if (t.tutorial_condition == where->area_id)
                        row = &t;
            if (!row) {
                engine::Debug::LogWarning(std::string(kOwner) + ": no page for the opened content " +
                                          o.content);
                continue;
            }
            openedContents.emplace_back(TextTranslator::GetText(o.titleKey), *row);
            if (o.guide != 0) {
                engine::kit::SetLabel(moveLabel_, "", TextTranslator::GetText(o.moveKey));
                // The guide receives the row of the user's current tutorial, not the row of the
                // opened content. It starts only when a handler is registered and that row exists;
                // the background is switched off just before.
                if (auto& guide = BattleResultServices::Ins().openContentGuide)
                    if (const r_tutorial* t = tables->TutorialRow(tutorial)) {
                        if (engine::GameObject* bg = engine::kit::Child(gameObject(), "BG"))
                            bg->SetActive(false);
                        guide(o.guide, *t);
                    }
            }
            SoundManager::PlayEffect(922040);
            opened = true;
        }
    }
    // The caller hears back in this case too, so a flow waiting on onClosed does not stall.
    if (!opened) {
        Close();
        return;
    }
    if (auto* p = GetComponent<engine::UIPanel>())
        p->SetAlpha(1);
    // Close switches the object off, so another showing has to switch it on before the pages
    // start.
    gameObject()->SetActive(true);
    StartCoroutine("Pages", Pages());
}

engine::Routine BattleResultContentsOpenCtr::Pages() {
    for (size_t i = 0; i < openedContents.size(); ++i) {
        // This is a copy because the routine is suspended several times and InitContentsOpen
        // clears the list. A reference into it could dangle, also while ClickMoveButton runs the
        // caller's callback.
        const r_tutorial row = openedContents[i].second;
        if (page_)
            page_->SetActive(false);
        if (rewardGrid_)
            while (rewardGrid_->transform()->childCount() > 0) {
                engine::Transform* child = rewardGrid_->transform()->GetChild(0);
                // Detaching is what lowers childCount and ends the loop. If Destroy frees the
                // object only later, the loop would otherwise meet the same child again.
                child->SetParent(nullptr);
                engine::Object::Destroy(child->gameObject());
            }
        if (auto* s = titleSprite_ ? titleSprite_->GetComponent<engine::UISprite>() : nullptr) {
            s->SetSpriteName("text_" + std::to_string(row.tutorial_id));
            s->MakePixelPerfect();
        }
        std::vector<engine::GameObject*> rewards;
        // An id of 0 marks an empty reward slot. Each item is created hidden and remembered, so
        // that they can appear one by one after the title has unfolded.
        for (const r_tutorial::Rewards& r : row.rewards)
            if (r.reward_id != 0 && rewardGrid_)
                if (engine::GameObject* item =
                        engine::InstantiateResource("Prefab/PopUp/PF_RewardItem", rewardGrid_->transform())) {
                    item->SetName(std::to_string(r.reward_id));
                    item->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                    RewardPopupCtr::FillReceivedIcon(item,
                                                     RewardItemInfo(r.reward_id, r.reward_amount, false));
                    item->SetActive(false);
                    rewards.push_back(item);
                }
        // With two pages, i = 0 gives 1 == 2, not last, and i = 1 gives 2 == 2, last. Only the
        // last page's click leads to another scene.
        const bool last = i + 1 == openedContents.size();
        if (!last)
            engine::kit::SetLabel(moveLabel_, "", TextTranslator::GetText("COMMON_OK"));
        for (const char* grid : {"Panel/TitleGrid", "Panel/Reward/Gird"})
            if (auto* g = engine::kit::Widget<engine::UIGrid>(gameObject(), grid))
                g->Reposition();
        if (page_)
            page_->SetActive(true);
        // The button stays hidden until the page has fully unfolded and its rewards are out.
        if (moveButton_)
            moveButton_->SetActive(false);
        engine::GameObject* beam = engine::kit::Child(gameObject(), "Panel/beam");
        engine::GameObject* titleGrid = engine::kit::Child(gameObject(), "Panel/TitleGrid");
        engine::GameObject* panelBG = engine::kit::Child(gameObject(), "Panel/PanelBG");
        if (beam)
            beam->SetActive(false);
        // The backdrop and the title unfold from a flat line.
        for (engine::GameObject* go : {titleGrid, panelBG})
            if (go)
                go->transform()->SetLocalScale({1, 0, 0});
        // Counted from one; 0 means that no page has been shown since InitContentsOpen.
        pageShown = static_cast<int>(i) + 1;
        // Both branches take 0.3 seconds, so the page keeps its timing when there is no backdrop.
        if (panelBG) {
            auto grow = engine::DOScale(panelBG->transform(), engine::Vector3{1, 1, 1}, 0.3f);
            co_await grow;
        } else {
            co_await engine::WaitForSeconds{0.3f};
        }
        // The title's growth is not awaited: its 0.2 seconds fall within the half second waited
        // below.
        if (titleGrid)
            engine::DOScale(titleGrid->transform(), 1.0f, 0.2f);
        if (beam)
            beam->SetActive(true);
        co_await engine::WaitForSeconds{0.5f};
        // With three rewards the button comes 0.3 + 0.5 + 3 * 0.1 = 1.1 seconds after the page
        // opens.
        for (engine::GameObject* item : rewards) {
            item->SetActive(true);
            co_await engine::WaitForSeconds{0.1f};
        }
        if (moveButton_)
            moveButton_->SetActive(true);
        // Cleared right before the wait, so a click on the page before, or one that came while
        // this page unfolded, does not skip it.
        moveClicked_ = false;
        engine::WaitUntil clicked([this] { return moveClicked_; });
        co_await clicked;
        if (last)
            ClickMoveButton(row);
    }
}

void BattleResultContentsOpenCtr::ClickMove() {
    moveClicked_ = true;
}

// The scene is requested before Close runs the caller's callback, so the callback finds the move
// already under way.
void BattleResultContentsOpenCtr::ClickMoveButton(const r_tutorial& row) {
    MoveScene(static_cast<int>(row.tutorial_kind));
    Close();
}

void BattleResultContentsOpenCtr::Close() {
    // The callback is taken out and the member emptied before the call. A second Close then
    // reports nothing, and a callback set during the call is not wiped afterwards.
    Closed closed = std::move(onClosed_);
    onClosed_ = {};
    if (closed)
        closed(opened);
    gameObject()->SetActive(false);
}

// The sound plays even when no scene follows, either because there is no scene manager or because
// the kind is not listed.
void BattleResultContentsOpenCtr::MoveScene(int kind) {
    SoundManager::PlayEffect(922001);
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    using K = r_tutorial::TutorialKind;
    switch (static_cast<K>(kind)) {
        case K::GACHA:
        case K::SUPPLY:
            sm->LoadScene("MainScene");
            break;
        case K::CHARACTER_ENHANCE:
        case K::EQUIPMENT_WEAR:
        case K::LIMIT_BREAK:
        case K::SOUL_LINK:
            sm->LoadScene("CardInvenScene");
            break;
        case K::PRODUCE:
        case K::INCUBATE:
            sm->LoadScene("IncubateScene");
            break;
        case K::SIMULATOR_ROOM:
            sm->LoadScene("MainStoryScene");
            // EXPLORE loads the same scene; the moveState set here is what sets this case apart.
            sm->moveState = 5;
            break;
        case K::CHARACTER_STORY:
            sm->LoadScene("StoryBookScene");
            break;
        case K::MY_ROOM:
            sm->LoadScene("MyRoom");
            break;
        case K::EXPLORE:
            sm->LoadScene("MainStoryScene");
            break;
        case K::LOST_LIBRARY:
        case K::SKILL_LEVEL_UP:
            // The opener is looked up when the scene manager runs this function, not now, and an
            // opener that is not registered is skipped. The equipment gacha below works the same
            // way.
            sm->LoadScene("MainStoryScene", [] {
                if (auto& open = BattleResultServices::Ins().openLostLibrary)
                    open();
            });
            break;
        case K::GUILD:
            sm->LoadScene("GuildScene");
            break;
        case K::PVP:
            sm->LoadScene("ArenaScene");
            break;
        case K::DUNGEON:
            sm->LoadScene("DungeonScene");
            break;
        case K::DUNGEON_NEW:
            sm->LoadScene("RealDungeonScene", [] {
                // The manager is fetched anew inside the function, so no pointer is carried across
                // the load. The station id is stored before the dungeon is entered, so that it is
                // in place when `enter` runs.
                if (SceneManager* loaded = SceneManager::Ins())
                    loaded->saveDungeonStationId = 321109;
                if (auto& enter = BattleSceneServices::Ins().enterRealDungeon)
                    enter();
            });
            break;
        case K::EQUIPMENT_GACHA:
            sm->LoadScene("MainScene", [] {
                if (auto& press = BattleResultServices::Ins().pressEquipGacha)
                    press();
            });
            break;
        default:
            break;
    }
}
