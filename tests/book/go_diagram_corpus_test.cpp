// Diagrams of real games (scripts/fetch-sgf-corpus) checked against real components:
// the "n at m" captions that sgf2dg prints for the same game, every game cut into
// figures of 50 moves, GNU Go replaying each figure's SGF record, and the figures' SVG
// drawings read by xmllint, rendered by rsvg-convert and by QSvgRenderer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/go_diagram_fixture.h"
#include "core/record/diagram_nodes.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace {

using Book::GoDiagram;
using diagram_test::Text;

// The engine is started from this fixed path, so the replay test needs GNU Go installed there.
const char* const kGnuGo = "/usr/games/gnugo";
// Paths relative to the corpus folder. Both games must contain figure nodes, and the first one
// also supplies the figure compared with the stored picture.
const char* const kFigureGames[] = {"kigo/Honinbo-51-5.sgf", "kigo/Mehin-21-2.sgf"};

// Returns an empty path when the variable isn't set, so that Load can report it instead of
// building a string from a null pointer.
std::string CorpusPath(const std::string& name) {
    const char* folder = std::getenv("KV_SGF_CORPUS");
    return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
}

// CaptionParts looks for English words, so the captions have to be made in English.
LanguageSet English() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

// Every node of the game holding FG, in tree order.
std::vector<Node*> FigureNodes(Node* root) {
    // The walk covers the whole tree, so figures inside variations are included; a test that wants
    // only the main line has to filter them.
    std::vector<Node*> figures;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        if (node->HasProperty(kIdFG)) figures.push_back(node);
    }
    return figures;
}

// Each described move number of a caption line with the rest of its part: " at 8",
// ": tenuki", or "retakes ko" for the numbers of a ko list.
std::map<int, std::string> CaptionParts(const std::string& line) {
    // Splits at "; " and maps each number to the text after its number list. "12, 14 at 8; 31:
    // tenuki" gives 12 and 14 the value " at 8" and 31 the value ": tenuki".
    std::map<int, std::string> parts;
    for (size_t at = 0; at < line.size();) {
        size_t end = line.find("; ", at);
        if (end == std::string::npos) end = line.size();
        const std::string part = line.substr(at, end - at);
        // Steps over the two characters of the separator. After the last part this lands beyond
        // the end of the line, which ends the loop.
        at = end + 2;
        if (part.rfind("retakes ko: ", 0) == 0) {
            // 12 is the length of "retakes ko: ", where the words come before the numbers. A
            // single retake, "12: retakes ko", goes through the general branch below and keeps its
            // colon.
            std::istringstream in(part.substr(12));
            for (std::string n; std::getline(in, n, ',');) parts[std::stoi(n)] = "retakes ko";
            continue;
        }
        // A line without move numbers is the diagram's own caption.
        if (part.empty() || !IsDigitChar(part[0])) continue;
        // A search that finds nothing gives the largest value, so the minimum picks whichever
        // separator is present.
        size_t stop = std::min(part.find(" at "), part.find(':'));
        std::istringstream in(part.substr(0, stop));
        // The clamp matters when neither separator is found: substr throws for a start beyond the
        // end, while a start equal to the size gives an empty text. The space before the second
        // and later numbers is skipped by stoi.
        for (std::string n; std::getline(in, n, ',');) parts[std::stoi(n)] = part.substr(std::min(stop, part.size()));
    }
    return parts;
}

// The last line of the description when it is a caption line (the English caption
// comes first).
std::string CaptionLine(const GoDiagram& dia) {
    // Reads the stored field, so GetDescription or FillViewData must have run before; otherwise
    // the text is still the one from construction. A description of one line is returned whole, be
    // it a caption line or not.
    const std::string text = Text(dia.description);
    const size_t lf = text.rfind('\n');
    return lf == std::string::npos ? text : text.substr(lf + 1);
}

