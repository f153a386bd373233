/*
 * Plays the scenes that open and close a battle: the wave banner, the boss warning, the dungeon
 * boss's portrait and entrance, the arena versus screen and the defeat sign. Each scene is a
 * coroutine that finds its parts by path under this object, starts tweens on them and waits for
 * times matched to those tweens. They share one overlay panel, whose alpha shows or hides the
 * scene, and one rest pose, which ResetCutScene restores and many tweens start from. The openings
 * report through onGameStart, the two boss ones also through onBossOpeningDone. ArenaSetting fills
 * the versus screen before ArenaStart animates it.
 */
#include "battle/presentation/BattleStartAndEndCutScene.h"

#include <algorithm>
#include <iterator>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundIds.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

using engine::Vector3;

namespace {

// The effect runs as a coroutine on the owner. Without a sound manager nothing happens, so the
// scenes also play silent.
void PlaySfx(engine::Component* owner, int id) {
    if (SoundManager* s = SoundManager::Instance())
        owner->StartCoroutine(s->PlaySFX(id, 1.0f));
}

void Music(engine::Component* owner, int id) {
    if (SoundManager* s = SoundManager::Instance())
        owner->StartCoroutine(s->PlayBGM(id));
}

}  // namespace

// Makes sure overlay_ exists before a scene plays: the coroutines below use it without a null
// check, so a panel is added when the template has none. The reset then hides everything until a
// scene shows its own part.
void BattleStartAndEndCutScene::Awake() {
    overlay_ = GetComponent<engine::UIPanel>();
    if (!overlay_)
        overlay_ = gameObject()->AddComponent<engine::UIPanel>();
    ResetCutScene();
}

engine::GameObject* BattleStartAndEndCutScene::part(std::string_view path) const {
    return engine::kit::Child(gameObject(), path);
}

// The callback is optional and is kept after the call, so each opening that plays raises it again.
void BattleStartAndEndCutScene::RaiseGameStart() {
    if (onGameStart)
        onGameStart();
}

// Handles to the parts that ResetCutScene puts back. They are Refs and are tested on each use, so
// a part that the template lacks, or that is destroyed later, is skipped.
struct BattleStartAndEndCutScene::RestParts {
    // Pairs an object, for its transform, with its widget, for its alpha; either may be null.
    struct Part {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::UIWidget> widget;
    };
    std::vector<engine::Ref<engine::GameObject>> hidden;
    std::vector<engine::Ref<engine::UIWidget>> faded;
    Part inCircle, outCircle, battleTitle, waveNumber;
    engine::Ref<engine::UIPanel> bossPanel;
    engine::Ref<engine::GameObject> bossLine, bossTitle, bossDeco;
    Part bossDanger;
    engine::Ref<engine::GameObject> dungeonLine, dungeonTitle;
    Part dungeonDanger;
    engine::Ref<engine::UIWidget> dungeonEcho;
};

// Defined here because rest_ owns a RestParts, which is a complete type only in this file; code
// that merely includes the header could not delete it.
BattleStartAndEndCutScene::BattleStartAndEndCutScene() = default;
BattleStartAndEndCutScene::~BattleStartAndEndCutScene() = default;

