/*
 * Fills the episode page of one side story and decides what it shows on opening. init takes the
 * chosen event row, gathers its stations and their areas from the master data, then looks at the
 * last played area to pick a tab and, after a battle, to reopen the area list or the ready screen.
 * Both tabs share the same cells: a tab click changes tab and runs RefreshEpisodes, which refills
 * the cells, restyles the tabs and replays the slide-in. The station lists and stationAreas must
 * be built before the cells are refreshed, as the cells are filled from them.
 */
#include "world/story/SideStoryCtr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "world/map/MissionDataManager.h"
#include "world/story/SideStoryEpisodeWidgets.h"
#include "world/story/SideStorySceneManager.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;

namespace world {

std::vector<r_event> GetSideStoryList() {
    std::vector<r_event> list;
    const InitGameManager* holder = InitGameManager::Ins();
    // Without the master data the caller gets an empty list, the same answer as when no event
    // names a continent.
    if (!holder)
        return list;
    for (const r_event& row : holder->data_r_event) {
        if (holder->ContinentRow(row.event_quest_id))
            list.push_back(row);
    }
    return list;
}

}  // namespace world

namespace {

const engine::Color kTabOnColour{72 / 255.0f, 52 / 255.0f, 124 / 255.0f, 1.0f};
const engine::Color kTabOffColour{144 / 255.0f, 141 / 255.0f, 175 / 255.0f, 1.0f};
constexpr float kEntryStep = 0.1f;

void TabLook(GameObject* tab, bool selected) {
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(tab, ""))
        sprite->SetSpriteName(selected ? "invitation_tab" : "invitation_tab_b");
    if (auto* label = engine::kit::Widget<engine::UILabel>(tab, "Label")) {
        label->SetColor(selected ? kTabOnColour : kTabOffColour);
        label->effectStyle = selected ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
    }
}

}  // namespace

void SideStoryCtr::BindParts() {
    GameObject* go = gameObject();
    storyTab = engine::kit::Child(go, "Button/buttonStory");
    searchTab = engine::kit::Child(go, "Button/buttonSearch");
    if (storyTab)
        engine::UIEventListener::Get(storyTab)->onClick =
            engine::kit::WhileAlive(this, [](SideStoryCtr* c, GameObject* g) { c->StoryOn(g); });
    if (searchTab)
        engine::UIEventListener::Get(searchTab)->onClick =
            engine::kit::WhileAlive(this, [](SideStoryCtr* c, GameObject* g) { c->SearchOn(g); });
    // Cleared first so that binding again cannot list a cell twice. The child order becomes the
    // order in which episodes are handed out.
    episodes.clear();
    if (GameObject* root = engine::kit::Child(go, "Episode")) {
        for (engine::Transform* t : *root->transform()) {
            auto* cell = t->gameObject()->GetComponent<EpisodeCtr>();
            if (!cell)
                cell = t->gameObject()->AddComponent<EpisodeCtr>();
            episodes.push_back(cell);
        }
    }
    areaList = engine::kit::EnsureWidget<SideStoryAreaListCtr>(go, "AreaListPanel");
}

void SideStoryCtr::BuildStations() {
    // Emptied before the early return, so a missing holder or event leaves an empty page and not
    // the stations of the side story shown before.
    storyStations.clear();
    searchStations.clear();
    stationAreas.clear();
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder || !sideStory)
        return;
    const int story = sideStory->event_quest_id;
    // An event_quest_id of 5 takes its story stations from continent 5 and its search stations
    // from continent 205.
    const int search = story + kSearchContinentOffset;
    for (const r_station& s : holder->data_r_station_list) {
        if (s.continent_id == story)
            storyStations.push_back(s);
        if (s.continent_id == search)
            searchStations.push_back(s);
    }
    auto byId = [](const r_station& a, const r_station& b) { return a.station_id < b.station_id; };
    // Cells are filled by position, so this order decides which station lands in which cell,
    // whatever the order of the table.
    std::stable_sort(storyStations.begin(), storyStations.end(), byId);
    std::stable_sort(searchStations.begin(), searchStations.end(), byId);
    for (const auto* list : {&storyStations, &searchStations}) {
        for (const r_station& s : *list) {
            // The lookup creates the entry, so a station without areas is still listed, with an
            // empty vector.
            std::vector<r_area>& areas = stationAreas[s.station_id];
            for (const r_area& a : holder->data_r_area_list) {
                if (a.station_id == s.station_id)
                    areas.push_back(a);
            }
        }
    }
}

