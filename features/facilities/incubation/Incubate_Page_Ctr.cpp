#include "features/facilities/incubation/Incubate_Page_Ctr.h"

#include <algorithm>
#include <memory>
#include <set>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "features/facilities/incubation/IncubateCells.h"
#include "features/shop/CardFlipCtr.h"
#include "features/shop/Incubate_EquipGachaList_Ctr.h"
#include "features/tutorials/FeatureTutorials.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/book/RefItemDetailInfo.h"
#include "units/detail/PF_UnitInfoResultCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"
#include "world/dialogue/DialogueManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

constexpr const char* kOwner = "Incubate_Page_Ctr";
constexpr const char* kSwallow = "IncubateRequest";
constexpr const char* kBackName = "OnClickBack";
constexpr const char* kResultBackName = "OnClickResultClose";
constexpr float kHoldSeconds = 0.5f;

const engine::Color kTabIdle(0.64f, 0.55f, 0.68f, 1);
const engine::Color kTabChosen(0.25f, 0.24f, 0.31f, 1);
const engine::Color kCostPayable(1, 1, 1, 1);
const engine::Color kCostMaterialShort(0.408f, 0.439f, 0.561f, 1);
const engine::Color kCostGoldShort(0.753f, 0.235f, 0.235f, 1);

int Luna() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->luna : 0;
}

int TutorialStep() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->tutorial : 0;
}

int ContentFlag(bool incubate) {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->ContentOpen())
        return 0;
    return incubate ? users->ContentOpen()->incubate : users->ContentOpen()->produce;
}

// The recipe's six (id, amount) pairs.
std::array<std::pair<int, int>, 6> Materials(const r_incubate& r) {
    return {{{r.material1_id, r.material1_amount},
             {r.material2_id, r.material2_amount},
             {r.material3_id, r.material3_amount},
             {r.material4_id, r.material4_amount},
             {r.material5_id, r.material5_amount},
             {r.material6_id, r.material6_amount}}};
}

// Every material of the recipe held in at least its amount (id 0 met); gold not considered.
bool MaterialsHeld(const r_incubate& r) {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    for (const auto& [id, amount] : Materials(r)) {
        if (id == 0)
            continue;
        if ((inventory ? inventory->inventroyItemCount(id) : 0) < amount)
            return false;
    }
    return true;
}

// A unit recipe that cannot be paid now: gold, or any of the six materials.
bool IsUnitRecipeShort(const r_unit& unit) {
    const r_incubate* recipe = Incubate_Page_Ctr::RecipeOf(unit.unit_id);
    if (!recipe)
        return true;
    if (Luna() < recipe->cost_amount)
        return true;
    for (const auto& [id, amount] : Materials(*recipe)) {
        if (id != 0 && Incubate_Page_Ctr::HeldAmount(id) < amount)
            return true;
    }
    return false;
}

// The request's cover over the page: the back key swallowed, the top bar and the create button hidden
// and the waiting indicator on. Taken down in two halves (the indicator when the reply came, the rest
// when the result is on show) and, whatever happened, whole when the routine ends.
class RequestCover {
  public:
    explicit RequestCover(Incubate_Page_Ctr* page) : page_(page), owner_(page) {
        if (SceneManager* scene = SceneManager::Ins()) {
            scene->RemoveBackAction(owner_, kSwallow);
            scene->AddBackAction({owner_, kSwallow, [](GameObject*) {}});
            Show(scene->topInfo_Moonkindle.get(), false);
            scene->WaitSpr_On_Off(true, true);
        }
        Show(CreateButton(), false);
    }
    ~RequestCover() { Lift(); }
    RequestCover(const RequestCover&) = delete;
    RequestCover& operator=(const RequestCover&) = delete;

    void WaitOff() {
        if (!waiting_)
            return;
        waiting_ = false;
        if (SceneManager* scene = SceneManager::Ins())
            scene->WaitSpr_On_Off(false, true);
    }
    void RemoveSwallow() {
        if (!swallowing_)
            return;
        swallowing_ = false;
        if (SceneManager* scene = SceneManager::Ins())
            scene->RemoveBackAction(owner_, kSwallow);
    }
    // The result on show takes over: the top bar stays hidden until it closes.
    void HandOver() {
        WaitOff();
        RemoveSwallow();
        lifted_ = true;
        Show(CreateButton(), true);
    }
    void Lift() {
        WaitOff();
        RemoveSwallow();
        if (lifted_)
            return;
        lifted_ = true;
        if (SceneManager* scene = SceneManager::Ins())
            Show(scene->topInfo_Moonkindle.get(), true);
        Show(CreateButton(), true);
    }

  private:
    GameObject* CreateButton() const {
        Incubate_Page_Ctr* page = page_.get();
        if (!page)
            return nullptr;
        GameObject* button = Child(page->gameObject(), "UperUI/Bottom/Create_Button");
        return button ? button : Child(page->gameObject(), "Create_Button");
    }
    engine::Ref<Incubate_Page_Ctr> page_;
    const void* owner_;
    bool waiting_ = true;
    bool swallowing_ = true;
    bool lifted_ = false;
};

}  // namespace

// ---- rules --------------------------------------------------------------------------------------------

Incubate_Page_Ctr::RecipeCheck Incubate_Page_Ctr::CheckRecipe(const r_incubate& recipe, int tryCount,
                                                              int luna, const std::function<int(int)>& held) {
    RecipeCheck check;
    const int tries = std::max(1, tryCount);
    check.gold = recipe.cost_amount * tries;
    const auto materials = Materials(recipe);
    for (size_t k = 0; k < 5; ++k) {
        if (materials[k].first == 0)
            continue;
        if ((held ? held(materials[k].first) : 0) < materials[k].second * tries) {
            check.slotShort[k] = true;
            check.canCreate = false;
        }
    }
    if (luna < check.gold) {
        check.goldShort = true;
        check.canCreate = false;
    }
    return check;
}

std::pair<std::string, bool> Incubate_Page_Ctr::RefusalText(int code) {
    // Each refusal says why in the player's words; a code the server has no word for says it could
    // not be done.
    switch (code) {
        case -1:
            return {"INCUBATE_ERROR_1", true};
        case -2:
            return {"POPUP_TO_LACK_GOLD", true};
        case -3:
            return {"CARDINVEN_LINK_ERROR_3", true};
        case -4:
            return {"INCUBATE_ERROR_4", true};
        default:
            return {"POPUP_ERROR", true};
    }
}

std::set<int> Incubate_Page_Ctr::HeldPieces() {
    std::set<int> uids;
    if (const InvenDataManager* inventory = InvenDataManager::Ins())
        for (const p_equip& piece : inventory->data_p_equip_list)
            uids.insert(piece.equip_uid);
    return uids;
}

