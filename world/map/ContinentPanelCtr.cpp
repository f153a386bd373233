/*
 * Builds the continent tags from their master rows, turns a chosen tag into a scene load or a
 * station event, and runs the map's opening, closing and return animations. ContinentPanelCtr
 * collects the tags in Awake and InitContinentPanelCtr hands them their rows; until a tag has its
 * row, choosing it does nothing. The selection is shared through the static
 * MainStorySceneManager::LastPlayContinetID, which a click writes and ChangeSelectContinent reads
 * to style the tags. The pinch zoom, the station fade and the tutorial marker at the end do not
 * touch the tags.
 */
#include "world/map/ContinentPanelCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/WorldEventServices.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

// ---- one tag ----

void ContinentCtr::Awake() {
    GameObject* go = gameObject();
    tag = Child(go, "Tag");
    nameLabel = Widget<UILabel>(go, "Tag/Label");
    characterSprite = Child(go, "Tag/Ch_Spr");
    tagSprite = tag ? tag->GetComponent<UISprite>() : nullptr;
    tagLock = Child(go, "Tag/Lock");
    mapLock = Child(go, "Lock");
    selectMark = Child(go, "Tag/Select");
    Show(selectMark, false);
}

void ContinentCtr::InitContinent(const r_continent& row) {
    continent = row;
    if (nameLabel)
        nameLabel->SetText(row.continent_name);
    MissionDataManager* missions = MissionDataManager::Ins();
    // Without a mission manager the player's progress is unknown, so the continent counts as
    // locked.
    const bool open = missions && world::ContinentOpen(row, missions->GetPlayerAreaInfo_List());
    if (open) {
        Show(tagLock, false);
        Show(mapLock, false);
        // IsOpen reads the visibility of this sprite as the open flag, so it has to be shown
        // before ChangeSelectContinent runs below, or that call would return without styling the
        // tag.
        Show(characterSprite, true);
        if (tag)
            engine::kit::BindClick(tag, this,
                                   [](ContinentCtr* me, GameObject* g) { me->ClickContinentTag(g); });
        ChangeSelectContinent();
        if (nameLabel)
            nameLabel->SetColor(engine::Color::white);
        // A battle readied in this continent skips the choice: the tag is chosen in code, with
        // null so that no sound plays. In the lobby this loads the story scene at once; in the
        // story scene it posts OPEN_STATION, so the bus listeners must be registered before the
        // tags are initialised, as CoStart does.
        if (const r_area* ready = world::ReadyArea(); ready && ready->continent_id == row.continent_id)
            ClickContinentTag(nullptr);
    } else {
        // The locked branch binds no click, and the hidden character sprite makes IsOpen false, so
        // later selection refreshes leave this grey look alone.
        Show(tagLock, true);
        Show(mapLock, true);
        Show(characterSprite, false);
        if (tagSprite)
            tagSprite->SetSpriteName("map_name_2_b");
        if (nameLabel) {
            nameLabel->SetColor(engine::Color::FromBytes(202, 202, 202));
            nameLabel->effectColor = engine::Color::FromBytes(33, 35, 41);
        }
    }
}

// Restyles one tag from the shared last-played id. It changes only its own tag, so after the
// selection moves it has to be called on the others too, as ReturnContinent does.
void ContinentCtr::ChangeSelectContinent() {
    if (!IsOpen() || !continent)
        return;
    const bool selected = continent->continent_id == MainStorySceneManager::LastPlayContinetID;
    if (tagSprite)
        tagSprite->SetSpriteName(selected ? "map_name_2_b" : "map_name_1");
    Show(selectMark, selected);
    if (nameLabel) {
        nameLabel->SetColor(engine::Color::white);
        nameLabel->effectColor =
            selected ? engine::Color::FromBytes(111, 91, 62) : engine::Color::FromBytes(37, 54, 102);
    }
}

