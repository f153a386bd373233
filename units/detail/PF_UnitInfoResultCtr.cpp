/*
 * Stages one unit full-screen by switching named children on and off and running tweens on them.
 * Both UnitInfoShow forms go through ShowUnitRarity, which clears the lights and effects, picks
 * those of the rarity, pops in the badge and sets the figure. LimitBreakEffect shows the bare
 * figure first, and its coroutine calls ShowUnitRarity once the white flash covers the change.
 * unit_ keeps the unit across the coroutine's waits, and onClose_ keeps the callback that
 * OnClickClose runs.
 */
#include "units/detail/PF_UnitInfoResultCtr.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/detail/DetailParts.h"
#include "units/detail/FullFigure.h"

using engine::GameObject;

namespace {

// What one rarity switches on: the badge sprite, a child of "Texture", a child of "Effect/Input",
// and whether the badge glows.
struct Rarity {
    const char* badge;
    const char* light;
    const char* effect;
    bool glow;
};

// Rarity 1 is the first entry, so 3 gives "sr". Outside 1 to 5 the result is null, and the caller
// then leaves lights, effects and glow off. The table is static, so the pointer stays valid.
const Rarity* RarityOf(int rare) {
    static const Rarity kRarities[] = {{"n", "Light", "N", false},
                                       {"r", "Light", "N", false},
                                       {"sr", "Light_sr", "SR", true},
                                       {"ssr", "Light_sr", "SR", true},
                                       {"ur", "Light_sr", "SR", true}};
    return rare >= 1 && rare <= 5 ? &kRarities[rare - 1] : nullptr;
}

// Goes through a replaceable service; with none set the call does nothing.
void Shake(GameObject* camera, float strength, float duration) {
    if (const auto& shake = CardInvenServices::Ins().cameraShake)
        shake(camera, strength, duration);
}

}  // namespace

std::string PF_UnitInfoResultCtr::PieceCountText(int rare) {
    switch (rare) {
        case 1:
            return "x10";
        case 2:
            return "x20";
        case 3:
            return "x80";
        default:
            return "";
    }
}

// Takes the first voice of that type in list order. 0 means none, which callers test before
// playing, and textKey is written only on a hit.
int PF_UnitInfoResultCtr::FirstVoice(int unitId, VoiceType type, std::string* textKey) const {
    const auto& voices = detail_parts::TablesOr(tables).data_r_voice_list;
    auto it = voices.find(unitId);
    if (it == voices.end())
        return 0;
    for (const auto& voice : it->second)
        if (voice && voice->voice_type == type) {
            if (textKey)
                *textKey = voice->voice_text_tk;
            return voice->voice_id;
        }
    return 0;
}

void PF_UnitInfoResultCtr::ShowFigure(const p_unit& unit) {
    GameObject* spine = engine::kit::Child(gameObject(), "Spine");
    auto* anim = spine ? spine->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // A linked unit has its own figure name: origin 1203 with a link asks for "1203_L".
    detail_parts::ShowFullFigure(anim, std::to_string(unit.origin_id) + (unit.link != 0 ? "_L" : ""));
}

void PF_UnitInfoResultCtr::ShowUnitRarity(const p_unit& unit) {
    // The limit break passes the value held in unit_ back in, so `unit` may refer to unit_ itself.
    // Assign directly: a reset beforehand would destroy the very value being read.
    unit_ = unit;
    GameObject* root = gameObject();
    engine::kit::Show(root, "Effect/Input", true);
    engine::kit::Show(root, "Effect/Limit", false);
    engine::kit::Show(root, "Effect", true);
    // All rarity parts go off before one set goes on, otherwise the light or effect of the unit
    // shown before would stay beside the new one.
    for (const char* part :
         {"UI/SpriteRare/SReffect", "Effect/Input/N", "Effect/Input/SR", "Texture/Light", "Texture/Light_sr"})
        engine::kit::Show(root, part, false);
    GameObject* badge = engine::kit::Child(root, "UI/SpriteRare");
    if (const Rarity* rarity = RarityOf(unit.rare_type)) {
        engine::kit::SetSprite(badge, "", rarity->badge);
        engine::kit::Show(root, std::string("Texture/") + rarity->light, true);
        engine::kit::Show(root, std::string("Effect/Input/") + rarity->effect, true);
        engine::kit::Show(root, "UI/SpriteRare/SReffect", rarity->glow);
    }
    if (badge) {
        if (auto* sprite = badge->GetComponent<engine::UISprite>())
            sprite->MakePixelPerfect();
        badge->SetActive(false);
        // A tween left from an earlier showing would go on scaling the badge against the new one.
        engine::DOKill(badge->transform());
        // The badge stays inactive at scale 0 through the half-second delay; OnStart activates it
        // when the pop begins.
        badge->transform()->SetLocalScale({0, 0, 0});
        // The callback runs later, when the badge may be destroyed, so it holds a checked
        // reference and not the bare pointer.
        engine::Ref<GameObject> shown(badge);
        engine::DOScale(badge->transform(), 1.0f, 0.3f)
            ->SetEase(engine::Ease::OutBack)
            .SetDelay(0.5f)
            .OnStart([shown] {
                if (shown)
                    shown->SetActive(true);
            });
    }
    ShowFigure(unit);
}