// Looks the parts up on the first call and returns the same set afterwards, so a part added or
// replaced under these paths later is not picked up.
const BattleStartAndEndCutScene::RestParts& BattleStartAndEndCutScene::Rest() {
    if (rest_)
        return *rest_;
    rest_ = std::make_unique<RestParts>();
    RestParts& r = *rest_;
    auto with = [this](std::string_view path) {
        engine::GameObject* go = engine::kit::Child(gameObject(), path);
        return RestParts::Part{go, go ? go->GetComponent<engine::UIWidget>() : nullptr};
    };
    // Boss/warning is listed besides its parent Boss because BossBattleStartPlay shows it later
    // than the rest; left on, it would appear together with Boss.
    static constexpr const char* kHidden[] = {"Victory",    "Defeat",      "BattleWave", "Boss",
                                              "ArenaStart", "DungeonBoss", "Shout",      "Boss/warning"};
    static constexpr const char* kFaded[] = {"BattleWave/Bg", "BattleWave/Deco", "BattleWave/Center",
                                             "DungeonBoss/AimDeco", "DungeonBoss/BossImg"};
    r.hidden.reserve(std::size(kHidden));
    for (const char* p : kHidden)
        r.hidden.emplace_back(engine::kit::Child(gameObject(), p));
    r.faded.reserve(std::size(kFaded));
    for (const char* p : kFaded)
        r.faded.emplace_back(engine::kit::Widget<engine::UIWidget>(gameObject(), p));
    r.inCircle = with("BattleWave/InCir");
    r.outCircle = with("BattleWave/OutCir");
    r.battleTitle = with("BattleWave/Battle");
    r.waveNumber = with("BattleWave/WaveNum");
    if (engine::GameObject* boss = engine::kit::Child(gameObject(), "Boss"))
        r.bossPanel = boss->GetComponent<engine::UIPanel>();
    r.bossLine = engine::kit::Child(gameObject(), "Boss/Line");
    r.bossTitle = engine::kit::Child(gameObject(), "Boss/Label");
    r.bossDeco = engine::kit::Child(gameObject(), "Boss/Bg_deco");
    r.bossDanger = with("Boss/Danger");
    r.dungeonLine = engine::kit::Child(gameObject(), "DungeonBoss/Line");
    r.dungeonTitle = engine::kit::Child(gameObject(), "DungeonBoss/Label");
    r.dungeonDanger = with("DungeonBoss/Danger");
    // The echo is the portrait's first child, found by position and not by name, so the order of
    // children in the template matters.
    if (auto* img = engine::kit::Child(gameObject(), "DungeonBoss/BossImg");
        img && img->transform()->childCount() > 0)
        r.dungeonEcho = img->transform()->GetChild(0)->GetComponent<engine::UIWidget>();
    return r;
}

// Puts the parts where their animations begin, not where they end: circles turned, titles shifted,
// lines squashed flat. Scenes that move a part from where it stands rely on this, so a number
// changed here also changes the path of a tween.
void BattleStartAndEndCutScene::ResetCutScene() {
    const RestParts& r = Rest();
    if (overlay_)
        overlay_->SetAlpha(0);
    for (const auto& p : r.hidden)
        if (engine::GameObject* go = p.get())
            go->SetActive(false);
    for (const auto& p : r.faded)
        if (engine::UIWidget* w = p.get())
            w->SetAlpha(0);
    if (engine::GameObject* in = r.inCircle.object.get()) {
        in->transform()->SetLocalEulerAngles({0, 0, 30});
        if (engine::UIWidget* w = r.inCircle.widget.get())
            w->SetAlpha(0);
    }
    if (engine::GameObject* out = r.outCircle.object.get()) {
        out->transform()->SetLocalEulerAngles({0, 0, -30});
        if (engine::UIWidget* w = r.outCircle.widget.get())
            w->SetAlpha(0);
    }
    if (engine::GameObject* b = r.battleTitle.object.get()) {
        b->transform()->SetLocalPosition({-200, 70, 0});
        if (engine::UIWidget* w = r.battleTitle.widget.get())
            w->SetAlpha(0);
    }
    if (engine::GameObject* n = r.waveNumber.object.get()) {
        n->transform()->SetLocalPosition({200, -60, 0});
        if (engine::UIWidget* w = r.waveNumber.widget.get())
            w->SetAlpha(0);
    }
    if (engine::UIPanel* p = r.bossPanel.get())
        p->SetAlpha(0);
    // BossBattleStartPlay adds 450 to this x, so the line travels from -550 to -100.
    if (engine::GameObject* line = r.bossLine.get()) {
        line->transform()->SetLocalPosition({-550, 25, 0});
        line->transform()->SetLocalScale({0.9f, 0, 0});
    }
    if (engine::GameObject* title = r.bossTitle.get()) {
        title->transform()->SetLocalScale({0.9f, 0, 0});
        title->transform()->SetLocalPosition({0, 30, 0});
    }
    if (engine::GameObject* deco = r.bossDeco.get())
        deco->transform()->SetLocalScale({0, 0, 0});
    if (engine::GameObject* danger = r.bossDanger.object.get()) {
        danger->transform()->SetLocalScale({0, 0, 0});
        if (engine::UIWidget* w = r.bossDanger.widget.get())
            w->SetAlpha(0);
    }
    // The line's slide loops without end, so it is killed before the position is set; a live tween
    // would move the line away again on its next update.
    if (engine::GameObject* line = r.dungeonLine.get()) {
        engine::DOKill(line->transform());
        line->transform()->SetLocalPosition({-200, -525, 0});
    }
    if (engine::GameObject* title = r.dungeonTitle.get())
        title->transform()->SetLocalScale({1, 0, 0});
    // The pulse of 10 passes of 0.5 s outlasts the waits of DungeonBossAppear's portrait part and
    // can still be live here. It is killed before the alpha is written, or it would overwrite the
    // 0.
    if (engine::GameObject* danger = r.dungeonDanger.object.get()) {
        engine::DOKill(danger);
        if (engine::UIWidget* w = r.dungeonDanger.widget.get()) {
            engine::Tweens::Kill(w);
            w->SetAlpha(0);
        }
    }
    if (engine::UIWidget* echo = r.dungeonEcho.get())
        echo->SetAlpha(0.5f);
}

