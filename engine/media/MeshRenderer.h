// MeshRenderer: draws an object's mesh with its materials (recorded, nothing drawn). The shared
// materials may be used by several renderers; material() gives this renderer a copy of the first one
// for itself on first use, so scrolling one renderer's texture leaves the others alone.
// Template fields: "material" (a name), "shader", "mainTextureOffset" ([x, y]), "mainTextureScale",
// "sortingLayerName", "sortingOrder".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/Material.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // One material per slot of the mesh; the first is the main one.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own main material: a copy of the shared one made on first use (an empty
    // material when there is none) and put in its place; made again when the slot is replaced.
    const std::shared_ptr<Material>& material();
    // Whether the main slot holds the copy material() made.
    bool hasOwnMaterial() const { return own_ && sharedMaterial() == own_; }

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::shared_ptr<Material> own_;
};

}  // namespace engine
