/*
 * Runs a unit's pledge from the window with its affinity, rings and stories, through confirmation
 * and request, to an animated presentation and a certificate. The window shows one of four panels
 * at a time and works on its own copy of the unit, which it replaces from the unit list once the
 * request has ended. After a successful pledge it hands the unit to the presentation, which plays
 * two routines side by side and calls back when it is tapped away. The certificate can replay that
 * presentation without the stat comparison. Two flags keep order: one admits a single request at a
 * time, the other ignores taps while the presentation is not ready for them.
 */
#include "units/detail/UnitInfoPageCavalierCtr.h"

#include <algorithm>
#include <cmath>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/detail/DetailParts.h"
#include "units/detail/FullFigure.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageStatCtr.h"

using engine::GameObject;

namespace {

constexpr const char* kMain = "Cavalier";
constexpr const char* kConfirm = "Cavalier_Panel";
constexpr const char* kResult = "PF_CavalierResult";
constexpr const char* kCertificate = "Cavalier_Pledge";

// The routine runs on the sound manager, so it does not depend on the component that asked for the
// music.
void PlayBGM(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(id));
}

void TopInfo(bool shown) {
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(shown);
}

void SetScale(GameObject* go, engine::Vector3 scale) {
    if (go)
        go->transform()->SetLocalScale(scale);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The presentation

engine::Routine PF_CavalierResult_Ctr::TypeText(engine::Ref<GameObject> label, std::string text) {
    // Types the text into the label one character every 0.05 seconds, then rests half a second;
    // 100 characters take about 5.5 seconds. The text is passed by value because the caller's
    // string may be gone while the routine still waits.
    std::string typed;
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        if (text[i] == '\\') {
            // A backslash comes with everything up to its letter n: one line break, in one step.
            const size_t n = text.find('n', i + 1);
            // With no n after the backslash, the whole rest of the text appears in one step.
            i = n == std::string::npos ? text.size() : n + 1;
        } else {
            // UTF-8 continuation bytes have 10 as their top two bits. Taking them along with the
            // first byte keeps the label from ever getting half a character, and a three-byte
            // character costs one step, not three.
            ++i;
            // The rest of a character of several bytes.
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
        }
        typed += text.substr(from, i - from);
        // The replacement works on a copy, so the typed text keeps its two-character marks and is
        // converted afresh at each step.
        std::string shown = typed;
        for (size_t at = shown.find("\\n"); at != std::string::npos; at = shown.find("\\n", at + 1))
            shown.replace(at, 2, "\n");
        // The label is looked up again at each step because its object can be destroyed during a
        // wait.
        if (auto* l = label ? label->GetComponent<engine::UILabel>() : nullptr)
            l->SetText(shown);
        co_await engine::WaitForSeconds{0.05f};
    }
    co_await engine::WaitForSeconds{0.5f};
}

void PF_CavalierResult_Ctr::BindParts() {
    // The root itself takes the taps, so a tap need not hit a particular button.
    engine::kit::BindClick(gameObject(), this, &PF_CavalierResult_Ctr::OnClickResult);
}

void PF_CavalierResult_Ctr::SetUnitInfo(const p_unit& unit, const r_cavalier& row,
                                        std::function<void()> onClose) {
    Parts();
    // Set before StartPresentation because MainSequence and OnClickResult choose their path by it.
    replay_ = false;
    onClose_ = std::move(onClose);
    unit_ = unit;
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        GameObject* stat = engine::kit::Child(gameObject(), "UIPanel/Bottom/Stat");
        const std::pair<const char*, StatType> lines[] = {
            {"Hp", StatType::HP}, {"Attack", StatType::ATTACK}, {"Defence", StatType::DEFENCE}};
        for (const auto& [name, type] : lines) {
            // The first value is the stat at the unit's level, the second the one the pledge row
            // gives. Both drop their fraction, so 1234.9 is shown as 1234.
            const auto before = static_cast<long long>(std::trunc(units->levelStatValue(unit, type)));
            const auto after = static_cast<long long>(std::trunc(units->cavalierStatValue(unit, type, row)));
            engine::kit::SetLabel(stat, std::string(name) + "/Label", std::to_string(before));
            engine::kit::SetLabel(stat, std::string(name) + "/Label2", std::to_string(after));
        }
    }
    StartPresentation();
}

