// The games search bar in a real collection window: typing filters at once, the readout
// follows the list, links and refused texts wait for the end of editing, and the recent
// searches are kept as data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <string>

#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/main_view_layout.h"
#include "app/mg_board_view.h"
#include "app/recent_searches.h"
#include "app_test_fixture.h"
#include "core/collection/filter_text_parser.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace {

// Counts the re-filterings of a games list: each one tells its observers the count once.
class SearchBarCountWatcher : public GamesArrayObserver {
public:
    using GamesArrayObserver::GamesArrayObserver;
    // Tests set this back to zero before a step and then compare it, so it holds only the notices
    // since the last reset.
    int counts = 0;
    void GameChanged(int) override {}
    void RangeChanged(int, int) override {}
    // Only this notice is counted. The other overrides have empty bodies, so a node or game change
    // does not disturb the number.
    void CountChanged(int) override { ++counts; }
    void CurrentGameChanged(int) override {}
    bool IsGameSelected(int) override { return false; }
    void NodeAdded(Node*, bool) override {}
    void GameAdded(bool, Node*) override {}
    void GameEditing(Node*, bool) override {}
    void GameRemoving(Node*, int) override {}
    void GamesRemoved() override {}
    void GameInfoChanged(Node*) override {}
    void NodeInserted(Node*) override {}
    void CurrentNodeChanged(Node*) override {}
};

// 250 games on nine lines, twelve of them with Black named "Tokyo Taro".
std::string TwoHundredFiftyGames() {
    std::string sgf;
    for (int i = 0; i < 250; ++i) {
        // Picks games 3, 23, 43 and so on up to 223, which makes twelve. Without the bound of 240,
        // game 243 would be a thirteenth and the expected counts of 12 would fail.
        const bool taro = i % 20 == 3 && i < 240;
        // The number in GN, PB and PW makes each game findable by itself: "White 137" occurs in
        // one game only.
        sgf += "(;GM[1]FF[4]SZ[9]GN[g" + std::to_string(i) + "]PB[" + (taro ? "Tokyo Taro" : "Black " + std::to_string(i)) +
               "]PW[White " + std::to_string(i) + "];B[ee])\n";
    }
    return sgf;
}

// Each test writes its records to the folder first and opens the collection afterwards, as the
// window shows what the folder holds at opening. GoogleTest makes a new fixture object for each
// test, so no test sees another's files.
class GamesSearchBarTest : public AppTest {
protected:
    // A collection window over the folder, shown and in front.
    KovaldiDocument* OpenCollection() {
        KovaldiDocument* document = KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(folder.Path()));
        // A fatal assertion can't be used in a function that returns a value, so the null goes
        // back and the test's own ASSERT_NE stops it.
        if (document == nullptr) return nullptr;
        document->documentWindow()->resize(1200, 800);
        document->documentWindow()->show();
        // Qt gives the keyboard focus only within the active window, and the tests depend on the
        // search field gaining and losing it.
        QApplication::setActiveWindow(document->documentWindow());
        Settle();
        return document;
    }
    static GamesSearchBar* Bar(KovaldiDocument* document) { return document->gamesWithBoard()->searchBar(); }
    // Types as a user would, one key event per character. Selecting all first makes the first key
    // replace the old text instead of adding to it. Return is not pressed, so editing is still
    // going on when this returns.
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) {
            // An empty text has no keys to send and would leave the old text standing, so
            // Backspace deletes the selection instead.
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, text);
        }
    }
    TempFolder folder;
};

TEST_F(GamesSearchBarTest, TypingFiltersAtEveryKeyAndOnceMoreAtTheEnd) {
    folder.Write("many.sgf", TwoHundredFiftyGames());
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_EQ(tab->Games().Count(), 250);
    GamesSearchBar* bar = Bar(document);
    EXPECT_FALSE(bar->searchField()->isClearButtonEnabled()) << "made with the first text";
    EXPECT_EQ(document->gamesWithBoard()->viewOfPane(kPaneSearch), bar->searchField());
    // The bar answers only for panes it holds itself; asked for the games list, it gives null.
    EXPECT_EQ(bar->viewOfPane(kPaneGames), nullptr);
    EXPECT_EQ(bar->textField()->numTotal(), 250);
    EXPECT_EQ(bar->textField()->numAccepted(), 250);

    // What one run of the quick filter tells the list's observers.
    SearchBarCountWatcher watcher(&tab->Games());
    QuickFilterCmd once(tab, kWorksWithoutGame | kUpdatesGamesList, String8("Taro"));
    tab->Interface()->Perform(&once);
    // One run may send more than one count notice, so the number measured here serves as the unit
    // for the checks below.
    const int perRun = watcher.counts;
    // With zero as the unit, the multiples below would hold even if typing filtered nothing.
    ASSERT_GT(perRun, 0);
    // Puts all the games back, so that typing starts from an unfiltered list. The notices this
    // causes are dropped by the reset that follows.
    ClearGameFilterCmd clear(tab, kWorksWithoutGame | kUpdatesGamesList);
    tab->Interface()->Perform(&clear);

    watcher.counts = 0;
    Type(bar->searchField(), QStringLiteral("Tar"));
    EXPECT_TRUE(bar->searchField()->isClearButtonEnabled());
    // "Tar" is three keys, so three runs; selecting all in the empty field before them must not
    // add one.
    EXPECT_EQ(watcher.counts, 3 * perRun) << "one run per key";
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    EXPECT_EQ(watcher.counts, 4 * perRun) << "and one at the end of editing";
    // "Tar" is enough to find the twelve games of Tokyo Taro, as no other name in the records
    // contains it.
    EXPECT_EQ(bar->textField()->numAccepted(), 12);
    EXPECT_EQ(bar->textField()->numTotal(), 250);
    EXPECT_EQ(tab->Games().VisibleCount(), 12);

    // Deleting the text switches the filter off.
    Type(bar->searchField(), QString());
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(bar->textField()->numAccepted(), 250);
}

