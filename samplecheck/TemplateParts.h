// The parts the client's screens find in the templates and scenes they build. An entry's anchor says
// which objects it holds to its parts:
//   "Prefab/Common/PF_Help_Popup"  the root of the template of that resource path;
//   "@ReadyToBattle"               every object of that name in every template and scene;
//   "#BuffIconArrayCtr"            every object that carries a component of that class.
// A part is a child path below the anchor, optionally with a component class it must carry
// ("Floor/Line_u:ParticleSystem"). The sample check's rule "template-parts" holds every anchor of the
// table to its parts.
#pragma once

#include <string_view>
#include <vector>

namespace samplecheck {

struct TemplateParts {
    std::string_view anchor;
    std::vector<std::string_view> parts;
};

const std::vector<TemplateParts>& TemplatePartsTable();

}  // namespace samplecheck
