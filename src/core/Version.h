#pragma once
// The program's version, as the build gives it (the project version in CMakeLists.txt).
// The update check compares it with the version file on the server.

namespace kel {

inline constexpr const char* ProgramVersion = KELMORA_VERSION;

// Who holds the rights and the licence the package declares (packaging/copyright), for the
// About box.
inline constexpr const char* CopyrightLine = "Copyright 2006-2026 The Kelmora developers";
inline constexpr const char* LicenceText =
    "All rights reserved. The program may be used and given on unchanged, as a whole; "
    "ask the Kelmora developers for anything beyond that.";

} // namespace kel