TEST_F(GamesSearchBarTest, WhileEditingAListChangeMovesTheCountsNotTheText) {
    folder.Write("many.sgf", TwoHundredFiftyGames());
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    GamesSearchBar* bar = Bar(document);
    Type(bar->searchField(), QStringLiteral("Taro"));
    // No Return has been pressed and the field still has the focus, which is the state the next
    // step needs.
    ASSERT_EQ(bar->textField()->numAccepted(), 12);

    // The filter goes by a command from elsewhere while the user is still typing.
    ClearGameFilterCmd clear(tab, kWorksWithoutGame | kUpdatesGamesList);
    tab->Interface()->Perform(&clear);
    EXPECT_EQ(bar->textField()->numAccepted(), 250) << "the counts follow";
    EXPECT_EQ(bar->searchField()->text(), QStringLiteral("Taro")) << "the typed text stays";

    // Once the field has lost the focus, the next update shows the filter's own text.
    document->gamesWithBoard()->boardView()->setFocus();
    Settle();
    QuickFilterCmd other(tab, kWorksWithoutGame | kUpdatesGamesList, String8("White 137"));
    tab->Interface()->Perform(&other);
    String8 readout;
    tab->ActiveFilter().ReadoutText(readout);
    // An empty readout would let the comparison below pass with an empty field, proving nothing.
    ASSERT_FALSE(readout.IsEmpty());
    EXPECT_EQ(bar->searchField()->text(), QStringFromString8(readout));
}

TEST_F(GamesSearchBarTest, ARefusedTextSaysSoOnceWhenEditingEnds) {
    folder.Write("many.sgf", TwoHundredFiftyGames());
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    GamesSearchBar* bar = Bar(document);
    TakeExpectedAlerts({});
    // "date ?" names a keyword without an operator the filter knows.
    Type(bar->searchField(), QStringLiteral("date ? 1990"));
    TakeExpectedAlerts({});  // nothing while typing
    // Set up before Return is pressed, so that it is already waiting when the message comes.
    ExpectedMessage refused(kFilterTextUnknownOperator, QString());
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    EXPECT_TRUE(refused.Wait());
    EXPECT_EQ(refused.Answered(), 1);
    EXPECT_FALSE(refused.Text().startsWith(QStringLiteral("TODO")));
}

