// The templates found through resource paths, remembered for every engine of the process while
// Resources::ShareFileLookups is on (the battle runner, benchmarks): a tool that makes many short-lived
// engines then finds a template again by its file without building paths or asking the disk.
// Templates are immutable, so the same one serves every engine. Off, nothing is remembered.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// The template remembered for `file`, or none (always none while sharing is off).
std::shared_ptr<const Template> RememberedTemplate(const std::string& file);
// Remembers `t` for `file` while sharing is on; a later turn-off forgets it.
void RememberTemplate(const std::string& file, std::shared_ptr<const Template> t);

}  // namespace engine
