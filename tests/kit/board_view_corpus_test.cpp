// Real games (scripts/fetch-sgf-corpus) shown by the board view through the kit's drawer
// on an offscreen image, in all eight orientations: one golden image per position, and
// pixel checks that each cell shows the content point the orientation puts there. Then
// one move at the end of a line: the view invalidates exactly the changed cells, and
// drawing only those gives the same pixels as drawing the whole board.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"
#include "core/view/board_orientation.h"
#include "core/view/colors.h"
#include "golden_image.h"
#include "kit/board_texture.h"
#include "kit/named_images.h"
#include "kit_test_app.h"
#include "offscreen_board_view.h"
#include "record/game_record_fixture.h"
#include "support/temp_folder.h"
#include "support/test_folders.h"

namespace {

using namespace PointFlag;

// A 19-line board with coordinates at 20-pixel cells.
constexpr int kFrame = 430;
// The 19 cells take 380 of the 430 pixels, which leaves 50 for the coordinates and margins. The
// view works out its own cell size, and CheckCells asserts that it arrives at this value before
// sampling any pixel.
constexpr int kCell = 20;

// The real stone images and a board texture of one colour: the golden images stay small
// and the board's colour can be read back.
const std::string& FlatResources() {
    // Both statics are set up on the first call, so the folder is filled once for all tests in the
    // process, and the returned reference stays valid until the process ends.
    static TempFolder folder;
    static const bool made = [] {
        const std::filesystem::path images = std::filesystem::path(folder.Path()) / "images";
        std::filesystem::create_directories(images);
        for (const char* name : {"black_stone_shaded.png", "white_stone_shaded.png"}) {
            std::filesystem::copy_file(std::filesystem::path(TestResourcesFolder()) / "images" / name, images / name);
        }
        QImage board(8, 8, QImage::Format_RGB32);
        // This is the same colour role that IsBoard compares with, which is what lets a pixel be
        // recognised as bare board.
        const PackedColor colour = ColorForRole(7, false, false);
        board.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
        return board.save(QString::fromStdString((images / "board-bg.png").string()));
    }();
    EXPECT_TRUE(made);
    return folder.Path();
}

int MaxChannel(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}); }
int MinChannel(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}); }
// Dark needs all three channels low and light needs all three high, so a strongly coloured pixel
// such as pure red is neither.
bool IsDark(QRgb c) { return MaxChannel(c) < 100; }
bool IsLight(QRgb c) { return MinChannel(c) > 170; }
bool IsBoard(QRgb c) {
    const PackedColor board = ColorForRole(7, false, false);
    return std::abs(qRed(c) - RedOf(board)) <= 8 && std::abs(qGreen(c) - GreenOf(board)) <= 8 &&
           std::abs(qBlue(c) - BlueOf(board)) <= 8;
}

// Where orientation o shows the content's column c and row r (both 1..n): the symmetries
// of the square, written out independently of the view.
std::pair<int, int> Shown(int o, int n, int c, int r) {
    // The three low bits act one after another: bit 0 swaps column and row, bit 1 mirrors the
    // column and bit 2 mirrors the row. For o = 5 on 19 lines, column 3 and row 4 are swapped to
    // (4, 3), then the row is mirrored to give (4, 17).
    switch (o & 7) {
        case 0: return {c, r};
        case 1: return {r, c};
        case 2: return {n + 1 - c, r};
        case 3: return {n + 1 - r, c};
        case 4: return {c, n + 1 - r};
        case 5: return {r, n + 1 - c};
        case 6: return {n + 1 - c, n + 1 - r};
        default: return {n + 1 - r, n + 1 - c};
    }
}

// Marks and layers that cover the middle of a cell.
constexpr PointFlags kDrawnOnTop = RedDot | BlueDot | GreenDot | YellowDot | BlackDot | WhiteDot | OrangeDot | Circle |
                                   Triangle | Cross | Square | Diamond | Minus | Plus | Ghosts | MarkTZ | MarkTX |
                                   SmallBlack | SmallWhite | RedCross | DashedFrame | Dim | Selected | LabelStone;

