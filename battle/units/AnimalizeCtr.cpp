/*
 * Runs the link mini-game from gauge to bonus. Points gather by the second and through
 * GetAnimalizePoint; a press trades them for board time, stops the battle's clock and lays units
 * on a random slot path, while auto mode draws the result at a full gauge. The pointer methods
 * select and link slots until ChainCheck finds the whole board linked or Countdown runs out.
 * linkLevel carries the result into Bonus and UpdateStat, so it must stay set until the bonus
 * ends.
 */
#include "battle/units/AnimalizeCtr.h"

#include <algorithm>
#include <cmath>

#include "app/assets/LoadAssetManager.h"
#include "battle/BattleRandom.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// ---- NodeCtr -----------------------------------------------------------------------------------

bool NodeCtr::ParseName(const std::string& name, int* x, int* y) {
    // In "Node_2_3" the underscores are at 4 and 6, so x is read from "2" and y from the rest,
    // "3"; a third underscore would end y.
    const size_t a = name.find('_');
    if (a == std::string::npos)
        return false;
    const size_t b = name.find('_', a + 1);
    if (b == std::string::npos)
        return false;
    const size_t c = name.find('_', b + 1);
    try {
        *x = std::stoi(name.substr(a + 1, b - a - 1));
        *y = std::stoi(name.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
    } catch (const std::exception&) {
        // stoi throws on text that is no number or is too large. x may already be written by then,
        // so callers must go by the result.
        return false;
    }
    return true;
}

void NodeCtr::SetCloseNodeList(const std::vector<NodeCtr*>& all) {
    // The 8 touching slots and the 8 a knight's move away: from (2, 3) that takes in (3, 5) but
    // not (2, 5), which lies straight behind (2, 4).
    static constexpr int kOffsets[][2] = {{-1, -1}, {0, -1}, {1, -1},  {-1, 0}, {1, 0},  {-1, 1},
                                          {0, 1},   {1, 1},  {-1, -2}, {1, -2}, {-1, 2}, {1, 2},
                                          {-2, -1}, {-2, 1}, {2, -1},  {2, 1}};
    neighbours.clear();
    for (const auto& d : kOffsets) {
        for (NodeCtr* n : all) {
            if (n != this && n->NodePostionCheck(PosX + d[0], PosY + d[1])) {
                neighbours.push_back(n);
                break;
            }
        }
    }
}

void NodeCtr::SelectNode() {
    if (onSelect_)
        onSelect_(this);
    GetNodeState = NodeState::SELECTED;
    SetLinkAbleCloseNode();
}

void NodeCtr::DragNode(engine::Vector3 world) {
    DrawLine(line, transform()->position(), world);
}
void NodeCtr::LinkGuildLine(engine::Vector3 world) {
    DrawLine(guideLine, transform()->position(), world);
}
void NodeCtr::ReleseNode() {
    HideLine(line);
}

NodeCtr* NodeCtr::FindNextPath(int order) {
    std::vector<NodeCtr*> free;
    for (NodeCtr* n : neighbours) {
        // Order 0 marks a slot the path has not used; giving the chosen one its order keeps the
        // path from visiting it twice.
        if (n->PathOrder == 0)
            free.push_back(n);
    }
    if (free.empty())
        return nullptr;
    NodeCtr* next = free[static_cast<size_t>(BattleRandom().Range(0, static_cast<int>(free.size())))];
    next->PathOrder = order;
    return next;
}

std::vector<NodeCtr*> NodeCtr::PathCheckStart(const Action& reset) {
    // A board on which no 5-slot path exists would loop forever; such a board is a broken asset.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        // Each try must start with the orders at 0, or slots marked by a failed try would stay
        // closed to this one.
        if (reset)
            reset();
        PathOrder = 1;
        std::vector<NodeCtr*> path{this};
        for (int order = 2; order <= 5; ++order) {
            NodeCtr* next = path.back()->FindNextPath(order);
            if (!next)
                break;
            path.push_back(next);
        }
        if (path.size() == 5)
            return path;
    }
    return {};
}

// ---- AnimalizeCtr ------------------------------------------------------------------------------

float AnimalizeCtr::BoardSeconds(int pts) {
    // 30 points give 4.5 seconds, 60 give 9 + 2 = 11, and 90 give 13.5 + 3 = 16.5.
    const int st = pts / kPointsPerStage;
    return static_cast<float>(pts) * 0.15f + (st == 2 ? 2.0f : st == 3 ? 3.0f : 0.0f);
}

std::pair<float, float> AnimalizeCtr::BonusShares(int level) {
    switch (level) {
        case 2:
            return {0.15f, 0};
        case 3:
            return {0.18f, 0.10f};
        case 4:
            return {0.23f, 0.20f};
        case 5:
            return {0.30f, 0.30f};
        default:
            return {0, 0};
    }
}

