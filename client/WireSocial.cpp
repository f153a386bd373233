// Chat, mail and profiles in the running game: the chat client follows the signed-in player through
// every scene, the chat window lives on the scene manager's root, the lobby's mail button opens the
// mailbox, the black list comes with the start-up's player data, and the popups are the shared ones.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/RowList.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "social/chat/ChatClasses.h"
#include "social/chat/ChatManager.h"
#include "social/chat/FriendDataManager.h"
#include "social/chat/P_Chat.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildSearch.h"
#include "social/guild/GuildUi.h"
#include "social/mail/MailClasses.h"
#include "social/mail/MailManagerScript.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/ProfileClasses.h"
#include "social/profile/pf_MyProfile_Ctr.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"

namespace client {
namespace {

// Gives an empty string until the user data manager exists and holds a user row, so the chat and
// chat window hooks that share this function can call it at any time.
std::string Nickname() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->player_nickName : std::string();
}

// Asks a yes/no question through the shared popup. The answer comes after this function has
// returned, so `yes` is captured by value. With no popup manager the question is dropped and `yes`
// does not run. Mail and the profile page both use this as their question hook.
void Question(const std::string& text, std::function<void()> yes) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo(
        text,
        [yes](engine::GameObject*) {
            // An empty std::function throws when called, so a question asked without a `yes`
            // action has to be tested here.
            if (yes)
                yes();
        },
        nullptr);
}

bool PopupOpen() {
    const PopUpManager* popups = PopUpManager::Instance();
    return popups && static_cast<bool>(popups->popupObject);
}

// The scene manager's server time, or the engine's own clock while there is no scene manager. Chat
// and mail share it, so both measure time from the same source.
engine::DateTime ServerTime() {
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    return scenes ? scenes->server_Time : engine::DateTime::Now();
}

// May be null, and the callers in this file test for that. Hooks that change guild data or send
// requests go through GuildDataManager::Ins() instead, because this pointer is const.
const GuildDataManager* Guild() {
    return engine::Singleton<GuildDataManager>::Existing();
}

// The player's guild: its own row, or the member list's guild right after a join that has not yet
// reloaded the guild row.
std::optional<int> GuildUid() {
    const GuildDataManager* guild = Guild();
    if (!guild)
        return std::nullopt;
    // A guild_uid of 0 counts as no guild, even when a row is there. With a row of uid 0 and a
    // first member whose guild_uid is 7, the answer is 7; if that member also has 0, the answer is
    // nullopt.
    if (const p_guild* mine = guild->MyGuild(); mine && mine->guild_uid != 0)
        return mine->guild_uid;
    if (guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty()) {
        const int uid = guild->data_p_guild_member_List->front().guild_uid;
        if (uid != 0)
            return uid;
    }
    return std::nullopt;
}

// Looks in the same places, in the same order and with the same zero test as GuildUid(), so the
// uid and the name handed to chat belong to the same guild. Change the two functions together.
std::optional<std::string> GuildName() {
    const GuildDataManager* guild = Guild();
    if (!guild)
        return std::nullopt;
    if (const p_guild* mine = guild->MyGuild(); mine && mine->guild_uid != 0)
        return mine->guild_name;
    if (guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty()) {
        const p_guild_member& first = guild->data_p_guild_member_List->front();
        if (first.guild_uid != 0)
            return first.guild_name;
    }
    return std::nullopt;
}

