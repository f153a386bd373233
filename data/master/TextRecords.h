// Text, help and asset-bundle records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// One text of the text lookup; the lookup picks kr or jp itself.
struct r_translation {
    int idx = 0;
    std::string keyword;
    std::string kr;
    std::string jp;

    r_translation() = default;
    explicit r_translation(const rows::Row& row);
};

struct r_help_text {
    int major_num = 0;
    int middle_num = 0;
    int minor_num = 0;
    std::string major_num_tk;  // the three titles stay text keys
    std::string middle_num_tk;
    std::string minor_num_tk;
    int help_image = 0;
    std::string help_text;  // not in the row; set from help_text_tk on re-translation
    std::string help_text_tk;

    r_help_text() = default;
    explicit r_help_text(const rows::Row& row);
    void ChangeTextLanguage();
};

// One downloadable asset bundle of the server's bundle list.
struct AssetBundleInfo {
    int assetbundle_no = 0;
    std::string assetbundle_name;
    int version_no = 0;
    float mb = 0;

    AssetBundleInfo() = default;
    explicit AssetBundleInfo(const rows::Row& row);
};
