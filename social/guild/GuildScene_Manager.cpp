/*
 * Runs the guild scene from loading to leaving. A start coroutine loads prefabs and guild data,
 * then the page controller shows the member or non-member view, and the boss page reopens if a
 * guild battle has just ended. BattleDataManager carries state across that battle: gveBattle marks
 * the trip, and gve_kill holds a result to announce once on return. Boss data has two ways in: the
 * button's, guarded by SceneManager's loadingCheck, and one awaited by the start coroutine. The
 * scene can go away while a coroutine is suspended, so members are used again only after a Ref to
 * the object has been tested.
 */
#include "social/guild/GuildScene_Manager.h"
#include "boot/Common.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/assets/UnitFigures.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIWidget.h"
#include "social/guild/GuildBossCtr.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildEventManager.h"
#include "social/guild/GuildMessenger.h"
#include "social/guild/GuildTutorial.h"
#include "social/guild/GuildUi.h"
#include "social/guild/Have_Guild_Page_Ctr.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

engine::Ref<GuildScene_Manager>& Cached() {
    static engine::Ref<GuildScene_Manager> ref;
    return ref;
}

}  // namespace

// ---- GuildScene_Manager ------------------------------------------------------------------------------

GuildScene_Manager* GuildScene_Manager::Ins() {
    // A manager already marked for destruction counts as absent, so during a scene change the
    // search below runs again instead of returning the old one. The result can still be null, and
    // callers test for it.
    if (GuildScene_Manager* m = Cached().get(); m && !m->destroyPending())
        return m;
    Cached() = GameObject::FindObjectOfType<GuildScene_Manager>(true);
    return Cached().get();
}

void GuildScene_Manager::Awake() {
    // Filling the cache here spares later Ins() calls the object search.
    Cached() = this;
    Parts();
    // A ready screen that starts a battle inside this scene hands it over here.
    if (GuildEventManager* bus = GuildEventManager::Ins())
        bus->AddListener(GuildEventType::GUILDBOSS_BATTLESTART,
                         [](GuildEventType, engine::Component*, const GuildEventManager::Args& args) {
                             // The sender must pass the area first and the deck second. The
                             // pointer form of any_cast gives null on a type mismatch instead of
                             // throwing, so a wrongly built event is dropped by the test below.
                             if (args.size() < 2)
                                 return;
                             const auto* area = std::any_cast<r_area>(&args[0]);
                             const auto* deck = std::any_cast<p_deck>(&args[1]);
                             BattleDataManager* battle = BattleDataManager::Ins();
                             if (!area || !deck || !battle)
                                 return;
                             // Battle info and flag are both set before the scene switch.
                             // SceneStartRoutine reads gveBattle on the way back to decide whether
                             // to reopen the boss page.
                             battle->SetBattleInfo(*area, *deck);
                             battle->gveBattle = true;
                             if (SceneManager* sm = SceneManager::Ins())
                                 sm->LoadScene(SceneManager::S_BATTLE_SCENE);
                         });
}

void GuildScene_Manager::BindParts() {
    // The manager may sit on the "UI Root" object itself or on its parent.
    uiRoot = gameObject()->name() == "UI Root" ? gameObject() : Child(gameObject(), "UI Root");
    anchorCenter = Child(uiRoot.get(), "AnchorCenter");
    GameObject* page = Child(anchorCenter.get(), "Guild_Page");
    guild_Page_Ctr = page ? page->GetComponent<Guild_Page_Ctr>() : nullptr;
    if (GameObject* view = Child(page, "Non_Guild_Page"))
        non_Guild_Page_Ctr = view->GetComponent<Non_Guild_Page_Ctr>();
    // The member has the same name as its class, so the type needs the leading :: here.
    if (GameObject* view = Child(page, "Have_Guild_Page"))
        Have_Guild_Page_Ctr = view->GetComponent<::Have_Guild_Page_Ctr>();
    bgTransform = Child(anchorCenter.get(), "BG");
    for (size_t i = 0; i < guild_Sd_List.size(); ++i) {
        // Index 0 looks for "Sd_01" and index 4 for "Sd_05". A figure that is not found leaves a
        // null slot, so users of the list must test each entry.
        GameObject* figure = Child(bgTransform.get(), "Sd_0" + std::to_string(i + 1));
        guild_Sd_List[i] = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    }
    if (SceneManager* sm = SceneManager::Ins())
        sm->ContrainUIRoot(uiRoot.get());
}

void GuildScene_Manager::Start() {
    StartCoroutine("SceneStartRoutine", SceneStartRoutine());
}

void GuildScene_Manager::Restart() {
    // Does not stop a start routine that is still running.
    StartCoroutine(SceneStartRoutine());
}

