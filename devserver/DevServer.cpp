#include "devserver/DevServer.h"
#include "engine/platform/FileRead.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/Define.h"
#include "devserver/FixtureStore.h"
#include "devserver/SafePath.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr size_t kMaxBody = size_t{64} << 20;

int64_t NowPosixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LogLine(const httplib::Request& req, int status, const char* note = "") {
    std::fprintf(stderr, "devserver: %s %s %d%s%s\n", req.method.c_str(), req.path.c_str(),
                 status < 0 ? 200 : status, *note ? " " : "", note);
}

// The fixture file exists for the path (plain or in one of the scenarios)?
bool HasFixture(const std::filesystem::path& root, const std::string& api_path,
                const std::vector<std::string>& scenarios) {
    std::error_code ec;
    for (const auto& scenario : scenarios) {
        if (auto file = FileBelow(root, api_path + "." + scenario + ".json");
            file && std::filesystem::is_regular_file(*file, ec)) {
            return true;
        }
    }
    auto file = FileBelow(root, api_path + ".json");
    return file && std::filesystem::is_regular_file(*file, ec);
}

}  // namespace

DevServer::DevServer(Options options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    Routes();
}

DevServer::~DevServer() = default;

int DevServer::Bind() {
    if (options_.port == 0) {
        return server_->bind_to_any_port("127.0.0.1");
    }
    return server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
}

void DevServer::Serve() {
    server_->listen_after_bind();
}

void DevServer::Stop() {
    server_->stop();
}

bool DevServer::IsRunning() const {
    return server_->is_running();
}

void DevServer::SetScenarios(std::vector<std::string> scenarios) {
    std::lock_guard lock(mutex_);
    options_.scenarios = std::move(scenarios);
}

std::vector<std::string> DevServer::Scenarios() const {
    std::lock_guard lock(mutex_);
    return options_.scenarios;
}

void DevServer::Routes() {
    server_->set_payload_max_length(kMaxBody);
    // One request per connection: a stop then never waits for an idle keep-alive connection to time out.
    server_->set_keep_alive_max_count(1);
    // A reply's head and body go out as separate writes; without this the second waits for the
    // client's delayed acknowledgement (tens of milliseconds on loopback).
    server_->set_tcp_nodelay(true);

    server_->Post(R"(/(api/.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string api_path = req.matches[1];
        const auto scenarios = Scenarios();
        const FixtureStore store(options_.fixtures);
        if (!FileBelow(options_.fixtures, api_path + ".json")) {
            res.status = 403;
            LogLine(req, res.status, "(refused path)");
            return;
        }
        if (!HasFixture(options_.fixtures, api_path, scenarios)) {
            res.status = 404;
            LogLine(req, res.status, "(no fixture)");
            return;
        }
        Common::OpenedEnvelope request;
        try {
            request = Common::OpenEnvelope(req.body);
        } catch (const std::exception& e) {
            res.status = 400;
            res.set_content(std::string("not an envelope: ") + e.what(), "text/plain");
            LogLine(req, res.status, "(not an envelope)");
            return;
        }
        const int64_t now = NowPosixMs();
        const int64_t skew_ms = now - request.time.ToUnixTimeMilliseconds();
        if (options_.time_tolerance_seconds >= 0 &&
            (skew_ms > options_.time_tolerance_seconds * 1000LL + 999 ||
             -skew_ms > options_.time_tolerance_seconds * 1000LL + 999)) {
            res.set_content(json(Define::TIMESTEMP_CHECK_ERROR).dump(), "application/json");
            LogLine(req, res.status, "(request time refused)");
            return;
        }
        try {
            const auto reply = store.Reply(api_path, scenarios, request.form, now);
            if (!reply) {
                res.status = 404;
                LogLine(req, res.status, "(no fixture)");
                return;
            }
            // The reply travels as a JSON string holding the cipher text, sealed with the request's IV.
            res.set_content(json(Common::EncryptPacket(reply->dump(), request.time)).dump(),
                            "application/json");
            LogLine(req, res.status);
        } catch (const std::exception& e) {
            res.status = 500;
            res.set_content(e.what(), "text/plain");
            LogLine(req, res.status, e.what());
        }
    });

    server_->Get(R"(/content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        res.status = 404;
        for (const std::filesystem::path& folder : options_.content) {
            const auto file = FileBelow(folder, req.matches[1].str());
            if (!file) {
                res.status = 403;
                break;
            }
            std::error_code ec;
            if (!std::filesystem::is_regular_file(*file, ec)) {
                continue;
            }
            if (auto bytes = engine::ReadWholeFile(*file)) {
                res.status = 200;
                res.set_content(*bytes, "application/octet-stream");
            }
            break;
        }
        LogLine(req, res.status);
    });

    // Switches the active scenarios while running: the body is a comma-separated list of names.
    server_->Put("/devserver/scenario", [this](const httplib::Request& req, httplib::Response& res) {
        std::vector<std::string> names;
        std::stringstream list(req.body);
        for (std::string name; std::getline(list, name, ',');) {
            if (!name.empty()) {
                names.push_back(name);
            }
        }
        SetScenarios(std::move(names));
        res.set_content(req.body, "text/plain");
        LogLine(req, res.status);
    });
    server_->Get("/devserver/scenario", [this](const httplib::Request&, httplib::Response& res) {
        std::string text;
        for (const auto& name : Scenarios()) {
            text += (text.empty() ? "" : ",") + name;
        }
        res.set_content(text, "text/plain");
    });
}

}  // namespace devserver
