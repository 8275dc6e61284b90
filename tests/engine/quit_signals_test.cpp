// The quit signals: the first is noted for the step loop to end the game; a second one ends the
// process at once, as it would without the handler, so that a game that hangs can be stopped.
#include "engine/runner/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kv {
namespace {

TEST(QuitSignals, TheFirstIsNotedAndASecondEndsTheProcess) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(quit_signal_name(sig));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // In the child, standing for a game that no longer reaches its next step.
            signal(sig, SIG_DFL);
            quit_on_signals();
            raise(sig);
            if (quit_signal() != sig) _exit(3);
            raise(sig);
            _exit(0); // the second signal did not end it
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig);
    }
}

} // namespace
} // namespace kv
