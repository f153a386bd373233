/*
 * Runs the battle's skill tutorial as a script of numbered steps, plus two short guides in the
 * same popup. Popup stores the battle's callbacks, OnPopup turns the requested step into
 * scriptStep, and Advance does that step's work and moves the number on. Dialogue endings and taps
 * lead back to Advance, or to OnClickEnd, which hides the popup until it is opened again at a
 * later step. scriptStep is the state these methods share, so a change to its numbers touches
 * Advance, OnPopup, WaitsForATap and OnClickEnd together.
 */
#include "battle/turn/SkillUseTutorial.h"

#include "app/sound/SoundManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"

namespace {

using Kind = r_tutorial::TutorialKind;

void ScaleIn(engine::GameObject* go) {
    if (!go)
        return;
    // Starting from zero makes the object grow in each time it is shown, whatever scale an earlier
    // run left on it.
    go->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    engine::DOScale(go->transform(), 1.0f, 0.2f)->SetUpdate(true);
}

}  // namespace

void SkillUseTutorial::FindWidgets() {
    goSkillUse4 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_4");
    goSkillUse4Skill1 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_4/Skill1");
    goSkillUse5 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_5");
    goSkillUse7 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_7");
    goSkillUse7Skill3 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_7/Skill3");
    goSkillUse8 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_8");
    goSkillUse11 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_11");
    goSkillUse11Skill2 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_11/Skill2");
    goSkillUse12 = engine::kit::Child(gameObject(), "Contents/SkillUse/SKILL_USE_12");
    goBossExplain = engine::kit::Child(gameObject(), "Contents/SkillUse/BossExplain");
    goButtonHighlight = engine::kit::Child(gameObject(), "Contents/ContentsOpen/ButtonHighlight");
    goUnitTouch = engine::kit::Child(gameObject(), "Contents/UnitTouch");
    // These stay hidden until their step shows them. goUnitTouch is a template: UnitMarkers copies
    // it, and Follow sets each copy active while the template itself stays off.
    for (engine::GameObject* go : {goSkillUse4, goSkillUse5, goSkillUse7, goSkillUse8, goSkillUse11,
                                   goSkillUse12, goButtonHighlight, goUnitTouch})
        engine::kit::Show(go, false);
    TutorialPopupCtr::FindWidgets();
}

void SkillUseTutorial::Popup(const r_tutorial& row, int step, ButtonTrans buttonTrans,
                             UnitsOfSide unitsOfSide, ButtonAction slot3Action, ButtonAction slot2Action,
                             DepthAction bossPanelDepth, EndAction endAction, PanelTrans bossPanel) {
    // Stored before the base Popup runs, so that an OnPopup made from inside it already has them.
    // Each call replaces all six, so a popup opened without bossPanel does not keep an earlier
    // one.
    buttonTrans_ = std::move(buttonTrans);
    unitsOfSide_ = std::move(unitsOfSide);
    slot3Action_ = std::move(slot3Action);
    slot2Action_ = std::move(slot2Action);
    bossPanelDepth_ = std::move(bossPanelDepth);
    bossPanel_ = std::move(bossPanel);
    TutorialPopupCtr::Popup(row, step, std::move(endAction));
}

bool SkillUseTutorial::IsSkillUse() const {
    return tutorial_.tutorial_id == static_cast<int>(Kind::SKILL_USE);
}

bool SkillUseTutorial::IsShortGuide() const {
    return tutorial_.tutorial_id == static_cast<int>(Kind::CHARACTER_ENHANCE) ||
           tutorial_.tutorial_id == static_cast<int>(Kind::EQUIPMENT_GACHA);
}

void SkillUseTutorial::OnPopup() {
    if (IsSkillUse()) {
        // Step 1 enters at case 0, the opening dialogue; other values name the case to run next.
        // Opening at 5, for instance, runs case 5, which sets scriptStep to 6.
        scriptStep = popupStep_ == 1 ? 0 : popupStep_;
        Advance(nullptr);
    } else if (IsShortGuide()) {
        scriptStep = tutorial_.tutorial_id == static_cast<int>(Kind::CHARACTER_ENHANCE) ? 15 : 16;
        if (goCharacter)
            goCharacter->transform()->SetLocalPosition({0, -377, 0});
        TypeRow(popupStep_);
        ScaleIn(goInfomation);
        SetDim(0);
        // A tap while the message is being typed only completes it; the next one reaches the
        // short-guide branch of Advance and brings up the highlighted button.
        SetColliderAction(engine::kit::Handler(this, &SkillUseTutorial::Advance));
    }
    transform()->SetLocalPosition(engine::Vector3::zero);
    // OnClickEnd hides the popup by setting this alpha to 0, so each opening has to bring it back
    // to 1.
    if (panel)
        panel->SetAlpha(1);
}

