/*
 * Switches the own profile between its three popups and saves the about-me text. Opening the input
 * or the unit list registers a back-key entry, hides the profile and shows the other popup;
 * closing reverses this. A confirmed text is cleaned, checked and handed to a coroutine, which
 * sends it, reloads the player's data, refills the profile and swaps the popups back. While that
 * runs, the saving flag holds off further OK taps and closing of the input.
 */
#include "social/profile/PF_ProfileManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "social/profile/PF_Profile_Popup_Ctr.h"
#include "social/profile/ProfileMainCharPopupCtr.h"
#include "social/profile/ProfileWord.h"

PF_ProfileManager* PF_ProfileManager::instance = nullptr;

void PF_ProfileManager::Awake() {
    // The first manager to wake keeps the shared pointer; a later one leaves it alone.
    if (!instance)
        instance = this;
    // A screen made from the template names its popups; a screen that sets them keeps its own.
    const auto find = [this](engine::Ref<engine::GameObject>& popup, const char* name) {
        // Only an empty reference is looked up, so a popup set before Awake wins over a child of
        // the same name.
        if (!popup)
            popup = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), name));
    };
    find(my_ProfilePopup, "ProfilePopup");
    find(introPopup, "IntroPopup");
    find(mainCharPopup, "MainCharPopup");
}

void PF_ProfileManager::Start() {
    StartCoroutine(MakeCards());
}

// The list's cards are made one frame after the start, once the screen has set the popups.
engine::Routine PF_ProfileManager::MakeCards() {
    co_await engine::NextFrame{};
    if (ProfileMainCharPopupCtr* list = UnitList())
        list->MakePrefab();
}

ProfileMainCharPopupCtr* PF_ProfileManager::UnitList() const {
    engine::GameObject* popup = mainCharPopup.get();
    return popup ? popup->GetComponent<ProfileMainCharPopupCtr>() : nullptr;
}

PF_Profile_Popup_Ctr* PF_ProfileManager::ProfilePopup() const {
    engine::GameObject* popup = my_ProfilePopup.get();
    return popup ? popup->GetComponent<PF_Profile_Popup_Ctr>() : nullptr;
}

void PF_ProfileManager::OnDestroy() {
    // Only the manager that the pointer names clears it, so destroying a second one leaves the
    // first reachable.
    if (instance == this)
        instance = nullptr;
    Unregister("Close_Intro_Popup");
    Unregister("Close_Main_Char_Popup");
}

// The name is the key of the back-key entry: Unregister must be given the same text to take it off
// again. The member pointer is wrapped so that the entry calls it on this manager.
void PF_ProfileManager::Register(const char* name, void (PF_ProfileManager::*fn)()) {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (!scenes)
        return;
    BackOn(name, [fn](PF_ProfileManager* me, engine::GameObject*) { (me->*fn)(); });
}

void PF_ProfileManager::Unregister(const char* name) {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(name);
}

void PF_ProfileManager::Shown(engine::GameObject* popup, bool shown) {
    if (popup)
        popup->SetActive(shown);
}

// With its controller the popup fills its card and texts before it shows itself; without one the
// bare object is just switched on.
void PF_ProfileManager::OnPopup() {
    if (PF_Profile_Popup_Ctr* popup = ProfilePopup()) {
        popup->OnPopUp();
    } else {
        Shown(my_ProfilePopup.get(), true);
    }
}

// The popups are set after the manager wakes: their taps are bound at the first opening of either.
void PF_ProfileManager::BindParts() {
    engine::kit::BindClick(introPopup.get(), "OKBtn", this, &PF_ProfileManager::Click_Intro_Ok);
    engine::kit::BindClick(introPopup.get(), "CancelBtn", this, &PF_ProfileManager::Close_Intro_Popup);
    engine::kit::BindClick(introPopup.get(), "BlackBG", this, &PF_ProfileManager::Close_Intro_Popup);
    engine::kit::BindClick(mainCharPopup.get(), "BlackBG", this, &PF_ProfileManager::Close_Main_Char_Popup);
}