void PF_UnitInfoResultCtr::UnitInfoShow(const r_unit& master, int is_new, bool closeable,
                                        std::function<void()> onClose) {
    GameObject* root = gameObject();
    root->SetActive(true);
    // The master row is turned into a unit record so that ShowUnitRarity serves obtained and owned
    // units alike.
    const p_unit unit(master);
    onClose_ = std::move(onClose);
    engine::kit::Show(root, "Effect/Input", true);
    for (const char* part : {"Effect/Limit", "Effect/White", "Effect"})
        engine::kit::Show(root, part, false);
    // The back key, the Next button and the background all lead to OnClickClose; without closeable
    // none of them is bound here.
    if (closeable) {
        BackOn("OnClickClose", &PF_UnitInfoResultCtr::OnClickClose);
        engine::kit::Show(root, "UI/buttonSkip", false);
        engine::kit::BindClick(engine::kit::Child(root, "UI/buttonNext"), this,
                               &PF_UnitInfoResultCtr::OnClickClose);
        engine::kit::BindClick(engine::kit::Child(root, "Texture"), this,
                               &PF_UnitInfoResultCtr::OnClickClose);
    }
    ShowUnitRarity(unit);
    GameObject* marker = engine::kit::Child(root, "UI/New");
    if (marker) {
        // Put back to its starting point, so that a later showing slides in again from (300, 1250)
        // to (-200, 850).
        engine::DOKill(marker->transform());
        marker->transform()->SetLocalPosition({300, 1250, 0});
    }
    GameObject* piece = engine::kit::Child(root, "UI/Piece");
    // Only the value 1 counts as new; any other takes the duplicate branch with the piece icon and
    // count.
    if (is_new == 1) {
        if (marker) {
            marker->SetActive(true);
            engine::DOScale(marker->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack).SetDelay(0.6f);
            engine::DOLocalMove(marker->transform(), {-200, 850, 0}, 0.3f)
                ->SetEase(engine::Ease::OutBack)
                .SetDelay(0.6f);
        }
        if (piece)
            piece->SetActive(false);
        engine::kit::SetLabel(root, "UI/Piece/Label", "");
    } else {
        if (marker)
            marker->SetActive(false);
        if (const r_piece* row = detail_parts::TablesOr(tables).PieceOfUnit(unit.origin_id)) {
            auto* sprite = piece ? piece->GetComponent<engine::UISprite>() : nullptr;
            if (SceneManager* sm = SceneManager::Ins(); sm && sprite)
                sm->LoadSpriteCard_F(61, "Card_F", std::to_string(row->piece_id), sprite);
        }
        if (piece) {
            piece->SetActive(true);
            // Starts with no width and full height, so the piece unfolds sideways, after the same
            // 0.6 s delay as the marker of a new unit.
            piece->transform()->SetLocalScale({0, 1, 0});
            engine::DOScale(piece->transform(), 1.0f, 0.15f)->SetDelay(0.6f);
        }
        engine::kit::SetLabel(root, "UI/Piece/Label", PieceCountText(unit.rare_type));
    }
    if (GameObject* text = engine::kit::Child(root, "UI/Text")) {
        engine::DOKill(text->transform());
        // Starts at a tenth of its size, stretches to full width in 0.1 s, and then grows to full
        // height in 0.2 s.
        text->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        engine::Ref<GameObject> ref(text);
        engine::DOScaleX(text->transform(), 1.0f, 0.1f)->OnComplete([ref] {
            if (ref)
                engine::DOScale(ref->transform(), 1.0f, 0.2f);
        });
    }
    std::string textKey;
    // One lookup yields both the voice to play and the key of the line to print, so sound and text
    // match.
    const int voice = FirstVoice(unit.unit_id, VoiceType::GACHA, &textKey);
    if (SoundManager* sound = SoundManager::Instance(); sound && voice)
        sound->aLoadAndVoiceSFX(voice, 0);
    engine::kit::SetLabel(root, "UI/Text/LabelName", TextTranslator::GetText(unit.name_tk));
    engine::kit::SetLabel(root, "UI/Text/LabelText",
                          textKey.empty() ? std::string() : TextTranslator::GetText(textKey));
}

