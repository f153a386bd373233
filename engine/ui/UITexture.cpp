/*
 * Loads the texture name, shader name and UV rectangle on top of the common widget fields.
 */
#include "engine/ui/UITexture.h"

#include "engine/ui/UIFields.h"

namespace engine {

void UITexture::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    UIWidget::Deserialize(f);
    Read(f, "mainTexture", mainTexture_);
    Read(f, "shader", shaderName);
    Read(f, "uvRect", uvRect);
}

}  // namespace engine
