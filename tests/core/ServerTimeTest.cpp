/*
 * Runs the ServerTime component against a small HTTP server inside the test and checks the
 * resulting date, the event and the log lines. Settings and the log are shared by the whole
 * process, so the fixture resets the settings around each test and a test writes its own overrides
 * before it creates the clock. Frames are then pumped until the fetch ends, and only after that
 * are the results compared. The last two tests call WebRequest directly and need neither the
 * fixture nor the engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "core/CultureDate.h"
#include "core/ServerTime.h"
#include "platform/engine/AllEngine.h"
#include "platform/io/Settings.h"
#include "platform/net/WebRequest.h"

using namespace Glintfield::Scripts::Core;
using gftest::LocalHttpServer;

namespace {

class ServerTimeTest : public ::testing::Test {
protected:
    // Also called by hand for each row of a table test, so it must work when run twice: the count
    // restarts at 0, and the new subscription has to replace the old one, or a single event would
    // be counted twice.
    void SetUp() override {
        engine::Settings::Reset();
        // One second lets the hanging server time out well inside the five seconds RunUntilSettled
        // waits.
        engine::Settings::Override(ServerTime::kTimeoutSetting, "1");
        received = 0;
        subscription = ServerTime::OnDateReceived().Subscribe([this] { ++received; });
    }
    void TearDown() override { engine::Settings::Reset(); }

    // The address must be in the settings before the component is added, because the fetch is
    // already running when AddComponent returns. An empty url leaves the setting as Reset left it.
    ServerTime* Create(const std::string& url) {
        if (!url.empty()) engine::Settings::Override(ServerTime::kUrlSetting, url);
        return engine::GameObject::Create("ServerTime")->AddComponent<ServerTime>();
    }
    // Frames until the fetch has finished and one more frame ran, in real time (the answer comes
    // from another thread).
    void RunUntilSettled(ServerTime& clock, double maxRealSeconds = 5) {
        // Passing the deadline is not a failure here: the loop just ends, and the caller's own
        // checks then fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
        while (clock.fetching() && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1.0f / 60);
            // Each turn advances game time by about 16.7 ms but may take little more than 2 ms of
            // real time, so the deadline is measured on the steady clock and not in frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine.Frame(1.0f / 60);
    }

    engine::Engine engine;
    int received = 0;
    // Declared last and so destroyed first, while the counter its callback increments still
    // exists.
    engine::EventSubscription subscription;
};

// Five seconds either way leaves room for the one-second time-out and a slow machine.
bool NearDeviceClock(DateTime value) { return std::abs(value.SecondsSince(DateTime::Now())) < 5; }

TEST_F(ServerTimeTest, AnswersOfTheTimeService) {
    // An empty body and no answer at all both end on the device clock, while unreadable text
    // leaves the date unset and raises no event. The body is optional because "" and silence are
    // different cases.
    struct Case {
        const char* name;
        std::optional<std::string> body;  // none: the server never answers
        bool received;
        std::optional<DateTime> expected;  // none: the device clock
    } cases[] = {
        {"culture date", "12/23/2026 4:05:09 PM", true, DateTime::FromCivil(2026, 12, 23, 16, 5, 9)},
        {"iso date", "2026-12-23T16:05:09\n", true, DateTime::FromCivil(2026, 12, 23, 16, 5, 9)},
        {"empty", "", true, std::nullopt},
        {"garbage", "<html>oops</html>", false, std::nullopt},
        {"time-out", std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LocalHttpServer server(c.body ? LocalHttpServer::Mode::Answer : LocalHttpServer::Mode::Hang, c.body.value_or(""));
        engine::LogCapture log;
        ServerTime* clock = Create(server.url());
        EXPECT_EQ(ServerTime::THIS.get(), clock);
        EXPECT_TRUE(clock->fetching());
        EXPECT_FALSE(clock->dateReceived) << "the answer comes on a later frame";
        RunUntilSettled(*clock);
        EXPECT_EQ(server.requests(), 1);
        EXPECT_EQ(clock->dateReceived, c.received);
        EXPECT_EQ(received, c.received ? 1 : 0);
        if (!c.received) {
            EXPECT_EQ(clock->serverTime(), DateTime::MinValue());
            EXPECT_TRUE(log.Contains("is not a date", engine::LogLevel::Error));
        } else if (c.expected) {
            // 4:05:09 PM must come out as 16:05:09; the second of tolerance covers time passing
            // since the answer.
            EXPECT_NEAR(clock->serverTime().SecondsSince(*c.expected), 0, 1);
        } else {
            EXPECT_TRUE(NearDeviceClock(clock->serverTime()));
        }
        // The old clock has to be gone before the next row, which expects ServerTime::THIS to be
        // its own new clock.
        engine::Destroy(clock->gameObject());
        engine.Frame(1.0f / 60);
    }
}

TEST_F(ServerTimeTest, WithoutAServiceTheDeviceClockArrivesNextFrame) {
    ServerTime* clock = Create("");
    // The date is not delivered inside Create, so others still have time to subscribe before the
    // event.
    EXPECT_FALSE(clock->dateReceived);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(clock->dateReceived);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(NearDeviceClock(clock->serverTime()));

    // Each enable fetches again.
    clock->gameObject()->SetActive(false);
    clock->gameObject()->SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(received, 2);
}

// Credentials in the address never reach the log (nor the dump, which shows the log), and a timeout
// that is no number of seconds falls back to the default.
TEST_F(ServerTimeTest, CredentialsStayOutOfTheLogAndTheTimeoutIsBounded) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, "<html>oops</html>");
    const std::string url = server.url();
    const std::string withSecrets = url.substr(0, 7) + "player:pa55word@" + url.substr(7) + "?apiKey=k3y&zone=eu";
    // These all parse as floating-point text or overflow towards it; nan is the awkward one, since
    // it fails every range comparison.
    for (const char* timeout : {"nan", "inf", "-inf", "1e30"}) {
        SCOPED_TRACE(timeout);
        engine::Settings::Override(ServerTime::kTimeoutSetting, timeout);
        engine::LogCapture log;
        ServerTime* clock = Create(withSecrets);
        EXPECT_EQ(clock->timeoutSeconds, ServerTime::kDefaultTimeoutSeconds);
        RunUntilSettled(*clock);
        EXPECT_TRUE(log.Contains("is not a date", engine::LogLevel::Error));
        // Proves that the address was logged at all; without this, the checks for missing secrets
        // would also pass on a log that never mentions it.
        EXPECT_TRUE(log.Contains("zone=eu"));
        for (const char* secret : {"player", "pa55word", "k3y"}) {
            EXPECT_FALSE(log.Contains(secret)) << secret;
            for (const auto& line : engine::Debug::Recent(50)) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
        engine::Destroy(clock->gameObject());
        engine.Frame(1.0f / 60);
    }
}

TEST_F(ServerTimeTest, TestDateReplacesTheFetchedDate) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, "12/23/2026 4:05:09 PM");
    // The month comes first: 1/2/2030 is 2 January, as the expected value below shows.
    engine::Settings::Override(ServerTime::kTestDateSetting, "1/2/2030 8:00:00 AM");
    ServerTime* clock = Create(server.url());
    RunUntilSettled(*clock);
    EXPECT_TRUE(clock->dateReceived);
    EXPECT_NEAR(clock->serverTime().SecondsSince(DateTime::FromCivil(2030, 1, 2, 8, 0, 0)), 0, 1);
}

TEST(WebRequest, RefusesAddressesThatAreNotHttp) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1:80", ""}) {
        auto answer = engine::WebRequest::Get(url, 1);
        // A refused address must give a finished future at once. The assertion comes before get(),
        // which would block on an unfinished one.
        ASSERT_TRUE(engine::WebRequest::Ready(answer)) << url;
        const engine::WebResponse r = answer.get();
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(WebRequest, UnreachableServiceIsAnErrorNotAHang) {
    int port = 0;
    {
        // Opened only to learn a port number; once the scope closes, the server is gone and the
        // port should have no listener.
        LocalHttpServer closed(LocalHttpServer::Mode::Answer);
        port = std::stoi(closed.url().substr(17));
    }
    auto answer = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 1);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const engine::WebResponse r = answer.get();
    // Status 0 means that no HTTP answer came, so the reason must be in the error text.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