// Hides what the obtained form may have left on. It neither activates the root nor binds a close,
// so both are up to the caller.
void PF_UnitInfoResultCtr::UnitInfoShow(const p_unit& unit) {
    GameObject* root = gameObject();
    for (const char* part :
         {"UI/Text", "UI/New", "UI/Piece", "UI/buttonNext", "UI/buttonSkip", "Effect/White", "Effect/Limit"})
        engine::kit::Show(root, part, false);
    engine::kit::SetLabel(root, "UI/Piece/Label", "");
    ShowUnitRarity(unit);
}

void PF_UnitInfoResultCtr::LimitBreakEffect(const p_unit& unit) {
    unit_ = unit;
    GameObject* root = gameObject();
    GameObject* background = engine::kit::Child(root, "Texture");
    // With the collider off, a background tap bound by an earlier closeable showing can't end the
    // sequence early.
    if (auto* collider = background ? background->GetComponent<engine::BoxCollider>() : nullptr)
        collider->SetEnabled(false);
    ShowFigure(unit);
    for (const char* part : {"Texture/Light", "Texture/Light_sr", "UI/Text", "UI/New", "UI/Piece",
                             "UI/SpriteRare", "UI/buttonNext", "UI/buttonSkip", "Effect", "Effect/Input"})
        engine::kit::Show(root, part, false);
    engine::kit::SetLabel(root, "UI/Piece/Label", "");
    // Stays invisible for now, because its parent "Effect" was just switched off; the routine
    // switches the parent on.
    engine::kit::Show(root, "Effect/Limit", true);
    StartCoroutine(LimitBreakEffectRoutine());
}

// Shakes of strength 1, 2 and 4 start at about 0, 1 and 2 s, the screen whitens from 1 to 3 s, and
// the new rarity is set at 3.3 s.
engine::Routine PF_UnitInfoResultCtr::LimitBreakEffectRoutine() {
    GameObject* root = gameObject();
    SceneManager* sm = SceneManager::Ins();
    GameObject* cameraObject = sm ? sm->CAMERA_TOP_GUI.get() : nullptr;
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    GameObject* white = engine::kit::Child(root, "Effect/White");
    auto* flash = white ? white->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    engine::kit::Show(root, "Effect", true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922069);
    if (white)
        white->SetActive(true);
    if (flash)
        flash->SetAlpha(1);
    // Gives the full white one frame before it starts to fade.
    co_await engine::NextFrame{};

    if (flash)
        engine::DOFade(flash, 0.0f, 0.2f);
    engine::TweenPtr zoom;
    // Runs 3.5 s, longer than the 3.3 s of waits below, so the handle is kept to stop it at the
    // reveal.
    if (camera)
        zoom = engine::DOValue<float>(
            camera, [camera] { return camera->orthographicSize; },
            [camera](const float& v) { camera->orthographicSize = v; }, 0.8f, 3.5f);
    Shake(cameraObject, 1, 1);
    co_await engine::WaitForSeconds{1};
    Shake(cameraObject, 2, 1);
    if (flash)
        engine::DOFade(flash, 1.0f, 2.0f)->SetEase(engine::Ease::InCubic);
    co_await engine::WaitForSeconds{1};
    Shake(cameraObject, 4, 1);
    // The flash needs 2 s to turn white and 1 has passed, so 0.3 s of full white are left to hide
    // the swap.
    co_await engine::WaitForSeconds{1.3f};

    // Must stop before the size is reset, or its next step would overwrite the 1 set below.
    if (zoom)
        zoom->Kill();
    if (camera) {
        camera->orthographicSize = 1;
        // Brings the camera back to the origin, whatever offset the shakes left.
        cameraObject->transform()->SetLocalPosition({0, 0, 0});
    }
    if (unit_)
        ShowUnitRarity(*unit_);
    if (flash) {
        engine::Ref<GameObject> ref(white);
        engine::DOFade(flash, 0.0f, 0.3f)->OnComplete([ref] {
            if (ref)
                ref->SetActive(false);
        });
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        // Ends the current voice even when the unit has no growth voice to follow it.
        sound->DestroyVoice();
        if (const int voice = unit_ ? FirstVoice(unit_->origin_id, VoiceType::GROWTH, nullptr) : 0)
            sound->aLoadAndVoiceSFX(voice, 0);
    }
}

// The argument is unused, so the back key and the taps act the same. The back entry is removed
// under the name it was added with, and the screen is hidden before the callback runs.
void PF_UnitInfoResultCtr::OnClickClose(GameObject*) {
    BackOff("OnClickClose");
    gameObject()->SetActive(false);
    if (onClose_)
        onClose_();
}