class GoDiagramCorpus : public DiagramTest {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object per process, so an existing one is kept.
        if (QGuiApplication::instance() == nullptr) {
            // These are static because QGuiApplication refers to argc and argv for as long as it
            // lives, which here is until the process ends.
            static int argc = 1;
            static char name[] = "go_diagram_corpus_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }

    // The roots are also added to the fixture's list of games, so callers don't free them. The
    // test over the whole corpus reads its files directly and frees them itself.
    std::vector<Node*> Load(const std::string& name) {
        const std::string path = CorpusPath(name);
        EXPECT_FALSE(path.empty()) << "KV_SGF_CORPUS is not set";
        std::vector<Node*> read = record_test::ReadFile(path);
        games.insert(games.end(), read.begin(), read.end());
        return read;
    }

    // The "n at m" pairs sgf2dg prints in the diagrams of the main line.
    std::vector<std::pair<int, int>> Sgf2dgPairs(const std::string& name) {
        const std::string out = folder.File("dg");
        const std::string command = "sgf2dg -converter ASCII '" + CorpusPath(name) + "' -o '" + out + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out + ".ascii");
        std::vector<std::pair<int, int>> pairs;
        // Follows the latest header: "Diagram" switches collecting on and "Variation" switches it
        // off, so that numbers of side lines aren't mixed with those of the game.
        bool mainLine = false;
        static const std::regex header(R"(^(Diagram|Variation) )");
        // A trailing comma is accepted because several captions can follow each other in a list.
        static const std::regex caption(R"(^([0-9, ]+) at ([0-9]+),?\s*$)");
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, header)) {
                mainLine = match[1] == "Diagram";
                continue;
            }
            if (!mainLine || !std::regex_match(line, match, caption)) continue;
            std::istringstream numbers(match[1].str());
            for (std::string n; std::getline(numbers, n, ',');) pairs.emplace_back(std::stoi(n), std::stoi(match[2]));
        }
        return pairs;
    }

    // The fixture is made anew for each test, so each has its own folder. Within a test the same
    // file names are written again for every figure.
    TempFolder folder;
};

TEST_F(GoDiagramCorpus, FigureNodesAndTheCaptionsOfSgf2dg) {
    // The three totals are checked at the end, so the test can't pass merely because no figures or
    // pairs were found.
    int figures = 0, compared = 0, sameWords = 0;
    for (const char* name : kFigureGames) {
        SCOPED_TRACE(name);
        std::vector<Node*> read = Load(name);
        ASSERT_EQ(read.size(), 1u);
        const auto pairs = Sgf2dgPairs(name);
        for (Node* figure : FigureNodes(read[0])) {
            GoDiagram dia;
            dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
            // Must come before CaptionLine, which reads the description this call stores.
            const String8 description = dia.GetDescription(English());
            ++figures;
            int first = 0, last = 0;
            ASSERT_TRUE(FigureMoveRange(figure, first, last));
            EXPECT_EQ(dia.firstMoveNumber, first) << Text(figure->FigureName());
            // The range includes both ends: a figure starting at 51 with 50 moves ends at 100.
            EXPECT_EQ(dia.firstMoveNumber + dia.moves.Count() - 1, last) << Text(figure->FigureName());
            // The number range is checked for figures in variations too, but the sgf2dg pairs
            // cover only the main line.
            if (!figure->IsOnMainLine()) continue;
            // Our caption describes n; where it names the point by an earlier move, that
            // move is m. Ko retakes, fills and connections have words of their own.
            const std::map<int, std::string> parts = CaptionParts(CaptionLine(dia));
            for (const auto& [n, m] : pairs) {
                // Both moves have to lie in this figure. If m was played in an earlier one, its
                // stone belongs to the setup here and has no number to refer to.
                if (n < first || n > last || m < first || m > last) continue;
                ++compared;
                const auto part = parts.find(n);
                // Stops the test when the number is missing, since the lines below read through
                // the iterator.
                ASSERT_NE(part, parts.end()) << n << " at " << m << " in " << Text(description);
                if (part->second.rfind(" at ", 0) == 0) {
                    EXPECT_EQ(part->second, " at " + std::to_string(m)) << Text(description);
                    ++sameWords;
                }
            }
        }
    }
    EXPECT_GE(figures, 10);
    EXPECT_GE(compared, 5);
    EXPECT_GE(sameWords, 2);
}

TEST_F(GoDiagramCorpus, EveryGameInFiguresOfFiftyMoves) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 100u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int figures = 0, described = 0;
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* root : read) {
            std::vector<Node*> line;
            // Follows first sons only, which is the main line. Passes are left out, so the figures
            // are cut by board moves and the count checked below doesn't include them.
            for (Node* node = root; node != nullptr; node = node->FirstSon()) {
                if (node->HasMove() && node->MovePoint() != kPass) line.push_back(node);
            }
            // A line of 120 moves gives the index ranges 0-49, 50-99 and 100-119; the last figure
            // may be shorter.
            for (size_t start = 0; start < line.size(); start += 50) {
                SCOPED_TRACE(path + " from move " + std::to_string(start + 1));
                const size_t end = std::min(line.size(), start + 50) - 1;
                GoDiagram dia;
                dia.SetFromNodes(line[start], line[end]);
                ASSERT_EQ(size_t(dia.moves.Count()), end - start + 1);
                ViewData view(dia.boardSize);
                dia.FillViewData(view, English(), -1, nullptr);
                ++figures;
                // Counts how often each number is shown, on a point or in the caption. Every move
                // on the board must come to exactly one.
                std::map<int, int> seen;
                const int size = dia.BoardSizeForPlay();
                for (Point p = 1; p <= LastPoint(size); ++p) {
                    // The labels have to be numbers here, as stoi throws on other text.
                    if (IsOnBoard(p, size) && !view.Label(p).IsEmpty()) ++seen[std::stoi(Text(view.Label(p)))];
                }
                const std::string caption = CaptionLine(dia);
                for (const auto& part : CaptionParts(caption)) {
                    ++seen[part.first];
                    ++described;
                }
                int index = 0;
                for (int64_t move : dia.moves) {
                    // The index advances before the check for off-board moves, so a skipped move
                    // still uses its number.
                    const int n = dia.firstMoveNumber + index++;
                    if (!IsOnBoard(MovePoint(int(move)), size)) continue;
                    // 0 means the move was lost, 2 that it stands on the board and is described as
                    // well.
                    EXPECT_EQ(seen[n], 1) << "move " << n << ": " << caption;
                }
            }
        }
        // Frees each file's trees before the next is read, to keep memory low over the corpus. The
        // nodes held in line are gone by then.
        record_test::FreeGames(read);
        // One failing file is enough; going on could bury its message under many more.
        if (HasFailure()) break;
    }
    EXPECT_GE(figures, 500);
    EXPECT_GE(described, 100);
}