// Starts the tweens of one banner step and returns at once; BattleStartPlayN does the waiting. A
// step other than 0, 1 or 2 counts as the last one.
void BattleStartAndEndCutScene::StageWaveBanner(int step) {
    switch (step) {
        case 0:
            engine::kit::FadeWidget(engine::kit::Child(gameObject(), "BattleWave/Bg"), 0.7f, 0.4f);
            break;
        case 1:
            engine::kit::FadeWidget(engine::kit::Child(gameObject(), "BattleWave/Deco"), 1, 0.4f);
            break;
        case 2:
            engine::kit::FadeWidget(engine::kit::Child(gameObject(), "BattleWave/Center"), 1, 0.3f);
            engine::kit::FadeWidget(engine::kit::Child(gameObject(), "BattleWave/InCir"), 1, 0.2f);
            engine::kit::FadeWidget(engine::kit::Child(gameObject(), "BattleWave/OutCir"), 1, 0.2f);
            // The circles swing in opposite directions, overshoot and settle. The inner one goes
            // from the 30 degrees of the reset to -3, then 1, then 0; the outer one mirrors it
            // from -30 to 3, -1 and 0. That takes 0.45 s against a step wait of 0.3 s, so the turn
            // ends during the last step.
            for (auto [path, sign] :
                 {std::pair{"BattleWave/InCir", 1.0f}, std::pair{"BattleWave/OutCir", -1.0f}}) {
                engine::GameObject* c = engine::kit::Child(gameObject(), path);
                if (!c)
                    continue;
                auto seq = engine::Tweens::NewSequence();
                seq->Append(engine::DOLocalRotate(c->transform(), {0, 0, -3 * sign}, 0.3f));
                seq->Append(engine::DOLocalRotate(c->transform(), {0, 0, 1 * sign}, 0.1f));
                seq->Append(engine::DOLocalRotate(c->transform(), {0, 0, 0}, 0.05f));
            }
            break;
        default:
            // The title comes from x -200 and the number from 200; both pass 0 slightly and spring
            // back to it.
            for (const char* p : {"BattleWave/Battle", "BattleWave/WaveNum"}) {
                engine::kit::FadeWidget(engine::kit::Child(gameObject(), p), 1, 0.2f);
                if (auto* g = engine::kit::Child(gameObject(), p))
                    engine::DOLocalMoveX(g->transform(), 0, 0.2f)->SetEase(engine::Ease::OutBack);
            }
            break;
    }
}

engine::Routine BattleStartAndEndCutScene::BattleStartPlayN(int /*wave*/) {
    // Unshown, the banner keeps only its steps' times: the reset at the game's start puts every part
    // where its moves would have left it.
    const bool shown = BattleShown();
    engine::kit::Show(gameObject(), "BattleWave", true);
    overlay_->SetAlpha(1);
    // The steps start at 0, 0.2, 0.4 and 0.7 s and the fade at 1.2 s, so the game start is raised
    // after about 1.5 s, shown or not.
    for (int step = 0; step < 4; ++step) {
        if (shown)
            StageWaveBanner(step);
        constexpr float kStepWaits[] = {0.2f, 0.2f, 0.3f, 0.5f};
        co_await engine::WaitForSeconds{kStepWaits[step]};
    }
    engine::TweenPtr fadeOut;
    if (shown) {
        fadeOut = engine::DOFade(overlay_, 0.0f, 0.3f);
    } else {
        // An empty tween of the same length takes the place of the fade, with the overlay as its
        // target and the overlay's object as its link, so the completion below comes at the same
        // time in both cases.
        fadeOut = engine::Tweens::Idle(0.3f);
        fadeOut->SetTarget(overlay_).SetLink(overlay_->gameObject());
    }
    // The coroutine ends here, before the fade is over, so its end must not be taken for the game
    // start. The start is raised first and the parts are reset after it.
    fadeOut->OnComplete(engine::kit::WhileAlive(this, [](BattleStartAndEndCutScene* me) {
        me->RaiseGameStart();
        me->ResetCutScene();
    }));
}