// Loads a real game into the record, draws the chosen position through an offscreen view and
// compares sampled pixels with the content's flags. Expected places come from Shown and not from
// the view, so a mistake in the view's own mapping cannot hide itself.
class BoardViewCorpus : public GameRecordTest {
protected:
    void SetUp() override {
        GameRecordTest::SetUp();
        TestApp();
        // The folder is changed before the image caches are dropped, so that images loaded from
        // now on come from the flat resources.
        files.resourceFolder = String8(FlatResources().c_str());
        ForgetNamedImages();
        ForgetScaledBoardTextures();
        const std::pair<int, int> settings[] = {
            {kOptShowCoordSystem, 1}, {kOptShowCaption, 1},      {kOptStoneQuality, 2},    {kOptStoneShadow, 3},
            {kOptBoardFontSize, 16},  {kOptBoardColorHue, 35},   {kOptBoardColorSat, 147}, {kOptBoardColorVal, 3},
            {kOptBlackStoneColor, 12}, {kOptWhiteStoneColor, 246}, {kOptShowColorblind, 0}, {kOptShowMoveNumber, 1},
            {kOptMoveNumbersToShow, 1}, {kOptBoardCoordType, 1},
        };
        // Tests that need another value, such as ten move numbers, set it after this and before
        // they show a node.
        for (auto [id, value] : settings) SetIntOption(id, value);
    }
    void TearDown() override {
        // Drops the flat images again, so that they do not carry over into tests that use other
        // resources.
        ForgetNamedImages();
        ForgetScaledBoardTextures();
        GameRecordTest::TearDown();
    }

    void LoadCorpusFile(const char* name) {
        // The games are found through the environment. A missing variable fails the test instead
        // of skipping it.
        const char* folder = std::getenv("KV_SGF_CORPUS");
        ASSERT_NE(folder, nullptr) << "KV_SGF_CORPUS is not set";
        std::vector<Node*> read = record_test::ReadFile(std::string(folder) + "/" + name);
        ASSERT_FALSE(read.empty()) << name;
        ListOf<Node> roots;
        // A file may hold several games, and all their roots go into the record. Tests that want
        // the first one take games.At(0).
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
    }
    Node* FirstNodeWith(int id) {
        // Takes the first match in the order of AllNodes and gives nullptr when no node has the
        // property, which the tests assert against.
        for (Node* node : AllNodes(games)) {
            if (node->HasProperty(id)) return node;
        }
        return nullptr;
    }
    void Show(Node* node) {
        // The wanted node may already be the current one, for instance after its properties were
        // edited. A refresh then takes the place of the selection.
        if (record->CurrentNode() == node) record->Refresh();
        else Select(node);
    }
    Point P(const char* coordinate) { return ParsePoint(String8(coordinate), 19, nullptr, true, false); }

    // The match frame under which the view shows a content in orientation o.
    static LocalCoord MatchFor(int o) {
        // The frame is described by the inverse of the wanted orientation. In the numbering of
        // Shown the difference matters for 3 and 5, which undo each other; the other six undo
        // themselves. DrawInAllOrientations asserts that the view ends up with o.
        const int s = InverseOrientation(o);
        return LocalCoord::Make(OrientationOrigin(s, 19), OrientationColumnStep(s), OrientationRowStep(s), false);
    }

    // The top-left pixel of the cell where orientation o shows content point p.
    static QPoint CellOf(const GoBoardView& view, int o, Point p) {
        // Points are numbered 20 to a row, with columns from 1 and rows from 0. Point 45 is column
        // 5, row 3, so in orientation 0 its cell starts 80 pixels right of the origin and 40 below
        // it.
        const auto [column, row] = Shown(o, view.m_boardSize, p % 20, p / 20 + 1);
        return QPoint(view.m_origin.x + (column - 1) * view.m_cellSize, view.m_origin.y + (row - 1) * view.m_cellSize);
    }

