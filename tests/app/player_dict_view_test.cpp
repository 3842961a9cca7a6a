// The player-dictionary view: the text of an entry line by line, the games link and its
// encoding, the head over the indented sections, the view's height and link clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/player_dict_view.h"
#include "app/player_dict_view_controller.h"
#include "app_test_fixture.h"
#include "kit/kit_fonts.h"

namespace {

// The format of the character at index in the plain text. A QTextCursor reports the format of the
// character before its position, so it is placed one further on; for index 0 that is position 1.
QTextCharFormat DictCharAt(QTextDocument* document, int index) {
    QTextCursor cursor(document);
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

// An entry with text in every section. The titles keep their defaults, and the Hangul and
// traditional forms stay empty, so the line of name forms holds two.
PlayerDictInfo DictFullEntry() {
    PlayerDictInfo info;
    info.setNameEnglish(QStringLiteral("Go Seigen"));
    info.setAltNames(QStringLiteral("(Wu Qingyuan, Go Sei-gen)"));
    info.setNameKanji(QStringLiteral("呉清源"));
    info.setNameSimplified(QStringLiteral("吴清源"));
    info.setGames(QStringLiteral("12 (7+ 5-: 58%)"));
    info.setLifeDates(QStringLiteral("1914 ~ 2014"));
    info.setOrigin(QStringLiteral("China"));
    info.setStatus(QStringLiteral("9 dan"));
    info.setTeacher(QStringLiteral("Segoe"));
    info.setCareer(QStringLiteral("Long"));
    info.setGoStyle(QStringLiteral("New"));
    info.setWinner(QStringLiteral("Many"));
    info.setRunnerup(QStringLiteral("Few"));
    info.setMatches(QStringLiteral("Jubango"));
    info.setStory(QStringLiteral("A story"));
    return info;
}

// The titles are set from the start, so an entry needs only its contents for the labels to appear.
TEST(PlayerDictInfoTest, ANewEntry) {
    const PlayerDictInfo info;
    EXPECT_EQ(info.titleGames(), "Games");
    EXPECT_EQ(info.titleLife(), "Life");
    EXPECT_EQ(info.titleOrigin(), "Origin");
    EXPECT_EQ(info.titleStatus(), "Status");
    EXPECT_EQ(info.titleTeacher(), "Teacher");
    EXPECT_EQ(info.titleCareer(), "Career");
    EXPECT_EQ(info.titleGoStyle(), "Go style");
    EXPECT_EQ(info.titleNote(), "Note");
    EXPECT_EQ(info.titleWinner(), "Winner");
    EXPECT_EQ(info.titleRunnerup(), "Runnerup");
    EXPECT_EQ(info.titleMatches(), "Matches");
    EXPECT_FALSE(info.isFemale());
    EXPECT_FALSE(info.isMyGames());
    EXPECT_TRUE(info.nameEnglish().isEmpty());
    EXPECT_EQ(info.langText(), 0);
}

struct DictTextCase {
    const char* name;
    PlayerDictInfo info;
    const char* text;
};

// Fills a fresh entry inside a table row. It takes a plain function pointer, so the lambdas passed
// to it cannot capture anything.
PlayerDictInfo DictWith(void (*fill)(PlayerDictInfo&)) {
    PlayerDictInfo info;
    fill(info);
    return info;
}

TEST(PlayerDictViewTest, TextOfEntries) {
    // Qt needs an application object before fonts and widgets are used. These tests have no
    // fixture to provide one, so each that builds text or a view starts with this call.
    AppTestApplication();
    // The empty first line and the name's line are there even without a name, hence the two line
    // breaks of an empty entry. A section without content leaves no line at all. Each name form is
    // followed by four blanks, the last one too.
    const DictTextCase cases[] = {
        {"empty entry", PlayerDictInfo(), "\n\n"},
        {"female without a name", DictWith([](PlayerDictInfo& i) { i.setIsFemale(true); }), "\n      \u2640\n"},
        {"two name forms on one line", DictWith([](PlayerDictInfo& i) {
             i.setNameKanji(QStringLiteral("呉清源"));
             i.setNameTraditional(QStringLiteral("吳清源"));
         }),
         "\n\n呉清源    吳清源    \n"},
        {"every section in order", DictFullEntry(),
         "\nGo Seigen\n(Wu Qingyuan, Go Sei-gen)\n呉清源    吴清源    \nGames: 12 (7+ 5-: 58%)\nLife: 1914 ~ 2014\n"
         "Origin: China\nStatus: 9 dan\nTeacher: Segoe\nCareer: Long\nGo style: New\nWinner: Many\n"
         "Runnerup: Few\nMatches: Jubango\nNote: A story\n"},
        {"an empty title", DictWith([](PlayerDictInfo& i) {
             // The section depends on its content, not on its title: with the title empty, the
             // colon and the blank still stand before Japan.
             i.setTitleOrigin(QString());
             i.setOrigin(QStringLiteral("Japan"));
         }),
         "\n\n: Japan\n"},
        {"markup as data", DictWith([](PlayerDictInfo& i) {
             // HTML in the data must come out letter for letter. If it were read as rich text, the
             // tag would vanish from the plain text or turn into an image, which the loop below
             // also rules out.
             i.setNameEnglish(QStringLiteral("<img src=http://x>"));
             i.setCareer(QStringLiteral("<b>bold?</b> &amp;"));
         }),
         "\n<img src=http://x>\nCareer: <b>bold?</b> &amp;\n"},
    };
    for (const DictTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        StyledString text = PlayerDictView::styledStringOfInfo(c.info);
        EXPECT_EQ(text.plainText(), QString::fromUtf8(c.text));
        // Nothing but the games line is a link, and nothing is an image.
        for (QTextBlock block = text.attrString()->begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of characters with one format, so this visits every format used
            // in the line.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
                if (it.fragment().charFormat().isAnchor()) EXPECT_TRUE(block.text().startsWith("Games"));
            }
        }
    }
}

TEST(PlayerDictViewTest, HeadCentredOverIndentedSections) {
    AppTestApplication();
    StyledString text = PlayerDictView::styledStringOfInfo(DictFullEntry());
    QTextDocument* document = text.attrString();
    int index = 0;
    // One block is one line of the entry, and index counts them from the empty line at the top.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
        SCOPED_TRACE(block.text().toStdString());
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_EQ(format.leftMargin(), 16);
        EXPECT_EQ(format.rightMargin(), 16);
        EXPECT_EQ(format.topMargin(), 8);
        EXPECT_EQ(format.bottomMargin(), 8);
        // The leading empty line, the name, the other names and the name forms.
        EXPECT_EQ(format.alignment() == Qt::AlignHCenter, index < 4);
    }
    // The name: 4 larger and bold; the other names 2 larger; the forms 3 larger.
    const QString plain = text.plainText();
    // indexOf finds the first match, so the searched words must not turn up earlier in the entry.
    const QTextCharFormat name = DictCharAt(document, int(plain.indexOf("Go Seigen")));
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    // The sizes are set in pixels, so they are read from this property and not as point sizes.
    // From the standard 13 come 13 + 4 = 17 for the name, 15 for the other names and 16 for the
    // forms.
    EXPECT_EQ(name.property(QTextFormat::FontPixelSize).toInt(), 17);
    EXPECT_EQ(DictCharAt(document, int(plain.indexOf("Wu"))).property(QTextFormat::FontPixelSize).toInt(), 15);
    EXPECT_EQ(DictCharAt(document, int(plain.indexOf("呉"))).property(QTextFormat::FontPixelSize).toInt(), 16);
    // A label bold, its content regular at the standard size.
    const QTextCharFormat label = DictCharAt(document, int(plain.indexOf("Origin")));
    EXPECT_EQ(label.fontWeight(), QFont::Bold);
    const QTextCharFormat content = DictCharAt(document, int(plain.indexOf("China")));
    EXPECT_EQ(content.fontWeight(), QFont::Normal);
    EXPECT_EQ(content.property(QTextFormat::FontPixelSize).toInt(), 13);
}

