/*
 * Keeps messages and questions in one log, so a test can check their order as well as their text;
 * each question takes its answer from the front of Answers.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace kel::test {

// Records every message and question; answers questions from a script
// (No when the script is empty).
class FakePrompter : public Prompter {
public:
    struct Shown {
        std::string Text;
        std::string Title;
        bool Question = false;
    };
    std::vector<Shown> Log;
    std::deque<bool> Answers;

    void Message(const std::string& text, const std::string& title = {}) override {
        Log.push_back({text, title, false});
    }
    bool AskYesNo(const std::string& text, const std::string& title = {}) override {
        // Logged before the answer is looked up, so a question past the end of the script is still
        // on record.
        Log.push_back({text, title, true});
        if (Answers.empty()) return false;
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : Log) t.push_back(s.Text);
        return t;
    }
    // Empties the log alone; answers not yet used stay queued.
    void Clear() { Log.clear(); }
};

} // namespace kel::test
