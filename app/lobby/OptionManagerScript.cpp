/*
 * Runs the options page, from binding its child objects to storing the player's choices. Awake
 * finds the parts and loads the stored values into choice, muted and volumeValue; touches change
 * these arrays, and ClickOK writes them to PlayerPrefs and hands them to the managers. Sound is
 * heard while it is being edited, so ClickCancel and ClickBack first bring the stored volumes
 * back. These three and LogOut end in Close, with closing_ guarding against a second run. Linking,
 * leaving and logging out act at once, without waiting for OK. OptionItemScript is a separate row
 * that moves a marker to the touched button.
 */
#include "app/lobby/OptionManagerScript.h"

#include <cmath>
#include <memory>

#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/startup/LoginDataManager.h"
#include "boot/CSHelper.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "data/NotificationManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/media/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/text/Format.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

namespace {

constexpr int kClick = 922001;
constexpr int kCancelSound = 922006;
constexpr const char* kOn = "on";
constexpr const char* kOff = "off";

// The tab number indexes both this and the next array, so tab 2 shows the title "OPTION_ALRAM" and
// the content "BG/Alram". A new tab needs a line in both, and the loops over tabs count to 4 by
// hand.
const std::array<const char*, 4> kTabKeys{"ACCOUNT", "GAME_PLAY", "OPTION_ALRAM", "CHATTING"};
const std::array<const char*, 4> kTabContents{"BG/Account", "BG/GamePlay", "BG/Alram", "BG/Chatting"};
// The next three arrays share one index, and it must agree with the values of SE, BGM and VOICE,
// because the code reaches them both by these names and by plain loops from 0 to 2.
const std::array<const char*, 3> kSoundItems{"BG/GamePlay/Sound/SEItem", "BG/GamePlay/Sound/BGMItem",
                                             "BG/GamePlay/Sound/VoiceItem"};
const std::array<const char*, 3> kVolumeKeys{"seVolume", "bgmVolume", "voiceVolume"};
const std::array<const char*, 3> kStateKeys{"seState", "bgmState", "voiceState"};

// The prefix plus a button number gives the child's path: "BG/GamePlay/Graphic/Fps" with 3 buttons
// stands for Fps0, Fps1 and Fps2. A group with honoursSilent set makes no click sound while
// silentSelect is on.
struct GroupRow {
    const char* prefix;
    int buttons;
    bool honoursSilent;
};
// By OptionManagerScript::Group.
const std::array<GroupRow, OptionManagerScript::GROUP_COUNT> kGroups{{
    {"BG/GamePlay/Graphic/Fps", 3, false},
    {"BG/GamePlay/Production/SkillCut", 2, false},
    {"BG/Alram/Alram/PushOff", 2, true},
    {"BG/Alram/Alram/Push", 2, true},
    {"BG/Alram/Alram/Ap", 2, true},
    {"BG/Alram/Alram/Supply", 2, true},
    {"BG/Alram/Alram/Gve", 2, false},
    {"BG/Alram/Alram/MyRoom", 2, true},
    {"BG/Alram/Alram/Night", 2, true},
    {"BG/Alram/Alram/PayLimit", 2, false},
}};

// The notification kinds whose choice is 0 for on, with their stored flag.
struct PushRow {
    OptionManagerScript::Group group;
    const char* key;
};
// PUSH_ON is left out because its choice runs the other way: there 1 means on.
const std::array<PushRow, 7> kPushFlags{{
    {OptionManagerScript::REWARD, NotificationManager::kPushRewardFlag},
    {OptionManagerScript::FOOD, NotificationManager::kPushFoodFlag},
    {OptionManagerScript::SUPPLY, NotificationManager::kPushSupplyFlag},
    {OptionManagerScript::GVE, NotificationManager::kPushGveFlag},
    {OptionManagerScript::MYROOM, NotificationManager::kPushMyroomFlag},
    {OptionManagerScript::NIGHT, NotificationManager::kPushNightDisturbFlag},
    {OptionManagerScript::PAY_LIMIT, NotificationManager::kPushPayLimitFlag},
}};

void Play(int id) {
    PopUpManager::PlaySound(id);
}

// Colours the object's own widget and that of its "Label" child; either may be absent without
// stopping the other.
void Tint(GameObject* go, engine::Color c) {
    if (!go)
        return;
    if (auto* w = go->GetComponent<engine::UIWidget>())
        w->SetColor(c);
    if (GameObject* l = engine::kit::Child(go, "Label")) {
        if (auto* w = l->GetComponent<engine::UIWidget>())
            w->SetColor(c);
    }
}

std::string Text(const char* key) {
    return TextTranslator::GetText(key);
}

// CoLeave waits on this. Without a popup manager it answers false, so the wait ends instead of
// lasting forever.
bool PopupOpen() {
    const PopUpManager* pm = PopUpManager::Instance();
    return pm && static_cast<bool>(pm->popupObject);
}

bool InMyRoom() {
    SceneManager* sm = SceneManager::Ins();
    return sm && sm->s_currentScene == SceneManager::S_MYROOM_SCENE;
}

// Finds the source that plays the music now. It carries a volume of its own, which SetLive has to
// set besides the manager's.
SoundSource* BgmSource() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !sound->bgmRoot)
        return nullptr;
    return engine::kit::Widget<SoundSource>(sound->bgmRoot.get(), "PLAY_BGM");
}

}  // namespace

// The one hooks object is made on first use and lives on between pages, so what other parts of the
// game put there before the page opens is found by it.
OptionPageHooks& OptionPageHooks::Ins() {
    static OptionPageHooks hooks;
    return hooks;
}

