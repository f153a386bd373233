// Shared by the data tests: the sample document and a holder that starts empty for every test.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"

namespace datatest {

inline const std::string& SampleText() {
    static const std::string text = [] {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

inline rows::Json Sample() {
    return rows::Json::parse(SampleText());
}

// Runs a loader to its end; returns the number of steps it took.
inline int RunToEnd(MasterDataLoader& loader) {
    int steps = 1;
    while (loader.Step()) {
        ++steps;
    }
    return steps;
}

inline bool Load(const std::string& document) {
    auto loader = InitGameManager::Ins()->MakeLoader(document);
    RunToEnd(*loader);
    return loader->state() == MasterDataLoader::State::Succeeded;
}

// A fresh engine, so every test starts without a holder.
class FreshHolder : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Services::Reset();
        TextTranslator::CurrentLanguage = TranslationLanguage::KR;
    }
    InitGameManager& holder() { return *InitGameManager::Ins(); }
};

}  // namespace datatest
