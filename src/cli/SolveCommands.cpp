#include <iostream>

#include "Commands.h"

namespace kel::cli {

int RunSolve(const Args&) { std::cerr << "solve: not available yet\n"; return 2; }
int RunHint(const Args&) { std::cerr << "hint: not available yet\n"; return 2; }

} // namespace kel::cli
