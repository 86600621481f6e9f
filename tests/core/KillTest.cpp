/*
 * Runs the economy in a forked child that kills itself, then opens the child's store file in the
 * parent to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EconomyFixture.h"
#include "support/TempDir.h"

using namespace gftest;

namespace {

// Coins added just before the process is killed are on disk: AddGems saves at once.
TEST_F(EconomyTest, CoinsSurviveAKillRightAfterTheyAreAdded) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::PlayerPrefs::OpenFile(file);
        auto* economy = engine::GameObject::Create("InitScript")->AddComponent<InitScript>();
        economy->AddGems(7);
        // SIGKILL cannot be caught, so no destructor or quit handler gets a chance to save.
        raise(SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(file));
    // The 20 starting coins were saved as well.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Gems), 20 + 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Lauched), 1);
    engine::PlayerPrefs::Close();
    // Leaves the file before TempDir removes it.
    engine::PlayerPrefs::UseMemory();
}

}  // namespace
