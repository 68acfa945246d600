#pragma once
#include <string>

namespace kel {

// The user's web browser.
class Browser {
public:
    virtual ~Browser() = default;
    // Opens url in the browser; false when no browser could be started.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace kel
