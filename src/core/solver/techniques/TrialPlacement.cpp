// Trial placement (method 8).
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool TryPlacements(Solver&) { return false; }

} // namespace kel
