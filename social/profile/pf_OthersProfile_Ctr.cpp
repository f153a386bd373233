/*
 * Shows another player's profile, looked up by uid. Init hides the layout and starts
 * Profile_Setting, which waits for the reply, fills the labels and only then shows the hidden
 * parts; a failed lookup raises a popup and closes the page instead. The guild and the card come
 * from the caller, while name, id and about-me text come from the received record.
 */
#include "social/profile/pf_OthersProfile_Ctr.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/text/Clipboard.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/profile/RepresentChar_Select_Obj_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr.h"

std::string pf_OthersProfile_Ctr::LabelText(std::string_view path) const {
    return engine::kit::LabelText(gameObject(), path);
}

void pf_OthersProfile_Ctr::Init(int uid, std::optional<Guild> guild, std::optional<Card> card) {
    playerUid = uid;
    // Nothing of the layout shows before the lookup answers: its texts are the template's, not the
    // player's. The root stays active, for the lookup runs on it.
    hiddenParts_.clear();
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* part = root->GetChild(i)->gameObject();
        // Parts the template keeps switched off are not recorded, so the reveal does not turn them
        // on by mistake.
        if (!part->activeSelf())
            continue;
        part->SetActive(false);
        // Held as a Ref, so a part destroyed during the lookup reads as null later and is skipped.
        hiddenParts_.emplace_back(part);
    }
    StartCoroutine(Profile_Setting(std::move(guild), card));
}

engine::Routine pf_OthersProfile_Ctr::Profile_Setting(std::optional<Guild> guild, std::optional<Card> card) {
    UserDataManager* users = UserDataManager::Ins();
    bool received = false;
    if (users) {
        // Only this lookup's record is shown: a reply that names no player leaves none.
        users->userData_OtherProfile.reset();
        // The callback writes to a local of this coroutine, which stays alive in the suspended
        // frame while the call is awaited.
        co_await users->GetOtherProfileData(playerUid, [&received] { received = true; });
    }
    const UserData* record = users && users->userData_OtherProfile ? &*users->userData_OtherProfile : nullptr;
    if (!received || !record) {
        // The record held may be another player's: show nothing of it.
        if (const auto& popup = pf_MyProfile_Ctr::Hooks().touchPopup)
            popup(TextTranslator::GetText("OTHER_PROFILE_LOAD_FAIL"));
        Close();
        co_return;
    }
    // Buttons are bound only once a record is in hand; until then their parts are hidden anyway.
    for (auto [path, fn] : {std::pair{"LockSprite", &pf_OthersProfile_Ctr::Close},
                            std::pair{"ButtonCopyID", &pf_OthersProfile_Ctr::Click_Copy_ID}}) {
        if (engine::GameObject* button = engine::kit::Child(gameObject(), path)) {
            engine::UIEventListener::Get(button)->onClick = engine::kit::WhileAlive(
                this, [method = fn](pf_OthersProfile_Ctr* me, engine::GameObject*) { (me->*method)(); });
        }
    }
    engine::kit::SetLabel(gameObject(), "Name/Label", record->player_nickName);
    // Without a guild argument the label is left as it is; a guild_uid of 0 means no guild and
    // shows the INDEPENDENT text.
    if (guild) {
        engine::kit::SetLabel(
            gameObject(), "Guild/Label",
            guild->guild_uid != 0 ? guild->guild_name : TextTranslator::GetText("INDEPENDENT"));
    }
    // Kept as a number so that Click_Copy_ID copies the bare id, without the "ID : " prefix of the
    // label.
    shownPlayerId_ = record->player_id;
    engine::kit::SetLabel(gameObject(), "UID/Label", "ID : " + std::to_string(shownPlayerId_));
    if (card) {
        if (engine::GameObject* slot = engine::kit::Child(gameObject(), "RUnit_Slot")) {
            // Always the plain set: the card names no link.
            RepresentChar_Select_Obj_Ctr::Set_Card_Picture(slot, card->origin_id, 0);
            RepresentChar_Select_Obj_Ctr::Set_Rare_Frame(slot, card->rare_type);
            if (auto* mark = engine::kit::Widget<engine::UISprite>(slot, "Branch"))
                mark->SetSpriteName(std::to_string(card->branch));
        }
    }
    engine::kit::SetLabel(gameObject(), "AboutMe/Label",
                          record->player_aboutme.empty()
                              ? TextTranslator::GetText("POPUP_INPUT_ABOUT_ME_NOTICE")
                              : record->player_aboutme);
    transform()->SetPosition({0, 0, 0});
    // Comes after all labels and the card are set, so the player's data appears in one step.
    for (const engine::Ref<engine::GameObject>& part : hiddenParts_)
        if (engine::GameObject* go = part.get())
            go->SetActive(true);
    hiddenParts_.clear();
    shown = true;
    // The back handler is registered only for a page that is shown; Close takes it off under the
    // same name.
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("Close", [](pf_OthersProfile_Ctr* me, engine::GameObject*) { me->Close(); });
    }
}

void pf_OthersProfile_Ctr::Click_Copy_ID() {
    engine::Clipboard::Set(std::to_string(shownPlayerId_));
}

void pf_OthersProfile_Ctr::Close() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close");
    engine::Object::Destroy(gameObject());
}

// Repeats the removal made in Close, for a page destroyed in another way, such as along with its
// parent; its handler must not outlive it.
void pf_OthersProfile_Ctr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close");
}