    // Every plain cell shows its point's stone, the board or the off-board white.
    void CheckCells(const OffscreenBoardView& view, const ViewData& content, int o) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        // The sample offsets below are built on kCell, so they would read the wrong places if the
        // view had chosen another size.
        ASSERT_EQ(view.m_cellSize, kCell);
        ASSERT_EQ(view.m_viewRect, content.ViewRect());
        int stones = 0, empty = 0, offBoard = 0;
        for (int row = 0; row < 19; ++row) {
            for (int column = 0; column < 19; ++column) {
                const Point p = MakePoint(row, column);
                const PointFlags f = content.Flags(p);
                const QPoint at = CellOf(view, o, p);
                // Two samples tell the cases apart: the centre lies on the stone or on the
                // crossing of the lines, and the corner sample, 3 pixels in from the cell's edge,
                // stays clear of the lines.
                const QRgb centre = view.image.pixel(at + QPoint(kCell / 2, kCell / 2));
                const QRgb corner = view.image.pixel(at + QPoint(3, 3));
                String8 where;
                AppendPointText(p, where, 19);
                // Points outside the visible part must be blank in both samples, whatever stone or
                // mark the content has there.
                if (!(f & Visible)) {
                    ASSERT_EQ(corner, qRgb(255, 255, 255)) << where.Text();
                    ASSERT_EQ(centre, qRgb(255, 255, 255)) << where.Text();
                    ++offBoard;
                    continue;
                }
                // A label or mark may cover the centre, so its colour says nothing about the stone
                // beneath. Such cells are left to the extra checks of the single tests.
                if (!content.Label(p).IsEmpty() || (f & kDrawnOnTop)) continue;
                switch (f & StateMask) {
                    case Black:
                        ASSERT_TRUE(IsDark(centre)) << where.Text() << " " << std::hex << centre;
                        ++stones;
                        break;
                    case White:
                        ASSERT_TRUE(IsLight(centre)) << where.Text() << " " << std::hex << centre;
                        ++stones;
                        break;
                    case Empty:
                        ASSERT_TRUE(IsBoard(corner)) << where.Text() << " " << std::hex << corner;
                        ASSERT_TRUE(IsDark(centre)) << where.Text() << ": the lines cross in the middle";
                        ++empty;
                        break;
                    default: break;
                }
            }
        }
        // Guards against a run in which all cells were skipped or off the board and the loop
        // therefore proved nothing about the lines.
        EXPECT_GT(empty, 0);
        // The counts are put in the test report for reading and are not compared with anything.
        RecordProperty("stones" + std::to_string(o), stones);
        RecordProperty("offBoard" + std::to_string(o), offBoard);
    }

    // Pixels inside the cell (away from its border) for which the test holds.
    static int CountInCell(const QImage& image, QPoint at, const std::function<bool(QRgb)>& test) {
        int count = 0;
        // Leaving out 3 pixels on each side keeps a square of 14 by 14, or 196 pixels, so
        // neighbouring cells and a frame along the border hardly influence the count.
        for (int y = 3; y < kCell - 3; ++y) {
            for (int x = 3; x < kCell - 3; ++x) count += test(image.pixel(at + QPoint(x, y))) ? 1 : 0;
        }
        return count;
    }

    // The position in all eight orientations: pixel checks in each, the coordinates the
    // same in each, extra checks per orientation, and one golden image of the eight.
    void DrawInAllOrientations(const char* golden,
                               const std::function<void(const OffscreenBoardView&, const ViewData&, int)>& extra) {
        // The record's view is copied once, and each orientation starts from a fresh copy of it,
        // so only the match frame differs between the eight pictures.
        const ViewData position = record->View();
        QImage all(kOrientationCount * kFrame, kFrame, QImage::Format_ARGB32_Premultiplied);
        QImage firstCoordinates, firstRowNumbers;
        for (int o = 0; o < kOrientationCount; ++o) {
            ViewData content(position);
            content.m_matchCoord = MatchFor(o);
            OffscreenBoardView view(content, kFrame, kFrame);
            // The frame is set and the view attached before this refresh; the assertion after it
            // checks the orientation that results.
            content.RefreshBoardView();
            ASSERT_EQ(view.m_orientation, o);
            view.Paint();
            CheckCells(view, content, o);
            // An empty function is accepted and simply adds no checks.
            if (extra) extra(view, content, o);
            // The coordinates stay with the lines, whatever the orientation shows there.
            const QImage coordinates = view.image.copy(0, 0, kFrame, view.m_origin.y - 1);
            // The strip left of the board stops short of the origin, so it holds the row numbers
            // and no board pixels, which do change with the orientation.
            const QImage rowNumbers = view.image.copy(0, 0, view.m_origin.x - 1, kFrame);
            // The first strips are checked for dark pixels, because blank ones would be equal in
            // all orientations and pass the comparison below.
            if (o == 0) {
                firstCoordinates = coordinates;
                firstRowNumbers = rowNumbers;
                EXPECT_GT(CountInCell(coordinates, QPoint(view.m_origin.x, 0), IsDark), 0) << "no column letter";
                EXPECT_GT(CountInCell(rowNumbers, QPoint(0, view.m_origin.y), IsDark), 0) << "no row number";
            } else {
                EXPECT_EQ(coordinates, firstCoordinates) << "orientation " << o;
                EXPECT_EQ(rowNumbers, firstRowNumbers) << "orientation " << o;
            }
            QPainter painter(&all);
            // The pictures are placed next to each other by orientation; number 3 starts at x = 3
            // * 430 = 1290.
            painter.drawImage(o * kFrame, 0, view.image);
        }
        EXPECT_TRUE(MatchesGolden(all, golden));
    }
};

