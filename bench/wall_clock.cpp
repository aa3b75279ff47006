// Times on an X display what a user waits for: from a click to its change
// on the screen, and from a program's start to its fully drawn window. The
// click goes through XTest, as a real one arrives; the screen is read back
// through MIT-SHM grabs, polled. What scripts/bench-wall runs.
//
// Usage:
//   quorvane_wall_clock clicks SAMPLES PROGRAM [ARGUMENT...]
//     Starts PROGRAM, which prints where to press, where to take the press
//     back and what to watch (bench/wall_window.h). SAMPLES times: presses,
//     prints the microseconds until the watched pixels change, then takes
//     the press back and waits until they are as before.
//   quorvane_wall_clock startup REFERENCE PROGRAM [ARGUMENT...]
//     Without the file REFERENCE: starts PROGRAM, waits until its window
//     has stopped changing, and saves there the window's place and pixels.
//     With it: prints the microseconds from starting PROGRAM until the
//     screen shows those pixels.
// PROGRAM is ended with SIGTERM at the end, or with this process.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Anything that hangs ends the run: the alarm's default action ends this
// process, and the program with it.
constexpr unsigned give_up_after_s = 120;
// How often the screen is read back: while a click's change is awaited,
// often enough to matter little against a few milliseconds; while a
// start-up is awaited, the grab is of a whole window and costs more.
constexpr microseconds click_poll{100};
constexpr microseconds startup_poll{1000};
constexpr microseconds settle_poll{2000};
// How long the screen must stay unchanged to count as settled.
constexpr milliseconds settled_after{30};
constexpr milliseconds first_frame_settled_after{1000};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "quorvane_wall_clock: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One rectangle of the screen, read back into shared memory by each grab.
class Grab {
public:
    Grab(Display* display, Rect rect) : display_(display), rect_(rect)
    {
        const int screen = DefaultScreen(display);
        image_ =
            XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &segment_, rect.width, rect.height);
        if (image_ == nullptr) {
            fail("no MIT-SHM image");
        }
        const auto size = static_cast<std::size_t>(image_->bytes_per_line) * rect.height;
        segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            fail("no shared memory");
        }
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        // Removed now, so that it goes with the last process detached.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        segment_.readOnly = False;
        if (XShmAttach(display, &segment_) == False) {
            fail("the X server did not attach the shared memory");
        }
        pixels_ = {reinterpret_cast<const unsigned char*>(image_->data), size};
    }

    ~Grab()
    {
        XShmDetach(display_, &segment_);
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
    }

    Grab(const Grab&) = delete;
    Grab& operator=(const Grab&) = delete;
    Grab(Grab&&) = delete;
    Grab& operator=(Grab&&) = delete;

    // Reads the rectangle from the screen; returns once the pixels are here.
    void grab()
    {
        if (XShmGetImage(display_, DefaultRootWindow(display_), image_, rect_.x, rect_.y,
                         AllPlanes) == False) {
            fail("MIT-SHM grab failed");
        }
    }

    std::span<const unsigned char> pixels() const { return pixels_; }
    std::vector<unsigned char> copy() const { return {pixels_.begin(), pixels_.end()}; }
    bool shows(std::span<const unsigned char> pixels) const
    {
        return std::ranges::equal(pixels_, pixels);
    }

private:
    Display* display_;
    Rect rect_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    std::span<const unsigned char> pixels_;
};

// Grabs until the pixels have stayed the same for `quiet`.
void settle(Grab& grab, milliseconds quiet)
{
    grab.grab();
    std::vector<unsigned char> last = grab.copy();
    Clock::time_point since = Clock::now();
    while (Clock::now() - since < quiet) {
        std::this_thread::sleep_for(settle_poll);
        grab.grab();
        if (!grab.shows(last)) {
            last = grab.copy();
            since = Clock::now();
        }
    }
}

// Grabs every `poll` until the pixels are `expected` (or are not, with
// `equal` false); returns the time the grab that showed it came back.
Clock::time_point await(Grab& grab, std::span<const unsigned char> expected, bool equal,
                        microseconds poll)
{
    for (;;) {
        grab.grab();
        if (grab.shows(expected) == equal) {
            return Clock::now();
        }
        std::this_thread::sleep_for(poll);
    }
}