// The order matters: guild data before the page, the page before the boss view, and messages and
// tutorial only after the scene has been reported as loaded. Each missing manager skips its own
// step and the rest go on.
engine::Routine GuildScene_Manager::SceneStartRoutine() {
    engine::Ref<GuildScene_Manager> self(this);
    // A time scale changed by an earlier scene would otherwise still apply here.
    engine::Time::SetTimeScale(1.0f);
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadGuildScenePrefab();
    // Awaited because Init_Guild_Page picks its view from the member list this call refreshes.
    if (GuildDataManager* guild = GuildDataManager::Ins())
        co_await guild->GetGuildData();
    if (!self)
        co_return;
    if (Guild_Page_Ctr* page = guild_Page_Ctr.get()) {
        page->BackButtonRegisterAndTitle();
        page->Update_LonGold();
        page->Init_Guild_Page();
    }
    BattleDataManager* battle = BattleDataManager::Ins();
    if (battle && battle->gveBattle) {
        // Awaiting this keeps the scene from being reported as loaded until the boss data has
        // arrived or its retry has ended.
        if (Guild_Page_Ctr* page = guild_Page_Ctr.get())
            co_await page->Init_Guild_boss2();
        // Cleared before the liveness test below, so the flag goes down even if the scene was left
        // during the load. Left set, it would reopen the boss page on the next visit.
        battle->gveBattle = false;
    }
    if (!self)
        co_return;
    // Started on the sound manager, so the music coroutine does not belong to this scene's object.
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(921006));
    if (SceneManager* sm = SceneManager::Ins())
        sm->CompleteToLoadScene();
    if (battle) {
        // After a popup of the boss load, not in its place.
        while ((battle->gve_kill == 1 || battle->gve_kill == -2) && PopupOpen()) {
            // Looks again on the next frame. The scene may close meanwhile, hence the test after
            // each wait.
            co_yield nullptr;
            if (!self)
                co_return;
        }
        // Only 1 and -2 have a message; any other value is simply reset below.
        if (battle->gve_kill == 1) {
            Message(Text("GVE_BOSS_KILL"));
        } else if (battle->gve_kill == -2) {
            Message(Text("GVE_BOSS_NULL"));
            const UserDataManager* users = UserDataManager::Ins();
            // Without user data the name is empty, and the chat line then has nothing in place of
            // "#value1".
            const std::string nick =
                users && users->userData ? users->userData->player_nickName : std::string();
            // The hook is an optional function, so the chat line is skipped when none has been
            // set.
            if (auto& line = GuildChatHooks::Ins().systemMessage)
                line(Common::ReplaceFirst(Text("GUILD_ACTIVITY_GVE_NULL"), "#value1", nick), 2);
        }
        // Resetting the result keeps a Restart or a later visit from announcing it again.
        battle->gve_kill = 0;
    }
    CheckGuildTutorial();
}

// Despite the name, the argument is the wanted state: true shows the background, false hides it.
// Init_Guild_Page passes true for members, and both boss loads pass false.
void GuildScene_Manager::BG_Off(bool active) {
    if (bgTransform)
        bgTransform->SetActive(active);
}

void GuildScene_Manager::SetSdUnit(engine::SkeletonAnimation* figure, int originId) {
    // A figure keeps the first unit it was given while the scene lives.
    if (!figure || figure->valid())
        return;
    // The unit's small figure from the unit bundle, as every screen shows a unit's figure.
    SkeletonDataAssetPtr data = UnitSmallFigure(originId);
    if (data)
        data->scale = 0.4f;
    // Skin, flip and loop are set before the asset is applied; the animation is started
    // afterwards, when there is a skeleton to play it.
    figure->initialSkinName = "Char_1";
    figure->initialFlipX = true;
    figure->loop = true;
    ApplySkeletonDataAsset(figure, data);
    // "Sd_05" is the odd one out: it plays "2_Idle" at sorting order 1, while the other figures
    // play "2_Sit" at order 4 and so are drawn in front of it.
    const bool fifth = figure->gameObject()->name() == "Sd_05";
    figure->SetAnimation(0, fifth ? "2_Idle" : "2_Sit", true);
    figure->sortingOrder = fifth ? 1 : 4;
}

void GuildScene_Manager::CheckGuildTutorial() {
    // The guild tutorial (891111) opens its popup from the tutorial module's template; without the
    // template or the tutorial's row nothing opens.
    const UserDataManager* users = UserDataManager::Ins();
    // Opens only while the player's saved tutorial id is the guild one, so the check can run on
    // each scene start.
    if (!UserDataManager::TUTORIAL_ENABLE || !users || !users->userData ||
        users->userData->tutorial != GuildTutorial::kTutorialId)
        return;
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    const r_tutorial* row = master->TutorialRow(GuildTutorial::kTutorialId);
    if (!row)
        return;
    GameObject* popup = MakeWindow("PF_Tutorial_Guild");
    if (!popup)
        return;
    // MakeWindow has given the popup the anchor's local position; the tutorial is put at zero
    // instead.
    popup->transform()->SetLocalPosition({0, 0, 0});
    // The template may already carry the component; one is added only when it does not.
    auto* tutorial = popup->GetComponent<GuildTutorial>();
    if (!tutorial)
        tutorial = popup->AddComponent<GuildTutorial>();
    tutorial->Popup(*row, users->userData->tutorial2, {});
}

