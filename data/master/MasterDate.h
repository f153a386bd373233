// Date columns of master rows ("open_time", "close_time"): the server's date texts read by the engine's
// date parser, failing the row like the other typed readers.
#pragma once

#include <string_view>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

engine::DateTime ReadDate(const rows::Row& row, std::string_view key);
