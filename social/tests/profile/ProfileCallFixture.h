// A fresh engine whose server calls go to a development server (or to a closed port: the lost
// road), keeping what each call sent and each failure popup's text for the test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "social/chat/ChatClasses.h"
#include "social/mail/MailClasses.h"
#include "social/profile/ProfileClasses.h"

class ProfileCallFixture : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterChatClasses();
        RegisterMailClasses();
        RegisterProfileClasses();
        Define::Configure(boot_test::DevConfigPath());
        Use(nullptr);
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        RecordCalls();
    }
    // The calls' hooks only record: no network check, no popup of their own. Again after a manager
    // that installs its own (the scene manager) has woken.
    void RecordCalls() {
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            sent.push_back({call.path, call.form});
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { popups.push_back(p.text); };
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // None: a port where nothing listens.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    const Form* Sent(const std::string& path) const {
        for (const auto& [p, form] : sent) {
            if (p == path)
                return &form;
        }
        return nullptr;
    }
    int Posts(const std::string& path) const {
        int n = 0;
        for (const auto& [p, form] : sent)
            n += p == path;
        return n;
    }

    ServerCallHooks hooks_;
    std::vector<std::pair<std::string, Form>> sent;
    std::vector<std::string> popups;
};