TEST_F(GamesSearchBarTest, RecentSearchesAreKeptNewestFirstAsCleanData) {
    folder.Write("many.sgf", TwoHundredFiftyGames());
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    GamesSearchBar* bar = Bar(document);
    bar->createSearchMenu();
    // Builds the menu anew on each call, since searches may have been recorded since the last
    // time, and leaves out separators, which are no entries.
    auto titles = [bar] {
        bar->createSearchMenu();
        QStringList list;
        for (QAction* action : bar->searchMenu()->actions()) {
            if (!action->isSeparator()) list.append(action->text());
        }
        return list;
    };
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Filter Games..."), QStringLiteral("No recent searches"),
                                     QStringLiteral("Clear")}));

    Type(bar->searchField(), QStringLiteral("Taro"));
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    Type(bar->searchField(), QStringLiteral("White 137"));
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    Type(bar->searchField(), QStringLiteral("Taro"));
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    // Three searches were finished but two are kept, as the second "Taro" replaces the first.
    // Beginnings such as "T" and "Ta" are missing because typing alone records nothing.
    EXPECT_EQ(LoadRecentSearches(), QStringList({QStringLiteral("Taro"), QStringLiteral("White 137")}))
        << "newest first, a repeat moved up";
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Filter Games..."), QStringLiteral("Recent Searches"),
                                     QStringLiteral("Taro"), QStringLiteral("White 137"), QStringLiteral("Clear")}));

    // Choosing a recent search filters with it.
    for (QAction* action : bar->searchMenu()->actions()) {
        if (action->text() == QStringLiteral("White 137")) action->trigger();
    }
    EXPECT_EQ(bar->searchField()->text(), QStringLiteral("White 137"));
    EXPECT_EQ(document->tab()->Games().VisibleCount(), 1);

    // A recent search is data: "&" shows as typed and is searched as typed.
    bar->controlTextDidEndEditing(QStringLiteral("Taro & g3"));
    bar->createSearchMenu();
    QAction* anded = nullptr;
    for (QAction* action : bar->searchMenu()->actions()) {
        // Found by its tag, not its title, because the title is written differently from the
        // search. The list is newest first, so the first tagged item is the one just recorded.
        if (action->data().toInt() == GamesSearchBar::kRecentsTag && anded == nullptr) anded = action;
    }
    ASSERT_NE(anded, nullptr);
    // In a Qt menu a single "&" marks the next character as a shortcut and "&&" shows one "&". The
    // doubling belongs to the title alone; the field below gets the single one.
    EXPECT_EQ(anded->text(), QStringLiteral("Taro && g3")) << "no mnemonic";
    anded->trigger();
    EXPECT_EQ(bar->searchField()->text(), QStringLiteral("Taro & g3"));
    // Both parts must match. Of the twelve Taro games only g3 contains "g3": g23 and g43 do not,
    // and g30 to g39 have other players.
    EXPECT_EQ(document->tab()->Games().VisibleCount(), 1) << "game 3 is Tokyo Taro's";

    // Twenty kept; the twenty-first drops the oldest.
    ClearRecentSearches();
    // Ends editing directly with s1 to s21, without keys. The limit is 20, so s1 falls out and s2
    // is the oldest left.
    for (int i = 1; i <= 21; ++i) bar->controlTextDidEndEditing(QStringLiteral("s%1").arg(i));
    const QStringList kept = LoadRecentSearches();
    ASSERT_EQ(kept.size(), kMaxRecentSearches);
    EXPECT_EQ(kept.first(), QStringLiteral("s21"));
    EXPECT_EQ(kept.last(), QStringLiteral("s2"));

    // Stored text is data: no control characters, at most 1,024 bytes, whole characters.
    struct Row {
        const char* name;
        QString typed;
        // Empty means that nothing at all is stored, not that an empty entry is.
        QString kept;
    };
    // The limit counts UTF-8 bytes. The character U+56F2 takes three, so 341 of them make 1,023
    // bytes and one more would make 1,026; the cut falls before it, not inside it.
    const Row rows[] = {
        {"line breaks and tabs dropped", QStringLiteral("a\nb\tc\rd"), QStringLiteral("abcd")},
        {"long ASCII cut", QString(2000, QLatin1Char('x')), QString(1024, QLatin1Char('x'))},
        {"three-byte characters kept whole", QString(400, QChar(0x56F2)), QString(341, QChar(0x56F2))},
        {"only controls records nothing", QStringLiteral("\x01\x02"), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row with an empty list, so the size checked below is that row's alone.
        ClearRecentSearches();
        RecordRecentSearch(row.typed);
        const QStringList stored = LoadRecentSearches();
        if (row.kept.isEmpty()) {
            EXPECT_TRUE(stored.isEmpty());
        } else {
            ASSERT_EQ(stored.size(), 1);
            EXPECT_EQ(stored.first(), row.kept);
            EXPECT_LE(stored.first().toUtf8().size(), kMaxRecentSearchBytes);
        }
    }

    // Clear empties them for every window.
    RecordRecentSearch(QStringLiteral("Taro"));
    // The last row above stored nothing, so "Taro" was recorded to give Clear something to remove.
    bar->createSearchMenu();
    for (QAction* action : bar->searchMenu()->actions()) {
        if (action->data().toInt() == GamesSearchBar::kClearTag) action->trigger();
    }
    EXPECT_TRUE(LoadRecentSearches().isEmpty());
}

TEST_F(GamesSearchBarTest, TheMenusFirstItemSaysItIsNotAvailable) {
    folder.Write("many.sgf", TwoHundredFiftyGames());
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    GamesSearchBar* bar = Bar(document);
    TakeExpectedAlerts({});
    bar->createSearchMenu();
    bar->searchMenu()->actions().first()->trigger();
    bar->createSearchMenu();
    bar->searchMenu()->actions().first()->trigger();
    // An equal alert already queued is dropped: one message.
    const std::vector<PendingAlert> taken = TakeExpectedAlerts({607});
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, kAlertError);
}

TEST_F(GamesSearchBarTest, AFolderWithoutRecordsOpensADirtyCollectionShowingANewGame) {
    UntimedNewGames();
    folder.Write("notes.txt", "no games here");
    // The check compares with the count before opening, so it holds whatever documents are already
    // open.
    const int before = controller().documents().size();
    KovaldiDocument* document = OpenCollection();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(controller().documents().size(), before + 1);
    // The collection counts as edited from the start, though the user has changed nothing.
    EXPECT_TRUE(document->isDocumentEdited());
    GamesTab* tab = document->tab();
    EXPECT_EQ(tab->Games().Count(), 1) << "the new game";
    EXPECT_NE(tab->Record().CurrentNode(), nullptr);
    EXPECT_EQ(Bar(document)->textField()->numTotal(), 1);
    // A cancelled panel opens nothing.
    EXPECT_EQ(KovaldiAppCommands::OpenFolderPanelEnded(QString()), nullptr);
    // The null path stands for the cancelled panel: it gives no document and leaves the number of
    // open ones as it was.
    EXPECT_EQ(controller().documents().size(), before + 1);
}

}  // namespace
