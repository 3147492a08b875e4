// The yardstick for one run of pasmir-calc: a C++ program built by the same
// compiler with the same flags and linked the same way (libstdc++ as a shared
// library), which prints one line, the one it is given, and ends.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string line = argc > 1 ? argv[1] : "one line";
    std::fputs((line + '\n').c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
