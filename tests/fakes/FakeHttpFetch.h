#pragma once
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/HttpFetch.h"

namespace kel::test {

// Answers every GET with Reply, from the event loop as a real fetch does; records the
// addresses asked for.
class FakeHttpFetch : public HttpFetch {
public:
    HttpReply Reply;
    std::vector<std::string> Asked;

    void Get(const std::string& url, int, std::size_t, Callback done) override {
        Asked.push_back(url);
        QTimer::singleShot(0, &Owner, [done = std::move(done), reply = Reply] { done(reply); });
    }

private:
    QObject Owner;  // answers still queued when the fake goes are dropped
};

} // namespace kel::test
