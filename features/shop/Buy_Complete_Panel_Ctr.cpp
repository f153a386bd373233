/*
 * Presents a bought unit with a timed reveal. Init_Buy_Complete_Panel puts the panel back to its
 * starting state, fills in the unit's art, name and grade, and starts Appear, which shows the
 * parts step by step and ends by building a tween sequence. appear_ and finale_ hold the running
 * reveal, and StopAppearing cancels both so that the panel can be opened again in the middle of
 * it. Close, reached from the background or the back button, calls an optional story callback and
 * hides the panel.
 */
#include "features/shop/Buy_Complete_Panel_Ctr.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

// Each entry gives the grade sprite, the name prefix and the background; type 4 alone has
// "result_bg2". The prefix ends in a space, so type 4 yields "[SR] " directly before the name. For
// other values the caller leaves the grade and background sprites as they were and shows the name
// without a prefix.
std::optional<Buy_Complete_Panel_Ctr::Rarity> Buy_Complete_Panel_Ctr::RarityOf(int birthRareType) {
    switch (birthRareType) {
        case 1:
            return Rarity{"n", "[N] ", "result_bg1"};
        case 2:
            return Rarity{"r", "[R] ", "result_bg1"};
        case 3:
            return Rarity{"s", "[S] ", "result_bg1"};
        case 4:
            return Rarity{"sr", "[SR] ", "result_bg2"};
        default:
            return std::nullopt;
    }
}

void Buy_Complete_Panel_Ctr::Awake() {
    gameObject()->SetActive(false);
}

void Buy_Complete_Panel_Ctr::BindParts() {
    GameObject* panel = gameObject();
    BindClick(panel, "BG", this, &Buy_Complete_Panel_Ctr::Close);
    transform()->SetLocalPosition({0, 0, 0});
    // The resting place is recorded before Appear moves the decoration away; both StopAppearing
    // and the closing sequence return it to this point.
    if (GameObject* deco = Child(panel, "deco_bg"))
        decoHome_ = deco->transform()->localPosition();
}

void Buy_Complete_Panel_Ctr::Init_Buy_Complete_Panel(const r_unit& unit) {
    GameObject* panel = gameObject();
    // Must come before StopAppearing, which places the decoration at the position BindParts
    // records.
    Parts();
    StopAppearing();
    BackOn("Close", [](Buy_Complete_Panel_Ctr* me, GameObject* tapped) { me->Close(tapped); });
    unit_ = unit;
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    SkeletonDataAssetPtr full = assets ? assets->Unit_Sd_Full(std::to_string(unit.origin_id)) : nullptr;
    auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(panel, "Unit_Spine");
    // The animated figure needs both its data and its widget; if either is absent, the still card
    // image is shown in its place.
    if (full && figure) {
        full->scale = 0.9f;
        ApplySkeletonDataAsset(figure, full);
        figure->SetAnimation(0, "Idle", true);
        // Not every skeleton has this second animation, so it is looked up before it is played on
        // track 1 alongside "Idle".
        if (figure->FindAnimation("Idle_Idle"))
            figure->SetAnimation(1, "Idle_Idle", true);
        figure->transform()->SetLocalPosition({100, 0, 0});
        figure->transform()->SetLocalScale({1, 1, 1});
        figure->gameObject()->SetActive(true);
        Show(panel, "Unit_Spr", false);
    } else {
        if (figure)
            figure->gameObject()->SetActive(false);
        if (engine::UISprite* card = Widget<engine::UISprite>(panel, "Unit_Spr");
            card && SceneManager::Ins()) {
            SceneManager::Ins()->LoadSpriteCard_L(3, "Card_L", std::to_string(unit.origin_id), card);
            card->MakePixelPerfect();
            card->gameObject()->SetActive(true);
        }
    }
    // The small figure is prepared here but stays hidden until Appear shows it, about 1.5 s after
    // the start.
    if (auto* small = engine::kit::Widget<engine::SkeletonAnimation>(panel, "Unit_Spine_SD")) {
        if (SkeletonDataAssetPtr data = assets ? assets->Unit_Sd(unit.spine_id) : nullptr) {
            data->scale = 0.4f;
            ApplySkeletonDataAsset(small, data);
        }
        small->SetSkin("Char_1");
        small->SetAnimation(0, small->FindAnimation("Idle") ? "Idle" : "Idle_1", true);
        small->sortingOrder = 104;
        small->gameObject()->SetActive(false);
    }
    Show(panel, "UIPanel/Success", false);
    // A height of zero folds the part flat, so that Appear can unfold it by scaling Y alone.
    if (GameObject* success = Child(panel, "UIPanel/Success"))
        success->transform()->SetLocalScale({1, 0, 0});
    if (GameObject* speech = Child(panel, "UIPanel/Speech_Spr"))
        speech->transform()->SetLocalScale({1, 0, 0});
    Show(panel, "BG/hex_wave", false);
    std::string prefix;
    if (const std::optional<Rarity> rarity = RarityOf(unit.birth_rare_type)) {
        SetSprite(panel, "UIPanel/Unit_Grade", rarity->grade);
        SetSprite(panel, "BG", rarity->background);
        prefix = rarity->prefix;
    }
    SetLabel(panel, "UIPanel/Speech_Spr/Unit_Name", prefix + TextTranslator::GetText(unit.name_tk));
    if (GameObject* grade = Child(panel, "UIPanel/Unit_Grade"))
        grade->transform()->SetLocalScale({0, 0, 0});
    // The ornament and the line are children of the grade mark but have their own zero scale, so
    // they stay unseen while the mark grows and appear after it.
    if (GameObject* deco = Child(panel, "UIPanel/Unit_Grade/deco"))
        deco->transform()->SetLocalScale({0, 0, 0});
    if (GameObject* line = Child(panel, "UIPanel/Unit_Grade/decoLine"))
        line->transform()->SetLocalScale({0, 1, 0});
    if (engine::UISprite* white = Widget<engine::UISprite>(panel, "UIPanel/white")) {
        // The white cover starts opaque, since an earlier reveal will have faded it to 0.
        white->SetAlpha(1);
        white->gameObject()->SetActive(true);
    }
    panel->SetActive(true);
    appear_ = StartCoroutine(Appear());
}

