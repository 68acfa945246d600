/*
 * Turns the build setting KELMORA_CHECK_UPDATES_DEFAULT into a bool, true when undefined.
 */
#include "model/Options.h"

#ifndef KELMORA_CHECK_UPDATES_DEFAULT
#define KELMORA_CHECK_UPDATES_DEFAULT 1
#endif

namespace kel {

bool CheckForUpdatesByDefault() { return KELMORA_CHECK_UPDATES_DEFAULT != 0; }

} // namespace kel