void SideStoryCtr::init(const r_event& shown) {
    Parts();
    sideStory = shown;
    BuildStations();
    // Registered before SelectEpisode can open the area list below, whose init registers a back
    // entry of its own; the page's entry thus comes first.
    BackOn(kBackName, [](SideStoryCtr* c, GameObject* g) { c->ClickBack(g); });
    MissionDataManager* missions = MissionDataManager::Ins();
    const std::optional<r_area> last = missions ? missions->LastPlayedMainStoryAreaInfo : std::nullopt;
    if (!last) {
        tab = Tab::STORY;
    } else if (last->area_type == r_area::AreaType::STORY_NORMAL) {
        tab = Tab::STORY;
        const InitGameManager* holder = InitGameManager::Ins();
        if (holder) {
            if (const r_station* station = holder->StationRow(last->station_id)) {
                std::vector<r_area> areas;
                // The areas come from the whole table and not from stationAreas, so this does not
                // depend on the station belonging to the side story shown.
                for (const r_area& a : holder->data_r_area_list) {
                    if (a.station_id == station->station_id)
                        areas.push_back(a);
                }
                SelectEpisode(*station, areas);
            }
        }
        // missions needs no null check here: last can hold a value only when the manager exists.
        if (missions->clickNextArea) {
            std::optional<r_area> next;
            if (holder) {
                for (const r_area& a : holder->data_r_area_list) {
                    // Finds the lowest area_id above the last one among areas of the same type, in
                    // whatever order the table lists them. After area 104, rows 107, 103 and 105
                    // give 107 first, skip 103, then settle on 105.
                    if (a.area_type == last->area_type && a.area_id > last->area_id &&
                        (!next || a.area_id < next->area_id))
                        next = a;
                }
            }
            SideStorySceneManager* scene = SideStorySceneManager::Ins();
            // Cleared before a ready screen opens, so the request is used once and a later visit
            // to the page does not jump ahead again.
            missions->clickNextArea = false;
            // The next area is opened only if the player already has a progress row for it;
            // otherwise the area just played is offered again below.
            if (next && world::ProgressOf(next->area_id, missions->GetPlayerAreaInfo_List())) {
                if (scene)
                    scene->BattleReadyOpen(*next);
                RefreshEpisodes();
                engine::kit::Show(gameObject(), true);
                return;
            }
            if (scene)
                scene->BattleReadyOpen(*last);
        }
    } else {
        // A last area of any type other than STORY_NORMAL leads here.
        tab = Tab::SEARCH;
    }
    RefreshEpisodes();
    engine::kit::Show(gameObject(), true);
}

std::vector<world::SideStoryEpisode> SideStoryCtr::Episodes(const std::vector<r_station>& stations) const {
    std::vector<world::SideStoryEpisode> list;
    for (const r_station& s : stations) {
        auto it = stationAreas.find(s.station_id);
        // The required area starts empty here. A station missing from the map gets an empty area
        // list, which makes its cell hide itself.
        list.push_back({s, it == stationAreas.end() ? std::vector<r_area>{} : it->second, std::nullopt});
    }
    return list;
}

void SideStoryCtr::RefreshEpisodes() {
    const std::vector<world::SideStoryEpisode> cells =
        world::SideStoryEpisodes(tab, Episodes(storyStations), Episodes(searchStations));
    // The cells are the panel's own children; a cell kept past the panel reaches it no more.
    auto open = engine::kit::WhileAlive(
        this, [](SideStoryCtr* me, const r_station& station, const std::vector<r_area>& areas) {
            me->SelectEpisode(station, areas);
        });
    // A side story with fewer stations than cells leaves the rest hidden.
    for (size_t i = 0; i < episodes.size(); ++i) {
        if (i < cells.size())
            episodes[i]->init(open, cells[i].station, cells[i].areas, cells[i].required);
        else
            episodes[i]->init(open, std::nullopt, {}, std::nullopt);
    }
    SetTabLooks();
    PlayEntry();
}

void SideStoryCtr::SetTabLooks() {
    TabLook(storyTab, tab == Tab::STORY);
    TabLook(searchTab, tab == Tab::SEARCH);
}

void SideStoryCtr::PlayEntry() {
    for (size_t i = 0; i < episodes.size(); ++i) {
        GameObject* go = episodes[i]->gameObject();
        auto* widget = go->GetComponent<engine::UIWidget>();
        // Finishes a slide still under way, which puts the cell at its resting place before that
        // place is read below. Without this, a quick second tab click would take a point in
        // mid-slide as the goal, and the cells would creep to the right.
        engine::DOComplete(go->transform());
        if (widget) {
            // The old fade is dropped and not completed, since alpha starts again from 0; left
            // running, it would compete with the new one.
            engine::Tweens::Kill(widget);
            widget->SetAlpha(0);
        }
        const engine::Vector3 place = go->transform()->localPosition();
        // A cell resting at x 100 jumps to 350 and slides back to 100. Its y and z stay as they
        // are.
        go->transform()->SetLocalPosition({place.x + kEntryDistance, place.y, place.z});
        const float delay = kEntryStep * static_cast<float>(i);
        engine::DOLocalMove(go->transform(), place, 0.3f)->SetEase(engine::Ease::OutQuad).SetDelay(delay);
        if (widget)
            engine::DOFade(widget, 1.0f, 0.25f)->SetDelay(delay);
    }
}

void SideStoryCtr::StoryOn(GameObject* clicked) {
    EffectManager::Click(clicked);
    tab = Tab::STORY;
    RefreshEpisodes();
}

void SideStoryCtr::SearchOn(GameObject* clicked) {
    EffectManager::Click(clicked);
    tab = Tab::SEARCH;
    RefreshEpisodes();
}

// Reached in two ways: from the click on a story cell, through the callback given in
// RefreshEpisodes, and directly from init when the last played area was a story one.
void SideStoryCtr::SelectEpisode(const r_station& station, const std::vector<r_area>& areas) {
    if (areaList)
        areaList->init(station, areas);
}

void SideStoryCtr::ClickBack(GameObject* /*clicked*/) {
    // Takes back the entry made in init under the same name, so the hidden page no longer answers
    // the back action.
    BackOff(kBackName);
    if (SideStorySceneManager* scene = SideStorySceneManager::Ins())
        scene->StateSideStoryMain(true);
    engine::kit::Show(gameObject(), false);
}