// Lasts about 2.35 s with all parts present (0.2 + 0.15 + 1.8 + 0.2). Both callbacks come after
// the panel has faded out, onGameStart first.
engine::Routine BattleStartAndEndCutScene::BossBattleStartPlay() {
    engine::kit::Show(gameObject(), "Boss", true);
    Music(this, NONE_BGM);
    PlaySfx(this, 922036);
    transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    transform()->SetLocalPosition({0, 225, 0});
    overlay_->SetAlpha(1);
    engine::UIPanel* boss = engine::kit::Child(gameObject(), "Boss")
                                ? engine::kit::Child(gameObject(), "Boss")->GetComponent<engine::UIPanel>()
                                : nullptr;
    if (boss)
        co_await engine::DOFade(boss, 1.0f, 0.2f)->WaitForCompletion();
    engine::TweenPtr titleScale;
    if (auto* title = engine::kit::Child(gameObject(), "Boss/Label")) {
        titleScale = engine::DOScale(title->transform(), Vector3{0.8f, 0.8f, 0.8f}, 0.15f);
        // The title's place is read before it is moved 80 to the left, so it glides back to where
        // the reset put it. Only the scaling is awaited; the 2 s glide goes on under the later
        // steps.
        Vector3 at = title->transform()->localPosition();
        title->transform()->SetLocalPosition({at.x - 80, at.y, at.z});
        engine::DOLocalMove(title->transform(), at, 2.0f)->SetEase(engine::Ease::OutQuint);
    }
    if (auto* line = engine::kit::Child(gameObject(), "Boss/Line")) {
        engine::DOScale(line->transform(), Vector3{1, 1, 1}, 0.2f);
        engine::DOLocalMoveX(line->transform(), line->transform()->localPosition().x + 450, 2.0f)
            ->SetEase(engine::Ease::Linear);
    }
    if (titleScale)
        co_await titleScale->WaitForCompletion();
    if (auto* danger = engine::kit::Child(gameObject(), "Boss/Danger")) {
        engine::DOScale(danger->transform(), 0.8f, 0.3f);
        // Six passes of 0.3 s fill the 1.8 s wait below, and an even number of yoyo passes ends at
        // the alpha it began with, 0.
        if (auto* w = danger->GetComponent<engine::UIWidget>())
            engine::DOFade(w, 1.0f, 0.3f)->SetLoops(6, engine::LoopType::Yoyo);
    }
    if (auto* deco = engine::kit::Child(gameObject(), "Boss/Bg_deco"))
        engine::DOScale(deco->transform(), 1.0f, 0.3f);
    engine::kit::Show(gameObject(), "Boss/warning", true);
    co_await engine::WaitForSeconds{1.8f};
    if (boss)
        co_await engine::DOFade(boss, 0.0f, 0.2f)->WaitForCompletion();
    RaiseGameStart();
    if (onBossOpeningDone)
        onBossOpeningDone();
    // With the panel present, 2.15 s have passed since the 2 s slides began, so none of them moves
    // a part after the reset.
    ResetCutScene();
}

// The list holds the portrait names the template offers; SetDungeonBossTexture looks for the
// boss's id in it.
void BattleStartAndEndCutScene::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "dungeonBossTextureList", dungeonBossTextureList);
}

