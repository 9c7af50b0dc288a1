// wimbly-server: the maker's web services, stood in for on this machine.
//
//   wimbly-server [--port N] [--api-key KEY] [--config FILE] [--write-settings FILE]
//
// Prints the port it listens on (useful with --port 0) and serves until interrupted. With
// --write-settings it writes a settings file for `wimbly --settings FILE` holding its addresses,
// its API key, the country service's credentials, the developer panel's password (as
// ZuBackdoorTestPassword), the storage account and the private half of an RSA key pair whose
// public half only this server knows; the secrets are made afresh unless given, and are never
// printed.

#include <sys/stat.h>

#include <pthread.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "SettingsFile.h"
#include "StandInServer.h"

namespace {

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return static_cast<bool>(in) || in.eof();
}

// Only its owner may read it: it holds keys.
bool WriteSettings(const std::string& path, wimbly::server::StandInServer& server) {
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [name, value] : wimbly::server::SettingsFor(server, server.Origin()))
        settings[name] = value;
    const std::string text = settings.dump(2) + "\n";
    const mode_t previous = umask(077);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    umask(previous);
    if (!out) return false;
    out << text;
    out.close();
    chmod(path.c_str(), 0600);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string apiKey, configFile, settingsFile;
    wimbly::server::StandInServer::Options options;
    CLI::App cli{"A stand-in for the game's web services, on 127.0.0.1."};
    cli.add_option("--port", port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--api-key", apiKey, "The key requests must carry (made afresh if not given)");
    cli.add_option("--config", configFile, "A remote configuration (XML) to serve");
    cli.add_option("--write-settings", settingsFile,
                   "Write a settings file with this server's address and key");
    cli.add_option("--sku", options.sku, "The product whose configuration is served");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    if (!apiKey.empty()) options.apiKey = apiKey;
    if (!configFile.empty() && !ReadWhole(configFile, options.remoteConfig)) {
        std::fprintf(stderr, "wimbly-server: %s cannot be read\n", configFile.c_str());
        return 2;
    }

    // The signals are taken by sigwait below rather than by a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    wimbly::server::StandInServer server(options);
    if (!server.Bind(port)) {
        std::fprintf(stderr, "wimbly-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!settingsFile.empty() && !WriteSettings(settingsFile, server)) {
        std::fprintf(stderr, "wimbly-server: cannot write %s\n", settingsFile.c_str());
        return 1;
    }
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    std::fprintf(stderr, "wimbly-server: serving %s\n", server.BaseAddress().c_str());

    std::thread listener([&server] { server.Listen(); });
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    listener.join();
    return 0;
}
