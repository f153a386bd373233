/*
 * Draws a reward track of six steps and lets the player claim each one. Opening the page ties the
 * first six children of the panel to step ids by position, narrows the player's rows to this
 * event, then draws every step that has master data and sets the two bars. A press on a reward
 * button hands the step's stored player row to the claim. When the answer counts as claimed, the
 * step is repainted by hand, the bars move if it was the furthest step, and the following step is
 * redrawn from the event manager's rows.
 */
#include "features/missions/EVENT_860006.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// Channels are written as 0-255 values over 255. The grey is for names of claimed or unopened
// steps, the two dim tones for the button label and the rank texts of steps without a player row.
const engine::Color kWhite{1, 1, 1, 1}, kButtonBottom{155 / 255.0f, 209 / 255.0f, 204 / 255.0f, 1},
    kDimButton{110 / 255.0f, 102 / 255.0f, 130 / 255.0f, 1},
    kGrey{151 / 255.0f, 150 / 255.0f, 161 / 255.0f, 1}, kDimRank{102 / 255.0f, 108 / 255.0f, 130 / 255.0f, 1};

// The sprite at its own pixel size, then scaled when `scale` is given.
void SetFittedSprite(GameObject* root, std::string_view path, const std::string& name, float scale = 0) {
    auto* sprite = Widget<engine::UISprite>(root, path);
    if (!sprite)
        return;
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
    // With the default of 0 the size set above is all that changes, and the transform's scale is
    // not touched here.
    if (scale > 0)
        sprite->transform()->SetLocalScale({scale, scale, 1});
}

void Colour(GameObject* root, std::string_view path, engine::Color colour, bool gradient = false) {
    auto* label = Widget<engine::UILabel>(root, path);
    if (!label)
        return;
    // Written on every call, so a label that once had the gradient loses it when it is recoloured
    // plain.
    label->applyGradient = gradient;
    label->SetColor(colour);
    if (gradient) {
        label->gradientTop = kWhite;
        label->gradientBottom = kButtonBottom;
    }
}

// The rows of the event, ordered by quest.
std::vector<p_event> Own(const std::vector<p_event>& rows) {
    std::vector<p_event> own;
    for (const p_event& p : rows) {
        if (p.event_id == EVENT_860006::kEventId)
            own.push_back(p);
    }
    // Callers take back() as the furthest step, which holds only while this order is ascending.
    // Rows with the same quest id keep their incoming order.
    std::stable_sort(own.begin(), own.end(),
                     [](const p_event& a, const p_event& b) { return a.event_quest_id < b.event_quest_id; });
    return own;
}

}  // namespace

std::optional<std::pair<float, float>> EVENT_860006::Gauge(const std::vector<p_event>& rows) {
    // A player with no row yet stands at the first stop, 0.165 on the first bar and 0 on the
    // second.
    if (rows.empty())
        return std::make_pair(gaugeStops1[0], gaugeStops2[0]);
    const p_event& furthest = *std::max_element(
        rows.begin(), rows.end(),
        [](const p_event& a, const p_event& b) { return a.event_quest_id < b.event_quest_id; });
    // Turns the id into a step from 1 to 6: 86000603 gives 3. An id outside the track, such as
    // 86000607 giving 7, yields no value, and SetGauge then leaves both bars as they are.
    const int step = furthest.event_quest_id - kFirstStep + 1;
    if (step < 1 || step > 6)
        return std::nullopt;
    // The last step once claimed has no stop of its own: its index would be 6, one past the end of
    // both tables, so full bars are returned first.
    if (step == 6 && furthest.get_reward == 2)
        return std::make_pair(1.0f, 1.0f);
    // A claimed step moves the gauge on to the next stop. Step 3 unclaimed reads index 2, giving
    // 0.852 and 0; claimed, it reads index 3, giving 1 and 0.165, so the second bar starts only
    // when the first is full.
    const size_t index = static_cast<size_t>(furthest.get_reward == 2 ? step : step - 1);
    return std::make_pair(gaugeStops1[index], gaugeStops2[index]);
}

void EVENT_860006::SetGauge(const std::vector<p_event>& rows) {
    const auto values = Gauge(rows);
    if (!values)
        return;
    if (auto* bar = Widget<engine::UIProgressBar>(gameObject(), "Panel/PanelBG/ProgressBar_1"))
        bar->SetValue(values->first);
    if (auto* bar = Widget<engine::UIProgressBar>(gameObject(), "Panel/PanelBG/ProgressBar_2"))
        bar->SetValue(values->second);
}

