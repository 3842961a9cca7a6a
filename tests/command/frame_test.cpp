// Frames and the frame list: tab keys, messages put to the user and their answers.
#include "command/command_fixture.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/command/frame.h"

namespace {

// A frame without a window: what would go to the screen is kept in fields that the tests read and
// set directly.
class TestFrame : public Frame {
public:
    TestFrame(UserInterface* ui, FrameList* list) : Frame(ui, list) {}
    void ShowInfoText(const String8& text) override { infoTexts.push_back(text.Text()); }
    void GetRect(int& x, int& y, int& w, int& h) override { x = rect[0], y = rect[1], w = rect[2], h = rect[3]; }
    bool IsMaximized() override { return maximized; }
    void SetRect(int x, int y, int w, int h) override { rect = {x, y, w, h}; }
    void SetMaximized(bool on) override { maximized = on; }
    std::vector<std::string> infoTexts;
    // This place and the maximized state below are also what the settings cases expect where the
    // file changes nothing.
    std::vector<int> rect = {0, 0, 480, 320};
    bool maximized = true;
};

// The base class gets plain pointers, while made owns the frames; erasing one there destroys it,
// which is how a test closes a frame.
class TestFrameList : public FrameList {
public:
    explicit TestFrameList(UserInterface* ui) : FrameList(ui) {}
    Frame* NewFrame(int) override {
        made.push_back(std::make_unique<TestFrame>(Interface(), this));
        return made.back().get();
    }
    // As a member of the derived class this is destroyed before the FrameList base, so a frame
    // that goes with it can still leave its list.
    std::vector<std::unique_ptr<TestFrame>> made;
};

// Answers to message 545 as the resign command family would get them.
std::vector<int> gResignAnswers;
// A free function has no fixture to write to, so the answers go to a file-wide vector that SetUp
// empties for each test.
void RecordResign(UserInterface&, const PendingAlert&, int answer) { gResignAnswers.push_back(answer); }

class FrameTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        gResignAnswers.clear();
        // The families install their own answers first; this one stands in for resigning.
        InstallCommandBuilders();
        // The call returns the handler it replaces. The setting is not part of the fixture, so
        // TearDown has to put the old one back, or RecordResign would stay in place for later
        // tests.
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
    // The same key a second time must not be listed twice: a ends up with just {7}.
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
    // An error report goes to the info text with the folder cut from its path: "a/b.cpp" and 12
    // become "b.cpp(12) broken". It takes up one ShowMessage, and nothing is asked.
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
    // Each row scripts one answer and lists what should reach RecordResign. Through the frame, a 1
    // stops short of the handler, while a 3 gets there for both question kinds and not for an
    // information.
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
    // This goes past the frame: the same question with the same answer 1 now reaches the handler,
    // so it is the frame that holds the 1 back.
    ui->AlertEnded(PendingAlert{545, String8(), kAlertDocumentQuestion}, 1);
    EXPECT_EQ(gResignAnswers, std::vector<int>{1}) << "the interface itself acts on 1";
}

