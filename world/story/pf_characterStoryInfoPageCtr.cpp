/*
 * Runs the story page of one unit from filling to closing. SetUp draws the unit, its affinity and
 * its episode rows, and runs again after a claim to redraw them. Buttons and screens reach the
 * page through story book events, which OnEvent turns into coroutines for a dialogue or a battle.
 * A finished dialogue and a return from battle both end in CoAfterEpisode, which claims the
 * reward. Battle records kept in the data managers carry an episode across the change of scene,
 * and named back entries follow the screen on top.
 */
#include "world/story/pf_characterStoryInfoPageCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/assets/LoadAssetManager.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/AreaType.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/ui/UISprite.h"
#include "units/DeckRecords.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/CharacterStoryButtons.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/CharacterStoryRules.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using engine::Vector3;
using namespace story_parts;

namespace {

// Read by Start to subscribe and by ClosePage to unsubscribe, so the two stay in step. A new case
// in OnEvent needs its type added here, or it will never be called.
constexpr StoryBookEventType kHeard[] = {
    StoryBookEventType::DIALOGUE_START, StoryBookEventType::READY_TO_BATTLE, StoryBookEventType::BATTLE_START,
    StoryBookEventType::CLOSE_UNIT_LIST};
constexpr int kStoryBookMusic = 921002;

void WaitSprite(bool on) {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->WaitSpr_On_Off(on, false);
}

void DestroyTopPanelChildren() {
    SceneManager* scenes = SceneManager::Ins();
    GameObject* top = scenes ? scenes->topPanel.get() : nullptr;
    if (!top)
        return;
    engine::Transform* t = top->transform();
    // The loop ends on the child count, so each child is detached before it is destroyed;
    // destroying alone need not lower the count at once.
    while (t->childCount() > 0) {
        engine::Transform* child = t->GetChild(0);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

CharacterStoryPageCtr* ListPage() {
    return engine::GameObject::FindObjectOfType<CharacterStoryPageCtr>(true);
}

}  // namespace

// Prepares the page out of sight: the ready screen is switched off and the page waits at x = 2000
// until SetUp has filled it. Position and scale are set after the change of parent because they
// are relative to the new one.
void pf_characterStoryInfoPageCtr::Awake() {
    readyToBattle = engine::kit::Child(gameObject(), "ReadyToBattle");
    unitListPage = engine::kit::Child(gameObject(), "ReadyToBattle/PF_UnitList_Page");
    if (GameObject* ready = readyToBattle.get()) {
        ready->transform()->SetLocalPosition(Vector3(0, 0, 0));
        ready->SetActive(false);
    }
    if (StoryBookSceneServices::Ins().anchorCenter) {
        if (GameObject* anchor = StoryBookSceneServices::Ins().anchorCenter())
            transform()->SetParent(anchor->transform(), false);
    }
    transform()->SetLocalPosition(Vector3(2000, 0, 0));
    transform()->SetLocalScale(Vector3(1, 1, 1));
}

void pf_characterStoryInfoPageCtr::Start() {
    for (StoryBookEventType type : kHeard) {
        StoryBookEventManager::Ins().AddListener(
            type, engine::kit::WhileAlive(
                      this, [](pf_characterStoryInfoPageCtr* page, StoryBookEventType t, GameObject* sender,
                               const StoryBookEventManager::Args& args) { page->OnEvent(t, sender, args); }));
    }
}

// Called to open the page and again by CoAfterEpisode after a claim, so each part must bear being
// repeated. It also picks up what a battle left behind: a remembered battle area reopens the ready
// screen, and a remembered episode goes to CoAfterEpisode.
void pf_characterStoryInfoPageCtr::SetUp(const p_unit& u, const std::vector<p_character_story>& list) {
    unit = u;
    episodes = list;
    GameObject* page = gameObject();
    StoryBookSceneServices& scene = StoryBookSceneServices::Ins();

    // The figure, or the card picture when there is none.
    std::string figureName = std::to_string(unit.unit_id) + (unit.link != 0 ? "_L" : "");
    LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(figureName) : nullptr;
    auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(page, "Unit_Spine");
    auto* card = engine::kit::Widget<engine::UISprite>(page, "Unit");
    // Figure and card exclude each other. Each branch undoes what the other may have left from an
    // earlier SetUp.
    if (!data) {
        if (figure) {
            figure->SetSkeletonData(nullptr);
            figure->transform()->SetLocalPosition(Vector3(0, 0, 0));
        }
        if (card) {
            engine::kit::Show(card->gameObject(), true);
            if (SceneManager* scenes = SceneManager::Ins()) {
                const bool linked = unit.link != 0;
                scenes->LoadSpriteCard_L(linked ? 10 : 3, linked ? "Card_L_L" : "Card_L",
                                         std::to_string(unit.unit_id), card);
            }
            card->MakePixelPerfect();
            // Width is read after MakePixelPerfect, which sizes the sprite to its picture. A card
            // 1080 wide stays as it is and any other is enlarged by half, so one 720 wide is also
            // drawn 1080 wide.
            const float scale = card->width() == 1080 ? 1.0f : 1.5f;
            card->transform()->SetLocalScale(Vector3(scale, scale, scale));
            card->transform()->SetLocalPosition(UnitDataManager::TempGetChangeSpriteChar(unit.unit_id));
        }
    } else {
        if (card)
            engine::kit::Show(card->gameObject(), false);
        if (figure) {
            data->scale = 1.0f;
            ApplySkeletonDataAsset(figure, data);
            figure->SetAnimation(0, "Idle", true);
            // The second track is optional and is tested for, as a skeleton may lack that
            // animation. Idle on track 0 is taken for granted.
            if (figure->FindAnimation("Idle_Idle"))
                figure->SetAnimation(1, "Idle_Idle", true);
            figure->transform()->SetLocalPosition(Vector3(100, 0, 0));
            figure->transform()->SetLocalScale(Vector3(1, 1, 1));
        }
    }
    if (scene.setStoryDeck)
        scene.setStoryDeck({unit.unit_uid});

    if (auto* rare = engine::kit::Widget<engine::UISprite>(page, "UpperUI/Name/Rare")) {
        rare->SetSpriteName("Rare" + std::to_string(unit.birth_rare_type));
        rare->MakePixelPerfect();
    }
    engine::kit::SetLabel(page, "UpperUI/Name/Name_Label", unit.name);
    const InitGameManager* master = InitGameManager::Ins();
    // One standing feeds the gauge, the points text and the level, so they can't disagree. Without
    // master data it is worked out from an empty list.
    const story::AffinityStanding standing = story::StandingOf(
        master ? master->r_unit_affinity_list : std::vector<r_unit_affinity>{}, unit.affinity);
    if (auto* gauge = engine::kit::Widget<engine::UISprite>(page, "UpperUI/Affinity/Affinity_Progress"))
        gauge->SetFillAmount(standing.Fill(unit.affinity));
    engine::kit::SetLabel(page, "UpperUI/Affinity/Affinity2/Affinity_Label",
                          standing.PointsText(unit.affinity, "[FAF0FF]"));
    engine::kit::SetLabel(page, "UpperUI/Affinity/Affinity3/Affinity_Label",
                          std::to_string(standing.LevelShown()));

    // Old rows go first; otherwise the second SetUp after a claim would list each episode twice.
    ClearRewardButtons();
    GameObject* table = engine::kit::Child(page, "ScrollView/Table");
    for (const p_character_story& episode : episodes) {
        // A row that can't be made ends the loop, but the layout and the rest of the page still go
        // ahead with the rows made so far.
        GameObject* row = MakeFrom(&PrefabManager::PF_Character_Reward_Button, table);
        if (!row)
            break;
        row->transform()->SetLocalScale(Vector3(1, 1, 1));
        auto* button = row->GetComponent<pf_CharacterRewardButtonCtr>();
        if (!button)
            button = row->AddComponent<pf_CharacterRewardButtonCtr>();
        button->SetUp(unit, episode);
        rewardButtons.emplace_back(row);
    }
    Relayout(engine::kit::Child(page, "ScrollView"), table, true);

    // There are two ways back, the named back entry and the top bar's action, and both lead to
    // ClosePage.
    RegisterBack("ClosePage", &pf_characterStoryInfoPageCtr::ClosePage);
    if (scene.setTopBarBackAction) {
        scene.setTopBarBackAction(
            engine::kit::WhileAlive(this, [](pf_characterStoryInfoPageCtr* p) { p->ClosePage(); }));
    }

    // Back from a battle of a character-story area: its ready screen opens again.
    BattleDataManager* battle = BattleDataManager::Ins();
    // The area is cleared once used, so the SetUp that follows a claim doesn't open the ready
    // screen a second time.
    if (battle && battle->battleArea && battle->battleArea->area_type == AreaType::CHARACTER_STORY) {
        OpenReadyScreen(*battle->battleArea);
        battle->battleArea.reset();
    }
    transform()->SetLocalPosition(Vector3(0, 0, 0));

    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    // Both records must be present and belong to this very unit, matched by unit_uid, so a battle
    // fought for another unit isn't claimed here.
    if (stories && stories->p_unit_battle && stories->p_unit_battle->unit_uid == unit.unit_uid &&
        stories->p_character_story_battle) {
        StartCoroutine(CoAfterEpisode(*stories->p_character_story_battle, unit));
    }
}

// Arguments arrive untyped and by position, so each case checks the count before it casts.
// DIALOGUE_START brings the episode and the unit, READY_TO_BATTLE an area first, BATTLE_START an
// area and a deck.
void pf_characterStoryInfoPageCtr::OnEvent(StoryBookEventType type, GameObject*,
                                           const StoryBookEventManager::Args& args) {
    try {
        switch (type) {
            case StoryBookEventType::DIALOGUE_START:
                // The flag drops repeated presses while an episode is playing or being claimed. It
                // is set before the coroutine starts, so a second event right behind the first
                // already finds it set.
                if (args.size() >= 2 && !episodeRunning_) {
                    episodeRunning_ = true;
                    StartCoroutine(CoPlayEpisodeDialogue(std::any_cast<p_character_story>(args[0]),
                                                         std::any_cast<p_unit>(args[1])));
                }
                break;
            case StoryBookEventType::READY_TO_BATTLE:
                if (!args.empty())
                    OpenReadyScreen(std::any_cast<r_area>(args[0]));
                break;
            case StoryBookEventType::BATTLE_START:
                if (args.size() >= 2) {
                    if (BattleDataManager* battle = BattleDataManager::Ins()) {
                        battle->s_Type = BattleDataManager::StoryType::CHARACTER;
                        battle->battleMainDeck = std::any_cast<p_deck>(args[1]);
                    }
                    // The ready screen is moved aside and stays active. A refused start then has
                    // just its position to restore.
                    if (GameObject* ready = readyToBattle.get())
                        ready->transform()->SetLocalPosition(Vector3(3000, 0, 0));
                    StartCoroutine(
                        CoStartEpisodeBattle(std::any_cast<r_area>(args[0]), std::any_cast<p_deck>(args[1])));
                }
                break;
            case StoryBookEventType::CLOSE_UNIT_LIST:
                CloseUnitList();
                break;
            default:
                break;
        }
    } catch (const std::bad_any_cast&) {
        // A post with arguments of another kind is not for this page.
    }
}

// The name is the key under which RemoveBack takes the entry off again, so the two strings must
// match exactly.
void pf_characterStoryInfoPageCtr::RegisterBack(const char* name,
                                                void (pf_characterStoryInfoPageCtr::*action)(GameObject*)) {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    BackOn(name, [action](pf_characterStoryInfoPageCtr* p, GameObject* go) { (p->*action)(go); });
}

void pf_characterStoryInfoPageCtr::RemoveBack(const char* name) {
    BackOff(name);
}

// Opens the unit picker over the ready screen and gives back its own entry. CloseUnitList later
// puts the ready screen's entry on again.
void pf_characterStoryInfoPageCtr::UnitListShow(const std::vector<int>& unitUids) {
    if (GameObject* picker = unitListPage.get(); picker && !picker->activeSelf())
        picker->SetActive(true);
    RegisterBack("CloseUnitList", &pf_characterStoryInfoPageCtr::CloseUnitList);
    if (StoryBookSceneServices::Ins().setStoryDeck)
        StoryBookSceneServices::Ins().setStoryDeck(unitUids);
}

// Steps back from the ready screen to the page, so the back entry changes from BattleReadyOff to
// ClosePage. CloseUnitList does the same one level up.
void pf_characterStoryInfoPageCtr::BattleReadyOff(GameObject*) {
    SoundManager::PlayEffect(922001);
    RemoveBack("BattleReadyOff");
    RegisterBack("ClosePage", &pf_characterStoryInfoPageCtr::ClosePage);
    engine::kit::Show(readyToBattle.get(), false);
}

void pf_characterStoryInfoPageCtr::CloseUnitList(GameObject*) {
    RemoveBack("CloseUnitList");
    RegisterBack("BattleReadyOff", &pf_characterStoryInfoPageCtr::BattleReadyOff);
    if (GameObject* picker = unitListPage.get()) {
        // The picker's parent is the ready screen itself, going by the path used in Awake, so this
        // brings that screen back into view.
        if (engine::Transform* parent = picker->transform()->parent())
            parent->SetLocalPosition(Vector3(0, 0, 0));
        picker->SetActive(false);
    }
}

void pf_characterStoryInfoPageCtr::OpenReadyScreen(const r_area& area) {
    GameObject* ready = readyToBattle.get();
    if (!ready)
        return;
    // Shown where it rests: a refused start has moved it out of view.
    ready->transform()->SetLocalPosition(Vector3(0, 0, 0));
    ready->SetActive(true);
    // The icon goes by origin_id, unlike the large figure, which goes by unit_id. Its scale of 0.7
    // is set after the sprite has been sized to its picture.
    if (auto* icon = engine::kit::Widget<engine::UISprite>(ready, "StoryCharPanel/Icon")) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadSpriteCard_S(6, "Card_S", std::to_string(unit.origin_id), icon);
        icon->MakePixelPerfect();
        icon->transform()->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    }
    if (StoryBookSceneServices::Ins().initReadyToBattle)
        StoryBookSceneServices::Ins().initReadyToBattle(ready, area, unit.unit_uid);
    RegisterBack("BattleReadyOff", &pf_characterStoryInfoPageCtr::BattleReadyOff);
    WaitSprite(false);
}

void pf_characterStoryInfoPageCtr::ClearRewardButtons() {
    DestroyAll(rewardButtons);
}

// Takes episode and unit by value because the coroutine runs on after the event's arguments are
// gone. On the normal path episodeRunning_ stays set and CoAfterEpisode clears it; an early exit
// has to clear it here, or later episodes would be ignored.
engine::Routine pf_characterStoryInfoPageCtr::CoPlayEpisodeDialogue(p_character_story episode, p_unit who) {
    DialogueManager* dialogues = DialogueManager::Ins();
    if (!dialogues) {
        episodeRunning_ = false;
        co_return;
    }
    DestroyTopPanelChildren();
    // Shared: the dialogue may end after this page has gone.
    auto ended = std::make_shared<bool>(false);
    dialogues->Play(episode.unit_story_dialogue, [ended] { *ended = true; });
    engine::WaitUntil played([ended] { return *ended; });
    co_await played;
    WaitSprite(true);
    dialogues->DialogueEnd();
    // Passes false for clearTop, as the top panel was already emptied before the dialogue. The
    // wait sprite turned on above is turned off by the coroutine started here.
    StartCoroutine(CoAfterEpisode(episode, who, false));
}

// Closes an episode after its dialogue or battle. An unclaimed one is claimed, then the stored
// battle records are cleared, the list page and marks refreshed and this page rebuilt, with the
// popup last so that it comes after the rebuild. An episode already rewarded skips all that and
// just restores music, bars and flags.
engine::Routine pf_characterStoryInfoPageCtr::CoAfterEpisode(p_character_story episode, p_unit who,
                                                             bool clearTop) {
    // Set here too, because a return from battle comes through SetUp and not through OnEvent.
    episodeRunning_ = true;
    episodeUnit = who;
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(kStoryBookMusic));
    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    // What the episode left on the top panel goes first: the claim's own messages stay to be read.
    if (clearTop)
        DestroyTopPanelChildren();
    if (episode.isreward == 0 && stories) {
        co_await stories->Check_character_story_reward(episode.unit_story_id, who.unit_uid);
        // Copied straight after the claim, since the field is shared and the steps below wait
        // again before the result is used.
        const StoryBookDataManager::ClaimEnd claim = stories->lastClaim;
        // Unanswered, the server may have paid: the episodes and the account as it holds them.
        if (claim == StoryBookDataManager::ClaimEnd::Unanswered) {
            co_await stories->Get_p_character_story();
            if (UserDataManager* users = UserDataManager::Ins())
                co_await users->UpdateData(std::function<void()>());
        }
        // Must come before the SetUp call below. SetUp starts this coroutine whenever both records
        // are set, so leaving them would run the claim step again.
        stories->p_character_story_battle.reset();
        stories->p_unit_battle.reset();
        if (CharacterStoryPageCtr* list = ListPage())
            list->CheckCharacterStory();
        StoryBookSceneServices& scene = StoryBookSceneServices::Ins();
        if (scene.hideCharacterStoryMark)
            scene.hideCharacterStoryMark();
        if (SceneManager* scenes = SceneManager::Ins(); scenes && scenes->hooks.quickMoveInitCheckIcon)
            scenes->hooks.quickMoveInitCheckIcon();
        if (scene.updateLonGold)
            scene.updateLonGold();
        ClearRewardButtons();
        // The episodes are read again from the data manager, so the new rows show the state after
        // the claim and not the list the page was opened with.
        SetUp(*episodeUnit, stories->StoriesOf(episodeUnit->unit_id));
        // The reward shows only once the server has given it.
        if (claim == StoryBookDataManager::ClaimEnd::Accepted && scene.initRewardPopup) {
            scene.initRewardPopup(episode, [] {
                if (StoryBookDataManager* data = StoryBookDataManager::Ins())
                    data->PlayOpenStoryPopup();
            });
        }
    }
    SceneManager* scenes = SceneManager::Ins();
    // The waits above can outlast the scene, so the bars are shown only if the story book is still
    // the current one.
    if (scenes && scenes->s_currentScene == "StoryBookScene") {
        engine::kit::Show(scenes->topInfo_Moonkindle.get(), true);
        engine::kit::Show(scenes->quickMoveSetPanel.get(), true);
    }
    WaitSprite(false);
    episodeRunning_ = false;
}

