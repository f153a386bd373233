#pragma once

// The shop's and the gacha's components that templates name.
void RegisterShopClasses();
