#pragma once
#include <functional>
#include <string>

namespace kel {

// What a progress window shows: its caption and its label.
struct WindowText {
    std::string Caption;
    std::string Label;
};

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

// Another window (or none, null) whose Cancel also answers once `stop` says so: the player
// asked to quit, or to stop the work some other way.
class StoppableProgress final : public ProgressWindow {
public:
    StoppableProgress(ProgressWindow* inner, std::function<bool()> stop) : Inner(inner), Stop(std::move(stop)) {}
    void Show(const std::string& caption, const std::string& label) override {
        if (Inner) Inner->Show(caption, label);
    }
    void SetLabel(const std::string& label) override {
        if (Inner) Inner->SetLabel(label);
    }
    void Close() override {
        if (Inner) Inner->Close();
    }
    bool CancelRequested() const override { return (Inner && Inner->CancelRequested()) || (Stop && Stop()); }

private:
    ProgressWindow* Inner;
    std::function<bool()> Stop;
};

// Does nothing: for quiet work and headless programs.
class NoProgress final : public ProgressWindow {
public:
    void Show(const std::string&, const std::string&) override {}
    void SetLabel(const std::string&) override {}
    void Close() override {}
};

} // namespace kel
