// A folder of one test's own, made empty, as the media (and save) folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"

// kind names the suite ("records", "keys"), the running test the rest; media_path points at it.
inline std::filesystem::path test_media_folder(const char *kind)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
        ("trellune-" + std::string(kind) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    media_path = dir.string() + "/";
    return dir;
}

// A file's whole content, "" when it is missing.
inline std::string read_whole(const std::filesystem::path &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