float OptionManagerScript::Factor(int sound) {
    return sound == SE ? kSeFactor : sound == BGM ? kBgmFactor : kVoiceFactor;
}

// The cast cuts the fraction off: 0.5 reads "50", and 0.758 reads "75", not 76. The bracketed
// codes colour the number only.
std::string OptionManagerScript::VolumeText(float value) {
    return "[3ffcee]" + std::to_string(static_cast<int>(value * 100.0f)) + "[-] / 100";
}

std::string OptionManagerScript::AlphaText(float value) {
    return "[3db8c7]" + engine::FormatNumber(value * 100.0f, "N0") + "[b9bdd3]/100";
}

std::string OptionManagerScript::CouponUrl(const std::string& serverPath, int playerId) {
    return serverPath + kCouponPage + Common::Base64Encode(std::to_string(playerId));
}

// BindParts must come before LoadValues, which draws the stored values into the sliders, labels
// and buttons found there; the other way round it would meet unset parts and draw nothing.
void OptionManagerScript::Awake() {
    GameObject* root = gameObject();
    for (int i = 0; i < 4; ++i) {
        tabMenu[i] = engine::kit::Child(root, "BG/Tabs/Tab" + std::to_string(i));
        menuObj[i] = engine::kit::Child(root, kTabContents[i]);
    }
    selectedMenuTxt = engine::kit::LabelAt(root, "BG/Tabs/Selected/Label");
    optionMenuTxt = engine::kit::LabelAt(root, "BG/Title");
    if (optionMenuTxt)
        optionMenuTxt->SetText(Text(kTabKeys[0]));
    BindParts();
    BackOn("Close", [](OptionManagerScript* page, GameObject* go) { page->ClickBack(go); });
    LoadValues();
    OptionPageHooks& hooks = OptionPageHooks::Ins();
    if (InMyRoom() && hooks.myRoomPauseInput) {
        // The old state is read before the pause is set, so that Close can put back what was
        // there, even if input was already paused.
        savedPauseInput = hooks.myRoomPauseInput();
        if (hooks.setMyRoomPauseInput)
            hooks.setMyRoomPauseInput(true);
    }
    // The lobby's colliders are switched off while the page is up. The flag notes that this page
    // did it, so a page opened in another scene will not switch them on.
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->s_currentScene == SceneManager::S_MAIN_SCENE)
        if (csLoadMainPage* lobby = csLoadMainPage::Ins()) {
            lobby->Off_Box_Collider();
            lobbyTouchesOff_ = true;
        }
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(root, 0.5f);
}

// Serves a page that is destroyed without Close. After Close the flag is already down, so the
// lobby's touches are not given back a second time.
void OptionManagerScript::OnDestroy() {
    BackOff("Close");
    GiveLobbyTouchesBack();
}

void OptionManagerScript::GiveLobbyTouchesBack() {
    if (!lobbyTouchesOff_)
        return;
    lobbyTouchesOff_ = false;
    if (csLoadMainPage* lobby = csLoadMainPage::Ins())
        lobby->On_Box_Collider();
}

