/*
 * Runs the sub-story page from opening to the loading of a battle. Opening registers for two story
 * book events, resets the index to chapter 1 and fills that page; the events then open the ready
 * screen or start the coroutines that lead into battle. The index's bState decides which chapter
 * page is filled and has its touch switched. The back action follows what is open: it closes the
 * ready screen while that is up and leaves the page otherwise. Leaving drops the event
 * registration, so the next opening has to register again.
 */
#include "world/story/Sub_Story_Page_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include <any>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "data/TextTranslator.h"
#include "world/dialogue/DialogueManager.h"
#include "world/map/WorldUi.h"
#include "world/story/StoryBattleStart.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryPageParts.h"
#include "world/story/SubStoryChapterPages.h"
#include "world/story/Sub_Story_Index_Page_Ctr.h"

using engine::GameObject;
using namespace story_parts;

namespace {

constexpr engine::Vector3 kBackgroundAside{1500, 0, 0};

// Returns argument i only if it holds exactly a T. The pointer form of any_cast gives null on
// another type instead of throwing, so a short list and a wrong type both end as nullopt.
template <class T>
std::optional<T> Arg(const StoryBookEventManager::Args& args, size_t i) {
    if (i >= args.size())
        return std::nullopt;
    if (const T* value = std::any_cast<T>(&args[i]))
        return *value;
    return std::nullopt;
}

void TopBarDepth(bool raised) {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Depth(raised);
}

void TopBarBack(std::function<void()> action) {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->SetBackButtonAction(std::move(action));
}

void WaitSprite(bool on) {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(on, on);
}

}  // namespace

void Sub_Story_Page_Ctr::Awake() {
    GameObject* index = engine::kit::Child(gameObject(), "Sub_Story_Index_Page");
    indexPage = engine::kit::EnsureWidget<Sub_Story_Index_Page_Ctr>(index, "");
    const auto page = [index](const char* name) { return engine::kit::Child(index, name); };
    // The order must match ChapterState, because ShownPage uses bState as the index into this
    // array: entry 0 is chapter 1.
    chapterPages = {engine::kit::EnsureWidget<SChapter01_Page_Ctr>(page("SChapter01_Page"), ""),
                    engine::kit::EnsureWidget<SChapter02_Page_Ctr>(page("SChapter02_Page"), ""),
                    engine::kit::EnsureWidget<SChapter03_Page_Ctr>(page("SChapter03_Page"), ""),
                    engine::kit::EnsureWidget<SChapter04_Page_Ctr>(page("SChapter04_Page"), ""),
                    engine::kit::EnsureWidget<SChapter05_Page_Ctr>(page("SChapter05_Page"), ""),
                    engine::kit::EnsureWidget<SChapter06_Page_Ctr>(page("SChapter06_Page"), ""),
                    engine::kit::EnsureWidget<SChapter07_Page_Ctr>(page("SChapter07_Page"), ""),
                    engine::kit::EnsureWidget<SChapter08_Page_Ctr>(page("SChapter08_Page"), "")};
    readyToBattle = engine::kit::Child(gameObject(), "ReadyToBattle");
    engine::kit::Show(readyToBattle.get(), false);
}

void Sub_Story_Page_Ctr::EventRegister() {
    // Opening twice without leaving would otherwise add the listener again and handle each event
    // twice.
    if (listening_)
        return;
    listening_ = true;
    auto listener = engine::kit::WhileAlive(
        this, [](Sub_Story_Page_Ctr* page, StoryBookEventType type, GameObject* sender,
                 const StoryBookEventManager::Args& args) { page->OnEvent(type, sender, args); });
    StoryBookEventManager::Ins().AddListener(StoryBookEventType::BATTLE_START, listener);
    StoryBookEventManager::Ins().AddListener(StoryBookEventType::READY_TO_BATTLE, listener);
}

