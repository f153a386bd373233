// Loaded test bundles for the popups' pictures. Kept apart from the master-data headers, which hold a
// bundle-list record of their own.
#pragma once

#include <string>
#include <vector>

namespace popup_test {

// Loads a bundle (number, name) holding one atlas per name; each atlas has the sprites given.
// False (with a test failure) when the bundle cannot be made.
bool AddAtlasBundle(int number, const std::string& name, const std::string& atlas,
                    const std::vector<std::string>& sprites);

}  // namespace popup_test
