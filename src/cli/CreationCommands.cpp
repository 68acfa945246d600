#include <iostream>

#include "Commands.h"

namespace kel::cli {

int RunGrade(const Args&) { std::cerr << "grade: not available yet\n"; return 2; }
int RunCreate(const Args&) { std::cerr << "create: not available yet\n"; return 2; }
int RunFillBook(const Args&) { std::cerr << "fill-book: not available yet\n"; return 2; }

} // namespace kel::cli
