// Picture loaders: card faces, item and equipment icons, backgrounds, banners and portraits from the
// atlases of the loaded asset bundles. Names: atlas = id + kind suffix + "Atlas", sprite = id + suffix.
#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"

namespace {

using Chain = std::vector<std::pair<int, std::string>>;

// Hands the atlas on even when it is null, so a failed load also replaces what the widget had;
// SetKeepingAtlas below is the variant that does not.
void SetPicture(engine::UISprite* widget, std::shared_ptr<engine::UIAtlas> atlas, std::string sprite,
                bool pixelPerfect) {
    if (!widget) {
        return;
    }
    widget->SetAtlas(std::move(atlas));
    widget->SetSpriteName(std::move(sprite));
    // Comes last, because the size is taken from the sprite that the atlas and name have just
    // selected.
    if (pixelPerfect) {
        widget->MakePixelPerfect();
    }
}

// S, R, N and Z show the id "0" as it is.
std::string PlainZeroSprite(const std::string& id, const char* suffix) {
    // "12" with "_S" gives "12_S", while "0" stays "0". Only the sprite name is treated this way:
    // the callers still ask for the atlas "0_SAtlas".
    return id == "0" ? id : id + suffix;
}

}  // namespace

// Lists the bundles that may hold a card's atlas, as pairs of number and name in the order
// FirstInChain tries them. The caller's own bundle comes first and the additions follow. Most
// numbers are offsets from n, but 49, 57 and 59 are fixed, so a new entry must state which sort it
// is.
Chain SceneManager::CardBundleChain(char kind, int n, const std::string& x) {
    switch (kind) {
        case 'L':
            return {{n, x},
                    {n + 30, x + "_01"},
                    {n + 31, x + "_02"},
                    {n + 32, x + "_03"},
                    {n + 33, x + "_04"},
                    {n + 16, "Card_Add_01"},
                    {n + 20, "Card_Add_02"},
                    {n + 39, "Card_Add_03"},
                    {n + 44, "Card_Add_04"},
                    {49, "Card_Add_05"},
                    {57, "Card_Add_06"},
                    {59, "Card_Add_07"}};
        // Close to the 'L' list but not interchangeable with it: the offsets differ, and there is
        // a fifth numbered bundle at n + 30, the offset that 'L' uses for "_01".
        case 'C':
            return {{n, x},
                    {n + 26, x + "_01"},
                    {n + 27, x + "_02"},
                    {n + 28, x + "_03"},
                    {n + 29, x + "_04"},
                    {n + 30, x + "_05"},
                    {n + 17, "Card_Add_01"},
                    {n + 21, "Card_Add_02"},
                    {n + 40, "Card_Add_03"},
                    {n + 45, "Card_Add_04"},
                    {49, "Card_Add_05"},
                    {57, "Card_Add_06"},
                    {59, "Card_Add_07"}};
        case 'G':
            // With n = 5 and x = "Faces" the list is {5, "Faces"}, {17, "Faces_Add_01"}.
            return {{n, x}, {n + 12, x + "_Add_01"}};
        default:
            // Every other kind has its own bundle only, with no fallback.
            return {{n, x}};
    }
}

// The common way to an atlas for all loaders here. Without a LoadAssetManager the result is null,
// which callers treat like an atlas that was not found.
std::shared_ptr<engine::UIAtlas> SceneManager::LoadAtlasFromBundle(int number, const std::string& name,
                                                                   const std::string& atlasName) const {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    if (!assets) {
        return nullptr;
    }
    return assets->GetUIAtlasFromAssetBundle(assets->FindEntry(number, name), atlasName);
}

namespace {

// Stops at the first bundle that yields the atlas, so when two bundles hold the same one, the
// earlier entry of the chain decides. Null means that the whole chain had nothing.
std::shared_ptr<engine::UIAtlas> FirstInChain(const SceneManager& scene, char kind, int number,
                                              const std::string& name, const std::string& atlasName) {
    for (const auto& [n, x] : SceneManager::CardBundleChain(kind, number, name)) {
        if (auto atlas = scene.LoadAtlasFromBundle(n, x, atlasName)) {
            return atlas;
        }
    }
    return nullptr;
}

}  // namespace

