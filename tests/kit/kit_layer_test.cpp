/*
 * Exercises the kit's Qt helpers group by group: views and labels, link sorting, fonts and text
 * measurement, image drawing, digests, controls and the hop to the main thread. The tests share a
 * fixture that makes the one QApplication before a test body runs, because widgets and fonts need
 * it. Drawing is checked by painting into a QImage and reading pixels back, and callbacks by
 * lambdas that write to locals of the test. URL handlers, the application link handler and the
 * resource folder belong to the whole process, so the tests that change them set them back at
 * their end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>

#include "kit/control_helpers.h"
#include "kit/device_queries.h"
#include "kit/image_helpers.h"
#include "kit/kit_fonts.h"
#include "kit/link_opener.h"
#include "kit/main_thread.h"
#include "kit/named_images.h"
#include "kit/nsui_label.h"
#include "kit/nsui_view.h"
#include "kit/platform_predicates.h"
#include "kit/rounded_rect_path.h"
#include "kit/text_drawing.h"
#include "kit/two_column_view.h"
#include "kit/vibrancy.h"
#include "kit_test_app.h"

// Receives the links that labels open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by name through the meta-object system, so the name must
    // match the "open" given to setUrlHandler and the single QUrl parameter must stay.
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

class KitLayer : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

// Gives a fixed answer at the top of a view chain, so that a compact result further down can only
// have been inherited.
class CompactView : public NSUIView {
public:
    using NSUIView::NSUIView;
    bool isCompactWidth() const override { return true; }
};

class CountingView : public NSUIView {
public:
    using NSUIView::NSUIView;
    int layouts = 0;

protected:
    // Replaces the base layout with a counter, so a test can tell how many passes a series of
    // requests led to.
    void layoutSubviews() override { ++layouts; }
};

TEST_F(KitLayer, ViewTagAndCompactWidth) {
    QWidget plain;
    // Children on the stack are declared after their parent: they are destroyed first and leave
    // its child list, so the parent does not delete them a second time.
    NSUIView inPlain(&plain);
    EXPECT_EQ(inPlain.tag(), 0);
    inPlain.setTag(4430);
    EXPECT_EQ(inPlain.tag(), 4430);
    EXPECT_FALSE(inPlain.isCompactWidth());
    EXPECT_TRUE(inPlain.isRegularWidth());

    CompactView bar;
    NSUIView child(&bar);
    // Two steps below the compact view: the answer has to pass through the child, not just come
    // from a direct parent.
    NSUIView grandchild(&child);
    EXPECT_TRUE(child.isCompactWidth());
    EXPECT_TRUE(grandchild.isCompactWidth());
    EXPECT_FALSE(grandchild.isRegularWidth());

    // a plain widget between breaks the chain
    QWidget between(&bar);
    NSUIView below(&between);
    EXPECT_FALSE(below.isCompactWidth());
}

TEST_F(KitLayer, LayoutRequestsMakeOnePass) {
    CountingView view(QRect(0, 0, 50, 50));
    view.show();
    QApplication::processEvents();
    // Showing a view may take more than one pass, so later counts are measured from this one
    // rather than from a fixed number.
    int shown = view.layouts;
    EXPECT_GE(shown, 1);
    // Three requests before the event loop runs must merge into one pass, hence shown + 1 and not
    // shown + 3.
    view.setNeedsLayout();
    view.setNeedsLayout();
    view.setNeedsLayout();
    QApplication::processEvents();
    EXPECT_EQ(view.layouts, shown + 1);
    view.resize(80, 60);
    // No events are processed between the resize and this check: the pass must happen within the
    // resize call itself.
    EXPECT_EQ(view.layouts, shown + 2);
    view.setNeedsLayout();
    // Runs the waiting pass at once and must also use up the request. If it stayed pending,
    // processEvents would lay out again and the count would be shown + 4.
    view.layoutIfNeeded();
    QApplication::processEvents();
    EXPECT_EQ(view.layouts, shown + 3);
}

TEST_F(KitLayer, BringSubviewToFront) {
    NSUIView parent;
    QWidget first(&parent), second(&parent), stranger;
    parent.bringSubviewToFront(&first);
    // Qt keeps siblings in stacking order with the topmost last, so the end of the child list
    // shows which one is in front.
    EXPECT_EQ(parent.children().last(), &first);
    // A widget that is not a child must be ignored: the order stays as it was and the widget is
    // not adopted.
    parent.bringSubviewToFront(&stranger);
    EXPECT_EQ(parent.children().last(), &first);
    EXPECT_EQ(stranger.parentWidget(), nullptr);
}

TEST_F(KitLayer, LabelTextAndLook) {
    NSUILabel label;
    EXPECT_EQ(label.text(), QString());
    label.setText(QStringLiteral("Black"));
    EXPECT_EQ(label.text(), QStringLiteral("Black"));
    label.setText(QString());
    // Comparing QStrings treats null and empty as equal, so only isNull can show that a null text
    // comes back as an empty one.
    EXPECT_FALSE(label.text().isNull());
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_FALSE(label.wordWrap());
    EXPECT_FALSE(label.autoFillBackground());
    label.setTextAlignment(Qt::AlignRight);
    // The alignment is a set of flags that may hold a vertical part too, so only the right-hand
    // bit is tested.
    EXPECT_TRUE(label.textAlignment() & Qt::AlignRight);
}

struct LinkCase {
    const char* name;
    const char* url;
    LinkKind kind;
};

// Each row pairs a link with its expected kind. Capitals make no difference to a web scheme but do
// to the application's own, which is accepted in lower case only. A web scheme alone is not enough
// either: "http:relative" names no host and is refused.
const LinkCase kLinks[] = {
    {"web", "https://example.org/games?id=1", LinkKind::kOutside},
    {"plain web", "http://example.org", LinkKind::kOutside},
    {"web in capitals", "HTTPS://example.org", LinkKind::kOutside},
    {"mail", "mailto:someone@example.org", LinkKind::kOutside},
    {"own link", "kovaldi://games?id==Lee Sedol#12", LinkKind::kApplication},
    {"own link in capitals", "KOVALDI://games?id==Lee", LinkKind::kRefused},
    {"local file", "file:///etc/passwd", LinkKind::kRefused},
    {"bare path", "/usr/bin/xterm", LinkKind::kRefused},
    {"script", "javascript:alert(1)", LinkKind::kRefused},
    {"other scheme", "smb://server/share", LinkKind::kRefused},
    {"web without a host", "http:relative", LinkKind::kRefused},
    {"empty", "", LinkKind::kRefused},
};

TEST_F(KitLayer, LinksOpenOnlyWhereTheyMay) {
    for (const auto& c : kLinks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyLink(QString::fromUtf8(c.url)), c.kind);
    }
}

TEST_F(KitLayer, LabelLinksAndActions) {
    // Stand-ins for the desktop opener, so that nothing really opens.
    LinkCatcher outside;
    // Handlers are set for the refused schemes as well. If a label wrongly opened a file or smb
    // link, it would land in the catcher and raise its count instead of going unseen.
    for (const char* scheme : {"https", "http", "mailto", "file", "smb", "kvtest"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &outside, "open");
    }
    QStringList own;
    SetApplicationLinkHandler([&](const QString& url) { own.append(url); });

    NSUILabel plain;
    plain.setText(QStringLiteral("no link"));
    plain.resize(100, 20);
    // The click goes to the centre of the widget, which is why each clicked label is first given a
    // size.
    QTest::mouseClick(&plain, Qt::LeftButton);
    EXPECT_TRUE(outside.opened.isEmpty());

    NSUILabel linked;
    linked.setText(QStringLiteral("Lee <Sedol> & co"));
    linked.setURL(QStringLiteral("https://example.org/?id=Lee"));
    linked.resize(100, 20);
    // The label shows rich text once it has a link, yet text() must return the characters as they
    // were set, with the angle brackets and the ampersand neither parsed as markup nor escaped.
    EXPECT_EQ(linked.text(), QStringLiteral("Lee <Sedol> & co"));
    EXPECT_EQ(linked.textFormat(), Qt::RichText);
    QTest::mouseClick(&linked, Qt::LeftButton);
    ASSERT_EQ(outside.opened.size(), 1);
    EXPECT_EQ(outside.opened[0], QUrl(QStringLiteral("https://example.org/?id=Lee")));

    // A game's own link goes to the application, never to the desktop.
    linked.setURL(QStringLiteral("kovaldi://games?id==Lee"));
    QTest::mouseClick(&linked, Qt::LeftButton);
    // The handler receives the link as the original string, with its double equals sign intact.
    EXPECT_EQ(own, QStringList{QStringLiteral("kovaldi://games?id==Lee")});
    EXPECT_EQ(outside.opened.size(), 1);

    // A record can put any text into a link: other schemes open nothing.
    for (const char* url : {"file:///etc/passwd", "smb://server/x", "kvtest://games"}) {
        linked.setURL(QString::fromLatin1(url));
        QTest::mouseClick(&linked, Qt::LeftButton);
    }
    // Both counts stand at one from the earlier clicks, so the three links in the loop reached
    // neither the desktop nor the application.
    EXPECT_EQ(outside.opened.size(), 1);
    EXPECT_EQ(own.size(), 1);

    NSUILabel quiet;
    quiet.setText(QStringLiteral("plain"));
    // Unlike setURL, this only records the link: the text format stays plain.
    quiet.setUrlLink(QStringLiteral("kvtest://x"));
    EXPECT_EQ(quiet.textFormat(), Qt::PlainText);
    EXPECT_EQ(quiet.urlLink(), QStringLiteral("kvtest://x"));

    NSUILabel* sender = nullptr;
    plain.addTarget([&](NSUILabel* l) { sender = l; });
    plain.sendAction();
    EXPECT_EQ(sender, &plain);
    // The handler holds a reference to the local list above, so it must be cleared before the test
    // returns; a later link would otherwise write to a destroyed object.
    SetApplicationLinkHandler(nullptr);
    for (const char* scheme : {"https", "http", "mailto", "file", "smb", "kvtest"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

TEST_F(KitLayer, TwoColumnViewDrawsOneLineDownTheMiddle) {
    TgTwoColumnView view(QRect(0, 0, 100, 30));
    QImage image = view.grab().toImage();
    QRgb background = image.pixel(10, 15);
    // In a view 100 wide the line covers x = 49, while 47 and 51 already show background, so it is
    // at most three pixels wide. The check at y = 0 shows that it reaches the top edge.
    EXPECT_NE(image.pixel(49, 15), background);
    EXPECT_NE(image.pixel(49, 0), background);
    for (int x : {47, 51, 90}) EXPECT_EQ(image.pixel(x, 15), background) << x;
}

TEST_F(KitLayer, Fonts) {
    QFont bold = SystemFontOfSize(13, true);
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.pixelSize(), 13);
    EXPECT_FALSE(SystemFontOfSize(10, false).bold());
    EXPECT_EQ(SystemFontFamily(), QStringLiteral("DejaVu Sans"));
    // Keeps the address, not a copy: the same address on the next call shows that the font was
    // cached and not built again.
    const QFont* first = &CachedFontOfSize(12);
    EXPECT_EQ(&CachedFontOfSize(12), first);
    EXPECT_EQ(CachedFontOfSize(12).pixelSize(), 12);
    EXPECT_EQ(CachedFontOfSize(20).pixelSize(), 20);
}

TEST_F(KitLayer, TextMeasurement) {
    QSize regular = SizeWithFontOfSize(QStringLiteral("Kovaldi"), 16, false);
    QSize bold = SizeWithFontOfSize(QStringLiteral("Kovaldi"), 16, true);
    EXPECT_GT(bold.width(), regular.width());
    EXPECT_GE(regular.height(), 16);
    EXPECT_EQ(SizeWithFontOfSize(QString(), 16, false).width(), 0);
    // Chinese comes from the fallback face, about one em per character
    QSize chinese = SizeWithFontOfSize(QString::fromUtf8("黑白"), 16, false);
    // Two characters at 16 pixels make about 32, so the range of 28 to 36 leaves room for the
    // metrics of the face.
    EXPECT_GE(chinese.width(), 28);
    EXPECT_LE(chinese.width(), 36);
}

// The bounding box of the pixels darker than mid-grey.
QRect InkBox(const QImage& image) {
    // Uniting a null QRect with another gives the other, so the first dark pixel starts the box.
    // An image without dark pixels returns an empty box, which callers must check before using its
    // centre.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(KitLayer, CentredTextSitsInTheMiddle) {
    // One, two and three digits give different widths, so an offset that suits only one width
    // would fail.
    for (const char* digits : {"8", "23", "147"}) {
        SCOPED_TRACE(digits);
        QImage image = WhiteImage(60, 40);
        QPainter painter(&image);
        DrawWithFontOfSizeCenteredInRect(painter, QString::fromLatin1(digits), QRectF(0, 0, 60, 40), 16, Qt::black,
                                         true);
        // The painter must be finished before the pixels of its image are read.
        painter.end();
        QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        // The middle of a 60 by 40 image is (30, 20). The ink itself is measured, not the text
        // rectangle, and two pixels are allowed for the shapes of the digits.
        EXPECT_NEAR(ink.center().x(), 30, 2);
        EXPECT_NEAR(ink.center().y(), 20, 2);
    }
}

TEST_F(KitLayer, StringUtilities) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Slash, question mark and colon stay as they are, while ampersand, plus, equals, hash and
    // percent are encoded. Outside ASCII the rows differ: é is kept, but the emoji becomes its
    // four UTF-8 bytes, F0 9F 98 80.
    const Case cases[] = {
        {"a b", "a%20b"},          {"x&y", "x%26y"},         {"/path?q:1", "/path?q:1"},
        {"-._~", "-._~"},          {"100%", "100%25"},       {"#5", "%235"},
        {"Café", "Café"},          {"😀", "%F0%9F%98%80"},   {"a+b=c", "a%2Bb%3Dc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AddingPercentEncodingForRFC3986(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    EXPECT_TRUE(ContainsString(QStringLiteral("Honinbo"), QStringLiteral("nin")));
    EXPECT_FALSE(ContainsString(QStringLiteral("Honinbo"), QStringLiteral("NIN")));
}

TEST_F(KitLayer, TintKeepsTheShape) {
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    // Pixels of this format are stored with colour already multiplied by alpha, so a
    // half-transparent value has to be converted before it is set.
    image.setPixel(2, 0, qPremultiply(qRgba(200, 200, 200, 128)));
    image.setPixel(3, 0, qRgba(255, 255, 255, 255));
    QImage tinted = TintWithColor(image, QColor(235, 120, 18));
    EXPECT_EQ(qAlpha(tinted.pixel(0, 0)), 0);
    EXPECT_EQ(tinted.pixel(1, 0), qRgb(235, 120, 18));
    QRgb half = qUnpremultiply(tinted.pixel(2, 0));
    EXPECT_EQ(qAlpha(half), 128);
    // Premultiplied storage rounds: green 120 at alpha 128 is held as 60 and comes back as 119 or
    // 120, so the colours of this pixel get a tolerance while its alpha must be exact.
    EXPECT_NEAR(qRed(half), 235, 2);
    EXPECT_NEAR(qGreen(half), 120, 2);
    EXPECT_EQ(tinted.pixel(3, 0), qRgb(235, 120, 18));
}

TEST_F(KitLayer, RoundedRectPath) {
    QPainterPath path;
    QRectF rect(10, 20, 100, 50);
    AddRoundedRectPath(path, 8, rect);
    // The path starts on the left edge just below the top left arc: x = 10 and y = 20 + 8 = 28. It
    // must end at the same point, or the outline would not close.
    EXPECT_EQ(path.elementAt(0).x, 10);
    EXPECT_EQ(path.elementAt(0).y, 28);
    EXPECT_NEAR(path.currentPosition().x(), 10, 1e-4);
    EXPECT_NEAR(path.currentPosition().y(), 28, 1e-4);
    QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 10, 1e-3);
    EXPECT_NEAR(bounds.right(), 110, 1e-3);
    EXPECT_NEAR(bounds.top(), 20, 1e-3);
    EXPECT_NEAR(bounds.bottom(), 70, 1e-3);
    // With radius 8 the top left arc is centred on (18, 28). The point (11, 21) is about 9.9 away
    // and so outside, whereas (14, 24) below is about 5.7 away and inside.
    for (QPointF corner : {QPointF(11, 21), QPointF(109, 21), QPointF(11, 69), QPointF(109, 69)})
        EXPECT_FALSE(path.contains(corner)) << corner.x() << "," << corner.y();
    for (QPointF inside : {QPointF(60, 45), QPointF(12, 45), QPointF(60, 22), QPointF(14, 24)})
        EXPECT_TRUE(path.contains(inside)) << inside.x() << "," << inside.y();
}

TEST_F(KitLayer, Digests) {
    EXPECT_EQ(ZIvComputeSha::computeShaOfData(QByteArray()), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(ZIvComputeSha::computeShaOfData("abc"), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    QTemporaryDir dir;
    QFile file(dir.filePath("abc.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    // Starts at a value no file can have, so the 3 for the file and the 0 for the missing one must
    // both have been written by the call.
    int64_t length = -1;
    EXPECT_EQ(ZIvComputeSha::computeSha1OfFileAt(file.fileName(), length),
              QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(length, 3);
    // A file that cannot be read gives a null string, which differs from the digest of empty data
    // checked above.
    EXPECT_TRUE(ZIvComputeSha::computeSha1OfFileAt(dir.filePath("missing"), length).isNull());
    EXPECT_EQ(length, 0);
}

TEST_F(KitLayer, FixedAnswersOfThisPlatform) {
    EXPECT_TRUE(ZIvSystem::isPad());
    EXPECT_FALSE(ZIvSystem::atMostiOS9());
    EXPECT_FALSE(ZIvSystem::isRetinaDisplay());
    EXPECT_TRUE(UsesNewStyleAppearance());
    EXPECT_FALSE(ToolsPanelCompactRows());
    QWidget view;
    EXPECT_EQ(InsertVibrancyView(&view, 0), nullptr);
    // Removing must cope with a view that never had a vibrancy view inserted, as is the case here.
    RemoveVibrancyViewBlending(&view);
    EXPECT_TRUE(view.children().isEmpty());
}

TEST_F(KitLayer, Controls) {
    QPushButton button;
    QAbstractButton* clicked = nullptr;
    SetAdjustsImageWhenHighlighted(&button, true);
    AddTargetAction(&button, [&](QAbstractButton* b) { clicked = b; });
    button.click();
    EXPECT_EQ(clicked, &button);

    QButtonGroup segments;
    QPushButton a, b, c;
    for (QPushButton* s : {&a, &b, &c}) {
        s->setCheckable(true);
        segments.addButton(s);
    }
    EXPECT_EQ(SelectedSegmentIndex(segments), -1);
    b.setChecked(true);
    // The index follows the order in which the buttons joined the group, counted from 0; with
    // nothing checked it is -1.
    EXPECT_EQ(SelectedSegmentIndex(segments), 1);
    // A QButtonGroup is exclusive by default, so checking this button unchecks the one before it
    // and a single index remains.
    c.setChecked(true);
    EXPECT_EQ(SelectedSegmentIndex(segments), 2);
}

TEST_F(KitLayer, MainThreadHop) {
    std::atomic<bool> ran{false};
    bool onMain = false;
    EXPECT_TRUE(IsOnMainThread());
    // Starts with the wrong answer, so that the false expected later can only come from the
    // worker.
    bool workerOnMain = true;
    std::thread worker([&] {
        workerOnMain = IsOnMainThread();
        PerformOnMainThread([&] {
            onMain = IsOnMainThread();
            ran = true;
        });
    });
    // The main thread handles no events while it waits here. The hop must therefore queue its
    // closure and return; if it waited for the closure to run, both threads would block for good.
    worker.join();
    EXPECT_FALSE(workerOnMain);
    // The closure runs only when the main thread processes events. The limit of 100 rounds makes a
    // lost closure fail the test instead of hanging it.
    for (int i = 0; i < 100 && !ran; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST_F(KitLayer, NamedImages) {
    EXPECT_EQ(NamedImage(QStringLiteral("board-bg")).size(), QSize(512, 512));
    // The name works with or without its file extension.
    EXPECT_EQ(NamedImage(QStringLiteral("black_stone_shaded.png")).size(), QSize(128, 128));
    EXPECT_EQ(NamedImage(QStringLiteral("white_stone")).size(), QSize(128, 128));
    EXPECT_TRUE(NamedImage(QStringLiteral("no-such-image")).isNull());

    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("images"));
    QFile svg(dir.filePath(QStringLiteral("images/mark.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
              "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
    svg.close();
    // Declared after the temporary folder and so destroyed before it: the former folder is back in
    // place before this one is deleted.
    ResourceFolderOverride resources(dir.path());
    const QImage& mark = NamedImage(QStringLiteral("mark"));
    ASSERT_EQ(mark.size(), QSize(20, 10));
    EXPECT_EQ(mark.pixel(5, 5), qRgb(255, 0, 0));
    // The red rectangle fills only x from 0 to 9 of the 20 wide picture, and the part it leaves
    // free must stay transparent.
    EXPECT_EQ(qAlpha(mark.pixel(15, 5)), 0);
    // This image was loaded at the top of the test, so a null result here shows that the override
    // dropped the cached copy and looked in the new folder.
    EXPECT_TRUE(NamedImage(QStringLiteral("board-bg")).isNull());
}

TEST_F(KitLayer, AdjustedImageDrawing) {
    QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::black);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    QImage target = WhiteImage(4, 4);
    QPainter painter(&target);
    // The empty source rectangle stands for the whole image, so each source pixel covers a 2 by 2
    // block of the target.
    DrawAdjustedInRect(painter, source, QRectF(0, 0, 4, 4), QRectF(), QPainter::CompositionMode_SourceOver, 1.0);
    DrawAdjustedAtPoint(painter, source, QPointF(2, 2), QRectF(0, 0, 1, 1), QPainter::CompositionMode_SourceOver, 0.5);
    painter.end();
    // upright: the red corner stays at the top left
    EXPECT_EQ(qRed(target.pixel(0, 0)), 255);
    EXPECT_EQ(qGreen(target.pixel(0, 0)), 0);
    // This pixel lies in the bottom left block, which comes from a black source pixel; a drawing
    // turned upside down would make it red.
    EXPECT_EQ(target.pixel(1, 3), qRgb(0, 0, 0));
    EXPECT_EQ(&UnflippedImage(source), &source);
}

}  // namespace

#include "kit_layer_test.moc"