// Fills no stat labels, because in a replay the stat box is never unfolded. The first tap that is
// accepted closes the presentation.
void PF_CavalierResult_Ctr::ReplayCavalier(const p_unit& unit, std::function<void()> onClose) {
    Parts();
    onClose_ = std::move(onClose);
    unit_ = unit;
    replay_ = true;
    StartPresentation();
}

void PF_CavalierResult_Ctr::ShowFigure() {
    GameObject* spine = engine::kit::Child(gameObject(), "BgPanel/UnitSpine");
    auto* anim = spine ? spine->GetComponent<engine::SkeletonAnimation>() : nullptr;
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    if (!anim || !assets || !unit_)
        return;
    const std::string id = std::to_string(unit_->unit_id);
    SkeletonDataAssetPtr dialogue;
    // A link of 1 asks for the figure with the suffix, so unit 1234 becomes "1234_L". The dialogue
    // figure used as a fallback is looked up by the plain id.
    if (!detail_parts::ShowFullFigure(anim, id + (unit_->link == 1 ? "_L" : "")) &&
        (dialogue = assets->Unit_Dialogue(id))) {
        // No full figure: the dialogue figure, happy once.
        dialogue->scale = 1.0f;
        ApplySkeletonDataAsset(anim, dialogue);
        // Track 0 loops the idle pose underneath while track 1 plays the happy one over it. Where
        // the skeleton has Happy_Idle, it is queued to loop once Happy ends.
        anim->SetAnimation(0, "Idle", true);
        anim->SetAnimation(1, "Happy", false);
        if (anim->FindAnimation("Happy_Idle"))
            anim->AddAnimation(1, "Happy_Idle", true, 0);
    }
    spine->transform()->SetLocalPosition({100, 0, 0});
    spine->transform()->SetLocalScale({1, 1, 1});
}

void PF_CavalierResult_Ctr::StartPresentation() {
    BackOn("OnClickResult", &PF_CavalierResult_Ctr::OnClickResult);
    // Taps are ignored from here until Dialogue has finished, so the opening cannot be skipped.
    busy_ = true;
    ShowFigure();
    GameObject* panel = engine::kit::Child(gameObject(), "UIPanel");
    engine::kit::SetLabel(panel, "Bottom/Dialogue/Teller_Label", unit_ ? unit_->name : std::string());
    engine::kit::SetLabel(panel, "Bottom/Dialogue/Content_Label", "");
    // These three labels only store the narration: Dialogue reads their texts and types them into
    // Content_Label, so they stay invisible themselves.
    for (const char* label : {"Label", "Label2", "Label3"})
        engine::kit::SetAlpha(engine::kit::Child(panel, label), 0);
    gameObject()->SetActive(true);
    // A run that is still going is stopped first, otherwise two sequences would move the same
    // parts.
    main_.Stop();
    dialogue_.Stop();
    main_ = StartCoroutine(MainSequence());
}

