/*
 * Runs a result card from set-up to opening: one InitItem overload dresses it as equipment, the
 * other as a drawn unit, an appearance scales or moves it in, and a flip plays the opening and
 * calls the owner's completion. Both forms share the children Box, shine and FlipEffect, so each
 * InitItem sets these anew. The flag tappable_ gates the flip, and aura_ holds the glow of the
 * current content, or null. Delays and waits run in coroutines, so the public calls return before
 * their effect is finished.
 */
#include "features/shop/CardFlipCtr.h"

#include <string>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

constexpr int kFlipSound = 922032;
constexpr int kEquipmentLayer = 12;
constexpr int kUnitLayer = 14;

void PlayParticles(GameObject* go) {
    if (auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr)
        ps->Play();
}

engine::SkeletonAnimation* Box(const engine::Component* c) {
    return engine::kit::Widget<engine::SkeletonAnimation>(c->gameObject(), "Box");
}

// Leaves the object's active state alone. The animation is set going or held, and the sprite goes
// back to full alpha whatever an earlier run left on it.
void SetFlash(GameObject* go, bool loop, bool running) {
    if (!go)
        return;
    if (auto* anim = go->GetComponent<engine::UISpriteAnimation>()) {
        anim->loop = loop;
        running ? anim->Play() : anim->Pause();
    }
    if (auto* sprite = go->GetComponent<engine::UISprite>())
        sprite->SetAlpha(1);
}

const r_piece* FindPiece(int originId) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    return holder ? holder->PieceOfUnit(originId) : nullptr;
}

// Climbs from the parent, so a panel on the object itself does not count. Null when no ancestor
// has one; callers then leave the sorting as it is.
engine::UIPanel* NearestPanel(GameObject* go) {
    for (engine::Transform* t = go ? go->transform()->parent() : nullptr; t; t = t->parent())
        if (auto* panel = t->gameObject()->GetComponent<engine::UIPanel>())
            return panel;
    return nullptr;
}

}  // namespace

void CardFlipCtr::Awake() {
    homePosition_ = transform()->localPosition();
}

GameObject* CardFlipCtr::aura() const {
    return aura_.get();
}

// Flag and collider change together: the collider stops taps, while the flag also stops a flip
// that the owner asks for in code.
void CardFlipCtr::SetTappable(bool on) {
    tappable_ = on;
    engine::UICamera::SetColliderEnabled(gameObject(), on);
}

void CardFlipCtr::ShowAura(GameObject* next) {
    aura_ = next;
    Show(next, next != nullptr);
}

void CardFlipCtr::PlayAura() {
    PlayParticles(aura_.get());
}

// The two scales differ: equipment is rare from 4 up, a unit from 3 up. Each InitItem clears the
// other form's record, so at most one is set here.
bool CardFlipCtr::RareCard() const {
    if (shownEquip_)
        return shownEquip_->rare > 3;
    return shownUnit_ && shownUnit_->rare_type > 2;
}

// Without equipment the card is only hidden: the earlier content stays stored and the completion
// is dropped uncalled. Otherwise a copy is kept, because RareCard reads it later, during the flip.
void CardFlipCtr::InitItem(const p_equip* equipment, std::function<void()> completion) {
    if (!equipment) {
        gameObject()->SetActive(false);
        return;
    }
    equipmentForm_ = true;
    shownEquip_ = *equipment;
    shownUnit_.reset();
    isFigure_ = false;
    gameObject()->SetLayerRecursively(kEquipmentLayer);
    SetFlash(Child(gameObject(), "White_Spr"), false, false);
    Show(gameObject(), "White_Spr_piece", false);
    gameObject()->SetActive(true);
    if (GameObject* icon = Child(gameObject(), "PF_Item")) {
        if (auto* item = icon->GetComponent<PF_ItemCtr>())
            item->Item_p_equip(equipment, nullptr, nullptr);
        if (auto* press = icon->GetComponent<PF_ItemPopupCtr>())
            press->popupAble = false;
        icon->SetActive(true);
    }
    Show(gameObject(), "shine", false);
    // Rarity 1 and 2 take skin "A" with "Aura"; any other value, 0 included, takes skin "B" with
    // "RareAura" and the shine.
    std::string skin = "B";
    const char* auraName = "RareAura";
    if (equipment->rare == 1 || equipment->rare == 2) {
        skin = "A";
        auraName = "Aura";
    } else {
        Show(gameObject(), "shine", true);
        // Sets only how the flash will run; FlipRoutine starts it. Rarity 3 or 4 keeps the single
        // run set above, while 5 gets a looping one.
        if (equipment->rare < 3 || equipment->rare > 4)
            SetFlash(Child(gameObject(), "White_Spr"), true, false);
    }
    engine::SkeletonAnimation* box = Box(this);
    if (box) {
        if (engine::UIPanel* panel = NearestPanel(gameObject())) {
            box->sortingLayerName = panel->sortingLayerName;
            // Two steps above the panel's own order, so that the box is drawn over it: a panel at
            // 10 puts the box at 12.
            box->sortingOrder = panel->sortingOrder + 2;
        }
    }
    ShowAura(Child(gameObject(), auraName));
    SetTappable(true);
    isOpen_ = false;
    Show(gameObject(), "FlipEffect", false);
    onOpened_ = std::move(completion);
    if (box) {
        // Built afresh in that skin: a card that showed a unit's figure shows its box again.
        box->initialSkinName = skin;
        box->Initialize(true);
        // Track 0 stays empty, so the box rests closed until FlipRoutine plays "Full".
        box->SetEmptyAnimation(0, 0);
    }
    BindClick(gameObject(), this, &CardFlipCtr::FilpCard);
}

