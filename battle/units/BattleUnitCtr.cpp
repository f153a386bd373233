// The battle unit object: its construction, the binding of its widgets, Init and the set-up SetUnit.
#include "battle/units/BattleUnitCtr.h"

#include <optional>
#include <string>

#include "battle/AreaType.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/data/BattleDataManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/UnitViews.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

// A part of the unit's figure by path. A rules file takes no UI header, so not the screen kit: the
// transform's own look-up.
engine::GameObject* PartOf(const engine::GameObject* root, std::string_view path) {
    // A missing root or part gives null, and BindChildren stores it as it comes, so code that uses
    // a part has to allow for null.
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Positions outside the four keep the order the figure came with. SetUnit adds 1 for a player's
// unit: at POS_2ND it gets 41, an enemy at the same position 40.
int SortingOrderOf(FormationPosition position, int templateOrder) {
    switch (position) {
        case FormationPosition::POS_1ST:
            return 20;
        case FormationPosition::POS_2ND:
            return 40;
        case FormationPosition::POS_3RD:
            return 30;
        case FormationPosition::POS_4TH:
            return 50;
        default:
            return templateOrder;
    }
}

// PartOf(root, path) where `parent` is what PartOf(root, path's first `parentLength` characters)
// found. The whole path's search tries that first match of the parent's path before any other, so a
// hit under it is the same object, and only a miss needs the whole search.
engine::GameObject* FindBelow(const engine::GameObject* root, const engine::GameObject* parent,
                              std::string_view path, std::size_t parentLength) {
    // When the parent's path matches nothing, no longer path through it can match either, so the
    // whole search is spared.
    if (!parent)
        return nullptr;
    // For hp_Bar/hpF with a parent length of 6, substr(7) leaves hpF; the extra 1 skips the slash.
    // The length must be that of exactly the path the parent was found by.
    if (engine::GameObject* hit = PartOf(parent, path.substr(parentLength + 1)))
        return hit;
    // Needed when several objects share the parent's path and the first of them lacks this child.
    return PartOf(root, path);
}

}  // namespace

BattleUnitCtr::BattleUnitCtr() = default;
BattleUnitCtr::~BattleUnitCtr() = default;

void BattleUnitCtr::Awake() {
    BindChildren();
}

