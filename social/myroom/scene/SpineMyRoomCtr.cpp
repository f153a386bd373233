/*
 * Drives one skeleton component per object. The Set methods for a figure go through Rebuild, which
 * fetches the data and swaps it in, while the Play and Stop methods only change the clip on track
 * 0, so a figure has to be set before it is played.
 */
#include "social/myroom/scene/SpineMyRoomCtr.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "engine/core/GameObject.h"

// Returned by reference and shared by all instances, so assigning to it replaces the source of
// figures for everyone.
SpineMyRoomCtr::Loader& SpineMyRoomCtr::load() {
    static Loader loader = [](std::string_view name, float scale,
                              std::optional<float> mix) -> engine::SkeletonDataPtr {
        LoadAssetManager* assets = LoadAssetManager::Ins();
        SkeletonDataAssetPtr asset = assets ? assets->MyRoomFoodSpine(name) : nullptr;
        if (!asset)
            return nullptr;
        // Scale and mix go onto the asset before its skeleton data is requested; without a mix the
        // asset keeps its own.
        asset->scale = scale;
        if (mix)
            asset->defaultMix = *mix;
        return asset->GetSkeletonData();
    };
    return loader;
}

void SpineMyRoomCtr::Awake() {
    engine::SkeletonAnimation* own = GetComponent<engine::SkeletonAnimation>();
    spine = own ? own : gameObject()->AddComponent<engine::SkeletonAnimation>();
}

void SpineMyRoomCtr::Rebuild(std::string_view data, float scale, std::optional<float> mix,
                             std::string_view skin) {
    engine::SkeletonAnimation* sk = spine.get();
    if (!sk)
        return;
    // An empty loader would throw if called, hence the test. A failed load still passes null on,
    // so the previous figure's data is not kept.
    engine::SkeletonDataPtr loaded = load() ? load()(data, scale, mix) : nullptr;
    sk->initialSkinName = std::string(skin);
    sk->SetSkeletonData(std::move(loaded));
}

void SpineMyRoomCtr::SetBridSpine(int sortingOrder) {
    Rebuild("mr_002", 1.0f, 0.2f, "default");
    SetSortingOrder(sortingOrder);
    if (engine::SkeletonAnimation* sk = spine.get())
        sk->SetAnimation(0, "clumsy", true);
}

void SpineMyRoomCtr::PlayBirdAnimation(int personality) {
    engine::SkeletonAnimation* sk = spine.get();
    if (!sk || !sk->valid())
        return;
    sk->SetAnimation(0, personality == 1 ? "liveliness" : personality == 2 ? "serious" : "clumsy", true);
}

void SpineMyRoomCtr::StopBirdAnimation() {
    if (engine::SkeletonAnimation* sk = spine.get())
        sk->SetAnimation(0, "clumsy", true);
}

// This data set capitalises its skin and clip names, unlike the bird's and the sunflower's.
void SpineMyRoomCtr::SetCoffeeTableAnimation(int personality) {
    const char* skin = personality == 1 ? "Liveliness" : personality == 2 ? "Serious" : "Clumsy";
    Rebuild("mr_001", 0.3f, std::nullopt, skin);
    SetSortingOrder(50);
    engine::SkeletonAnimation* sk = spine.get();
    if (!sk)
        return;
    if (personality == 1) {
        sk->SetAnimation(0, "Liveliness", true);
    } else if (personality == 2) {
        // The opening clip plays once and the looping idle is queued behind it on the same track;
        // the lively clip loops by itself.
        sk->SetAnimation(0, "Serious", false);
        sk->AddAnimation(0, "Serious_Idle", true, 0.0f);
    } else {
        sk->SetAnimation(0, "Clumsy", false);
        sk->AddAnimation(0, "Clumsy_Idle", true, 0.0f);
    }
}

// Starts no clip and leaves the sorting order alone.
void SpineMyRoomCtr::SetSunflowerAnimation() {
    Rebuild("mr_003", 0.3f, std::nullopt, "default");
}

void SpineMyRoomCtr::PlaySunflowerAnimation(int personality) {
    engine::SkeletonAnimation* sk = spine.get();
    // Personality 3 keeps whatever is playing; of the rest, 1 is lively and all others get the
    // serious clip.
    if (!sk || personality == 3)
        return;
    sk->SetAnimation(0, personality == 1 ? "liveliness" : "serious", true);
}

void SpineMyRoomCtr::SetSortingOrder(int order) {
    if (engine::SkeletonAnimation* sk = spine.get()) {
        sk->sortingLayerName = "default";
        sk->sortingOrder = order;
    }
}
