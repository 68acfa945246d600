#pragma once
#include <set>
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

// Shows nothing; answers every question with the answer given (No unless told).
class SilentPrompter final : public Prompter {
public:
    explicit SilentPrompter(bool answer = false) : Answer(answer) {}
    void Message(const std::string&, const std::string& = {}) override {}
    bool AskYesNo(const std::string&, const std::string& = {}) override { return Answer; }

private:
    bool Answer;
};

// Passes each distinct message on once and every question. For batch work that can
// meet the same refusal many times (a level without puzzles, asked for 500 times).
class MessageOnce final : public Prompter {
public:
    explicit MessageOnce(Prompter& inner) : Inner(inner) {}
    void Message(const std::string& text, const std::string& title = {}) override {
        if (Shown.insert(title + '\n' + text).second) Inner.Message(text, title);
    }
    bool AskYesNo(const std::string& text, const std::string& title = {}) override {
        return Inner.AskYesNo(text, title);
    }

private:
    Prompter& Inner;
    std::set<std::string> Shown;
};

} // namespace kel
