/*
 * Plays a story script: Dialogue_On collects and orders the rows of one dialogue id, shows the
 * title card if there is one, runs PlayLine for each row and finishes with EndScript, which
 * reports the script as seen and calls the completion. Buttons, effects, typewriter and waits talk
 * to each other through lineState: a press writes TOUCH or SKIP, and the running routines notice
 * it at their next check. SKIP ends the whole script, so each routine that sees it returns without
 * going further. The flags holdLine and holdEnd keep a line or the script open for an effect,
 * while playing_, running_ and run_ keep two scripts from acting on the one shared panel.
 */
#include "world/dialogue/DialogueManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/dialogue/DialogueSpeaker.h"
#include "world/dialogue/DialogueText.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kOwner = "DialogueManager";
constexpr const char* kAutoKey = "AutoDialogue";
// Seconds between two typewriter units; a text of 40 units takes about 2 s.
constexpr float kTypeStep = 0.05f;
// Seconds for which auto mode keeps a finished line on screen. Time spent waiting for a voice is
// not counted.
constexpr float kAutoSeconds = 1.0f;
// Tutorial steps before this one send no seen report.
constexpr int kFirstReportedTutorial = 891002;

// One row of type 8 or 9 is enough to make the whole script hands-free.
bool HandsFree(const std::vector<r_dialogue>& script) {
    return std::any_of(script.begin(), script.end(),
                       [](const r_dialogue& r) { return r.type == 8 || r.type == 9; });
}

// These effects call applyBackground themselves, at a moment when the change is covered. PlayLine
// then leaves out its own cross-fade, which would show the new background too soon. An effect that
// begins or stops calling applyBackground has to be matched here.
bool ChangesScene(const r_dialogue& row) {
    for (int id : {row.effect_id1, row.effect_id2}) {
        switch (static_cast<DialogueEffect>(id)) {
            case DialogueEffect::Wake_Up:
            case DialogueEffect::NextPlace:
            case DialogueEffect::ChangeScene:
            case DialogueEffect::Fade_Out:
                return true;
            default:
                break;
        }
    }
    return false;
}

bool HasBarrier(const r_dialogue& row) {
    const int barrier = static_cast<int>(DialogueEffect::Barrier);
    return row.effect_id1 == barrier || row.effect_id2 == barrier;
}

// Only the first effect counts here, unlike HasBarrier, which looks at both.
bool IsNarration(const r_dialogue& row) {
    return row.effect_id1 == static_cast<int>(DialogueEffect::Black_Background);
}

}  // namespace

DialogueManager* DialogueManager::Ins() {
    return engine::Singleton<DialogueManager>::Ins("_DialogueManager");
}

void DialogueManager::Awake() {
    PF_Dialogue = nullptr;
}

// A plain search by id, so entries that occur twice in the list do no harm.
bool DialogueManager::Seen(int id) const {
    return std::any_of(p_dialougue_List.begin(), p_dialougue_List.end(),
                       [id](const p_dialogue& d) { return d.dialogue_id == id; });
}

// Read from the stored preferences on each call, so the mode outlives the script and the session.
// Without a stored value it is off.
bool DialogueManager::AutoOn() {
    return engine::PlayerPrefs::GetInt(kAutoKey, 0) != 0;
}

bool DialogueManager::AutoActive() const {
    return AutoOn();
}

DialogueCharacterCtr* DialogueManager::Slot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size())
        return nullptr;
    return slots_[static_cast<size_t>(index)].get();
}

// Returns at once; the script runs, or waits its turn, in its own coroutine.
void DialogueManager::Play(int id, std::function<void()> onEnd) {
    StartCoroutine(Dialogue_On(id, std::move(onEnd)));
}

// ---- the panel -----------------------------------------------------------------------------------------