TEST(PlayerDictViewTest, MarkupInATitle) {
    AppTestApplication();
    PlayerDictInfo info;
    // Double underscores switch italics on and off and do not appear in the text. The marked word
    // also loses the label's bold.
    info.setTitleLife(QStringLiteral("__Born__"));
    info.setLifeDates(QStringLiteral("1914"));
    StyledString text = PlayerDictView::styledStringOfInfo(info);
    const QString plain = text.plainText();
    ASSERT_EQ(plain, QStringLiteral("\n\nBorn: 1914\n"));
    const int born = int(plain.indexOf("Born"));
    for (int i = born; i < born + 4; ++i) {
        const QTextCharFormat format = DictCharAt(text.attrString(), i);
        EXPECT_TRUE(format.fontItalic());
        EXPECT_EQ(format.fontWeight(), QFont::Normal);
        EXPECT_EQ(format.property(QTextFormat::FontPixelSize).toInt(), int(kSystemFontSize));
    }
    // The colon and the blank are added after the title, outside its markup, so they keep the
    // label's bold.
    for (int i = born + 4; i < born + 6; ++i) {
        const QTextCharFormat format = DictCharAt(text.attrString(), i);
        EXPECT_FALSE(format.fontItalic());
        EXPECT_EQ(format.fontWeight(), QFont::Bold);
    }
}