// Starts the program, its output into `output`; it ends when this process
// does, however this process ends.
pid_t start(char** argv, int output)
{
    const pid_t pid = fork();
    if (pid < 0) {
        fail("fork failed");
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::fprintf(stderr, "quorvane_wall_clock: cannot run %s: %s\n", argv[0],
                     std::strerror(errno));
        std::_Exit(EXIT_FAILURE);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void move_pointer(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void click(Display* display)
{
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
}

long long elapsed_us(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<microseconds>(to - from).count();
}

int clicks(Display* display, int samples, char** program)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        fail("no pipe");
    }
    const pid_t pid = start(program, pipe_ends[1]);
    close(pipe_ends[1]);
    FILE* output = fdopen(pipe_ends[0], "r");
    Rect window;
    Rect watch;
    int press_x = 0;
    int press_y = 0;
    int back_x = 0;
    int back_y = 0;
    if (output == nullptr ||
        std::fscanf(output, "window %d %d %d %d press %d %d take-back %d %d watch %d %d %d %d",
                    &window.x, &window.y, &window.width, &window.height, &press_x, &press_y,
                    &back_x, &back_y, &watch.x, &watch.y, &watch.width, &watch.height) != 12) {
        fail(std::string("no targets from ") + program[0]);
    }
    Grab whole(display, window);
    Grab watched(display, watch);

    move_pointer(display, press_x, press_y);
    settle(whole, settled_after);
    for (int i = 0; i < samples; ++i) {
        watched.grab();
        const std::vector<unsigned char> before = watched.copy();
        const Clock::time_point pressed = Clock::now();
        click(display);
        const Clock::time_point shown = await(watched, before, false, click_poll);
        std::printf("%lld\n", elapsed_us(pressed, shown));
        settle(whole, settled_after);

        // Taken back, so that every sample presses on the same record.
        move_pointer(display, back_x, back_y);
        click(display);
        await(watched, before, true, settle_poll);
        settle(whole, settled_after);
        move_pointer(display, press_x, press_y);
        settle(whole, settled_after);
    }
    stop(pid);
    std::fclose(output);
    return EXIT_SUCCESS;
}

// The largest window shown on the screen, once there is one.
Rect await_window(Display* display)
{
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Rect largest;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) !=
            0) {
            for (const Window child : std::span(children, count)) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, child, &attributes) != 0 &&
                    attributes.map_state == IsViewable &&
                    attributes.width * attributes.height > largest.width * largest.height) {
                    largest = {attributes.x, attributes.y, attributes.width, attributes.height};
                }
            }
            XFree(children);
        }
        if (largest.width > 1) {
            return largest;
        }
        std::this_thread::sleep_for(settle_poll);
    }
}

int startup(Display* display, const char* reference, char** program)
{
    // Away from the window, so that nothing under the pointer is hovered.
    const int screen = DefaultScreen(display);
    move_pointer(display, DisplayWidth(display, screen) - 1, DisplayHeight(display, screen) - 1);
    const int null_device = open("/dev/null", O_WRONLY);

    std::ifstream saved(reference, std::ios::binary);
    if (!saved) {
        const pid_t pid = start(program, null_device);
        const Rect window = await_window(display);
        Grab grab(display, window);
        settle(grab, first_frame_settled_after);
        std::ofstream file(reference, std::ios::binary);
        file << window.x << ' ' << window.y << ' ' << window.width << ' ' << window.height << '\n';
        file.write(reinterpret_cast<const char*>(grab.pixels().data()),
                   static_cast<std::streamsize>(grab.pixels().size()));
        stop(pid);
        await(grab, grab.copy(), false, settle_poll);
        return file ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    Rect window;
    saved >> window.x >> window.y >> window.width >> window.height;
    saved.get();
    const std::vector<unsigned char> drawn{std::istreambuf_iterator<char>(saved),
                                           std::istreambuf_iterator<char>()};
    Grab grab(display, window);
    grab.grab();
    if (drawn.size() != grab.pixels().size() || grab.shows(drawn)) {
        fail(std::string("unusable reference ") + reference);
    }
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program, null_device);
    const Clock::time_point shown = await(grab, drawn, true, startup_poll);
    std::printf("%lld\n", elapsed_us(started, shown));
    stop(pid);
    // Gone from the screen before the next program starts.
    await(grab, drawn, false, settle_poll);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    alarm(give_up_after_s);
    const std::vector<std::string> arguments(argv, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fail("cannot open the display");
    }
    if (XShmQueryExtension(display) == False) {
        fail("no MIT-SHM on this display");
    }
    int unused = 0;
    if (XTestQueryExtension(display, &unused, &unused, &unused, &unused) == False) {
        fail("no XTEST on this display");
    }
    if (argc >= 4 && arguments[1] == "clicks") {
        const int samples = std::atoi(argv[2]);
        if (samples > 0) {
            return clicks(display, samples, argv + 3);
        }
    }
    if (argc >= 4 && arguments[1] == "startup") {
        return startup(display, argv[2], argv + 3);
    }
    std::fprintf(stderr, "usage: quorvane_wall_clock clicks SAMPLES PROGRAM [ARGUMENT...]\n"
                         "       quorvane_wall_clock startup REFERENCE PROGRAM [ARGUMENT...]\n");
    return 64;
}
