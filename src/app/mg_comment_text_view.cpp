#include "app/mg_comment_text_view.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "app/kovaldi_document.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/string_bridge.h"

namespace {

constexpr double kTextInset = 4;
const QString kPlainText = QStringLiteral("text/plain");
const QString kPlainUtf8Text = QStringLiteral("text/plain;charset=utf-8");

// Comments of files that were not decoded cleanly still show, with replacement characters.
QString DisplayedString(const String8& text) {
    QString string = QStringFromString8(text);
    if (string.isNull() && !text.IsEmpty()) string = QString::fromUtf8(text.Text(), text.Length());
    return string;
}

bool HasPlainText(const QMimeData* source) {
    return source != nullptr && (source->hasFormat(kPlainText) || source->hasFormat(kPlainUtf8Text));
}

// A stored edit marks the file of the game it went to, which need not be the game shown now.
void MarkFileOfNodeModified(const Node* node) {
    FileStore* store = FileStore::Global();
    FileInfo* file = store != nullptr && node != nullptr ? store->At(store->FileIndexOfGame(node)) : nullptr;
    if (file != nullptr) file->SetModified(true);
}

}  // namespace

QString CommentTextFromRawText(const QString& raw) {
    QString text = raw;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Passes the font and background options on to its editor.
class MgCommentTextViewOptionsObserver : public OptionsObserver {
public:
    explicit MgCommentTextViewOptionsObserver(MgCommentTextView* editor) : m_editor(editor) {}
    void OptionChanged(int id) override {
        if (id == kOptBookFontSize || id == kOptBookFontFace || id == kOptBookSepia) {
            m_editor->updateViewAfterOptionChange(id);
        }
    }

private:
    MgCommentTextView* m_editor;  // not owned
};

MgCommentTextView::MgCommentTextView(const QRect& frame, KovaldiDocument* document, QWidget* parent)
    : QPlainTextEdit(parent), m_document(document) {
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPlainTextEdit::document()->setDocumentMargin(kTextInset);
    setFocusPolicy(Qt::StrongFocus);
    // A field editor: Tab moves the focus on, Return is handled below.
    setTabChangesFocus(true);
    applyFont();
    // The pane's own background shows through until the sepia option asks for white.
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    // The display form is shown until the first exchange with focus.
    setReadOnly(true);
    m_optionsObserver = std::make_unique<MgCommentTextViewOptionsObserver>(this);
}

MgCommentTextView::~MgCommentTextView() {
    m_detached = true;
    m_optionsObserver.reset();
}

KovaldiDocument* MgCommentTextView::document() const { return m_document; }

void MgCommentTextView::setDocument(KovaldiDocument* document) { m_document = document; }

void MgCommentTextView::detachFromDocument() {
    m_detached = true;
    m_document = nullptr;
}

void MgCommentTextView::applyFont() {
    QFont font(QStringFromString8(GetStringOption(kOptBookFontFace)));
    // The face named may be missing here; a serif face of the system stands in for it.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, GetIntOption(kOptBookFontSize)));
    setFont(font);
}

void MgCommentTextView::updateViewAfterOptionChange(int optionId) {
    if (optionId == kOptBookSepia) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 255, 255));
        setPalette(palette);
        setBackgroundVisible(true);
        viewport()->setAutoFillBackground(true);
        viewport()->update();
    } else if (optionId == kOptBookFontSize || optionId == kOptBookFontFace) {
        applyFont();
        viewport()->update();
    }
}

QString MgCommentTextView::rawText() const { return CommentTextFromRawText(QPlainTextEdit::document()->toRawText()); }

void MgCommentTextView::showText(const String8& text) {
    const QString string = DisplayedString(text);
    // The same text with other line breaks keeps the cursor where it is.
    QString asShown = string;
    asShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (CommentTextFromRawText(asShown) != rawText()) {
        // A new text also starts a new undo history.
        setPlainText(string);
    } else {
        QPlainTextEdit::document()->clearUndoRedoStacks();
    }
    m_handedOut = text;
    m_shown = rawText();
}

void MgCommentTextView::updateCommentForFocus(bool focused) {
    if (m_detached || !m_document) return;
    GamesTab* tab = m_document->tab();
    if (tab == nullptr) return;
    GameRecord& record = tab->Record();
    // Unedited, the text goes back as it came, whatever the editor made of its line breaks.
    const QString shown = rawText();
    String8 text;
    if (shown == m_shown) {
        text = m_handedOut;
    } else {
        String8FromQString(shown, text);
    }
    Node* target = record.CommentEditing() ? record.CommentEditNode() : nullptr;
    bool changed = false;
    record.SetCommentText(text, changed, focused, false);
    showText(text);
    m_editingForm = focused;
    setReadOnly(!focused);
    if (changed) {
        MarkFileOfNodeModified(target);
        m_document->setDirty(changed);
    }
}

void MgCommentTextView::setNode(Node*) { updateCommentForFocus(isFirstResponder()); }

void MgCommentTextView::beforeFileSave() { updateCommentForFocus(isFirstResponder()); }

QWidget* MgCommentTextView::viewOfPane(int pane) { return pane == kPaneComment ? this : nullptr; }

bool MgCommentTextView::isFirstResponder() const {
    const QWidget* top = window();
    return top != nullptr && top->focusWidget() == this;
}

bool MgCommentTextView::becomeFirstResponder() {
    updateCommentForFocus(true);
    return true;
}

bool MgCommentTextView::resignFirstResponder() {
    updateCommentForFocus(false);
    return true;
}

void MgCommentTextView::focusInEvent(QFocusEvent* event) {
    // Coming back from a menu or from another window, the editing form is still shown.
    if (!m_editingForm) becomeFirstResponder();
    QPlainTextEdit::focusInEvent(event);
}

void MgCommentTextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A context menu or another active window leaves the editor its window's focus widget.
    if (m_editingForm && !isFirstResponder()) resignFirstResponder();
}

void MgCommentTextView::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (lineBreak && others == Qt::NoModifier) {
        // Shifted too: a paragraph break, never a line separator that the record would keep.
        insertNewline();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MgCommentTextView::inputMethodEvent(QInputMethodEvent* event) {
    // The text control would take a commit while only selectable.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MgCommentTextView::insertNewline() {
    if (isReadOnly()) return;
    textCursor().insertText(QStringLiteral("\n"));
    ensureCursorVisible();
}

void MgCommentTextView::pasteAsPlainText() { paste(); }

bool MgCommentTextView::canInsertFromMimeData(const QMimeData* source) const {
    return !isReadOnly() && HasPlainText(source);
}

void MgCommentTextView::insertFromMimeData(const QMimeData* source) {
    // Only the plain text of what is pasted or dropped: no markup, no images.
    if (isReadOnly() || !HasPlainText(source)) return;
    const QString text = source->text();
    if (text.isEmpty()) return;
    textCursor().insertText(text);
    ensureCursorVisible();
}
