/*
 * Fills a reward widget from one of several sources and plays its appearing effect. The Init
 * overloads first go through Common, which stores the effect flag and sets the start pose, then
 * choose picture, frame, count, tier and rarity. The records they keep in p_equip_shown,
 * r_equip_shown and item_info are what PF_ItemPopupCtr reads when the icon is held. OnEnable
 * starts the growth, so the flag has to be set before the object is enabled. OnDisable puts the
 * start pose back for the next showing.
 */
#include "features/inventory/RewardItemCtr.h"

#include <algorithm>

#include "app/popup/PopupActions.h"
#include "app/widgets/UISequenceAnimation.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/PF_ItemPopupCtr.h"

using engine::GameObject;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using popup_actions::Scenes;

namespace {

// Ids from this value up load their picture as equipment: 1000000 does, while 999999 loads as an
// item or a unit piece.
constexpr int kFirstEquipId = 1000000;
constexpr int kLuna = 710104, kGems = 710105, kSupplyExp = 710103;

const InitGameManager* Holder() {
    return engine::Singleton<InitGameManager>::Existing();
}

// Decided by whether the id has a piece row in the master data; without the data holder the answer
// is no.
bool IsUnitPiece(int itemId) {
    const InitGameManager* holder = Holder();
    return holder && holder->PieceRow(itemId);
}

// The master row of an origin id with the highest rarity.
std::optional<r_equip> BestRow(int originId) {
    const InitGameManager* holder = Holder();
    if (!holder)
        return std::nullopt;
    // Only a strictly higher rarity replaces the kept row, so among equals the first in the list
    // stays. The result is a copy and doesn't depend on the list afterwards.
    std::optional<r_equip> best;
    for (const r_equip& row : holder->data_r_equip_list) {
        if (row.origin_id == originId && (!best || row.rare > best->rare))
            best = row;
    }
    return best;
}

// The area being prepared goes before the one being fought, and the plain area_type field is the
// last resort. Without battle data the result is 0.
int CurrentAreaType() {
    const BattleDataManager* battle = engine::Singleton<BattleDataManager>::Existing();
    if (!battle)
        return 0;
    if (battle->readyArea)
        return static_cast<int>(battle->readyArea->area_type);
    if (battle->battleArea)
        return static_cast<int>(battle->battleArea->area_type);
    return static_cast<int>(battle->area_type);
}

struct RareSprites {
    const char* frame;
    const char* mark;
};

RareSprites PieceSprites(int rare) {
    switch (rare) {
        case 1:
            return {"equipment_frame_n", "equipment_rare_n"};
        case 2:
            return {"equipment_frame_r", "equipment_rare_r"};
        case 3:
            return {"equipment_frame_sr", "equipment_rare_sr"};
        // Every rarity outside 1 to 3 takes the ssr pair, so 4 and 5 look alike.
        default:
            return {"equipment_frame_ssr", "equipment_rare_ssr"};
    }
}

// Not interchangeable with PieceSprites: rarity 3 is the s pair here and the sr pair there, and sr
// belongs to rarity 4 here.
RareSprites PatternSprites(int rare) {
    switch (rare) {
        case 1:
            return {"equipment_frame_n", "equipment_rare_n"};
        case 2:
            return {"equipment_frame_r", "equipment_rare_r"};
        case 3:
            return {"equipment_frame_s", "equipment_rare_s"};
        case 4:
            return {"equipment_frame_sr", "equipment_rare_sr"};
        // Also reached with rarity 0, which the caller passes when it has no pattern.
        default:
            return {"", ""};
    }
}

// Indexed directly by the result of BestRarity, so it needs an entry for each value from 0 to 5;
// 4, for example, gives "ssr_15".
constexpr const char* kBestSprites[] = {"", "n_15", "r_15", "sr_15", "ssr_15", "ur_15"};

}  // namespace

