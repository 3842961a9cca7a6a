// The game-information rows over every real record, three of them against stored images,
// and the matching statistics over a library made of the real records.

#include <gtest/gtest.h>

#include <QPainter>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../kit/golden_image.h"
#include "app/game_info_prop_view.h"
#include "app/game_info_view.h"
#include "app/kovaldi_document.h"
#include "app/matching_stats_view.h"
#include "app/zi_winning_stats.h"
#include "app_test_fixture.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/library_matcher.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"
#include "kit/nsui_label.h"
#include "kit/string_bridge.h"
#include "record/record_test_support.h"

namespace {

using GameInfoCorpusTest = AppTest;

// Ties the id a row reports through propID() to the letters the scan keys its values by. A place
// left out of the table below is never expected, so a row shown for it fails the comparison of the
// sets.
struct PlaceCode {
    int id;
    const char* code;
};
// The places of the rows and the SGF codes a file writes them with.
const PlaceCode kPlaceCodes[] = {
    {kIdPW, "PW"}, {kIdPB, "PB"}, {kIdEV, "EV"}, {kIdRO, "RO"}, {kIdPC, "PC"}, {kIdDT, "DT"}, {kIdGN, "GN"},
    {kIdRE, "RE"}, {kIdKM, "KM"}, {kIdHA, "HA"}, {kIdOH, "OH"}, {kIdRU, "RU"}, {kIdAU, "AU"}, {kIdGE, "GE"},
    {kIdDI, "DI"}, {kIdCO, "CO"}, {kIdT, "T"},   {kIdSO, "SO"}, {kIdAN, "AN"}, {kIdUS, "US"}, {kIdGC, "GC"},
    {kIdCP, "CP"},
};

// The root properties of each game of an SGF text, read by a scan of its own: code (its
// capital letters, as old files write "VieW" for VW) to value.
std::vector<std::map<std::string, std::string>> ScanRootProperties(const std::string& text) {
    std::vector<std::map<std::string, std::string>> games;
    // Counts the open parentheses. Only one that raises it from 0 to 1 can open a game; deeper
    // ones are variations and are passed over.
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
            ++i;
            if (depth != 1) continue;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            // A parenthesis with no node behind it gives no game, so nothing is pushed for it.
            if (i >= text.size() || text[i] != ';') continue;
            ++i;
            std::map<std::string, std::string> root;
            std::string ident;
            // The root node ends at the next node, at a variation or at the end of the game.
            // Values are consumed whole inside the loop, so these characters within a text do not
            // stop it.
            while (i < text.size() && text[i] != ';' && text[i] != '(' && text[i] != ')') {
                if (text[i] == '[') {
                    std::string value;
                    for (++i; i < text.size() && text[i] != ']'; ++i) {
                        // A backslash is dropped and the character after it taken as it is, so
                        // "a\]b" is read as "a]b" and does not end at the inner bracket.
                        if (text[i] == '\\' && i + 1 < text.size()) ++i;
                        value += text[i];
                    }
                    ++i;
                    // The first value stands. In AB[aa][bb] the identifier is still AB at the
                    // second bracket, and bb is read but not kept.
                    if (!ident.empty() && !root.count(ident)) root[ident] = value;
                    continue;
                }
                // Small letters fall through to the plain step forward, which is how "VieW"
                // gathers as VW.
                if (std::isupper(static_cast<unsigned char>(text[i]))) {
                    // A new identifier starts after a value; letters before "[" gather.
                    if (i > 0 && text[i - 1] == ']') ident.clear();
                    ident += text[i];
                } else if (std::isspace(static_cast<unsigned char>(text[i])) && i > 0 && text[i - 1] == ']') {
                    // Needed where a blank or line break parts two properties: in "PB[x]", a new
                    // line, "PW[y]", the P follows the break and not the bracket, and without this
                    // the second identifier would gather as PBPW.
                    ident.clear();
                }
                ++i;
            }
            // Pushed even when no property was found, so that the games stay in step with the
            // roots the reader returns.
            games.push_back(root);
            // The index stays on the character that ended the root, because the outer loop must
            // still count it if it is a parenthesis.
            continue;
        }
        if (c == ')') {
            --depth;
        } else if (c == '[') {
            // Values of later nodes are skipped whole. A comment such as "C[:)]" would otherwise
            // lower the depth, and the next variation would pass for a new game.
            for (++i; i < text.size() && text[i] != ']'; ++i) {
                if (text[i] == '\\') ++i;
            }
        }
        ++i;
    }
    return games;
}

