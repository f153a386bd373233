// The options page: four tabs (account, game play, notifications, chatting) over the stored
// settings. OK stores and applies them and posts the server-side options; cancel and the back key
// leave the stored settings as they were and put the live volumes back to them. The account tab
// links, logs out and deletes the account; the page also opens the help pages and the coupon page.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

// One row of the guild's member list as the page reads it.
struct OptionGuildMember {
    int guild_member_uid = 0;
    int guild_classes = 0;  // 1: guild master
};

// What the page takes from screens of other modules; unset parts mean "not there".
struct OptionPageHooks {
    // The guild's member list when it is held.
    std::function<std::optional<std::vector<OptionGuildMember>>()> guildMembers;
    std::function<void()> chatBackAlpha;  // applies "TEXT_ALPHA" to the chat window
    std::function<void()> chatTextSize;   // redraws the chat with "TEXT_SIZE"
    std::function<void()> chatLogOut;
    // The room's input pause in "MyRoom".
    std::function<bool()> myRoomPauseInput;
    std::function<void(bool)> setMyRoomPauseInput;
    // The help pages' addresses (settings).
    std::string customerServiceUrl, faqUrl, communityUrl;

    static OptionPageHooks& Ins();
};

class OptionManagerScript : public ScreenCtr<OptionManagerScript> {
  public:
    static constexpr float kSeFactor = 0.25f;
    static constexpr float kBgmFactor = 0.3f;
    static constexpr float kVoiceFactor = 0.95f;
    static constexpr const char* kCouponPage = "Controllers/Page/UseCoupon.aspx?player_id=";

    enum Sound { SE = 0, BGM = 1, VOICE = 2 };
    // The toggle groups, in the template's order; a group's choice is the index of its button.
    enum Group { FPS, SKILL_CUT, PUSH_ON, REWARD, FOOD, SUPPLY, GVE, MYROOM, NIGHT, PAY_LIMIT, GROUP_COUNT };

    void Awake() override;
    void OnDestroy() override;

    void SetMyRoomTouchAble(bool flag) { savedPauseInput = flag; }
    void TabClick(int tab);
    void ChangeSE();
    void ChangeBGM();
    void ChangeVoice();
    void TextAlphaChange();
    void ClickOK(engine::GameObject* pressed);
    void ClickCancel(engine::GameObject* pressed);
    // The device back key: closes without storing.
    void ClickBack(engine::GameObject* pressed);
    void OnSignOut() {}
    void OnDisconnect() {}

    // Working state.
    int currentTab = -1;
    std::array<float, 3> volumeValue{};
    std::array<int, 3> muted{};
    int fpsChoiceAtOpen = 2;
    std::array<int, GROUP_COUNT> choice{};
    int inviteGuild = 0;
    int inviteRaid = 0;
    bool silentSelect = false;
    bool savedPauseInput = false;
    bool textSizeLarge = false;

    // Template parts.
    std::array<engine::Ref<engine::GameObject>, 4> tabMenu;
    std::array<engine::Ref<engine::GameObject>, 4> menuObj;
    engine::Ref<engine::UILabel> selectedMenuTxt, optionMenuTxt;
    std::array<std::vector<engine::Ref<engine::GameObject>>, GROUP_COUNT> groups;
    std::array<engine::Ref<engine::UISlider>, 3> slider;
    std::array<engine::Ref<engine::UISprite>, 3> bar;
    std::array<engine::Ref<engine::UILabel>, 3> txt;
    std::array<engine::Ref<engine::GameObject>, 3> muteBtn;
    engine::Ref<engine::UILabel> labelLoginState;
    engine::Ref<engine::GameObject> btn_Login, btn_Leave, loginPanel;
    engine::Ref<engine::GameObject> popup_docs_PolicyService, popup_docs_PolicyManage, popup_docs_PolicyInfo;
    engine::Ref<engine::UISprite> spriteAlpha;
    engine::Ref<engine::UISlider> sliderAlpha;
    engine::Ref<engine::UILabel> labelAlpha, labelSize;
    engine::Ref<engine::GameObject> buttonSize100, buttonSize150;
    engine::Ref<engine::GameObject> webView;

    // The live volume of a sound for a slider value, and the label it shows.
    static float Factor(int sound);
    static std::string VolumeText(float value);
    static std::string AlphaText(float value);
    // The coupon page's address for a player.
    static std::string CouponUrl(const std::string& serverPath, int playerId);

  private:
    void BindParts() override;
    void LoadValues();
    void DrawAccount();
    void DrawSound(int sound);
    void SetLive(int sound, float value);
    void Select(int group, int index, bool fromClick);
    void ToggleMute(int sound);
    void ResetSound();
    void ResetNotifications();
    void SetTextSize(bool large, int normalSize, int largeSize);
    void RestoreStoredVolumes();
    void Close();
    void ClickLink();
    void ClickLeave();
    void LogOut();
    void OpenCoupon();
    engine::Routine CoLeave();

    bool closing_ = false;
    // Opened over the lobby, it keeps the lobby's own touches (the figures' swipe, the supply clock) off
    // until it closes, so a slider's drag on it never swipes the figure behind it.
    bool lobbyTouchesOff_ = false;
    void GiveLobbyTouchesBack();
};

// A small reusable option row: on/off (type 0) or low/middle/high (type 1).
class OptionItemScript : public engine::Component {
  public:
    int type = 0;
    int option_id = 0;
    int value = 0;
    engine::Ref<engine::GameObject> selectedObj;
    std::vector<engine::Ref<engine::GameObject>> btns;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields) override;
    void SettingBtn(int index);
};

// Registers the options page's components by class name.
void RegisterOptionClasses();