// Fills the hook tables through which the chat client, the chat window, the friend data and the
// scene manager reach each other. The lambdas look their managers up when called, not when
// attached, so they follow whatever player and guild data is current at that moment.
void AttachChat() {
    ChatHooks& chat = P_Chat::Hooks();
    chat.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    chat.chatToken = [] {
        const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
        return users ? users->chat_token : std::string();
    };
    chat.nickname = Nickname;
    chat.window = [] { return ChatManager::Ins(); };
    chat.guildUid = GuildUid;
    chat.guildName = GuildName;
    // The list is empty both when the player has no guild and when the member list is not loaded;
    // a caller cannot tell the two apart from the result.
    chat.guildMemberUids = [] {
        std::vector<int> uids;
        const GuildDataManager* guild = Guild();
        if (guild && guild->data_p_guild_member_List)
            for (const p_guild_member& member : *guild->data_p_guild_member_List)
                uids.push_back(member.guild_member_uid);
        return uids;
    };
    // Stores a member's chat status in the guild's own rows, so it needs the mutable manager. The
    // result tells whether a row carried that uid; false also covers a member list that is not
    // loaded.
    chat.guildMemberStatus = [](int uid, int status) {
        GuildDataManager* guild = GuildDataManager::Ins();
        if (!guild || !guild->data_p_guild_member_List)
            return false;
        bool found = false;
        for (p_guild_member& member : *guild->data_p_guild_member_List) {
            if (member.guild_member_uid != uid)
                continue;
            member.chat_status = status;
            found = true;
        }
        return found;
    };

    GuildChatHooks& guildChat = GuildChatHooks::Ins();
    guildChat.guildConnect = [](bool connect) {
        if (connect) {
            P_Chat::Ins()->GuildConnect(true);
        } else {
            // Leaving has its own call; GuildConnect is not used with false here.
            P_Chat::Ins()->GuildLeave();
        }
    };
    guildChat.systemMessage = [](const std::string& text, int tab) {
        ChatManager::Ins()->SystemMessage(text, tab);
    };

    ChatWindowHooks& window = ChatManager::Hooks();
    window.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    window.nickname = Nickname;
    // The pair is unit id and link of the first main unit. It is (0, 0) when the units or the main
    // unit row are not there, or when the row's unit1_uid matches no unit the player holds.
    window.mainUnit = [] {
        const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
        if (!units || !units->p_Main_Unit)
            return std::pair<int, int>(0, 0);
        const p_unit* unit = units->GetUnitData(units->p_Main_Unit->unit1_uid);
        return unit ? std::pair<int, int>(unit->unit_id, unit->link) : std::pair<int, int>(0, 0);
    };
    window.serverTime = ServerTime;
    window.hasGuild = [] { return GuildUid().has_value(); };
    window.guildName = GuildName;
    // Without friend data nobody counts as blocked, so messages are not held back on that account.
    window.blackListed = [](int uid) {
        const FriendDataManager* friends = engine::Singleton<FriendDataManager>::Existing();
        return friends && friends->Blocked(uid);
    };
    window.popup = PopUpManager::Message;
    // The top bar is looked up at each call, not kept, so no pointer to an old bar is held. A
    // missing bar, chat button or "SpriteNew" child just means there is no mark to switch.
    window.topBarNew = [](bool shown) {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        engine::GameObject* button = bar ? bar->buttonChat : nullptr;
        if (engine::GameObject* mark = button ? engine::kit::Child(button, "SpriteNew") : nullptr)
            mark->SetActive(shown);
    };

    FriendHooks& friends = FriendDataManager::Hooks();
    friends.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    friends.touchPopup = PopUpManager::Message;
    friends.popupOpen = PopupOpen;
    if (UserDataManager* users = UserDataManager::Ins()) {
        // Each reply replaces the whole black list. ReadList finishes before the assignment, so a
        // row that cannot be read leaves the earlier list in place and only logs a warning.
        users->handoff["p_black_list"] = [](const rows::RowList& list) {
            try {
                FriendDataManager::Ins()->p_black_list = rows::ReadList<p_black_list>(list, "p_black_list");
            } catch (const rows::RowError& error) {
                engine::Debug::LogWarning(std::string("FriendDataManager: ") + error.what());
            }
        };
    }

    // Everything below, including the lobby, option page and battle hooks, is attached only when
    // there is a scene manager.
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    scene->hooks.chatReconnect = [] { P_Chat::Ins()->ReconnectCheck(); };
    // Logging out covers both halves: first the chat client, then the window.
    scene->hooks.chatLogOut = [] {
        P_Chat::Ins()->LogOut();
        ChatManager::Ins()->LogOut();
    };
    scene->hooks.systemChatSetActive = [](bool on) { ChatManager::Ins()->SystemChatSetActive(on); };
    // A scene change puts the window back to its lowered depth and then picks the background for
    // battle or for other scenes.
    scene->hooks.chatSceneChanged = [](bool battle) {
        ChatManager* window = ChatManager::Ins();
        window->Depth(false);
        window->BackSpriteSetting(battle);
    };
    lobby::Services().chatDepth = [](bool raised) { ChatManager::Ins()->Depth(raised); };
    // This copies the function held at this moment, so the scene hook must be assigned before this
    // line; otherwise the option page would get an empty one.
    OptionPageHooks::Ins().chatLogOut = scene->hooks.chatLogOut;
    OptionPageHooks::Ins().chatBackAlpha = [] { ChatManager::Ins()->ChatBackAlpha(); };
    OptionPageHooks::Ins().chatTextSize = [] { ChatManager::Ins()->ChatTextSize(); };
    BattleSceneServices::Ins().chatSystemMessage = [](const std::string& text, int tab) {
        ChatManager::Ins()->SystemMessage(text, tab);
    };
    BattleSceneServices::Ins().chatOutGame = [] { P_Chat::Ins()->OutGame(); };
}