void GuildScene_Manager::MoveGuildSupply() {
    // There is no clicked object when the action comes from code, so null is passed.
    if (::Have_Guild_Page_Ctr* page = Have_Guild_Page_Ctr.get())
        page->Click_Guild_Supply_Button(nullptr);
}

GameObject* GuildScene_Manager::MakeWindow(const char* entry) {
    // The namespace must be spelled out: inside this class a plain MakeWindow finds the member
    // function, which takes one argument.
    GameObject* window = guild_ui::MakeWindow(entry, anchorCenter.get());
    if (window && anchorCenter)
        window->transform()->SetLocalPosition(anchorCenter->transform()->localPosition());
    return window;
}

// ---- Guild_Page_Ctr ------------------------------------------------------------------------------------

void Guild_Page_Ctr::Awake() {
    FindPages();
}

// A view that is not found leaves its reference empty, so the methods below test each one before
// use.
void Guild_Page_Ctr::FindPages() {
    if (GameObject* v = Child(gameObject(), "Non_Guild_Page"))
        nonGuildPageCtr = v->GetComponent<Non_Guild_Page_Ctr>();
    if (GameObject* v = Child(gameObject(), "Have_Guild_Page"))
        haveGuildPageCtr = v->GetComponent<::Have_Guild_Page_Ctr>();
    if (GameObject* v = Child(gameObject(), "GuildBoss"))
        guildBossCtr = v->GetComponent<GuildBossCtr>();
}

void Guild_Page_Ctr::BackButtonRegisterAndTitle() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        bar->gameObject()->SetActive(true);
        bar->Update_Topinfo();
        // The bar keeps this action, so it is wrapped to do nothing once the page is gone. The
        // bar's button and the back key both end in ESC_GuildScene.
        bar->SetBackButtonAction(
            engine::kit::WhileAlive(this, [](Guild_Page_Ctr* page) { page->TopBarBack(); }));
    }
    BackOn("ESC_GuildScene", &Guild_Page_Ctr::ESC_GuildScene);
}

void Guild_Page_Ctr::Update_LonGold() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}

// Run on scene start and again after a successful join, so it sets both views each time rather
// than assuming how they stood.
void Guild_Page_Ctr::Init_Guild_Page() {
    pageMode = GuildPageMode::Not_Supply;
    const GuildDataManager* guild = GuildDataManager::Ins();
    // Membership is read from the member list: a null or empty list means the player is in no
    // guild.
    const bool member = guild && guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty();
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    if (nonGuildPageCtr)
        nonGuildPageCtr->gameObject()->SetActive(!member);
    if (haveGuildPageCtr)
        haveGuildPageCtr->gameObject()->SetActive(member);
    if (scene)
        scene->BG_Off(member);
    // Filled only after its object has been made active above.
    if (member && haveGuildPageCtr)
        haveGuildPageCtr->Init_Have_Guild_Page();
}

void Guild_Page_Ctr::Init_Guild_boss() {
    SceneManager* sm = SceneManager::Ins();
    // The flag lives in SceneManager, so a scene load in progress blocks the button too, and a
    // second press during the request returns here.
    if (!sm || sm->loadingCheck)
        return;
    sm->loadingCheck = true;
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild) {
        sm->loadingCheck = false;
        return;
    }
    // A load that is refused or brings no readable reply (told by the call) releases the guard too, so the
    // button and the back key work again.
    auto release = [](bool) {
        // Looks the manager up anew and does not depend on the page, so the flag is released even
        // if the page has closed.
        if (SceneManager* m = SceneManager::Ins())
            m->loadingCheck = false;
    };
    StartCoroutine(guild->GetGuildBossData(
        engine::kit::WhileAlive(this, [](Guild_Page_Ctr* page) { page->OnGuildBossDataLoaded(); }), release));
}

void Guild_Page_Ctr::OnGuildBossDataLoaded() {
    if (guildBossCtr)
        guildBossCtr->GuildBossOpen();
    if (SceneManager* sm = SceneManager::Ins())
        sm->loadingCheck = false;
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        scene->BG_Off(false);
}