void DialogueManager::BuildDialoguePanel() {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs)
        return;
    // The common prefabs are loaded on first need; if the template is still absent afterwards,
    // PF_Dialogue stays null and Dialogue_On takes its path without a panel.
    if (!prefabs->PF_Dialogue)
        prefabs->LoadCommonPrefab();
    if (!prefabs->PF_Dialogue) {
        engine::Debug::LogError(std::string(kOwner) + ": the dialogue panel template is missing");
        return;
    }
    SceneManager* scenes = SceneManager::Ins();
    engine::Transform* parent =
        scenes && scenes->sceneManagerRoot ? scenes->sceneManagerRoot->transform() : nullptr;
    GameObject* panel = engine::Instantiate(*prefabs->PF_Dialogue, parent);
    if (!panel)
        return;
    panel->transform()->SetLocalScale(Vector3(1, 1, 1));
    PF_Dialogue = panel;

    // The parts are found by their path in the template, so renaming a node there needs the same
    // change here.
    titlePanel_ = engine::kit::Widget<engine::UIPanel>(panel, "TitlePanel");
    titleLabel_ = engine::kit::Widget<engine::UILabel>(panel, "TitlePanel/Title/TitleLabel");
    chapterLabel_ = engine::kit::Widget<engine::UILabel>(panel, "TitlePanel/Title/ChpterLabel");
    beam_ = engine::kit::Child(panel, "TitlePanel/Title/TitleLabel/beam");
    skipButton_ = engine::kit::Child(panel, "Button_Panel/Button_Root/Skip_Button");
    autoButton_ = engine::kit::Child(panel, "Button_Panel/Button_Root/Auto_Button");
    nextButton_ = engine::kit::Child(panel, "Next_Button");
    messageBox_ = engine::kit::Child(panel, "MessageBox");
    messagePanel_ = engine::kit::Widget<engine::UIPanel>(panel, "MessageBox");
    messageBack_ = engine::kit::Widget<engine::UISprite>(panel, "MessageBox/Back_Spr");
    tellerLabel_ = engine::kit::Widget<engine::UILabel>(panel, "MessageBox/Teller_Label");
    contentLabel_ = engine::kit::Widget<engine::UILabel>(panel, "MessageBox/Content_Label");
    nextLabel_ = engine::kit::Child(panel, "MessageBox/NextLabel");
    backSprite_ = engine::kit::Widget<engine::UISprite>(panel, "Back_Spr");
    frontCover_ = engine::kit::Widget<engine::UITexture>(panel, "Front_Spr");
    blackSprite_ = engine::kit::Widget<engine::UISprite>(panel, "BlackSprite");
    video_ = engine::kit::Widget<engine::VideoPlayer>(panel, "Video");
    narrationLabel_ = engine::kit::Widget<engine::UILabel>(panel, "Label");
    effectRoot = engine::kit::Child(panel, "Effect");
    // Cleared first, so that building the panel again does not append to old slots. The order of
    // the names is the slot index given to PlayDialogue.
    slots_.clear();
    for (const char* name : {"Character1", "Character2", "Character3"})
        slots_.emplace_back(engine::kit::Widget<DialogueCharacterCtr>(panel, name));

    // Set replaces the handlers already on the button, so one press gives one call.
    if (auto* skip = skipButton_ ? skipButton_->GetComponent<engine::UIButton>() : nullptr) {
        engine::EventDelegate::Set(skip->onClick,
                                   engine::kit::Handler(this, &DialogueManager::Click_SkipButton));
    }
    if (auto* next = nextButton_ ? nextButton_->GetComponent<engine::UIButton>() : nullptr) {
        engine::EventDelegate::Set(next->onClick,
                                   engine::kit::Handler(this, &DialogueManager::Click_NextButton));
    }
    if (autoButton_) {
        if (autoButton_->transform()->childCount() > 0)
            autoMark_ = autoButton_->transform()->GetChild(0)->gameObject();
        engine::kit::Show(autoMark_.get(), false);
        if (auto* sprite = autoButton_->GetComponent<engine::UISprite>()) {
            sprite->SetSpriteName(AutoOn() ? "dialog_auto_on" : "dialog_auto");
        }
        if (auto* button = autoButton_->GetComponent<engine::UIButton>()) {
            engine::EventDelegate::Set(button->onClick,
                                       engine::kit::Handler(this, &DialogueManager::Click_AutoButton));
        }
    }
    if (std::shared_ptr<const FontAsset> font = prefabs->FontLoadByTranslation()) {
        if (tellerLabel_)
            tellerLabel_->SetFontName(font->path);
        if (contentLabel_)
            contentLabel_->SetFontName(font->path);
    }
    // Stays hidden until Dialogue_On has reset its alphas and position.
    panel->SetActive(false);
}