TEST_F(BoardViewCorpus, TriangleInEveryOrientation) {
    LoadCorpusFile("goban/Hon-77-2.mgt");
    Node* node = FirstNodeWith(kIdTR);
    ASSERT_NE(node, nullptr);
    Show(node);
    const Point marked = P("L9");  // TR[kk]: a white stone
    // Confirms that the loaded position has both the white stone and the mark, so that the dark
    // pixels counted later can be put down to the triangle.
    ASSERT_EQ(record->View().Flags(marked) & (White | Triangle), White | Triangle);
    DrawInAllOrientations("board_view_triangle", [&](const OffscreenBoardView& view, const ViewData&, int o) {
        EXPECT_GT(CountInCell(view.image, CellOf(view, o, marked), IsDark), 8) << "a black triangle on the stone";
    });
}

TEST_F(BoardViewCorpus, TerritoryInEveryOrientation) {
    LoadCorpusFile("goban/M-95-3.mgt");
    Node* node = FirstNodeWith(kIdTB);
    ASSERT_NE(node, nullptr);
    Show(node);
    // The counters run on through all eight orientations and are compared after the last one.
    int blackDots = 0, whiteDots = 0;
    DrawInAllOrientations("board_view_territory", [&](const OffscreenBoardView& view, const ViewData& content, int o) {
        for (Point p = 0; p < kPointTableSize; ++p) {
            const PointFlags f = content.Flags(p);
            // A label would cover the dot in the middle of the cell, so labelled points are passed
            // over.
            if (!(f & (BlackDot | WhiteDot)) || !content.Label(p).IsEmpty()) continue;
            const QRgb centre = view.image.pixel(CellOf(view, o, p) + QPoint(kCell / 2, kCell / 2));
            if (f & BlackDot) {
                ASSERT_TRUE(IsDark(centre)) << "black territory at " << p;
                ++blackDots;
            } else {
                ASSERT_TRUE(IsLight(centre)) << "white territory at " << p;
                ++whiteDots;
            }
        }
    });
    // The total of 160 stands for an average of twenty dots in each of the eight orientations,
    // enough to show that the loop really met territory.
    EXPECT_GT(blackDots, 8 * 20);
    EXPECT_GT(whiteDots, 8 * 20);
}