// Sets the opening state, then plays on a clock: at 2 seconds the background starts to move and
// Dialogue begins, at 10 the figure fades in, and from 12 it waits for the dialogue box to be
// hidden. Title, beam and stats follow that tap. The reset at the start is needed because the same
// objects serve every run.
engine::Routine PF_CavalierResult_Ctr::MainSequence() {
    GameObject* root = gameObject();
    GameObject* panel = engine::kit::Child(root, "UIPanel");
    GameObject* background = engine::kit::Child(root, "BgPanel");
    GameObject* title = engine::kit::Child(panel, "Title");
    GameObject* beam = engine::kit::Child(panel, "beam");
    GameObject* dialogue = engine::kit::Child(panel, "Bottom/Dialogue");
    GameObject* stat = engine::kit::Child(panel, "Bottom/Stat");
    GameObject* figure = engine::kit::Child(root, "BgPanel/UnitSpine");
    auto* skeleton = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (background)
        background->transform()->SetLocalPosition({0, -450, 0});
    if (GameObject* effect = engine::kit::Child(panel, "EffectSprite")) {
        engine::kit::SetAlpha(effect, 1);
        if (auto* tween = effect->GetComponent<engine::TweenAlpha>())
            tween->SetEnabled(true);
    }
    if (beam && title)
        beam->transform()->SetLocalPosition(title->transform()->localPosition());
    // A narrower screen than the design's: a taller picture starting further out.
    if (const SceneManager* sm = SceneManager::Ins(); sm && sm->screenRatio < sm->bestRatio - 0.01f) {
        // With a screenRatio of 0.5, f is 1.5: the picture becomes 3624 high, the background
        // starts at -675 and the bell sits at 1687.5. The margin of 0.01 in the test ignores tiny
        // differences between the ratios.
        const float f = sm->screenRatio + 1;
        if (auto* picture = engine::kit::RectOf(engine::kit::Child(root, "BgPanel/Back_Spr")))
            if (auto* widget = dynamic_cast<engine::UIWidget*>(picture))
                widget->SetHeight(static_cast<int>(f * 2416));
        if (background)
            background->transform()->SetLocalPosition({0, -450 * f, 0});
        if (GameObject* bell = engine::kit::Child(root, "BgPanel/Bell"))
            bell->transform()->SetLocalPosition({8, 1125 * f, 0});
    }
    engine::kit::SetAlpha(title, 0);
    if (dialogue) {
        dialogue->SetActive(true);
        // With y at 0 and x at 1 the box is invisible but already at full width, so scaling to 1
        // later unfolds it vertically. The stat box is prepared the same way.
        SetScale(dialogue, {1, 0, 0});
        engine::kit::SetAlpha(dialogue, 1);
    }
    SetScale(stat, {1, 0, 0});
    if (beam)
        beam->SetActive(false);
    engine::kit::SetAlpha(engine::kit::Child(panel, "Ring"), 0);
    engine::kit::Show(panel, "star", false);
    if (skeleton)
        skeleton->SetAlpha(0);
    co_await engine::WaitForSeconds{2};

    // The move lasts 9 seconds and ends at second 11, just when Dialogue goes over from the
    // narration to the unit's own line.
    if (background)
        engine::DOLocalMoveY(background->transform(), 0, 9)->SetEase(engine::Ease::Linear);
    // Runs beside this routine, since the movements here must go on while the text is typed.
    dialogue_ = StartCoroutine(Dialogue());
    if (dialogue)
        engine::DOScale(dialogue->transform(), 1.0f, 0.4f);
    co_await engine::WaitForSeconds{8};
    if (skeleton)
        engine::DOFade(skeleton, 1.0f, 1.5f);
    co_await engine::WaitForSeconds{1};
    if (dialogue)
        engine::DOScale(dialogue->transform(), 1.0f, 0.4f);
    co_await engine::WaitForSeconds{1};

    // The first tap hides the dialogue.
    while (dialogue && dialogue->activeSelf())
        co_await engine::NextFrame{};
    // Reached once OnClickResult's fade has deactivated the dialogue box, or straight away if the
    // scene has no such box.
    PopUpManager::PlaySound(922017);
    if (replay_) {
        busy_ = false;
        co_return;
    }
    if (title) {
        // The title grows from nothing, slightly past full size and back, while its alpha rises
        // from the 0 set at the start.
        title->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(title->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
        engine::kit::FadeAlpha(title, 1.0f, 0.1f);
    }
    if (beam)
        beam->SetActive(true);
    co_await engine::WaitForSeconds{0.2f};
    if (stat)
        engine::DOScale(stat->transform(), 1.0f, 0.3f);
    // The tap that hid the dialogue set the flag again; clearing it here lets the next tap close
    // the presentation. The stat box may still be unfolding at that moment.
    busy_ = false;
}

// Types the three narration lines, then the unit's own line with its voice, lets the ring descend
// and finally opens the presentation to taps.
engine::Routine PF_CavalierResult_Ctr::Dialogue() {
    GameObject* panel = engine::kit::Child(gameObject(), "UIPanel");
    engine::Ref<GameObject> content(engine::kit::Child(panel, "Bottom/Dialogue/Content_Label"));
    // The narration has no speaker, so the name stays hidden until the unit itself talks.
    engine::kit::Show(panel, "Bottom/Dialogue/Teller_Label", false);
    for (const char* line : {"Label", "Label2", "Label3"}) {
        auto* narration = engine::kit::LabelAt(panel, line);
        // Each line types by itself: one still typing when the next starts goes on.
        StartCoroutine(TypeText(content, narration ? narration->text() : std::string()));
        co_await engine::WaitForSeconds{2.5f};
    }
    if (auto* label = content ? content->GetComponent<engine::UILabel>() : nullptr)
        label->SetText("");
    // Three lines of 2.5 seconds and this pause make 9 seconds from the start of the routine.
    co_await engine::WaitForSeconds{1.5f};
    engine::kit::Show(panel, "Bottom/Dialogue/Teller_Label", true);
    SoundManager* sound = SoundManager::Instance();
    if (sound)
        sound->DestroyVoice();
    // This text stands in when there is no unit, no voice list for it, or no entry of the wanted
    // type.
    std::string line = TextTranslator::GetText("NONE_DATA");
    const auto& voices = detail_parts::TablesOr(tables).data_r_voice_list;
    // Voices are listed by origin_id, not by the unit_id that the figures use.
    if (auto it = unit_ ? voices.find(unit_->origin_id) : voices.end();
        it != voices.end() && !it->second.empty()) {
        for (const auto& voice : it->second) {
            if (!voice || voice->voice_type != VoiceType::CAVALIER_RESULT)
                continue;
            if (sound)
                sound->aLoadAndVoiceSFX(voice->voice_id, 0);
            // The first entry of the type decides both the sound and the text, so the two belong
            // together.
            line = voice->voice_text;
            break;
        }
    }
    // Awaited, unlike the narration lines: the ring appears once this line is fully typed.
    co_await TypeText(content, line);
    if (GameObject* ring = engine::kit::Child(panel, "Ring")) {
        ring->SetActive(true);
        ring->transform()->SetLocalPosition({0, 1300, 0});
        engine::DOLocalMove(ring->transform(), {0, 600, 0}, 1.5f)->SetEase(engine::Ease::OutCubic);
        engine::kit::FadeAlpha(ring, 1.0f, 0.6f);
        co_await engine::WaitForSeconds{1.5f};
        ring->SetActive(false);
    }
    engine::kit::Show(panel, "star", true);
    // From here the first tap is accepted. The star shown just before marks the same moment on
    // screen.
    busy_ = false;
}

// Works in two stages after a new pledge: the first tap fades the dialogue, which lets
// MainSequence go on, and the next one closes. With the dialogue already hidden, or in a replay, a
// single tap closes.
void PF_CavalierResult_Ctr::OnClickResult(GameObject*) {
    if (busy_)
        return;
    GameObject* dialogue = engine::kit::Child(gameObject(), "UIPanel/Bottom/Dialogue");
    if (!dialogue || !dialogue->activeSelf() || replay_) {
        BackOff("OnClickResult");
        PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
        // Undoes what the window did before the start: the other music is played and the top bar
        // comes back.
        PlayBGM(921002);
        TopInfo(true);
        if (SoundManager* sound = SoundManager::Instance())
            sound->DestroyVoice();
        // Both routines are stopped before the callback, because it hides the window they belong
        // to.
        main_.Stop();
        dialogue_.Stop();
        if (onClose_)
            onClose_();
        return;
    }
    // Ignores further taps during the fade; MainSequence clears the flag when the title and beam
    // are out.
    busy_ = true;
    engine::Ref<GameObject> box(dialogue);
    if (engine::UIRect* rect = engine::kit::RectOf(dialogue)) {
        // The box is deactivated at the end of the fade because MainSequence watches its active
        // state. The tween holds a Ref, so a box destroyed in the meantime is skipped.
        engine::DOFade(rect, 0.0f, 0.3f)->OnComplete([box] {
            if (box)
                box->SetActive(false);
        });
    } else {
        dialogue->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------------
// The window

void UnitInfoPageCavalierCtr::BindParts() {
    GameObject* root = gameObject();
    engine::kit::BindClick(engine::kit::Child(root, "BG"), this, &UnitInfoPageCavalierCtr::OnClickClose);
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier/buttonCavalier"), this,
                           &UnitInfoPageCavalierCtr::OnClickPledge);
    // Two buttons share the name buttonCavalier: the one under Story opens the stories, the one
    // directly under Cavalier the pledge.
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier/Story/buttonCavalier"), this,
                           &UnitInfoPageCavalierCtr::OnClickStory);
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier_Panel/OK_Button_Spr"), this,
                           &UnitInfoPageCavalierCtr::OnClickOk);
    engine::kit::BindClick(engine::kit::Child(root, "Cavalier_Pledge/Replay_Button"), this,
                           &UnitInfoPageCavalierCtr::OnClickReplay);
}

