// The bar of seven buttons along the bottom of every scene (home, deck, MyRoom, gacha, guild, shop,
// menu), kept by the scene manager's screen root. It lights the button of the scene or page
// showing, moves to the chosen scene or opens the gacha, the shop or the main menu popup over the
// current scene, and carries the shop, MyRoom and menu badges. The small lobby widgets
// AdventureButton, RewardIconScript and PiecePanelCtr live here too.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class pf_Menu_Popup_Ctr;

// A MyRoom product of the player as the badge reads it.
struct QuickMoveProduct {
    int product_id = 0;
    int product_level = 0;
    int is_location = 0;
    engine::DateTime get_time;
};

// What the bar reaches of modules built after the lobby; unset parts mean "not there".
struct QuickMoveHooks {
    std::function<bool()> gachaOpen;                                // ProduceScene_Manager::Ins is set
    std::function<bool()> shopOpen;                                 // ShopSceneManager::Ins is set
    std::function<void(engine::GameObject* shop)> shopSetFirstTab;  // ShopSceneManager::SetFirstTab(21)
    std::function<void()> cardInvenMainScene;                       // CardInvenSceneManager::MainScene
    std::function<void(bool)> myRoomCharacterMute;                  // TestManager::CharacterMute
    // Whether some character story's reward has not been taken ("isreward" 0).
    std::function<bool()> characterStoryRewardWaiting;
    static QuickMoveHooks& Ins();
};

class QuickMoveSet_Ctr : public engine::Component {
  public:
    enum Button { HOME, DECK, MYROOM, GACHA, GUILD, SHOP, MENU, BUTTON_COUNT };
    static constexpr std::array<int, 4> kProductionProducts{51010201, 51010203, 51010204, 51010209};

    // The bar on the scene manager's screen root; none when it is not there.
    static QuickMoveSet_Ctr* Get();

    engine::Ref<engine::GameObject> pf_Menu_Popup;
    engine::Color inactiveLabelColor{0.57f, 0.6f, 0.65f, 1.0f};
    std::array<engine::Ref<engine::GameObject>, BUTTON_COUNT> buttons;
    std::array<engine::Ref<engine::UILabel>, BUTTON_COUNT> labels;
    std::array<engine::Ref<engine::UISprite>, BUTTON_COUNT> plates;
    engine::Ref<engine::GameObject> myRoomBadge, menuBadge, shopBadge;
    bool profileOpen = false;
    engine::Ref<engine::GameObject> menuObj;

    void Awake() override;

    void Init_Check_Icon();
    void MyRoom_Check_Icon();
    void ButtonImageControl(const std::string& sceneName);

    void Click_Home(engine::GameObject* pressed);
    void ClickDeck(engine::GameObject* pressed);
    void ClickMyRoom(engine::GameObject* pressed);
    void ClickGuild(engine::GameObject* pressed);
    void Click_Equ_Gacha(engine::GameObject* pressed);
    void Click_Shop(engine::GameObject* pressed);
    void Click_Menu(engine::GameObject* pressed);
    void Click_DeckForTutorial() { ClickDeck(nullptr); }

    pf_Menu_Popup_Ctr* GetMenuPopupCtr() const;
    engine::Transform* GetHomeButtonTrn() const { return Trn(HOME); }
    engine::Transform* GetDeckButtonPos() const { return Trn(DECK); }
    engine::Transform* GetGachaButtonPos() const { return Trn(GACHA); }
    engine::Transform* GetShopButtonPos() const { return Trn(SHOP); }
    engine::Transform* GetMenuButtonTrn() const { return Trn(MENU); }
    void On_Profile() { profileOpen = true; }
    void Off_Profile() { profileOpen = false; }

    // The whole minutes from `got` to `now`, truncated toward zero, over the level row's time, times
    // its reward amount; 0 for a time of 0.
    static int ProductStock(const engine::DateTime& got, const engine::DateTime& now, int time,
                            int rewardAmount);
    // The player's MyRoom products from the held rows; a row that does not read is left out.
    static std::vector<QuickMoveProduct> PlayerProducts();

  private:
    engine::Transform* Trn(Button b) const { return buttons[b] ? buttons[b]->transform() : nullptr; }
    void SetLook(int button, bool lit);
    void BindDeck();
    engine::GameObject* OverlayParent() const;
};

// Loads "BattleScene" on a click, then removes every open popup of the scene manager's top panel.
class AdventureButton : public engine::Component {
  public:
    void Start() override;
};

// A reward icon: the sprite named by the id, its count and its name.
class RewardIconScript : public engine::Component {
  public:
    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> txt;
    engine::Ref<engine::UILabel> itemName;
    int id = 0;

    void Awake() override;
    void SetIcon(int newId);
    void SetTxt(int count);
    void SetName(const std::string& text);
};

class PiecePanelCtr : public engine::Component {};

// Registers the bar's and the small widgets' components by class name.
void RegisterQuickMoveClasses();
