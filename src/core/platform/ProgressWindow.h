#pragma once
#include <string>

namespace kel {

// A small window shown around long work. The shell may run the work off the
// interface thread; implementations must accept calls from any thread.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void Show(const std::string& caption, const std::string& label) = 0;
    virtual void SetLabel(const std::string& label) = 0;
    virtual void Close() = 0;
    // True once the player asked to stop; work that can stop early checks it
    // between whole steps.
    virtual bool CancelRequested() const { return false; }
};

// Does nothing: for quiet work and headless programs.
class NoProgress final : public ProgressWindow {
public:
    void Show(const std::string&, const std::string&) override {}
    void SetLabel(const std::string&) override {}
    void Close() override {}
};

} // namespace kel
