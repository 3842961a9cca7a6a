// Frames and the frame list: tab keys, messages put to the user and their answers.
#include "command/command_fixture.h"
#include "core/command/frame.h"

namespace {

class TestFrame : public Frame {
public:
    TestFrame(UserInterface* ui, FrameList* list) : Frame(ui, list) {}
    void ShowInfoText(const String8& text) override { infoTexts.push_back(text.Text()); }
    void GetRect(int& x, int& y, int& w, int& h) override { x = y = 0, w = 480, h = 320; }
    bool IsMaximized() override { return true; }
    void SetRect(int, int, int, int) override {}
    void SetMaximized(bool) override {}
    std::vector<std::string> infoTexts;
};

class TestFrameList : public FrameList {
public:
    explicit TestFrameList(UserInterface* ui) : FrameList(ui) {}
    Frame* NewFrame(int) override {
        made.push_back(std::make_unique<TestFrame>(Interface(), this));
        return made.back().get();
    }
    std::vector<std::unique_ptr<TestFrame>> made;
};

// Answers to message 545 as the resign command family would get them.
std::vector<int> gResignAnswers;
void RecordResign(UserInterface&, const PendingAlert&, int answer) { gResignAnswers.push_back(answer); }

class FrameTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        gResignAnswers.clear();
        // The families install their own answers first; this one stands in for resigning.
        InstallCommandBuilders();
        m_previous = SetAlertAnswer(545, RecordResign);
    }
    void TearDown() override {
        SetAlertAnswer(545, m_previous);
        CommandTest::TearDown();
    }
    AlertAnswer m_previous = nullptr;
};

TEST_F(FrameTest, KeysOfTabsAddedForTheFrameOnly) {
    TestFrameList list(ui.get());
    Frame* a = list.AddNewFrame();
    Frame* b = list.AddNewFrame();
    EXPECT_EQ(list.Frames().size(), 2u);
    EXPECT_EQ(list.Registry(), &global->Tabs());
    global->Tabs().NotifyTabAdded(7, a);
    global->Tabs().NotifyTabAdded(7, a);
    global->Tabs().NotifyTabAdded(9, b);
    EXPECT_EQ(a->TabKeys(), std::vector<int>{7});
    EXPECT_EQ(list.FrameOfKey(9), b);
    EXPECT_EQ(list.FrameOfKey(8), nullptr);

    list.made.erase(list.made.begin());
    EXPECT_EQ(list.Frames(), std::vector<Frame*>{b}) << "a frame leaves its list when it goes";
    global->Tabs().NotifyTabAdded(3, b);  // the registry no longer calls the deleted frame
}

TEST_F(FrameTest, MessagesGoToTheUserOneAtATime) {
    TestFrameList list(ui.get());
    TestFrame* frame = static_cast<TestFrame*>(list.AddNewFrame());
    ReportError(0, "broken", "a/b.cpp", 12);
    PostAlertWithText(0, String8("second"), kAlertInformation, false);
    frame->ShowMessage();
    EXPECT_EQ(frame->infoTexts, std::vector<std::string>{"b.cpp(12) broken"});
    EXPECT_EQ(ui->CountOf("Ask"), 0);
    frame->ShowMessage();
    EXPECT_EQ(ui->CountOf("Ask"), 1) << "the first message must not hold back the next";
    PendingAlert left;
    EXPECT_FALSE(TakeNextAlert(left));
}

TEST_F(FrameTest, QuestionsAnswerThroughTheFrame) {
    struct Case {
        const char* name;
        int kind;
        int answer;
        std::vector<int> reached;
    };
    const Case cases[] = {
        {"resign answered 1 is not acted on", kAlertDocumentQuestion, 1, {}},
        {"resign answered 3 is", kAlertDocumentQuestion, 3, {3}},
        {"kind 3 is a question too", kAlertDocumentQuestionKind3, 3, {3}},
        {"an information is not a question", kAlertInformation, 3, {}},
    };
    TestFrameList list(ui.get());
    Frame* frame = list.AddNewFrame();
    for (const Case& c : cases) {
        gResignAnswers.clear();
        ui->askAnswers = {c.answer};
        PostAlert(545, c.kind, false);
        frame->ShowMessage();
        EXPECT_EQ(gResignAnswers, c.reached) << c.name;
    }
    gResignAnswers.clear();
    ui->AlertEnded(PendingAlert{545, String8(), kAlertDocumentQuestion}, 1);
    EXPECT_EQ(gResignAnswers, std::vector<int>{1}) << "the interface itself acts on 1";
}

// Asks by showing the frame's message again, as a nested window would.
class ReenteringInterface : public RecordingUserInterface {
public:
    using RecordingUserInterface::RecordingUserInterface;
    int Ask(Frame* frame, const PendingAlert& alert) override {
        ++asked;
        frame->ShowMessage();
        return RecordingUserInterface::Ask(frame, alert);
    }
    int asked = 0;
};

TEST_F(FrameTest, ShowingFromInsideAQuestionDoesNothing) {
    ReenteringInterface reentering(global.get());
    TestFrameList list(&reentering);
    Frame* frame = list.AddNewFrame();
    PostAlertWithText(0, String8("one"), kAlertInformation, false);
    PostAlertWithText(0, String8("two"), kAlertInformation, false);
    frame->ShowMessage();
    EXPECT_EQ(reentering.asked, 1);
    frame->ShowMessage();
    EXPECT_EQ(reentering.asked, 2);
}

}  // namespace
