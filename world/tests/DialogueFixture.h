// A fresh engine with the dialogue engine, its panel template and a script of lines per test. Lines
// are built with Line(); Play() starts a script and counts its completion.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SharedComponents.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/tests/ScreenTestPrefs.h"
#include "data/InitGameManager.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/StoryClasses.h"

namespace dialogue_test {

class DialogueFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        battle_test::OpenFreshPrefs("DialogueFixture");
        RegisterSceneClasses();
        RegisterStoryClasses();
        master_ = InitGameManager::Ins();
        master_->data_r_dialogue.clear();
        SoundManager::Instance()->InitSoundManager();
        dm_ = DialogueManager::Ins();
        // No seen report unless a test asks for one: a character story sends none.
        BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::CHARACTER;
    }

    static r_dialogue Line(int id, int order, std::string content, int type = 0) {
        r_dialogue row;
        row.dialogue_id = id;
        row.order_number = order;
        row.type = type;
        row.teller = "세레나";
        row.dialogue_content = std::move(content);
        return row;
    }
    void Script(std::vector<r_dialogue> rows) {
        for (r_dialogue& row : rows)
            master_->data_r_dialogue.push_back(std::move(row));
    }
    void Play(int id) {
        ended_ = 0;
        dm_->Play(id, [this] { ++ended_; });
    }
    // Steps until `pred` holds; the game time then, or -1 when it never did within `seconds`.
    double TimeWhen(const std::function<bool()>& pred, double seconds = 30) {
        return RunUntil(pred, seconds) ? engine::Time::timeAsDouble() : -1.0;
    }
    std::string Content() {
        auto* label =
            engine::kit::Widget<engine::UILabel>(dm_->PF_Dialogue.get(), "MessageBox/Content_Label");
        return label ? label->text() : std::string();
    }
    engine::GameObject* PanelPart(std::string_view path) {
        return engine::kit::Child(dm_->PF_Dialogue.get(), path);
    }
    void Tap() { dm_->Click_NextButton(nullptr); }

    InitGameManager* master_ = nullptr;
    DialogueManager* dm_ = nullptr;
    int ended_ = 0;
};

}  // namespace dialogue_test
