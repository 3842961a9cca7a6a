// The quickest possible GTP engine: answers every command with an empty success.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        long id = std::strtol(line, nullptr, 10);
        std::printf("=%ld\n\n", id);
        std::fflush(stdout);
        if (std::strstr(line, "quit") != nullptr) break;
    }
    return 0;
}
