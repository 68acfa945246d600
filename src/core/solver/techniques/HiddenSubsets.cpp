// Hidden pairs, triples and quads (method 5).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindHiddenSubsets(Solver&) { return false; }

} // namespace kel
