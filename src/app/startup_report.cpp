/*
 * Prints the clock and memory figures for the first painted board, then closes the windows. Two
 * process-wide flags control it: nothing happens until a report is requested, and the second flag
 * limits it to one.
 */
#include "app/startup_report.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

bool gRequested = false;
bool gReported = false;

}  // namespace

void RequestStartupReport() { gRequested = true; }

bool StartupReportRequested() { return gRequested; }

long ResidentKilobytes() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    long size = 0, resident = 0;
    int read = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    // The kernel counts in pages: 5000 resident pages of 4096 bytes give 5000 * 4 = 20000
    // kilobytes.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void NoteBoardPainted() {
    if (!gRequested || gReported) return;
    gReported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::printf("first-paint-ns %lld rss-kb %ld\n", nanoseconds, ResidentKilobytes());
    std::fflush(stdout);
    // Quit once the paint pass is over.
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
}