// Finds every part by its path and ties the touches to it. Handlers that need the page get it as
// an argument, and loop numbers such as the tab or group are captured by value, so each handler
// keeps its own.
void OptionManagerScript::BindParts() {
    GameObject* root = gameObject();
    for (int i = 0; i < 4; ++i)
        engine::kit::BindClick(tabMenu[i], this, [i](OptionManagerScript* page) { page->TabClick(i); });
    for (int g = 0; g < GROUP_COUNT; ++g) {
        groups[g].clear();
        for (int i = 0; i < kGroups[g].buttons; ++i) {
            GameObject* b = engine::kit::Child(root, std::string(kGroups[g].prefix) + std::to_string(i));
            // An absent button still takes its place in the list, so the position stays equal to
            // the number in the name; Select and LoadValues count on that.
            groups[g].emplace_back(b);
            engine::kit::BindClick(b, this, [g, i](OptionManagerScript* page) { page->Select(g, i, true); });
        }
    }
    for (int s = 0; s < 3; ++s) {
        GameObject* item = engine::kit::Child(root, kSoundItems[s]);
        GameObject* sl = engine::kit::Child(item, "Slider");
        slider[s] = sl ? sl->GetComponent<engine::UISlider>() : nullptr;
        GameObject* b = engine::kit::Child(item, "Bar");
        bar[s] = b ? b->GetComponent<engine::UISprite>() : nullptr;
        txt[s] = engine::kit::LabelAt(item, "Label");
        muteBtn[s] = engine::kit::Child(item, "SoundBtn");
        engine::kit::BindClick(muteBtn[s], this, [s](OptionManagerScript* page) { page->ToggleMute(s); });
        if (slider[s]) {
            // One lambda serves the three sliders and picks the handler by the captured index,
            // with voice as the remaining case.
            engine::EventDelegate::Set(
                slider[s]->onChange, engine::kit::WhileAlive(this, [s](OptionManagerScript* page) {
                    s == SE ? page->ChangeSE() : s == BGM ? page->ChangeBGM() : page->ChangeVoice();
                }));
        }
    }
    loginPanel = engine::kit::Child(root, "BG/Login");
    engine::kit::BindClick(engine::kit::Child(root, "BG/Login/buttonGoogle"), this,
                           &OptionManagerScript::ClickLink);
    engine::kit::BindClick(engine::kit::Child(root, "BG/Login/LockSprite"), this,
                           [](OptionManagerScript* page) {
                               Play(kClick);
                               if (page->loginPanel)
                                   page->loginPanel->SetActive(false);
                           });
    // Button 2 is also what LoadValues assumes when no frame rate choice is stored.
    engine::kit::BindClick(engine::kit::Child(root, "BG/GamePlay/Graphic/BG/ResetBtn"), this,
                           [](OptionManagerScript* page) { page->Select(FPS, 2, true); });
    engine::kit::BindClick(engine::kit::Child(root, "BG/GamePlay/Sound/BG/ResetBtn"), this,
                           &OptionManagerScript::ResetSound);
    engine::kit::BindClick(engine::kit::Child(root, "BG/GamePlay/Production/BG/ResetBtn"), this,
                           [](OptionManagerScript* page) { page->Select(SKILL_CUT, 0, true); });
    engine::kit::BindClick(engine::kit::Child(root, "BG/Alram/Alram/BG/ResetBtn"), this,
                           &OptionManagerScript::ResetNotifications);
    engine::kit::BindClick(engine::kit::Child(root, "BG/OkBtn"), this, &OptionManagerScript::ClickOK);
    engine::kit::BindClick(engine::kit::Child(root, "BlackBG"), this, &OptionManagerScript::ClickOK);
    engine::kit::BindClick(engine::kit::Child(root, "BG/CancelBtn"), this, &OptionManagerScript::ClickCancel);

    GameObject* alpha = engine::kit::Child(root, "BG/Chatting/Alpha");
    GameObject* preview = engine::kit::Child(alpha, "Sprite");
    spriteAlpha = preview ? preview->GetComponent<engine::UISprite>() : nullptr;
    GameObject* alphaSlider = engine::kit::Child(alpha, "Slider");
    sliderAlpha = alphaSlider ? alphaSlider->GetComponent<engine::UISlider>() : nullptr;
    labelAlpha = engine::kit::LabelAt(alpha, "Label");
    if (sliderAlpha) {
        engine::EventDelegate::Set(
            sliderAlpha->onChange,
            engine::kit::WhileAlive(this, [](OptionManagerScript* page) { page->TextAlphaChange(); }));
    }
    // The slider goes to 1 before TextAlphaChange, which reads the slider to write the label and
    // the preview. Without a slider that method takes 1 by itself.
    engine::kit::BindClick(engine::kit::Child(alpha, "ResetBtn"), this, [](OptionManagerScript* page) {
        if (page->spriteAlpha)
            page->spriteAlpha->SetAlpha(1.0f);
        if (page->sliderAlpha)
            page->sliderAlpha->SetValue(1.0f);
        page->TextAlphaChange();
    });
    labelSize = engine::kit::LabelAt(root, "BG/Chatting/Size/Sample");
    buttonSize100 = engine::kit::Child(root, "BG/Chatting/Size/Btn100");
    buttonSize150 = engine::kit::Child(root, "BG/Chatting/Size/Btn150");
    engine::kit::BindClick(buttonSize100, this,
                           [](OptionManagerScript* page) { page->SetTextSize(false, 37, 55); });
    engine::kit::BindClick(buttonSize150, this,
                           [](OptionManagerScript* page) { page->SetTextSize(true, 37, 55); });
    engine::kit::BindClick(engine::kit::Child(root, "BG/Chatting/Size/ResetBtn"), this,
                           [](OptionManagerScript* page) { page->SetTextSize(false, 37, 55); });

    labelLoginState = engine::kit::LabelAt(root, "BG/Account/LoginState");
    btn_Login = engine::kit::Child(root, "BG/Account/Btn_Login");
    btn_Leave = engine::kit::Child(root, "BG/Account/Btn_Leave");
    engine::kit::BindClick(btn_Login, this, [](OptionManagerScript* page) {
        Play(kClick);
        if (page->loginPanel)
            page->loginPanel->SetActive(true);
    });
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_Logout"), this,
                           [](OptionManagerScript* page) {
                               Play(kClick);
                               if (PopUpManager* pm = PopUpManager::Instance()) {
                                   pm->displayerPopup_UseButton2(
                                       Text("LOGOUT"), Text("LOG_OUT_EXPLAIN"),
                                       engine::kit::WhileAlive(
                                           page, [](OptionManagerScript* me, GameObject*) { me->LogOut(); }));
                               }
                           });
    engine::kit::BindClick(btn_Leave, this, [](OptionManagerScript* page) {
        Play(kClick);
        page->ClickLeave();
    });
    // Makes a touch handler from a pointer to one of the address fields. The address is read at
    // the touch, not at binding, so one that is filled in later still works; an empty one opens
    // nothing.
    auto browser = [](std::string OptionPageHooks::*url) {
        return [url](GameObject*) {
            Play(kClick);
            const std::string& address = OptionPageHooks::Ins().*url;
            if (!address.empty())
                engine::Services::Device().OpenUrl(address);
        };
    };
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_CS"), this, [](GameObject*) {
        Play(kClick);
        // Without an address of its own the customer-service page is the help desk's, which takes
        // the player's id and name and the device's facts sealed in its link.
        std::string address = OptionPageHooks::Ins().customerServiceUrl;
        if (address.empty()) {
            if (const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
                users && users->userData) {
                address =
                    CSHelper::GetHelpDeskUrl(users->userData->player_id, users->userData->player_nickName);
            }
        }
        if (!address.empty())
            engine::Services::Device().OpenUrl(address);
    });
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_FAQ"), this,
                           browser(&OptionPageHooks::faqUrl));
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_Community"), this,
                           browser(&OptionPageHooks::communityUrl));
    popup_docs_PolicyService = engine::kit::Child(root, "BG/Popup_PolicyService");
    popup_docs_PolicyManage = engine::kit::Child(root, "BG/Popup_PolicyManage");
    popup_docs_PolicyInfo = engine::kit::Child(root, "BG/Popup_PolicyInfo");
    // Works like the browser helper: the member is named now and looked up at the touch, so the
    // document's reference is read when it is needed.
    auto showDoc = [](Ref<GameObject> OptionManagerScript::*doc) {
        return [doc](OptionManagerScript* page) {
            Play(kClick);
            if (GameObject* d = page->*doc)
                d->SetActive(true);
        };
    };
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_PolicyService"), this,
                           showDoc(&OptionManagerScript::popup_docs_PolicyService));
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_PolicyInfo"), this,
                           showDoc(&OptionManagerScript::popup_docs_PolicyInfo));
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_PolicyManage"), this, [](GameObject*) {
        Play(kClick);
        PopUpManager::Message(Text("POPUP_TO_READY"));
    });
    // Both confirm buttons share this handler, which hides either document whichever button was
    // touched.
    auto hideDocs = [](OptionManagerScript* page) {
        Play(kClick);
        if (page->popup_docs_PolicyService)
            page->popup_docs_PolicyService->SetActive(false);
        if (page->popup_docs_PolicyInfo)
            page->popup_docs_PolicyInfo->SetActive(false);
    };
    engine::kit::BindClick(engine::kit::Child(popup_docs_PolicyService, "buttonConfirm"), this, hideDocs);
    engine::kit::BindClick(engine::kit::Child(popup_docs_PolicyInfo, "buttonConfirm"), this, hideDocs);
    engine::kit::BindClick(engine::kit::Child(root, "BG/Account/Btn_Coupon"), this,
                           [](OptionManagerScript* page) {
                               Play(kClick);
                               page->OpenCoupon();
                           });
}

