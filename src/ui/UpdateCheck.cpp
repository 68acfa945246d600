#include "ui/UpdateCheck.h"

#include <utility>

namespace kel::ui {

std::string UpToDateText(const UpdateSettings& settings) {
    return "I'm upto date!" + std::string(40, ' ') + settings.SiteUrl;
}

std::string NotUpToDateText(const UpdateSettings& settings) {
    return "I'm not upto date any more - download my update @ " + settings.DownloadSite + "! ";
}

std::string BrowserFailedText(const UpdateSettings& settings) {
    return "The web browser could not be started. You can download the update from " +
           settings.InstallerUrl;
}

UpdateCheck::UpdateCheck(UpdateSettings settings, HttpFetch* fetch, Browser* browser,
                         Prompter* prompter, Hooks hooks)
    : Config(std::move(settings)), Fetch(fetch), Web(browser), Ask(prompter), Hook(std::move(hooks)) {}

void UpdateCheck::Tick() {
    if (Fetching || Finished) return;
    if (Fetch == nullptr) {
        Finished = true;
        return;
    }
    Fetching = true;
    ++Tries;
    std::weak_ptr<int> alive = Alive;
    Fetch->Get(Config.VersionUrl, Config.TimeoutMs, Config.MaxBytes,
               [this, alive](const HttpReply& reply) {
                   if (alive.expired()) return;
                   Answered(reply);
               });
}

void UpdateCheck::SetStatus(const std::string& text) {
    if (Hook.SetStatus) Hook.SetStatus(text);
}

void UpdateCheck::Answered(const HttpReply& reply) {
    Fetching = false;
    if (!reply.Ok || (reply.Body.empty() && !reply.Truncated)) {
        if (Hook.SetPassingStatus) Hook.SetPassingStatus(kServerDownText);
        else SetStatus(kServerDownText);
        const auto used = static_cast<std::size_t>(Tries - 1);
        if (used < Config.RetryPausesMs.size() && Hook.RunAgainAfter) {
            Hook.RunAgainAfter(Config.RetryPausesMs[used]);
        } else {
            Finished = true;
        }
        return;
    }
    Finished = true;
    // Only the exact version text matches; anything else, a body too long to be
    // a version file included, names another version.
    if (!reply.Truncated && reply.Body == Config.OwnVersion) {
        SetStatus(UpToDateText(Config));
        return;
    }
    if (!Hook.WhenFree) {
        Offer();
        return;
    }
    Waiting = true;
    std::weak_ptr<int> alive = Alive;
    Hook.WhenFree([this, alive] {
        if (alive.expired()) return;
        Offer();
    });
}

void UpdateCheck::Offer() {
    Waiting = false;
    const bool yes = Ask != nullptr && Ask->AskYesNo(kUpdateQuestion, kUpdateTitle);
    if (!yes) {
        SetStatus(NotUpToDateText(Config));
        return;
    }
    if (Web == nullptr || !Web->Open(Config.InstallerUrl)) {
        if (Ask != nullptr) Ask->Message(BrowserFailedText(Config), kUpdateTitle);
        SetStatus(NotUpToDateText(Config));
    }
}

} // namespace kel::ui