void BattleUnitCtr::BindChildren() {
    engine::GameObject* go = gameObject();
    unitTransform = transform();
    // The battle scene's unit root, which a search of every scene would find last, behind every object
    // of the screens and pools; the search only for a unit made outside a battle.
    const BattleField* battle = Battle();
    // An inactive unit root is passed over in favour of the search by name. If that finds nothing
    // either, battleObjRoot is left as it was.
    if (engine::Transform* own = battle ? battle->UnitRoot() : nullptr;
        own && own->gameObject()->activeInHierarchy()) {
        battleObjRoot = own;
    } else if (engine::GameObject* root = engine::GameObject::Find("Battle_Obj")) {
        battleObjRoot = root->transform();
    }
    if (engine::GameObject* hud = PartOf(go, "HUD"))
        hudRoot = hud->transform();
    // The children under a parent found before are looked up from it (FindBelow).
    constexpr std::size_t kBar = sizeof("hp_Bar") - 1, kFill = sizeof("hp_Bar/hpF") - 1;
    // sizeof counts the closing zero of the text, hence the minus 1: TargetUI gives 8. Whoever
    // renames a part must change its length here along with the paths below.
    constexpr std::size_t kTarget = sizeof("TargetUI") - 1, kSelect = sizeof("TargetUI/SelectRoot") - 1;
    constexpr std::size_t kAttribute = sizeof("TargetUI/Attribute_Com") - 1;
    hpBar = PartOf(go, "hp_Bar");
    // Kept apart from hpBar, which SetupHpBar may point at the scene's boss bar. hpBarPanel goes
    // on meaning the unit's own bar.
    hpBarPanel = hpBar;
    // Parents are looked up before their children: the barrier and the deep wound are searched
    // below this fill, so it has to be set first.
    hpFillSprite = FindBelow(go, hpBar, "hp_Bar/hpF", kBar);
    barrierSprite = FindBelow(go, hpFillSprite, "hp_Bar/hpF/Barrier", kFill);
    deepWoundSprite = FindBelow(go, hpFillSprite, "hp_Bar/hpF/DeepWound", kFill);
    if (engine::GameObject* f = FindBelow(go, hpBar, "hp_Bar/reloadF", kBar))
        f->SetActive(false);
    reloadSpriteBar = FindBelow(go, hpBar, "hp_Bar/reloadB", kBar);
    if (reloadSpriteBar)
        reloadSpriteBar->SetActive(false);
    unitview::SetPanelOrder(hpBarPanel, 51, "BattleUnit");
    buffAnchorGrid = PartOf(go, "BuffAnchor");
    targetUiPanel = PartOf(go, "TargetUI");
    selectRoot = FindBelow(go, targetUiPanel, "TargetUI/SelectRoot", kTarget);
    // The selection, the turn panel and the my-turn sprite are hidden by their alpha and their
    // objects stay as they are, while the attribute marks are switched off as objects.
    unitview::SetAlpha(selectRoot, 0);
    selectSpr = FindBelow(go, selectRoot, "TargetUI/SelectRoot/SelectSprite", kSelect);
    targetSprite = FindBelow(go, selectRoot, "TargetUI/SelectRoot/Target", kSelect);
    attributeMarkRoot = FindBelow(go, targetUiPanel, "TargetUI/Attribute_Com", kTarget);
    attributeNormalMark =
        FindBelow(go, attributeMarkRoot, "TargetUI/Attribute_Com/Attribute_Normal", kAttribute);
    attributeStrongMark =
        FindBelow(go, attributeMarkRoot, "TargetUI/Attribute_Com/Attribute_Strong", kAttribute);
    attributeWeakMark = FindBelow(go, attributeMarkRoot, "TargetUI/Attribute_Com/Attribute_Weak", kAttribute);
    if (attributeMarkRoot)
        attributeMarkRoot->SetActive(false);
    turnUiPanel = PartOf(go, "TurnUI");
    unitview::SetAlpha(turnUiPanel, 0);
    myTurnSprite = FindBelow(go, targetUiPanel, "TargetUI/MyTurn", kTarget);
    unitview::SetAlpha(myTurnSprite, 0);
    elementSprite = FindBelow(go, hpBar, "hp_Bar/element", kBar);
    skAni = go->GetComponentInChildren<engine::SkeletonAnimation>(true);
    BindMessagesAndIcons();
    // The figure is a touch target: the unit's own collider (a tutorial switches it off while its marker
    // waits), and a tap that is heard once the skill buttons give the unit a tap handler.
    if (!go->GetComponent<engine::BoxCollider>())
        go->AddComponent<engine::BoxCollider>();
    unitview::ListenForTaps(*this, false);
}

void BattleUnitCtr::Start() {
    if (listenersRegistered_)
        return;
    BattleEventManager* bus = BattleEventManager::Ins();
    if (!bus)
        return;
    // Set only once the bus is there, so a call without one leaves a later call free to register.
    // After that the flag keeps the listeners from being added a second time.
    listenersRegistered_ = true;
    // One listener serves all the types below, so OnEvent has to tell the events apart itself.
    auto listener = BattleEventManager::BattleEventListener::Bind(this, &BattleUnitCtr::OnEvent);
    for (BattleEventType type :
         {BattleEventType::UNIT_DEAD, BattleEventType::UNIT_DAMAGE, BattleEventType::UNIT_ATTACK,
          BattleEventType::UNIT_ATTACK_EFFECT, BattleEventType::UNIT_SKILL_SELECT,
          BattleEventType::UNIT_ATTACK_END, BattleEventType::UNIT_SMOKE_EFFECT, BattleEventType::BATTLE_END,
          BattleEventType::UNIT_SKILL_SEAL}) {
        bus->AddListener(type, listener);
    }
}

