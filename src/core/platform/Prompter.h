#pragma once
#include <string>

namespace kel {

// Modal message boxes. An empty title means the application's default title.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A message with an OK button.
    virtual void Message(const std::string& text, const std::string& title = {}) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title = {}) = 0;
};

} // namespace kel