std::vector<p_equip> Incubate_Page_Ctr::PiecesNotIn(const std::set<int>& held) {
    std::vector<p_equip> made;
    if (const InvenDataManager* inventory = InvenDataManager::Ins())
        for (const p_equip& piece : inventory->data_p_equip_list)
            if (!held.count(piece.equip_uid))
                made.push_back(piece);
    return made;
}

std::vector<engine::Vector3> Incubate_Page_Ctr::ResultLayout(int tries) {
    using P = std::vector<std::pair<float, float>>;
    static const std::array<P, 10> kLayouts = {
        P{{0, 0}},
        P{{-200, 0}, {200, 0}},
        P{{-250, 200}, {250, 200}, {0, -200}},
        P{{-200, 250}, {200, 250}, {-200, -250}, {200, -250}},
        P{{-300, 400}, {300, 400}, {0, 0}, {-300, -400}, {300, -400}},
        P{{-350, 400}, {350, 400}, {-200, 0}, {200, 0}, {-350, -400}, {350, -400}},
        P{{-200, 400}, {200, 400}, {-350, 0}, {0, 0}, {350, 0}, {-200, -400}, {200, -400}},
        P{{-350, 500}, {350, 500}, {0, 250}, {-350, 0}, {350, 0}, {0, -250}, {-350, -500}, {350, -500}},
        P{{-350, 400},
          {0, 200},
          {350, 400},
          {-350, 0},
          {350, 0},
          {0, -200},
          {-350, -400},
          {350, -400},
          {0, -600}},
        P{{-350, 500},
          {350, 500},
          {0, 300},
          {-350, 150},
          {350, 150},
          {-350, -200},
          {350, -200},
          {0, -300},
          {-350, -550},
          {350, -550}},
    };
    std::vector<engine::Vector3> out;
    if (tries < 1 || tries > kMaxTries)
        return out;
    for (const auto& [x, y] : kLayouts[tries - 1])
        out.push_back({x, y, 0});
    return out;
}

int Incubate_Page_Ctr::HeldAmount(int itemId) {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory)
        return 0;
    for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list) {
        if (item.item_id == itemId)
            return item.amound;
    }
    return 0;
}

const r_incubate* Incubate_Page_Ctr::RecipeOf(int incubateId) {
    const InitGameManager* master = InitGameManager::Ins();
    return master ? master->IncubateRow(incubateId) : nullptr;
}

bool Incubate_Page_Ctr::OffersUnit(const r_unit& unit) {
    const UnitDataManager* units = UnitDataManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    if (!units || !master)
        return true;
    const p_unit* owned = nullptr;
    for (const p_unit& u : units->p_Unit_List) {
        if (u.unit_id == unit.unit_id)
            owned = &u;
    }
    if (!owned)
        return true;
    const r_piece* piece = master->PieceOfUnit(unit.unit_id);
    int total = 0, spent = 0;
    for (const r_unit_limitbreak& row : master->data_r_unit_limitbreak_list) {
        total += row.need_piece1_count;
        if (row.rare <= owned->rare_type)
            spent += row.need_piece1_count;
    }
    const InvenDataManager* inventory = InvenDataManager::Ins();
    const int held = piece && inventory ? inventory->inventroyItemCount(piece->piece_id) : 0;
    return spent + held < total;
}

// ---- the frame ------------------------------------------------------------------------------------------

void Incubate_Page_Ctr::Awake() {
    Parts();
}

void Incubate_Page_Ctr::BindParts() {
    if (GameObject* go = Child(gameObject(), "GetRewardPopup");
        go && !go->GetComponent<Incubate_GetRewardPopup_Ctr>())
        go->AddComponent<Incubate_GetRewardPopup_Ctr>();
    Incubate_MakeEquipCounter_Ctr* counter = nullptr;
    if (GameObject* go = Child(gameObject(), "MakeEquipCounter")) {
        counter = go->GetComponent<Incubate_MakeEquipCounter_Ctr>();
        if (!counter)
            counter = go->AddComponent<Incubate_MakeEquipCounter_Ctr>();
    }
    if (GameObject* go = Child(gameObject(), "EquipGachaRatioPanel");
        go && !go->GetComponent<Incubate_EquipGachaRatio_Ctr>())
        go->AddComponent<Incubate_EquipGachaRatio_Ctr>();
    if (GameObject* go = Child(gameObject(), "EquipGachaListPanel");
        go && !go->GetComponent<Incubate_EquipGachaList_Ctr>())
        go->AddComponent<Incubate_EquipGachaList_Ctr>();

    GameObject* tabs = Child(gameObject(), "UperUI/Top/StationName/Tab_Buttons");
    BindClick(tabs, "Incubate_Unit_Btn", this, &Incubate_Page_Ctr::OnClickUnitTab);
    BindClick(tabs, "Incubate_Equ_Btn", this, &Incubate_Page_Ctr::OnClickEquipTab);
    BindClick(gameObject(), "UperUI/Bottom/TierInfo/Info", this, &Incubate_Page_Ctr::OnClickTierInfo);
    BindClick(gameObject(), "UperUI/TierInfoPopUp/BlackBG", this, &Incubate_Page_Ctr::OnClickTierPopupClose);
    BindClick(gameObject(), "UperUI/TierUpPopUp/BlackBG", this, &Incubate_Page_Ctr::OnClickTierPopupClose);
    OnClick(gameObject(), "UperUI/Bottom/EquButtons/EquipGachaRatio",
            WhileAlive(this, [](Incubate_Page_Ctr* me, GameObject*) {
                SoundManager::PlayEffect(922012);
                if (auto* ratio = engine::kit::Widget<Incubate_EquipGachaRatio_Ctr>(me->gameObject(),
                                                                                    "EquipGachaRatioPanel"))
                    ratio->OpenEquipGachaRatio();
            }));
    OnClick(gameObject(), "UperUI/Bottom/EquButtons/EquipGachaList",
            WhileAlive(this, [](Incubate_Page_Ctr* me, GameObject*) {
                SoundManager::PlayEffect(922012);
                if (auto* list = engine::kit::Widget<Incubate_EquipGachaList_Ctr>(me->gameObject(),
                                                                                  "EquipGachaListPanel"))
                    list->OpenEquipGachaList();
            }));
    GameObject* tries = Child(gameObject(), "UperUI/Bottom/EquButtons/TryCounter");
    BindClick(tries, "Counter", this, &Incubate_Page_Ctr::OnClickTryCounter);
    BindClick(tries, "MaxButton", this, &Incubate_Page_Ctr::OnClickTryMax);
    BindClick(tries, "MinButton", this, &Incubate_Page_Ctr::OnClickTryMin);
    BindClick(tries, "PlusButton", this, &Incubate_Page_Ctr::OnClickTryPlus);
    BindClick(tries, "MinusButton", this, &Incubate_Page_Ctr::OnClickTryMinus);
    BindClick(gameObject(), "UperUI/Bottom/Create_Button", this, &Incubate_Page_Ctr::OnClickCreate);
    if (counter)
        counter->Init(WhileAlive(this, [](Incubate_Page_Ctr* me, int n) { me->SetTryCount(n); }));
    for (int n = 1; n <= 5; ++n) {
        if (GameObject* slot = Child(gameObject(), "UperUI/Material" + std::to_string(n) + "_Back_Spr")) {
            engine::UIEventListener::Get(slot)->onPress = WhileAlive(
                this,
                [](Incubate_Page_Ctr* me, GameObject* g, bool pressed) { me->OnPressMaterial(g, pressed); });
        }
    }
    GameObject* table = Child(gameObject(), "UperUI/Bottom/Unit_List/Scroll View/Table");
    for (int i = 0; i < 20; ++i) {
        GameObject* cell = Child(table, "ListCell (" + std::to_string(i) + ")");
        if (cell && !cell->GetComponent<Incubate_UnitCell_Ctr>())
            cell->AddComponent<Incubate_UnitCell_Ctr>();
    }
    GameObject* equipTable = Child(gameObject(), "UperUI/Bottom/EquButtons/Equ_List/Table");
    for (int i = 0; i < kEquipCells; ++i) {
        GameObject* cell = Child(equipTable, "EquCell (" + std::to_string(i) + ")");
        if (cell && !cell->GetComponent<Incubate_EquCell_Ctr>())
            cell->AddComponent<Incubate_EquCell_Ctr>();
    }
    Show(gameObject(), "UperUI/Bottom/Unit_List/Empty_Msg", false);
    engine::kit::SetPanelOrWidgetAlpha(Child(gameObject(), "BlackPanel"), 0);
    if (GameObject* lines = Child(gameObject(), "BG_Spr/BgLines")) {
        for (int i = 0; i < 3 && i < lines->transform()->childCount(); ++i) {
            GameObject* line = lines->transform()->GetChild(i)->gameObject();
            bgLineMaterial[i] = line->GetComponent<engine::TextureUVTween>();
        }
    }
    if (GameObject* button = Child(gameObject(), "UperUI/Bottom/Create_Button"))
        createButtonHome = button->transform()->localPosition();
    isFirstOpen = true;
}