// Whether the scanned value gives a row, as the rules of the places say.
bool ScannedRow(int id, const std::string& value) {
    if (value.empty()) return false;
    // Text that does not start with a number counts as 0 here too, so only a handicap such as "2"
    // gives a row.
    if (id == kIdHA) return std::atoi(value.c_str()) != 0;
    // A komi of 0 is no komi: the header has no text for it.
    if (id == kIdKM) return std::atof(value.c_str()) != 0;
    if (id == kIdRE) {
        // Wins by points or resignation and draws are shown by the players' marks, unless
        // their text says more (holds a blank).
        static const std::regex plain("([BW]\\+(R|Res|Resign|Jigo|[0-9]+(\\.[0-9]+)?)[?.]?|0|Draw|Jigo)", std::regex::icase);
        // "B+3.5" and "w+r" match and give no row; "W+Time" does not match and gives one.
        return !std::regex_match(value, plain) || value.find(' ') != std::string::npos;
    }
    return true;
}

TEST_F(GameInfoCorpusTest, RowsAreTheHeaderTheFileHolds) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    int games = 0, marks = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // The test holds these games, and each way out of the loop's body hands them to FreeGames.
        std::vector<Node*> roots = record_test::ReadFile(path);
        const auto scanned = ScanRootProperties(record_test::FileBytes(path));
        // A text the byte scan cannot read (UTF-16) is left to the reader's own tests.
        if (roots.empty() || scanned.empty()) {
            record_test::FreeGames(roots);
            continue;
        }
        // Games are paired by index below, so differing counts would compare one game with
        // another's header. The file is reported as a failure and the run goes on with the next.
        if (roots.size() != scanned.size()) {
            record_test::FreeGames(roots);
            ADD_FAILURE() << roots.size() << " games read, " << scanned.size() << " scanned";
            continue;
        }
        for (size_t g = 0; g < roots.size(); ++g) {
            Node* root = roots[g];
            std::vector<int> expected;
            for (const PlaceCode& place : kPlaceCodes) {
                auto it = scanned[g].find(place.code);
                if (it != scanned[g].end() && ScannedRow(place.id, it->second)) expected.push_back(place.id);
            }
            GameInfoView view(QRect(0, 0, 320, 1000), root, 0);
            std::vector<int> shown;
            for (GameInfoPropView* row : view.rows()) shown.push_back(row->propID());
            // Same set, and the view's order is the order of the places.
            EXPECT_EQ(std::multiset<int>(shown.begin(), shown.end()),
                      std::multiset<int>(expected.begin(), expected.end()));
            // The shown ids sorted into the order of kPlaces, for comparison with the order the
            // view gave.
            std::vector<int> inPlaces;
            for (int place : GameInfoView::kPlaces) {
                if (std::find(shown.begin(), shown.end(), place) != shown.end()) inPlaces.push_back(place);
            }
            EXPECT_EQ(shown, inPlaces);
            // The result marks as the root's winner says.
            double score = 0;
            bool resigned = false;
            // Gives 1 for Black, 2 for White, and fills in the margin and whether it was a
            // resignation. A player who did not win must have an empty mark.
            const int winner = root->AsRoot()->Winner(score, resigned);
            for (GameInfoPropView* row : view.rows()) {
                if (row->propID() != kIdPB && row->propID() != kIdPW) continue;
                const int colour = row->propID() == kIdPB ? 1 : 2;
                if (winner != colour) {
                    EXPECT_TRUE(row->label()->text().isEmpty());
                    continue;
                }
                ++marks;
                if (resigned) {
                    EXPECT_EQ(row->label()->text(), QString::fromUtf8("\xE2\x9C\x93"));
                } else if (score != 0) {
                    String8 fraction;
                    fraction.AppendFraction(score);
                    EXPECT_EQ(row->label()->text(), QStringFromString8(fraction));
                } else {
                    // A win with neither a resignation nor a margin only has to show some mark;
                    // which one is not checked.
                    EXPECT_FALSE(row->label()->text().isEmpty());
                }
            }
            ++games;
        }
        record_test::FreeGames(roots);
    }
    // Without these floors a corpus that yielded no games or no winners would pass with nothing
    // compared.
    EXPECT_GT(games, 100);
    EXPECT_GT(marks, 100);
}