// Both events carry the r_area as argument 0. Argument 1 is the player's p_area for
// READY_TO_BATTLE and the chosen p_deck for BATTLE_START.
void Sub_Story_Page_Ctr::OnEvent(StoryBookEventType type, GameObject* /*sender*/,
                                 const StoryBookEventManager::Args& args) {
    if (type == StoryBookEventType::READY_TO_BATTLE) {
        // Overwritten on each event, so a missing argument clears the record of the area opened
        // before.
        playerArea = Arg<p_area>(args, 1);
        const std::optional<r_area> area = Arg<r_area>(args, 0);
        if (area)
            ReadyToBattleCtr::Open(readyToBattle.get(), *area, false, 0);
        // The registered back handler and the top bar's button are set separately, and both must
        // lead to closing the ready screen.
        BackOn(kCloseReadyName, &Sub_Story_Page_Ctr::Close_ReadyToBattle);
        TopBarBack(engine::kit::WhileAlive(
            this, [](Sub_Story_Page_Ctr* page) { page->Close_ReadyToBattle(nullptr); }));
        WaitSprite(false);
        return;
    }
    if (type == StoryBookEventType::BATTLE_START) {
        const std::optional<r_area> area = Arg<r_area>(args, 0);
        const std::optional<p_deck> deck = Arg<p_deck>(args, 1);
        BattleDataManager* battle = BattleDataManager::Ins();
        if (battle) {
            // Story type and deck are written before the coroutine starts, which happens only when
            // both area and deck arrived.
            battle->s_Type = BattleDataManager::StoryType::SUB;
            battle->battleMainDeck = deck;
        }
        if (area && deck)
            StartCoroutine(CoStartSubBattle(*area, *deck));
    }
}

// Area and deck are taken by value because the coroutine can suspend and outlive the locals of
// OnEvent that they come from.
engine::Routine Sub_Story_Page_Ctr::CoStartSubBattle(r_area area, p_deck deck) {
    // A deck that fails this check gets a popup and the start ends here, before any battle info is
    // set and with the ready screen left as it was.
    if (!world::DeckHasOwnedUnit(deck)) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_UNIT_IN_NOT_DECK"));
        co_return;
    }
    TopBarDepth(false);
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle)
        co_return;
    battle->SetBattleInfo(area, deck.deck_no, 1);
    // The battle is announced once, right before the battle scene loads.
    DialogueManager* dialogues = DialogueManager::Ins();
    // A start_dialogue of 0 means the area has none, and the battle scene is then loaded directly.
    // With a dialogue, the ready screen is hidden and the background moved 1500 to the side first.
    if (area.start_dialogue != 0 && dialogues) {
        engine::kit::Show(readyToBattle.get(), false);
        StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
        if (GameObject* bg = book ? book->BG : nullptr)
            bg->transform()->SetLocalPosition(kBackgroundAside);
        engine::Coroutine dialogue = StartCoroutine(dialogues->Dialogue_On(
            area.start_dialogue,
            engine::kit::WhileAlive(this, [](Sub_Story_Page_Ctr* page) { page->OnStartDialogueEnd(); })));
        // OnStartDialogueEnd carries on to the battle from the dialogue's callback. Returning here
        // keeps CoLoadBattleScene from being started a second time.
        co_await dialogue;
        co_return;
    }
    StartCoroutine(CoLoadBattleScene());
}

void Sub_Story_Page_Ctr::OnStartDialogueEnd() {
    // The wait sprite goes on before the load begins, as the dialogue no longer covers the time
    // the battle entry takes.
    WaitSprite(true);
    StartCoroutine(CoLoadBattleScene());
}

engine::Routine Sub_Story_Page_Ctr::CoLoadBattleScene() {
    // Awaited so that the test below sees the ready screen as the battle entry left it.
    engine::Coroutine entry = StartCoroutine(world::EnterStoryBattle(this, readyToBattle.get()));
    co_await entry;
    // A refused announcement put the ready screen back; the background comes back with it.
    if (world::Shown(readyToBattle.get())) {
        // Takes back the sideways shift made before the start dialogue.
        StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
        if (GameObject* bg = book ? book->BG : nullptr)
            bg->transform()->SetLocalPosition({0, 0, 0});
    }
}

