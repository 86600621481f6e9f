/*
 * Checks how Application opens addresses, quits and reports its settings, and how Paths picks and
 * creates the data folder. Most of this state is static or lives in process environment variables,
 * so tests that change PATH, XDG_DATA_HOME, the headless flag or the quit handler put them back
 * before they end. Refusals and failures are checked twice, by the return value and by the
 * captured log.
 */
#include "platform/io/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/io/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ApplicationTest, OnlyWebAddressesAreOpened) {
    Application::SetHeadless(true);
    // Covers other schemes, a missing host, blanks or line breaks inside the address, and leading
    // characters such as a space or a dash.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "JAVASCRIPT:alert(1)", "ftp://host/x",
                            "http://", "https:///path", "https://host/a b", "https://host/\nx", " https://host",
                            "-https://host", "market://details?id=x", ""}) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains("refusing", LogLevel::Warning)) << url;
    }
    EXPECT_TRUE(Application::LastOpenedURL().empty());

    // The scheme is matched without regard to case, and the address is kept exactly as given.
    for (const char* url : {"https://example.com/app?id=1&x=2", "HTTP://Example.com", "http://127.0.0.1:8080/"}) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_EQ(Application::LastOpenedURL(), url);
    }
}

// xdg-open gets the address as its one argument, however shell-like it looks.
TEST(ApplicationTest, OpenerGetsTheAddressAsASingleArgument) {
    gftest::TempDir dir;
    const fs::path out = dir / "args.txt";
    const fs::path script = dir / "xdg-open";
    // The stub sets its own PATH because it inherits one holding only the temp folder, where mv
    // would not be found. It writes to a .tmp name and renames it, so the waiting loop below
    // cannot pick up a half-written file.
    std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \""
                          << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);

    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.path().c_str(), 1);
    Application::SetHeadless(false);
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned);echo&x='1'";
    const bool opened = Application::OpenURL(url);
    // Restored before the assertion, which would leave the test at once on failure and keep the
    // altered PATH for later tests.
    setenv("PATH", oldPath.c_str(), 1);
    Application::SetHeadless(true);
    ASSERT_TRUE(opened);

    // The opener runs as a separate process, so its output is polled for, up to 500 times 10 ms,
    // or 5 s.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // The stub prints its argument count and then the first argument, so "1" shows that the
    // address was not split.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(ApplicationTest, MissingOpenerIsReportedNotClaimed) {
    gftest::TempDir dir;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder is empty, so no xdg-open can be found.
    setenv("PATH", dir.path().c_str(), 1);
    Application::SetHeadless(false);
    LogCapture log;
    const bool opened = Application::OpenURL("https://example.com/");
    setenv("PATH", oldPath.c_str(), 1);
    Application::SetHeadless(true);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("cannot start xdg-open", LogLevel::Warning));
    // The address is recorded even though the opener did not start; only the return value tells
    // success from failure.
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/");
}

TEST(ApplicationTest, QuitRunsTheRegisteredHandlerAndFactsHaveDefaults) {
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);

    int quits = 0;
    Application::SetQuitHandler([&] { ++quits; });
    Application::Quit();
    EXPECT_EQ(quits, 1);
    // An empty function removes the handler, which also drops the reference to the local counter.
    Application::SetQuitHandler({});
    LogCapture log;
    Application::Quit();
    EXPECT_TRUE(log.Contains("no quit handler", LogLevel::Warning));
}

TEST(PathsTest, DataFolderFollowsXdgAndCanBeSet) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the text behind getenv may change once setenv is called.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Paths::DataDir(), fs::path("/tmp/xdg-test/glintfield"));
    // A relative path is not accepted here, so the folder falls back to the default below the home
    // directory.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Paths::DataDir().filename(), "glintfield");
    EXPECT_NE(Paths::DataDir().string().find(".local/share/glintfield"), std::string::npos);
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    gftest::TempDir dir;
    Paths::SetDataDir(dir / "a/b");
    EXPECT_EQ(Application::persistentDataPath(), (dir / "a/b").string());
    EXPECT_TRUE(Paths::EnsureDir(Paths::DataDir()));
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
    Paths::SetDataDir({});

    // A plain file standing where a parent folder is needed makes creating the folder fail.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(Paths::EnsureDir(dir / "file/sub"));
    EXPECT_TRUE(log.Contains((dir / "file/sub").string(), LogLevel::Error));
}

}  // namespace
}  // namespace engine