// Shows the background of currentRow, which PlayLine therefore sets first. Id 0 means no picture:
// the sprite borrows atlas and name from the black sprite.
void DialogueManager::ApplyBackground() {
    engine::UISprite* back = backSprite_.get();
    if (!back)
        return;
    const int id = currentRow.background_id;
    if (id != 0) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadSpriteBG(60, "DialogueBackground", std::to_string(id), back);
    } else if (engine::UISprite* black = blackSprite_.get()) {
        back->SetAtlas(black->atlas());
        back->SetSpriteName(black->spriteName());
    }
    lastBackgroundId_ = id;
    // Brings the sprite back to its natural size before that size is read below; otherwise the fit
    // would be computed from the stretched size of the last background.
    back->MakePixelPerfect();
    bool fitsWidth = false;
    SceneManager* scenes = SceneManager::Ins();
    if (GameObject* root = scenes ? scenes->sceneManagerRoot.get() : nullptr) {
        engine::UIRoot* uiRoot = root->GetComponent<engine::UIRoot>();
        if (!uiRoot)
            uiRoot = root->GetComponentInParent<engine::UIRoot>(true);
        fitsWidth = uiRoot && uiRoot->fitWidth;
    }
    const dialogue::FitSize size =
        dialogue::BackgroundFitSize(engine::UIRoot::screenWidth(), engine::UIRoot::screenHeight(), fitsWidth,
                                    back->width(), back->height());
    back->SetDimensions(size.width, size.height);
}

// Hides the change of picture behind the front cover, 0.2 s in and 0.2 s out. Going from 5 to 7
// takes 0.4 s; from 5 to 5 nothing happens.
engine::Routine DialogueManager::CrossFadeBackground(int backgroundId) {
    // Zero means the script has shown no picture yet, or a black one; the new background is then
    // set directly, without the cover.
    if (lastBackgroundId_ == 0) {
        ApplyBackground();
        co_return;
    }
    if (lastBackgroundId_ == backgroundId)
        co_return;
    engine::Ref<engine::UITexture> cover = frontCover_;
    if (cover) {
        engine::TweenPtr in = engine::DOFade(cover.get(), 1.0f, 0.2f);
        co_await in->WaitForCompletion();
    }
    ApplyBackground();
    if (cover) {
        engine::TweenPtr out = engine::DOFade(cover.get(), 0.0f, 0.2f);
        co_await out->WaitForCompletion();
    }
}

void DialogueManager::ShowBars(bool shown) {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    engine::kit::Show(scenes->topInfo_Moonkindle.get(), shown);
    engine::kit::Show(scenes->quickMoveSetPanel.get(), shown);
}

void DialogueManager::SetButtonsShown(bool skipAndAuto, bool next) {
    engine::kit::Show(skipButton_.get(), skipAndAuto);
    engine::kit::Show(autoButton_.get(), skipAndAuto);
    engine::kit::Show(nextButton_.get(), next);
}

void DialogueManager::StopVoice() {
    SoundManager* sound = SoundManager::Instance();
    GameObject* voices = sound ? sound->goVoice() : nullptr;
    if (!voices)
        return;
    engine::Transform* t = voices->transform();
    // Detaching lowers childCount at once, whenever the destruction itself takes place. The loop
    // ends by that count, and VoicePlaying reads the same one.
    while (t->childCount() > 0) {
        engine::Transform* child = t->GetChild(0);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

// A voice counts as playing for as long as its object hangs under the voice node.
bool DialogueManager::VoicePlaying() const {
    SoundManager* sound = SoundManager::Instance();
    GameObject* voices = sound ? sound->goVoice() : nullptr;
    return voices && voices->transform()->childCount() > 0;
}

// Takes down the panel that EndScript leaves standing, and puts the message box, narration label
// and black sprite back to their starting state.
void DialogueManager::DialogueEnd() {
    GameObject* panel = PF_Dialogue.get();
    if (!panel)
        return;
    panel->SetActive(false);
    engine::kit::Show(messageBox_.get(), true);
    if (narrationLabel_)
        engine::kit::Show(narrationLabel_->gameObject(), false);
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), false);
    RejectAllFigures();
}

void DialogueManager::RejectAllFigures() {
    for (auto& slot : slots_) {
        if (slot)
            slot->RejectSpineModel();
    }
}

// ---- the controls --------------------------------------------------------------------------------------