// Records the choice, then acts by scene: the lobby loads the story scene, and the story scene
// posts the row for OpenStation. In other scenes only the id is stored. The lock is not checked
// here, so callers that bypass the bound click can also choose a locked continent that has its
// row.
void ContinentCtr::ClickContinentTag(GameObject* clicked) {
    if (!continent)
        return;
    // A null object marks a choice made by code and stays silent; the tutorial path passes its own
    // object and so gets the click sound.
    if (clicked)
        SoundManager::PlayEffect(922001);
    // Stored before the scene call, because the id is static and carries the choice into the next
    // scene.
    MainStorySceneManager::LastPlayContinetID = continent->continent_id;
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    if (scene->s_currentScene == SceneManager::S_MAIN_SCENE) {
        scene->LoadScene(SceneManager::S_MAIN_STORY_SCENE);
    } else if (scene->s_currentScene == SceneManager::S_MAIN_STORY_SCENE) {
        if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
            bus->PostNotification(MainStoryEventType::OPEN_STATION, this, {*continent});
    }
}

void ContinentCtr::ClickOff() {
    // Removes only the click handler; the look stays the same, and InitContinent binds the click
    // again on an open continent.
    if (tag)
        engine::UIEventListener::Get(tag)->onClick = nullptr;
}

void ContinentCtr::ContinentEffect() {
    // Fades towards full alpha from whatever the sprite has now, so the caller must set the alpha
    // to 0 first for the fade to be seen.
    if (tagSprite)
        engine::DOFade(tagSprite, 1.0f, 0.2f);
}

// ---- the panel ----

void ContinentPanelCtr::Awake() {
    GameObject* go = gameObject();
    panel = go->GetComponent<engine::UIPanel>();
    continentMap = Child(go, "ScrollView/ContinentSprite");
    mapEffect = Child(continentMap, "MapEffect");
    Show(mapEffect, false);
    scrollView = Widget<engine::UIScrollView>(go, "ScrollView");
    if (GameObject* root = Child(continentMap, "ContinentRoot")) {
        // At most eight children become tags, and their order in the hierarchy matters: the index
        // is later turned into the continent id.
        for (int i = 0; i < std::min(8, root->transform()->childCount()); ++i) {
            GameObject* child = root->transform()->GetChild(i)->gameObject();
            ContinentCtr* tag = child->GetComponent<ContinentCtr>();
            if (!tag)
                tag = child->AddComponent<ContinentCtr>();
            continentTags.push_back(tag);
        }
    }
    if (GameObject* title = Child(go, "TitlePanel/Title")) {
        titleRoot = title->transform();
        titleLabel = Widget<UILabel>(title, "Label");
    }
    blackCover = Widget<UISprite>(go, "TitlePanel/BlackCover");
    eventIcon = Child(go, "TitlePanel/Title/EventIcon");
    eventLabel = Widget<UILabel>(eventIcon, "Label");
    eventSprite = Widget<UISprite>(eventIcon, "Icon");
    if (eventIcon)
        engine::kit::BindClick(eventIcon, this, &ContinentPanelCtr::OnClickEventIcon);
}

void ContinentPanelCtr::OnDisable() {
    // The story scene turns multi-touch on when it shows this panel for the pinch zoom; hiding the
    // panel ends that.
    engine::Input::SetMultiTouchEnabled(false);
}

void ContinentPanelCtr::InitContinentPanelCtr() {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    for (size_t i = 0; i < continentTags.size(); ++i) {
        // Ids follow the child order: the first tag gets 310101 and the eighth, at index 7, gets
        // 310108. Reordering the children would put the wrong continent on a tag. An id with no
        // row leaves its tag without a continent.
        const int id = 310101 + static_cast<int>(i);
        if (const r_continent* row = holder->ContinentRow(id))
            continentTags[i]->InitContinent(*row);
    }
}

// Searches the tags by the row they hold, skipping those without one. Returns null when no tag has
// the id, so callers must check.
ContinentCtr* ContinentPanelCtr::getContinent(int continent_id) const {
    for (ContinentCtr* tag : continentTags) {
        if (tag->continent && tag->continent->continent_id == continent_id)
            return tag;
    }
    return nullptr;
}