void OptionManagerScript::LoadValues() {
    TabClick(0);
    // The template's fade brings the page in from transparent.
    if (auto* fade = GetComponent<engine::TweenAlpha>()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    choice[FPS] = PlayerPrefs::GetInt("fpsBtnState", 2);
    // Kept apart from the choice so that ClickOK can tell whether the player changed the frame
    // rate.
    fpsChoiceAtOpen = choice[FPS];
    for (int s = 0; s < 3; ++s)
        volumeValue[s] = PlayerPrefs::GetFloat(kVolumeKeys[s], 0.0f);
    if (const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        users && users->p_option_data) {
        inviteGuild = users->p_option_data->invite_guild;
        inviteRaid = users->p_option_data->invite_raid;
    }
    // The mute flag is set before DrawSound, which chooses the whole look of the row by it. Only a
    // muted sound is pushed to the managers here; the others keep the live volume they already
    // have.
    for (int s : {SE, VOICE, BGM}) {
        muted[s] = PlayerPrefs::GetInt(kStateKeys[s], 0) >= 1 ? 1 : 0;
        DrawSound(s);
        if (muted[s])
            SetLive(s, 0.0f);
    }
    choice[SKILL_CUT] = PlayerPrefs::GetInt("skillCutBtnState", 0);
    choice[PUSH_ON] = PlayerPrefs::GetInt(NotificationManager::kPushOnOffFlag, 1) == 1 ? 1 : 0;
    for (const PushRow& row : kPushFlags)
        choice[row.group] = PlayerPrefs::GetInt(row.key, 1) == 1 ? 0 : 1;
    // The night choice is stored the other way round: the flag 1 keeps night pushes off.
    choice[NIGHT] = PlayerPrefs::GetInt(NotificationManager::kPushNightDisturbFlag, 1) == 1 ? 0 : 1;
    // The preview and the label are brought into line by TextAlphaChange right after, so they do
    // not depend on the slider reporting this change.
    if (sliderAlpha)
        sliderAlpha->Set(PlayerPrefs::GetFloat("TEXT_ALPHA", 1.0f), false);
    TextAlphaChange();
    SetTextSize(PlayerPrefs::GetInt("TEXT_SIZE", 0) == 1, 37, 56);
    DrawAccount();
    // Only the chosen button is given its sprite here; the others keep the look they came with.
    // The range test covers a stored number without a button, such as 5 in the frame rate group of
    // three.
    for (int g = 0; g < GROUP_COUNT; ++g) {
        int c = choice[g];
        if (c >= 0 && c < static_cast<int>(groups[g].size()))
            engine::kit::SetSprite(groups[g][c], "", kOn);
    }
}

// A touch on the open tab does nothing. While currentTab is still negative no tab has been shown,
// so that first switch makes no sound.
void OptionManagerScript::TabClick(int tab) {
    if (tab < 0 || tab >= 4 || tab == currentTab)
        return;
    if (currentTab >= 0)
        Play(kClick);
    for (int i = 0; i < 4; ++i) {
        if (menuObj[i])
            menuObj[i]->SetActive(i == tab);
    }
    currentTab = tab;
    if (selectedMenuTxt)
        selectedMenuTxt->SetText(Text(kTabKeys[tab]));
}

// Changes the page's own choice and redraws the group's buttons; nothing is stored until ClickOK.
// An index outside the group leaves both as they were.
void OptionManagerScript::Select(int group, int index, bool fromClick) {
    if (group < 0 || group >= GROUP_COUNT || index < 0 || index >= static_cast<int>(groups[group].size()))
        return;
    // During ResetNotifications a call for REWARD is silent, since its group honours the flag. A
    // call for FPS would still click.
    if (fromClick && !(silentSelect && kGroups[group].honoursSilent))
        Play(kClick);
    choice[group] = index;
    for (int i = 0; i < static_cast<int>(groups[group].size()); ++i)
        engine::kit::SetSprite(groups[group][i], "", i == index ? kOn : kOff);
}

// Scales a slider value by the sound's factor and makes it heard at once. Callers pass the
// unscaled 0 to 1 value, which is also what is stored; passing a live value back in would apply
// the factor twice.
void OptionManagerScript::SetLive(int sound, float value) {
    SoundManager* sm = SoundManager::Instance();
    if (!sm)
        return;
    float live = value * Factor(sound);
    (sound == SE ? sm->seVolume : sound == BGM ? sm->bgmVolume : sm->voiceVolume) = live;
    // Music already playing has its volume on the source, so the manager's field alone would not
    // change what is heard.
    if (sound == BGM) {
        if (SoundSource* bgm = BgmSource())
            bgm->volume = live;
    }
}

// A muted row shows a full bar, the text "MUTE" and a slider that takes no touches. volumeValue is
// not changed, so a sound muted at 0.4 returns to 0.4 when the mute is lifted.
void OptionManagerScript::DrawSound(int s) {
    if (bar[s])
        bar[s]->SetSpriteName(muted[s] ? "gauge_2" : "gauge_1");
    if (slider[s])
        slider[s]->Set(muted[s] ? 1.0f : volumeValue[s], false);
    if (slider[s])
        engine::kit::SetCollider(slider[s]->gameObject(), !muted[s]);
    if (txt[s])
        txt[s]->SetText(muted[s] ? "MUTE" : VolumeText(volumeValue[s]));
    engine::kit::SetSprite(muteBtn[s], "", muted[s] ? "sound_2" : "sound_1");
}

// The mute test matters because DrawSound puts a muted slider at 1: without it that position could
// be read back as the player's volume and the real one would be lost.
void OptionManagerScript::ChangeSE() {
    if (muted[SE] || !slider[SE])
        return;
    volumeValue[SE] = slider[SE]->value();
    SetLive(SE, volumeValue[SE]);
    if (txt[SE])
        txt[SE]->SetText(VolumeText(volumeValue[SE]));
}

// Follows the same path as the effects, but through SetLive it also reaches the playing source, so
// the music follows the finger.
void OptionManagerScript::ChangeBGM() {
    if (muted[BGM] || !slider[BGM])
        return;
    volumeValue[BGM] = slider[BGM]->value();
    SetLive(BGM, volumeValue[BGM]);
    if (txt[BGM])
        txt[BGM]->SetText(VolumeText(volumeValue[BGM]));
}

void OptionManagerScript::ChangeVoice() {
    if (muted[VOICE] || !slider[VOICE])
        return;
    volumeValue[VOICE] = slider[VOICE]->value();
    SetLive(VOICE, volumeValue[VOICE]);
    if (txt[VOICE])
        txt[VOICE]->SetText(VolumeText(volumeValue[VOICE]));
}

// The flag turns first, since both the drawing and the live volume are taken from it.
void OptionManagerScript::ToggleMute(int s) {
    Play(kClick);
    muted[s] = muted[s] ? 0 : 1;
    DrawSound(s);
    SetLive(s, muted[s] ? 0.0f : volumeValue[s]);
}

// Lifts the mutes as well as setting full volume. Full means 1 on the slider, so the live volume
// becomes the sound's factor.
void OptionManagerScript::ResetSound() {
    Play(kClick);
    for (int s = 0; s < 3; ++s) {
        muted[s] = 0;
        volumeValue[s] = 1.0f;
        DrawSound(s);
        SetLive(s, 1.0f);
    }
}

void OptionManagerScript::ResetNotifications() {
    Play(kClick);
    // Six calls to Select follow, each with a click of its own; with the flag up only the click
    // played above is heard. It has to come down again at the end, or later touches in these
    // groups would stay silent.
    silentSelect = true;
    Select(PUSH_ON, 1, true);
    for (Group g : {REWARD, FOOD, SUPPLY, MYROOM})
        Select(g, 0, true);
    // For night pushes 1 is the choice that makes ClickOK call NightPushOn, so unlike the four
    // kinds above they are switched on by 1.
    Select(NIGHT, 1, true);
    silentSelect = false;
}

void OptionManagerScript::TextAlphaChange() {
    float value = sliderAlpha ? sliderAlpha->value() : 1.0f;
    if (labelAlpha)
        labelAlpha->SetText(AlphaText(value));
    if (spriteAlpha)
        spriteAlpha->SetAlpha(value);
}

// Changes the sample text and the two buttons only. The chat learns of the size when ClickOK has
// stored it.
void OptionManagerScript::SetTextSize(bool large, int normalSize, int largeSize) {
    textSizeLarge = large;
    if (labelSize)
        labelSize->SetFontSize(large ? largeSize : normalSize);
    engine::kit::SetSprite(buttonSize100, "", large ? kOff : kOn);
    engine::kit::SetSprite(buttonSize150, "", large ? kOn : kOff);
}

// An account counts as linked when the account id differs from the device id. Without a scene
// manager it is shown as a guest's. The login button is usable only for a guest, which matches the
// test at the start of ClickLink.
void OptionManagerScript::DrawAccount() {
    SceneManager* sm = SceneManager::Ins();
    bool linked = sm && sm->deviceID != sm->accountID;
    if (labelLoginState) {
        labelLoginState->SetText(Text("LOGIN_LINK") + (linked ? "GOOGLE " : "GUEST ") + Text("ACCOUNT"));
    }
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    if (linked) {
        Tint(btn_Leave, engine::Color::white);
        engine::kit::SetCollider(btn_Leave, true);
        Tint(btn_Login, grey);
        engine::kit::SetCollider(btn_Login, false);
    } else {
        Tint(btn_Login, engine::Color::white);
        engine::kit::SetCollider(btn_Login, true);
    }
}

// Stores the page's values, passes them to the managers that act on them and closes. After the
// first run closing_ is up, so a second touch during the closing effect stores nothing again.
void OptionManagerScript::ClickOK(GameObject*) {
    if (closing_)
        return;
    for (int s = 0; s < 3; ++s)
        PlayerPrefs::SetFloat(kVolumeKeys[s], volumeValue[s]);
    // A muted sound keeps its real volume in the store and its mute under a key of its own: muted
    // at 0.4, it is stored as 0.4 with state 1 and played at 0.
    for (int s = 0; s < 3; ++s)
        SetLive(s, muted[s] ? 0.0f : volumeValue[s]);
    Play(kClick);
    PlayerPrefs::SetInt("fpsBtnState", choice[FPS]);
    if (UserDataManager* users = UserDataManager::Ins())
        users->SetOption(inviteGuild, inviteRaid);
    for (int s : {SE, VOICE, BGM})
        PlayerPrefs::SetInt(kStateKeys[s], muted[s]);
    PlayerPrefs::SetInt("skillCutBtnState", choice[SKILL_CUT]);
    bool pushOn = choice[PUSH_ON] == 1;
    if (NotificationManager* n = NotificationManager::Ins()) {
        // The master switch is on at 1, while the single kinds are on at anything but 1: FOOD at 0
        // passes true, at 1 false.
        n->SetPushOnOff(pushOn);
        n->SetPushFoodOnOff(choice[FOOD] != 1);
        n->SetPushSupplyOnOff(choice[SUPPLY] != 1);
        n->SetPushMyroomOnOff(choice[MYROOM] != 1);
    }
    // Every notification choice the page shows is kept, the ones no manager acts on too.
    PlayerPrefs::SetInt(NotificationManager::kPushRewardFlag, choice[REWARD] != 1 ? 1 : 0);
    PlayerPrefs::SetInt(NotificationManager::kPushGveFlag, choice[GVE] != 1 ? 1 : 0);
    PlayerPrefs::SetInt(NotificationManager::kPushPayLimitFlag, choice[PAY_LIMIT] != 1 ? 1 : 0);
    // The manager's own fields are set too, so that it agrees with the flags just stored for these
    // three kinds.
    if (NotificationManager* n = NotificationManager::Ins()) {
        n->pushReward = choice[REWARD] != 1;
        n->pushGve = choice[GVE] != 1;
        n->pushPayLimit = choice[PAY_LIMIT] != 1;
    }
    if (PushManager* push = PushManager::Ins()) {
        // With NIGHT at 1 night pushes go on and the disturb flag further down gets false; with 0
        // they go off and it gets true. The two calls must keep these opposite senses.
        choice[NIGHT] == 1 ? push->NightPushOn() : push->NightPushOff();
        pushOn ? push->PushOn() : push->PushOff();
    }
    if (NotificationManager* n = NotificationManager::Ins())
        n->SetNightDisturbFlagOnOff(choice[NIGHT] != 1);
    PlayerPrefs::SetInt("TEXT_SIZE", textSizeLarge ? 1 : 0);
    PlayerPrefs::SetFloat("TEXT_ALPHA", sliderAlpha ? sliderAlpha->value() : 1.0f);
    // The buttons stand for 30, 45 and 60 frames: choice 2 gives 2 * 15 + 30 = 60. An unchanged
    // choice does not touch the device's rate.
    if (choice[FPS] != fpsChoiceAtOpen)
        engine::Services::Device().SetTargetFrameRate(choice[FPS] * 15 + 30);
    // The chat hooks come after text size and alpha are in the store, so a hook that reads them
    // there gets the new values.
    OptionPageHooks& hooks = OptionPageHooks::Ins();
    if (hooks.chatBackAlpha)
        hooks.chatBackAlpha();
    if (hooks.chatTextSize)
        hooks.chatTextSize();
    Close();
}

// Undoes what SetLive made heard during editing. It reads the store and not the page's arrays,
// which by now hold the edited values.
void OptionManagerScript::RestoreStoredVolumes() {
    // A stored mute stays a mute: the live volume goes back to what the store says is heard.
    for (int s = 0; s < 3; ++s) {
        bool storedMute = PlayerPrefs::GetInt(kStateKeys[s], 0) >= 1;
        SetLive(s, storedMute ? 0.0f : PlayerPrefs::GetFloat(kVolumeKeys[s], 0.0f));
    }
}

void OptionManagerScript::ClickCancel(GameObject*) {
    if (closing_)
        return;
    Play(kCancelSound);
    RestoreStoredVolumes();
    Close();
}

void OptionManagerScript::ClickBack(GameObject*) {
    if (closing_)
        return;
    // Nothing was stored, so nothing changed may stay heard.
    RestoreStoredVolumes();
    Close();
}

// The flag goes up before anything else, so OK, cancel or back touched during the closing effect
// find the page already on its way out.
void OptionManagerScript::Close() {
    closing_ = true;
    BackOff("Close");
    OptionPageHooks& hooks = OptionPageHooks::Ins();
    if (InMyRoom() && hooks.setMyRoomPauseInput)
        hooks.setMyRoomPauseInput(savedPauseInput);
    // Done before the effect starts, so the lobby takes touches again while the page is still
    // fading.
    GiveLobbyTouchesBack();
    // The reference does not keep the object alive: if the page is destroyed during the effect,
    // for instance by a scene change, get() gives null and it is not destroyed twice.
    Ref<GameObject> page(gameObject());
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm) {
        engine::Destroy(gameObject());
        return;
    }
    // Started on the popup manager and not on the page, because the callback destroys the page and
    // a coroutine of its own would go with it.
    pm->StartCoroutine(pm->PopupCloseEffect(gameObject(), [page] {
        if (GameObject* go = page.get())
            engine::Destroy(go);
    }));
}

