// The move input controller on a board image: releases with the real mouse (QTest) play
// through a test delegate, the magnifier rule, and the delayed-feedback timers, both on a
// fake clock and once on the real run loop.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/cg_move_input_controller.h"
#include "app/tg_board_image.h"
#include "app_test_fixture.h"
#include "core/base/hooks.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/view_data.h"
#include "support/recording_hooks.h"

namespace {

using namespace PointFlag;

class TestMoveDelegate : public CgMoveInputDelegate {
public:
    bool active = true;
    int toPlay = 1;
    std::vector<Point> played;
    bool isActiveMoveInputController(CgMoveInputController*) override { return active; }
    void moveInputControllerPlayMoveAt(CgMoveInputController*, Point point) override { played.push_back(point); }
    int playerToPlayForMoveInputController(CgMoveInputController*) override { return toPlay; }
};

// One-shot timers on a fake clock: the recording system hooks' milliseconds.
class FakeTimerQueue {
public:
    explicit FakeTimerQueue(RecordingSystemHooks& clock) : m_clock(clock) {}
    CgMoveInputController::TimerStarter Starter() {
        return [this](int ms, std::function<void()> action) {
            delays.push_back(ms);
            m_due.push_back({m_clock.milliseconds + uint64_t(ms), std::move(action)});
        };
    }
    // Moves the clock on and fires what came due, in order.
    void Advance(int ms) {
        m_clock.milliseconds += uint64_t(ms);
        std::stable_sort(m_due.begin(), m_due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
        while (!m_due.empty() && m_due.front().at <= m_clock.milliseconds) {
            auto action = std::move(m_due.front().action);
            m_due.erase(m_due.begin());
            action();
        }
    }
    int Count(int ms) const { return int(std::count(delays.begin(), delays.end(), ms)); }
    std::vector<int> delays;

private:
    struct Due {
        uint64_t at;
        std::function<void()> action;
    };
    RecordingSystemHooks& m_clock;
    std::vector<Due> m_due;
};

class MoveInputTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        for (int row = 1; row <= 19; ++row) {
            for (int col = 1; col <= 19; ++col) content.m_flags[col + 20 * row - 20] = Empty | Visible;
        }
        // 420 wide: the board of 399 starts 10 points in, so there is room off the lines.
        image = std::make_unique<TgBoardImage>(QRect(0, 0, 420, 400));
        image->setViewContent(&content);
        image->computeLayoutBeforeDrawing();
        controller = new CgMoveInputController(image.get(), &delegate, false, nullptr);
        image->setMoveInput(controller);
    }
    void TearDown() override {
        image.reset();
        AppTest::TearDown();
    }
    // A fake clock for the rest of the test; the application's hooks come back after it.
    void UseFakeClock() {
        m_savedHooks = gSystemHooks;
        m_fakeHooks = std::make_unique<RecordingSystemHooks>();
        m_fakeHooks->milliseconds = 5000;
        timers = std::make_unique<FakeTimerQueue>(*m_fakeHooks);
        controller->setTimerStarter(timers->Starter());
    }
    void RestoreClock() {
        if (!m_fakeHooks) return;
        controller->setTimerStarter({});
        m_fakeHooks.reset();
        gSystemHooks = m_savedHooks;
    }
    QPoint CentreOf(Point p) const { return image->getRectOfPoint(p).center().toPoint(); }

    ViewData content{19};
    std::unique_ptr<TgBoardImage> image;
    CgMoveInputController* controller = nullptr;  // owned by the image
    TestMoveDelegate delegate;
    std::unique_ptr<FakeTimerQueue> timers;

private:
    SystemHooks* m_savedHooks = nullptr;
    std::unique_ptr<RecordingSystemHooks> m_fakeHooks;
};

TEST_F(MoveInputTest, ReleaseOverAPointPlaysThere) {
    const Point p = 123;  // column 3, row 7
    controller->setPointToPlay(p);
    QTest::mouseClick(image.get(), Qt::LeftButton, Qt::NoModifier, CentreOf(p));
    EXPECT_EQ(delegate.played, std::vector<Point>{p});
    EXPECT_EQ(controller->pointToPlay(), kNullPoint);
}

TEST_F(MoveInputTest, ReleaseOffTheLinesIsConsumedWithoutAMove) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 200), QPointF(4, 200), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    EXPECT_TRUE(controller->handleMouseEvent(&release));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(controller->handleMouseEvent(&press));
    QTest::mouseClick(image.get(), Qt::LeftButton, Qt::NoModifier, QPoint(415, 200));
    EXPECT_TRUE(delegate.played.empty());
}

