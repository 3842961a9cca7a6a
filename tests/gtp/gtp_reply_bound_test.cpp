// When a sender hears that an engine went wrong, on a clock the test steps: each look the
// connection takes at its engine happens at a known moment, so a bound is checked to the
// millisecond without waiting for it.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fake_gtp_engine.h"
#include "stepped_wait_clock.h"

namespace {

using std::chrono::milliseconds;
using TimePoint = GtpWaitClock::TimePoint;

// Steps the clock from one wait's end to the next until the waiting thread is done. Where
// the engine's next output (due() gives its time, nothing once there is none) comes at or
// before the wait's end, the clock moves to it and give() sends it. A hundred looks mean
// the thread would wait for ever: it is cancelled rather than left to hang.
void StepUntilDone(SteppedWaitClock& clock, GTPConnection& connection,
                   const std::function<std::optional<TimePoint>()>& due, const std::function<void()>& give) {
    for (int looks = 0; looks < 100; ++looks) {
        const std::optional<TimePoint> wake = clock.nextWake();
        if (!wake) return;
        const std::optional<TimePoint> output = due();
        if (output && *output <= *wake) {
            clock.setNow(*output);
            give();
            continue;
        }
        clock.wakeAt(*wake);
    }
    ADD_FAILURE() << "the thread still waits";
    connection.cancel();
}

struct Output {
    int64_t atMs;
    const char* bytes;
};

struct BoundCase {
    const char* name;
    int64_t timeoutMs;  // the exchange's own bound; -1 for none (a move without a clock)
    std::vector<Output> outputs;
    GtpFault fault;
    int64_t toldAtMs;  // when the fault is told; -1 for a reply
};

// The default bound on an unfinished reply: 3 s after the engine's last output.
const BoundCase kBounds[] = {
    {"reply begun after the wait started", -1, {{500, "=6 D"}}, GtpFault::replyUnfinished, 3500},
    {"reply begun just before a look", -1, {{2900, "=6 D"}}, GtpFault::replyUnfinished, 5900},
    {"reply begun later still", -1, {{4000, "=6 D"}}, GtpFault::replyUnfinished, 7000},
    {"each output moves the bound", -1, {{200, "=6 "}, {900, "D"}, {1700, "4"}}, GtpFault::replyUnfinished, 4700},
    {"reply finished within the bound", -1, {{500, "=6 D"}, {3400, "4\n\n"}}, GtpFault::none, -1},
    {"blank lines begin no reply", 10000, {{500, "\n\n"}}, GtpFault::timedOut, 10000},
    {"the exchange's own bound comes first", 2000, {{1000, "=6 D"}}, GtpFault::timedOut, 2000},
    {"silence until the exchange's bound", 7000, {}, GtpFault::timedOut, 7000},
};

TEST(GtpReplyBound, AFaultIsToldAtItsBound) {
    for (const BoundCase& k : kBounds) {
        SCOPED_TRACE(k.name);
        FakeGtpEngine engine;
        auto clock = std::make_shared<SteppedWaitClock>();
        auto c = engine.makeConnection(false);
        c->waitClock = clock;
        ASSERT_TRUE(c->connect());
        ASSERT_EQ(c->unfinishedReplyTimeout, 3000);
        engine.handler = [&engine](const std::string& command) {
            if (command.starts_with("genmove")) return FakeGtpEngine::Answer{true, "", true};
            return engine.defaultAnswer(command);
        };
        const auto start = clock->now();
        GtpReply reply;
        std::thread sender([&] {
            reply = c->exchange("genmove B", k.timeoutMs);
            clock->finished();
        });
        size_t next = 0;
        StepUntilDone(
            *clock, *c,
            [&]() -> std::optional<TimePoint> {
                if (next == k.outputs.size()) return std::nullopt;
                return start + milliseconds(k.outputs[next].atMs);
            },
            [&] { engine.output(k.outputs[next++].bytes); });
        sender.join();
        EXPECT_EQ(c->fault(), k.fault);
        if (k.toldAtMs < 0) {
            EXPECT_EQ(reply.text, "D4");
            continue;
        }
        EXPECT_EQ(reply.status, GtpReplyStatus::fault);
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(clock->now() - start).count(), k.toldAtMs);
    }
}

// The start of an engine is part of its turn: the questions asked of a new engine share
// one bound from its launch, the turn's (its clock with the overtime and a few seconds
// more) in a game with a clock, 30 s without one. An engine slow on its last question is
// told at that bound, not at a bound of that question's own.
TEST(GtpReplyBound, TheStartUpIsToldAtTheBoundOfTheTurn) {
    struct Case {
        const char* name;
        const char* silentOn;  // the question the engine leaves unanswered
        int64_t startBoundMs;  // -1: a game without a clock
        int64_t answerAtMs;    // when its answer comes after all; -1: never
        GtpFault fault;
        int64_t toldAtMs;  // when the start fails; -1: it does not
    };
    // 19:54 left on the clock and 5 s more.
    constexpr int64_t kTurn = (19 * 60 + 54) * 1000 + 5000;
    const Case cases[] = {
        {"a probe answered after 6 s", "known_command final_score", kTurn, 6000, GtpFault::none, -1},
        {"a probe never answered", "known_command final_score", kTurn, -1, GtpFault::timedOut, kTurn},
        {"the last probe never answered", "known_command final_status_list", kTurn, -1, GtpFault::timedOut, kTurn},
        {"without a clock, the name never answered", "name", -1, -1, GtpFault::timedOut, 30000},
        {"without a clock, a probe never answered", "known_command undo", -1, -1, GtpFault::timedOut, 30000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeGtpEngine engine;
        auto clock = std::make_shared<SteppedWaitClock>();
        auto c = engine.makeConnection(false);
        c->waitClock = clock;
        c->firstReplyTimeout = 30000;
        c->gtpTimeout = 5000;
        // A silent engine begins no reply: looks for an unfinished one would only add steps.
        c->unfinishedReplyTimeout = 3600000;
        int sent = 0;
        int silentId = 0;
        engine.handler = [&](const std::string& command) {
            ++sent;
            if (command != k.silentOn) return engine.defaultAnswer(command);
            silentId = sent;
            return FakeGtpEngine::Answer{true, "", true};
        };
        const auto start = clock->now();
        bool connected = false;
        std::thread sender([&] {
            connected = c->connect(*std::make_unique<GTPError>(), k.startBoundMs);
            clock->finished();
        });
        bool answered = false;
        StepUntilDone(
            *clock, *c,
            [&]() -> std::optional<TimePoint> {
                if (answered || k.answerAtMs < 0) return std::nullopt;
                return start + milliseconds(k.answerAtMs);
            },
            [&] {
                engine.output("=" + std::to_string(silentId) + " true\n\n");
                answered = true;
            });
        sender.join();
        EXPECT_EQ(connected, k.fault == GtpFault::none);
        EXPECT_EQ(c->fault(), k.fault);
        if (k.toldAtMs >= 0) {
            EXPECT_EQ(std::chrono::duration_cast<milliseconds>(clock->now() - start).count(), k.toldAtMs);
        }
        // Before what its engine answers from goes.
        c.reset();
    }
}

}  // namespace