TEST_F(BoardViewCorpus, LastTenMovesNumberedInEveryOrientation) {
    // Replaces the value 1 from SetUp before the node is shown, so that the view's content is
    // built with ten numbers.
    SetIntOption(kOptMoveNumbersToShow, 10);
    LoadCorpusFile("goban/M-70-6.sgf");
    Node* node = games.At(0)->Root()->NodeAtMove(150);
    ASSERT_NE(node, nullptr);
    Show(node);
    const Point last = node->Move().GetPoint();
    const bool blackMoved = node->Move().GetPlayer() == kBlack;
    int numbered = 0;
    // Move numbers reach the view as labels, so the points with a label that is not empty are
    // counted.
    for (Point p = 0; p < kPointTableSize; ++p) numbered += record->View().Label(p).IsEmpty() ? 0 : 1;
    EXPECT_GE(numbered, 8) << "ten numbers, less the ones covered by later stones";
    DrawInAllOrientations("board_view_numbers", [&](const OffscreenBoardView& view, const ViewData&, int o) {
        // The number shows in the other colour than its stone.
        const QPoint at = CellOf(view, o, last);
        // The stone itself fills the cell with its own colour, so pixels of the opposite
        // brightness well inside the cell must belong to the number.
        if (blackMoved) EXPECT_GT(CountInCell(view.image, at, IsLight), 4);
        else EXPECT_GT(CountInCell(view.image, at, IsDark), 4);
    });
}

TEST_F(BoardViewCorpus, LabelsOnAPartOfTheBoardInEveryOrientation) {
    LoadCorpusFile("goban/M-92-2.mgt");
    Node* node = games.At(0)->Root()->NodeAtMove(120);
    ASSERT_NE(node, nullptr);
    node->SetPropFromText(kIdVW, 19, String8("aa:jk"));
    node->SetPropFromText(kIdLB, 19, String8("cc:A"));
    // The text above creates the property with one label at C17. The other four are then written
    // straight into its list, which makes the five expected below.
    auto* entries = dynamic_cast<TextListProperty*>(node->FindPropertyIfFull(kIdLB));
    ASSERT_NE(entries, nullptr);
    entries->SetText(P("D17"), String8("B"));
    entries->SetText(P("E17"), String8("*1"));
    entries->SetText(P("H12"), String8("-x"));
    entries->SetText(P("F11"), String8("23"));
    // Shown only after the edits, so that the content is built from the finished properties.
    Show(node);
    const ViewData& view = record->View();
    int labels = 0;
    for (Point p = 0; p < kPointTableSize; ++p) labels += view.Label(p).IsEmpty() ? 0 : 1;
    ASSERT_GE(labels, 5) << "the labels reach the view";
    ASSERT_EQ(view.Flags(P("L19")) & Visible, 0u) << "outside the partial board";
    ASSERT_NE(view.Flags(P("J9")) & Visible, 0u);
    DrawInAllOrientations("board_view_partial", [&](const OffscreenBoardView& v, const ViewData& content, int o) {
        for (Point p = 0; p < kPointTableSize; ++p) {
            const String8& label = content.Label(p);
            // Labels on stones are passed over, since the colour worked out below is meant for
            // labels on empty points.
            if (label.IsEmpty() || (content.Flags(p) & Stone)) continue;
            // In the colour of its marker, or black.
            const PackedColor colour = ColorForRole(LabelMarkerColorRole(content, p), false, false);
            // Glyph edges blend with what lies behind them, so the match allows a distance of 40
            // in each channel and asks for just a handful of pixels.
            auto inColour = [&](QRgb c) {
                return std::abs(qRed(c) - RedOf(colour)) < 40 && std::abs(qGreen(c) - GreenOf(colour)) < 40 &&
                       std::abs(qBlue(c) - BlueOf(colour)) < 40;
            };
            EXPECT_GT(CountInCell(v.image, CellOf(v, o, p), inColour), 4) << "label " << label.Text();
        }
    });
}

