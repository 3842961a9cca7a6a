#pragma once
// Driving the comment editor of a real document window as a user would: focus by clicks,
// typed keys, input-method commits, and the document's own commands.

#include <QString>
#include <string>

#include "core/base/string8.h"

class KovaldiDocument;
class MgCommentTextView;
class Node;

MgCommentTextView* CommentEditorOf(KovaldiDocument* document);
// Focus into the editor as a click gives it, and out of it to the board.
void ClickIntoEditor(KovaldiDocument* document);
void ClickOnBoard(KovaldiDocument* document);
// One key event per character ('\n' is the Return key), carrying the character's text.
void TypeKeys(MgCommentTextView* editor, const QString& text);
// A composition shown as pre-edit text, then committed.
void CommitInput(MgCommentTextView* editor, const QString& preedit, const QString& commit);
// Shows the node as a click in the tree would: the focus leaves the comment editor.
void ShowNode(KovaldiDocument* document, Node* node);
// Moves the tab's record to the node without a command, as the record's own steps do (a
// reply of the program, a replay): the focus stays where it is.
void ChangeNodeKeepingFocus(KovaldiDocument* document, Node* node);
String8 CommentOf(const Node* node);
// The node reached from the root by first sons.
Node* NodeAtMove(Node* root, int move);
// The games of an SGF file as read back; empty when unreadable. Owned by the caller's
// ReadBack object, freed with it.
class ReadBack {
public:
    explicit ReadBack(const std::string& path);
    ~ReadBack();
    ReadBack(const ReadBack&) = delete;
    ReadBack& operator=(const ReadBack&) = delete;
    Node* Game(int index) const;
    int Count() const;

private:
    struct Games;
    Games* m_games;
};
std::string ReadFileBytes(const std::string& path);