// Gives the portrait and its echo the same texture, named by the boss's origin id, for example
// "181211". A null boss, or one without r_unit, counts as id 0. The name is used only if the list
// has it, and only then is the widget resized to the picture.
void BattleStartAndEndCutScene::SetDungeonBossTexture(const BattleUnitCtr* boss) {
    const int origin = boss && boss->r_unit ? boss->r_unit->origin_id : 0;
    const std::string name = std::to_string(origin);
    const auto matches = std::count(dungeonBossTextureList.begin(), dungeonBossTextureList.end(), name);
    // Two portraits of one name are a broken template: the first one is shown rather than no battle.
    if (matches > 1)
        engine::Debug::LogWarning("BattleStartAndEndCutScene " + name + " has two portraits");
    engine::GameObject* img = engine::kit::Child(gameObject(), "DungeonBoss/BossImg");
    if (!img)
        return;
    engine::GameObject* echo =
        img->transform()->childCount() > 0 ? img->transform()->GetChild(0)->gameObject() : nullptr;
    for (engine::GameObject* go : {img, echo})
        if (auto* texture = go ? go->GetComponent<engine::UITexture>() : nullptr) {
            texture->SetMainTexture(matches > 0 ? name : std::string());
            if (matches > 0)
                texture->MakePixelPerfect();
        }
}

// Shows the portrait, then the boss's own entrance. onGameStart is raised once the portrait is
// hidden, but onBossOpeningDone only after the shakes and the roar, so the two must not be treated
// as one moment.
engine::Routine BattleStartAndEndCutScene::DungeonBossAppear(BattleUnitCtr* boss) {
    // The boss may be destroyed during the waits, so it is held by a Ref that is tested again
    // later.
    engine::Ref<BattleUnitCtr> unit(boss);
    Music(this, NONE_BGM);
    PlaySfx(this, 922036);
    SetDungeonBossTexture(boss);
    co_await engine::NextFrame{};
    engine::kit::Show(gameObject(), "DungeonBoss", true);
    engine::DOFade(overlay_, 1.0f, 0.3f);
    if (auto* line = engine::kit::Child(gameObject(), "DungeonBoss/Line"))
        engine::DOLocalMoveX(line->transform(), 210, 2.0f)->SetEase(engine::Ease::Linear).SetLoops(-1);
    co_await engine::WaitForSeconds{0.2f};
    if (auto* title = engine::kit::Child(gameObject(), "DungeonBoss/Label"))
        engine::DOScale(title->transform(), 1.0f, 0.3f);
    engine::kit::FadeWidget(engine::kit::Child(gameObject(), "DungeonBoss/Danger"), 1, 0.3f);
    engine::kit::FadeWidget(engine::kit::Child(gameObject(), "DungeonBoss/AimDeco"), 1, 0.8f);
    if (auto* img = engine::kit::Child(gameObject(), "DungeonBoss/BossImg")) {
        // The reset leaves the portrait's scale alone, so the current scale is read as the target
        // before it is set to 0; in the other order the portrait would grow to nothing.
        Vector3 s = img->transform()->localScale();
        img->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(img->transform(), s, 0.3f)->SetEase(engine::Ease::OutBack);
        engine::kit::SetWidgetAlpha(img, 1);
    }
    co_await engine::WaitForSeconds{0.15f};
    if (auto* img = engine::kit::Child(gameObject(), "DungeonBoss/BossImg");
        img && img->transform()->childCount() > 0) {
        engine::Transform* echo = img->transform()->GetChild(0);
        // The echo swells while it fades out from the alpha of 0.5 that the reset gives it.
        engine::DOScale(echo, 1.8f, 0.8f);
        if (auto* w = echo->GetComponent<engine::UIWidget>())
            engine::DOFade(w, 0.0f, 0.6f);
    }
    co_await engine::WaitForSeconds{0.15f};
    // The fade-in to 1 has had its 0.3 s by now (0.15 + 0.15), so the pulse between 1 and 0.5 does
    // not compete with it.
    if (auto* w = engine::kit::Widget<engine::UIWidget>(gameObject(), "DungeonBoss/Danger"))
        engine::DOFade(w, 0.5f, 0.5f)->SetLoops(10, engine::LoopType::Yoyo);
    co_await engine::WaitForSeconds{2.0f};
    engine::DOFade(overlay_, 0.0f, 0.3f);
    // The boss's entrance on its own figure.
    if (unit && unit->skAni) {
        engine::SkeletonAnimation* sk = unit->skAni;
        // Appear plays once, and Idle is queued behind it if the skeleton has it, so the figure
        // goes on moving after its entrance.
        auto appear = sk->SetAnimation(0, "Appear", false);
        if (sk->FindAnimation("Idle"))
            sk->AddAnimation(0, "Idle", true, 0);
        sk->SetAlpha(1);
        // Gives the overlay's 0.3 s fade time to finish before its contents are switched off.
        co_await engine::WaitForSeconds{0.3f};
        engine::kit::Show(gameObject(), "DungeonBoss", false);
        RaiseGameStart();
        engine::Camera* camera = battle ? battle->Camera() : nullptr;
        float appearEnd = sk->AnimationDuration("Appear");
        // Shows Shout for the given time without holding up the coroutine. The delayed call keeps
        // a Ref, so it does nothing if the object is gone by then.
        auto roar = [this](float seconds) {
            if (auto* shout = engine::kit::Child(gameObject(), "Shout")) {
                shout->SetActive(true);
                engine::Ref<engine::GameObject> s(shout);
                engine::Tweens::DelayedCall(seconds, [s] {
                    if (s)
                        s->SetActive(false);
                });
            }
        };
        int origin = unit ? unit->unit.origin_id : 0;
        if (origin == 181211 || origin == 181221) {
            co_await engine::WaitForSeconds{origin == 181211 ? 0.1f : 0.6f};
            CameraControlManager::Ins()->Camera_Shake(camera, 20, 1, 0, 0.98f, 2, 0.02f, false);
            roar(1.0f);
            // Both bosses finish 0.1 s before Appear does, counting the 0.3 s waited above. With a
            // clip of 2 s that is 0.3 + 0.1 + 1.5 = 1.9 for 181211 and 0.3 + 0.6 + 1.0 = 1.9 for
            // 181221.
            co_await engine::WaitForSeconds{appearEnd - (origin == 181211 ? 0.5f : 1.0f)};
        } else if (origin == 181231) {
            // This boss runs on fixed times: one shake, then a second with the roar, and Idle set
            // directly 2 s after Appear began, whatever the clip's length. An id without a branch
            // here goes straight on to onBossOpeningDone.
            co_await engine::WaitForSeconds{0.3f};
            CameraControlManager::Ins()->Camera_Shake(camera, 10, 0.1f, 0, 0.9f, 2, 0.02f, false);
            co_await engine::WaitForSeconds{0.4f};
            if (appear)
                appear->SetMixDuration(0.2f);
            CameraControlManager::Ins()->Camera_Shake(camera, 20, 0.7f, 0, 0.98f, 2, 0.02f, false);
            roar(0.7f);
            co_await engine::WaitForSeconds{1.0f};
            if (unit && unit->skAni && unit->skAni->FindAnimation("Idle"))
                unit->skAni->SetAnimation(0, "Idle", true);
        }
    } else {
        // Without a figure there is no entrance to play, but both callbacks are still raised.
        engine::kit::Show(gameObject(), "DungeonBoss", false);
        RaiseGameStart();
    }
    if (onBossOpeningDone)
        onBossOpeningDone();
}