void AnimalizeCtr::Start() {
    StartCoroutine(GaugeRoutine());
}

void AnimalizeCtr::InitAtlasForAnimalink(UnitSource source) {
    unitSource = std::move(source);
    if (!unitSource)
        return;
    LoadAssetManager* assets = LoadAssetManager::Ins();
    for (BattleUnitCtr* u : unitSource()) {
        if (!u || !assets)
            continue;
        const bool linked = u->unit.owned_unit && u->unit.owned_unit->link == 1;
        const std::string atlas = std::to_string(u->unit.origin_id) + "_AAtlas";
        const int number = linked ? 29 : 28;
        const char* bundle = linked ? "Unit_A_L" : "Unit_A";
        const AssetBundleInfo* entry = nullptr;
        for (const AssetBundleInfo& info : assets->assetInfoList) {
            if (info.assetbundle_no == number && info.assetbundle_name == bundle)
                entry = &info;
        }
        if (auto found = assets->GetUIAtlasFromAssetBundle(entry, atlas))
            portraitAtlases[u->unit.origin_id] = found;
    }
}

bool AnimalizeCtr::InBattle() const {
    return inBattle && inBattle();
}

int AnimalizeCtr::LivingPlayers() const {
    if (!unitSource)
        return 0;
    int n = 0;
    for (BattleUnitCtr* u : unitSource()) {
        if (u && !u->unit.is_dead)
            ++n;
    }
    return n;
}

void AnimalizeCtr::GetAnimalizePoint(int n) {
    // Each point counts double, up to the cap: 80 points and n = 7 make 94, cut to 90. The cap
    // also lets auto mode test for equality.
    points = std::min(points + 2 * n, kMaxPoints);
    Redraw();
    if (autoMode && points == kMaxPoints)
        AutoLink();
}

void AnimalizeCtr::UpdateStat(const BattleUnitData& source, BattleUnitData& target) const {
    if (!bonusActive)
        return;
    // At level 3 a source with 100 attack and 50 speed adds 18 and 5 to the target; the source
    // itself is not changed.
    const auto [attackShare, speedShare] = BonusShares(linkLevel);
    target.attack += source.attack * attackShare;
    target.speed += source.speed * speedShare;
}

engine::Routine AnimalizeCtr::GaugeRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        if (!bonusActive && InBattle()) {
            points = std::min(points + 1, kMaxPoints);
            Redraw();
        }
    }
}

void AnimalizeCtr::PressAuto() {
    autoMode = !autoMode;
    ShowAutoButton();
}

void AnimalizeCtr::PressActive() {
    stage = points / kPointsPerStage;
    // `stage` is already updated here, even if the press is refused. Two living units are needed
    // because a chain of one earns no bonus.
    if (points < kPointsPerStage || LivingPlayers() < 2 || !unitSource)
        return;
    engine::Time::SetTimeScale(0);
    // The time comes from the points, so it must be worked out before they are spent below.
    timeLeft = BoardSeconds(points);
    SetUpBoard();
    if (gameObject()->activeInHierarchy())
        board_ = StartCoroutine(Countdown());
    points = 0;
    Redraw();
}

void AnimalizeCtr::SetUpBoard() {
    for (NodeCtr* n : slots)
        n->SetNodeActive(false, true, nullptr, 0);
    activeCount = 0;
    chain.clear();
    linkLevel = 0;
    if (slots.empty())
        return;
    NodeCtr* start = slots[static_cast<size_t>(BattleRandom().Range(0, static_cast<int>(slots.size())))];
    std::vector<NodeCtr*> path = start->PathCheckStart([this] {
        for (NodeCtr* n : slots)
            n->PathOrder = 0;
    });
    std::vector<BattleUnitCtr*> units = unitSource ? unitSource() : std::vector<BattleUnitCtr*>{};
    // With 3 units on a 5-slot path the first 3 slots become active, joined by 2 guide lines, and
    // activeCount = 3 is the length that completes the chain.
    for (size_t i = 0; i < path.size() && i < units.size(); ++i) {
        const int origin = units[i] ? units[i]->unit.origin_id : 0;
        auto atlas = portraitAtlases.count(origin) ? portraitAtlases[origin] : nullptr;
        path[i]->SetNodeActive(true, false, atlas, origin);
        ++activeCount;
        if (i + 1 < path.size() && i + 1 < units.size())
            path[i]->LinkGuildLine(path[i + 1]->transform()->position());
    }
    if (swipeArea_)
        swipeArea_->SetActive(true);
}