int RewardItemCtr::BestRarity(const r_area_reward_equip_rare_probability* row) {
    if (row == nullptr)
        return 0;
    const int chances[] = {row->rare1, row->rare2, row->rare3, row->rare4, row->rare5};
    // Rarities count from 1 and the array from 0, hence the minus one. Chances of 50, 30, 20, 0, 0
    // skip indexes 4 and 3 and stop at index 2, giving rarity 3.
    for (int rare = 5; rare >= 1; --rare) {
        if (chances[rare - 1] > 0)
            return rare;
    }
    return 0;
}

std::string RewardItemCtr::CountText(int itemId, int count, bool withExp) {
    // Supply experience depends on the caller: the general reward asks for separators, the plain
    // item overload doesn't.
    const bool grouped = itemId == kLuna || itemId == kGems || (withExp && itemId == kSupplyExp);
    return grouped ? SceneManager::GetCommaNum(count) : std::to_string(count);
}

void RewardItemCtr::Awake() {
    if (!GetComponent<PF_ItemPopupCtr>())
        gameObject()->AddComponent<PF_ItemPopupCtr>();
}

// Puts the widget into its start pose only; the growth itself runs from OnEnable. Without the
// effect the scale and the flash are left alone.
void RewardItemCtr::Common(bool effect) {
    isEffectOn = effect;
    if (isEffectOn)
        ResetEffect();
}

void RewardItemCtr::SetPicture(int itemId, bool equipment, float pieceScale) {
    auto* picture = engine::kit::Widget<engine::UISprite>(gameObject(), "Item_Spr");
    if (!picture)
        return;
    SceneManager* scenes = Scenes();
    const std::string id = std::to_string(itemId);
    float scale = 1.0f;
    // The unit piece test comes before the equipment flag, so a piece id loads a card picture
    // whatever the caller passed. Only that picture takes pieceScale.
    if (IsUnitPiece(itemId)) {
        if (scenes)
            scenes->LoadSpriteCard_F(61, "Card_F", id, picture);
        scale = pieceScale;
    } else if (scenes) {
        if (equipment) {
            scenes->LoadSpriteEquip(id, picture);
        } else {
            scenes->LoadSpriteItem(id, picture);
        }
    }
    // Written on every call, so a reused widget that showed a unit piece at 0.6 returns to 1 for
    // an ordinary item.
    picture->transform()->SetLocalScale({scale, scale, scale});
}

void RewardItemCtr::Init_RewardItem(const RewardItemInfo& info, bool effect) {
    Common(effect);
    item_info = info;
    SetSprite(gameObject(), "Back_Spr", "reward_frame1");
    Show(engine::kit::Child(gameObject(), "Rare"), false);
    Show(engine::kit::Child(gameObject(), "SetIcon"), false);
    // This lookup decides the whole layout: with a row the widget is drawn as equipment, with none
    // as a counted item.
    r_equip_shown = BestRow(info.item_id);
    int best = 0;
    if (r_equip_shown) {
        const InitGameManager* holder = Holder();
        const int area = CurrentAreaType();
        const r_area_reward_equip_rare_probability* row = nullptr;
        if (holder) {
            // The scan runs to the end of the table, so if several rows match area and part, the
            // last one counts. With no match the row stays null and BestRarity gives 0.
            for (const auto& r : holder->data_r_area_reward_equip_rare_probability) {
                if (r.area_type == area && r.parts == r_equip_shown->parts)
                    row = &r;
            }
        }
        best = BestRarity(row);
        // A master equipment row may also exist for an id below 1000000; its picture is then
        // loaded as an item or unit piece, not as equipment.
        SetPicture(info.item_id < kFirstEquipId ? info.item_id : r_equip_shown->origin_id,
                   info.item_id >= kFirstEquipId, 0.6f);
    } else {
        SetPicture(info.item_id, false, 0.6f);
    }
    SetLabel(gameObject(), "ItemCount_Label", CountText(info.item_id, info.count, true));
    if (r_equip_shown) {
        // Equipment shows its tier instead of a count, so the count written just above is blanked
        // again.
        SetLabel(gameObject(), "ItemCount_Label", "");
        Show(engine::kit::Child(gameObject(), "LabelBg"), false);
        Show(engine::kit::Child(gameObject(), "Tier"), true);
        SetLabel(gameObject(), "Tier/Label", "T" + std::to_string(r_equip_shown->tier));
        Show(engine::kit::Child(gameObject(), "RareArea"), true);
        if (auto* mark = engine::kit::Widget<engine::UISprite>(gameObject(), "RareArea/Rare2")) {
            mark->SetSpriteName(kBestSprites[best]);
            mark->MakePixelPerfect();
        }
    } else {
        Show(engine::kit::Child(gameObject(), "LabelBg"), true);
        Show(engine::kit::Child(gameObject(), "Tier"), false);
        SetLabel(gameObject(), "Tier/Label", "");
        Show(engine::kit::Child(gameObject(), "RareArea"), false);
    }
    if (const InitGameManager* holder = Holder()) {
        // Has to come after the layout above, which hides the tier for an id without an equipment
        // row. A box whose content is equipment turns the tier back on with the content's tier.
        // Only the first row of the box is looked at.
        for (const r_reward_box& box : holder->data_r_reward_box_list) {
            if (box.reward_box_id != info.item_id)
                continue;
            if (auto row = BestRow(box.reward_id)) {
                Show(engine::kit::Child(gameObject(), "Tier"), true);
                SetLabel(gameObject(), "Tier/Label", "T" + std::to_string(row->tier));
            }
            break;
        }
    }
}

