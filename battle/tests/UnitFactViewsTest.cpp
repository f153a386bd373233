// A unit's sounds are told as facts and played by the presentation listener: the weapon's sound on an
// attack event, the cry of a falling unit. The rule posts; the listener plays, and a battle without the
// listener plays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/presentation/BattleFactPresenter.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"

namespace {

class UnitFactViewsTest : public unittest::UnitMechanicsFixture {
  protected:
    // The base SetUp installs BattleFactPresenter::Show as the presenter, so facts reach the sound
    // code until a test calls Listen.
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        // Only these two clips are given a length, because only they are expected to play. The
        // weapon table's 923160 is compared as a number in a fact and needs no clip.
        for (const char* clip : {"922037", "922046"})
            engine::ClipLengths::Ins().Set(std::string("Sound/") + clip, 0.2);
        SoundManager::Instance()->InitSoundManager();
        engine::AudioPlayLog::Ins().Clear();
    }

    // The presentation's facts, told instead of shown.
    void Listen() {
        // Earlier facts are dropped, so a test sees only what is told after this call.
        told_.clear();
        // This replaces the presenter set in SetUp, so from here on facts are recorded in order
        // and no longer shown.
        BattleEventManager::Ins()->presenter = [this](const BattleFact& fact) { told_.push_back(fact); };
    }

    // The kinds keep the order of told_, so a position found in this list is also the position of
    // the fact itself.
    std::vector<BattleFact::Kind> ToldKinds() const {
        std::vector<BattleFact::Kind> kinds;
        for (const BattleFact& f : told_)
            kinds.push_back(f.kind);
        return kinds;
    }

    // Counts the plays since the log was last cleared; a test that checks twice must clear it in
    // between.
    static int Played(const char* clip) {
        return static_cast<int>(engine::AudioPlayLog::Ins().OfClip(clip).size());
    }

    std::vector<BattleFact> told_;
};

TEST_F(UnitFactViewsTest, AnAttackEventTellsTheWeaponsSoundAndOnlyAWeaponWithOne) {
    struct Case {
        WeaponType weapon;
        int sound;  // 0: nothing told
    };
    // LAZER and SWORD each expect exactly one fact with their own number, while SPEAR expects no
    // WeaponSound fact, though other kinds may be told.
    const Case cases[] = {{WeaponType::SWORD, 922046}, {WeaponType::LAZER, 923160}, {WeaponType::SPEAR, 0}};
    for (const Case& c : cases) {
        BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
        hero->unit.weapon_id = c.weapon;
        hero->Start();
        // Listening starts after Start, so facts told while the unit starts up are not counted.
        Listen();
        BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_ATTACK_EFFECT, hero,
                                                    {std::string("Attack_1")});
        std::vector<BattleFact> sounds;
        for (const BattleFact& f : told_)
            if (f.kind == BattleFact::Kind::WeaponSound)
                sounds.push_back(f);
        if (c.sound == 0) {
            EXPECT_TRUE(sounds.empty()) << static_cast<int>(c.weapon);
        } else {
            ASSERT_EQ(sounds.size(), 1u) << static_cast<int>(c.weapon);
            EXPECT_EQ(sounds[0].unit, hero);
            EXPECT_EQ(sounds[0].message, c.sound);
        }
        // The unit is destroyed and a frame stepped before the next weapon's unit is made, so each
        // case posts for a hero of its own.
        engine::Destroy(hero->gameObject());
        Step(1);
    }
}

// The fact is handed straight to the presenter, so this covers the playing alone, without the
// event that tells it.
TEST_F(UnitFactViewsTest, TheWeaponsSoundPlaysForAUnitOnTheField) {
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
    BattleFactPresenter::Show({.kind = BattleFact::Kind::WeaponSound, .unit = hero, .message = 922046});
    Step(1);
    EXPECT_EQ(Played("922046"), 1);

    // Without this the first play would still be counted and the silent case below would find 1
    // instead of 0.
    engine::AudioPlayLog::Ins().Clear();
    hero->gameObject()->SetActive(false);
    BattleFactPresenter::Show({.kind = BattleFact::Kind::WeaponSound, .unit = hero, .message = 922046});
    Step(1);
    EXPECT_EQ(Played("922046"), 0) << "a unit off the field is silent";
}

TEST_F(UnitFactViewsTest, AFallTellsTheDeathAndThenTheCryWithTheUnitsVoice) {
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
    auto voice = std::make_shared<r_voice>();
    voice->unit_id = 1001;
    voice->voice_id = 100101;
    hero->dieVoice = voice;
    Listen();
    // OnUnitDead is a coroutine, so its facts are gathered over the steps that follow.
    hero->StartCoroutine(hero->OnUnitDead(nullptr));
    Step(2);
    const std::vector<BattleFact::Kind> kinds = ToldKinds();
    const auto death = std::find(kinds.begin(), kinds.end(), BattleFact::Kind::Death);
    const auto cry = std::find(kinds.begin(), kinds.end(), BattleFact::Kind::DeathCry);
    ASSERT_NE(death, kinds.end());
    ASSERT_NE(cry, kinds.end());
    // Both positions were asserted to exist first; a missing fact would otherwise be the end
    // iterator, which makes the order meaningless and the lookup below invalid.
    EXPECT_LT(death, cry);
    const BattleFact& told = told_[static_cast<size_t>(cry - kinds.begin())];
    EXPECT_EQ(told.unit, hero);
    // The fact carries a plain pointer, compared by identity with the record that the local shared
    // pointer keeps alive.
    EXPECT_EQ(told.voice, voice.get());
}

TEST_F(UnitFactViewsTest, AnEnemysFallSoundsAndAPlayerWithoutAVoiceIsSilent) {
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC);
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
    BattleFactPresenter::Show({.kind = BattleFact::Kind::DeathCry, .unit = enemy});
    Step(1);
    EXPECT_EQ(Played("922037"), 1);

    engine::AudioPlayLog::Ins().Clear();
    BattleFactPresenter::Show({.kind = BattleFact::Kind::DeathCry, .unit = hero});
    Step(1);
    // The whole log must be empty, not just free of 922037, so any other clip played for the hero
    // fails too.
    EXPECT_TRUE(engine::AudioPlayLog::Ins().entries().empty()) << "no fall sound for the player's side";
}

}  // namespace
