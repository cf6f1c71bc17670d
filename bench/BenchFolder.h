// A folder of the benchmark process's own under the temporary folder, made once and named by prefix.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace veldrin {

inline std::string MakeBenchFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string path = std::string(base && *base ? base : "/tmp") + "/" + prefix + std::to_string(getpid());
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace veldrin