// Links a guest account to the signed-in user. An account that is already linked returns after the
// click sound, by the same id comparison DrawAccount uses.
void OptionManagerScript::ClickLink() {
    Play(kClick);
    SceneManager* sm = SceneManager::Ins();
    LoginDataManager* login = LoginDataManager::Ins();
    if (!sm || !login || sm->deviceID != sm->accountID)
        return;
    // Sign-in and the link request both end later, when the page may be closed. If it is gone
    // after the sign-in, no link request is sent; if it goes after that, the result is still
    // stored and only the redraw is dropped.
    Ref<OptionManagerScript> self(this);
    login->OnSignIn([self] {
        LoginDataManager* login = LoginDataManager::Ins();
        UserDataManager* users = UserDataManager::Ins();
        auto* page = self.get();
        if (!login || !users || !page)
            return;
        // The user is asked for first, and the one held in the login manager's field serves when
        // that gives none.
        std::optional<engine::AuthUser> user = login->CurrentUser();
        if (!user && login->currentUser)
            user = login->currentUser;
        if (!user)
            return;
        std::string uid = user->uid;
        users->StartCoroutine(users->Account_Link(uid, [self, uid](int code) {
            SceneManager* sm = SceneManager::Ins();
            PopUpManager* pm = PopUpManager::Instance();
            // Takes the sign-in back after a refused link. accountID is not touched, so the player
            // goes on as a guest and can try again.
            auto clear = [sm] {
                if (sm)
                    sm->email.clear();
                if (LoginDataManager* l = LoginDataManager::Ins())
                    l->SignOut();
            };
            // 0 is success here, -2 and -1 are refusals with messages of their own, and other
            // codes change nothing.
            if (code == 0) {
                PopUpManager::Message(Text("ACCOUNT_LINK_SUCCESS"));
                // Must precede DrawAccount, which compares this id with the device's; redrawn
                // earlier, the page would still say guest.
                if (sm)
                    sm->accountID = uid;
                if (auto* p = self.get())
                    p->DrawAccount();
                PlayerPrefs::SetString("loginType", "google");
                PlayerPrefs::SetString("id", uid);
            } else if (code == -2) {
                if (pm)
                    pm->displayerPopup_NonButton1ReadyToTouch(Text("ACCOUNT_LINK_FAIL_TITLE"),
                                                              Text("ACCOUNT_LINK_FAIL_2"));
                clear();
            } else if (code == -1) {
                PopUpManager::Message(Text("ACCOUNT_LINK_FAIL_1"));
                clear();
            }
        }));
    });
}

