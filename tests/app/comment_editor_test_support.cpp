/*
 * Drives the comment editor with synthetic Qt events and reads the outcome back from the node tree
 * or from a saved file. The focus helpers activate the window, set the focus and let the event
 * loop run, so a test sees the focus already moved. ShowNode goes through the command interface,
 * while ChangeNodeKeepingFocus changes the record directly and refreshes the document itself.
 */
#include "comment_editor_test_support.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"
#include "app/mg_comment.h"
#include "app/mg_comment_text_view.h"
#include "core/base/list_of.h"
#include "core/base/record_stream.h"
#include "core/command/command.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

// Null for a null document or one without its main view; ClickIntoEditor uses the result
// unchecked, so it needs a document whose view exists.
MgCommentTextView* CommentEditorOf(KovaldiDocument* document) {
    MainView* view = document != nullptr ? document->gamesWithBoard() : nullptr;
    return view != nullptr ? view->commentView()->textView() : nullptr;
}

namespace {

void Settle() {
    // Handling one event can post others, so a few passes are made; timers not yet due are not
    // waited for.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void ActivateWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    // A widget in an inactive window gets the keyboard focus only once that window is active, so
    // this comes before setFocus.
    window->activateWindow();
    Settle();
}

}  // namespace

void ClickIntoEditor(KovaldiDocument* document) {
    MgCommentTextView* editor = CommentEditorOf(document);
    ActivateWindowOf(editor);
    editor->setFocus(Qt::MouseFocusReason);
    Settle();
}

void ClickOnBoard(KovaldiDocument* document) {
    QWidget* board = document->gamesWithBoard()->boardView();
    ActivateWindowOf(board);
    board->setFocus(Qt::MouseFocusReason);
    Settle();
}

void TypeKeys(MgCommentTextView* editor, const QString& text) {
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(editor, Qt::Key_Return);
            continue;
        }
        // A key of a non-Latin layout reports its character's code as the key.
        const Qt::Key key = ch.isLetter() && ch.unicode() < 0x80 ? Qt::Key(ch.toUpper().unicode())
                                                                   : Qt::Key(ch.unicode());
        QTest::sendKeyEvent(QTest::Click, editor, key, QString(ch), Qt::NoModifier);
    }
}

void CommitInput(MgCommentTextView* editor, const QString& preedit, const QString& commit) {
    if (!preedit.isEmpty()) {
        QList<QInputMethodEvent::Attribute> attributes;
        // The cursor goes behind the last composed character: at 3 for a pre-edit of three.
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1));
        QInputMethodEvent composing(preedit, attributes);
        QApplication::sendEvent(editor, &composing);
    }
    // This event's own pre-edit is empty, so it ends the composition as it inserts the commit
    // text.
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(editor, &done);
}

void ShowNode(KovaldiDocument* document, Node* node) {
    GoToNodeCmd show(document->tab(), kWorksWithoutGame, node);
    UserInterface::Default()->Perform(&show);
    Settle();
}

void ChangeNodeKeepingFocus(KovaldiDocument* document, Node* node) {
    document->tab()->Record().SelectNode(node, true, -1);
    // What the interface does once the step is over.
    document->refresh();
    Settle();
}

String8 CommentOf(const Node* node) {
    String8 text;
    if (node != nullptr) node->GetText(kIdC, text);
    return text;
}

// Move 0 is the root; a line shorter than the count gives null, which CommentOf accepts.
Node* NodeAtMove(Node* root, int move) {
    Node* node = root;
    for (int i = 0; i < move && node != nullptr; ++i) node = node->FirstSon();
    return node;
}

struct ReadBack::Games {
    std::vector<Node*> roots;
};

ReadBack::ReadBack(const std::string& path) : m_games(new Games) {
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, true);
    // The holder already exists here, so an unreadable file leaves a count of 0 and the destructor
    // still works.
    if (!stream.IsOpen()) return;
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, true, nullptr);
    for (Node* root : list) m_games->roots.push_back(root);
}

ReadBack::~ReadBack() {
    // The vector holds plain pointers, so the trees are freed first; nodes from Game() die with
    // this object.
    for (Node* root : m_games->roots) root->DeleteGameTree();
    delete m_games;
}

Node* ReadBack::Game(int index) const {
    return index >= 0 && index < Count() ? m_games->roots[size_t(index)] : nullptr;
}

int ReadBack::Count() const { return int(m_games->roots.size()); }

// Binary mode keeps line endings as stored; a file that cannot be opened gives an empty string,
// just as an empty one does.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
