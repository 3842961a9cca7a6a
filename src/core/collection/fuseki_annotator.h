#pragma once
// FusekiAnnotator: in library mode, each time the record shows a position, works out the
// region its mode searches, takes the pattern of that region, runs the library search
// when anything changed since the last one, and writes labels, the header text and the
// region marks into the view data.
//
// The annotator finds the library through a FusekiLibrarySource that the user interface
// installs (its library preparation step, the library tab's games and the matching
// tab's list).

#include "core/collection/library_matcher.h"
#include "core/collection/stone_pattern.h"
#include "core/record/annotator.h"
#include "core/view/point_flags.h"

class GameGroup;
class GamesArray;
class GoBoard;
class ViewData;

class FusekiLibrarySource {
public:
    virtual ~FusekiLibrarySource() = default;
    // Makes sure the library and matching lists exist and their games are loaded.
    virtual bool PrepareLibrary() = 0;
    virtual const GamesArray* LibraryGames() = 0;
    // The matching tab's games group, or null without a matching tab.
    virtual GameGroup* MatchingGroup() = 0;
};
// Not owned; null: no library.
void SetFusekiLibrarySource(FusekiLibrarySource* source);
FusekiLibrarySource* GetFusekiLibrarySource();

// The bit of a view's flag word that marks the searched region.
constexpr PointFlags kSearchedRegionFlag = 0x800000;

class FusekiAnnotator : public Annotator {
public:
    explicit FusekiAnnotator(int mode);
    ~FusekiAnnotator() override;

    Annotator* Clone() const override;
    void Name(String8& name) const override;
    void Invalidate() override { m_dirty = true; }
    bool AnnotateNode(Node*, ViewData*) override { return false; }
    bool AnnotatePosition(GoBoard& board, Node* node, ViewData* viewData) override;
    bool AnnotateGame(GameRecord&, ViewData*) override { return false; }
    Annotator* AdaptToRecord(GameRecord&) override { return this; }
    bool Reserved9() override { return true; }

    int Mode() const { return m_mode; }
    const StonePattern& CachedPattern() const { return m_pattern; }
    const LibraryMatcher& Matcher() const { return m_matcher; }
    // The number of searches run, for tests of the cache.
    int SearchCount() const { return m_searches; }

private:
    struct OptionValues {
        bool followUp = false, showGoodBad = false, useFilter = false, showContext = false, sortByContext = false,
             highConfidence = false;
        int minRank = 0, maxTimeMs = 0;
        bool operator==(const OptionValues&) const = default;
    };
    static OptionValues ReadOptions();
    // The search region of the mode; empty for the whole board.
    PointSet RegionOf(const GoBoard& board, Node* node) const;

    int m_mode;
    bool m_dirty = true;
    StonePattern m_pattern;
    int m_toPlay = 0;
    bool m_exchangeColours = false;
    OptionValues m_options;
    LibraryMatcher m_matcher;
    int m_searches = 0;
};

// Installs a new annotator of the mode on the record, or removes the record's one.
void EnableFusekiAnnotator(bool enable, int mode, GameRecord& record);
void OrFlagsAtPoints(ViewData& viewData, const PointSet& set, PointFlags bits);
// The corner (a corner point) a point's joseki belongs to.
Point JosekiCornerOf(const GoBoard& board, Point p);
// The joseki area around start; false (region empty) when start is off the board.
bool JosekiRegion(const GoBoard& board, Point start, PointSet& region);
bool InitLibraryModule();
void ExitLibraryModule();