// One player name and the link expected for it, both in UTF-8.
struct DictLinkCase {
    const char* name;
    const char* player;
    bool myGames;
    const char* link;  // empty: no link
};

// Characters that would split or end the query are encoded, so a name with & or # arrives whole; a
// blank becomes %20, not a plus sign. Other scripts are encoded byte by byte from UTF-8: 呉 gives
// the three bytes E5 91 89. A name that is not valid Unicode gets no link.
const DictLinkCase kDictLinkCases[] = {
    {"a blank", "Go Seigen", false, "kovaldi://games?player=Go%20Seigen"},
    {"my games", "Go Seigen", true, "kovaldi://mygames?player=Go%20Seigen"},
    {"filter and URL characters", "A & B=C+D?E#F/G", false,
     "kovaldi://games?player=A%20%26%20B%3DC%2BD%3FE%23F%2FG"},
    {"kept punctuation", "O'Neil (Jr.), x:y;z@w~!$*", false, "kovaldi://games?player=O'Neil%20(Jr.),%20x:y;z@w~!$*"},
    {"other scripts", "呉 청", false, "kovaldi://games?player=%E5%91%89%20%EC%B2%AD"},
    {"a broken surrogate pair", "A\xED\xA0\x80", false, ""},
};

TEST(PlayerDictViewTest, TheGamesLink) {
    AppTestApplication();
    for (const DictLinkCase& c : kDictLinkCases) {
        SCOPED_TRACE(c.name);
        QString player = QString::fromUtf8(c.player);
        // Half a surrogate pair has no valid UTF-8 form, so fromUtf8 could not deliver it; the
        // string is put together from the UTF-16 unit instead. The row is found by its name, so
        // renaming it in the table means changing it here.
        if (std::string(c.name) == "a broken surrogate pair") player = QStringLiteral("A") + QChar(0xD800);
        // The link is checked twice: as the function returns it, and below as it sits in the text
        // of an entry with the same name.
        EXPECT_EQ(PlayerGamesLink(player, c.myGames), QString::fromUtf8(c.link));

        PlayerDictInfo info;
        info.setNameEnglish(player);
        info.setIsMyGames(c.myGames);
        info.setGames(QStringLiteral("3 (1+ 2-: 33%)"));
        StyledString text = PlayerDictView::styledStringOfInfo(info);
        const QString plain = text.plainText();
        // The link spans the label and its content, from the G of Games up to the line break at
        // end.
        const int start = int(plain.indexOf("Games: "));
        const int end = int(plain.indexOf('\n', start));
        for (int i = start; i < end; ++i) {
            const QTextCharFormat format = DictCharAt(text.attrString(), i);
            EXPECT_EQ(format.anchorHref(), QString::fromUtf8(c.link));
            EXPECT_EQ(format.isAnchor(), *c.link != 0);
            // Without a link the colour and underline are not checked; the empty address and the
            // missing anchor above are enough.
            if (*c.link == 0) continue;
            EXPECT_EQ(format.foreground().color(), QColor::fromRgbF(0, 0.039f, 0.5f, 1));
            EXPECT_FALSE(format.fontUnderline());
        }
        // Not the line break after it.
        EXPECT_FALSE(DictCharAt(text.attrString(), end).isAnchor());
    }
}

