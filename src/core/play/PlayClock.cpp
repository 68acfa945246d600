#include "play/PlayClock.h"

#include <cstdio>

namespace kel {

std::string PlayClock::Format(Ms elapsed) {
    const long long seconds = elapsed < 0 ? 0 : elapsed / 1000;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[32];
    if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

} // namespace kel
