// Naked pairs (method 7).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindNakedPairs(Solver&) { return false; }

} // namespace kel