// A unit without a skeleton reports 0, and setting its order does nothing.
int BattleUnitCtr::OrderInLayer() const {
    return skAni ? skAni->sortingOrder : 0;
}

void BattleUnitCtr::SetOrderInLayer(int order) {
    if (skAni)
        skAni->sortingOrder = order;
}

void BattleUnitCtr::Init(const npc_reward* reward) {
    // The unit keeps its own copy, so the caller's reward need not outlive this call. Null stays
    // null and means there is no box to drop.
    npcReward_ = reward ? std::make_shared<const npc_reward>(*reward) : nullptr;
    // The positions are read as the unit stands now, so it must be in its place before Init is
    // called.
    originPosition_ = transform()->position();
    originLocalPosition_ = transform()->localPosition();
}

void BattleUnitCtr::SetHpBarDepth() {
    if (!targetUiPanel)
        return;
    // Puts the panel just above the figure's present order, for example 42 over 41, in place of
    // the fixed order SetUnit gave it.
    unitview::SetPanelOrder(targetUiPanel, OrderInLayer() + 1);
}

// The order of the steps counts. The data is copied first, SetupStats then fills in hp and its
// ratio, SetupHpBar shows that ratio, and the permanent effects come after the stats, since
// BuffStatApplyAtStart changes values that SetupStats would overwrite.
void BattleUnitCtr::SetUnit(AttackCallback callback, const BattleUnitData& data) {
    isSkillUseNow = false;
    attackCallback = std::move(callback);
    // Stays as it was handed in while unit changes during the battle; SetupStats and
    // SetGuildBossBerserker take the level from it.
    sourceUnitData = data;
    // Unshown, the figure's clips still time the hits, but its pose is taken only when a bone is read.
    if (skAni)
        skAni->poseShown = BattleShown();
    // Stays null without the tables, and SetupStats then skips the colour variant and the NPC stat
    // tables.
    r_unit = nullptr;
    if (InitGameManager* tables = InitGameManager::Ins())
        r_unit = tables->UnitRow(data.unit_id);
    hpBarValue = 1;

    SetOrderInLayer(SortingOrderOf(data.position, OrderInLayer()));
    unitview::SetPanelOrder(hpBarPanel, 100);
    unitview::SetPanelOrder(targetUiPanel, 101);

    // Replaces everything left from an earlier set-up, flags included. master_unit is set after
    // it, or the copy would overwrite it.
    unit = data;
    unit.master_unit = r_unit;
    // A player's figure and both its panels each lie one step above those of an enemy at the same
    // position.
    if (IsPlayer()) {
        SetOrderInLayer(OrderInLayer() + 1);
        unitview::SetPanelOrder(hpBarPanel, 101);
        unitview::SetPanelOrder(targetUiPanel, 102);
    }
    // Read after the player's extra step, so it holds the order this set-up ended with.
    originSortingOrder = OrderInLayer();

    SetupStats();
    ShowAttribute();
    unit.is_dead = false;
    unit.is_attacking = false;
    SetupHpBar();

    if (unit.unit_side == UnitSide::BOSS) {
        if (BattleEventManager* bus = BattleEventManager::Ins()) {
            // Sent after SetupHpBar, so the copy of the unit in the event already carries its
            // final hp ratio.
            bus->PostNotification(BattleEventType::UPDATE_BOSS_HP, this, {unit, 0, 0});
        }
        if (attributeMarkRoot)
            attributeMarkRoot->transform()->SetLocalPosition({-120, 100, 0});
    }

    SetupSkills();
    if (unit.unit_side == UnitSide::BOSS)
        ShowBossSkillIcons();

    // A player's unit with id 1234 is named PL_1234_ followed by the name of its position.
    std::string name = IsPlayer() ? "PL_" : "EN_";
    name += std::to_string(unit.unit_id) + "_" + FormationPositionName(unit.position);
    gameObject()->SetName(name);

    SetupAttackAnimation();
    SetupAttackStaging();
    SetupVoices();
    AttachPassiveEffects();
    PlayBuffList();
}