// --- One move at the end of a line ---

class BoardViewMove : public BoardViewCorpus {
protected:
    // Move 150 of a real game with nothing after it, then its real move 151 added.
    void PlayMove151() {
        LoadCorpusFile("goban/M-70-6.sgf");
        Node* next = games.At(0)->Root()->NodeAtMove(151);
        ASSERT_NE(next, nullptr);
        // The move is copied out first, because its node goes away when the sons of move 150 are
        // deleted.
        move = next->Move();
        Node* at150 = next->Father();
        Show(at150);
        // The record has to let go of the nodes in this branch before they are deleted, or it
        // could still refer to them afterwards.
        record->ForgetNodesIn(next);
        at150->DeleteAllSons();
        // Taken after the refresh, the first content no longer reflects the deleted continuation,
        // so the two contents differ by the added move alone.
        record->Refresh();
        before = record->View();
        // The previous move loses its mark as the last one, so its cell is expected to change as
        // well.
        previous = record->CurrentNode()->Move().GetPoint();
        Node* added = record->AddMove(CodedMove(move.GetPoint(), move.GetPlayer()), false, nullptr, nullptr, nullptr);
        ASSERT_NE(added, nullptr);
        Select(added);
        after = record->View();
    }

    // Cells whose word, label or number differ between the two contents in what a cell
    // shows (where the side to move may play is not shown), with the shadows that
    // orientation o casts.
    std::set<Point> ChangedCells(int o) {
        // The content point shown at each displayed column and row.
        Point shownAt[21][21] = {};
        for (Point q = 0; q < kPointTableSize; ++q) {
            if (!IsOnBoard(q, 19)) continue;
            const auto [c, r] = Shown(o, 19, q % 20, q / 20 + 1);
            // Displayed columns and rows run from 1 to 19, so index 0 keeps point 0, which is not
            // on the board. At the left or top edge the lookup below therefore finds no stone and
            // needs no test of its own.
            shownAt[c][r] = q;
        }
        auto shaded = [&](const ViewData& content, Point p) {
            const auto [column, row] = Shown(o, 19, p % 20, p / 20 + 1);
            auto stone = [&](Point q) { return q != 0 && (content.Flags(q) & Stone) && (content.Flags(q) & Visible); };
            // Bit 1 stands for a stone to the left as shown and bit 2 for one above. A new stone
            // displayed at (5, 5) thus changes the value for (6, 5) and for (5, 6), the cells its
            // shadow reaches.
            return (stone(shownAt[column - 1][row]) ? 1 : 0) | (stone(shownAt[column][row - 1]) ? 2 : 0);
        };
        std::set<Point> changed;
        for (Point p = 0; p < kPointTableSize; ++p) {
            if (!IsOnBoard(p, 19)) continue;
            // A move changes where the other side may play at many points, but that is not drawn,
            // so the Illegal flag is masked out of the comparison.
            if (((before.Flags(p) ^ after.Flags(p)) & ~Illegal) != 0 || before.Label(p) != after.Label(p) ||
                before.Number(p) != after.Number(p) || shaded(before, p) != shaded(after, p)) {
                changed.insert(p);
            }
        }
        return changed;
    }

    static std::set<Point> InvalidatedCells(const OffscreenBoardView& view) {
        std::set<Point> cells;
        for (const KvRect& r : view.invalidated) {
            EXPECT_EQ(r.width, view.m_cellSize);
            EXPECT_EQ(r.height, view.m_cellSize);
            int p = 0;
            // The centre of the rectangle is turned back into a point by the view itself. The set
            // folds repeated rectangles into one entry, so a cell invalidated twice is not told
            // apart from one invalidated once.
            EXPECT_TRUE(view.PointAtPixel(r.x + r.width / 2, r.y + r.height / 2, &p));
            cells.insert(p);
        }
        return cells;
    }