void Incubate_Page_Ctr::Start() {
    StartCoroutine(Get_p_produce());
    FillTierInfoPopup();
    engine::kit::SetPanelOrWidgetAlpha(Child(gameObject(), "BlackPanel"), 1);
    if (GameObject* button = Child(gameObject(), "UperUI/Bottom/Create_Button"))
        createButtonHome = button->transform()->localPosition();
    Init_Incubate_Page(true, true);
    SceneManager* scene = SceneManager::Ins();
    if (scene && scene->incuState == IncubateKind::Incubate_Unit) {
        OnClickUnitTab(nullptr);
        scene->incuState = IncubateKind::Incubate_Equ;
    } else {
        StartCoroutine(CoCheckTierUp());
    }
    if (TutorialStep() == ProduceTutorial::kTutorialId && ContentFlag(false) == 1)
        StartProduceTutorial();
    if (TutorialStep() == IncubateTutorial::kTutorialId && ContentFlag(true) == 1) {
        StartIncubateTutorial();
        OnClickUnitTab(nullptr);
    }
    if (scene)
        scene->CompleteToLoadScene();
}

engine::Routine Incubate_Page_Ctr::Get_p_produce() {
    isProduceLoaded = false;
    ServerCall call(kOwner, kProducePath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    std::optional<p_produce> read;
    int code = 0;
    call.done = [&read, &code](const ServerCallResult& result) {
        if (result.outcome != ServerCallResult::Outcome::Success &&
            result.outcome != ServerCallResult::Outcome::Failure)
            return;
        code = result.code;
        try {
            const auto& rows = result.reply.at("p_produce");
            if (rows.is_array() && !rows.empty())
                read = p_produce(rows::Row(rows.at(0), "p_produce"));
        } catch (const std::exception&) {
            read.reset();
        }
    };
    call.other_codes = std::nullopt;
    engine::Ref<Incubate_Page_Ctr> self(this);
    engine::Routine request = RunServerCall(std::move(call));
    co_await std::move(request);
    if (!read || !self)
        co_return;
    read->produce_result = code - 1;
    produce = read;
    isProduceLoaded = true;
    ShowTierLabels();
    if (auto* list = engine::kit::Widget<Incubate_EquipGachaList_Ctr>(gameObject(), "EquipGachaListPanel"))
        list->SetData(*produce);
}

void Incubate_Page_Ctr::ShowTierLabels() {
    if (!produce)
        return;
    SetLabel(gameObject(), "UperUI/Bottom/TierInfo/MaxTier/Label", "T" + std::to_string(produce->tier_max));
    GameObject* minTier = Child(gameObject(), "UperUI/Bottom/TierInfo/MinTier");
    if (produce->tier_min == produce->tier_max) {
        Show(minTier, false);
    } else {
        SetLabel(minTier, "Label", "T" + std::to_string(produce->tier_min));
        Show(minTier, true);
    }
}

engine::Routine Incubate_Page_Ctr::CoCheckTierUp() {
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitUntil([this] { return isProduceLoaded; });
    if (!produce || produce->produce_result == 0)
        co_return;
    SoundManager::PlayEffect(922012);
    GameObject* popup = Child(gameObject(), "UperUI/TierUpPopUp");
    Show(popup, true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(popup, 0.7f);
}

void Incubate_Page_Ctr::FillTierInfoPopup() {
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    for (size_t i = 0; i < 3 && i < master->data_r_produce_list.size(); ++i) {
        const r_produce& band = master->data_r_produce_list[i];
        GameObject* row = Child(gameObject(), "UperUI/TierInfoPopUp/PopUp/con_0" + std::to_string(i + 1));
        SetLabel(row, "LabelTitle",
                 "T" + std::to_string(band.tier_min) + " ~ T" + std::to_string(band.tier_max));
        const r_area* area = master->AreaRow(band.condition);
        if (!area)
            continue;
        if (const r_continent* c = master->ContinentRow(area->continent_id))
            SetLabel(row, "LabelCondition", c->continent_name + " " + area->area_name);
    }
}

void Incubate_Page_Ctr::OnClickTierInfo(GameObject*) {
    SoundManager::PlayEffect(922012);
    GameObject* popup = Child(gameObject(), "UperUI/TierInfoPopUp");
    Show(popup, true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(popup, 0.7f);
}

void Incubate_Page_Ctr::OnClickTierPopupClose(GameObject*) {
    SoundManager::PlayEffect(922006);
    PopUpManager* popups = PopUpManager::Instance();
    for (const char* path : {"UperUI/TierInfoPopUp", "UperUI/TierUpPopUp"}) {
        GameObject* popup = Child(gameObject(), path);
        if (!engine::kit::Shown(popup))
            continue;
        std::function<void()> hide = [held = engine::Ref<GameObject>(popup)] { Show(held.get(), false); };
        if (popups)
            StartCoroutine(popups->PopupCloseEffect(popup, std::move(hide)));
        else
            hide();
    }
}

void Incubate_Page_Ctr::RegisterBack() {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    BackOn(kBackName, [](Incubate_Page_Ctr* me, GameObject* g) { me->OnClickBack(g); });
}

void Incubate_Page_Ctr::Init_Incubate_Page(bool equipmentTab, bool animate) {
    SceneManager* scene = SceneManager::Ins();
    if (isFirstOpen) {
        if (scene) {
            Show(scene->quickMoveSetPanel.get(), false);
            Show(scene->topInfo_Moonkindle.get(), true);
        }
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->On_BackButton();
        SoundManager::PlayMusic(921008);
        isFirstOpen = false;
    }
    selectedTab = equipmentTab ? IncubateState::Incubate_Equ : IncubateState::Incubate_Unit;
    RegisterBack();
    unitList.clear();
    if (const InitGameManager* master = InitGameManager::Ins()) {
        for (const r_incubate& recipe : master->data_r_incubate_list) {
            const r_unit* unit = master->UnitRow(recipe.incubate_id);
            if (!unit || !OffersUnit(*unit))
                continue;
            unitList.push_back(*unit);
        }
    }
    UpdateTabBadges();
    Init_Incubate_Empty(animate);
}

void Incubate_Page_Ctr::Init_Incubate_Empty(bool animate) {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        bar->Update_Topinfo();
        bar->SetBackButtonAction(WhileAlive(this, [](Incubate_Page_Ctr* me) { me->OnClickBack(nullptr); }));
    }
    RegisterBack();
    StartCoroutine(CoInit_Incubate_Empty(animate));
}

void Incubate_Page_Ctr::ClearSlots() {
    for (int k = 1; k <= 5; ++k) {
        GameObject* slot = Child(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr");
        SetSprite(slot, "", "culture_slot");
        for (const char* part : {"Sprite", "Num_Spr", "Need_Label", "Current_Label", "make_icon"})
            Show(slot, part, false);
    }
}

engine::Routine Incubate_Page_Ctr::CoInit_Incubate_Empty(bool animate) {
    introDelay = 0;
    GameObject* background = Child(gameObject(), "BG_Spr");
    if (animate) {
        engine::FloatTweenPtr cover =
            engine::kit::FadePanelOrWidget(Child(gameObject(), "BlackPanel"), 1, 0.3f);
        // Polled here rather than in a wait object: the tween's handle stays out of the awaited expression.
        while (cover && cover->IsActive())
            co_yield nullptr;
        if (background) {
            engine::DOKill(background->transform());
            background->transform()->SetLocalPosition({0, -180, 0});
            engine::DOLocalMoveY(background->transform(), 0, 2);
        }
        introDelay = 0.5f;
    }
    GameObject* namePlate = Child(gameObject(), "UperUI/Top/Name_Spr");
    Show(namePlate, false);
    SetLabel(namePlate, "Label", "");
    Show(gameObject(), "BG_Spr/Incubate_Spr", false);
    Show(gameObject(), "BG_Spr/Equip_Spr", false);
    ClearSlots();
    GameObject* button = Child(gameObject(), "UperUI/Bottom/Create_Button");
    GameObject* unitListObject = Child(gameObject(), "UperUI/Bottom/Unit_List");
    if (animate) {
        for (int k = 1; k <= 5; ++k)
            engine::kit::SetPanelOrWidgetAlpha(
                Child(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr"), 0);
        engine::kit::SetPanelOrWidgetAlpha(button, 0);
        engine::kit::SetPanelOrWidgetAlpha(unitListObject, 0);
        engine::kit::SetPanelOrWidgetAlpha(Child(gameObject(), "UperUI/Bottom/EquButtons"), 0);
        Show(unitListObject, false);
        engine::kit::SetPanelOrWidgetAlpha(Child(gameObject(), "UperUI/Bottom/TierInfo"), 0);
    }
    SetSprite(button, "", "culture_btn1_b");
    SetLabel(button, "Cost_Label", "0");
    if (selectedTab == IncubateState::Incubate_Equ) {
        Show(namePlate, false);
        SetLabel(button, "Label", TextTranslator::GetText("INCUBATE_MAKE"));
        SetSprite(background, "", "bg");
        PlayTabIntro(IncubateEffectMode::Equip, animate);
        Update_Incubate_Equ_Page();
        FillEquipList();
    } else {
        SetSprite(namePlate, "Grade_Spr", "details_name_panel_b");
        Show(namePlate, true);
        Show(unitListObject, true);
        SetLabel(button, "Label", TextTranslator::GetText("TUTORIAL_INCUBATE"));
        SetSprite(background, "", "bg2");
        PlayTabIntro(IncubateEffectMode::Incubate, animate);
        FillUnitList();
        Show(unitListObject, "Empty_Msg", true);
        Show(gameObject(), "BG_Spr/Incubate_Spr", true);
        if (!unitList.empty()) {
            Show(unitListObject, "Empty_Msg", false);
            const r_unit first = unitList.front();
            Update_Incubate_Unit_Page(first);
            if (auto* cell = engine::kit::Widget<Incubate_UnitCell_Ctr>(unitListObject,
                                                                        "Scroll View/Table/ListCell (0)"))
                Show(cell->deckSelect.get(), true);
        }
        co_yield nullptr;
        if (auto* scroll = Widget<engine::UIScrollView>(unitListObject, "Scroll View"))
            scroll->ResetPosition();
    }
    engine::kit::FadePanelOrWidget(Child(gameObject(), "BlackPanel"), 0, 0.3f);
    UpdateButtonState();
}

void Incubate_Page_Ctr::FillUnitList() {
    std::stable_sort(unitList.begin(), unitList.end(), [](const r_unit& a, const r_unit& b) {
        return !IsUnitRecipeShort(a) && IsUnitRecipeShort(b);
    });
    GameObject* table = Child(gameObject(), "UperUI/Bottom/Unit_List/Scroll View/Table");
    for (int i = 0; i < 20; ++i) {
        auto* cell =
            engine::kit::Widget<Incubate_UnitCell_Ctr>(table, "ListCell (" + std::to_string(i) + ")");
        if (!cell)
            continue;
        cell->Init_Cell(i < static_cast<int>(unitList.size()) ? &unitList[i] : nullptr);
    }
}

void Incubate_Page_Ctr::FillEquipList() {
    std::vector<r_equip> pieces;
    if (const InitGameManager* master = InitGameManager::Ins()) {
        for (const r_incubate& recipe : master->data_r_incubate_list) {
            if (recipe.incubate_id == kEquipRecipe)
                continue;
            if (const r_equip* row = master->EquipOfOrigin(recipe.incubate_id))
                pieces.push_back(*row);
        }
    }
    GameObject* table = Child(gameObject(), "UperUI/Bottom/EquButtons/Equ_List/Table");
    for (int i = 0; i < kEquipCells; ++i) {
        auto* cell = engine::kit::Widget<Incubate_EquCell_Ctr>(table, "EquCell (" + std::to_string(i) + ")");
        if (cell)
            cell->Init_Equ_Cell(i < static_cast<int>(pieces.size()) ? &pieces[i] : nullptr);
    }
    if (auto* grid = Widget<engine::UIGrid>(table, ""))
        grid->Reposition();
}

bool Incubate_Page_Ctr::OnePieceShown() const {
    return selectedTab == IncubateState::Incubate_Equ && currentRecipe &&
           currentRecipe->incubate_id != kEquipRecipe;
}

int Incubate_Page_Ctr::ItemsAsked() const {
    if (selectedTab != IncubateState::Incubate_Equ || OnePieceShown())
        return 1;
    return tryCount;
}

void Incubate_Page_Ctr::OnClickUnitTab(GameObject* clicked) {
    if (selectedTab == IncubateState::Incubate_Unit)
        return;
    if (clicked) {
        EffectManager::Click(clicked);
    }
    selectedTab = IncubateState::Incubate_Unit;
    Init_Incubate_Empty(true);
    if (auto* help =
            engine::kit::Widget<Help_Button_Ctr>(gameObject(), "UperUI/Top/StationName/PF_Help_Button"))
        help->midle_num = 603;
}

void Incubate_Page_Ctr::OnClickEquipTab(GameObject* clicked) {
    if (selectedTab == IncubateState::Incubate_Equ)
        return;
    if (clicked) {
        EffectManager::Click(clicked);
    }
    selectedTab = IncubateState::Incubate_Equ;
    Init_Incubate_Empty(true);
    if (auto* help =
            engine::kit::Widget<Help_Button_Ctr>(gameObject(), "UperUI/Top/StationName/PF_Help_Button"))
        help->midle_num = 602;
}

void Incubate_Page_Ctr::UpdateButtonState() {
    GameObject* tabs = Child(gameObject(), "UperUI/Top/StationName/Tab_Buttons");
    GameObject* unitTab = Child(tabs, "Incubate_Unit_Btn");
    GameObject* equipTab = Child(tabs, "Incubate_Equ_Btn");
    auto look = [](GameObject* tab, bool chosen) {
        SetSprite(tab, "Sprite", chosen ? "invitation_tab" : "invitation_tab_b");
        if (auto* label = Widget<engine::UILabel>(tab, "Label")) {
            label->SetColor(chosen ? kTabChosen : kTabIdle);
            label->effectStyle = chosen ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
        }
    };
    look(unitTab, false);
    look(equipTab, false);
    UpdateUnitTabLock();
    GameObject* button = Child(gameObject(), "UperUI/Bottom/Create_Button");
    const bool unitShown = selectedTab == IncubateState::Incubate_Unit;
    look(unitShown ? unitTab : equipTab, true);
    if (button) {
        if (unitShown) {
            if (GameObject* spot = Child(gameObject(), "UperUI/Bottom/TmpBtnPos"))
                button->transform()->SetLocalPosition(spot->transform()->localPosition());
        } else {
            button->transform()->SetLocalPosition(createButtonHome);
        }
    }
    Show(gameObject(), "UperUI/Bottom/TierInfo", !unitShown);
    Show(gameObject(), "UperUI/Bottom/EquButtons", !unitShown);
}

void Incubate_Page_Ctr::UpdateUnitTabLock() {
    if (!UserDataManager::TUTORIAL_ENABLE || ContentFlag(true) != 0)
        return;
    GameObject* unitTab = Child(gameObject(), "UperUI/Top/StationName/Tab_Buttons/Incubate_Unit_Btn");
    Show(unitTab, "Lock", true);
    Show(unitTab, "Lock/Notice", false);
    if (unitTabLocked_)
        return;
    unitTabLocked_ = true;
    // The lock's handler stays for the page's life: it only ever refuses.
    OnClick(unitTab, [](GameObject*) {
        if (ContentFlag(true) >= 1)
            return;
        SceneManager* scene = SceneManager::Ins();
        PopUpManager* popups = PopUpManager::Instance();
        if (scene && popups)
            popups->displayerPopup_ReadyToTouch(scene->GetContentsConditionTxt(13));
    });
}

void Incubate_Page_Ctr::UpdateTabBadges() {
    GameObject* tabs = Child(gameObject(), "UperUI/Top/StationName/Tab_Buttons");
    GameObject* unitBadge = Child(tabs, "Incubate_Unit_Btn/Check_Icon");
    GameObject* equipBadge = Child(tabs, "Incubate_Equ_Btn/Check_Icon");
    Show(unitBadge, false);
    Show(equipBadge, false);
    if (ContentFlag(true) == 0)
        return;
    const r_incubate* equipRecipe = RecipeOf(kEquipRecipe);
    if (equipRecipe && MaterialsHeld(*equipRecipe))
        Show(equipBadge, true);
    const UnitDataManager* units = UnitDataManager::Ins();
    if (const InitGameManager* master = InitGameManager::Ins()) {
        for (const r_incubate& r : master->data_r_incubate_list) {
            if (r.incubate_id == kEquipRecipe || (units && units->CheckHaveUnit(r.incubate_id)))
                continue;
            if (MaterialsHeld(r)) {
                Show(unitBadge, true);
                break;
            }
        }
    }
    if (selectedTab == IncubateState::Incubate_Equ && equipRecipe)
        currentRecipe = *equipRecipe;
}

void Incubate_Page_Ctr::OnPressMaterial(GameObject* slot, bool pressed) {
    if (!slot || !engine::kit::Shown(Child(slot, "Sprite")))
        return;
    if (pressed) {
        heldSlot_ = slot;
        hold_ = StartCoroutine(CoMaterialHold());
        return;
    }
    if (hold_)
        StopCoroutine(hold_);
    const InitGameManager* master = InitGameManager::Ins();
    auto* sprite = Widget<engine::UISprite>(slot, "Sprite");
    const r_main_inventory_item* item = nullptr;
    if (master && sprite) {
        for (const r_main_inventory_item& row : master->RefMainInventoryItem) {
            if (std::to_string(row.item_id) == sprite->spriteName())
                item = &row;
        }
    }
    SceneManager* scene = SceneManager::Ins();
    if (materialHoldTime < kHoldSeconds) {
        if (!item)
            return;
        SoundManager::PlayEffect(922012);
        GameObject* detail = Child(gameObject(), "ItemDetailInfo");
        Show(detail, true);
        if (auto* info = detail ? detail->GetComponent<RefItemDetailInfo>() : nullptr)
            info->InitPopup(item);
    } else if (scene && scene->materialToolTip) {
        if (auto* tip = scene->materialToolTip->GetComponent<PF_MaterialInfo_ToolTip_Ctr>())
            tip->HideToolTip();
    }
}

engine::Routine Incubate_Page_Ctr::CoMaterialHold() {
    materialHoldTime = 0;
    while (materialHoldTime < kHoldSeconds) {
        co_yield nullptr;
        materialHoldTime += engine::Time::deltaTime();
    }
    GameObject* slot = heldSlot_.get();
    SceneManager* scene = SceneManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    auto* sprite = Widget<engine::UISprite>(slot, "Sprite");
    if (!slot || !scene || !scene->materialToolTip || !master || !sprite)
        co_return;
    for (const r_main_inventory_item& row : master->RefMainInventoryItem) {
        if (std::to_string(row.item_id) != sprite->spriteName())
            continue;
        SoundManager::PlayEffect(922001);
        if (auto* tip = scene->materialToolTip->GetComponent<PF_MaterialInfo_ToolTip_Ctr>())
            tip->OnToolTip(row, slot->transform()->position(), 0, 150);
        break;
    }
}

void Incubate_Page_Ctr::OnClickBack(GameObject*) {
    engine::kit::FadePanelOrWidget(Child(gameObject(), "BlackPanel"), 1, 0.3f);
    SceneManager* scene = SceneManager::Ins();
    BackOff(kBackName);
    selectedTab = IncubateState::Incubate_Equ;
    if (scene)
        scene->StartCoroutine(scene->DeepMove(1));
}

void Incubate_Page_Ctr::StartProduceTutorial() {
    StartTutorial(4401101, false);
}

void Incubate_Page_Ctr::StartIncubateTutorial() {
    StartTutorial(4401108, true);
}

void Incubate_Page_Ctr::StartTutorial(int dialogueId, bool incubate) {
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    const r_tutorial* row = master->TutorialRow(TutorialStep());
    if (!row)
        return;
    const r_tutorial chosen = *row;
    auto open = WhileAlive(this, [chosen, incubate](Incubate_Page_Ctr* page) {
        if (DialogueManager* dialogue = DialogueManager::Ins())
            dialogue->DialogueEnd();
        PrefabManager* prefabs = PrefabManager::Ins();
        const char* entry = incubate ? "PF_Tutorial_Incubate" : "PF_Tutorial_Produce";
        PrefabRef* tpl = prefabs ? prefabs->Entry(entry) : nullptr;
        if (tpl && !*tpl)
            *tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
        if (!tpl || !*tpl)
            return;
        GameObject* made =
            engine::Instantiate(**tpl, page->transform(), engine::Vector3::zero, engine::Vector3::one);
        if (incubate)
            made->AddComponent<IncubateTutorial>()->Popup(chosen, 1, {});
        else
            made->AddComponent<ProduceTutorial>()->Popup(chosen, 1, {});
        if (SceneManager* scene = SceneManager::Ins())
            Show(scene->topInfo_Moonkindle.get(), true);
    });
    if (DialogueManager* dialogue = DialogueManager::Ins())
        StartCoroutine(dialogue->Dialogue_On(dialogueId, open));
    else
        open();
}

// ---- the recipe panel ---------------------------------------------------------------------------------

void Incubate_Page_Ctr::FillSlot(int k, int itemId, int need, bool wholeSlot) {
    GameObject* slot = Child(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr");
    if (!slot)
        return;
    const int held = HeldAmount(itemId);
    SetSprite(slot, "", wholeSlot || itemId != 0 ? "reward_frame1" : "culture_slot");
    SetSprite(slot, "Sprite", std::to_string(itemId));
    SetLabel(slot, "Current_Label", (held < need ? "[ff4e5b]" : "[00ffe4]") + std::to_string(held));
    SetLabel(slot, "Need_Label", "/" + std::to_string(need));
    const bool shown = wholeSlot || itemId != 0;
    for (const char* part : {"Sprite", "Num_Spr", "Need_Label", "Current_Label"})
        Show(slot, part, shown);
}

void Incubate_Page_Ctr::SetCreateLabelStyle(bool enabled) {
    auto* label = Widget<engine::UILabel>(gameObject(), "UperUI/Bottom/Create_Button/Label");
    if (!label)
        return;
    label->gradientTop = enabled ? engine::Color(1, 1, 1, 1) : engine::Color(0.729f, 0.729f, 0.729f, 1);
    label->gradientBottom =
        enabled ? engine::Color(0.545f, 1, 0.91f, 1) : engine::Color(0.522f, 0.522f, 0.522f, 1);
    label->effectColor =
        enabled ? engine::Color(0.016f, 0.2f, 0.188f, 1) : engine::Color(0.086f, 0.086f, 0.086f, 1);
}

void Incubate_Page_Ctr::ApplyCheck(const RecipeCheck& check) {
    GameObject* button = Child(gameObject(), "UperUI/Bottom/Create_Button");
    auto* cost = Widget<engine::UILabel>(button, "Cost_Label");
    canCreate = check.canCreate;
    SetCreateLabelStyle(check.canCreate);
    SetSprite(button, "", check.canCreate ? "culture_btn1" : "culture_btn1_b");
    if (cost) {
        cost->SetText(engine::FormatNumber(check.gold, "N0"));
        cost->SetColor(check.goldShort   ? kCostGoldShort
                       : check.canCreate ? kCostPayable
                                         : kCostMaterialShort);
    }
}

void Incubate_Page_Ctr::Update_Incubate_Unit_Page(const r_unit& unit) {
    const r_incubate* recipe = RecipeOf(unit.unit_id);
    currentUnit = unit;
    if (!recipe)
        return;
    currentRecipe = *recipe;
    GameObject* namePlate = Child(gameObject(), "UperUI/Top/Name_Spr");
    if (unit.birth_rare_type >= 1 && unit.birth_rare_type <= 4) {
        if (auto* grade = Widget<engine::UISprite>(namePlate, "Grade_Spr")) {
            grade->SetSpriteName("Rare" + std::to_string(unit.birth_rare_type));
            grade->MakePixelPerfect();
        }
    }
    SetLabel(namePlate, "Label", unit.name);
    const auto materials = Materials(*recipe);
    for (int k = 1; k <= 5; ++k) {
        FillSlot(k, materials[k - 1].first, materials[k - 1].second, false);
        Show(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr/make_icon",
             k > 1 && materials[k - 1].first != 0);
    }
    ApplyCheck(CheckRecipe(*recipe, 1, Luna(), HeldAmount));
    FillUnitList();
}

void Incubate_Page_Ctr::Update_Incubate_Equ_Page() {
    const r_incubate* recipe = RecipeOf(kEquipRecipe);
    if (!recipe)
        return;
    currentRecipe = *recipe;
    Show(gameObject(), "BG_Spr/Equip_Spr", true);
    const auto materials = Materials(*recipe);
    for (int k = 1; k <= 5; ++k) {
        FillSlot(k, materials[k - 1].first, materials[k - 1].second * tryCount, true);
        Show(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr/make_icon", true);
    }
    ApplyCheck(CheckRecipe(*recipe, tryCount, Luna(), HeldAmount));
}

void Incubate_Page_Ctr::Update_Incubate_Equ_Page(const r_equip& equip) {
    const r_incubate* recipe = RecipeOf(equip.origin_id);
    currentEquip = equip;
    if (!recipe)
        return;
    currentRecipe = *recipe;
    const auto materials = Materials(*recipe);
    for (int k = 1; k <= 5; ++k)
        FillSlot(k, materials[k - 1].first, materials[k - 1].second, false);
    ApplyCheck(CheckRecipe(*recipe, 1, Luna(), HeldAmount));
}

void Incubate_Page_Ctr::SetTryLabel() {
    SetLabel(gameObject(), "UperUI/Bottom/EquButtons/TryCounter/Counter/Label", std::to_string(tryCount));
}

void Incubate_Page_Ctr::SetTryCount(int count) {
    tryCount = std::clamp(count, 1, kMaxTries);
    SetTryLabel();
    Update_Incubate_Equ_Page();
}

void Incubate_Page_Ctr::OnClickTryMax(GameObject*) {
    SoundManager::PlayEffect(922001);
    SetTryCount(kMaxTries);
}

void Incubate_Page_Ctr::OnClickTryMin(GameObject*) {
    SoundManager::PlayEffect(922001);
    SetTryCount(1);
}

void Incubate_Page_Ctr::OnClickTryPlus(GameObject*) {
    SoundManager::PlayEffect(922001);
    SetTryCount(tryCount + 1);
}

void Incubate_Page_Ctr::OnClickTryMinus(GameObject*) {
    SoundManager::PlayEffect(922001);
    SetTryCount(tryCount - 1);
}

void Incubate_Page_Ctr::OnClickTryCounter(GameObject*) {
    SoundManager::PlayEffect(922012);
    if (auto* counter = engine::kit::Widget<Incubate_MakeEquipCounter_Ctr>(gameObject(), "MakeEquipCounter"))
        counter->OpenPanel(kMaxTries);
}

// ---- creation -------------------------------------------------------------------------------------------

void Incubate_Page_Ctr::OnClickCreate(GameObject* clicked) {
    if (clicked) {
        if (EffectManager* effects = EffectManager::Ins())
            effects->StartCoroutine(effects->ClickButton_NoSound(clicked));
    }
    // One request at a time: a press while one is on its way (or its result is on show) sends nothing.
    if (requesting_ || !currentRecipe)
        return;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    const bool equipment = selectedTab == IncubateState::Incubate_Equ;
    const int n = ItemsAsked();
    if (Luna() < currentRecipe->cost_amount * n) {
        popups->Move_Go_Shop_Qustion(6);
        return;
    }
    if (!canCreate) {
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("CARDINVEN_LINK_ERROR_3"));
        return;
    }
    auto create = WhileAlive(this, [](Incubate_Page_Ctr* page, GameObject*) {
        if (page->requesting_)
            return;
        SoundManager::PlayEffect(922001);
        page->StartCoroutine(page->CoCreate());
    });
    if (!equipment) {
        popups->PopUp_YesORNo(TextTranslator::GetText("POPUP_CULTURE_START_QUESTION"), create, {});
        return;
    }
    const InvenDataManager* inventory = InvenDataManager::Ins();
    if (inventory && inventory->CheckNormalEquipSlot(n)) {
        std::string question = TextTranslator::GetText("POPUP_PRIVATE_EQU_MAKE_QUESTION");
        if (const size_t at = question.find("#value"); at != std::string::npos)
            question.replace(at, 6, std::to_string(n));
        popups->PopUp_YesORNo(question, create, {});
    } else {
        popups->PopUp_YesORNo(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"),
                              [](GameObject*) {
                                  if (SceneManager* scene = SceneManager::Ins())
                                      scene->StartCoroutine(scene->DeepMove(2));
                              },
                              {});
    }
}

engine::Routine Incubate_Page_Ctr::CoCreate() {
    if (requesting_ || !currentRecipe)
        co_return;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        co_return;
    requesting_ = true;
    engine::Ref<Incubate_Page_Ctr> self(this);
    lastCode = 0;
    created.clear();
    const bool equipment = selectedTab == IncubateState::Incubate_Equ;
    const bool onePiece = OnePieceShown();
    const int asked = ItemsAsked();
    std::optional<int> code;
    std::vector<p_equip> pieces;
    RequestCover cover(this);
    // Lost or unreadable: the server may have made it. The road tells the player; what the player
    // holds is read again, and pieces that came with it are what was made.
    auto lost = std::make_shared<bool>(false);
    const std::set<int> heldPieces = HeldPieces();
    {
        auto keep = [&pieces](const std::vector<p_equip>& list) { pieces = list; };
        engine::Routine request = units->Create_Incubate(
            currentRecipe->incubate_id, asked,
            equipment ? std::function<void(const std::vector<p_equip>&)>(keep) : nullptr,
            [&code](int c) { code = c; }, [lost] { *lost = true; });
        co_await std::move(request);
    }
    if (!self)
        co_return;
    if (!code && *lost) {
        if (UserDataManager* users = UserDataManager::Ins()) {
            engine::Routine reread = users->UpdateData(std::function<void()>());
            co_await std::move(reread);
        }
        if (!self)
            co_return;
        if (equipment)
            pieces = PiecesNotIn(heldPieces);
        if (!pieces.empty())
            code = 1;
        else
            Init_Incubate_Page(equipment, false);
    }
    if (!code) {
        // Nothing made that the server shows: the page is as the server holds it.
        requesting_ = false;
        co_return;
    }
    lastCode = *code;
    created = pieces;
    if (*code < 0) {
        const auto [text, isKey] = RefusalText(*code);
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(isKey ? TextTranslator::GetText(text) : text);
        cover.Lift();
        requesting_ = false;
        co_return;
    }
    if (equipment && pieces.empty()) {
        cover.Lift();
        requesting_ = false;
        co_return;
    }
    SoundManager::PlayEffect(922019);
    cover.WaitOff();
    if (!equipment) {
        engine::Routine effect = CoCreateEffect(IncubateEffectMode::Incubate);
        co_await std::move(effect);
        if (!self)
            co_return;
        cover.RemoveSwallow();
        requesting_ = false;
        if (auto* result = engine::kit::Widget<PF_UnitInfoResultCtr>(gameObject(), "PF_UnitInfo_Result");
            result && currentUnit) {
            result->gameObject()->SetActive(true);
            result->UnitInfoShow(*currentUnit, *code, true, WhileAlive(this, [](Incubate_Page_Ctr* me) {
                me->Init_Incubate_Page(false, false);
            }));
        }
        cover.Lift();
        UpdateTabBadges();
        co_return;
    }
    if (onePiece) {
        // A named piece has nothing to turn over: it is shown as received.
        engine::Routine effect = CoCreateEffect(IncubateEffectMode::Equip);
        co_await std::move(effect);
        if (!self)
            co_return;
        if (auto* popup = engine::kit::Widget<Incubate_GetRewardPopup_Ctr>(gameObject(), "GetRewardPopup"))
            popup->OpenGetRewardPopup(pieces);
        Init_Incubate_Page(true, false);
        cover.Lift();
        UpdateTabBadges();
        requesting_ = false;
        co_return;
    }
    GameObject* panel = Child(gameObject(), "EquipCompletePanel");
    GameObject* success = Child(panel, "UIPanel/Success");
    Show(success, false);
    if (success)
        success->transform()->SetLocalScale({1, 0, 0});
    {
        engine::Routine effect = CoCreateEffect(IncubateEffectMode::Equip);
        co_await std::move(effect);
    }
    if (!self)
        co_return;
    Show(panel, true);
    LayoutEquipResults(pieces);
    for (int i = 0; i < tryCount && i < static_cast<int>(resultCards.size()); ++i) {
        CardFlipCtr* card = resultCards[i].get();
        if (!card || i >= static_cast<int>(pieces.size()))
            continue;
        card->gameObject()->SetActive(true);
        card->SetHide();
        card->AppearEffect(0.5f);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (!self)
        co_return;
    if (success) {
        success->transform()->SetLocalPosition({0, 750, 0});
        Show(success, true);
        engine::DOScaleY(success->transform(), 1, 0.3f);
    }
    Init_Incubate_Page(true, false);
    BindClick(panel, "BG", this, &Incubate_Page_Ctr::OnClickResultClose);
    cover.RemoveSwallow();
    BackOn(kResultBackName, [](Incubate_Page_Ctr* me, GameObject* g) { me->OnClickResultClose(g); });
    cover.HandOver();
    UpdateTabBadges();
    requesting_ = false;
}

void Incubate_Page_Ctr::LayoutEquipResults(const std::vector<p_equip>& pieces) {
    resultCards.clear();
    GameObject* panel = Child(gameObject(), "EquipCompletePanel");
    Show(panel, "UIPanel/RewardGrid", false);
    GameObject* reward = Child(panel, "UIPanel/Reward");
    Show(reward, true);
    if (!reward)
        return;
    for (CardFlipCtr* card : reward->GetComponentsInChildren<CardFlipCtr>(true))
        resultCards.emplace_back(card);
    const std::vector<engine::Vector3> layout = ResultLayout(tryCount);
    for (size_t i = 0; i < resultCards.size(); ++i) {
        CardFlipCtr* card = resultCards[i].get();
        if (!card)
            continue;
        if (i < pieces.size()) {
            card->InitItem(&pieces[i], nullptr);
            if (i < layout.size())
                card->transform()->SetLocalPosition(layout[i]);
        } else {
            card->gameObject()->SetActive(false);
        }
    }
}

void Incubate_Page_Ctr::OnClickResultClose(GameObject*) {
    SoundManager::PlayEffect(922001);
    if (selectedTab == IncubateState::Incubate_Equ) {
        int k = 0;
        for (const auto& held : resultCards) {
            CardFlipCtr* card = held.get();
            if (!card || !card->gameObject()->activeSelf() || card->CheckOpen())
                continue;
            card->FilpCard(k * 0.05f);
            ++k;
        }
        if (k > 0)
            return;
        GameObject* panel = Child(gameObject(), "EquipCompletePanel");
        if (GameObject* bg = Child(panel, "BG"))
            engine::UIEventListener::Get(bg)->onClick = nullptr;
        BackOff(kResultBackName);
        if (engine::FloatTweenPtr fade = engine::kit::FadePanelOrWidget(panel, 0, 0.2f)) {
            fade->OnComplete(WhileAlive(this, [](Incubate_Page_Ctr* me) { me->OnEquipResultHidden(); }));
        } else {
            OnEquipResultHidden();
        }
        return;
    }
    GameObject* panel = Child(gameObject(), "IncubateCompletePanel");
    if (GameObject* bg = Child(panel, "BG"))
        engine::UIEventListener::Get(bg)->onClick = nullptr;
    BackOff(kResultBackName);
    if (auto* scroll = Widget<engine::UIScrollView>(gameObject(), "UperUI/Bottom/Unit_List/Scroll View"))
        scroll->ResetPosition();
    if (engine::FloatTweenPtr fade = engine::kit::FadePanelOrWidget(panel, 0, 0.2f)) {
        fade->OnComplete(WhileAlive(this, [](Incubate_Page_Ctr* me) { me->OnUnitResultHidden(); }));
    } else {
        OnUnitResultHidden();
    }
}

void Incubate_Page_Ctr::OnEquipResultHidden() {
    if (SceneManager* scene = SceneManager::Ins())
        Show(scene->topInfo_Moonkindle.get(), true);
    GameObject* panel = Child(gameObject(), "EquipCompletePanel");
    Show(panel, false);
    engine::kit::SetPanelOrWidgetAlpha(panel, 1);
}

void Incubate_Page_Ctr::OnUnitResultHidden() {
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        Show(scene->topInfo_Moonkindle.get(), true);
    GameObject* panel = Child(gameObject(), "IncubateCompletePanel");
    Show(panel, false);
    engine::kit::SetPanelOrWidgetAlpha(panel, 1);
    const InitGameManager* master = InitGameManager::Ins();
    if (!master || !currentUnit)
        return;
    const r_character_story* first = nullptr;
    for (const r_character_story& story : master->data_r_character_story) {
        if (story.unit_id == currentUnit->unit_id && (!first || story.unit_story_id < first->unit_story_id))
            first = &story;
    }
    if (first && scene) {
        if (PopUpManager* popups = PopUpManager::Instance())
            scene->StartCoroutine(popups->CharacterStoryOpenPopupNew(*first));
    }
}