// A guild member of class 1 is turned away with a message before any question is asked. For others
// the warning popup opens, and its button starts CoLeave on the page.
void OptionManagerScript::ClickLeave() {
    OptionPageHooks& hooks = OptionPageHooks::Ins();
    if (hooks.guildMembers) {
        int uid = UserDataManager::CurrentPlayerUid();
        if (auto members = hooks.guildMembers()) {
            for (const OptionGuildMember& m : *members) {
                if (m.guild_member_uid == uid && m.guild_classes == 1) {
                    PopUpManager::Message(Text("GUILDMASTER_CANNOT_SECESSION"));
                    return;
                }
            }
        }
    }
    // Members of a guild, and players whose guild list is not held, may leave.
    if (PopUpManager* pm = PopUpManager::Instance()) {
        pm->displayerPopup_UseButton2(
            Text("ACCOUNT_LEAVE"), Text("ACCOUT_DELETE_WARNING1"),
            engine::kit::WhileAlive(
                this, [](OptionManagerScript* page, GameObject*) { page->StartCoroutine(page->CoLeave()); }));
    }
}

// Leads through leaving the account: wait for the warning to close, ask for the confirming word,
// compare it, then send the request. It runs as the page's coroutine, with each step starting only
// when the popup before it is gone.
engine::Routine OptionManagerScript::CoLeave() {
    {
        engine::WaitWhile w([] { return PopupOpen(); });
        co_await w;
    }
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm)
        co_return;
    // Emptied first, so that a word typed in an earlier attempt cannot count for this one.
    pm->secession_input_word.clear();
    // Shared by the popup's callback and this coroutine, whichever lasts longer. Closing the popup
    // without confirming leaves it false, and the routine ends.
    auto confirmed = std::make_shared<bool>(false);
    pm->displayerPopup_SecessionInput([confirmed](GameObject*) { *confirmed = true; });
    {
        engine::WaitWhile w([] { return PopupOpen(); });
        co_await w;
    }
    pm = PopUpManager::Instance();
    if (!pm || !*confirmed)
        co_return;
    // The word must equal the translated text exactly, so the expected input depends on the chosen
    // language.
    if (pm->secession_input_word != Text("ACCOUT_SECESSION_INPUT_TEXT")) {
        PopUpManager::Message(Text("ACCOUT_SECESSION_INPUT_ERROR1"));
        co_return;
    }
    UserDataManager* users = UserDataManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    if (!users || !sm)
        co_return;
    Ref<OptionManagerScript> self(this);
    // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice, and the
    // handle inside it with it.
    std::function<void(int)> onResult = [self](int code) {
        // Success is 1 here, not 0 as in the account link. The player is logged out on touching
        // the notice, and only if the page still exists by then.
        if (code == 1) {
            if (PopUpManager* p = PopUpManager::Instance()) {
                p->displayerPopup_ReadyToTouch(Text("ACCOUT_SECESSION_WARNING3"), [self](GameObject*) {
                    if (auto* page = self.get())
                        page->LogOut();
                });
            }
        } else if (code == -2) {
            PopUpManager::Message(Text("ACCOUNT_SECESSION_FAIL_2"));
        } else if (code == -1) {
            PopUpManager::Message(Text("ACCOUNT_SECESSION_FAIL_1"));
        }
    };
    co_await users->Account_Secession(sm->accountID, std::move(onResult));
}

