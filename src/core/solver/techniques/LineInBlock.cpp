// Line confined to a block (method 3).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool ReduceBlockFromLine(Solver&) { return false; }

} // namespace kel