// ---- card faces ----------------------------------------------------------------------------------------

engine::Routine SceneManager::LoadSpriteCard_C(int number, std::string name, std::string id,
                                               engine::UISprite* widget) {
    // The name and id parameters are taken by value because the coroutine frame keeps copies of
    // them; references could dangle if the routine first runs after the caller has returned.
    engine::Ref<engine::UISprite> target = widget;
    SetPicture(target, FirstInChain(*this, 'C', number, name, id + "_CAtlas"), id + "_C", true);
    co_yield nullptr;
}

// Looks in the given bundle alone and does not walk the chain, so it can return null for a card
// that LoadSpriteCard_C finds in a later bundle.
std::shared_ptr<engine::UIAtlas> SceneManager::LoadAtlasCard_C(int number, const std::string& name,
                                                               const std::string& id) const {
    return LoadAtlasFromBundle(number, name, id + "_CAtlas");
}

void SceneManager::LoadSpriteCard_F(int number, const std::string& name, const std::string& id,
                                    engine::UISprite* widget) {
    SetPicture(widget, LoadAtlasFromBundle(number, name, id + "_FAtlas"), id + "_F", true);
}

void SceneManager::LoadSpriteCard_L(int number, const std::string& name, const std::string& id,
                                    engine::UISprite* widget) {
    // Walks the 'L' chain and leaves the widget's size alone, unlike the C and F faces, which are
    // made pixel perfect.
    SetPicture(widget, FirstInChain(*this, 'L', number, name, id + "_LAtlas"), id + "_L", false);
}

void SceneManager::LoadSpriteCard_L2(int number, const std::string& name, const std::string& id,
                                     engine::UISprite* widget) {
    LoadSpriteCard_L(number, name, id, widget);
}

engine::Routine SceneManager::LoadSpriteCard_G(int number, std::string name, std::string id,
                                               engine::UISprite* widget) {
    engine::Ref<engine::UISprite> target = widget;
    SetPicture(target, FirstInChain(*this, 'G', number, name, id + "_GAtlas"), id + "_G", false);
    co_yield nullptr;
}

engine::Routine SceneManager::LoadSpriteCard_H(int number, std::string name, std::string id,
                                               engine::UISprite* widget) {
    engine::Ref<engine::UISprite> target = widget;
    // Both names use the suffix "_M", not the letter of the method: id "12" gives the atlas
    // "12_MAtlas" and the sprite "12_M".
    SetPicture(target, LoadAtlasFromBundle(number, name, id + "_MAtlas"), id + "_M", false);
    co_yield nullptr;
}

void SceneManager::LoadSpriteCard_S(int number, const std::string& name, const std::string& id,
                                    engine::UISprite* widget) {
    // For id "0" this asks the atlas "0_SAtlas" for the sprite "0".
    SetPicture(widget, LoadAtlasFromBundle(number, name, id + "_SAtlas"), PlainZeroSprite(id, "_S"), false);
}

void SceneManager::LoadSpriteCard_R(int number, const std::string& name, const std::string& id,
                                    engine::UISprite* widget) {
    SetPicture(widget, LoadAtlasFromBundle(number, name, id + "_RAtlas"), PlainZeroSprite(id, "_R"), false);
}

void SceneManager::LoadSpriteCard_N(int number, const std::string& name, const std::string& id,
                                    engine::UISprite* widget) {
    SetPicture(widget, LoadAtlasFromBundle(number, name, id + "_NAtlas"), PlainZeroSprite(id, "_N"), true);
}

