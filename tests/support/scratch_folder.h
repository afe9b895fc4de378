#pragma once
// A folder of its own under the system's temporary folder, removed with
// everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "builder/file_io.h"

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("zelto-test-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // `name` is UTF-8 and may hold folders, which must exist.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = path / pathFromUtf8(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }
};