// Finds the reward popup under "UI Root" by its clone name and makes one from the template only if
// none is there, so repeated rewards reuse one popup. Null without a root, without a template to
// make it from, or when the object has no RewardPopupCtr.
RewardPopupCtr* RewardPopup() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    if (!root)
        return nullptr;
    engine::GameObject* popup = engine::kit::Child(root, "PF_RewardPopup(Clone)");
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!popup && prefabs && prefabs->PF_RewardPopup)
        popup = engine::Instantiate(*prefabs->PF_RewardPopup, root->transform());
    return popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
}

// The mailbox on the lobby's "MailManager", set up once a lobby has it.
MailManagerScript* Mailbox() {
    if (MailManagerScript* held = MailManagerScript::instance)
        return held;
    MailManagerScript* mailbox =
        MailManagerScript::Attach(engine::GameObject::Find("UI Root/AnchorCenter/MailManager"));
    // Parts() runs only after a fresh Attach; a mailbox already held in `instance` has returned
    // above.
    if (mailbox)
        mailbox->Parts();
    return mailbox;
}

void AttachMail() {
    MailHooks& mail = MailManagerScript::Hooks();
    mail.playerUid = [] { return UserDataManager::CurrentPlayerUid(); };
    mail.serverTime = ServerTime;
    mail.touchPopup = PopUpManager::Message;
    mail.question = Question;
    // With no inventory to ask, the answer is that there is room.
    mail.equipRoom = [](int pieces) {
        const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
        return !inventory || inventory->CheckNormalEquipSlot(pieces);
    };
    // This hook and the other routine hooks below hand back a default Routine when their manager
    // is missing, so the caller gets a routine either way.
    mail.updateUserData = []() -> engine::Routine {
        UserDataManager* users = UserDataManager::Ins();
        return users ? users->UpdateData(std::function<void()>()) : engine::Routine();
    };
    mail.reloadEquipment = []() -> engine::Routine {
        InvenDataManager* inventory = InvenDataManager::Ins();
        return inventory ? inventory->Get_p_equip_List() : engine::Routine();
    };
    mail.reloadItems = []() -> engine::Routine {
        InvenDataManager* inventory = InvenDataManager::Ins();
        return inventory ? inventory->Get_p_main_inventory_item() : engine::Routine();
    };
    mail.refreshTopBar = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
    mail.goToInventory = [] {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->StartCoroutine(scenes->DeepMove(2));
    };
    mail.checkIncubate = [] {
        SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
        csLoadMainPage* page = csLoadMainPage::Ins();
        // Only checks while the main scene is current and no other scene is waiting in
        // s_nextScene, so a lobby that is being left is not touched.
        if (scenes && page && scenes->s_currentScene == SceneManager::S_MAIN_SCENE &&
            scenes->s_nextScene.empty()) {
            page->checkIncubate();
        }
    };
    // Fills the popup before switching it. The popup needs only each piece's uid and id, so the
    // equipment rows are cut down to those. If there is no popup to show, onClose is not called.
    mail.showRewards = [](const std::vector<RewardItemInfo>& items, const std::vector<p_equip>& pieces,
                          std::function<void()> onClose) {
        RewardPopupCtr* popup = RewardPopup();
        if (!popup)
            return;
        std::vector<RewardEquipPiece> shown;
        for (const p_equip& piece : pieces)
            shown.push_back({piece.equip_uid, piece.equip_id});
        popup->InitPopup(items, shown, [onClose](engine::GameObject*) {
            if (onClose)
                onClose();
        });
        popup->PopupOnOff(false);
    };
    // Looks the popup up directly instead of through RewardPopup(), which would make a new one
    // just to close it. Closing goes through the popup's own background click handler.
    mail.hideRewards = [] {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::GameObject* popup = root ? engine::kit::Child(root, "PF_RewardPopup(Clone)") : nullptr;
        if (auto* rewards = popup ? popup->GetComponent<RewardPopupCtr>() : nullptr)
            rewards->OnClickCloseBackground(nullptr);
    };
    mail.guildJoined = [] { P_Chat::Ins()->GuildConnect(true); };
    // The mail hook takes a plain string, so having no guild turns into an empty name.
    mail.guildName = [] { return GuildName().value_or(std::string()); };
    // An invitation mail's guild: the invitation whose invitation_confirm is the mail's uid.
    mail.invitationGuild = [](int mailUid) -> std::optional<int> {
        const GuildDataManager* guild = Guild();
        if (!guild || !guild->data_p_guild_invitation_List)
            return std::nullopt;
        // The first matching row wins. With invitations confirmed by mails 5 and 9 from guilds 12
        // and 30, mail uid 9 gives 30 and mail uid 6 gives nullopt.
        for (const p_guild_invitation& invitation : *guild->data_p_guild_invitation_List)
            if (invitation.invitation_confirm == mailUid)
                return invitation.invitation_guild_uid;
        return std::nullopt;
    };
    mail.loadInvitations = []() -> engine::Routine {
        GuildDataManager* guild = GuildDataManager::Ins();
        return guild ? guild->Get_p_guild_invitation() : engine::Routine();
    };
    // The callback is moved into the guild manager's request, which reports the result; without a
    // guild manager it is dropped uncalled. Refusing works the same way.
    mail.acceptInvitation = [](int guildUid, std::function<void(int)> onResult) -> engine::Routine {
        GuildDataManager* guild = GuildDataManager::Ins();
        return guild ? guild->InvitationAccept_p_guild(guildUid, std::move(onResult)) : engine::Routine();
    };
    mail.refuseInvitation = [](int guildUid, std::function<void(int)> onResult) -> engine::Routine {
        GuildDataManager* guild = GuildDataManager::Ins();
        return guild ? guild->InvitationRefuse_p_guild(guildUid, std::move(onResult)) : engine::Routine();
    };

    lobby::LobbyServices& services = lobby::Services();
    services.mailOpen = [] {
        // Opening goes through Mailbox(), which can attach the mailbox on first use; the check for
        // new mail is called before the window is opened.
        if (MailManagerScript* mailbox = Mailbox()) {
            mailbox->CheckNewMail();
            mailbox->OnMailManager();
        }
    };
    // Closing uses only a mailbox that is already held, since there is no reason to attach one
    // just to close it.
    services.mailClose = [] {
        if (MailManagerScript* mailbox = MailManagerScript::instance)
            mailbox->OffMailManager();
    };
    services.mailCheckNew = [] {
        if (MailManagerScript* mailbox = Mailbox())
            mailbox->CheckNewMail();
    };
    services.chatNameRefresh = [] {
        if (ChatManager* chat = ChatManager::Ins())
            chat->ChatNameRefresh();
    };
    // The list is taken by value and moved into the mailbox. If the lobby has no mailbox yet, this
    // list is discarded.
    services.setMailList = [](std::vector<MailData> mail) {
        if (MailManagerScript* mailbox = Mailbox())
            mailbox->mailList = std::move(mail);
    };
}