// Swaps the station map for the continent map behind a black cover: fade to black, exchange the
// two, fade back, then unfold the title. The waits need this panel's object to be active, so the
// caller shows it before starting the routine.
engine::Routine ContinentPanelCtr::ReturnContinent(GameObject* stationPanel) {
    SoundManager::PlayMusic(921008);
    if (continentMap)
        continentMap->transform()->SetLocalScale({1, 1, 1});
    if (scrollView) {
        scrollView->ResetPosition();
        Show(scrollView->gameObject(), false);
    }
    // Zero height folds the title flat, so that it can unfold once the cover has gone.
    if (titleRoot)
        titleRoot->SetLocalScale({1, 0, 0});
    if (blackCover) {
        // The tween is captured by value so that the wait condition still holds it while the
        // routine is suspended. With no cover sprite both waits are skipped and the swap happens
        // at once.
        auto in = engine::DOFade(blackCover, 1.0f, 0.2f);
        engine::WaitUntil covered([in] { return in->IsDone(); });
        co_await covered;
    }
    // The selection may have moved since the tags were last drawn; restyling them under the cover
    // hides the change.
    for (ContinentCtr* tag : continentTags)
        tag->ChangeSelectContinent();
    if (scrollView)
        Show(scrollView->gameObject(), true);
    // Hidden only after the continent map is back, and before the cover lifts, so neither an empty
    // screen nor both maps are seen.
    Show(stationPanel, false);
    if (blackCover) {
        auto out = engine::DOFade(blackCover, 0.0f, 0.3f);
        engine::WaitUntil uncovered([out] { return out->IsDone(); });
        co_await uncovered;
    }
    if (titleRoot)
        engine::DOScale(titleRoot, engine::Vector3{1, 1, 1}, 0.5f);
}

// Opens the map as a lobby popup in overlapping steps: the panel fades in while the map grows, the
// tags appear one after another, then the title unfolds and its label slides in. The initial
// scales and alphas are set before the first wait, so no frame shows the finished layout early.
engine::Routine ContinentPanelCtr::MainScenePopupOpenEffect() {
    SoundManager::PlayMusic(921008);
    InitContinentPanelCtr();
    if (scrollView) {
        scrollView->ResetPosition();
        scrollView->SetEnabled(false);
    }
    if (titleRoot)
        titleRoot->SetLocalScale({1, 0, 0});
    if (titleLabel)
        titleLabel->SetAlpha(0);
    if (panel)
        engine::DOFade(panel, 1.0f, 0.3f);
    std::shared_ptr<engine::Tween> grow;
    if (continentMap) {
        continentMap->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        grow = engine::DOScale(continentMap->transform(), engine::Vector3{1, 1, 1}, 0.5f);
    }
    // All tags are made transparent before the first one fades in; clearing them inside the next
    // loop would leave the later ones visible until their turn.
    for (ContinentCtr* tag : continentTags) {
        if (tag->tagSprite)
            tag->tagSprite->SetAlpha(0);
    }
    for (ContinentCtr* tag : continentTags) {
        tag->ContinentEffect();
        // The 0.1 s steps overlap the 0.2 s fades. Eight tags take about 0.8 s, longer than the
        // map's 0.5 s growth, so the wait below matters only when there are fewer tags.
        co_await engine::WaitForSeconds{0.1f};
    }
    if (grow) {
        engine::WaitUntil grown([grow] { return grow->IsDone(); });
        co_await grown;
    }
    Show(mapEffect, true);
    if (scrollView)
        scrollView->SetEnabled(true);
    if (titleRoot) {
        auto title = engine::DOScale(titleRoot, engine::Vector3{1, 1, 1}, 0.1f);
        engine::WaitUntil titled([title] { return title->IsDone(); });
        co_await titled;
    }
    if (titleLabel) {
        engine::Transform* t = titleLabel->transform();
        // The resting place is read before the shift and used as the target: a label resting at x
        // = 20 jumps to -30 and slides back to 20 while it fades in.
        const engine::Vector3 place = t->localPosition();
        t->SetLocalPosition({place.x - 50, place.y, place.z});
        engine::DOLocalMove(t, place, 0.3f);
        engine::DOFade(titleLabel, 1.0f, 0.3f);
    }
    RefreshEventIcon();
}

void ContinentPanelCtr::MainScenePopupClose() {
    Show(mapEffect, false);
    if (!panel) {
        gameObject()->SetActive(false);
        return;
    }
    // The object is switched off only when the fade ends, since doing it now would cut the fade
    // short. WhileAlive drops the callback if the panel is destroyed first.
    engine::DOFade(panel, 0.0f, 0.3f)->OnComplete(engine::kit::WhileAlive(this, [](ContinentPanelCtr* me) {
        SoundManager::PlayMusic(921002);
        me->gameObject()->SetActive(false);
    }));
}