PF_CavalierResult_Ctr* UnitInfoPageCavalierCtr::Presentation() {
    GameObject* go = engine::kit::Child(gameObject(), kResult);
    if (!go)
        return nullptr;
    auto* ctr = go->GetComponent<PF_CavalierResult_Ctr>();
    if (!ctr)
        ctr = go->AddComponent<PF_CavalierResult_Ctr>();
    // Passed on at each call, so the presentation reads the same tables as the window even if they
    // were set after the component was added.
    ctr->tables = tables;
    return ctr;
}

// Returns the highest level whose threshold is reached, whatever the order of the rows. With
// levels 1, 2 and 3 at 0, 100 and 300, an affinity of 150 gives 2. Without a unit, or below the
// first threshold, it is 0.
int UnitInfoPageCavalierCtr::AffinityLevel() const {
    int level = 0;
    for (const r_unit_affinity& row : detail_parts::TablesOr(tables).r_unit_affinity_list)
        if (unit_ && row.affinity_exp <= unit_->affinity)
            level = std::max(level, row.affinity_level);
    return level;
}

// A null panel hides all four. The names are compared by content, since equal literals need not
// share an address.
void UnitInfoPageCavalierCtr::ShowOnly(const char* panel) {
    for (const char* name : {kMain, kConfirm, kResult, kCertificate})
        engine::kit::Show(gameObject(), name, panel && std::string_view(name) == panel);
}

