/*
 * Runs the built wimbly-server program as a child process and checks that the settings file it
 * writes is enough for the game to use it. The child prints its port as its first line of output,
 * and the test waits for that before it reads the settings file. Those settings then start the
 * rig, which downloads the remote configuration and looks up the country from the same server.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "RemoteRig.h"
#include "base/Files.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuRemote.h"
#include "services/ZuGeoip.h"

extern char** environ;

namespace wimbly {
namespace {

// The program beside this test program, as the build leaves them.
std::filesystem::path ServerProgram() {
    // Resolved from the running test's own path, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wimbly-server";
}

// wimbly-server as a child: reads the port it prints, and stops it at the end.
class ServerProcess {
public:
    // Blocks until the child has printed a line or closed its output. Port() stays 0 if the pipe,
    // the start or the reading yields nothing. A line that does not begin with a number makes
    // std::stoi throw.
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = ServerProgram().string();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // argv points into the strings of args, so the program name has to be inserted before this
        // loop and args must not change after it.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end must be closed before the loop reads: end of file arrives only
        // when no writer is left, so a child that died silently would otherwise block the test for
        // good.
        close(out[1]);
        std::string line;
        char c;
        while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        if (!line.empty()) port_ = std::stoi(line);
    }
    ~ServerProcess() {
        // A pid of -1 must never reach kill, which would take it as every process it may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Collects the child, so that no zombie remains and the program has really ended.
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(WimblyServer, ServesAGivenConfigurationToTheGameWithTheSettingsItWrote) {
    if (!std::filesystem::exists(ServerProgram())) GTEST_SKIP() << "wimbly-server not built";
    testing::TempFolder folder;
    const auto config = folder / "served.xml";
    const std::string served =
        "<RemoteConfig><ConfigVersion>42</ConfigVersion>"
        "<ConfigSource>staging</ConfigSource></RemoteConfig>";
    ASSERT_TRUE(WriteFileAtomically(config, served));
    const auto settingsFile = folder / "settings.json";
    // Port 0 lets the system choose a free port, which is why the child has to report it.
    ServerProcess server(
        {"--port", "0", "--config", config.string(), "--write-settings", settingsFile.string()});
    ASSERT_GT(server.Port(), 0);

    std::string error;
    auto settings = Settings::Load(settingsFile, &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->Get("ZuServerApiPath"),
              "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/v4");
    const std::string key = settings->Get("ZuServerApiKey");
    EXPECT_EQ(key.size(), 96u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(c); }));
    struct stat info {};
    ASSERT_EQ(stat(settingsFile.c_str(), &info), 0);
    // 077 masks the group and other bits: mode 0600 leaves 0, while 0644 would leave 044.
    EXPECT_EQ(info.st_mode & 077, 0u) << "a key only its owner may read";

    testing::RemoteRig rig;
    rig.Start(*settings);
    auto& remote = rig.InitRemote();
    ASSERT_TRUE(rig.StepUntil([&] { return !remote.IsDownloading(); }));
    EXPECT_EQ(ZuRemote::Config().ConfigVersion, 42);
    EXPECT_EQ(ReadFile(ZuRemote::ConfigFilePath).value_or(""), served);

    // The country service takes the credentials it wrote.
    Singleton<ZuDatastore>::Instance()->Init();
    ZuGeoip& geoip = *Singleton<ZuGeoip>::Instance();
    // These values reach ZuKey through the settings passed to rig.Start, so the rig must have been
    // started first.
    geoip.Init(ZuKey::ZuGeoipUrl, ZuKey::ZuGeoipUserId, ZuKey::ZuGeoipLicenseKey);
    geoip.DetectCountry();
    ASSERT_TRUE(rig.StepUntil([&] { return geoip.StoredGeoipDb()->isDetectSuccess; }));
    EXPECT_EQ(geoip.StoredGeoipDb()->country.iso_code, "CA");
}

}  // namespace
}  // namespace wimbly