// Signs out, forgets the stored login and goes back to the start scene. The ids are emptied before
// that scene is loaded, so it does not begin with the old account.
void OptionManagerScript::LogOut() {
    if (LoginDataManager* login = LoginDataManager::Ins())
        login->SignOut();
    if (OptionPageHooks::Ins().chatLogOut)
        OptionPageHooks::Ins().chatLogOut();
    PlayerPrefs::SetString("loginType", "");
    PlayerPrefs::SetString("id", "");
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->deviceID.clear();
        sm->accountID.clear();
        sm->email.clear();
        sm->LoadScene(SceneManager::S_START_SCENE);
    }
    // After a finished leave or a confirmed logout the page may already be closing; the test keeps
    // the closing effect from being started twice.
    if (!closing_)
        Close();
}

void OptionManagerScript::OpenCoupon() {
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    if (!prefabs || !prefabs->PF_WebViewPage || !sm)
        return;
    // Without the anchor the page is still made, only with no parent.
    GameObject* anchor = engine::kit::Child(sm->sceneManagerRoot, "AnchorCenter");
    GameObject* page = engine::Instantiate(*prefabs->PF_WebViewPage, anchor ? anchor->transform() : nullptr,
                                           engine::Vector3::zero);
    if (!page)
        return;
    webView = page;
    // The page's own messages to the game are not listened to. The player id in the address only
    // names the account: the coupon server must take the player from the signed-in session and
    // refuse a request whose id is not that session's player.
    int playerId = 0;
    if (const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        users && users->userData) {
        playerId = users->userData->player_id;
    }
    engine::Services::Device().OpenWebView(CouponUrl(Define::Ins().serverPath, playerId));
    // The page keeps 380 pixels either side of the screen's middle free of margin.
    const int margin = engine::Screen::height / 2 - 380;
    // On a screen 1920 high the margin is 960 - 380 = 580 in both places, which leaves 760 for the
    // page.
    engine::Services::Device().SetWebViewMargins(0, margin, 0, margin);
    // The device's web view is closed apart from the game object that frames it; destroying the
    // object alone would not ask the device to close the view.
    engine::kit::OnClick(engine::kit::Child(page, "BlackBG"),
                         engine::kit::WhileAlive(this, [](OptionManagerScript* me, GameObject*) {
                             engine::Services::Device().CloseWebView();
                             if (GameObject* w = me->webView)
                                 engine::Destroy(w);
                             me->webView = nullptr;
                         }));
}