void UnitInfoPageCavalierCtr::init(const p_unit* unit) {
    if (!unit)
        return;
    // The window keeps a copy, so the caller's unit may change or vanish afterwards. It has to be
    // set before RefreshCavalierInfo, which reads it unchecked.
    unit_ = *unit;
    Parts();
    RefreshCavalierInfo();
    ShowOnly(kMain);
    BackOn("OnClickClose", &UnitInfoPageCavalierCtr::OnClickClose);
    GameObject* root = gameObject();
    root->SetActive(true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(root, 0.5f, engine::kit::Child(root, kMain), engine::kit::Child(root, "BG"));
}

// Opens directly on the certificate. The unit has to be pledged already, as ShowPledgeCertificate
// shows nothing while cavalier is 0.
void UnitInfoPageCavalierCtr::Init_PledgeWindow(const p_unit* unit) {
    if (!unit)
        return;
    unit_ = *unit;
    Parts();
    BackOn("OnClickClose", &UnitInfoPageCavalierCtr::OnClickClose);
    gameObject()->SetActive(true);
    ShowPledgeCertificate();
}

void UnitInfoPageCavalierCtr::RefreshCavalierInfo() {
    GameObject* root = gameObject();
    GameObject* main = engine::kit::Child(root, kMain);
    const MasterTables& t = detail_parts::TablesOr(tables);
    const int level = AffinityLevel();
    const r_unit_affinity* current = t.AffinityLevelRow(level);
    const r_unit_affinity* next = t.AffinityLevelRow(level + 1);
    GameObject* bar = engine::kit::Child(main, "AffinityExp");
    auto* progress = bar ? bar->GetComponent<engine::UIProgressBar>() : nullptr;
    if (current && next) {
        // The bar counts within the current level: with thresholds of 300 and 500, an affinity of
        // 350 shows "50/200" and a quarter of the bar. A range of 0 fills the bar instead of
        // dividing by it.
        const int range = next->affinity_exp - current->affinity_exp;
        const int have = unit_->affinity - current->affinity_exp;
        if (progress)
            progress->SetValue(range > 0 ? static_cast<float>(have) / static_cast<float>(range) : 1.0f);
        engine::kit::SetLabel(main, "AffinityExp/Label",
                              engine::FormatNumber(have, "N0") + "/" + engine::FormatNumber(range, "N0"));
        engine::kit::SetLabel(main, "Affinity/LabelLv", std::to_string(level));
    } else {
        if (progress)
            progress->SetValue(1.0f);
        engine::kit::SetLabel(main, "AffinityExp/Label", "Max");
        // The number of rows serves as the top level, which holds as long as the levels run from 1
        // with one row each.
        engine::kit::SetLabel(main, "Affinity/LabelLv", std::to_string(t.r_unit_affinity_list.size()));
    }
    const InvenDataManager* inven = InvenDataManager::Ins();
    rings_ = inven ? inven->inventroyItemCount(kRingItem) : 0;
    GameObject* button = engine::kit::Child(main, "buttonCavalier");
    const bool pledged = unit_->cavalier != 0;
    // Decides the look only; OnClickPledge makes its own checks. A pledged unit keeps the bright
    // button because it then opens the certificate, with or without rings.
    const bool active = pledged || (rings_ > 0 && level >= 10);
    engine::kit::SetLabel(button, "Label",
                          TextTranslator::GetText(pledged ? "CAVALIER_PLEDGE" : "COMMON_CHEVALIER"));
    engine::kit::SetLabel(main, "Label",
                          TextTranslator::GetText(pledged ? "CAVALIER_COMPLETED_TEXT" : "CAVALIER_ABLE"));
    engine::kit::SetSprite(button, "", active ? "cavalier_btn" : "cavalier_btn_b");
    if (auto* label = engine::kit::LabelAt(button, "Label")) {
        label->applyGradient = active;
        label->gradientTop = engine::Color(1, 1, 1, 1);
        label->gradientBottom = engine::Color(180 / 255.0f, 193 / 255.0f, 235 / 255.0f, 1);
        label->effectStyle = active ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
        label->effectColor = engine::Color(29 / 255.0f, 31 / 255.0f, 76 / 255.0f, 1);
        label->SetColor(active ? engine::Color(1, 1, 1, 1)
                               : engine::Color(187 / 255.0f, 186 / 255.0f, 180 / 255.0f, 1));
    }
    // The unit's character stories: open ones, new ones among them, and all.
    int open = 0, fresh = 0, total = 0;
    if (const auto& stories = CardInvenServices::Ins().characterStories)
        for (const p_character_story& story : stories()) {
            if (story.unit_id != unit_->unit_id)
                continue;
            ++total;
            // A story is open when both its affinity and its level condition are met. Of three
            // stories, two open and one of those with isreward 0, the label reads 2/3 and the mark
            // for new ones is shown.
            if (story.condition_unit_affinity <= unit_->affinity &&
                story.condition_unit_level <= unit_->unit_level) {
                ++open;
                if (story.isreward == 0)
                    ++fresh;
            }
        }
    engine::kit::SetLabel(main, "Story/OpenStory/Label",
                          "[c9aaff]" + std::to_string(open) + "[d1d1e1]/" + std::to_string(total));
    engine::kit::Show(main, "Story/OpenStory/Label/Sprite", fresh > 0);
    engine::kit::Show(main, "NotStory", total == 0);
    engine::kit::Show(main, "Story", total != 0);
    GameObject* confirm = engine::kit::Child(root, kConfirm);
    engine::kit::SetLabel(confirm, "Cavalier_Ring_Num_Label", std::to_string(rings_));
    // What the pledge would leave: none when none is held (the confirmation then does not open).
    engine::kit::SetLabel(confirm, "Cavalier_Ring_Num_Label2", std::to_string(std::max(rings_ - 1, 0)));
}

void UnitInfoPageCavalierCtr::OnClickStory(GameObject*) {
    if (!unit_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (const auto& open = CardInvenServices::Ins().openCharacterStories)
        open(*unit_);
}

// The checks run in a fixed order: a pledged unit goes to its certificate, a level below 10 does
// nothing, and no ring leads to the shop question. Only then does the confirmation open.
void UnitInfoPageCavalierCtr::OnClickPledge(GameObject*) {
    if (!unit_)
        return;
    if (unit_->cavalier != 0) {
        ShowPledgeCertificate();
        return;
    }
    if (AffinityLevel() <= 9)
        return;
    const InvenDataManager* inven = InvenDataManager::Ins();
    // Counted again because rings may have been gained or spent since the window was filled;
    // OnClickOk relies on this value.
    rings_ = inven ? inven->inventroyItemCount(kRingItem) : 0;
    PopUpManager* popups = PopUpManager::Instance();
    if (rings_ <= 0) {
        if (popups)
            popups->Move_Go_Shop_Qustion(4);
        return;
    }
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    ShowOnly(kConfirm);
    GameObject* confirm = engine::kit::Child(gameObject(), kConfirm);
    if (popups)
        popups->PopupOpenEffect(gameObject(), 0.5f, confirm, engine::kit::Child(gameObject(), "BG"));
}

void UnitInfoPageCavalierCtr::OnClickOk(GameObject*) {
    // One request at a time, and only with a ring.
    if (rings_ <= 0 || requesting_ || !unit_)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // Set before the routine starts, so that a second tap while the reply is awaited returns
    // above. RequestPledge clears it on both of its outcomes.
    requesting_ = true;
    StartCoroutine(RequestPledge());
}

// Sends the pledge and waits for it, then reads the unit again from the unit list. A success
// updates the page behind and starts the presentation; anything else returns to the main panel.
engine::Routine UnitInfoPageCavalierCtr::RequestPledge() {
    SceneManager* sm = SceneManager::Ins();
    UnitDataManager* units = UnitDataManager::Ins();
    if (sm)
        sm->WaitSpr_On_Off(true, false);
    PlayBGM(921021);
    // The id is kept across the wait because the unit is looked up by it in the list afterwards.
    const int uid = unit_->unit_uid;
    if (units)
        co_await units->Unit_Cavalier(uid);
    engine::kit::Show(gameObject(), kConfirm, false);
    if (sm)
        sm->WaitSpr_On_Off(false, false);
    const p_unit* fresh = nullptr;
    // Success takes two things: the manager's result flag and the unit still being in the list.
    // The pointer leads into that list, so the unit is copied out before anything else can change
    // it.
    if (units && units->Get_Cavalier_Tue_False())
        for (const p_unit& u : units->p_Unit_List)
            if (u.unit_uid == uid)
                fresh = &u;
    if (!fresh) {
        // The request has said why, or told that no answer came and read the units again: the window
        // shows the unit and the rings as now held, pledged or not.
        co_await engine::NextFrame{};
        // The pledge music began before the answer was known, so the failure path has to change it
        // back.
        PlayBGM(921002);
        if (units)
            for (const p_unit& u : units->p_Unit_List)
                if (u.unit_uid == uid)
                    unit_ = u;
        if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene())
            page->UnitInfoUpdate(*unit_);
        RefreshCavalierInfo();
        ShowOnly(kMain);
        requesting_ = false;
        co_return;
    }
    unit_ = *fresh;
    const r_cavalier* row = detail_parts::TablesOr(tables).CavalierOfUnit(unit_->unit_id);
    // The page and its stat tab are updated before the presentation covers them, so they already
    // show the pledged unit when it closes.
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene()) {
        page->UnitInfoUpdate(*unit_);
        if (UnitInfoPageStatCtr* stat = page->statTab())
            stat->Init(&*unit_);
    }
    requesting_ = false;
    PF_CavalierResult_Ctr* presentation = Presentation();
    if (!row || !presentation) {
        // Without the pledge's row there is nothing to present: the window shows the pledged unit.
        RefreshCavalierInfo();
        ShowOnly(kMain);
        co_return;
    }
    TopInfo(false);
    ShowOnly(kResult);
    // The callback runs only while the window still exists, as the presentation may outlast it.
    presentation->SetUnitInfo(*unit_, *row, engine::kit::WhileAlive(this, [](UnitInfoPageCavalierCtr* me) {
        me->OnClickClose(nullptr);
    }));
}