void DialogueManager::EndControls() {
    // The panel stays up for the caller; its controls must not act on a script that is over (a late
    // press would mark the next script skipped before it has begun). A chained script shows them again.
    playing_ = false;
    SetButtonsShown(false, false);
}

// Ends the whole script, not just the line. The two holds are released because WaitForLineEnd and
// EndScript would otherwise go on waiting for an effect.
void DialogueManager::Click_SkipButton(GameObject* button) {
    if (!playing_)
        return;
    EffectManager::Click(button);
    StopVoice();
    lineState = DialogueLineState::SKIP;
    holdLine = false;
    holdEnd = false;
    // Killed with completion, so the tween reaches its end values and the routine awaiting it can
    // go on. lineState is already SKIP by then, which is what that routine finds.
    if (effectTween) {
        effectTween->Kill(true);
    }
}

// The first press while text is being typed completes it, the next one leaves the line: TypeText
// turns the first TOUCH into WAIT, and WaitForLineEnd ends on the second. In other states, such as
// during effects, a press is ignored.
void DialogueManager::Click_NextButton(GameObject* button) {
    if (!playing_)
        return;
    if (lineState != DialogueLineState::WRITING_CONTENT && lineState != DialogueLineState::WAIT)
        return;
    // The title card is still fading out; a press meant for it should not complete the first line.
    if (titlePanel_ && titlePanel_->alpha() > 0)
        return;
    if (lineState == DialogueLineState::WAIT)
        EffectManager::Click(button);
    lineState = DialogueLineState::TOUCH;
}

void DialogueManager::Click_AutoButton(GameObject* button) {
    if (!playing_)
        return;
    EffectManager::Click(button);
    engine::UISprite* sprite = autoButton_ ? autoButton_->GetComponent<engine::UISprite>() : nullptr;
    if (!AutoActive()) {
        if (sprite)
            sprite->SetSpriteName("dialog_auto_on");
        engine::PlayerPrefs::SetInt(kAutoKey, 1);
        // Acts as a press too, so a line that is already waiting moves on at once instead of
        // standing until the player touches it.
        lineState = DialogueLineState::TOUCH;
        engine::kit::Show(autoMark_.get(), true);
    } else {
        if (sprite)
            sprite->SetSpriteName("dialog_auto");
        engine::PlayerPrefs::SetInt(kAutoKey, 0);
        engine::kit::Show(autoMark_.get(), false);
    }
}

// ---- the run -------------------------------------------------------------------------------------------

