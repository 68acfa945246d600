#pragma once
#include <string>

namespace kel {

// Open and save file dialogs. Each takes the dialog's title and returns the chosen
// path, or the empty text when the player cancels. The dialogs have no filter and
// no start folder; the save dialog does not ask about overwriting (the caller does).
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::string OpenFileName(const std::string& title) = 0;
    virtual std::string SaveFileName(const std::string& title) = 0;
};

} // namespace kel