TEST_F(MoveInputTest, InactiveOrDroppedDelegateLeavesEventsToTheImage) {
    delegate.active = false;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(CentreOf(45)), QPointF(CentreOf(45)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(controller->handleMouseEvent(&release));
    QTest::mouseClick(image.get(), Qt::LeftButton, Qt::NoModifier, CentreOf(45));
    EXPECT_TRUE(delegate.played.empty());

    delegate.active = true;
    controller->clearDelegateAndCleanup();
    EXPECT_FALSE(controller->handleMouseEvent(&release));
    QTest::mouseClick(image.get(), Qt::LeftButton, Qt::NoModifier, CentreOf(45));
    EXPECT_TRUE(delegate.played.empty());
}

TEST_F(MoveInputTest, MagnifierOfferedUpToAGridOfThirty) {
    struct Case {
        int magnifying, ifZoomed, width;
        bool shown;
    };
    // 19 lines at 30 and at 31 points each (the view is square for these).
    const Case cases[] = {
        {1, 0, 19 * 30, true}, {1, 0, 19 * 31, false}, {1, 1, 19 * 31, true},
        {0, 1, 19 * 30, false}, {0, 1, 19 * 31, false},
    };
    for (const Case& c : cases) {
        SetIntOption(kOptMagnifyingGlass, c.magnifying);
        SetIntOption(kOptMagnifyIfZoomed, c.ifZoomed);
        image->resize(c.width, c.width);
        image->computeLayoutBeforeDrawing();
        EXPECT_EQ(controller->showMagnifyingGlass(), c.shown) << c.magnifying << c.ifZoomed << " grid " << image->grid();
    }
    EXPECT_TRUE(controller->allowMoveWithoutFeedback());
}

TEST_F(MoveInputTest, SamePointTimerShowsThePreviewOnce) {
    UseFakeClock();
    const QPoint at = CentreOf(63);
    controller->startTimerForMoveFeedbackAt(at);
    controller->startTimerForMoveFeedbackAt(at);
    EXPECT_EQ(timers->Count(1000), 1);
    EXPECT_EQ(timers->Count(250), 2);
    EXPECT_FALSE(controller->samePointFeedback());

    timers->Advance(999);
    EXPECT_FALSE(controller->samePointFeedback());
    EXPECT_EQ(image->moveFeedback(), kNullPoint);
    timers->Advance(1);
    EXPECT_TRUE(controller->samePointFeedback());
    EXPECT_TRUE(controller->showMoveFeedback());
    EXPECT_EQ(image->moveFeedback(), 63);
    EXPECT_EQ(image->mouseMode(), 0);  // black to play

    // A second point: a second timer; white to play previews in mode 1.
    delegate.toPlay = 2;
    controller->startTimerForMoveFeedbackAt(CentreOf(64));
    EXPECT_EQ(timers->Count(1000), 2);
    timers->Advance(1000);
    EXPECT_EQ(image->moveFeedback(), 64);
    EXPECT_EQ(image->mouseMode(), 1);

    // Played before its timer: the timer finds no point and shows nothing.
    image->clearMoveFeedback();
    controller->startTimerForMoveFeedbackAt(CentreOf(65));
    controller->doPlayMove();
    EXPECT_EQ(delegate.played.back(), 65);
    timers->Advance(1000);
    EXPECT_EQ(image->moveFeedback(), kNullPoint);

    // Off the lines nothing is armed.
    const size_t before = timers->delays.size();
    controller->startTimerForMoveFeedbackAt(QPointF(3, 3));
    EXPECT_EQ(timers->delays.size(), before);
    RestoreClock();
}

// The document's own timer on the real run loop: the preview comes after the delay, and a
// controller gone before its timer leaves nothing behind.
TEST_F(MoveInputTest, RealTimerShowsThePreview) {
    // Point 190 is the centre (row 10, column 10).
    controller->startTimerForMoveFeedbackAt(CentreOf(190));
    EXPECT_EQ(controller->pointToPlay(), 190);
    EXPECT_EQ(image->moveFeedback(), kNullPoint);
    // QTRY_* would only return from the test body on failure; gtest must see it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return image->moveFeedback() == 190; }, 5000));

    image->clearMoveFeedback();
    controller->startTimerForMoveFeedbackAt(CentreOf(211));
    EXPECT_EQ(controller->pointToPlay(), 211);
    image->setMoveInput(nullptr);
    QTest::qWait(1300);
    EXPECT_EQ(image->moveFeedback(), kNullPoint);
}

TEST_F(MoveInputTest, RestoreScaleUnzooms) {
    image->setScale(2.5f);
    controller->restoreScale();
    EXPECT_EQ(image->scale(), 1.0f);
    EXPECT_NEAR(CgMoveInputController::distanceBetweenPoint(QPointF(0, 0), QPointF(3, 4)), 5.0f, 1e-6);
}

}  // namespace