engine::Routine DialogueManager::Dialogue_On(int id, std::function<void()> onEnd) {
    // One script at a time: a script asked for while another plays waits until that one has ended
    // (its completion called). A script its completion chains starts at once, before any that waits.
    // A script whose routine was stopped (its owner destroyed) holds nothing up.
    auto busy = [this] { return playing_ && !running_.expired(); };
    // A loop, because several scripts may be waiting: the first to wake sets playing_ again, and
    // the others have to go on waiting.
    while (busy()) {
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitWhile untilFree(busy);
        co_await untilFree;
    }
    // Owned by this routine's frame and watched through running_. If the routine is destroyed
    // midway, playing_ stays true but running_ expires, and busy() gives the panel free.
    auto alive = std::make_shared<int>(0);
    running_ = alive;
    // Each script gets a new number; this routine and EndEffect compare theirs with run_ to find
    // out that a later script owns the panel.
    const int run = ++run_;
    // Clears a SKIP left by the last script, which would end this one before its first line.
    lineState = DialogueLineState::NONE;
    playing_ = true;
    if (!PF_Dialogue)
        BuildDialoguePanel();
    engine::kit::Show(messageBox_.get(), true);
    if (narrationLabel_)
        engine::kit::Show(narrationLabel_->gameObject(), false);
    if (blackSprite_)
        engine::kit::Show(blackSprite_->gameObject(), false);
    ShowBars(false);

    std::vector<r_dialogue> script;
    if (InitGameManager* master = InitGameManager::Ins()) {
        for (const r_dialogue& row : master->data_r_dialogue) {
            if (row.dialogue_id == id)
                script.push_back(row);
        }
    }
    // Stable, so rows with the same order number keep their order in the master table.
    std::stable_sort(script.begin(), script.end(), [](const r_dialogue& a, const r_dialogue& b) {
        return a.order_number < b.order_number;
    });
    dialogueId = id;
    onDialogueEnd = std::move(onEnd);

    // A hands-free script switches auto mode on, and it stays on after the script.
    if (HandsFree(script)) {
        engine::PlayerPrefs::SetInt(kAutoKey, 1);
        SetButtonsShown(false, false);
    } else {
        SetButtonsShown(true, true);
    }
    // The mark tells this script's mode from its start, not what the last script left.
    engine::kit::Show(autoMark_.get(), AutoOn());
    GameObject* panel = PF_Dialogue.get();
    if (panel) {
        panel->transform()->SetLocalPosition(Vector3(0, 0, 0));
        panel->SetActive(true);
    }
    // Title and message box both start invisible. RunTitleCard raises the first if the script has
    // a card, and the message box follows after that.
    if (titlePanel_)
        titlePanel_->SetAlpha(0);
    if (messagePanel_)
        messagePanel_->SetAlpha(0);

    // With nothing to play, the script still counts as seen and still completes, so a caller
    // waiting for onEnd is not left hanging. The bars come back here, except in the battle scene.
    if (script.empty() || !panel) {
        if (!panel)
            engine::Debug::LogError(std::string(kOwner) + ": no panel for dialogue " + std::to_string(id));
        BattleDataManager* battle = BattleDataManager::Ins();
        if (!(battle && battle->s_Type == BattleDataManager::StoryType::CHARACTER))
            co_await Dialogue_ViewWirte(id);
        SceneManager* scenes = SceneManager::Ins();
        if (!scenes || scenes->s_currentScene != SceneManager::S_BATTLE_SCENE)
            ShowBars(true);
        EndControls();
        // Called through a copy, because the completion may start another script, which assigns
        // onDialogueEnd while this function is still running. EndControls comes first so that the
        // new script does not find the panel busy.
        if (std::function<void()> done = onDialogueEnd)
            done();
        co_return;
    }

    const r_dialogue first = script.front();
    if (first.type == 1 || first.type == 2)
        co_await RunTitleCard(first);

    if (messagePanel_)
        messagePanel_->SetAlpha(1);
    if (messageBox_)
        messageBox_->transform()->SetLocalScale(Vector3(1, 1, 1));
    // Makes CrossFadeBackground set the first picture directly instead of fading over from the
    // previous script's.
    lastBackgroundId_ = 0;
    scriptFinished = false;
    SceneManager* scenes = SceneManager::Ins();
    // Outside the story book, the opening starts without skip and auto; PlayLine shows both again
    // when the first line's effects are over.
    if (first.dialogue_id == kOpeningDialogueId && !(scenes && scenes->s_currentScene == "StoryBookScene")) {
        engine::kit::Show(skipButton_.get(), false);
        engine::kit::Show(autoButton_.get(), false);
    }

    for (size_t index = 0;; ++index) {
        if (index >= script.size() || lineState == DialogueLineState::SKIP)
            break;
        co_await PlayLine(script, index);
        if (run != run_)
            co_return;  // a chained script has taken over
        if (lineState == DialogueLineState::SKIP)
            break;
        // Each line begins in NONE, where Click_NextButton ignores presses until the text is being
        // written.
        lineState = DialogueLineState::NONE;
    }
    // Has to come before EndScript: EndEffect waits for this flag, and EndScript waits for
    // EndEffect to clear holdEnd. The other way round, both would wait forever.
    scriptFinished = true;
    co_await EndScript();
}

// Shows title and chapter for 2 s in all, 0.3 and then 1.7. The card is left standing; the first
// PlayLine fades it out in 0.2 s.
engine::Routine DialogueManager::RunTitleCard(const r_dialogue& first) {
    auto [title, chapter] = dialogue::TitleCardTexts(first.type, first.title);
    if (titleLabel_)
        titleLabel_->SetText(title);
    if (chapterLabel_)
        chapterLabel_->SetText(chapter);
    if (titlePanel_)
        titlePanel_->SetAlpha(1);
    if (engine::UILabel* label = titleLabel_.get()) {
        label->SetAlpha(0);
        engine::DOFade(label, 1.0f, 0.5f)->SetDelay(0.3f);
    }
    if (engine::UILabel* label = chapterLabel_.get()) {
        label->SetAlpha(0);
        engine::Transform* t = label->transform();
        // The resting place is read before the label is lowered, and the tween returns to it: a
        // label at 40 starts at 15 and is back at 40 after 1.1 s, well before the card ends.
        const Vector3 place = t->localPosition();
        t->SetLocalPosition(Vector3(place.x, place.y - 25, place.z));
        engine::DOLocalMoveY(t, place.y, 0.5f)->SetDelay(0.6f);
        engine::DOFade(label, 1.0f, 0.5f)->SetDelay(0.6f);
    }
    co_await engine::WaitForSeconds(0.3f);
    if (beam_) {
        if (auto* particles = beam_->GetComponent<engine::ParticleSystem>())
            particles->Play(true);
    }
    co_await engine::WaitForSeconds(1.7f);
}