void BattleUnitCtr::SetupStats() {
    BattleDataManager* battle = BattleDataManager::Ins();
    // Without the data manager the area counts as the tutorial, so an enemy takes its stats from
    // the NPC tables.
    const AreaType area = battle ? battle->CurrentAreaType() : AreaType::TUTORIAL;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    // Fills all nine stats from an owned unit and starts it at full health. Only with withExtras
    // is the equipment summed; otherwise each stat is asked for with the flag false.
    auto fromOwned = [&](const p_unit& owned, bool withExtras, const std::vector<p_equip>* equips) {
        // The equipment is summed once for all nine stats.
        std::optional<UnitDataManager::EquipTotals> totals;
        if (withExtras)
            totals = units->EquipOptionTotals(owned, equips);
        auto stat = [&](StatType type) {
            return totals ? units->statValue(owned, type, *totals) : units->statValue(owned, type, false);
        };
        unit.attack = stat(StatType::ATTACK);
        unit.defence = stat(StatType::DEFENCE);
        unit.magic_defence = stat(StatType::MAGIC_DEFENCE);
        unit.hp = stat(StatType::HP);
        unit.speed = stat(StatType::ATTACK_SPEED);
        unit.accuracy = stat(StatType::ACCURAY);
        unit.dodge = stat(StatType::DODGE);
        unit.critical = stat(StatType::CRITICAL);
        unit.critical_damage = stat(StatType::CRITICAL_DAMAGE);
        unit.max_hp = unit.hp;
        unit.hp_ratio = 1;
    };
    // The owned-unit branches return, so the colour variants and NPC tables below do not touch
    // those units. Without an owned_unit the stats stay as the data gave them.
    if (IsPlayer()) {
        if (unit.owned_unit)
            fromOwned(*unit.owned_unit, true, nullptr);
        return;
    }
    if (area == AreaType::ARENA) {
        if (unit.owned_unit)
            fromOwned(*unit.owned_unit, false, battle ? &battle->arenaOpponentEquipList : nullptr);
        return;
    }
    if (skAni && r_unit) {
        // The thousands digit of the unit id picks the enemy's colour variant.
        static const char* const kSkins[] = {nullptr, "Char_1", "Char_2", "Char_3", "Char_4", "Char_1"};
        // Id 123456 gives 123456 / 1000 = 123, and 123 % 10 = 3, so Char_3. With the digits 0 and
        // 6 to 9 the skin and the colour are left alone.
        const int digit = r_unit->unit_id / 1000 % 10;
        if (digit >= 1 && digit <= 5) {
            skAni->SetSkin(kSkins[digit]);
            if (digit == 5) {
                // The dark variant: greyed, with its aura on the pelvis.
                baseColor = engine::Color{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};
                SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
                engine::GameObject* aura = prefabs
                                               ? prefabs->CopyOf("PF_DarkAura", transform(),
                                                                 engine::Vector3::zero, engine::Vector3::one)
                                               : nullptr;
                unitview::EffectLayer(aura, skAni, 3);
                unitview::FollowBone(aura, skAni, "Pelvis");
            }
            skAni->SetColor(baseColor);
        }
    }
    if (area != AreaType::GUILDBOSS && r_unit) {
        const int level = sourceUnitData.level;
        // Accuracy, dodge and the critical values are not set here, so an enemy keeps those of its
        // data. Defence and magic defence share one ratio.
        unit.attack = units->levelStatValue_NPC(*r_unit, StatType::ATTACK, level, unit.attack_stat_ratio);
        unit.defence = units->levelStatValue_NPC(*r_unit, StatType::DEFENCE, level, unit.defence_stat_ratio);
        unit.magic_defence =
            units->levelStatValue_NPC(*r_unit, StatType::MAGIC_DEFENCE, level, unit.defence_stat_ratio);
        unit.hp = units->levelStatValue_NPC(*r_unit, StatType::HP, level, unit.hp_stat_ratio);
        unit.speed = units->levelStatValue_NPC(*r_unit, StatType::ATTACK_SPEED, level, unit.speed_stat_ratio);
    }
    // The guild boss keeps the hp the scene gave it from the guild record.
    if (area != AreaType::GUILDBOSS || unit.unit_side != UnitSide::BOSS) {
        // Other enemies start at full health. For the guild boss this is skipped, because setting
        // max_hp to the present hp would make a wounded boss look unhurt.
        unit.max_hp = unit.hp;
        unit.hp_ratio = 1;
    }
}

