// Ambiguous squares (method 6).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool SettleSquares(Solver&) { return false; }

} // namespace kel
