// Starts a program on the X display and watches its window from outside: when the window is
// mapped, when it is first drawn in, how much memory the program holds once settled, how much of
// a core it takes while nobody touches it, and how often it draws meanwhile.
//
//   window-watch [-s SETTLE] [-q QUIET] -- PROGRAM [ARGUMENTS...]
//
// Prints one line: map_ms frame_ms next_ms rss_kib hwm_kib cpu_percent draws_when_quiet, where
// next_ms is the next drawing after the first (a game that shows a bare screen while it loads
// draws its first real frame then).
// Drawing is seen through the DAMAGE extension, on every window the program creates from the
// moment it creates it, so that nothing drawn before the map is missed.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// utime + stime in clock ticks, or -1 once the process is gone.
static long CpuTicks(pid_t pid) {
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file) return -1;
    const size_t length = fread(line, 1, sizeof line - 1, file);
    fclose(file);
    line[length] = 0;
    // The name in brackets may hold spaces; the fields count from after its closing bracket.
    const char* at = strrchr(line, ')');
    if (!at) return -1;
    long utime = 0, stime = 0;
    if (sscanf(at + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
        return -1;
    return utime + stime;
}

static long StatusKib(pid_t pid, const char* field) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (!file) return -1;
    long value = -1;
    const size_t length = strlen(field);
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            value = atol(line + length + 1);
            break;
        }
    }
    fclose(file);
    return value;
}

// Input-only windows cannot be watched, and a window may be gone before it is: neither matters.
static int IgnoreError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    double settle = 3, quiet = 10;
    int option;
    while ((option = getopt(argc, argv, "s:q:")) != -1) {
        if (option == 's') settle = atof(optarg);
        else if (option == 'q') quiet = atof(optarg);
        else return 2;
    }
    if (optind >= argc) {
        fprintf(stderr, "usage: window-watch [-s SETTLE] [-q QUIET] -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window-watch: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "window-watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    double mapped = -1, drawn = -1, next = -1, quietFrom = -1, quietUntil = -1;
    long ticksBefore = -1, draws = 0;
    const double deadline = start + 20;
    struct pollfd x = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        const double now = Now();
        if (drawn >= 0 && quietFrom < 0 && now >= drawn + settle) {
            quietFrom = now;
            quietUntil = now + quiet;
            ticksBefore = CpuTicks(child);
        }
        if (quietUntil >= 0 && now >= quietUntil) break;
        if (drawn < 0 && now > deadline) break;
        if (!XPending(display)) {
            poll(&x, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && mapped < 0) {
            mapped = Now();
        } else if (event.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
            XDamageSubtract(display, damage->damage, None, None);
            if (mapped >= 0 && drawn < 0) {
                drawn = Now();
            } else if (drawn >= 0 && next < 0 && Now() > drawn + 0.005) {
                next = Now();
            }
            if (quietFrom >= 0) ++draws;
        }
    }
    const long ticksAfter = CpuTicks(child);
    const long rss = StatusKib(child, "VmRSS"), hwm = StatusKib(child, "VmHWM");
    const double seconds = quietUntil > quietFrom ? quietUntil - quietFrom : 0;
    const double cpu = ticksBefore >= 0 && ticksAfter >= 0 && seconds > 0
                           ? 100.0 * (ticksAfter - ticksBefore) / sysconf(_SC_CLK_TCK) / seconds
                           : -1;
    printf("map_ms=%.0f frame_ms=%.0f next_ms=%.0f rss_kib=%ld hwm_kib=%ld cpu_percent=%.2f "
           "draws_when_quiet=%ld\n",
           mapped >= 0 ? (mapped - start) * 1000 : -1, drawn >= 0 ? (drawn - start) * 1000 : -1,
           next >= 0 ? (next - start) * 1000 : -1,
           rss, hwm, cpu, draws);
    kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);
    return mapped >= 0 && drawn >= 0 ? 0 : 1;
}
