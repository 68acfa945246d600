/*
 * Fetches a version file, compares its number with the program's own and reports the result
 * through hooks. Tick starts a fetch and the reply goes to Answered, which asks for another Tick,
 * ends without a word, sets a status text or leads on to Offer for the question. Fetching and
 * Finished keep fetches from overlapping or starting again after the end. Callbacks hold a weak
 * pointer to Alive, so one that comes too late touches no member.
 */
#include "ui/UpdateCheck.h"

#include <utility>

namespace kel::ui {

namespace {

constexpr std::size_t MaxVersionParts = 3;
constexpr std::size_t MaxPartDigits = 9;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<VersionNumber> ParseVersion(std::string_view text) {
    VersionNumber number{};
    std::size_t parts = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Nine digits make at most 999999999, which fits even a 32-bit unsigned long, so the sum
        // below cannot overflow. The check on parts also keeps the write to number in range.
        if (parts == MaxVersionParts || part.empty() || part.size() > MaxPartDigits) return std::nullopt;
        if (part.size() > 1 && part.front() == '0') return std::nullopt;
        unsigned long value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        number[parts++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts < 2) return std::nullopt;
    return number;
}

VersionNews CompareWithOwn(std::string_view body, std::string_view ownVersion) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // The mark goes first: Trimmed does not count its bytes as blanks and would stop at them.
    if (body.substr(0, ByteOrderMark.size()) == ByteOrderMark) body.remove_prefix(ByteOrderMark.size());
    const std::optional<VersionNumber> theirs = ParseVersion(Trimmed(body));
    const std::optional<VersionNumber> own = ParseVersion(ownVersion);
    if (!theirs || !own) return VersionNews::NoNews;
    // Arrays compare from the left, the first differing part deciding: {2, 0, 0} is greater than
    // {1, 99, 9}.
    return *theirs > *own ? VersionNews::Newer : VersionNews::NotNewer;
}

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
    // Set before Get: if the reply came within that call, setting the flag afterwards would undo
    // Answered's reset and block later Ticks.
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
    // A truncated reply counts as an answer even with an empty body, so it ends the check instead
    // of causing another try.
    if (!reply.Ok || (reply.Body.empty() && !reply.Truncated)) {
        if (Hook.SetPassingStatus) Hook.SetPassingStatus(kServerDownText);
        else SetStatus(kServerDownText);
        // Tries already includes the try that just failed. With the default pauses the first
        // failure waits 5000 ms, the third 45000 ms, and the fourth finds no pause left and ends
        // the check.
        const auto used = static_cast<std::size_t>(Tries - 1);
        if (used < Config.RetryPausesMs.size() && Hook.RunAgainAfter) {
            Hook.RunAgainAfter(Config.RetryPausesMs[used]);
        } else {
            Finished = true;
        }
        return;
    }
    Finished = true;
    // Only a version number greater than the own one is news worth a question. A body
    // that is no version number (a portal's login page, a body cut at the cap) is
    // passed over without a word: it says nothing about a newer version.
    const VersionNews news = reply.Truncated ? VersionNews::NoNews : CompareWithOwn(reply.Body, Config.OwnVersion);
    if (news == VersionNews::NoNews) return;
    if (news == VersionNews::NotNewer) {
        SetStatus(UpToDateText(Config));
        return;
    }
    if (!Hook.WhenFree) {
        Offer();
        return;
    }
    // Set before the hook is called, since it may run the question at once and Offer clears the
    // flag.
    Waiting = true;
    std::weak_ptr<int> alive = Alive;
    Hook.WhenFree([this, alive] {
        if (alive.expired()) return;
        Offer();
    });
}

void UpdateCheck::Offer() {
    Waiting = false;
    // Without a prompter the answer counts as No, and the status text alone tells of the newer
    // version.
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