engine::Routine SceneManager::LoadSpriteCard_Z(int number, std::string name, std::string id,
                                               engine::UISprite* widget) {
    engine::Ref<engine::UISprite> target = widget;
    // Follows the same rule for id "0" as S, R and N, and like N fits the widget to the sprite.
    SetPicture(target, LoadAtlasFromBundle(number, name, id + "_ZAtlas"), PlainZeroSprite(id, "_Z"), true);
    co_yield nullptr;
}

// ---- icons and backgrounds -----------------------------------------------------------------------------

void SceneManager::LoadSpriteItem(const std::string& id, engine::UISprite* widget) {
    // Items, equipment and backgrounds have no kind suffix: id "105" means the sprite "105" in the
    // atlas "105Atlas".
    SetPicture(widget, LoadAtlasFromBundle(18, "Item", id + "Atlas"), id, false);
}

void SceneManager::LoadSpriteEquip(const std::string& id, engine::UISprite* widget) {
    SetPicture(widget, LoadAtlasFromBundle(24, "Equip", id + "Atlas"), id, false);
}

void SceneManager::LoadGachaBackground(const std::string& id, engine::UISprite* widget) {
    SetPicture(widget, LoadAtlasFromBundle(78, "GachaBackground", id + "Atlas"), id, false);
}

void SceneManager::LoadSpriteBG(int number, const std::string& name, const std::string& id,
                                engine::UISprite* widget) {
    auto atlas = LoadAtlasFromBundle(number, name, id + "Atlas");
    // Only bundles 1 and 60 have built-in maps to fall back on, and those are picked by number. An
    // id that is not a number skips the fallback and leaves the atlas null.
    if (!atlas && (number == 1 || number == 60)) {
        int picture = 0;
        if (rows::ParseInt(id, picture)) {
            PrefabManager* prefabs = PrefabManager::Ins();
            engine::AssetObject builtIn =
                number == 1 ? prefabs->BattleMap(picture) : prefabs->DialogueMap(picture);
            atlas = builtIn.As<engine::UIAtlas>();
        }
    }
    // The sprite name is the id in both cases, so a built-in atlas is also searched for a sprite
    // of that name.
    SetPicture(widget, std::move(atlas), id, false);
}

// ---- banners, icons and portraits ----------------------------------------------------------------------

namespace {

// The number and name go together into LoadAtlasFromBundle, so a change to one usually needs the
// other checked too.
struct KindBundle {
    int number;
    const char* name;
};

std::optional<KindBundle> BannerBundle(SceneManager::SprBundleKind kind) {
    using K = SceneManager::SprBundleKind;
    switch (kind) {
        case K::BANNER:
            return KindBundle{66, "stationbanner"};
        case K::LIST_BANNER:
            return KindBundle{70, "StageListImg"};
        case K::LOBBY_BANNER:
            return KindBundle{72, "MainLobbyBanner"};
        case K::EVENT_MAIN_BANNER:
            return KindBundle{71, "EventMainBanner"};
        case K::EVENT_SUB_BANNER:
            return KindBundle{69, "EventSubBanner"};
        case K::EVENT_POPUP_BANNER:
            return KindBundle{73, "EventPopupBanner"};
        case K::GACHABACKGROUND:
            return KindBundle{78, "GachaBackground"};
        case K::SHOP_ICON:
            return KindBundle{74, "Shop_Icon"};
        case K::SKILL_ICON:
            return KindBundle{77, "Skill_Icon"};
        case K::HELP:
            return KindBundle{82, "Help"};
        case K::ENEMY_INFO:
            return KindBundle{83, "EnemyInfo"};
        // Kinds that depend on a link or need a suffix, such as CARD_Q, are not listed here; the
        // overload with a link parameter deals with them.
        default:
            return std::nullopt;
    }
}

// Sets the atlas only when one was found: banners keep what the widget had.
void SetKeepingAtlas(engine::UISprite* widget, std::shared_ptr<engine::UIAtlas> atlas, std::string sprite,
                     bool pixelPerfect) {
    if (!widget) {
        return;
    }
    if (atlas) {
        widget->SetAtlas(std::move(atlas));
    }
    // The name changes even when the atlas was kept, so the widget then looks for the new name in
    // its old atlas.
    widget->SetSpriteName(std::move(sprite));
    if (pixelPerfect) {
        widget->MakePixelPerfect();
    }
}

}  // namespace

