// The link mini-game's panel: its slots' sprites and lines, the gauge, the buttons and labels, the fail
// label's motion, and the player's touch on it. AnimalizeCtr keeps the game's points, stages, link
// levels and bonus; these only show them and hand it the touch.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/units/AnimalizeCtr.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

// Tint of portraits that cannot be linked now and of the active button while the points are short
// of one stage. Portraits take its three colour channels and keep their own alpha.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// ---- the pointer -------------------------------------------------------------------------------
// The player's touch through the main camera; AnimalizeCtr's PointerDown, PointerHeld and PointerUp
// play the game.

NodeCtr* AnimalizeCtr::NodeUnderPointer() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return nullptr;
    // Just the first hit is looked at. No hit, a hit without an object and an object without a
    // NodeCtr all come out as null, which the pointer methods receive as a touch on no node.
    auto hits = engine::Physics::HitTest(camera, engine::Input::mousePosition(), engine::Physics::kAllLayers,
                                         "ANIMALIZE_NODE");
    if (hits.empty() || !hits.front().gameObject())
        return nullptr;
    return hits.front().gameObject()->GetComponent<NodeCtr>();
}

void AnimalizeCtr::Update() {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the raw screen position stands in, while NodeUnderPointer gives null,
    // so a drag under way can still be held and ended.
    engine::Vector3 world =
        camera ? camera->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Input::mousePosition();
    // At most one pointer method runs per frame, and a press is tested first. Hold and release
    // count only while dragging is set, so a press that started no drag is not followed up.
    if (engine::Input::GetMouseButtonDown(0)) {
        PointerDown(NodeUnderPointer(), world);
    } else if (dragging && engine::Input::GetMouseButtonUp(0)) {
        PointerUp();
    } else if (dragging && engine::Input::GetMouseButton(0)) {
        PointerHeld(NodeUnderPointer(), world);
    }
}

// ---- NodeCtr -----------------------------------------------------------------------------------

void NodeCtr::InitNode(SelectAction onSelect, Action onReset) {
    onSelect_ = std::move(onSelect);
    onReset_ = std::move(onReset);
    // The slot's place in the grid comes from its object's name, so renaming a child of the grid
    // changes where the game believes it is.
    ParseName(gameObject()->name(), &PosX, &PosY);
    slotSprite = gameObject()->GetComponent<engine::UISprite>();
    portrait = engine::kit::Widget<engine::UISprite>(gameObject(), "Portrait");
    highlight = engine::kit::Widget<engine::UISprite>(gameObject(), "Highlight");
    if (engine::GameObject* l = engine::kit::Child(gameObject(), "Line"))
        line = l;
    if (engine::GameObject* g = engine::kit::Child(gameObject(), "GuideLine"))
        guideLine = g;
}

void NodeCtr::SetNodeActive(bool active, bool hideGuide, std::shared_ptr<engine::UIAtlas> atlas,
                            int originId) {
    // The link line goes in both cases, while the guide line stays unless the caller asks for it
    // to be hidden too.
    HideLine(line);
    if (hideGuide)
        HideLine(guideLine);
    if (highlight)
        highlight->SetAlpha(0);
    // Only the tint returns to white here; the alpha is kept because the two branches below set it
    // to show or hide the portrait.
    if (portrait)
        portrait->SetColor(engine::Color{1, 1, 1, portrait->color().a});
    if (active) {
        if (slotSprite)
            slotSprite->SetSpriteName("anima_rink_slot");
        // An id of 0 or a missing atlas leaves the portrait's earlier sprite in place. An id of 12
        // picks the sprite "12_A".
        if (portrait && originId != 0 && atlas) {
            portrait->SetAtlas(std::move(atlas));
            portrait->SetSpriteName(std::to_string(originId) + "_A");
        }
        if (portrait)
            portrait->SetAlpha(1);
        GetNodeState = NodeState::ACTIVE;
    } else {
        if (slotSprite)
            slotSprite->SetSpriteName("anima_rink_slot_b");
        if (portrait)
            portrait->SetAlpha(0);
        GetNodeState = NodeState::INACTIVE;
    }
}

