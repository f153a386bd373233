// One bundle of the server's bundle list. Pictures, sounds, figures and effects select a bundle by its
// number and name together.
#pragma once

#include <cstdint>
#include <string>

#include "boot/RowReader.h"

struct AssetBundleInfo {
    int32_t assetbundle_no = 0;
    std::string assetbundle_name;  // also the bundle's file name on the content server
    int32_t version_no = 0;        // the version the bundle cache keys the download by
    float mb = 0;                  // download size in megabytes

    AssetBundleInfo() = default;
    AssetBundleInfo(int32_t no, std::string name, int32_t version, float size)
        : assetbundle_no(no), assetbundle_name(std::move(name)), version_no(version), mb(size) {}
    explicit AssetBundleInfo(const rows::Row& row)
        : assetbundle_no(row.Int("assetbundle_no")),
          assetbundle_name(row.Text("assetbundle_name")),
          version_no(row.Int("version_no")),
          mb(row.Float("mb")) {}
};
