#include "callgrind_count.h"

#include "child_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

long long callgrindInstructions(const std::string &program)
{
    std::string directory = (std::filesystem::temp_directory_path() / "callgrind-XXXXXX").string();
    if (!mkdtemp(directory.data()))
        throw std::runtime_error("cannot make a directory for callgrind's output");
    const std::string output = directory + "/callgrind.out";
    const int status = runToEnd({"valgrind", "--tool=callgrind", "-q", "--callgrind-out-file=" + output, program},
                                {"QT_QPA_PLATFORM=offscreen"});
    long long instructions = -1;
    std::ifstream counts(output);
    for (std::string line; std::getline(counts, line);) {
        if (line.rfind("summary: ", 0) == 0)
            instructions = std::stoll(line.substr(9));
    }
    std::filesystem::remove_all(directory);
    if (status != 0 || instructions < 0)
        throw std::runtime_error("callgrind could not count " + program);
    return instructions;
}
