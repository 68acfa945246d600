#pragma once
// The check for a newer version of the program: fetch the version file, compare
// it with the own version and tell the player, offering the installer when the
// server names another version.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/HttpFetch.h"
#include "platform/Prompter.h"
#include "Version.h"

namespace kel::ui {

// Addresses and limits of the check. The addresses are build settings.
struct UpdateSettings {
    std::string VersionUrl = KELMORA_VERSION_URL;
    std::string InstallerUrl = KELMORA_INSTALLER_URL;
    std::string SiteUrl = KELMORA_SITE_URL;
    std::string DownloadSite = KELMORA_DOWNLOAD_SITE;
    std::string OwnVersion = ProgramVersion;
    int TimeoutMs = 5000;        // for one whole fetch
    std::size_t MaxBytes = 1024; // a version file is a few characters
    // Pauses before the next try after a failed fetch; once they are used up the
    // check stops for this run.
    std::vector<int> RetryPausesMs = {5000, 15000, 45000};
};

inline constexpr const char* kServerDownText =
    "The server is down, i cannot see if there is a newer version.";
inline constexpr const char* kUpdateQuestion =
    "There is a newer version of this program available. Would you like to download it?";
inline constexpr const char* kUpdateTitle = "Program Update";

std::string UpToDateText(const UpdateSettings& settings);
std::string NotUpToDateText(const UpdateSettings& settings);
std::string BrowserFailedText(const UpdateSettings& settings);

class UpdateCheck {
public:
    struct Hooks {
        std::function<void(const std::string&)> SetStatus;  // status bar text
        std::function<void(int pauseMs)> RunAgainAfter;     // ask for another Tick later
    };

    UpdateCheck(UpdateSettings settings, HttpFetch* fetch, Browser* browser, Prompter* prompter,
                Hooks hooks);

    // Starts a fetch, unless one is running or the check is over.
    void Tick();

    bool Busy() const { return Fetching; }
    // True once the check has ended for this run (answered, or every try failed).
    bool Over() const { return Finished; }
    int Attempts() const { return Tries; }
    const UpdateSettings& Settings() const { return Config; }

private:
    void Answered(const HttpReply& reply);
    void SetStatus(const std::string& text);

    UpdateSettings Config;
    HttpFetch* Fetch;
    Browser* Web;
    Prompter* Ask;
    Hooks Hook;
    bool Fetching = false;
    bool Finished = false;
    int Tries = 0;
    // Replies that arrive after this object is gone are dropped.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

} // namespace kel::ui