// Works on the master row of the drawn id and keeps a copy of it. An unknown id hides the card and
// leaves the rest of its state, the old completion included, untouched.
int CardFlipCtr::InitItem(const cgacha_result& drawn, std::function<void()> completion) {
    const r_unit* unit = MasterUnit(drawn.unit_id);
    if (!unit) {
        gameObject()->SetActive(false);
        return 0;
    }
    equipmentForm_ = false;
    shownUnit_ = *unit;
    shownEquip_.reset();
    gameObject()->SetLayerRecursively(kUnitLayer);
    SetFlash(Child(gameObject(), "White_Spr_piece"), true, true);
    Show(gameObject(), "White_Spr", false);
    gameObject()->SetActive(true);
    GameObject* card = Child(gameObject(), "PF_UnitCard_S");
    if (card) {
        card->SetActive(true);
        if (auto* face = card->GetComponent<UnitCardCtr>())
            face->Update_Ref_S_Card_Gacha(*unit);
    }
    engine::SkeletonAnimation* box = Box(this);
    Show(gameObject(), "Box", false);
    Show(gameObject(), "shine", false);
    // A unit the player already owns is shown as pieces on the small card; a new one is shown as
    // an animated figure in the box.
    if (drawn.is_new == 0) {
        if (GameObject* piece = engine::kit::Child(card, "Piece")) {
            if (const r_piece* row = FindPiece(unit->origin_id); row && SceneManager::Ins()) {
                if (auto* sprite = piece->GetComponent<engine::UISprite>()) {
                    SceneManager::Ins()->LoadSpriteCard_F(61, "Card_F", std::to_string(row->piece_id),
                                                          sprite);
                    sprite->MakePixelPerfect();
                }
            }
            piece->SetActive(true);
            // Rarity 3 gives "x80", 2 gives "x20" and 1 gives "x10"; any other value leaves the
            // label's text alone.
            const char* count = unit->rare_type == 3   ? "x80"
                                : unit->rare_type == 2 ? "x20"
                                : unit->rare_type == 1 ? "x10"
                                                       : nullptr;
            if (auto* label = engine::kit::Widget<engine::UILabel>(piece, "Label"); label && count)
                label->SetText(count);
        }
        for (const char* part : {"Unit_Spr", "BackSprite", "FrameSprite", "New"})
            Show(engine::kit::Child(card, part), false);
        isFigure_ = false;
        Show(gameObject(), "CharAura", false);
        Show(gameObject(), "shine", true);
    } else {
        const LoadAssetManager* assets = LoadAssetManager::Ins();
        // Data is null whenever the box is, so the block below can use the box without a check of
        // its own.
        SkeletonDataAssetPtr data = box && assets ? assets->Unit_Sd(drawn.unit_id) : nullptr;
        // A unit without a small figure shows no figure, rather than the box or a stand-in.
        if (data) {
            Show(gameObject(), "Box", true);
            if (engine::UIPanel* panel = NearestPanel(gameObject())) {
                box->sortingLayerName = panel->sortingLayerName;
                box->sortingOrder = panel->sortingOrder + 2;
            }
            box->transform()->SetLocalPosition({0, -90, 0});
            data->scale = 0.4f;
            // Building the figure from the unit's data is its fresh start; building it again from the
            // template's name would put the box back.
            box->initialSkinName = "Char_1";
            ApplySkeletonDataAsset(box, data);
            box->SetAnimation(0, box->FindAnimation("Idle") ? "Idle" : "Idle_1", true);
            // Invisible until AppearPieceRoutine sets the alpha to 1; a figure card that never
            // gets AppearPiece keeps its figure hidden.
            box->SetAlpha(0);
        }
        isFigure_ = true;
        // Both rarity glows go off before their parent comes on, so one from an earlier draw
        // cannot show beside the one chosen further down.
        Show(gameObject(), "CharAura/R_Aura", false);
        Show(gameObject(), "CharAura/SR_Aura", false);
        Show(gameObject(), "CharAura", true);
        Show(engine::kit::Child(card, "Piece"), false);
        Show(gameObject(), "White_Spr_piece", false);
        Show(card, false);
    }
    // Drops the former content's glow. Of the unit cards, only pieces of rarity 3 get a new one,
    // so for the others PlayAura does nothing.
    Show(aura_.get(), false);
    aura_ = nullptr;
    // The mark is "n" unless the rarity says otherwise. A piece of rarity 3 sets null, which keeps
    // the sprite's current name.
    const char* rarity = "n";
    if (unit->rare_type == 2) {
        Show(gameObject(), "CharAura/R_Aura", true);
        rarity = "r";
    } else if (unit->rare_type == 3 && isFigure_) {
        Show(gameObject(), "CharAura/SR_Aura", true);
        rarity = "sr";
    } else if (unit->rare_type == 3) {
        ShowAura(Child(gameObject(), "PieceAura"));
        rarity = nullptr;
    }
    if (auto* img = engine::kit::Widget<engine::UISprite>(gameObject(), "CharAura/Piece/Rare/Img")) {
        if (rarity)
            img->SetSpriteName(rarity);
        img->MakePixelPerfect();
        img->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        img->transform()->SetLocalPosition({-90, 235, 0});
    }
    SetTappable(true);
    isOpen_ = false;
    Show(gameObject(), "FlipEffect", false);
    onOpened_ = std::move(completion);
    // False here, where the equipment form passes true: a forced rebuild would replace the figure
    // just applied.
    if (box)
        box->Initialize(false);
    return unit->rare_type;
}

