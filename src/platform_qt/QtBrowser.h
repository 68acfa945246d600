#pragma once
#include "platform/Browser.h"

namespace kel::qt {

// Opens addresses in the user's default web browser.
class QtBrowser final : public Browser {
public:
    bool Open(const std::string& url) override;
};

} // namespace kel::qt