// BANNER with id 7 asks bundle 66, "stationbanner", for "7Atlas" and shows the sprite "7". A kind
// without a bundle goes on with a null atlas, which leaves the widget's own in place.
void SceneManager::LoadNormalSprBundle(SprBundleKind kind, int id, engine::UISprite* widget,
                                       bool pixelPerfect) {
    const std::string text = std::to_string(id);
    std::shared_ptr<engine::UIAtlas> atlas;
    if (auto bundle = BannerBundle(kind)) {
        atlas = LoadAtlasFromBundle(bundle->number, bundle->name, text + "Atlas");
    }
    SetKeepingAtlas(widget, std::move(atlas), text, pixelPerfect);
}

// For CARD_Q and CARD_V a link below 1 picks the plain bundle and 1 or more the "_L" one. CARD_Q
// with id 12 and link 1 leads to bundle 80, "Card_Q_L", the atlas "12_QAtlas" and the sprite
// "12_Q".
void SceneManager::LoadNormalSprBundle(SprBundleKind kind, int id, int link, engine::UISprite* widget,
                                       bool pixelPerfect) {
    const std::string text = std::to_string(id);
    std::optional<KindBundle> bundle;
    std::string suffix;
    switch (kind) {
        // One bundle serves every boss, so link has no effect here.
        case SprBundleKind::BOSSPOTRAIT:
            bundle = KindBundle{81, "BossPotrait"};
            suffix = "_G";
            break;
        case SprBundleKind::CARD_Q:
            bundle = link < 1 ? KindBundle{79, "Card_Q"} : KindBundle{80, "Card_Q_L"};
            suffix = "_Q";
            break;
        case SprBundleKind::CARD_V:
            bundle = link < 1 ? KindBundle{75, "Card_V"} : KindBundle{76, "Card_V_L"};
            suffix = "_V";
            break;
        default:
            break;
    }
    // A kind outside the three above loads nothing, and the widget keeps its atlas.
    if (!bundle) {
        SetKeepingAtlas(widget, nullptr, "", pixelPerfect);
        return;
    }
    SetKeepingAtlas(widget, LoadAtlasFromBundle(bundle->number, bundle->name, text + suffix + "Atlas"),
                    text + suffix, pixelPerfect);
}

// Reads the same bundle as LOBBY_BANNER but goes through SetPicture, so a missing atlas is passed
// on as null instead of keeping the one the widget had.
void SceneManager::LoadMainLobbySprite(int id, engine::UISprite* widget, bool pixelPerfect) {
    const std::string text = std::to_string(id);
    SetPicture(widget, LoadAtlasFromBundle(72, "MainLobbyBanner", text + "Atlas"), text, pixelPerfect);
}

void SceneManager::LoadBattleUnitPotrait(int id, engine::UISprite* widget, bool linked) {
    const std::string text = std::to_string(id);
    // The linked portrait has a bundle of its own, but its atlas and sprite names match the plain
    // one: id 12 gives "12_PAtlas" and "12_P" in both.
    auto atlas = linked ? LoadAtlasFromBundle(31, "Card_P_L", text + "_PAtlas")
                        : LoadAtlasFromBundle(30, "Card_P", text + "_PAtlas");
    // When the chosen bundle has no atlas, both variants fall back to the same built-in one, still
    // searched for the sprite with the "_P" suffix.
    if (!atlas) {
        atlas = PrefabManager::Ins()->atlasCard_P.As<engine::UIAtlas>();
    }
    SetPicture(widget, std::move(atlas), text + "_P", false);
}