// A tap counts only on a card with an aura. The literal is 0.0f because a plain 0 would fit the
// pointer overload equally well and make the call ambiguous.
void CardFlipCtr::FilpCard(GameObject*) {
    if (aura_)
        FilpCard(0.0f);
}

void CardFlipCtr::FilpCard(float delay) {
    if (!tappable_)
        return;
    // Locked before the wait starts, so a second call during the delay cannot start another flip.
    SetTappable(false);
    StartCoroutine(FlipRoutine(delay));
}

// With a delay of 0.2 the sound and box animation start at 0.2 s, the light at 0.7 s, and the
// completion runs at about 1.0 s.
engine::Routine CardFlipCtr::FlipRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(kFlipSound);
    if (engine::SkeletonAnimation* box = Box(this); box && box->valid())
        box->SetAnimation(0, "Full", false);
    co_await engine::WaitForSeconds{0.5f};
    Show(aura_.get(), false);
    Show(gameObject(), "FlipEffect", true);
    if (auto* flash = engine::kit::Widget<engine::UISpriteAnimation>(gameObject(), "White_Spr"))
        flash->Play();
    if (RareCard())
        PlayParticles(Child(gameObject(), "RareCardAura"));
    co_await engine::WaitForSeconds{0.3f};
    // Set before the completion runs, so an owner that asks CheckOpen from inside it already
    // counts this card.
    isOpen_ = true;
    if (onOpened_)
        onOpened_();
}

void CardFlipCtr::SetHidePiece() {
    transform()->SetLocalScale({0, 1, 0});
}

void CardFlipCtr::AppearPiece(float delay) {
    StartCoroutine(AppearPieceRoutine(delay));
}

engine::Routine CardFlipCtr::AppearPieceRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The box's alpha is raised for figures alone; for pieces the box object stays hidden.
    if (engine::SkeletonAnimation* box = Box(this); box && isFigure_)
        box->SetAlpha(1);
    engine::DOScale(transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
    PlayAura();
}

// Home is read before the move, so call this after the row has placed the card. A second call
// before the card is back would store the origin as home.
void CardFlipCtr::SetHide() {
    homePosition_ = transform()->localPosition();
    transform()->SetLocalPosition({0, 0, 0});
}

// The fade waits by its own tween delay and the coroutine by the same number, so both begin
// together. Taps stay off until then.
void CardFlipCtr::AppearEffect(float delay) {
    SetTappable(false);
    if (auto* sprite = gameObject()->GetComponent<engine::UISprite>())
        engine::DOFade(sprite, 1.0f, 0.3f)->SetDelay(delay);
    StartCoroutine(AppearEffectRoutine(delay));
}

engine::Routine CardFlipCtr::AppearEffectRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    PlayAura();
    // Taps return as the move home begins, so the card can already be flipped during its 0.8 s.
    SetTappable(true);
    engine::DOLocalMove(transform(), homePosition_, 0.8f)->SetEase(engine::Ease::OutBack);
}