// The first pass ends the routine unless the reply was lost. On a loss it waits for the popup to
// close and reads again; the second pass ends it whatever the result.
engine::Routine Guild_Page_Ctr::Init_Guild_boss2() {
    engine::Ref<Guild_Page_Ctr> self(this);
    auto open = engine::kit::WhileAlive(this, [](Guild_Page_Ctr* page) {
        if (page->guildBossCtr)
            page->guildBossCtr->GuildBossOpen();
        if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
            scene->BG_Off(false);
    });
    // A refusal says why and leaves the player on the guild page. A lost or unreadable reply is told,
    // and once the word is touched away the boss is read once more; should that fail too, the guild
    // page's boss button loads again.
    for (int read = 0; read < 2; ++read) {
        GuildDataManager* guild = GuildDataManager::Ins();
        if (!guild)
            co_return;
        // Captured by reference below, which holds because the load is awaited within the same
        // pass. A fresh false each time keeps the first loss from counting against the second
        // read.
        bool lost = false;
        // Named first: a temporary holding a handle must not sit in the co_await expression.
        engine::Routine load = guild->GetGuildBossData(open, [&lost](bool wasLost) { lost = wasLost; });
        co_await std::move(load);
        if (!lost || !self || read == 1)
            co_return;
        while (PopupOpen()) {
            co_yield nullptr;
            if (!self)
                co_return;
        }
    }
}

void Guild_Page_Ctr::ESC_GuildScene(GameObject*) {
    // In Supply mode this handler ignores both the bar's button and the back key.
    if (pageMode != GuildPageMode::Not_Supply)
        return;
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(SceneManager::S_MAIN_SCENE);
}

// ---- Non_Guild_Page_Ctr --------------------------------------------------------------------------------

void Non_Guild_Page_Ctr::Awake() {
    OnClick(Child(gameObject(), "Guild_Create_Button"),
            engine::kit::WhileAlive(this, &Non_Guild_Page_Ctr::ClickCreateGuild));
    OnClick(Child(gameObject(), "Guild_Search_Button"),
            engine::kit::WhileAlive(this, &Non_Guild_Page_Ctr::ClickSearchGuild));
    OnClick(Child(gameObject(), "Guild_Messenger_Button"),
            engine::kit::WhileAlive(this, &Non_Guild_Page_Ctr::ClickMessenger));
    PlayEnterTween();
}

void Non_Guild_Page_Ctr::PlayEnterTween() {
    for (const char* name : {"Guild_Create_Button", "Guild_Search_Button"}) {
        GameObject* button = Child(gameObject(), name);
        if (!button)
            continue;
        // Read before the button is moved, as it is the tween's target. With a resting y of 50,
        // the create button starts at 150 and comes down, while the search button starts at -50
        // and rises. Both wait 0.8 seconds and arrive at 1.1.
        const engine::Vector3 place = button->transform()->localPosition();
        // string_view compares the characters; comparing the two literals as pointers would not be
        // reliable.
        const float from = std::string_view(name) == "Guild_Create_Button" ? 100.f : -100.f;
        button->transform()->SetLocalPosition({place.x, place.y + from, place.z});
        engine::DOLocalMove(button->transform(), place, 0.3f)->SetDelay(0.8f).SetUpdate(true);
        // Unseen until it moves, then seen as it comes to rest.
        if (auto* widget = button->GetComponent<engine::UIWidget>()) {
            widget->SetAlpha(0.0f);
            engine::DOFade(widget, 1.0f, 0.3f)->SetDelay(0.8f).SetUpdate(true);
        }
    }
}

void Non_Guild_Page_Ctr::ClickCreateGuild(GameObject*) {
    SoundManager::PlayEffect(922012);
    // The reference empties when the window is destroyed, so the button works again after closing
    // and cannot stack two windows.
    if (createWindow)
        return;
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        createWindow = scene->MakeWindow("PF_Create_Guild");
}

void Non_Guild_Page_Ctr::ClickMessenger(GameObject*) {
    SoundManager::PlayEffect(922012);
    // One panel at a time: its rows find it by name.
    if (messengerWindow || GameObject::Find("pf_Guild_Messenger(Clone)"))
        return;
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_Guild/pf_Guild_Messenger");
    if (!scene || !shape)
        return;
    messengerWindow =
        engine::Instantiate(*shape, scene->anchorCenter ? scene->anchorCenter->transform() : nullptr,
                            engine::Vector3::zero, engine::Vector3::one);
    // The panel opens straight in its invitation mode; the null stands for the missing clicked
    // button.
    if (auto* panel = messengerWindow ? messengerWindow->GetComponent<pf_Guild_Messenger_Ctr>() : nullptr)
        panel->OnInvitationModeClick(nullptr);
}

void Non_Guild_Page_Ctr::ClickSearchGuild(GameObject*) {
    SoundManager::PlayEffect(922012);
    if (searchWindow)
        return;
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        searchWindow = scene->MakeWindow("PF_Search_Menu_Guild");
}
