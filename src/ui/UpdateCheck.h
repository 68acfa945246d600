#pragma once
// The check for a newer version of the program: fetch the version file, compare
// it with the own version and tell the player, offering the installer when the
// server names a newer version.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // How long the status bar tells that the server could not be reached: an offline
    // start leaves no lasting complaint.
    int ServerDownShownMs = 5000;
};

inline constexpr const char* kServerDownText =
    "The server is down, i cannot see if there is a newer version.";
inline constexpr const char* kUpdateQuestion =
    "There is a newer version of this program available. Would you like to download it?";
inline constexpr const char* kUpdateTitle = "Program Update";

// A version number as the program writes its own: two or three parts of decimal
// digits joined by full stops ("1.2", "1.10", "2.0", "1.2.1"). A part has no
// leading zero ("0" itself aside) and at most 9 digits; a missing third part is 0.
using VersionNumber = std::array<unsigned long, 3>;
std::optional<VersionNumber> ParseVersion(std::string_view text);

// What a version file says about the own version. Its body, without the white space
// around it (and a byte-order mark in front), must be a version number; anything else
// (a web page, a cut-off or binary body, a number in another form) tells nothing.
enum class VersionNews { Newer, NotNewer, NoNews };
VersionNews CompareWithOwn(std::string_view body, std::string_view ownVersion);

std::string UpToDateText(const UpdateSettings& settings);
std::string NotUpToDateText(const UpdateSettings& settings);
std::string BrowserFailedText(const UpdateSettings& settings);

class UpdateCheck {
public:
    struct Hooks {
        std::function<void(const std::string&)> SetStatus;  // status bar text
        // A status text that goes away by itself after a while (the server could not be
        // reached). Empty: SetStatus serves.
        std::function<void(const std::string&)> SetPassingStatus;
        std::function<void(int pauseMs)> RunAgainAfter;     // ask for another Tick later
        // Runs the question to the player now, or later when now is no time for it
        // (while long work runs, no question may open). Empty: asked at once.
        std::function<void(std::function<void()>)> WhenFree;
    };

    UpdateCheck(UpdateSettings settings, HttpFetch* fetch, Browser* browser, Prompter* prompter,
                Hooks hooks);

    // Starts a fetch, unless one is running or the check is over.
    void Tick();

    bool Busy() const { return Fetching; }
    // True once the check has ended for this run (answered, or every try failed).
    bool Over() const { return Finished; }
    // True while the question about a newer version waits for its moment.
    bool QuestionWaiting() const { return Waiting; }
    int Attempts() const { return Tries; }
    const UpdateSettings& Settings() const { return Config; }

private:
    void Answered(const HttpReply& reply);
    void Offer();
    void SetStatus(const std::string& text);

    UpdateSettings Config;
    HttpFetch* Fetch;
    Browser* Web;
    Prompter* Ask;
    Hooks Hook;
    bool Fetching = false;
    bool Finished = false;
    bool Waiting = false;
    int Tries = 0;
    // Replies that arrive after this object is gone are dropped.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

} // namespace kel::ui
