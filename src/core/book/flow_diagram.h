#pragma once
// FlowDiagram: the printed diagram elements "fig" (a figure with numbered moves), "dia",
// "var" (a variation of the previous diagram) and "prb" (a problem with answers). A go
// position element whose position is its own GoDiagram, plus what printing needs:
// caption, labels, markup, the shown part, width, alignment, breaks, link, coordinates
// and a problem's answers. It emits one diagram block.

#include <cstdint>

#include "core/book/flow_go_data.h"
#include "core/book/go_diagram.h"

namespace Book {

class FlowDiagram : public FlowGoData {
public:
    FlowDiagram();
    FlowDiagram(FlowGoData* baseElement, int atMove, const List& blacks, const List& whites, const List& empties);
    FlowDiagram(FlowGoData* baseElement, int atMove, int toMove);
    FlowDiagram(const FlowDiagram& other);
    Flow* Clone() const override;
    void ReadAttributes(BookElement& source, FlowBook* book) override;
    void StoreAttributes() override;
    void EmitBlocks(List& blocks, bool withInlineDiagrams, Flow* previous, const LanguageSet& languages) override;
    bool ShowsContent(const LanguageSet&) const override { return true; }
    int DefaultFirstMove() const override;

    bool IsProblem() const { return isProblem; }
    FlowDiagram* BaseDiagram() const;
    int DefaultWidth() const;
    bool DefaultShowMoveRange() const;
    int ViewWidth() const { return goDiagram.ViewWidth(); }
    int ViewHeight() const { return goDiagram.ViewHeight(); }
    void SetCaption(const String8& text);
    void ReadLabels(const BookAttributeList& attributes);
    void ReadAnswers(const BookAttributeList& attributes, int attributeType);
    // "dd,ee;ff(good)": points, ";" between sequences, a comment in brackets after a point.
    void ParseAnswerText(const String8& text, List& out, String8& comments) const;
    void StoreAnswers(int attributeType, const List& answers);
    // Right and wrong answers from the subtree of the start node (BM marks a wrong one).
    void SetAnswersFromTree(Node* start);
    void WriteSvg(String8& out) { goDiagram.WriteSvg(out); }
    // The points a shown part of the board must hold for the set-up: those whose stone
    // the diagram adds or takes away, and every stone (in its own part of the board) of a
    // diagram that shows a position from its start (its own, or a go element's before its
    // first move, with the points that go element's set-up emptied).
    void GetSetupPoints(PointSet& out) const;

    GoDiagram goDiagram;
    bool isFigure = false;
    bool isVariation = false;
    bool isProblem = false;
    bool columnBreak = false;
    bool pageBreak = false;
    bool linkValid = false;
    int32_t align = 3;  // 0 left, 1 centre, 2 right, 3 none given
    bool answersFromBase = false;
    int32_t coordinates = 6;  // 0 none, 1 standard, 2 j1, 3 sgf, 4 j2, 5 j3, 6 auto

protected:
    FlowGoData* DefaultBase(FlowBook* book) const override;

private:
    int BookDefaultWidth(bool bookFullWidth) const;
};

}  // namespace Book
