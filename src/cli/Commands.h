#pragma once
#include <string>
#include <vector>

// kelmora-cli sub-commands. Each takes the arguments after its own name and
// returns the process exit code (0 success, 1 failure, 2 bad usage).
namespace kel::cli {

using Args = std::vector<std::string>;

int RunSolve(const Args& args);
int RunHint(const Args& args);
int RunGrade(const Args& args);
int RunCreate(const Args& args);
int RunFillBook(const Args& args);
int RunTake(const Args& args);
int RunSaveInBook(const Args& args);

} // namespace kel::cli
