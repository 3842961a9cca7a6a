// The comment editor's part of a change of node, in a real document window offscreen: the
// exchange with the record and the new text shown and painted, with the editor showing
// the display form and with it holding the focus, beside a plain text editor of the same
// size and font given the same texts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdlib>
#include <string>

#include "app/kovaldi_document.h"
#include "offscreen_document.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app/mg_comment.h"
#include "app/mg_comment_text_view.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kCommentBytes = 2048;

// About 2 KB of commentary in several paragraphs, a few words in other scripts, and a
// point name now and then as players write them.
std::string Commentary(int seed) {
    static const char* const kWords[] = {"Black", "answers", "at", "Q16,", "and", "White", "must", "defend",
                                         "the", "corner;", "恐らく", "the", "cut", "at", "R14", "is", "severe.",
                                         "ko", "threat", "—", "אולי", "later."};
    std::string text;
    int i = seed;
    while (int(text.size()) < kCommentBytes) {
        text += kWords[i % (sizeof(kWords) / sizeof(kWords[0]))];
        text += (++i % 37 == 0) ? "\n\n" : " ";
    }
    text.resize(kCommentBytes);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    return text;
}

// One application and one document for the whole run; never destroyed, as Qt's own
// globals go at exit after them.
struct Document {
    Document() {
        document = OpenOffscreenDocument("comment_editor_bench");
        if (document == nullptr) return;
        document->documentWindow()->resize(1200, 860);
        document->documentWindow()->grab();
        QApplication::processEvents();
        GameRecord& record = document->tab()->Record();
        Node* root = record.CurrentNode()->Root();
        // Two nodes with different comments to go back and forth between.
        first = root;
        second = root->AddSon(false);
        first->SetText(kIdC, String8(Commentary(0).c_str()));
        second->SetText(kIdC, String8(Commentary(5).c_str()));
        editor = document->gamesWithBoard()->commentView()->textView();
        editor->window()->activateWindow();
        QApplication::processEvents();
    }
    KovaldiDocument* document = nullptr;
    MgCommentTextView* editor = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
};

Document& Shared() {
    static Document* document = new Document();
    return *document;
}

void NodeChange(benchmark::State& state, bool focused) {
    Document& d = Shared();
    if (d.editor == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    if (focused) {
        d.editor->setFocus(Qt::MouseFocusReason);
    } else {
        d.document->gamesWithBoard()->boardView()->setFocus(Qt::MouseFocusReason);
    }
    QApplication::processEvents();
    if (d.editor->isFirstResponder() != focused) {
        state.SkipWithError("the focus did not move");
        return;
    }
    GameRecord& record = d.document->tab()->Record();
    bool atFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        atFirst = !atFirst;
        record.SelectNode(atFirst ? d.first : d.second, false, -1);
        state.ResumeTiming();
        d.editor->setNode(record.CurrentNode());
        d.editor->viewport()->repaint();
    }
    if (d.document->isDocumentEdited()) state.SkipWithError("a node change changed the document");
}

// Without the focus: the display form, as when stepping through a game.
void BM_NodeChangeShowingComment(benchmark::State& state) { NodeChange(state, false); }
BENCHMARK(BM_NodeChangeShowingComment)->Unit(benchmark::kMicrosecond);

// With the focus: the unedited text goes back, the next one is handed out for editing.
void BM_NodeChangeWhileEditing(benchmark::State& state) { NodeChange(state, true); }
BENCHMARK(BM_NodeChangeWhileEditing)->Unit(benchmark::kMicrosecond);

// The toolkit alone: a plain text editor of the same size and font given the two texts.
void BM_PlainTextEditAlone(benchmark::State& state) {
    Document& d = Shared();
    if (d.editor == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    QPlainTextEdit plain;
    plain.setFont(d.editor->font());
    plain.resize(d.editor->size());
    plain.show();
    QApplication::processEvents();
    const QString texts[] = {QString::fromStdString(Commentary(0)), QString::fromStdString(Commentary(5))};
    int next = 0;
    for (auto _ : state) {
        plain.setPlainText(texts[next]);
        next ^= 1;
        plain.viewport()->repaint();
    }
}
BENCHMARK(BM_PlainTextEditAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