void SkillUseTutorial::SaveStep(int step) {
    if (UserDataManager* user = UserDataManager::Ins(); user && user->userData)
        user->userData->tutorial2 = step;
}

void SkillUseTutorial::TypeRow(int order) {
    const r_dialogue* row = nullptr;
    // Rows are matched on both the tutorial id and the order number, and the first match is taken.
    for (const r_dialogue& d : InitGameManager::Ins()->data_r_dialogue)
        if (d.dialogue_id == tutorial_.tutorial_id && d.order_number == order) {
            row = &d;
            break;
        }
    // A row that is not in the table leaves nothing to type.
    if (!row)
        return;
    engine::kit::Show(goCharacter, true);
    StartTyping(row->dialogue_content);
    PlayFaceAnimation(guideUnit, *row);
}

void SkillUseTutorial::Follow(engine::GameObject* guide, engine::Transform* target) {
    if (!guide)
        return;
    // A tracker already on the guide is reused, so pointing the same guide at a new target does
    // not stack components.
    auto* traker = guide->GetComponent<ObjectPosTraker>();
    if (!traker)
        traker = guide->AddComponent<ObjectPosTraker>();
    traker->Init(target);
    guide->SetActive(true);
}

void SkillUseTutorial::PlayDialogue(int dialogueId, std::function<void()> onEnd) {
    // The ending goes through WhileAlive because callers pass lambdas holding a bare `this`, and a
    // scene may outlast the popup. Without dialogueOn it runs before PlayDialogue returns, so
    // callers must set scriptStep before they call.
    auto end = engine::kit::WhileAlive(this, [onEnd = std::move(onEnd)](SkillUseTutorial*) {
        if (onEnd)
            onEnd();
    });
    if (dialogueOn)
        dialogueOn(dialogueId, end);
    else
        end();
}

void SkillUseTutorial::EndDialogue() {
    if (dialogueEnd)
        dialogueEnd();
}

engine::Transform* SkillUseTutorial::Button(int index) const {
    return buttonTrans_ ? buttonTrans_(index) : nullptr;
}

std::vector<BattleUnitCtr*> SkillUseTutorial::Units(UnitSide side) const {
    // Without the callback the list is empty, and the marker and collider loops then have nothing
    // to do.
    return unitsOfSide_ ? unitsOfSide_(side) : std::vector<BattleUnitCtr*>{};
}

void SkillUseTutorial::UnitCollidersOn(const std::vector<BattleUnitCtr*>& units, bool on) {
    for (BattleUnitCtr* u : units)
        if (u)
            if (auto* c = u->gameObject()->GetComponent<engine::BoxCollider>())
                c->SetEnabled(on);
}

void SkillUseTutorial::UnitMarkers(const std::vector<BattleUnitCtr*>& units, engine::GameObject* layer,
                                   std::function<void(BattleUnitCtr*)> onTap) {
    if (!goUnitTouch || !layer)
        return;
    for (BattleUnitCtr* u : units) {
        if (!u)
            continue;
        engine::GameObject* marker = engine::Instantiate(goUnitTouch, layer->transform());
        marker->transform()->SetLocalScale(engine::Vector3::one);
        Follow(marker, u->transform());
        // The tap comes later than this loop, so the unit is held in a Ref and tested again: if it
        // is gone, onTap is skipped but OnClickEnd still runs.
        engine::Ref<BattleUnitCtr> unit(u);
        engine::kit::OnClick(
            marker, engine::kit::WhileAlive(this, [unit, onTap](SkillUseTutorial* me, engine::GameObject*) {
                if (unit && onTap)
                    onTap(unit.get());
                me->OnClickEnd(nullptr);
            }));
    }
}

bool SkillUseTutorial::WaitsForATap() const {
    if (!isOpen() || !IsSkillUse())
        return false;
    // The steps the script stands at while its markers wait: the second enemy, the slot-3 button, the
    // enemy markers, the slot-3 button again, the ally markers.
    return scriptStep == 5 || scriptStep == 7 || scriptStep == 8 || scriptStep == 11 || scriptStep == 12;
}

void SkillUseTutorial::EndWithoutTheTap() {
    for (engine::GameObject* marker :
         {goSkillUse4, goSkillUse5, goSkillUse7, goSkillUse8, goSkillUse11, goSkillUse12})
        engine::kit::Show(marker, false);
    // Step 4 switched the enemies' colliders off, and normally the tap on its marker switches them
    // on. That tap is not coming, so it is done here.
    UnitCollidersOn(Units(UnitSide::NPC), true);
    OnClickEnd(nullptr);
}