// Asks by showing the frame's message again, as a nested window would.
class ReenteringInterface : public RecordingUserInterface {
public:
    using RecordingUserInterface::RecordingUserInterface;
    int Ask(Frame* frame, const PendingAlert& alert) override {
        // Counted before the nested call, so that a question asked from inside would show up in
        // the number.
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
    // Had the nested call got through, it would have asked again and the count would be over 1.
    // The next ShowMessage reaches 2, so the block ends with the first question.
    EXPECT_EQ(reentering.asked, 1);
    frame->ShowMessage();
    EXPECT_EQ(reentering.asked, 2);
}

// While the question is up the queue moves on: the message asked is taken out elsewhere
// and another is posted. The answer must not take the other with it.
class MovingQueueInterface : public RecordingUserInterface {
public:
    using RecordingUserInterface::RecordingUserInterface;
    int Ask(Frame* frame, const PendingAlert& alert) override {
        // The message asked leaves the queue before the new one is posted. A frame that simply
        // dropped the first in the queue after the answer would then lose the new one.
        RemoveAlert(alert.id);
        PostAlertWithText(0, String8("posted meanwhile"), kAlertInformation, false);
        return RecordingUserInterface::Ask(frame, alert);
    }
};

TEST_F(FrameTest, TheAnswerRemovesOnlyTheMessageAsked) {
    MovingQueueInterface moving(global.get());
    TestFrameList list(&moving);
    Frame* frame = list.AddNewFrame();
    PostAlertWithText(0, String8("asked"), kAlertInformation, false);
    frame->ShowMessage();
    PendingAlert left;
    ASSERT_TRUE(TakeNextAlert(left)) << "the message posted meanwhile went unseen";
    EXPECT_STREQ(left.text.Text(), "posted meanwhile");
    RemoveAlert(left.id);
}

// The frame list's settings come from a file: the place on the screen, and tabs only of
// the special types, one each.
TEST_F(FrameTest, SettingsTreeReadsPlacesAndSpecialTabsOnly) {
    struct Case {
        const char* name;
        const char* xml;
        std::vector<int> rect;
        bool maximized;
        bool problems, library, matching;
    };
    // Each row expects one frame. A width of 0 discards the whole place, x and y included, so 0,
    // 0, 480, 320 stays. In the first row the file says maximized="0" and the frame still ends up
    // maximized, as it started.
    const Case cases[] = {
        {"a place", R"(<frames><frame x="10" y="20" w="640" h="480" maximized="0"/></frames>)",
         {10, 20, 640, 480}, true, false, false, false},
        {"width 0 keeps the rectangle", R"(<frames><frame x="10" y="20" w="0" h="480" maximized="1"/></frames>)",
         {0, 0, 480, 320}, true, false, false, false},
        {"a games tab is not made", R"(<frames><frame w="0"><tab type="games"/></frame></frames>)",
         {0, 0, 480, 320}, true, false, false, false},
        {"unknown types are skipped", R"(<frames><frame><tab type="shell"/><tab/><pane/></frame></frames>)",
         {0, 0, 480, 320}, true, false, false, false},
        {"special tabs", R"(<frames><frame><tab type="problems"/><tab type="library"/></frame></frames>)",
         {0, 0, 480, 320}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each case, so that the special tabs of one are not found in the registry
        // of the next. The list is declared last and so destroyed first, before the interface and
        // the data it uses.
        KvGlobalData data;
        RecordingUserInterface own(&data);
        TestFrameList list(&own);
        std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(c.xml);
        ASSERT_TRUE(reader->NextChild(""));
        ASSERT_TRUE(reader->IsElement("frames"));
        list.ReadSettings(*reader);
        ASSERT_EQ(list.Frames().size(), 1u);
        TestFrame* frame = list.made.front().get();
        EXPECT_EQ(frame->rect, c.rect);
        EXPECT_EQ(frame->maximized, c.maximized);
        EXPECT_EQ(data.Tabs().TabOfType(kTabProblems) != nullptr, c.problems);
        EXPECT_EQ(data.Tabs().TabOfType(kTabLibrary) != nullptr, c.library);
        EXPECT_EQ(data.Tabs().TabOfType(kTabMatching) != nullptr, c.matching);
    }
}

TEST_F(FrameTest, OfTwoProblemsTabsTheFirstIsKept) {
    TestFrameList list(ui.get());
    std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(
        R"(<frames><frame><tab type="problems" color="#102030"/><tab type="problems" color="#405060"/></frame></frames>)");
    ASSERT_TRUE(reader->NextChild(""));
    list.ReadSettings(*reader);
    GamesTab* problems = global->Tabs().TabOfType(kTabProblems);
    ASSERT_NE(problems, nullptr);
    // The first colour, #102030, has red 0x10; had the second tab replaced or recoloured the
    // first, red would be 0x40.
    EXPECT_EQ(RedOf(problems->Color()), 0x10);
}

TEST_F(FrameTest, WrittenSettingsReadBack) {
    TestFrameList list(ui.get());
    TestFrame* frame = static_cast<TestFrame*>(list.AddNewFrame());
    // Differs from the starting rectangle in all four numbers, so the copy cannot match without
    // having read the text.
    frame->rect = {5, 6, 700, 500};
    frame->maximized = false;
    XMLFileWriter writer(FileStream::kTextOutput);
    list.WriteSettings(writer);
    const std::string text = writer.GetOutputString().Text();
    EXPECT_NE(text.find(R"(x="5")"), std::string::npos) << text;
    KvGlobalData data;
    RecordingUserInterface own(&data);
    TestFrameList copy(&own);
    std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(text.c_str());
    ASSERT_TRUE(reader->NextChild(""));
    copy.ReadSettings(*reader);
    ASSERT_EQ(copy.made.size(), 1u);
    EXPECT_EQ(copy.made.front()->rect, frame->rect);
}

}  // namespace