void UnitInfoPageCavalierCtr::ShowPledgeCertificate() {
    if (!unit_ || unit_->cavalier == 0)
        return;
    GameObject* root = gameObject();
    ShowOnly(kCertificate);
    GameObject* certificate = engine::kit::Child(root, kCertificate);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(root, 0.5f, certificate, engine::kit::Child(root, "BG"));
    const UserDataManager* user = UserDataManager::Ins();
    engine::kit::SetLabel(certificate, "TextBg/UserName",
                          user && user->userData ? user->userData->player_nickName : "");
    engine::kit::SetLabel(certificate, "TextBg/CharName", unit_->name);
    if (GameObject* rare = engine::kit::Child(certificate, "TextBg/CharName/Rare")) {
        if (auto* sprite = rare->GetComponent<engine::UISprite>()) {
            // MakePixelPerfect takes the size of the sprite just set, so it has to follow the
            // name; the scale then brings the mark down to a quarter.
            sprite->SetSpriteName("Rare" + std::to_string(unit_->rare_type));
            sprite->MakePixelPerfect();
        }
        rare->transform()->SetLocalScale({0.25f, 0.25f, 0.25f});
    }
    const engine::DateTime& date = unit_->cavalier_date;
    // Numbers are written without leading zeros, and each is followed by its translated unit word.
    engine::kit::SetLabel(certificate, "TextBg/Date",
                          TextTranslator::GetText("CAVALIER_DATE") + " " + std::to_string(date.Year()) +
                              TextTranslator::GetText("COMMON_YEAR") + " " + std::to_string(date.Month()) +
                              TextTranslator::GetText("COMMON_MONTH") + " " + std::to_string(date.Day()) +
                              TextTranslator::GetText("COMMON_DAY"));
    GameObject* card = engine::kit::Child(certificate, "Character");
    auto* sprite = card ? card->GetComponent<engine::UISprite>() : nullptr;
    if (SceneManager* sm = SceneManager::Ins(); sm && sprite) {
        const bool linked = unit_->link >= 1;
        // Runs on the scene manager, so the loading does not depend on this window. A link of 1 or
        // more picks the linked card.
        sm->StartCoroutine(sm->LoadSpriteCard_C(linked ? 8 : 2, linked ? "Card_C_L" : "Card_C",
                                                std::to_string(unit_->origin_id), sprite));
    }
}

