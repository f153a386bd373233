// One bundle of the server's bundle list: the master record type, so that a bundle list read by the
// master-data loader and one read by the asset loader are the same type (one definition).
#pragma once

#include "data/master/TextRecords.h"
