#pragma once
#include <string>
#include <vector>

#include "platform/ProgressWindow.h"

namespace kel::test {

// Records what a progress window was asked to do.
class FakeProgress : public ProgressWindow {
public:
    std::vector<std::string> Events;  // "show:caption|label", "label:text", "close"
    bool Cancel = false;
    void Show(const std::string& caption, const std::string& label) override {
        Events.push_back("show:" + caption + "|" + label);
    }
    void SetLabel(const std::string& label) override { Events.push_back("label:" + label); }
    void Close() override { Events.push_back("close"); }
    bool CancelRequested() const override { return Cancel; }
};

} // namespace kel::test