// Takes about 2.6 s. ArenaSetting has to come first, since the cards slide to the positions it
// gives them.
engine::Routine BattleStartAndEndCutScene::ArenaStart() {
    // Real time throughout: the versus screen keeps its length at any battle speed.
    const char* sides[] = {"ArenaStart/Player/My", "ArenaStart/Player/Enemy"};
    // Each wait below is followed by a test of self, because the component can be destroyed
    // meanwhile and the rest of the routine uses its members.
    engine::Ref<BattleStartAndEndCutScene> self(this);
    if (auto* vs = engine::kit::Child(gameObject(), "ArenaStart/Vs")) {
        vs->SetActive(false);
        vs->transform()->SetLocalScale({0, 0, 0});
    }
    auto* flash = engine::kit::Widget<engine::UIWidget>(gameObject(), "ArenaStart/Fg");
    if (flash)
        flash->SetAlpha(1);
    for (const char* side : sides)
        for (const char* piece : {"/Nick", "/TierSpr"})
            if (auto* go = engine::kit::Child(gameObject(), std::string(side) + piece))
                go->transform()->SetLocalScale({1, 0, 0});
    // The end of this scene squashes the node to height 0 and the reset does not undo that, so a
    // second run needs the scale set back.
    if (auto* players = engine::kit::Child(gameObject(), "ArenaStart/Player"))
        players->transform()->SetLocalScale(Vector3::one);
    engine::DOFade(overlay_, 1.0f, 0.1f)->SetUpdate(true);
    if (flash)
        engine::DOFade(flash, 0.0f, 0.3f)->SetEase(engine::Ease::InCubic).SetUpdate(true);
    if (auto* title = engine::kit::Widget<engine::UILabel>(gameObject(), "ArenaStart/Title/Label")) {
        title->SetText(TextTranslator::GetText("GUILD_SEASON") +
                       std::to_string(battle ? battle->ArenaSeason() : 0));
    }
    engine::kit::Show(gameObject(), "ArenaStart", true);
    co_await engine::WaitForSecondsRealtime{0.2f};
    if (!self)
        co_return;
    if (auto* vs = engine::kit::Child(gameObject(), "ArenaStart/Vs")) {
        vs->SetActive(true);
        engine::DOScale(vs->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    // The cards fade in and slide from the middle to where they stand.
    std::vector<engine::Transform*> cards;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* card = engine::kit::Child(gameObject(), std::string(sides[i]) + "/Char/Char");
        if (!card)
            continue;
        cards.push_back(card->transform());
        if (auto* w = card->GetComponent<engine::UIWidget>()) {
            w->SetAlpha(0);
            engine::DOFade(w, 1.0f, 0.2f)->SetUpdate(true);
        }
        // With the positions from ArenaSetting the own card goes from 100 to -80 and the
        // opponent's from -100 to 80, so both cross the centre.
        const Vector3 place = card->transform()->localPosition();
        card->transform()->SetLocalPosition({i == 0 ? 100.0f : -100.0f, place.y, place.z});
        engine::DOLocalMoveX(card->transform(), place.x, 1.0f)
            ->SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.2f};
    if (!self)
        co_return;
    for (const char* side : sides) {
        if (auto* plate = engine::kit::Child(gameObject(), std::string(side) + "/Nick")) {
            // The plate's place is read before the plate is moved to x 0, and then serves as the
            // end of its slide.
            const Vector3 place = plate->transform()->localPosition();
            engine::DOScale(plate->transform(), 1.0f, 0.2f)->SetUpdate(true);
            plate->transform()->SetLocalPosition({0, place.y, place.z});
            engine::DOLocalMoveX(plate->transform(), place.x, 0.3f)
                ->SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
        if (auto* tier = engine::kit::Child(gameObject(), std::string(side) + "/TierSpr"))
            engine::DOScale(tier->transform(), 2.0f, 0.2f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.3f};
    if (!self)
        co_return;
    // Only 0.5 s of the 1 s slide have passed, so it is killed to keep two tweens from driving one
    // x. The drift goes on from the point reached: at half time OutCubic has covered 0.875 of the
    // way, which puts the own card at about 100 - 157.5 = -57.5, and it drifts on to -157.5.
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::DOKill(cards[i]);
        const float x = cards[i]->localPosition().x;
        engine::DOLocalMoveX(cards[i], i == 0 ? x - 100 : x + 100, 1.5f)
            ->SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{1.5f};
    if (!self)
        co_return;
    // Throws the cards outward; 0.1 s later the node above them is squashed flat while they are
    // still moving.
    for (size_t i = 0; i < cards.size(); ++i) {
        const float x = cards[i]->localPosition().x;
        engine::DOLocalMoveX(cards[i], i == 0 ? x - 1000 : x + 1000, 0.3f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.1f};
    if (!self)
        co_return;
    if (auto* players = engine::kit::Child(gameObject(), "ArenaStart/Player"))
        engine::DOScaleY(players->transform(), 0.0f, 0.05f)->SetUpdate(true);
    if (auto* vs = engine::kit::Child(gameObject(), "ArenaStart/Vs"))
        engine::DOScale(vs->transform(), 0.0f, 0.3f)->SetUpdate(true);
    engine::DOFade(overlay_, 0.0f, 0.3f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.3f};
    if (!self)
        co_return;
    // The overlay has had its 0.3 s to fade out, so the parts return to their rest pose unseen.
    RaiseGameStart();
    ResetCutScene();
}

// Null entries are skipped, and a side without units gives null, which FillArenaSide accepts. When
// owned_unit is set, level and rarity come from it and not from the battle data. Level 50 beats
// level 49 of any rarity; of two at level 50 the rarer wins.
const BattleUnitData* BattleStartAndEndCutScene::Representative(
    const std::vector<const BattleUnitData*>& side) {
    // Highest level, then highest rarity; among units equal in both a fresh random key each call.
    const BattleUnitData* best = nullptr;
    int bestLevel = 0, bestRare = 0;
    float bestKey = 0;
    for (const BattleUnitData* d : side) {
        if (!d)
            continue;
        const int level = d->owned_unit ? d->owned_unit->unit_level : d->level;
        const int rare = d->owned_unit ? d->owned_unit->rare_type : d->rare_type;
        // A key is drawn for each unit, even one that loses on level, so the number of draws from
        // random_ depends only on how many units the side has. Units tied at the top have equal
        // chances.
        const float key = random_.Range(0.0f, 1.0f);
        if (!best || level > bestLevel ||
            (level == bestLevel && (rare > bestRare || (rare == bestRare && key > bestKey)))) {
            best = d;
            bestLevel = level;
            bestRare = rare;
            bestKey = key;
        }
    }
    return best;
}

// Fills one half of the versus screen; side is the node's name, "My" or "Enemy". With no unit the
// card's picture stays as it was, while its place, the nickname and the tier are still set.
void BattleStartAndEndCutScene::FillArenaSide(const BattleUnitData* unit, const char* side,
                                              engine::Vector3 at, const std::string& nick, int tier) {
    const std::string root = std::string("ArenaStart/Player/") + side;
    if (auto* card = engine::kit::Widget<engine::UISprite>(gameObject(), root + "/Char/Char")) {
        if (unit) {
            const bool linked = unit->owned_unit && unit->owned_unit->link != 0;
            // The picture is loaded by a coroutine and may arrive later. The card waits at alpha 0
            // until ArenaStart fades it in.
            if (SceneManager* scenes = SceneManager::Ins())
                StartCoroutine(scenes->LoadSpriteCard_Z(linked ? 22 : 21, linked ? "Card_Z_L" : "Card_Z",
                                                        std::to_string(unit->origin_id), card));
        }
        card->transform()->SetLocalScale(Vector3::one);
        card->SetAlpha(0);
        card->transform()->SetLocalPosition(at);
    }
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), root + "/Nick/Label"))
        label->SetText(nick);
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), root + "/TierSpr"))
        sprite->SetSpriteName(std::to_string(tier));
}

