// Block confined to a line (method 4).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool ReduceLineFromBlock(Solver&) { return false; }

} // namespace kel
