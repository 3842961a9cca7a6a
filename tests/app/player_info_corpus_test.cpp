// The player-information popover over the real corpus opened as one collection and the
// shipped player dictionary: clicks on both names of a real game, the entry's fields in
// order, the games line against the players list, and the games link's filter.

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_popovers.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_link.h"
#include "app/player_dict_lookup.h"
#include "app/player_dict_view.h"
#include "app/player_dict_view_controller.h"
#include "app_test_fixture.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/collection/player_dictionary.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/settings/text_tables.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"

namespace {

// "This part of the application cannot be opened: its file is missing from the
// installation:", with the file's path.
constexpr int kMissingResourceMessage = 4963;

class PlayerInfoCorpusTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
        KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(CorpusPath("")));
        Settle();
        ASSERT_FALSE(controller().documents().isEmpty());
        m_document = controller().documents().last();
        m_view = m_document->gamesWithBoard();
        ASSERT_NE(m_view, nullptr);
        m_view->window()->resize(1200, 800);
        m_view->window()->show();
        m_view->layoutIfNeeded();
        // The message timer runs from here on, as in the application.
        delegate().applicationDidFinishLaunching();
        Settle();
    }
    GamesTab* Tab() const { return m_document->tab(); }
    // The games, wins, losses and rate cells of the name's row, found by its spelling.
    QString CellsOf(const QString& name) const {
        PlayerArray& players = Tab()->Group().players;
        for (int entry = 0; entry < players.Count(); ++entry) {
            String8 spelling;
            players.PlayerName(entry, spelling);
            if (QStringFromString8(spelling) != name) continue;
            QStringList cells;
            for (int column = PlayerArray::kColumnGames; column <= PlayerArray::kColumnWinRate; ++column) {
                String8 cell;
                players.CellText(entry, column, cell);
                cells << QStringFromString8(cell);
            }
            return cells[0] + " (" + cells[1] + "+ " + cells[2] + "-: " + cells[3] + "%)";
        }
        return QString();
    }
    static PlayerDictViewController* Shown() {
        return dynamic_cast<PlayerDictViewController*>(CgPopovers::popovers()->currentViewControllerInPopover());
    }
    void ClickName(CgPlayerLabel* label) {
        // A shown popover closes at a press in the window; start from none.
        CgPopovers::popovers()->dismissPopoverAnimated(false);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        Settle();
    }

    KovaldiDocument* m_document = nullptr;
    GamesAndBoardView* m_view = nullptr;
};

TEST_F(PlayerInfoCorpusTest, BothNamesOfARealGame) {
    GamesArray& games = Tab()->Games();
    Node* seigen = nullptr;
    for (int i = 0; i < games.Count() && seigen == nullptr; ++i) {
        String8 black, white;
        games.At(i)->Root()->GetText(kIdPB, black);
        games.At(i)->Root()->GetText(kIdPW, white);
        if (black == String8("Kitani Minoru") && white == String8("Go Seigen")) seigen = games.At(i)->Root();
    }
    ASSERT_NE(seigen, nullptr) << "cgoban/seigen-minoru.sgf is not in the collection";
    GoToNodeCmd show(Tab(), kWorksWithoutGame, seigen);
    UserInterface::Default()->Perform(&show);
    Settle();

    ClickName(m_view->playerView()->whitePlayerLabel());
    ASSERT_NE(Shown(), nullptr);
    PlayerDictView* view = Shown()->dictView();
    ASSERT_NE(view, nullptr);
    const QString cells = CellsOf(QStringLiteral("Go Seigen"));
    ASSERT_FALSE(cells.isEmpty());
    const QString expected = QStringLiteral(
                                 "\nGo Seigen\n(Wu Qingyuan, Go Sei-gen)\n呉清源    오청원    吴清源    吳清源    \n"
                                 "Games: ") +
                             cells +
                             QStringLiteral(
                                 "\nLife: 1914 ~ 2014\nOrigin: China\nStatus: Professional 9 dan\n"
                                 "Teacher: Segoe Kensaku\nCareer: Moved from China to Japan in 1928 and played there "
                                 "for the rest of his career.\n");
    EXPECT_EQ(view->labelView()->toPlainText(), expected);

    // The games line's link, clicked: the real handler takes it (without a library the
    // tab it names does not open: the message that the source tree's resources hold none
    // comes up and is answered) and the click does not follow it in the view.
    ExpectedMessage noLibrary(kMissingResourceMessage, QStringLiteral("kovaldi.index.kvd"));
    QTextDocument* text = view->labelView()->document();
    const int gamesLine = int(text->toPlainText().indexOf("Games: "));
    QTextCursor cursor(text);
    cursor.setPosition(gamesLine + 3);
    const QString link = cursor.charFormat().anchorHref();
    EXPECT_EQ(link, "kovaldi://games?player=Go%20Seigen");
    const QPoint at = view->labelView()->cursorRect(cursor).center();
    EXPECT_EQ(view->labelView()->anchorAt(at), link);
    QTest::mouseClick(view->labelView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    EXPECT_EQ(view->labelView()->source(), QUrl());
    EXPECT_TRUE(noLibrary.Wait());

    // What the handler does with the link in a tab: the list shows that player's games.
    KovaldiLink parsed;
    ASSERT_TRUE(ParseKovaldiLink(link.toStdString(), parsed));
    UserInterface::Default()->OpenGameReference(Tab(), parsed.host, parsed.query, parsed.fragment);
    ASSERT_GT(games.VisibleCount(), 0);
    EXPECT_EQ(QString::number(games.VisibleCount()), cells.section(' ', 0, 0));
    for (int i = 0; i < games.VisibleCount(); ++i) {
        String8 black, white;
        games.At(i)->Root()->GetText(kIdPB, black);
        games.At(i)->Root()->GetText(kIdPW, white);
        EXPECT_TRUE(black == String8("Go Seigen") || white == String8("Go Seigen"));
    }
    Tab()->SetFilterFromText(String8());

    // Black is not in the dictionary: an empty entry.
    ClickName(m_view->playerView()->blackPlayerLabel());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->info().nameEnglish().isEmpty());
    EXPECT_EQ(Shown()->dictView()->labelView()->toPlainText(), "\n\n");
}

TEST_F(PlayerInfoCorpusTest, EveryDictionaryPlayersGamesLine) {
    const PlayerDictionary* dictionary = GetPlayerDictionary();
    ASSERT_NE(dictionary, nullptr);
    PlayerArray& players = Tab()->Group().players;
    int known = 0;
    for (int entry = 0; entry < players.Count(); ++entry) {
        String8 name;
        players.PlayerName(entry, name);
        if (dictionary->Find(name, true) == nullptr) continue;
        ++known;
        SCOPED_TRACE(name.Text());
        const PlayerDictInfo info = PlayerDictInfoForName(name, dictionary, Tab());
        EXPECT_EQ(info.nameEnglish(), QStringFromString8(name));
        EXPECT_FALSE(info.nameKanji().isEmpty());
        EXPECT_EQ(info.games(), CellsOf(QStringFromString8(name)));
    }
    EXPECT_GE(known, 3);
}

}  // namespace
