#pragma once

// The command line of a generator that makes each output file from a source
// file: `program SOURCE OUTPUT [SOURCE OUTPUT ...]`.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kippamoo::tools {

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `make(source, output)` for each pair of arguments, in order, and
// returns the exit status: 2 with `usage` for an odd or empty list, 1 at the
// first failure, which is reported, 0 when every output was made.
template <typename Make>
int makeEachOutput(int argc, char** argv, const char* program, const char* usage, Make make)
{
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: " << program << " " << usage << "\n";
        return 2;
    }
    try {
        for (int i = 1; i + 1 < argc; i += 2)
            make(argv[i], argv[i + 1]);
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace kippamoo::tools