void RewardItemCtr::Init_RewardItem(const RewardItemInfo& info, const r_fixed_pattern* pattern) {
    Common(false);
    item_info = info;
    SetSprite(gameObject(), "Back_Spr", "reward_frame1");
    Show(engine::kit::Child(gameObject(), "Rare"), false);
    r_equip_shown = BestRow(info.item_id);
    // An id without an equipment row ends here, with only the frame reset and the rarity mark
    // hidden; picture and labels keep what they had.
    if (!r_equip_shown)
        return;
    SetPicture(info.item_id, info.item_id >= kFirstEquipId, 0.6f);
    SetLabel(gameObject(), "ItemCount_Label", "");
    Show(engine::kit::Child(gameObject(), "LabelBg"), false);
    Show(engine::kit::Child(gameObject(), "Tier"), true);
    SetLabel(gameObject(), "Tier/Label", "T" + std::to_string(r_equip_shown->tier));
    Show(engine::kit::Child(gameObject(), "RareArea"), false);
    Show(engine::kit::Child(gameObject(), "Rare"), true);
    // The pattern's rarity picks the frame, which replaces the plain one set at the top, and the
    // corner mark.
    const RareSprites sprites = PatternSprites(pattern ? pattern->rare : 0);
    SetSprite(gameObject(), "Back_Spr", sprites.frame);
    SetSprite(gameObject(), "Rare", sprites.mark);
}

void RewardItemCtr::Init_RewardItem(int itemId, int count, bool effect) {
    Common(effect);
    item_info = RewardItemInfo(itemId, count, false);
    SetSprite(gameObject(), "Back_Spr", "reward_frame1");
    Show(engine::kit::Child(gameObject(), "Rare"), false);
    Show(engine::kit::Child(gameObject(), "Tier"), false);
    const bool piece = IsUnitPiece(itemId);
    SetPicture(itemId, false, 0.8f);
    // A unit piece is shown without the frame behind it. The frame is switched on again for other
    // items, so a reused widget gets it back.
    Show(engine::kit::Child(gameObject(), "Back_Spr"), !piece);
    SetLabel(gameObject(), "ItemCount_Label", CountText(itemId, count, false));
}