// Plays one row in fixed order: background, first and second effect, figures, text, wait,
// clean-up. On SKIP it returns early without EndLine; EndScript then hides what the effects have
// shown.
engine::Routine DialogueManager::PlayLine(const std::vector<r_dialogue>& script, size_t index) {
    const r_dialogue row = script[index];
    // ApplyBackground and CompleteLineText read the row from this member, so it has to be set
    // before either can run.
    currentRow = row;
    GameObject* panel = PF_Dialogue.get();
    engine::UISprite* dim = engine::kit::Widget<engine::UISprite>(panel, "Black_Spr");
    if (dim)
        dim->SetSpriteName("blackAlpha_1");
    if (row.background_id == kVideoBackground && video_) {
        engine::kit::Show(video_->gameObject(), true);
        // The video is drawn for the top GUI layer, over the scene and under the message box.
        SceneManager* scenes = SceneManager::Ins();
        GameObject* topCamera = scenes ? scenes->CAMERA_TOP_GUI.get() : nullptr;
        video_->SetTargetCamera(topCamera ? topCamera->GetComponent<engine::Camera>() : nullptr);
        video_->Play();
        if (dim)
            dim->SetSpriteName("blackAlpha_21");
    }
    // This one dialogue is drawn without the dimming sprite and with its message panel raised to
    // 375. The other branch sets both back, since the same panel serves later scripts.
    if (row.dialogue_id == dialogue::kFrontDialogueId) {
        if (dim)
            engine::kit::Show(dim->gameObject(), false);
        if (messagePanel_)
            messagePanel_->sortingOrder = 375;
    } else {
        if (dim)
            engine::kit::Show(dim->gameObject(), true);
        if (messagePanel_)
            messagePanel_->sortingOrder = 10;
    }
    // Started on the sound manager, so the music neither holds up the line nor ends with this
    // routine.
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(row.bgm_id));
    // The label has to hold the text before the first effect starts, because Narration copies it
    // from there. The normal message box is hidden for such a line.
    if (IsNarration(row)) {
        engine::kit::Show(messageBox_.get(), false);
        if (narrationLabel_)
            narrationLabel_->SetText(dialogue::ShowLineBreaks(row.dialogue_content));
    }
    applyBackground = [this] { ApplyBackground(); };
    if (!ChangesScene(row))
        co_await CrossFadeBackground(row.background_id);

    // Figure tweens still running from the previous line are finished before the slots get new
    // work.
    for (auto& slot : slots_) {
        if (slot)
            slot->AniamtionTweenAllKill();
    }
    if (titlePanel_)
        engine::DOFade(titlePanel_.get(), 0.0f, 0.2f);
    engine::kit::Show(autoMark_.get(), AutoActive());
    engine::kit::Show(nextLabel_.get(), false);
    EmptyTexts();
    // Emptied before the effects run, as they fill it for this line's EndLine.
    effectHideList.clear();

    SoundManager* sound = SoundManager::Instance();
    // The first sound starts together with the first effect, and its length tells Narration how
    // long to keep the text. The second sound starts only when the first effect has let go.
    effectSoundLength = sound && row.effect_sound1 != 0 ? sound->PlaySFX_TimeReturn(row.effect_sound1) : 0.0f;
    co_await CoPlayEffect(row.effect_id1);
    if (sound && row.effect_sound2 != 0)
        sound->StartCoroutine(sound->PlaySFX(row.effect_sound2, 1.0f));
    co_await CoPlayEffect(row.effect_id2);

    engine::kit::Show(skipButton_.get(), true);
    engine::kit::Show(autoButton_.get(), true);
    if (lineState == DialogueLineState::SKIP)
        co_return;
    MessageBoxAnchorsEveryFrame(true);
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (DialogueCharacterCtr* slot = slots_[static_cast<size_t>(i)].get())
            slot->PlayDialogue(i, row);
    }
    // A slot that is absent counts as finished, so it cannot block the line.
    engine::WaitUntil figuresDone([this] {
        return std::all_of(slots_.begin(), slots_.end(), [](const auto& s) { return !s || s->isEffectEnd; });
    });
    co_await figuresDone;
    if (lineState == DialogueLineState::SKIP)
        co_return;

    // A line without text, or one whose narration has already run its time, is treated as touched,
    // so WaitForLineEnd needs no press.
    if (row.dialogue_content.empty() || lineState == DialogueLineState::NEXT) {
        lineState = DialogueLineState::TOUCH;
    } else if (IsNarration(row)) {
        lineState = DialogueLineState::WAIT;
        engine::kit::Show(nextLabel_.get(), true);
    } else {
        lineState = DialogueLineState::WRITING_CONTENT;
        if (tellerLabel_)
            tellerLabel_->SetText(row.teller);
        co_await TypeText(row.dialogue_content);
        if (lineState == DialogueLineState::SKIP)
            co_return;
    }

    // The text is complete here, so the speakers stop talking while the line waits.
    for (auto& slot : slots_) {
        if (slot)
            slot->StopSpeechAnimation();
    }
    co_await WaitForLineEnd(row);
    EndLine(script, index);
}

