#pragma once
// Runs kelmora-cli as a player would, through the shell: arguments quoted, standard input
// from a text (or from a path such as a folder), standard output to a file (or to a path
// such as /dev/full), with the exit status and both outputs read back.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PatternGrids.h"

namespace kel::test {

struct CliResult {
    int Status = -1;
    std::string Out, Err;
};

struct CliStreams {
    std::string InputPath;   // empty: the input text
    std::string OutputPath;  // empty: a file read back into Out
};

inline std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "",
                        const CliStreams& streams = {}) {
    static int runs = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kelmora-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    {
        std::ofstream in(dir / "in.txt", std::ios::binary);
        in << input;
    }
    auto quoted = [](const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string command = quoted(KELMORA_CLI_PATH);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " < " + quoted(streams.InputPath.empty() ? (dir / "in.txt").string() : streams.InputPath);
    command += " > " + quoted(streams.OutputPath.empty() ? (dir / "out.txt").string() : streams.OutputPath);
    command += " 2> " + quoted((dir / "err.txt").string());
    const int raw = std::system(command.c_str());
    CliResult r;
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (streams.OutputPath.empty()) r.Out = ReadWhole(dir / "out.txt");
    r.Err = ReadWhole(dir / "err.txt");
    std::filesystem::remove_all(dir);
    return r;
}

// The lines of a program's output.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

} // namespace kel::test