void RewardItemCtr::Init_Item(int itemId, int count, int fixedPatternId) {
    // Pattern id 0 means no fixed pattern, and the reward takes the general layout.
    if (fixedPatternId == 0) {
        Init_RewardItem(RewardItemInfo(itemId, count, false), false);
        return;
    }
    // Cleared first, so that an unknown pattern id leaves no pattern instead of the one from an
    // earlier fill.
    r_fixed_pattern_shown.reset();
    if (const InitGameManager* holder = Holder()) {
        if (const r_fixed_pattern* row = holder->FixedPatternRow(fixedPatternId))
            r_fixed_pattern_shown = *row;
    }
    Init_RewardItem(RewardItemInfo(itemId, count, false),
                    r_fixed_pattern_shown ? &*r_fixed_pattern_shown : nullptr);
    // Repeated here because the call above can return before it hides this object.
    Show(engine::kit::Child(gameObject(), "RareArea"), false);
}

// Takes rarity, tier and set from the owned piece itself and needs no master row. The copy in
// p_equip_shown lets a hold show this piece's own options.
void RewardItemCtr::Init_RewardItem(const p_equip& piece, bool effect) {
    Common(effect);
    p_equip_shown = piece;
    SetLabel(gameObject(), "ItemCount_Label", "");
    // The tier label is touched only for equipment ids; a lower origin id gets just its item or
    // card picture.
    if (piece.origin_id < kFirstEquipId) {
        SetPicture(piece.origin_id, false, 0.6f);
    } else {
        Show(engine::kit::Child(gameObject(), "Tier"), true);
        SetLabel(gameObject(), "Tier/Label", "T" + std::to_string(piece.tier));
        SetPicture(piece.origin_id, true, 0.6f);
    }
    Show(engine::kit::Child(gameObject(), "LabelBg"), false);
    Show(engine::kit::Child(gameObject(), "Rare"), true);
    const RareSprites sprites = PieceSprites(piece.rare);
    SetSprite(gameObject(), "Back_Spr", sprites.frame);
    SetSprite(gameObject(), "Rare", sprites.mark);
    Show(engine::kit::Child(gameObject(), "SetIcon"), true);
    // Set icons are named after the set's number, so a set_option of 3 uses the sprite "3".
    SetSprite(gameObject(), "SetIcon", std::to_string(piece.set_option));
}

// Start pose of the effect: small at 0.3, star hidden, white flash opaque on its first frame. The
// sequence is disabled before the sprite is set, so the frame chosen here is the one that stays. A
// template without the flash still gets the scale.
void RewardItemCtr::ResetEffect() {
    if (GameObject* flash = engine::kit::Child(gameObject(), "White_Spr")) {
        if (auto* sequence = flash->GetComponent<UISequenceAnimation>())
            sequence->SetEnabled(false);
        SetSprite(gameObject(), "White_Spr", "icon_w0");
        if (auto* white = flash->GetComponent<engine::UISprite>())
            white->SetAlpha(1);
        flash->SetActive(true);
    }
    Show(engine::kit::Child(gameObject(), "star"), false);
    transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
}

void RewardItemCtr::OnEnable() {
    if (isEffectOn)
        StartCoroutine(EffectRoutine());
}

// Leaves the widget small again, so the next OnEnable grows it from 0.3 and not from its final
// size.
void RewardItemCtr::OnDisable() {
    if (isEffectOn)
        ResetEffect();
}

// The scale stays at 0.3 for 0.1 s, is 1.1 for the next 0.15 s and ends at 1.2, a quarter of a
// second after enabling. The last value stays until the object is disabled or filled again.
engine::Routine RewardItemCtr::EffectRoutine() {
    // The grow to 1.1 and then 1.2 is presentation; it follows the game's clock.
    co_await engine::WaitForSeconds{0.1f};
    transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
    // The white flash plays its frames once over the grown icon.
    if (auto* sequence = engine::kit::Widget<UISequenceAnimation>(gameObject(), "White_Spr")) {
        sequence->SetEnabled(true);
        sequence->StartAnimaition();
    }
    Show(engine::kit::Child(gameObject(), "star"), true);
    co_await engine::WaitForSeconds{0.15f};
    transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
}