// Checks the deck, prepares the battle and plays the area's opening dialogue before loading the
// scene. Each refusal goes through refuse, which turns the wait sprite off and brings back the
// ready screen that OnEvent moved aside.
engine::Routine pf_characterStoryInfoPageCtr::CoStartEpisodeBattle(r_area area, p_deck deck) {
    BattleDataManager* battle = BattleDataManager::Ins();
    if (battle)
        battle->battleMainDeck = deck;
    const UnitDataManager* units = UnitDataManager::Ins();
    // A slot of 0 is empty, and a uid counts only if it is in the player's unit list. Slots 0, 0
    // and 57 pass if unit 57 is owned; slots of nothing but 0 are refused.
    const bool anyOwned =
        units && std::any_of(deck.slot.begin(), deck.slot.end(), [units](int uid) {
            return uid != 0 && std::any_of(units->p_Unit_List.begin(), units->p_Unit_List.end(),
                                           [uid](const p_unit& u) { return u.unit_uid == uid; });
        });
    // A refused start puts the ready screen back where the player left it.
    auto refuse = [this] {
        WaitSprite(false);
        if (GameObject* ready = readyToBattle.get())
            ready->transform()->SetLocalPosition(Vector3(0, 0, 0));
    };
    if (!anyOwned || !battle) {
        if (PopUpManager* popups = PopUpManager::Instance()) {
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_UNIT_IN_NOT_DECK"));
        }
        refuse();
        co_return;
    }
    battle->SetBattleInfo(area, deck.deck_no, deck.deck_type);
    // Starts as false, so preparation that ends without reporting counts as refused. The callback
    // may write to this local because the coroutine waits for the preparation here.
    bool entered = false;
    co_await battle->PreviousWork_inBattle([&entered](bool ok) { entered = ok; });
    if (!entered) {
        refuse();
        co_return;
    }
    DialogueManager* dialogues = DialogueManager::Ins();
    // Plays only a dialogue that exists and hasn't been seen, so a repeated attempt goes straight
    // to the battle. The end flag is shared because the dialogue manager may still hold the
    // callback after this coroutine is gone.
    if (area.start_dialogue != 0 && dialogues && !dialogues->Seen(area.start_dialogue)) {
        auto ended = std::make_shared<bool>(false);
        dialogues->Play(area.start_dialogue, [ended] { *ended = true; });
        engine::WaitUntil played([ended] { return *ended; });
        co_await played;
        WaitSprite(true);
    }
    StartCoroutine(CoLoadBattleScene());
}

// Lets one frame pass before asking for the battle scene. The top panel is emptied after that
// request, so what the dialogue left there stays up until then.
engine::Routine pf_characterStoryInfoPageCtr::CoLoadBattleScene() {
    co_yield nullptr;
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadScene(SceneManager::S_BATTLE_SCENE);
    DestroyTopPanelChildren();
}

void pf_characterStoryInfoPageCtr::ClosePage(GameObject*) {
    RemoveBack("ClosePage");
    // RemoveEvent is given a type and no listener, so it isn't limited to this page's own
    // subscription by anything passed here.
    for (StoryBookEventType type : kHeard)
        StoryBookEventManager::Ins().RemoveEvent(type);
    // The list page is rebuilt before this one goes, so it shows any reward claimed here. It may
    // not exist, in which case closing simply continues.
    if (CharacterStoryPageCtr* list = ListPage()) {
        list->Init_UnitList();
        list->InitCharacterStoryList();
    }
    if (SceneManager* scenes = SceneManager::Ins())
        engine::kit::Show(scenes->topInfo_Moonkindle.get(), true);
    engine::Object::Destroy(gameObject());
}
