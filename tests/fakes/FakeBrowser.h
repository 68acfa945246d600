#pragma once
#include <string>
#include <vector>

#include "platform/Browser.h"

namespace kel::test {

// Records every address it is asked to open; Works decides what Open reports.
class FakeBrowser : public Browser {
public:
    std::vector<std::string> Opened;
    bool Works = true;

    bool Open(const std::string& url) override {
        Opened.push_back(url);
        return Works;
    }
};

} // namespace kel::test
