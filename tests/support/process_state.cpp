#include "support/process_state.h"

#include <fstream>
#include <string>

char ProcessState(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // The name in parentheses may hold spaces and parentheses itself: the state follows
    // the last one.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

bool ProcessEnded(long pid) {
    const char state = ProcessState(pid);
    return state == 0 || state == 'Z' || state == 'X';
}