void NodeCtr::SetLinkAbleInit() {
    // Every node loses its link mark first. Chosen and linked nodes then stay bright and
    // highlighted, and ACTIVE ones turn grey until SetLinkAbleCloseNode lights those next to the
    // current node. INACTIVE nodes keep their look.
    IsLinkAble = false;
    if (GetNodeState == NodeState::SELECTED || GetNodeState == NodeState::LINKED) {
        if (highlight)
            highlight->SetAlpha(1);
        if (portrait)
            portrait->SetColor(engine::Color{1, 1, 1, portrait->color().a});
    } else if (GetNodeState == NodeState::ACTIVE) {
        if (highlight)
            highlight->SetAlpha(0);
        if (portrait)
            portrait->SetColor(engine::Color{kGrey.r, kGrey.g, kGrey.b, portrait->color().a});
    }
}

void NodeCtr::SetLinkAbleCloseNode() {
    // The reset has to come first: the callback given in Awake runs SetLinkAbleInit on all slots,
    // which would wipe the marks and tints set in the loop below.
    if (onReset_)
        onReset_();
    for (NodeCtr* n : neighbours) {
        // Neighbours that are already selected or linked, or that hold nobody, stay unlinkable, so
        // the chain cannot run back into itself through these marks.
        if (n->GetNodeState != NodeState::ACTIVE)
            continue;
        if (n->portrait)
            n->portrait->SetColor(engine::Color{1, 1, 1, n->portrait->color().a});
        n->IsLinkAble = true;
    }
}

void NodeCtr::DrawLine(engine::GameObject* group, engine::Vector3 from, engine::Vector3 to) {
    if (!group)
        return;
    group->SetActive(true);
    const engine::Vector3 d = to - from;
    // The factor turns radians into degrees, and the bar is 960 wide per unit of distance, with z
    // ignored. From (0, 0) to (0, 0.5) the group turns by 90 degrees and the bar gets a width of
    // 480.
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    group->transform()->SetLocalEulerAngles({0, 0, angle});
    if (auto* bar = engine::kit::Widget<engine::UISprite>(group, "Line"))
        bar->SetWidth(static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y) * 960));
}

void NodeCtr::HideLine(engine::GameObject* group) {
    if (!group)
        return;
    group->SetActive(false);
    // The width is cleared as well because DrawLine activates the group before it sizes the bar;
    // the old length is then not there to show.
    if (auto* bar = engine::kit::Widget<engine::UISprite>(group, "Line"))
        bar->SetWidth(0);
}

// ---- AnimalizeCtr ------------------------------------------------------------------------------