std::string EVENT_860006::GetRewardText(const r_event& quest) {
    // Only a quest with exactly one reward, in the first slot, gets a text; an empty first slot or
    // anything in the other three gives an empty string.
    if (quest.reward1 == 0 || quest.reward2 != 0 || quest.reward3 != 0 || quest.reward4 != 0)
        return "";
    static const int kNamed[] = {710101, 710104, 710105, 740105, 740304, 740501, 750101};
    std::string name;
    // Item ids outside this list leave the name empty, so their text is a blank, the count and the
    // unit.
    if (std::find(std::begin(kNamed), std::end(kNamed), quest.reward1) != std::end(kNamed))
        name = TextTranslator::GetText("r_main_inventory_item_item_name_" + std::to_string(quest.reward1));
    return name + " " + std::to_string(quest.reward1_count) + TextTranslator::GetText("COMMON_PCS");
}

void EVENT_860006::QuestRow::SetQuest(const p_event* player, const r_event& quest,
                                      const std::vector<p_event>& playerRows) {
    // A copy is kept because OnClickReward later claims with this stored row, not with the pointer
    // passed in.
    playerQuest = player ? std::optional<p_event>(*player) : std::nullopt;
    eventQuest = quest;
    GameObject* row = root.get();
    SetFittedSprite(row, "Sprite", std::to_string(quest.event_quest_id), 0.8f);
    if (quest.reward1 == 750101)
        if (GameObject* picture = Child(row, "Sprite"))
            picture->transform()->SetLocalPosition({25, -11, 0});
    if (auto* text = Widget<engine::UILabel>(row, "ItemName"))
        text->SetText(GetRewardText(quest));
    // Starts from the closed look; the branches below switch to the active one where the step
    // earns it.
    Show(row, "Inactivate", true);
    Show(row, "Activate", false);
    const std::vector<p_event> own = Own(playerRows);
    if (player) {
        SetFittedSprite(row, "RewardButton", "event_btn3");
        Colour(row, "RewardButton/Label", kWhite, true);
        Colour(row, "ItemName", kWhite);
        // Among steps the player has a row for, only the furthest is shown as active. With rows
        // for steps 1 to 3, steps 1 and 2 keep the plain dot and step 3 gets the lit one.
        if (!own.empty() && own.back().event_quest_id == quest.event_quest_id) {
            Show(row, "Activate", true);
            Show(row, "Inactivate", false);
            SetFittedSprite(row, "Dot", "event_gauge1_icon_on", 0.8f);
        } else {
            SetFittedSprite(row, "Dot", "event_gauge1_icon");
        }
        if (player->get_reward == 1) {
            Show(row, "Sprite/Effect", true);
            Show(row, "RewardButton", true);
            Show(row, "Complete", false);
        } else if (player->get_reward == 2) {
            // Undoes the active look set above when the furthest step is already claimed, so this
            // must come after that check.
            Show(row, "Inactivate", true);
            Show(row, "Activate", false);
            Show(row, "Sprite/Effect", false);
            Colour(row, "Activate/Rank", kWhite);
            Colour(row, "Activate/No", kWhite);
            Colour(row, "ItemName", kGrey);
            SetFittedSprite(row, "Dot", "event_gauge1_icon");
            Show(row, "RewardButton", false);
            Show(row, "Complete", true);
            Show(row, "Clear", true);
        }
        return;
    }
    SetFittedSprite(row, "RewardButton", "event_btn3_b");
    Colour(row, "RewardButton/Label", kDimButton);
    Colour(row, "ItemName", kGrey);
    SetFittedSprite(row, "Dot", "event_gauge1_icon_b");
    Colour(row, "Inactivate/Rank", kDimRank);
    Colour(row, "Inactivate/No", kDimRank);
    Show(row, "Sprite/Effect", false);
    auto previous = std::find_if(own.begin(), own.end(), [&](const p_event& p) {
        return p.event_quest_id == quest.event_quest_id - 1;
    });
    // A step without a player row opens in two cases: it is the first step and the player has no
    // rows of this event, or the step numbered one lower is claimed. Step 86000603 thus opens once
    // the row of 86000602 has get_reward 2.
    const bool next = (own.empty() && quest.event_quest_id == kFirstStep) ||
                      (previous != own.end() && previous->get_reward == 2);
    if (!next)
        return;
    Show(row, "Sprite/Effect", true);
    Show(row, "Inactivate", false);
    Show(row, "Activate", true);
    Colour(row, "ItemName", kWhite);
    SetFittedSprite(row, "Dot", "event_gauge1_icon_on", 0.8f);
}

