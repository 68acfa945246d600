#pragma once
// The program's version, as the build gives it (the project version in CMakeLists.txt).
// The update check compares it with the version file on the server.

namespace kel {

inline constexpr const char* ProgramVersion = KELMORA_VERSION;

} // namespace kel
