/* Starts a program and measures how long it takes until it maps its first top-level
 * window on the X display, then how much memory it used at its peak.
 *
 * Usage: map_probe SETTLE_MS PROGRAM [ARG...]
 * Prints one line: "<milliseconds to map> <peak resident KiB>".
 *
 * The probe listens for MapNotify on the root window (SubstructureNotify) before it starts
 * the program, so no map can be missed, and blocks on the X connection rather than polling.
 * A map counts when the window's _NET_WM_PID names the program (or the window has no such
 * property). SETTLE_MS after the map the program is ended with SIGTERM and its peak
 * resident set size is read from wait4's rusage, so the peak covers the first paint too.
 * Exit status 0 on success; 2 when the program ended or did not map within 30 s. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* -1 when the window carries no _NET_WM_PID. */
static long windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

/* A window that vanished between its map and the property read is not an error. */
static int ignoreXErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARG...]\n", argv[0]);
        return 64;
    }
    const long settleMs = strtol(argv[1], NULL, 10);

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_probe: cannot open display\n");
        return 69;
    }
    XSetErrorHandler(ignoreXErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, argv[2], NULL, NULL, argv + 2, environ);
    if (spawnError != 0) {
        fprintf(stderr, "map_probe: cannot start %s: %s\n", argv[2], strerror(spawnError));
        return 69;
    }

    double mapped = -1;
    const int fd = ConnectionNumber(display);
    while (mapped < 0) {
        while (XPending(display) && mapped < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const double at = nowMs();
            const long owner = windowPid(display, event.xmap.window, pidAtom);
            if (owner < 0 || owner == (long)child)
                mapped = at;
        }
        if (mapped >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "map_probe: %s ended before mapping a window\n", argv[2]);
            return 2;
        }
        if (nowMs() - start > 30000) {
            fprintf(stderr, "map_probe: %s mapped no window within 30 s\n", argv[2]);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 2;
        }
        struct pollfd pfd = {fd, POLLIN, 0};
        poll(&pfd, 1, 50); /* wakes at once on an event; the timeout only checks the child */
    }

    if (settleMs > 0) {
        const struct timespec pause = {settleMs / 1000, (settleMs % 1000) * 1000000L};
        nanosleep(&pause, NULL);
    }
    kill(child, SIGTERM);
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);

    printf("%.2f %ld\n", mapped - start, usage.ru_maxrss);
    return 0;
}