void UnitInfoPageCavalierCtr::OnClickReplay(GameObject*) {
    if (!unit_)
        return;
    PF_CavalierResult_Ctr* presentation = Presentation();
    if (!presentation)
        return;
    // The top bar and the music changed here are set back by OnClickResult when the replay is
    // tapped away.
    ShowOnly(kResult);
    TopInfo(false);
    PlayBGM(921021);
    presentation->ReplayCavalier(*unit_, engine::kit::WhileAlive(this, [](UnitInfoPageCavalierCtr* me) {
        me->OnClickClose(nullptr);
    }));
}

void UnitInfoPageCavalierCtr::OnClickClose(GameObject*) {
    BackOff("OnClickClose");
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    GameObject* root = gameObject();
    GameObject* shown = nullptr;
    // The presentation's panel is left out on purpose of this search: after it, nothing is found
    // and the window disappears at once, while the other panels get the closing effect.
    for (const char* name : {kMain, kConfirm, kCertificate})
        if (!shown && engine::kit::Shown(engine::kit::Child(root, name)))
            shown = engine::kit::Child(root, name);
    PopUpManager* popups = PopUpManager::Instance();
    if (!shown || !popups) {
        root->SetActive(false);
        return;
    }
    engine::Ref<GameObject> window(root);
    std::function<void()> hide = [window] {
        if (window)
            window->SetActive(false);
    };
    // The effect runs on the popup manager because its last step deactivates this window. The Ref
    // covers a window destroyed before that step.
    popups->StartCoroutine(popups->PopupCloseEffect(shown, std::move(hide)));
}