TEST(PlayerDictViewTest, TheViewNeverGrowsPastItsHeight) {
    AppTestApplication();
    PlayerDictViewController shortController;
    // The entry is set before view() is called, because the view takes its text when it is built.
    shortController.setPlayerDictInfo(DictFullEntry());
    auto* shortView = dynamic_cast<PlayerDictView*>(shortController.view());
    ASSERT_NE(shortView, nullptr);
    EXPECT_EQ(shortController.dictView(), shortView);
    EXPECT_EQ(shortView->width(), 320);
    EXPECT_EQ(shortView->maxHeight(), 500);
    // A short entry makes the view shrink to its text: less than the maximum of 500, but more than
    // 100, so that it has not collapsed.
    EXPECT_LT(shortView->height(), 500);
    EXPECT_GT(shortView->height(), 100);
    EXPECT_TRUE(shortView->labelView()->isReadOnly());
    EXPECT_EQ(shortView->labelView()->toPlainText(), PlayerDictView::styledStringOfInfo(DictFullEntry()).plainText());

    PlayerDictInfo longEntry = DictFullEntry();
    // Every five letters become a word of four and a blank, which gives 1200 words. The blanks let
    // the text wrap into far more lines than fit in 500.
    longEntry.setStory(QString(6000, QLatin1Char('w')).replace(QStringLiteral("wwwww"), QStringLiteral("word ")));
    PlayerDictViewController longController;
    longController.setPlayerDictInfo(longEntry);
    PlayerDictView* longView = dynamic_cast<PlayerDictView*>(longController.view());
    ASSERT_NE(longView, nullptr);
    // Shown, with its events processed, so that the layout is done before the height and the
    // scroll range are read.
    longView->show();
    QApplication::processEvents();
    EXPECT_EQ(longView->height(), 500);
    // A range above 0 means the text is longer than the view and can be scrolled to its end.
    EXPECT_GT(longView->labelView()->verticalScrollBar()->maximum(), 0);
    // Set after the view exists: the text stays as it was built.
    longController.setPlayerDictInfo(PlayerDictInfo());
    EXPECT_TRUE(longView->labelView()->toPlainText().contains("Go Seigen"));
}

TEST(PlayerDictViewTest, ClicksAreAlwaysHandled) {
    AppTestApplication();
    // Built without a controller and with an empty entry: the click handler gets its link as an
    // argument and needs no matching text in the view.
    PlayerDictView view(QRect(0, 0, 320, 500), PlayerDictInfo());
    // Not a URL, no scheme, a refused scheme, a link of the application without its
    // handler running: nothing opens, and the click counts as handled.
    for (const char* link : {"http://exa mple.com/%zz", "no scheme", "file:///etc/passwd", "kovaldi://games?player=X"}) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(view.textViewClickedOnLink(QString::fromUtf8(link)));
    }
}

}  // namespace
