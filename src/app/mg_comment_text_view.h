#pragma once
// MgCommentTextView: the editor of the current node's comment. It never writes on every
// keystroke: it exchanges its whole text with the tab's game record when the shown node
// changes, when it becomes or stops being its window's focus widget, and before the
// document is written. With the focus it holds the comment as stored, ready for editing;
// without it, the display form, which nobody can type into.
//
// A text that was not edited goes back exactly as it was handed out, byte for byte, so
// that entering and leaving the editor never changes a comment.

#include <QPlainTextEdit>
#include <QPointer>
#include <memory>

#include "core/base/string8.h"

class KovaldiDocument;
class MgCommentTextViewOptionsObserver;
class Node;

class MgCommentTextView : public QPlainTextEdit {
public:
    MgCommentTextView(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);
    ~MgCommentTextView() override;

    KovaldiDocument* document() const;
    void setDocument(KovaldiDocument* document);
    // Teardown has begun: no exchange reaches the document or its tab any more.
    void detachFromDocument();

    // 22: an opaque white background; 19 and 20: the font again; others: nothing.
    void updateViewAfterOptionChange(int optionId);
    // Gives the shown text to the record and shows what it hands out for the current node.
    void updateCommentForFocus(bool focused);
    // Both exchange with the focus as it is; the node is the record's current one.
    void setNode(Node* node);
    void beforeFileSave();
    QWidget* viewOfPane(int pane);

    // The window's focus widget, whether or not the window is active.
    bool isFirstResponder() const;
    bool canBecomeFirstResponder() const { return true; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    // Return and paste as the editor has them.
    void insertNewline();
    void pasteAsPlainText();

    // The whole text as the record stores it: paragraph breaks are line feeds.
    QString rawText() const;
    // Whether the text shown is the comment's editing form.
    bool showsEditingForm() const { return m_editingForm; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showText(const String8& text);
    void applyFont();

    QPointer<KovaldiDocument> m_document;
    std::unique_ptr<MgCommentTextViewOptionsObserver> m_optionsObserver;
    bool m_detached = false;
    bool m_editingForm = false;
    // What the last exchange handed out, and how it shows.
    String8 m_handedOut;
    QString m_shown;
};

// The editor's paragraph breaks (U+2029) as line feeds; other characters, no-break
// spaces and line separators included, stay as they are.
QString CommentTextFromRawText(const QString& raw);
