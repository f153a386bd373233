// The guild scene ("GuildScene"): its root controller GuildScene_Manager, whose start routine loads
// the guild data and builds the guild page; the guild page Guild_Page_Ctr, which shows the
// not-in-guild view or the in-guild page and opens the guild boss page; and the not-in-guild view
// Non_Guild_Page_Ctr with its create and search buttons.
#pragma once

#include <array>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class Have_Guild_Page_Ctr;
class GuildBossCtr;
class Guild_Page_Ctr;
class Non_Guild_Page_Ctr;

class GuildScene_Manager : public ScreenCtr<GuildScene_Manager> {
  public:
    // The scene's manager; none outside the guild scene (it is never created here).
    static GuildScene_Manager* Ins();

    void Awake() override;
    void Start() override;

    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::GameObject> anchorCenter;
    engine::Ref<Guild_Page_Ctr> guild_Page_Ctr;
    engine::Ref<Non_Guild_Page_Ctr> non_Guild_Page_Ctr;
    engine::Ref<::Have_Guild_Page_Ctr> Have_Guild_Page_Ctr;
    engine::Ref<engine::GameObject> bgTransform;
    std::array<engine::Ref<engine::SkeletonAnimation>, 5> guild_Sd_List{};

    // A new start routine, not yet running; a restart runs every step again.
    engine::Routine SceneStartRoutine();
    void Restart();
    void BG_Off(bool active);
    void SetSdUnit(engine::SkeletonAnimation* figure, int originId);
    void CheckGuildTutorial();
    // The guild supply action of the in-guild page, for a scene-loaded action of the scene switch.
    void MoveGuildSupply();
    // A guild window made from its template under the centre anchor.
    engine::GameObject* MakeWindow(const char* entry);

  private:
    void BindParts() override;
};

class Guild_Page_Ctr : public ScreenCtr<Guild_Page_Ctr> {
  public:
    enum class GuildPageMode { Not_Supply = 0, Supply = 1 };
    GuildPageMode pageMode = GuildPageMode::Not_Supply;

    void Awake() override;

    void BackButtonRegisterAndTitle();
    void Update_LonGold();
    void Init_Guild_Page();
    // The guild boss button: loads the boss data once at a time and opens the boss page.
    void Init_Guild_boss();
    // After a guild boss battle: the same load, awaited, without the busy guard.
    engine::Routine Init_Guild_boss2();
    void ESC_GuildScene(engine::GameObject* clicked);
    void TopBarBack() { ESC_GuildScene(nullptr); }

    engine::Ref<Non_Guild_Page_Ctr> nonGuildPageCtr;
    engine::Ref<::Have_Guild_Page_Ctr> haveGuildPageCtr;
    engine::Ref<GuildBossCtr> guildBossCtr;

  private:
    void OnGuildBossDataLoaded();
    void FindPages();
};

class Non_Guild_Page_Ctr : public engine::Component {
  public:
    void Awake() override;
    void ClickCreateGuild(engine::GameObject* clicked);
    void ClickSearchGuild(engine::GameObject* clicked);
    // The invitations guilds sent the player, answered in the messenger panel.
    void ClickMessenger(engine::GameObject* clicked);
    void PlayEnterTween();
    engine::Ref<engine::GameObject> createWindow, searchWindow, messengerWindow;
};