// Chooses the first continent silently, while ClickFirstContinent does the same with the click
// sound.
void ContinentPanelCtr::StationOpen() {
    if (!continentTags.empty())
        continentTags.front()->ClickContinentTag(nullptr);
}

void ContinentPanelCtr::ClickFirstContinent() {
    if (!continentTags.empty())
        continentTags.front()->ClickContinentTagForTutorial();
}

engine::Transform* ContinentPanelCtr::GetFirstContinentTagTrn() const {
    return continentTags.empty() ? nullptr : continentTags.front()->GetTagTrn();
}

engine::Transform* ContinentPanelCtr::GetFirstContinentTagScaleTrn() const {
    // This is the transform of the whole map and not of a tag: the map is what the opening effect
    // scales. It may be null.
    return continentMap ? continentMap->transform() : nullptr;
}

void ContinentPanelCtr::AllStationColliderOff() {
    for (ContinentCtr* tag : continentTags)
        tag->ClickOff();
}

void ContinentPanelCtr::RefreshEventIcon() {
    if (eventSprite)
        eventSprite->SetSpriteName("86200104");
    world::ShowStandingEvent(world::StandingEvent::MEMORY, eventIcon);
}

void ContinentPanelCtr::OnClickEventIcon(GameObject* /*clicked*/) {
    world::OpenStandingEventsPage();
}

// ---- pinch zoom ----

void MapSizeCtr::Awake() {
    guiMask_ = engine::LayerMask::GetMask("GUI");
    if (!scrollView)
        scrollView = GetComponentInParent<engine::UIScrollView>(true);
}

bool MapSizeCtr::TouchOnMap(engine::Vector2 screen) const {
    engine::Camera* camera = nullptr;
    if (GameObject* go = GameObject::Find("MainCamera"))
        camera = go->GetComponent<engine::Camera>();
    if (!camera) {
        if (GameObject* go = GameObject::Find("Camera"))
            camera = go->GetComponent<engine::Camera>();
    }
    // Goes through every hit instead of stopping at the first, so a finger on something lying over
    // the map still counts as being on the map.
    for (const engine::RaycastHit& hit :
         engine::Physics::HitTest(camera, {screen.x, screen.y, 0}, guiMask_)) {
        if (hit.gameObject() == gameObject())
            return true;
    }
    return false;
}

void MapSizeCtr::Update() {
    const int touches = engine::Input::touchCount();
    if (touches >= 1) {
        // A finger's start point is taken only in the frame it lands, and it stays the reference
        // for the whole pinch.
        const engine::Touch first = engine::Input::GetTouch(0);
        if (first.phase == engine::TouchPhase::Began)
            startPoints[0] = first.position;
        if (touches == 2) {
            const engine::Touch second = engine::Input::GetTouch(1);
            if (second.phase == engine::TouchPhase::Began)
                startPoints[1] = second.position;
        }
    }
    if (touches <= 1) {
        if (scrollView)
            scrollView->SetEnabled(true);
        return;
    }
    // Scrolling is off while two or more fingers are down, so a pinch does not drag the map as
    // well; the branch above turns it on again once one finger or none is left.
    if (scrollView)
        scrollView->SetEnabled(false);
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    const bool moving = a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
    // Both fingers must be on the map and at least one must be moving; without the movement test,
    // holding a spread pinch still would go on zooming.
    if (!TouchOnMap(a.position) || !TouchOnMap(b.position) || !moving)
        return;
    // Every frame a finger moves, the scale grows by how far the spread is from the spread the pinch began
    // with (which is not updated), so a wider pinch zooms faster the longer the fingers move.
    const float start = (startPoints[1] - startPoints[0]).magnitude();
    const float current = (b.position - a.position).magnitude();
    // With a starting spread of 200 and a current one of 300, a frame adds 100 * 0.0002 = 0.02, so
    // a scale of 1.0 becomes 1.02. The clamp keeps it between 1 and 2 by default.
    scale = std::clamp(scale + (current - start) * 0.0002f, MIN_SIZE, MAX_SIZE);
    transform()->SetLocalScale({scale, scale, scale});
    if (scrollView) {
        // The bounds were measured at the old scale, so they are dropped first; the map is then
        // pulled back inside using its new size.
        scrollView->InvalidateBounds();
        scrollView->RestrictWithinBounds(true);
    }
}

