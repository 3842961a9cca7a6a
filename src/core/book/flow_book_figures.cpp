// Figures of a whole book: paragraphs that refer to a figure by its labels, and the SGF
// texts of all diagrams.
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"

namespace Book {

void FlowBook::LinkFigureParagraphs() {
    for (int64_t value : children) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(OfValue(value))) LinkChapterFigureParagraphs(chapter);
    }
}

void FlowBook::LinkChapterFigureParagraphs(FlowChapter* chapter) {
    // The scan remembers the last figure, the last other diagram and which of the two came later.
    // Paragraphs do not change this state, so several paragraphs after one diagram can all be
    // linked to the figure.
    FlowDiagram* figure = nullptr;
    FlowDiagram* other = nullptr;
    bool otherMostRecent = false;
    for (int64_t value : chapter->children) {
        Flow* child = OfValue(value);
        if (auto* diagram = dynamic_cast<FlowDiagram*>(child)) {
            if (diagram->isFigure) figure = diagram;
            else other = diagram;
            // A figure that follows the other diagram switches linking off until another diagram
            // comes.
            otherMostRecent = !diagram->isFigure;
            continue;
        }
        auto* para = dynamic_cast<FlowPara*>(child);
        if (!para || !figure || !other || !otherMostRecent || figure->goDiagram.labels.IsEmpty()) continue;
        List points;
        para->paragraph.PointsInText(figure->goDiagram.boardSize, points);
        if (points.IsEmpty()) continue;
        // The figure must label every point named in the text, and the nearer diagram must lack at
        // least one of them. If the text names P and Q, both labelled in the figure and only P in
        // the other diagram, the paragraph is linked; if the other diagram labels both, it is not.
        bool allLabelled = true;
        bool anyFree = false;
        for (int64_t p : points) {
            allLabelled = allLabelled && figure->goDiagram.LabelLetterAt(Point(p)) != 0;
            anyFree = anyFree || other->goDiagram.LabelLetterAt(Point(p)) == 0;
        }
        if (!allLabelled || !anyFree) continue;
        para->diagram = figure;
        // The reference is stored by ID, so a figure without one gets it now; later paragraphs
        // reuse it.
        if (figure->element.id.IsEmpty()) NewReferenceId(figure->element.id);
        para->ref = figure->element.id;
    }
}

void FlowBook::DiagramRecordsText(String8& out) const {
    out.Clear();
    int number = 1;
    for (int64_t value : children) {
        if (auto* chapter = dynamic_cast<const FlowChapter*>(OfValue(value)))
            ChapterDiagramRecordsText(chapter, out, number);
    }
}

// Appends to out without clearing it, and number runs on through the reference: after a chapter
// with 3 diagrams the next chapter starts at 4.
void FlowBook::ChapterDiagramRecordsText(const FlowChapter* chapter, String8& out, int& number) {
    for (int64_t value : chapter->children) {
        auto* diagram = dynamic_cast<FlowDiagram*>(OfValue(value));
        if (!diagram) continue;
        String8 text;
        diagram->goDiagram.ToSgfText(number++, text);
        out.Append(text);
    }
}

GoDiagram* FlowBook::CurrentDiagramData() const { return currentDiagram ? &currentDiagram->goDiagram : nullptr; }

}  // namespace Book
