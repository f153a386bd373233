// Text, help and asset-bundle records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// One text of the text lookup; the lookup picks kr or jp itself.
struct r_translation {
    int idx = 0;
    rows::SharedText keyword;
    rows::SharedText kr;
    rows::SharedText jp;

    r_translation() = default;
    explicit r_translation(const rows::Row& row);
};

struct r_help_text {
    int major_num = 0;
    int middle_num = 0;
    int minor_num = 0;
    rows::SharedText major_num_tk;  // the three titles stay text keys
    rows::SharedText middle_num_tk;
    rows::SharedText minor_num_tk;
    int help_image = 0;
    rows::SharedText help_text;  // not in the row; set from help_text_tk on re-translation
    rows::SharedText help_text_tk;

    r_help_text() = default;
    explicit r_help_text(const rows::Row& row);
    void ChangeTextLanguage();
};

// One downloadable asset bundle of the server's bundle list. Pictures, sounds, figures and effects
// select a bundle by its number and name together. The asset loader (app/assets) uses this one type.
struct AssetBundleInfo {
    int32_t assetbundle_no = 0;
    std::string assetbundle_name;  // also the bundle's file name on the content server
    int32_t version_no = 0;        // the version the bundle cache keys the download by
    float mb = 0;                  // download size in megabytes

    AssetBundleInfo() = default;
    AssetBundleInfo(int32_t no, std::string name, int32_t version, float size)
        : assetbundle_no(no), assetbundle_name(std::move(name)), version_no(version), mb(size) {}
    explicit AssetBundleInfo(const rows::Row& row);
};