QImage RenderGameInfo(GameInfoView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Without the flag for the window background the white fill stays wherever the children paint
    // nothing.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST_F(GameInfoCorpusTest, ThreeRealGamesLookAsStored) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    // Set before the views are made, so that the pictures do not hang on whatever the settings
    // hold.
    SetIntOption(kOptStoneQuality, 1);
    SetIntOption(kOptBlackWhiteDiagrams, 0);
    struct Case {
        const char* file;
        const char* golden;
        // The row the case is there for. It is looked for apart from the picture, so its absence
        // is reported by itself.
        int mustShow;
    };
    const Case cases[] = {
        {"cgoban/seigen-minoru.sgf", "game_info_name_and_event", kIdEV},
        {"goban/Hon-88-5.mgt", "game_info_resignation", kIdPB},
        {"goban/M-70-6.sgf", "game_info_handicap", kIdHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<Node*> roots = record_test::ReadFile(CorpusPath(c.file));
        ASSERT_FALSE(roots.empty());
        // No record of the corpus has a handicap: one of them gets two stones.
        if (c.mustShow == kIdHA) roots.front()->SetPropFromText(kIdHA, 19, String8("2"));
        {
            // The view is made on the root, so it lives in a block of its own and is gone before
            // the games are freed.
            GameInfoView view(QRect(0, 0, 320, 1000), roots.front(), 0);
            bool found = false;
            for (GameInfoPropView* row : view.rows()) found = found || row->propID() == c.mustShow;
            EXPECT_TRUE(found);
            EXPECT_TRUE(MatchesGolden(RenderGameInfo(view), c.golden));
        }
        record_test::FreeGames(roots);
    }
}

// The library the matcher searches: real games of the full board.
class CorpusLibrary : public FusekiLibrarySource {
public:
    // The test fills the games before it hands the library over, so there is nothing left to load.
    bool PrepareLibrary() override { return true; }
    const GamesArray* LibraryGames() override { return &games; }
    GameGroup* MatchingGroup() override { return nullptr; }
    GamesArray games{true};
};

TEST_F(GameInfoCorpusTest, MatchingStatisticsShowTheMatchersAnswers) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    CorpusLibrary library;
    std::vector<std::string> sources;
    for (const std::string& path : files) {
        std::vector<Node*> roots = record_test::ReadFile(path);
        bool kept = false;
        for (Node* root : roots) {
            // Only games on nineteen lines with at least one node after the root go into the
            // library; the others are freed at once, one by one.
            if (root->GetInt(kIdSZ) == 19 && root->FirstSon() != nullptr) {
                library.games.Append(root);
                kept = true;
            } else {
                std::vector<Node*> one{root};
                record_test::FreeGames(one);
            }
        }
        // Only files with a single game are opened later, so the game the document shows is one
        // the library holds too.
        if (kept && roots.size() == 1) sources.push_back(path);
    }
    ASSERT_GT(library.games.Count(), 50);
    // The source is a local of this test, so it is taken back at the end, before the library goes
    // out of scope.
    SetFusekiLibrarySource(&library);
    SetIntOption(kOptLibShowGoodBad, 0);

    MatchingStatsView view(QRect(0, 0, 300, 40));
    view.resize(300, 40);
    int checked = 0, withPie = 0, partial = 0;
    // Spreads twenty checks over the files: 130 sources give a step of 6, so 0, 6, 12 and on to
    // 114. With fewer than twenty the division gives 0, and the step is held at 1 so that the same
    // record is not checked again and again.
    for (size_t k = 0; k < sources.size() && checked < 20; k += std::max<size_t>(1, sources.size() / 20)) {
        SCOPED_TRACE(sources[k]);
        KovaldiDocument* document = Open(sources[k]);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* node = tab->Record().CurrentNode()->Root();
        // Goes one to six nodes down the main line, by the index, and stops early where the game
        // ends. Index 8 goes three nodes deep.
        for (int move = 0; move < 1 + int(k % 6) && node->FirstSon() != nullptr; ++move) node = node->FirstSon();
        tab->Record().SelectNode(node, true, -1);
        // Every other search ends at a low match limit, as a large library's does at 30,000.
        SetLibraryMatchLimit(checked % 2 == 1 ? 20 : 0);
        FusekiAnnotator annotator(0);
        ViewData annotated(19);
        // Runs the search whose answers the labels are held against. The board must already stand
        // at the node, hence the selection before it.
        annotator.AnnotatePosition(tab->Board(), node, &annotated);
        const LibraryMatcher& matcher = annotator.Matcher();

        tab->SetContestMode(6, true);
        tab->SetMatch(3);
        view.setGamesTab(tab);
        view.refreshStatsView();
        // A search that ended early shows its count with a plus, so 20 matches read "20+".
        QString count = QString::number(matcher.matchCount);
        if (matcher.partial) count += QLatin1Char('+');
        EXPECT_EQ(view.countLabel()->text(), count + QStringLiteral(" \u3009"));
        // The counts of the first three ranked points. Entries of 0 are passed over, and places
        // left unfilled stay 0: ranked points 0, 72, 60 give the counts of 72 and 60, then 0.
        int ranked[3] = {0, 0, 0};
        for (int i = 0, r = 0; i < matcher.rankedPoints.Count() && r < 3; ++i) {
            const int point = int(matcher.rankedPoints.GetAt(i));
            if (point != 0) ranked[r++] = matcher.moveCounts[point];
        }
        // The expected text comes from the view's own formatter, so this checks the numbers passed
        // to it and not the wording.
        EXPECT_EQ(view.movesLabel()->text(), MatchingStatsView::movesText(matcher.matchCount, ranked[0], ranked[1],
                                                                          ranked[2], LibraryOtherMoveCount(),
                                                                          matcher.partial));
        // The shares of a search that ended early say so.
        if (matcher.partial) {
            EXPECT_TRUE(view.movesLabel()->text().contains(QChar(0x2248))) << view.movesLabel()->text().toStdString();
            ++partial;
        }
        // The pie's black pixels are the black share of the wins.
        int black = 0, white = 0;
        LibraryWinPercentages(black, white);
        // The pie where the view puts it, at its size there.
        ZIvWinningStats* pie = view.winningStats();
        const int side = pie->width();
        ASSERT_GT(side, 10);
        QImage image(pie->size(), QImage::Format_ARGB32_Premultiplied);
        // Starts transparent, so that a pixel the pie leaves unpainted fails the opacity test
        // below and is not taken for black.
        image.fill(Qt::transparent);
        pie->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image = image.convertToFormat(QImage::Format_ARGB32);
        int dark = 0, disc = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Measures from the pixel's centre and leaves out the outer 2.5 pixels, where the
                // edge blends. At a side of 30 the pixels within 12.5 of the middle count.
                if (std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) > side / 2.0 - 2.5) continue;
                ++disc;
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) > 200 && qRed(p) < 128) ++dark;
            }
        }
        if (black > 0 && white > 0) {
            // With Black at 60 percent, between 0.52 and 0.68 of the disc must be dark.
            EXPECT_NEAR(double(dark) / disc, black / 100.0, 0.08);
            ++withPie;
        } else if (black > 0) {
            EXPECT_EQ(dark, disc);
        } else {
            // Reached when White has all the wins and also when there are none.
            EXPECT_EQ(dark, 0);
        }
        // The view lets go of the tab before the document's window closes, as it is used again
        // with the next document.
        view.setGamesTab(nullptr);
        tab->SetContestMode(0, true);
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
        ++checked;
    }
    SetFusekiLibrarySource(nullptr);
    // The limit is not tied to this test's objects, so it is put back to 0 for whatever runs next.
    SetLibraryMatchLimit(0);
    // Fails when the corpus has fewer than twenty usable files. The floors after it make sure that
    // divided pies and searches cut short were both really met.
    EXPECT_EQ(checked, 20);
    EXPECT_GT(withPie, 3);
    EXPECT_GE(partial, 3);
}

}  // namespace