// Each case is the step being left: it writes the next number first, then does the work. The order
// matters when no dialogueOn is set, as the dialogue's ending then calls Advance from inside the
// case: from 0, scriptStep is already 4, and the nested call runs case 4 instead of case 0 again.
void SkillUseTutorial::Advance(engine::GameObject*) {
    if (isTyping_) {
        SkipTyping();
        return;
    }
    if (IsShortGuide()) {
        // At 17 further calls stop here, so the highlight is set up once and the tap on it ends
        // the guide.
        if (scriptStep != 15 && scriptStep != 16)
            return;
        scriptStep = 17;
        SoundManager::PlayEffect(922001);
        SetDim(0.3f);
        engine::kit::Show(goCharacter, false);
        engine::kit::Show(goButtonHighlight, true);
        engine::kit::Show(goBossExplain, false);
        SetColliderAction(nullptr);
        engine::kit::OnClick(goButtonHighlight,
                             engine::kit::WhileAlive(this, [](SkillUseTutorial* me, engine::GameObject*) {
                                 me->OnClickEnd(me->goButtonHighlight);
                             }));
        return;
    }
    if (!IsSkillUse())
        return;
    switch (scriptStep) {
        case 0:
            scriptStep = 4;
            // Stays set while the popup is closed after step 5; the ending of case 5's dialogue
            // clears it.
            isNotVoice = true;
            SetDim(0);
            PlayDialogue(41910104, [this] {
                Advance(nullptr);
                EndDialogue();
            });
            break;
        case 1:
        case 2:
        case 3:
            // The row typed is that of the number just reached: from 3, step 4 is saved, row 4 is
            // typed and the marker goes onto button 0.
            ++scriptStep;
            SoundManager::PlayEffect(922001);
            SaveStep(scriptStep);
            TypeRow(scriptStep);
            if (scriptStep == 4)
                Follow(goSkillUse4, Button(0));
            break;
        case 4: {
            scriptStep = 5;
            SoundManager::PlayEffect(922001);
            SaveStep(5);
            engine::kit::Show(goSkillUse4, false);
            engine::kit::Show(goCharacter, false);
            SetDim(0);
            std::vector<BattleUnitCtr*> enemies = Units(UnitSide::NPC);
            SetColliderAction(nullptr);
            // With the enemies' own colliders off, the marker is what takes the tap. Whatever
            // leaves this step has to turn them on again, as the tap handler below and
            // EndWithoutTheTap do.
            UnitCollidersOn(enemies, false);
            engine::kit::Show(goCollider, false);
            // Index 1 is the second enemy. With one enemy or none the target is null, and a tap
            // then selects no one but still restores the colliders and calls OnClickEnd.
            BattleUnitCtr* second = enemies.size() > 1 ? enemies[1] : nullptr;
            Follow(goSkillUse5, second ? second->transform() : nullptr);
            engine::Ref<BattleUnitCtr> target(second);
            engine::kit::OnClick(
                goSkillUse5,
                engine::kit::WhileAlive(this, [target, enemies](SkillUseTutorial* me, engine::GameObject*) {
                    if (target)
                        target->OnSkillUseEnemySelectAfterForTutorial(nullptr);
                    engine::kit::Show(me->goSkillUse4, false);
                    me->UnitCollidersOn(enemies, true);
                    me->OnClickEnd(nullptr);
                }));
            break;
        }
        case 5:
            scriptStep = 6;
            SaveStep(6);
            engine::kit::Show(goSkillUse5, false);
            SetDim(0);
            PlayDialogue(41910105, [this] {
                Advance(nullptr);
                EndDialogue();
                isNotVoice = false;
            });
            SetColliderAction(nullptr);
            engine::kit::Show(goCollider, true);
            break;
        case 6:
            scriptStep = 7;
            SetDim(0.5f);
            SoundManager::PlayEffect(922001);
            SaveStep(7);
            engine::kit::Show(goCharacter, false);
            // Indices start at 0, so this is the third button. A tap on the marker's Skill3 child
            // runs case 7, which calls slot3Action_.
            Follow(goSkillUse7, Button(2));
            SetColliderAction(nullptr);
            engine::kit::OnClick(goSkillUse7Skill3,
                                 engine::kit::WhileAlive(this, [](SkillUseTutorial* me, engine::GameObject*) {
                                     me->Advance(me->goSkillUse7Skill3);
                                 }));
            break;
        case 7:
            scriptStep = 8;
            SoundManager::PlayEffect(922001);
            SaveStep(8);
            engine::kit::Show(goSkillUse7, false);
            if (slot3Action_)
                slot3Action_();
            SetDim(0);
            engine::kit::Show(goSkillUse8, true);
            // The markers wait for the dialogue's end, so no enemy can be picked through them
            // while it plays. They are children of goSkillUse8, so hiding that on a tap hides them
            // all at once.
            PlayDialogue(41910106, [this] {
                EndDialogue();
                UnitMarkers(Units(UnitSide::NPC), goSkillUse8, [this](BattleUnitCtr* enemy) {
                    engine::kit::Show(goSkillUse8, false);
                    enemy->OnSkillUseEnemySelectAfterForTutorial(nullptr);
                });
            });
            // Cleared by the ending of case 9's dialogue, after the popup has been closed and
            // opened again.
            isNotVoice = true;
            break;
        case 9:
            scriptStep = 10;
            SaveStep(10);
            SetDim(0);
            PlayDialogue(41910107, [this] {
                SetDim(0.5f);
                Advance(nullptr);
                EndDialogue();
                isNotVoice = false;
            });
            SetColliderAction(nullptr);
            engine::kit::Show(goCollider, true);
            break;
        case 10:
            scriptStep = 11;
            SoundManager::PlayEffect(922001);
            SaveStep(11);
            engine::kit::Show(goCharacter, false);
            Follow(goSkillUse11, Button(2));
            SetColliderAction(nullptr);
            engine::kit::OnClick(goSkillUse11Skill2,
                                 engine::kit::WhileAlive(this, [](SkillUseTutorial* me, engine::GameObject*) {
                                     me->Advance(me->goSkillUse11Skill2);
                                 }));
            break;
        case 11:
            scriptStep = 12;
            SoundManager::PlayEffect(922001);
            SaveStep(12);
            engine::kit::Show(goSkillUse11, false);
            if (slot3Action_)
                slot3Action_();
            SetDim(0);
            engine::kit::Show(goSkillUse12, true);
            // No dialogue comes first here, so the markers appear at once. Allies are chosen
            // through the same call as enemies, despite its name.
            UnitMarkers(Units(UnitSide::PLAYER), goSkillUse12, [this](BattleUnitCtr* ally) {
                engine::kit::Show(goSkillUse12, false);
                ally->OnSkillUseEnemySelectAfterForTutorial(nullptr);
            });
            break;
        case 12:
            scriptStep = 13;
            isNotVoice = true;
            SaveStep(13);
            SetDim(0);
            // EndDialogue comes before Advance here, unlike in cases 0, 5 and 9: case 13 starts
            // another dialogue straight away, and an ending sent afterwards would be aimed at the
            // new scene.
            PlayDialogue(41910108, [this] {
                isNotVoice = false;
                SetDim(0.5f);
                EndDialogue();
                Advance(nullptr);
            });
            engine::kit::Show(goCollider, true);
            SetColliderAction(nullptr);
            break;
        case 13: {
            scriptStep = 14;
            SoundManager::PlayEffect(922001);
            SaveStep(14);
            PlayDialogue(41910109, [this] {
                SetDim(0.5f);
                OnClickEnd(nullptr);
                EndDialogue();
            });
            Follow(goBossExplain, bossPanel_ ? bossPanel_() : nullptr);
            ScaleIn(goBossExplain);
            SetDim(0);
            // Raised for the explanation only: the dialogue's ending calls OnClickEnd, which sees
            // step 14 and lowers the panel again.
            if (bossPanelDepth_)
                bossPanelDepth_(true);
            break;
        }
        default:
            // 8, 14 and above: the script goes on only when the next event opens the popup again.
            break;
    }
}

void SkillUseTutorial::OnClickEnd(engine::GameObject* tapped) {
    // A call during typing completes the text and leaves the popup open; closing takes another
    // one.
    if (isTyping_) {
        SkipTyping();
        return;
    }
    if (IsSkillUse()) {
        if (scriptStep == 14 && bossPanelDepth_)
            bossPanelDepth_(false);
        SoundManager::PlayEffect(922001);
        if (panel)
            panel->SetAlpha(0);
        engine::kit::Show(goCharacter, false);
        TutorialPopupCtr::OnClickEnd(tapped);
    } else if (IsShortGuide()) {
        if (panel)
            panel->SetAlpha(0);
        TutorialPopupCtr::OnClickEnd(tapped);
    }
}
