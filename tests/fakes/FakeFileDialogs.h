#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

namespace kel::test {

// Answers each dialog with the next path of a script (the empty path, as a cancel,
// when the script is empty) and records the titles it was shown with.
class FakeFileDialogs : public FileDialogs {
public:
    std::deque<std::string> Paths;
    std::vector<std::string> Titles;  // "open:<title>" or "save:<title>"

    std::string OpenFileName(const std::string& title) override { return Next("open:" + title); }
    std::string SaveFileName(const std::string& title) override { return Next("save:" + title); }

private:
    std::string Next(const std::string& shown) {
        Titles.push_back(shown);
        if (Paths.empty()) return {};
        std::string p = Paths.front();
        Paths.pop_front();
        return p;
    }
};

} // namespace kel::test