void BattleUnitCtr::SetGuildBossBerserker(int multiplier) {
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle || battle->CurrentAreaType() != AreaType::GUILDBOSS)
        return;
    if (unit.unit_side != UnitSide::BOSS || !r_unit)
        return;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    const int level = sourceUnitData.level;
    // Worked out from the tables each time and not from the present value: a multiplier of 2
    // followed by one of 3 gives three times the table value, not six. Hp and speed are left
    // alone.
    unit.attack = units->levelStatValue_NPC(*r_unit, StatType::ATTACK, level, 1) * multiplier;
    unit.defence = units->levelStatValue_NPC(*r_unit, StatType::DEFENCE, level, 1) * multiplier;
    unit.magic_defence = units->levelStatValue_NPC(*r_unit, StatType::MAGIC_DEFENCE, level, 1) * multiplier;
}

void BattleUnitCtr::SetupAttackAnimation() {
    // Reset first, so that a second set-up does not add its events to the earlier count, and a
    // unit without a skeleton ends with zero.
    attackEventCount = 0;
    lastAttackEventName.clear();
    firstAttackTime = 0;
    if (!skAni)
        return;
    const bool linked = unit.owned_unit && unit.owned_unit->link == 1;
    // A clip named Attack wins over the numbered ones. Without it, origin id 181211 takes Attack_3
    // whatever its link, and the others choose by the link.
    if (skAni->FindAnimation("Attack"))
        attackAnimationName = "Attack";
    else if (unit.origin_id == 181211)
        attackAnimationName = "Attack_3";
    else
        attackAnimationName = linked ? "Attack_2" : "Attack_1";
    const engine::SkeletonAnimationClip* clip = skAni->FindAnimation(attackAnimationName);
    bool first = true;
    if (clip) {
        for (const auto& e : clip->events) {
            // rfind from position 0 tests the start of the name. Events Ready at 0.1, Hit at 0.4
            // and Hit at 0.7 give a count of 2 and a first attack time of 0.4.
            if (e.name.rfind("Smoke", 0) == 0 || e.name.rfind("Ready", 0) == 0)
                continue;
            ++attackEventCount;
            lastAttackEventName = e.name;
            if (first)
                firstAttackTime = e.time;
            first = false;
        }
    }
    // A missing clip ends up here too, since the count is then still 0. The set-up goes on after
    // the message.
    if (attackEventCount == 0) {
        engine::Debug::LogError("BattleUnitCtr: the attack clip of unit " + std::to_string(unit.origin_id) +
                                " has no attack event");
    }
}

void BattleUnitCtr::SetupVoices() {
    // Emptied before the early returns below, so a unit without voices does not keep those of an
    // earlier set-up.
    voiceList.clear();
    skill1Voices.clear();
    skill2Voices.clear();
    skill3Voices.clear();
    myTurnVoices.clear();
    dieVoice.reset();
    HitVoice.reset();
    InitGameManager* tables = InitGameManager::Ins();
    if (!tables)
        return;
    // The voices are listed by origin id and not by unit id.
    auto it = tables->data_r_voice_list.find(unit.origin_id);
    if (it == tables->data_r_voice_list.end())
        return;
    voiceList = it->second;
    for (const auto& v : voiceList) {
        if (!v)
            continue;
        switch (v->voice_type) {
            case VoiceType::SKILL_1:
                skill1Voices.push_back(v);
                break;
            case VoiceType::SKILL_2:
                skill2Voices.push_back(v);
                break;
            case VoiceType::SKILL_3:
                skill3Voices.push_back(v);
                break;
            case VoiceType::MY_TURN:
                myTurnVoices.push_back(v);
                break;
            case VoiceType::DIE:
                // The first DIE entry stays and later ones are ignored, as for HIT. The skill and
                // turn voices collect every entry.
                if (!dieVoice)
                    dieVoice = v;
                break;
            case VoiceType::HIT:
                if (!HitVoice)
                    HitVoice = v;
                break;
            default:
                break;
        }
    }
}