void Buy_Complete_Panel_Ctr::StopAppearing() {
    appear_.Stop();
    // Appear ends as soon as it has built the sequence, so stopping the coroutine alone would
    // leave these tweens running into the next reveal.
    if (finale_) {
        finale_->Kill();
        finale_ = nullptr;
    }
    if (GameObject* deco = Child(gameObject(), "deco_bg"))
        deco->transform()->SetLocalPosition(decoHome_);
}

engine::Routine Buy_Complete_Panel_Ctr::Appear() {
    GameObject* panel = gameObject();
    co_await engine::WaitForSeconds{0.5f};
    // Pushed 500 units away on each axis under the white cover, so the sequence can later slide it
    // home.
    const engine::Vector3 aside{500, 500, 500};
    if (GameObject* deco = Child(panel, "deco_bg"))
        deco->transform()->SetLocalPosition(decoHome_ + aside);
    if (engine::UISprite* white = Widget<engine::UISprite>(panel, "UIPanel/white"))
        engine::DOFade(white, 0.0f, 0.5f);
    Show(panel, "BG/hex_wave", true);
    co_await engine::WaitForSeconds{0.5f};
    Show(panel, "UIPanel/Success", true);
    if (GameObject* success = Child(panel, "UIPanel/Success"))
        engine::DOScaleY(success->transform(), 1.0f, 0.3f);
    Show(panel, "UIPanel/Speech_Spr", true);
    // Opens from 0.2 s to 0.5 s, so it is finished just as the following wait ends.
    if (GameObject* speech = Child(panel, "UIPanel/Speech_Spr"))
        engine::DOScaleY(speech->transform(), 1.0f, 0.3f)->SetDelay(0.2f);
    co_await engine::WaitForSeconds{0.5f};
    Show(panel, "Unit_Spine_SD", true);
    co_await engine::WaitForSeconds{0.3f};
    // One after the other: the decoration back, the mark grown and flipped (its sparkle as the flip
    // ends), then the mark's ornament and its line.
    finale_ = engine::Tweens::NewSequence();
    if (GameObject* deco = Child(panel, "deco_bg")) {
        auto back = engine::DOLocalMove(deco->transform(), decoHome_, 0.2f);
        back->SetEase(engine::Ease::Linear);
        finale_->Append(back);
    }
    if (GameObject* grade = Child(panel, "UIPanel/Unit_Grade")) {
        auto grow = engine::DOScale(grade->transform(), 1.0f, 0.3f);
        grow->SetEase(engine::Ease::OutBack);
        finale_->Append(grow);
        auto flip = engine::DOScaleX(grade->transform(), -1.0f, 0.15f);
        // Four yoyo passes take X from 1 to -1 and back twice, 0.6 s in all, ending at 1. An odd
        // number would leave the mark mirrored.
        flip->SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
        finale_->Append(flip);
        // The callback runs later, when the mark may be gone, so it holds a reference it can test
        // instead of a bare pointer.
        engine::Ref<GameObject> mark(grade);
        finale_->AppendCallback([mark] {
            if (GameObject* g = mark.get())
                for (engine::ParticleSystem* sparkle :
                     g->GetComponentsInChildren<engine::ParticleSystem>(true))
                    sparkle->Play();
        });
    }
    if (GameObject* deco = Child(panel, "UIPanel/Unit_Grade/deco")) {
        auto grow = engine::DOScale(deco->transform(), 1.0f, 0.3f);
        grow->SetEase(engine::Ease::OutBack);
        finale_->Append(grow);
    }
    if (GameObject* line = Child(panel, "UIPanel/Unit_Grade/decoLine")) {
        auto stretch = engine::DOScaleX(line->transform(), 1.0f, 0.1f);
        stretch->SetEase(engine::Ease::Linear);
        finale_->Append(stretch);
    }
}

void Buy_Complete_Panel_Ctr::Close(GameObject*) {
    // The back handler is removed before the callback runs, so whatever the callback opens does
    // not find this panel's handler still registered.
    BackOff("Close");
    if (playOpenStoryPopup)
        playOpenStoryPopup();
    gameObject()->SetActive(false);
}