// Picks one unit to stand for each side. A missing manager does not stop it: the nickname is then
// empty and the tier 0, which selects the sprite named "0".
void BattleStartAndEndCutScene::ArenaSetting(const std::vector<const BattleUnitData*>& own,
                                             const std::vector<const BattleUnitData*>& opponent) {
    BattleDataManager* data = BattleDataManager::Ins();
    UserDataManager* user = UserDataManager::Ins();
    const std::string ownNick = user && user->userData ? user->userData->player_nickName : std::string();
    FillArenaSide(Representative(own), "My", {-80, -10, 0}, ownNick, data ? data->Tier : 0);
    FillArenaSide(Representative(opponent), "Enemy", {80, -10, 0},
                  data ? data->arenaOpponetNick : std::string(), data ? data->OpponentTier : 0);
}

// A victory shows no sign here: the reset hides the overlay again and the callback runs at once.
// After a defeat the callback comes after about 3.3 s of real time, at any battle speed, or after
// 3 s if there is no Defeat part.
engine::Routine BattleStartAndEndCutScene::DisplayBattleEnd(bool victory, std::function<void()> callback) {
    overlay_->SetAlpha(1);
    if (victory) {
        ResetCutScene();
        if (callback)
            callback();
        co_return;
    }
    engine::GameObject* defeat = engine::kit::Child(gameObject(), "Defeat");
    if (defeat) {
        // The sign unfolds from height 0. The 3 s wait includes those 0.3 s, so it stands at full
        // size for about 2.7 s before it folds again.
        defeat->transform()->SetLocalScale({1, 0, 1});
        defeat->SetActive(true);
        engine::DOScale(defeat->transform(), Vector3{1, 1, 1}, 0.3f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{3.0f};
    if (defeat)
        co_await engine::DOScale(defeat->transform(), Vector3{1, 0, 1}, 0.3f)
            ->SetUpdate(true)
            .WaitForCompletion();
    if (callback)
        callback();
}