void PF_ProfileManager::OnIntroPopup() {
    Parts();
    Register("Close_Intro_Popup", &PF_ProfileManager::Close_Intro_Popup);
    Shown(introPopup.get(), true);
    Shown(my_ProfilePopup.get(), false);
    engine::GameObject* intro = introPopup.get();
    if (auto* field = intro ? engine::kit::Widget<engine::UIInput>(intro, "Input") : nullptr) {
        // Clears what was typed at an earlier opening, so each opening starts with an empty field.
        field->SetValue("");
        field->characterLimit = profile::WordLimit(profile::WordKind::AboutMe);
    }
    if (auto* hint = intro ? engine::kit::Widget<engine::UILabel>(intro, "Input/Label") : nullptr) {
        hint->SetText(TextTranslator::GetText("RECOMMEND_INPUT_ABOUTME"));
    }
}

void PF_ProfileManager::Close_Intro_Popup() {
    if (saving)
        return;  // the save gives the profile back itself
    Unregister("Close_Intro_Popup");
    Shown(introPopup.get(), false);
    Shown(my_ProfilePopup.get(), true);
}

void PF_ProfileManager::Click_Intro_Ok() {
    if (saving)
        return;
    engine::GameObject* intro = introPopup.get();
    auto* field = intro ? engine::kit::Widget<engine::UIInput>(intro, "Input") : nullptr;
    // The field's value, never its hint, is what is checked and saved.
    const std::string cleaned = profile::CleanWord(field ? field->value() : std::string());
    // A refusal carries the key of the text that explains it. The input stays open and nothing is
    // sent, so the player can correct the text and tap OK again.
    if (const auto refusal = profile::WordRefusal(profile::WordKind::AboutMe, cleaned)) {
        if (touchPopup)
            touchPopup(TextTranslator::GetText(*refusal));
        return;
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922001);
    StartCoroutine(Save_About_Me(cleaned));
}

// The text is taken by value: the coroutine keeps its own copy across the waits, while the
// caller's string is gone once Click_Intro_Ok returns.
engine::Routine PF_ProfileManager::Save_About_Me(std::string text) {
    saving = true;
    engine::Ref<PF_ProfileManager> self(this);
    // The back-key entry goes before the first wait, so the back key no longer reaches the input
    // during the save. This also stands in for the Unregister in Close_Intro_Popup, which the
    // ending of the save does not call.
    Unregister("Close_Intro_Popup");
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes)
        scenes->WaitSpr_On_Off(true, true);
    if (UserDataManager* users = UserDataManager::Ins()) {
        co_await users->change_word(text, static_cast<int>(profile::WordKind::AboutMe));
        // The profile shows what the server holds, saved or not.
        co_await users->UpdateData(std::function<void()>());
    }
    // The manager may have been destroyed during the waits. This check has to come before any
    // member is touched.
    if (!self)
        co_return;
    if (scenes)
        scenes->WaitSpr_On_Off(false, true);
    // The texts are refilled while the profile is still hidden, so it reappears with the reloaded
    // data.
    if (PF_Profile_Popup_Ctr* popup = ProfilePopup())
        popup->InitData();
    if (refillProfile)
        refillProfile();
    saving = false;
    Shown(introPopup.get(), false);
    Shown(my_ProfilePopup.get(), true);
}

void PF_ProfileManager::OnMainCharPopup() {
    Parts();
    Register("Close_Main_Char_Popup", &PF_ProfileManager::Close_Main_Char_Popup);
    Shown(my_ProfilePopup.get(), false);
    Shown(mainCharPopup.get(), true);
    if (ProfileMainCharPopupCtr* list = UnitList()) {
        // ShowList can only fill cards that exist, so they are made first. If MakeCards comes
        // later in the same start, it finds them there and adds none.
        list->MakePrefab();  // opened before its first frame
        list->ShowList();
    }
}

void PF_ProfileManager::Close_Main_Char_Popup() {
    Unregister("Close_Main_Char_Popup");
    Shown(mainCharPopup.get(), false);
    Shown(my_ProfilePopup.get(), true);
}