    GoMove move;
    Point previous = 0;
    // The contents on either side of the added move, both filled by PlayMove151, which a test must
    // call before it reads them or the two fields above.
    ViewData before{19};
    ViewData after{19};
};

TEST_F(BoardViewMove, UpdateInvalidatesExactlyTheChangedCells) {
    PlayMove151();
    const Point stone = move.GetPoint();
    for (int o : {0, 3, 6}) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        ViewData content(before);
        content.m_matchCoord = MatchFor(o);
        OffscreenBoardView view(content, 762, 762);
        content.RefreshBoardView();
        // The first refresh may invalidate cells too; those are dropped so that what follows is
        // due to the move alone.
        view.invalidated.clear();
        // Assigning into the same object keeps the content the view was built on. The new value
        // was not made for orientation o, so the frame has to be set again before the refresh.
        content = after;
        content.m_matchCoord = MatchFor(o);
        content.RefreshBoardView();
        EXPECT_FALSE(view.wholeInvalidated);
        const std::set<Point> invalidated = InvalidatedCells(view);
        // Checked twice: here against a comparison of the two contents, and below against the
        // cells that the geometry of one move predicts.
        EXPECT_EQ(invalidated, ChangedCells(o));
        // The stone, the cells right of it and below it as shown, and the previous move.
        std::set<Point> expected = {stone, previous};
        const auto [column, row] = Shown(o, 19, stone % 20, stone / 20 + 1);
        for (Point q = 0; q < kPointTableSize; ++q) {
            if (!IsOnBoard(q, 19)) continue;
            const auto [c, r] = Shown(o, 19, q % 20, q / 20 + 1);
            // With the stone in the last displayed column or row, no point matches the cell beyond
            // it, and the expected set is simply smaller.
            if ((c == column + 1 && r == row) || (c == column && r == row + 1)) expected.insert(q);
        }
        EXPECT_EQ(invalidated, expected);
        int flipped = 0;
        // Records how many points changed in the flag that is not drawn, to show in the report
        // what the view could ignore.
        for (Point p = 0; p < kPointTableSize; ++p) flipped += ((before.Flags(p) ^ after.Flags(p)) & Illegal) ? 1 : 0;
        RecordProperty("illegalFlips", flipped);
    }
}

TEST_F(BoardViewMove, RedrawingTheChangedCellsGivesTheWholeBoard) {
    // With ten numbers shown, a further move can also change the numbering of older stones, so
    // more cells may need redrawing than the stone and its surroundings.
    SetIntOption(kOptMoveNumbersToShow, 10);
    PlayMove151();
    for (int o : {0, 5}) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        ViewData content(before);
        content.m_matchCoord = MatchFor(o);
        OffscreenBoardView view(content, 762, 762);
        content.RefreshBoardView();
        view.Paint();
        // Without this, cells left over from the first refresh would be redrawn as well and could
        // hide a changed cell that the second one missed.
        view.invalidated.clear();
        content = after;
        content.m_matchCoord = MatchFor(o);
        content.RefreshBoardView();
        // If nothing had been invalidated, the partial redraw would have nothing to do and the
        // comparison would test little.
        ASSERT_FALSE(view.invalidated.empty());
        view.PaintInvalidated();

        // The reference comes from a second content and view that never showed the earlier
        // position, painted in full.
        ViewData fresh(after);
        fresh.m_matchCoord = MatchFor(o);
        OffscreenBoardView whole(fresh, 762, 762);
        fresh.RefreshBoardView();
        whole.Paint();
        int differing = 0;
        for (int y = 0; y < 762; ++y) {
            // Differences are summed over all 762 by 762 pixels, so a mismatch gives one failure
            // with its extent and not one message per pixel.
            for (int x = 0; x < 762; ++x) differing += view.image.pixel(x, y) != whole.image.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
