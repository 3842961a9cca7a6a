#pragma once
// On request (the --startup-report argument) the application writes one line to its
// standard output once the first board has been painted: the monotonic clock at that
// moment in nanoseconds and the resident memory in kilobytes, then quits. The benchmark
// script reads it; nothing else uses it.

void RequestStartupReport();
bool StartupReportRequested();
// Called after every board paint; reports once.
void NoteBoardPainted();
// The process's resident set size in kilobytes; 0 when unknown.
long ResidentKilobytes();