// ---- the station map's fade ----

void StationPanelOpenAnimationCtr::Awake() {
    panel = GetComponent<engine::UIPanel>();
    if (panel)
        panel->SetAlpha(0);
    titleLabel = Widget<UILabel>(gameObject(), "TitleLabel");
    continentLabel = Widget<UILabel>(gameObject(), "ContinentLabel");
}

void StationPanelOpenAnimationCtr::Start() {
    // Stays hidden between fades; PlayStationOpenAnimation switches the object on and its end
    // switches it off again.
    gameObject()->SetActive(false);
}

void StationPanelOpenAnimationCtr::PlayStationOpenAnimation(const std::string& continentName,
                                                            std::function<void()> atEnd) {
    gameObject()->SetActive(true);
    if (continentLabel) {
        continentLabel->SetText(continentName);
        continentLabel->transform()->SetLocalPosition({0, 0, 0});
        Show(continentLabel->gameObject(), false);
    }
    if (titleLabel)
        Show(titleLabel->gameObject(), false);
    // With no panel there is nothing to fade, but atEnd still runs, so a caller waiting for it is
    // not left hanging. It may be empty, hence the check.
    if (!panel) {
        if (atEnd)
            atEnd();
        gameObject()->SetActive(false);
        return;
    }
    // Awake and each finished fade leave the alpha at 0, so it is put back to 1 first. After the
    // 0.2 s delay and the 0.8 s fade, atEnd runs about one second from here.
    panel->SetAlpha(1);
    auto fade = engine::DOFade(panel, 0.0f, 0.8f);
    fade->SetDelay(0.2f);
    fade->OnComplete(engine::kit::WhileAlive(this, [atEnd](StationPanelOpenAnimationCtr* me) {
        if (atEnd)
            atEnd();
        me->gameObject()->SetActive(false);
    }));
}

// ---- the tutorial marker ----

void StationCtr_Tuto::InitStationCtr(const r_station& shown, const std::vector<r_area>& areas,
                                     const std::vector<p_area>& rows, std::shared_ptr<engine::UIAtlas> atlas,
                                     engine::GameObject* /*nextMarker*/) {
    ResetMarker(shown.station_id);
    station = shown;
    progress = rows;
    atlas_ = std::move(atlas);
    ShowPicture(std::to_string(shown.station_id));
    for (UISprite* dot : lineDots)
        Show(dot->gameObject(), false);
    // The first area decides the difficulty look of the whole station; an empty list counts as
    // normal.
    const r_area::AreaType type = areas.empty() ? r_area::AreaType::STORY_NORMAL : areas.front().area_type;
    // The normal look is applied first, so that a marker used again after a hard station loses its
    // gradient; the branches below override it.
    if (nameLabel)
        nameLabel->applyGradient = false;
    if (namePlate)
        namePlate->SetSpriteName(normalPlate);
    if (!areas.empty() && type == r_area::AreaType::STORY_HARD) {
        if (namePlate)
            namePlate->SetSpriteName(hardPlate);
        if (nameLabel) {
            nameLabel->applyGradient = true;
            nameLabel->gradientTop = {1, 1, 1, 1};
            nameLabel->gradientBottom = engine::Color::FromBytes(255, 138, 146);
        }
    } else if (!areas.empty() && type == r_area::AreaType::STORY_VERY_HARD) {
        if (namePlate)
            namePlate->SetSpriteName(veryHardPlate);
        if (nameLabel) {
            nameLabel->applyGradient = true;
            nameLabel->gradientTop = {1, 0.9411765f, 0.9411765f, 1};
            nameLabel->gradientBottom = {1, 0.6117647f, 0.6117647f, 1};
        }
    }
    if (nameLabel)
        nameLabel->SetText(shown.station_name);
    Show(starInfo, false);
    Show(searchReward, false);
    // Both marks are shown whatever the progress rows say.
    Show(lastPlayIcon, true);
    Show(newMark, true);
}
