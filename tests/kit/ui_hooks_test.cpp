/*
 * Runs the Qt implementation of the UI hooks inside a test application: registration in gUIHooks,
 * the screen rectangle, the clipboard, the busy cursor and sounds. Clipboard and override cursor
 * belong to the whole process, so one fixture starts the application and empties the clipboard
 * before each test that uses it. The sound tests do without the fixture and steer SDL through
 * environment variables, set before the hooks are constructed; what was played is judged by the
 * raw samples that SDL's disk driver writes to a file.
 */
#include "kit/ui_hooks_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit_test_app.h"
#include "support/recording_hooks.h"

namespace {

class UIHooksFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // The clipboard outlives a single test; text left by an earlier one would make the read
        // from an empty clipboard succeed.
        QGuiApplication::clipboard()->clear();
    }
};

TEST_F(UIHooksFixture, BecomesTheCurrentHooksUntilDestroyed) {
    {
        UIHooksQt hooks;
        EXPECT_EQ(gUIHooks, &hooks);
        ScreenRect screen = hooks.GetScreenRect();
        EXPECT_EQ(screen.x, 0);
        EXPECT_EQ(screen.y, 0);
        EXPECT_EQ(screen.width, 480);
        EXPECT_EQ(screen.height, 320);
    }
    // The destructor has to clear the global pointer, which would otherwise refer to a stack
    // object that is gone.
    EXPECT_EQ(gUIHooks, nullptr);
}

TEST_F(UIHooksFixture, ClipboardText) {
    UIHooksQt hooks;
    // Starts non-empty so that a failed read is seen to clear the string rather than leave it as
    // it was.
    String8 text("untouched");
    EXPECT_FALSE(hooks.GetClipboardText(text));
    EXPECT_TRUE(text.IsEmpty());

    // Holds two three-byte UTF-8 characters, a tab and a newline, which must all come back byte
    // for byte.
    String8 game("(;GM[1]PB[\xE6\x9F\xAF\xE6\xB4\x81]C[a\tb\nc])");
    EXPECT_TRUE(hooks.SetClipboardText(game));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Exactly one format: a plain text copy must not offer the image form that an SVG copy adds.
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    String8 back;
    EXPECT_TRUE(hooks.GetClipboardText(back));
    EXPECT_EQ(back, game);
}

TEST_F(UIHooksFixture, ClipboardSvgGoesAsTextAndAsImage) {
    UIHooksQt hooks;
    String8 svg("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\"/>");
    EXPECT_TRUE(hooks.SetClipboardSVG(svg));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), QByteArray(svg.Text()));
    String8 back;
    EXPECT_TRUE(hooks.GetClipboardText(back));
    EXPECT_EQ(back, svg);
}

TEST_F(UIHooksFixture, HooksWithoutTheirOwnSvgFormCopyItAsText) {
    RecordingUIHooks hooks;
    EXPECT_TRUE(hooks.SetClipboardSVG(String8("<svg/>")));
    EXPECT_EQ(hooks.clipboard, "<svg/>");
    // The preset "x" shows that the failing call also empties its output.
    String8 text("x");
    EXPECT_FALSE(hooks.GetReservedText(1, 2, 3, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(UIHooksFixture, BusyCursorNests) {
    {
        UIHooksQt hooks;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Two requests need two releases: after the first release the wait cursor is still there,
        // after the second it is gone.
        hooks.SetBusyCursor(true);
        hooks.SetBusyCursor(true);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        hooks.SetBusyCursor(false);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        hooks.SetBusyCursor(false);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        hooks.SetBusyCursor(false);  // unmatched: nothing to restore
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        hooks.SetBusyCursor(true);
    }
    // hooks that go while busy give the cursor back
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(UIHooksSounds, NumbersToFilesAndVolumes) {
    struct Case {
        unsigned number;
        const char* name;
        float volume;
    };
    // Numbers can share a file and differ in volume: 1, 5 and 8 all name play_stone_1, with 8 at
    // full volume. 9 and 12 have no entry of their own and give the same result as 0.
    const Case cases[] = {
        {0, "sound_error", 0.6f},     {1, "play_stone_1", 0.8f},  {2, "play_stone_2", 0.75f},
        {3, "play_stone_2", 0.4f},    {4, "play_pass_move", 1.0f}, {5, "play_stone_1", 0.8f},
        {6, "stones_in_bowl", 1.0f},  {7, "captured_stone", 0.55f}, {8, "play_stone_1", 1.0f},
        {9, "sound_error", 0.6f},     {12, "sound_error", 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SoundResource r = UIHooksQt::SoundForNumber(c.number);
        EXPECT_STREQ(r.name, c.name);
        EXPECT_FLOAT_EQ(r.volume, c.volume);
    }
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again, since an empty value is not the
        // same as an unset one.
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// Largest sample magnitude that SDL's disk driver has written so far.
int LoudestSample(const QString& path) {
    QFile file(path);
    // A file that the driver has not created yet counts as silence.
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QByteArray bytes = file.readAll();
    int loudest = 0;
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
    // Reads signed 16-bit samples; halving the size drops an odd trailing byte. Each sample is
    // widened to int first, so -32768 gives 32768.
    for (qsizetype i = 0; i < bytes.size() / 2; ++i) loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

// Polls because playback goes on while the test runs: up to 300 rounds of 20 ms, about six
// seconds, ending early once a sample exceeds 1000. On a timeout the loudest value so far is
// returned, so a failing check shows how far it got.
int WaitForSound(const QString& path) {
    for (int i = 0; i < 300; ++i) {
        if (int loudest = LoudestSample(path); loudest > 1000) return loudest;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return LoudestSample(path);
}

TEST(UIHooksSounds, PlaysThroughTheAudioDevice) {
    QTemporaryDir dir;
    QString output = dir.filePath(QStringLiteral("out.raw"));
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.toStdString());
    // Declared after the two variables and therefore destroyed before them, so the disk driver
    // settings hold for the whole life of the hooks.
    UIHooksQt hooks;
    hooks.PlaySound(2);
    EXPECT_TRUE(hooks.IsSoundLoaded(2));
    EXPECT_FALSE(hooks.IsSoundLoaded(3));  // the same file, a voice of its own
    EXPECT_GT(WaitForSound(output), 1000);
    // 12 maps to the error sound, and its voice is kept under number 0, not under 12.
    hooks.PlaySound(12);
    EXPECT_TRUE(hooks.IsSoundLoaded(0));
    hooks.PlaySound(2);  // again: the voice starts over
    EXPECT_TRUE(hooks.IsSoundLoaded(2));
}

TEST(UIHooksSounds, MissingFilesAndMissingDevicesAreQuiet) {
    QTemporaryDir empty;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", empty.filePath(QStringLiteral("out.raw")).toStdString());
        UIHooksQt hooks;
        {
            // For the length of this scope resources are looked up in an empty folder, so sound 4
            // has no file to load.
            ResourceFolderOverride resources(empty.path());
            hooks.PlaySound(4);
            EXPECT_FALSE(hooks.IsSoundLoaded(4));
        }
        // the file is looked for again on the next play
        hooks.PlaySound(4);
        EXPECT_TRUE(hooks.IsSoundLoaded(4));
    }
    // SDL knows no driver of this name, so no device can be opened; the play must return with
    // nothing loaded.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    UIHooksQt hooks;
    hooks.PlaySound(1);
    EXPECT_FALSE(hooks.IsSoundLoaded(1));
}

}  // namespace