void BattleUnitCtr::ShowTurnWidgets(bool shown) {
    if (shown) {
        // A fade-out of the turn before that still runs ends here.
        unitview::FadeKeptAlpha(*this, turnUiPanel, 1, 0, turnUiWidget_);
        unitview::SetKeptAlpha(myTurnSprite, 1, myTurnWidget_);
        return;
    }
    // At the turn's end the sprite goes at once, while the panel fades out over 0.2 seconds.
    unitview::SetKeptAlpha(myTurnSprite, 0, myTurnWidget_);
    unitview::FadeKeptAlpha(*this, turnUiPanel, 0, 0.2f, turnUiWidget_);
}

void BattleUnitCtr::SetupHpBar() {
    // Switches the direct children only; the bar's own object keeps its state. A missing bar is
    // passed over.
    auto setChildren = [](engine::GameObject* bar, bool active) {
        if (!bar)
            return;
        for (int i = 0; i < bar->transform()->childCount(); ++i)
            bar->transform()->GetChild(i)->gameObject()->SetActive(active);
    };
    BattleDataManager* battle = BattleDataManager::Ins();
    const BattleField* field = Battle();
    engine::GameObject* bossBar = field ? field->BossHpBar() : nullptr;
    // All three must hold: a boss in another area, or another unit in the guild boss area, keeps
    // its own bar.
    const bool guildBoss =
        unit.unit_side == UnitSide::BOSS && battle && battle->CurrentAreaType() == AreaType::GUILDBOSS;
    if (guildBoss && bossBar) {
        // The guild boss shows its hp on the scene's boss bar instead of its own.
        setChildren(hpBar, false);
        hpBar = bossBar;
        // The ratio is the bar's, as the bar holds it.
        float shown = 0;
        // 500 of 2000 hp asks for 0.25, and a max_hp of 0 gives 0 instead of a division by zero.
        // hp_ratio changes only when SetBarValue reports that it set the bar.
        if (unitview::SetBarValue(hpBar, unit.max_hp > 0 ? unit.hp / unit.max_hp : 0, &shown))
            unit.hp_ratio = shown;
    } else if (hpBar) {
        hpBar->SetActive(true);
    }
    unitview::SetBarValue(hpBar, unit.hp_ratio);
    hpBarValue = unit.hp_ratio;
    if (unit.unit_side == UnitSide::BOSS)
        setChildren(hpBar, false);
}

void BattleUnitCtr::SetContext(BattleContext* context, engine::Object* owner) {
    context_ = context;
    contextOwner_ = owner;
}

// Null outside a battle, so callers check the result before they use it.
BattleField* BattleUnitCtr::Battle() const {
    BattleContext* context = Context();
    return context ? context->field : nullptr;
}

BattleContext* BattleUnitCtr::Context() const {
    // The context handed over by SetContext counts only while its owner exists and is not about to
    // be destroyed. After that the current battle's context is used, which may be null as well.
    if (context_ && contextOwner_ && !contextOwner_->destroyPending())
        return context_;
    return CurrentBattleContext();
}

engine::RandomSource& BattleUnitCtr::Random() {
    // The random cancellations draw from here. The battle's own source comes first, so units of
    // different contexts do not share one sequence; the common source serves only when no context
    // is found.
    if (BattleContext* own = Context())
        return own->random();
    return BattleRandom();
}

engine::RandomSource& BattleUnitCtr::Presentation(PresentationStream stream) {
    // Takes its numbers from a presentation stream chosen by the caller, apart from the source
    // that Random() returns.
    if (BattleContext* own = Context())
        return own->presentation(stream);
    return PresentationRandom(stream);
}

bool BattleUnitCtr::AutoSkill() const {
    const BattleContext* own = Context();
    // Without a context the answer is false.
    return own && own->autoSkill;
}