// Adds one unit every 0.05 s and looks at lineState before each, so a press takes effect with the
// next unit. Unless skipped, it ends in WAIT with the next mark shown.
engine::Routine DialogueManager::TypeText(const std::string& text) {
    std::string shown;
    for (const std::string& unit : dialogue::TypewriterUnits(text)) {
        if (lineState == DialogueLineState::SKIP)
            co_return;
        if (lineState == DialogueLineState::TOUCH) {
            CompleteLineText();
            co_return;
        }
        shown += unit;
        if (contentLabel_)
            contentLabel_->SetText(dialogue::ShowLineBreaks(shown));
        co_await engine::WaitForSeconds(kTypeStep);
    }
    // Checked once more after the loop, because a press may fall into the pause after the last
    // unit.
    if (lineState == DialogueLineState::SKIP)
        co_return;
    if (lineState == DialogueLineState::TOUCH) {
        CompleteLineText();
        co_return;
    }
    lineState = DialogueLineState::WAIT;
    engine::kit::Show(nextLabel_.get(), true);
}

// Takes the full text from currentRow and moves to WAIT, so the press that completed the text does
// not also end the line.
void DialogueManager::CompleteLineText() {
    if (contentLabel_)
        contentLabel_->SetText(dialogue::ShowLineBreaks(currentRow.dialogue_content));
    lineState = DialogueLineState::WAIT;
    engine::kit::Show(nextLabel_.get(), true);
}

// In auto mode the line ends by itself after the voice and 1 s; otherwise it stays in WAIT until a
// press. If auto is switched off midway, the first loop ends and the second takes over the
// waiting.
engine::Routine DialogueManager::WaitForLineEnd(const r_dialogue& row) {
    float autoTimer = 0;
    while (lineState != DialogueLineState::SKIP && AutoActive()) {
        autoTimer += engine::Time::deltaTime();
        if (lineState == DialogueLineState::TOUCH)
            break;
        // A narration has already had its time in the effect, so auto mode adds none.
        if (IsNarration(row) || autoTimer >= kAutoSeconds) {
            lineState = DialogueLineState::TOUCH;
            break;
        }
        // The timer stands still here: a voice of 3 s is heard to its end and about 1 s follows,
        // rather than the line being cut off after the first second.
        while (VoicePlaying() && lineState != DialogueLineState::SKIP)
            co_yield nullptr;
        co_yield nullptr;
    }
    // Also holds a touched line while an effect still has holdLine set. A skip gets through, as it
    // changes the state and clears the flag.
    while (lineState == DialogueLineState::WAIT || holdLine)
        co_yield nullptr;
}

