// Start-up as the user waits for it: a fresh process that builds the window,
// shows it and paints its first frame.

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace quorvane::bench {
namespace {

// Runs the program with its output discarded; returns whether it ended with
// status 0, or an error text.
std::string run_quietly(const char* path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(path), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::string("cannot start ") + path;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return "lost the child process";
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::string(path) + " painted no frame";
    }
    return {};
}

void startup_to_first_frame(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        const std::string error = run_quietly(QUORVANE_FIRST_FRAME_PROGRAM);
        if (!error.empty()) {
            // Google Benchmark before 1.8 takes only a C string here.
            state.SkipWithError(error.c_str()); // NOLINT(readability-redundant-string-cstr)
            break;
        }
    }
}

BENCHMARK(startup_to_first_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quorvane::bench
