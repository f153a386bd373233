/*
 * Builds the translation, help and asset-bundle records, reading each field from a document row by
 * its column name.
 */
#include "data/master/TextRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

r_translation::r_translation(const rows::Row& r)
    : idx(r.Int("idx")), keyword(r.PooledText("keyword")), kr(r.PooledText("kr")), jp(r.PooledText("jp")) {}

// help_text stays empty after this; it has content only once ChangeTextLanguage() has run.
r_help_text::r_help_text(const rows::Row& r)
    : major_num(r.Int("major_num")),
      middle_num(r.Int("middle_num")),
      minor_num(r.Int("minor_num")),
      major_num_tk(r.PooledText("major_num_tk")),
      middle_num_tk(r.PooledText("middle_num_tk")),
      minor_num_tk(r.PooledText("minor_num_tk")),
      help_image(r.Int("help_image")),
      help_text_tk(r.PooledText("help_text_tk")) {}

void r_help_text::ChangeTextLanguage() {
    TextTranslator::GetText(help_text_tk, help_text);
}

// The name is read with Text() rather than PooledText() because its field is a plain std::string.
AssetBundleInfo::AssetBundleInfo(const rows::Row& r)
    : assetbundle_no(r.Int("assetbundle_no")),
      assetbundle_name(r.Text("assetbundle_name")),
      version_no(r.Int("version_no")),
      mb(r.Float("mb")) {}