// Clears up after a line, but leaves a narration or barrier standing when the next line has the
// same, so that it does not vanish in between. With rows barrier, barrier, plain, the first keeps
// it and the second hides it.
void DialogueManager::EndLine(const std::vector<r_dialogue>& script, size_t index) {
    StopVoice();
    const r_dialogue& row = script[index];
    // Null after the last row. A narration or barrier then stays up until EndScript hides it.
    const r_dialogue* next = index + 1 < script.size() ? &script[index + 1] : nullptr;
    bool stays = false;
    if (IsNarration(row))
        stays = stays || !next || IsNarration(*next);
    if (HasBarrier(row))
        stays = stays || !next || HasBarrier(*next);
    if (!stays)
        engine::kit::Show(currentEffect.get(), false);
    for (auto& go : effectHideList)
        engine::kit::Show(go.get(), false);
}

// Hides without exceptions, which catches what EndLine kept on the last line and what a skipped
// line never cleared up.
void DialogueManager::HideEffectObjects() {
    engine::kit::Show(currentEffect.get(), false);
    for (auto& go : effectHideList)
        engine::kit::Show(go.get(), false);
}

// Lets a closing effect finish, then stops effects, reports, clears the stage and calls the
// completion. The panel itself stays visible; DialogueEnd takes it down.
engine::Routine DialogueManager::EndScript() {
    engine::WaitWhile ending([this] { return holdEnd; });
    co_await ending;
    // Routines are stopped before their objects are hidden, so none can show something again
    // afterwards.
    StopDetachedEffects();
    HideEffectObjects();
    if (effectTween && !effectTween->IsDone())
        effectTween->Complete();
    BattleDataManager* battle = BattleDataManager::Ins();
    const bool character = battle && battle->s_Type == BattleDataManager::StoryType::CHARACTER;
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // Without user data the step counts as 0, and the report is sent. Step 891001 sends none,
    // 891002 does.
    const int tutorial = users && users->userData ? users->userData->tutorial : 0;
    // 0 is a player with no tutorial step left: past the tutorial, so the report goes out.
    const bool inEarlyTutorial = tutorial != 0 && tutorial < kFirstReportedTutorial;
    if (!character && !inEarlyTutorial)
        co_await Dialogue_ViewWirte(dialogueId);
    if (video_) {
        video_->Stop();
        engine::kit::Show(video_->gameObject(), false);
    }
    RejectAllFigures();
    // There is no wait between this and done(), so a script chained by the completion claims the
    // panel before one that is waiting for its turn can.
    EndControls();
    // A copy, since a chained script replaces onDialogueEnd during the call.
    if (std::function<void()> done = onDialogueEnd) {
        done();
        co_await engine::WaitForSeconds(0.2f);
    }
}

void DialogueManager::EmptyTexts() {
    if (tellerLabel_)
        tellerLabel_->SetText("");
    if (contentLabel_)
        contentLabel_->SetText("");
}

// While the camera or the box is moving, the back sprite has to recompute its anchors each frame
// to keep up; with OnEnable it does so only when it is enabled.
void DialogueManager::MessageBoxAnchorsEveryFrame(bool everyFrame) {
    if (engine::UISprite* back = messageBack_.get()) {
        back->updateAnchors =
            everyFrame ? engine::UIRect::AnchorUpdate::OnUpdate : engine::UIRect::AnchorUpdate::OnEnable;
    }
}

// ---- the seen report -----------------------------------------------------------------------------------

ServerCall DialogueManager::Dialogue_ViewWirteCall(int id) {
    // The form carries the player's uid as id and the dialogue as di; the two are easily confused.
    ServerCall call(kOwner, kSeenPath);
    call.form["id"] = UserDataManager::CurrentPlayerUid();
    call.form["di"] = id;
    // The reply carries only the seen rows; no result code is read.
    call.result = ResultForm::None();
    // The reply may arrive after the manager has been destroyed, in which case it is dropped. Its
    // rows are appended without a check for duplicates, which Seen tolerates.
    call.copy = engine::kit::WhileAlive(this, [](DialogueManager* manager, nlohmann::json& reply) {
        std::vector<p_dialogue> seen = rows::ReadList<p_dialogue>(rows::List(reply, "Data1"), "p_dialogue");
        manager->p_dialougue_List.insert(manager->p_dialougue_List.end(), seen.begin(), seen.end());
    });
    return call;
}

// Callers await this, so the script's completion runs after the server call has ended.
engine::Routine DialogueManager::Dialogue_ViewWirte(int id) {
    co_await RunServerCall(Dialogue_ViewWirteCall(id));
}