// The engine serves as an independent referee: it loads the setup from the SGF record, then gets
// the moves one by one, and its stones are compared with the diagram's before and after.
TEST_F(GoDiagramCorpus, GnuGoReplaysEachFigure) {
    // The lowest level will do, because the engine only keeps track of stones and never has to
    // choose a move.
    GtpProcess engine({kGnuGo, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(engine.IsRunning());
    int checked = 0;
    for (const char* name : kFigureGames) {
        std::vector<Node*> read = Load(name);
        ASSERT_EQ(read.size(), 1u);
        int number = 0;
        for (Node* figure : FigureNodes(read[0])) {
            GoDiagram dia;
            dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
            SCOPED_TRACE(std::string(name) + " " + Text(figure->FigureName()));
            String8 sgf;
            dia.ToSgfText(++number, sgf);
            const std::string path = folder.Write("figure.sgf", Text(sgf));
            const int size = dia.BoardSizeForPlay();
            // The final 1 makes the engine stop before move 1, so the board holds the setup stones
            // alone.
            ASSERT_TRUE(engine.Ask("loadsgf " + path + " 1").ok);
            for (int color : {kBlack, kWhite}) {
                std::set<std::string> ours;
                for (Point p = 1; p <= LastPoint(size); ++p) {
                    // Index 0 of the pair holds the black stones and index 1 the white ones.
                    if (dia.setup[color - 1].Contains(p)) ours.insert(GtpVertex(p, size));
                }
                EXPECT_EQ(AnswerVertices(engine.Ask(color == kBlack ? "list_stones black" : "list_stones white").text),
                          ours);
            }
            for (int64_t move : dia.moves) {
                const Point p = MovePoint(int(move));
                const bool black = MoveColor(int(move)) == kBlack;
                // A move on an occupied point is refused by GNU Go and skipped by the replay.
                engine.Ask(std::string("play ") + (black ? "black " : "white ") + GtpVertex(p, size));
            }
            BWSet final;
            int color = 0, ko = 0;
            // One more than the number of moves replays them all, so the result can be compared
            // with the engine's final board.
            dia.PositionAfter(dia.moves.Count() + 1, nullptr, final, color, ko);
            for (int c : {kBlack, kWhite}) {
                std::set<std::string> ours;
                for (Point p = 1; p <= LastPoint(size); ++p) {
                    if (final[c - 1].Contains(p)) ours.insert(GtpVertex(p, size));
                }
                EXPECT_EQ(AnswerVertices(engine.Ask(c == kBlack ? "list_stones black" : "list_stones white").text), ours);
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}

// kOther stands for whatever is clearly neither stone colour, such as the background, so a missing
// stone can't match by chance.
enum class Shade { kBlack, kWhite, kOther };

// A place outside the picture gives kOther, so a wrong position shows up as a failed comparison.
// The gap between 80 and 175 keeps mid-greys, such as smoothed edges, out of both colours: 60 in
// each channel is black, 120 is other, 180 is white.
Shade ShadeAt(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return Shade::kOther;
    const QColor c = image.pixelColor(x, y);
    if (c.alpha() < 200) return Shade::kOther;
    if (c.red() < 80 && c.green() < 80 && c.blue() < 80) return Shade::kBlack;
    if (c.red() > 175 && c.green() > 175 && c.blue() > 175) return Shade::kWhite;
    return Shade::kOther;
}

// Pixels that differ by more than a third of the range in a channel.
double DifferingShare(const QImage& a, const QImage& b) {
    // Pictures of different size count as wholly different, which also keeps the loop from reading
    // outside the smaller one.
    if (a.size() != b.size()) return 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            // 85 is a third of 255. A pixel counts once, however many of its channels differ.
            if (std::abs(p.red() - q.red()) > 85 || std::abs(p.green() - q.green()) > 85 ||
                std::abs(p.blue() - q.blue()) > 85 || std::abs(p.alpha() - q.alpha()) > 85)
                ++differing;
        }
    }
    return double(differing) / (a.width() * a.height());
}

TEST_F(GoDiagramCorpus, SvgOfEachFigureRendersItsStones) {
    int drawings = 0, stones = 0;
    for (const char* name : kFigureGames) {
        std::vector<Node*> read = Load(name);
        ASSERT_EQ(read.size(), 1u);
        for (Node* figure : FigureNodes(read[0])) {
            GoDiagram dia;
            dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
            const std::string figureName = Text(figure->FigureName());
            SCOPED_TRACE(std::string(name) + " " + figureName);
            // Label texts come from files: a hostile one stays text.
            dia.labels.AppendWithSeparator(String8("A1=<b>&\"'"), '\t');
            String8 out;
            dia.WriteSvg(out);
            const std::string svg = Text(out);
            const std::string path = folder.Write("figure.svg", svg);
            // xmllint accepts only well-formed XML, so the label added above must have been
            // escaped on its way into the drawing.
            EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>&1").c_str()), 0) << svg;
            const std::string png = folder.File("figure.png");
            ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + path + "'").c_str()), 0);
            QImage rsvg(QString::fromStdString(png));
            ASSERT_FALSE(rsvg.isNull());

            QSvgRenderer renderer(QByteArray::fromStdString(svg));
            ASSERT_TRUE(renderer.isValid());
            QImage qt(renderer.defaultSize(), QImage::Format_ARGB32);
            // A new QImage has undefined contents, so it has to be cleared before painting.
            // Transparent pixels read as kOther in ShadeAt.
            qt.fill(Qt::transparent);
            {
                // The painter has its own block so that it has finished with the image before the
                // pixels are read.
                QPainter painter(&qt);
                renderer.render(&painter);
            }
            EXPECT_EQ(qt.size(), rsvg.size());

            ViewData view(dia.boardSize);
            dia.FillViewData(view, English(), -1, nullptr);
            PointRect rect = dia.viewRect;
            // An empty view rectangle stands for the whole board.
            if (rect.IsEmpty()) rect.InitFullBoard(dia.boardSize);
            for (Point p = 1; p <= LastPoint(dia.boardSize); ++p) {
                if (!IsOnBoard(p, dia.boardSize) || !rect.Contains(p)) continue;
                const PointFlags flags = view.Flags(p);
                if (!(flags & PointFlag::Stone)) continue;
                // Below the centre, clear of the label drawn on it.
                const int x = 24 * (p % kBoardGridWidth - rect.m_left);
                const int y = 24 * (p / kBoardGridWidth + 1 - rect.m_top) + 8;
                const Shade expected = (flags & PointFlag::Black) ? Shade::kBlack : Shade::kWhite;
                // Both renderers are checked at the same place, so a failure in one alone points
                // to how that renderer reads the SVG.
                EXPECT_EQ(ShadeAt(rsvg, x, y), expected) << "rsvg-convert at " << p;
                EXPECT_EQ(ShadeAt(qt, x, y), expected) << "QSvgRenderer at " << p;
                ++stones;
            }
            ++drawings;
            // Comparing the pointers is enough here, as name was taken from this very array.
            if (name == kFigureGames[0] && figureName == "Dia. 1") {
                // KV_TEST_DATA must be set when this figure is reached, since the string is built
                // straight from its value.
                const std::string golden = std::string(std::getenv("KV_TEST_DATA")) + "/book/honinbo_dia1.png";
                // With KV_WRITE_GOLDEN set, the stored picture is replaced first and the
                // comparison then reads the new one, so such a run proves nothing about changes.
                if (std::getenv("KV_WRITE_GOLDEN") != nullptr) rsvg.save(QString::fromStdString(golden));
                QImage expected(QString::fromStdString(golden));
                ASSERT_FALSE(expected.isNull()) << golden;
                // Both are brought to one pixel format. Up to 1% of the pixels may differ, which
                // leaves room for small differences in drawing.
                EXPECT_LE(DifferingShare(rsvg.convertToFormat(QImage::Format_ARGB32),
                                         expected.convertToFormat(QImage::Format_ARGB32)),
                          0.01);
            }
        }
    }
    // Guards against a run in which no figures or stones were found to check.
    EXPECT_GE(drawings, 10);
    EXPECT_GE(stones, 1000);
}

}  // namespace