void AnimalizeCtr::Awake() {
    panel_ = gameObject()->GetComponent<engine::UIPanel>();
    if (engine::GameObject* s = engine::kit::Child(gameObject(), "SwifeArea"))
        swipeArea_ = s;
    timeLabel_ = engine::kit::Widget<engine::UILabel>(gameObject(), "SwifeArea/TimePanel/Label");
    if (engine::GameObject* d = engine::kit::Child(gameObject(), "SwifeArea/DragObj"))
        dragObj_ = d;
    bonusLabel_ = engine::kit::Widget<engine::UILabel>(gameObject(), "BottomProgress/BuffActiveLabel");
    failLabel_ = engine::kit::Widget<engine::UILabel>(gameObject(), "BottomProgress/FailLabel");
    autoButton_ = engine::kit::Widget<engine::UISprite>(gameObject(), "BottomProgress/AutoButton");
    progress_ = engine::kit::Widget<engine::UIProgressBar>(gameObject(), "BottomProgress/Progressbar");
    activeButton_ = engine::kit::Widget<engine::UISprite>(gameObject(), "BottomProgress/ActiveButton");
    if (swipeArea_)
        swipeArea_->SetActive(false);
    if (bonusLabel_)
        bonusLabel_->gameObject()->SetActive(false);
    if (dragObj_)
        dragObj_->SetActive(false);
    if (failLabel_) {
        // The label's resting place must be read before PlayFail first moves it, since that motion
        // ends at this stored position.
        failRest_ = failLabel_->transform()->localPosition();
        failLabel_->SetAlpha(0);
    }
    if (auto* b = engine::kit::Widget<engine::UIButton>(gameObject(), "BottomProgress/AutoButton"))
        engine::EventDelegate::Add(b->onClick,
                                   engine::kit::WhileAlive(this, [](AnimalizeCtr* me) { me->PressAuto(); }));
    if (auto* b = engine::kit::Widget<engine::UIButton>(gameObject(), "BottomProgress/ActiveButton"))
        engine::EventDelegate::Add(
            b->onClick, engine::kit::WhileAlive(this, [](AnimalizeCtr* me) { me->PressActive(); }));
    // The list is emptied before it is filled from the grid's children, in child order. A child
    // without a NodeCtr is given one, so each of them becomes a slot.
    slots.clear();
    if (engine::GameObject* grid = engine::kit::Child(gameObject(), "SwifeArea/Grid")) {
        for (engine::Transform* child : grid->transform()->children()) {
            auto* node = child->gameObject()->GetComponent<NodeCtr>();
            if (!node)
                node = child->gameObject()->AddComponent<NodeCtr>();
            slots.push_back(node);
        }
    }
    // The two callbacks tie a node to the whole panel: selecting appends it to the chain, and
    // resetting sweeps over all the slots, not just the node that asked.
    for (NodeCtr* n : slots) {
        n->InitNode(engine::kit::WhileAlive(
                        this, [](AnimalizeCtr* me, NodeCtr* selected) { me->chain.push_back(selected); }),
                    engine::kit::WhileAlive(this, [](AnimalizeCtr* me) {
                        for (NodeCtr* s : me->slots)
                            s->SetLinkAbleInit();
                    }));
    }
    // This is a second pass because a node's grid position is set by InitNode; now every slot in
    // the list handed over has one.
    for (NodeCtr* n : slots)
        n->SetCloseNodeList(slots);
    // The gauge and button are brought up to date while the panel is being hidden. Hiding uses
    // alpha alone and leaves the object active, so ShowPanel has nothing to rebuild.
    Redraw();
    if (panel_)
        panel_->SetAlpha(0);
}

void AnimalizeCtr::ShowPanel() {
    if (panel_)
        panel_->SetAlpha(1);
}

void AnimalizeCtr::HidePanel() {
    if (panel_)
        panel_->SetAlpha(0);
}

void AnimalizeCtr::Redraw() {
    // The cast keeps the division from dropping the fraction; the gauge is full when points equals
    // kMaxPoints.
    if (progress_)
        progress_->SetValue(static_cast<float>(points) / kMaxPoints);
    if (activeButton_)
        activeButton_->SetColor(points >= kPointsPerStage ? engine::Color{1, 1, 1, 1} : kGrey);
}

void AnimalizeCtr::PlayFail() {
    if (!failLabel_)
        return;
    // Each call starts again from the raised position at full alpha, then slides to rest and fades
    // out over the same second.
    failLabel_->transform()->SetLocalPosition({0, 20, 0});
    failLabel_->SetAlpha(1);
    engine::DOLocalMove(failLabel_->transform(), failRest_, 1.0f);
    engine::DOFade(failLabel_, 0.0f, 1.0f);
}

void AnimalizeCtr::ShowAutoButton() {
    if (autoButton_)
        autoButton_->SetSpriteName(autoMode ? "rise_auto_btn_2" : "rise_auto_btn");
}

void AnimalizeCtr::ShowTimeLeft() {
    if (timeLabel_)
        timeLabel_->SetText(engine::FormatNumber(timeLeft, "F2"));
}

void AnimalizeCtr::ShowActiveButton(bool shown) {
    if (activeButton_)
        activeButton_->gameObject()->SetActive(shown);
}

void AnimalizeCtr::ShowBonusLabel(bool shown) {
    if (!bonusLabel_)
        return;
    if (shown) {
        // The text must contain a '#', which gives way to the link level; without one, find
        // returns npos and replace throws. Hiding skips this step and leaves the old text.
        std::string text = kBonusText;
        text.replace(text.find('#'), 1, std::to_string(linkLevel));
        bonusLabel_->SetText(text);
    }
    bonusLabel_->gameObject()->SetActive(shown);
}

void AnimalizeCtr::ShowBonusProgress() {
    // This is the same bar that Redraw fills with points, so whichever ran last decides what it
    // shows. The clamp keeps a last step below zero from giving a negative fill.
    if (progress_)
        progress_->SetValue(std::max(timeLeft, 0.0f) / kBonusSeconds);
}