engine::Routine AnimalizeCtr::Countdown() {
    bool first = true;
    while (timeLeft > 0) {
        ShowTimeLeft();
        // The first pass takes nothing off, so the frame in which the board opens is not charged.
        // The time is unscaled because the time scale is 0 while the board is open.
        if (!first)
            timeLeft -= engine::Time::unscaledDeltaTime();
        first = false;
        if (timeLeft <= 0)
            break;
        co_await engine::NextFrame{};
    }
    if (swipeArea_)
        swipeArea_->SetActive(false);
    engine::Time::SetTimeScale(1);
    // Reached when the time runs out; for a complete chain ChainCheck stops this routine first. A
    // part of the chain still counts: 3 of 5 linked gives level 3.
    if (linkLevel > 1) {
        StartBonus();
    } else {
        ShowActiveButton(true);
        PlayFail();
        linkLevel = 0;
    }
    chain.clear();
}

void AnimalizeCtr::StartBonus() {
    if (gameObject()->activeInHierarchy())
        StartCoroutine(Bonus());
}

engine::Routine AnimalizeCtr::Bonus() {
    // Needed after a completed chain, where ChainCheck stops Countdown before it can set the time
    // going again.
    engine::Time::SetTimeScale(1);
    timeLeft = kBonusSeconds;
    bonusActive = true;
    ShowActiveButton(false);
    ShowBonusLabel(true);
    while (timeLeft > 0) {
        co_await engine::NextFrame{};
        if (InBattle())
            timeLeft -= engine::Time::unscaledDeltaTime();
        ShowBonusProgress();
    }
    ShowBonusLabel(false);
    ShowActiveButton(true);
    // The level is cleared only now because UpdateStat looks up its shares by it throughout the
    // bonus.
    linkLevel = 0;
    bonusActive = false;
}

void AnimalizeCtr::AutoLink() {
    const int alive = LivingPlayers();
    if (alive < 2)
        return;
    points = 0;
    Redraw();
    // A draw of 90 or more fails and still costs the points.
    if (BattleRandom().Range(0, 100) >= 90) {
        linkLevel = 0;
        PlayFail();
        chain.clear();
        return;
    }
    linkLevel = 2;
    // Each higher level needs one more living unit and its own draw, made only if the last one
    // succeeded: with 4 alive, draws of 80 and 61 end at level 3.
    if (alive >= 3 && BattleRandom().Range(0, 100) <= 80) {
        linkLevel = 3;
        if (alive >= 4 && BattleRandom().Range(0, 100) <= 60) {
            linkLevel = 4;
            if (alive >= 5 && BattleRandom().Range(0, 100) <= 40)
                linkLevel = 5;
        }
    }
    StartBonus();
}

void AnimalizeCtr::ChainCheck() {
    const int length = static_cast<int>(chain.size());
    if (length == activeCount) {
        linkLevel = length;
        chain.clear();
        StopCoroutine(board_);
        dragging = false;
        if (dragObj_)
            dragObj_->SetActive(false);
        if (swipeArea_)
            swipeArea_->SetActive(false);
        StartBonus();
    } else {
        // Keeps the longest chain of the board: 3 slots, a release and then 2 still count as 3
        // when the time runs out.
        linkLevel = std::max(linkLevel, length);
    }
}

void AnimalizeCtr::PointerDown(NodeCtr* hit, engine::Vector3 world) {
    if (!hit || hit->GetNodeState != NodeState::ACTIVE)
        return;
    currentSlot = hit;
    chain.clear();
    hit->SelectNode();
    if (dragObj_) {
        dragObj_->transform()->SetPosition(world);
        dragObj_->SetActive(true);
    }
    dragging = true;
}

void AnimalizeCtr::PointerUp() {
    if (!dragging)
        return;
    if (dragObj_)
        dragObj_->SetActive(false);
    dragging = false;
    if (currentSlot)
        currentSlot->ReleseNode();
    currentSlot = nullptr;
    for (NodeCtr* n : slots) {
        if (n->GetNodeState != NodeState::INACTIVE)
            n->SetNodeActive(true, false, nullptr, 0);
    }
}

void AnimalizeCtr::PointerHeld(NodeCtr* hovered, engine::Vector3 world) {
    if (!dragging)
        return;
    if (dragObj_)
        dragObj_->transform()->SetPosition(world);
    if (currentSlot)
        currentSlot->DragNode(world);
    if (!hovered || hovered == currentSlot || !hovered->IsLinkAble)
        return;
    if (currentSlot) {
        // The line now ends at the new slot instead of the pointer, and the old slot becomes
        // LINKED before currentSlot moves on.
        currentSlot->DragNode(hovered->transform()->position());
        currentSlot->LinkNode();
    }
    currentSlot = hovered;
    hovered->SelectNode();
    ChainCheck();
}