void EVENT_860006::OnOpen() {
    if (SceneManager* scenes = SceneManager::Ins())
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::EVENT_POPUP_BANNER, kEventId,
                                    Widget<engine::UISprite>(gameObject(), "Background"), true);
    questDic.clear();
    if (GameObject* steps = Child(gameObject(), "Panel/PanelBG")) {
        for (int i = 0; i < 6 && i < steps->transform()->childCount(); ++i) {
            // The id comes from the child's position, so the order of the children in the panel
            // must match the order of the steps.
            const int quest = kFirstStep + i;
            GameObject* row = steps->transform()->GetChild(i)->gameObject();
            questDic[quest].root = row;
            if (GameObject* button = Child(row, "RewardButton")) {
                engine::UIEventListener::Get(button)->onClick =
                    WhileAlive(this, [quest](EVENT_860006* me, GameObject*) { me->OnClickReward(quest); });
            }
        }
    }
    // SetGauge does not filter by event. A row of another event with a higher id would be taken as
    // the furthest step, fall outside 1 to 6 and leave the bars unset.
    playerQuestList = Own(playerQuestList);
    for (const r_event& quest : eventQuestList) {
        auto row = questDic.find(quest.event_quest_id);
        if (row != questDic.end())
            row->second.SetQuest(PlayerRow(quest.event_quest_id), quest, playerQuestList);
    }
    SetGauge(playerQuestList);
}

void EVENT_860006::OnClickReward(int event_quest_id) {
    auto row = questDic.find(event_quest_id);
    if (row == questDic.end())
        return;
    ClaimReady(row->second.playerQuest,
               [this, event_quest_id](int code) { OnRewardReceived(event_quest_id, code); });
}

void EVENT_860006::OnRewardReceived(int event_quest_id, int code) {
    // A refusal the server's rows do not contradict leaves the step as it was: nothing claimed, nothing sent
    // to the mailbox.
    if (!ClaimedAfter(event_quest_id, code))
        return;
    auto row = questDic.find(event_quest_id);
    if (row == questDic.end())
        return;
    GameObject* go = row->second.root.get();
    // Gives the row by hand the claimed look that SetQuest draws for get_reward 2, without waiting
    // for a redraw.
    Show(go, "RewardButton", false);
    Show(go, "Complete", true);
    Show(go, "Inactivate", true);
    Show(go, "Activate", false);
    SetFittedSprite(go, "Dot", "event_gauge1_icon");
    Colour(go, "ItemName", kGrey);
    Show(go, "Sprite/Effect", false);
    Show(go, "Clear", true);
    EventManager* events = engine::Singleton<EventManager>::Existing();
    const std::vector<p_event> own = events ? Own(events->GetPlayerEventList()) : std::vector<p_event>{};
    // The bars follow the furthest step only. If the manager already holds a row for a later step,
    // claiming an earlier one must not pull them back.
    if (!own.empty() && own.back().event_quest_id == event_quest_id && row->second.playerQuest) {
        row->second.playerQuest->get_reward = 2;
        // One row is enough, since Gauge looks only at the furthest. Claiming step 2 here gives
        // index 2, so the first bar goes to 0.852.
        SetGauge({*row->second.playerQuest});
    }
    InitGameManager* master = InitGameManager::Ins();
    auto next = questDic.find(event_quest_id + 1);
    if (event_quest_id != kLastStep && next != questDic.end() && master) {
        if (const r_event* quest = master->EventOfQuest(event_quest_id + 1)) {
            auto player = std::find_if(own.begin(), own.end(), [&](const p_event& p) {
                return p.event_quest_id == event_quest_id + 1;
            });
            // Whether the next step opens is decided from the manager's rows in own, not from the
            // get_reward set on the stored copy above.
            next->second.SetQuest(player == own.end() ? nullptr : &*player, *quest, own);
        }
    }
    // A step can be marked claimed with another code when the server's rows show the claim; the
    // mailbox notice is still kept for code 1.
    if (code == 1)
        RewardSentToMailbox();
}