// ---- option row ------------------------------------------------------------------------------------

void OptionItemScript::Deserialize(const nlohmann::json& fields) {
    // A field that is absent keeps its present value. Awake picks its buttons by type, so the
    // fields have to be filled before it runs.
    type = fields.value("type", type);
    option_id = fields.value("option_id", option_id);
}

// Type 0 is an on/off row, type 1 a low/middle/high row; other types bind no buttons. A touch
// moves the marker and notes the button's value, which here is stored nowhere else.
void OptionItemScript::Awake() {
    std::vector<std::pair<const char*, int>> names;
    if (type == 0)
        names = {{"OnBtn", 0}, {"OffBtn", 1}};
    else if (type == 1)
        names = {{"LowBtn", 0}, {"MidBtn", 1}, {"HighBtn", 2}};
    else
        return;
    for (const auto& [name, value] : names) {
        // A plain copy for the lambda: clang before 16 cannot capture a structured binding.
        const int v = value;
        GameObject* b = engine::kit::Child(gameObject(), name);
        // Added before the null test, so an absent button keeps its place and the index of those
        // after it still matches.
        btns.emplace_back(b);
        if (!b)
            continue;
        int index = static_cast<int>(btns.size()) - 1;
        engine::UIEventListener::Get(b)->onClick =
            engine::kit::WhileAlive(this, [v, index](OptionItemScript* row, GameObject*) {
                row->SettingBtn(index);
                row->value = v;
            });
    }
}

// The marker takes over the button's local position, so it lands on the button only if both are
// placed relative to the same origin.
void OptionItemScript::SettingBtn(int index) {
    if (index < 0 || index >= static_cast<int>(btns.size()) || !btns[index] || !selectedObj)
        return;
    selectedObj->transform()->SetLocalPosition(btns[index]->transform()->localPosition());
}

void RegisterOptionClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<OptionManagerScript>("OptionManagerScript");
    r.Register<OptionItemScript>("OptionItemScript");
}
