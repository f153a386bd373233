// The lobby's mailbox: loads the mails, lists them, opens one in a detail panel, marks it read,
// receives the gifts of one mail or of all mails, deletes a mail that has nothing to receive, and
// answers guild invitations that arrive as mails. It lives on the lobby's "MailManager" object; the
// lobby opens it through its mail button and also fills `mailList` on its own.
//
// A mail counts as read, a gift as received and a mail as deleted only once the server has said
// so; while a receipt or a deletion is on its way the buttons that send one are off. A refusal says
// so; a reply that was lost or could not be read tells the player and reads the mailbox again (and
// after a receipt the player data, equipment and items), so the box shows what the server holds.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/MailData.h"
#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "social/mail/MailRecords.h"
#include "units/p_equip.h"

class RewardItemCtr;

// What the mailbox asks of the rest of the program.
struct MailHooks {
    std::function<int()> playerUid;
    std::function<engine::DateTime()> serverTime;
    std::function<void(const std::string& text)> touchPopup;
    // A question with only a Yes button.
    std::function<void(const std::string& text, std::function<void()> yes)> question;
    // InvenDataManager::CheckNormalEquipSlot: room for that many more pieces.
    std::function<bool(int pieces)> equipRoom;
    std::function<engine::Routine()> updateUserData;
    std::function<engine::Routine()> reloadEquipment;
    std::function<engine::Routine()> reloadItems;
    std::function<void()> refreshTopBar;
    std::function<void()> goToInventory;
    std::function<void()> checkIncubate;
    // The reward popup with what a receipt granted; `onClose` when it closes.
    std::function<void(const std::vector<RewardItemInfo>& items, const std::vector<p_equip>& pieces,
                       std::function<void()> onClose)>
        showRewards;
    std::function<void()> hideRewards;
    // The guild invitation behind an invitation mail: its guild, none without one.
    std::function<std::optional<int>(int mailUid)> invitationGuild;
    std::function<engine::Routine()> loadInvitations;
    // GuildDataManager::InvitationAccept_p_guild / InvitationRefuse_p_guild: (guild uid, on result).
    std::function<engine::Routine(int guildUid, std::function<void(int code)> onResult)> acceptInvitation;
    std::function<engine::Routine(int guildUid, std::function<void(int code)> onResult)> refuseInvitation;
    std::function<std::string()> guildName;  // the player's guild after a join
    std::function<void()> guildJoined;       // P_Chat::GuildConnect(true)
};

class MailManagerScript : public ScreenCtr<MailManagerScript> {
  public:
    static MailManagerScript* instance;
    static MailHooks& Hooks();
    // The lobby's mailbox on its object, made when the object has none; none without the object.
    static MailManagerScript* Attach(engine::GameObject* object);

    std::vector<MailData> mailList;
    std::vector<MailGiftData> mailGiftList;
    std::vector<p_equip> mail_equip_reward_List;
    std::vector<MailGiftData> selectedGiftList;
    std::vector<RewardItemInfo> rewardItemDic;  // by item id, in first-seen order
    std::vector<p_equip> rewardEquipList;
    std::vector<engine::Ref<engine::GameObject>> gameObjList;
    // The detail panel's gift widgets ("TopGUI/Mail/GiftScroll/Grid"), pooled: made as needed, never
    // destroyed, hidden beyond the open mail's gifts.
    std::vector<engine::Ref<RewardItemCtr>> giftItemCtrList;
    bool giftsCentred = true;  // at most 4 gifts sit centred, more start at the left
    int selectedUID = 0;
    int selectedIndex = 0;

    // What the player sees.
    bool detailOpen = false;
    bool confirmOpen = false;
    bool rewardShown = false;
    bool badge = false;
    bool noMailShown = false;
    bool getAllShown = false;
    bool normalButtons = false;
    bool guildButtons = false;
    bool noGiftShown = false;
    std::string countText;
    std::string buttonText;
    std::string timerText;
    std::string iconSprite;
    // A receipt or a deletion is on its way.
    bool Busy() const { return requests_ > 0; }

    void BindParts() override;
    void OnMailManager();
    void OffMailManager();
    void CheckNewMail();
    void CheckNewMailHard();
    void OnMail(int mailUid);
    void OffMail();
    void OnMailButton();
    void OpenGetAllPopup();
    void OnGetAllOk();
    void popupClose();
    void CloseRewardPopup();
    void OnGuildAccept();
    void OnGuildRefuse();

    engine::Routine CoGetMailData();
    engine::Routine CoClickMail(int mailUid, engine::kit::OnePress::Hold hold);
    engine::Routine CoGetMailGift(std::optional<int> mailUid);
    engine::Routine CoDeleteMail(int mailUid);

    // The end-date text of a mail.
    static std::string EndDateText(engine::DateTime end);
    // More than one whole day past its end.
    bool Expired(const MailData& mail) const;
    // The rewards of a receipt's "mail_reward" rows, equipment looked up among `attachments`.
    static void CollectRewards(const std::vector<MailRewardData>& rewards,
                               const std::vector<p_equip>& attachments, std::vector<RewardItemInfo>& items,
                               std::vector<p_equip>& pieces);
    // Whether the bag has room for the equipment gifts of `gifts`.
    bool EquipRoomFor(const std::vector<MailGiftData>& gifts) const;

    void OnDestroy() override;

  private:
    void CoTmpMakeObj();
    void RepositionList();
    void RemoveExpiredMail();
    void WriteCount();
    void SetButtons(bool enabled);
    const MailData* Opened() const;
    engine::Routine CoGuildAnswer(bool accept);
    void ShowGifts();
    void HideGifts();
    // After a reply that was lost or could not be read: the mailbox again, and after a receipt what
    // it may have granted. Of `received` (the mails the receipt asked for), those the mailbox read
    // again no longer lists were received: their gifts are shown as granted.
    void ReadAgain(bool granted, std::vector<int> received = {});
    engine::Routine CoReadAgain(bool granted, std::vector<int> received);
    void AddBack(const char* name, void (MailManagerScript::*close)());
    void RemoveBack(const char* name);

    int requests_ = 0;
    std::map<int, engine::kit::OnePress> reading_;  // by mail: its read on its way
};

// One row of the mail list.
class MailItemScript : public engine::Component {
  public:
    int mailUID = 0;
    bool newShown = false;
    void SetData(const MailData& mail);
    void SetNew(bool shown);
    void OnClickItem();
    void Awake() override;
};