// Without an index page this falls back to chapter 1. The result is null when that chapter's page
// is missing, which callers have to test.
SubStoryChapterPage* Sub_Story_Page_Ctr::ShownPage() const {
    const Sub_Story_Index_Page_Ctr* index = indexPage.get();
    const int at = index ? static_cast<int>(index->bState) : 0;
    return at >= 0 && at < 8 ? chapterPages[static_cast<size_t>(at)].get() : nullptr;
}

void Sub_Story_Page_Ctr::Init_Sub_Story_Page() {
    if (SubStoryChapterPage* page = ShownPage()) {
        // FillPage appends, so a refill without this would list the episodes twice.
        page->DestroyPrefabs();
        page->FillPage();
    }
}

void Sub_Story_Page_Ctr::On_Sub_Button_Box_Collider() {
    if (SubStoryChapterPage* page = ShownPage())
        page->On_Box_Collider();
}

void Sub_Story_Page_Ctr::Off_Sub_Button_Box_Collider() {
    if (SubStoryChapterPage* page = ShownPage())
        page->Off_Box_Collider();
}

// Hands the back action from the ready screen to the page again, in the registered handler as well
// as in the top bar. The clicked object is not used, which is why the top bar's callback can pass
// null.
void Sub_Story_Page_Ctr::Close_ReadyToBattle(GameObject* /*clicked*/) {
    BackOff(kCloseReadyName);
    engine::kit::Show(readyToBattle.get(), false);
    TopBarDepth(false);
    On_Sub_Button_Box_Collider();
    TopBarBack(
        engine::kit::WhileAlive(this, [](Sub_Story_Page_Ctr* page) { page->Click_Back_Button(nullptr); }));
    BackOn(kBackName, &Sub_Story_Page_Ctr::Click_Back_Button);
}

void Sub_Story_Page_Ctr::Open_Sub_Story_Page() {
    gameObject()->SetActive(true);
    EventRegister();
    // The index is reset before the fill because ShownPage reads its bState. After leaving on
    // chapter 5, bState goes from 4 back to 0 and chapter 1 is the page filled.
    if (Sub_Story_Index_Page_Ctr* index = indexPage.get())
        index->Init_Sub_Story_Index_Page();
    Init_Sub_Story_Page();
    if (StoryBookScene_Manager* book = StoryBookScene_Manager::Ins())
        book->Set_StationName(TextTranslator::GetText("STORY_BOOK_SUBSTORY"));
    BackOn(kBackName, &Sub_Story_Page_Ctr::Click_Back_Button);
}

void Sub_Story_Page_Ctr::Click_Back_Button(GameObject* /*clicked*/) {
    StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
    if (book && book->storyBookMain_Page_Ctr)
        book->storyBookMain_Page_Ctr->ReturnMainPage(0);
    // Removing the events and clearing listening_ belong together: with the flag left set, the
    // next opening would skip registration and the page would hear nothing.
    StoryBookEventManager::Ins().RemoveEvent(StoryBookEventType::BATTLE_START);
    StoryBookEventManager::Ins().RemoveEvent(StoryBookEventType::READY_TO_BATTLE);
    listening_ = false;
    // Empties all eight pages rather than the shown one, so no buttons are carried over to the
    // next opening.
    for (auto& page : chapterPages)
        if (SubStoryChapterPage* p = page.get())
            p->DestroyPrefabs();
    // Leaving hides the page and takes its back handler off the list.
    BackOff(kBackName);
    BackOff(kCloseReadyName);
    engine::kit::Show(readyToBattle.get(), false);
    gameObject()->SetActive(false);
    // Without a scene manager the page has still cleaned up and hidden itself; only the title and
    // the book's own back button are skipped.
    if (book) {
        book->Set_StationName(TextTranslator::GetText("MENU_BUTTON_STORY_BOOK"));
        book->BackButtonRegisterAndTitle();
    }
}