void AttachProfiles() {
    // The player menu is made beside a member of the player's own guild: its information popup shows
    // the guild row the client holds, to look at only.
    PF_ProfileCtr::OpenGuildInfo() = [](const PF_ProfileCtr::Player& player,
                                        engine::Transform* parent) -> engine::GameObject* {
        const GuildDataManager* guild = Guild();
        const p_guild* shown = nullptr;
        // The player's own guild row comes first; the search results are read only when it does
        // not match player.guild_uid.
        if (guild && guild->MyGuild() && guild->MyGuild()->guild_uid == player.guild_uid)
            shown = guild->MyGuild();
        if (!shown && guild && guild->data_p_guild_search_List)
            for (const p_guild& row : *guild->data_p_guild_search_List)
                if (row.guild_uid == player.guild_uid)
                    shown = &row;
        // `shown` points into the guild manager's own data, so it is used within this call and not
        // kept.
        if (!shown || !parent)
            return nullptr;
        engine::GameObject* popup = guild_ui::MakeWindow("PF_Guild_Info", parent->gameObject());
        auto* info = popup ? popup->GetComponent<pf_Guild_Info_Ctr>() : nullptr;
        if (info)
            info->Init_PF_Guild_Info_Ctr(*shown, true);
        return popup;
    };
    ProfilePageHooks& page = pf_MyProfile_Ctr2::Hooks();
    page.guildName = GuildName;
    page.touchPopup = PopUpManager::Message;
    // Gives the area ids of the player's area rows in their stored order, or an empty list when
    // there is no mission data.
    page.reachedAreas = [] {
        std::vector<int> areas;
        if (MissionDataManager* missions = engine::Singleton<MissionDataManager>::Existing())
            for (const p_area& area : missions->GetPlayerAreaInfo_List())
                areas.push_back(area.area_id);
        return areas;
    };
    ProfileHooks& profile = pf_MyProfile_Ctr::Hooks();
    profile.guildName = GuildName;
    profile.touchPopup = PopUpManager::Message;
    profile.question = Question;
    profile.refreshTopBar = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
}

}  // namespace

// The component classes are registered before any hook is attached, so they are known by the time
// a hook makes or looks up such a component. The three attach steps fill different hooks, so none
// of them overwrites what another has set.
void StartSocial() {
    RegisterChatClasses();
    RegisterMailClasses();
    RegisterProfileClasses();
    AttachChat();
    AttachMail();
    AttachProfiles();
}

}  // namespace client
