#pragma once
// GamesSearchBar: the strip above the games list of a document window. Its search field's
// text is the games list's quick filter, applied at every change; a readout shows how many
// games pass out of how many there are; the field's menu offers the recent searches. A
// link typed into the field opens only when editing ends, not at each key on the way.

#include <QMenu>
#include <QPointer>
#include <memory>

#include "kit/nsui_view.h"

class GameCountObserver;
class GamesFilterReadout;
class KovaldiDocument;
class QLineEdit;

class GamesSearchBar : public NSUIView {
public:
    // The menu's item tags, as the platform's search field knows them.
    static constexpr int kRecentsTitleTag = 1000;
    static constexpr int kRecentsTag = 1001;
    static constexpr int kClearTag = 1002;
    static constexpr int kNoRecentsTag = 1003;

    GamesSearchBar(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);
    ~GamesSearchBar() override;

    void setupAllConstraints();
    // The counts always; the field's text only while the user is not editing it.
    void updateFilterReadout();
    // Runs the quick filter with the text; at the end of editing a link opens, a refused
    // text says why and the text becomes a recent search.
    void performSearchWithCurrentString(const QString& text, bool editingEnded);
    void controlTextDidChange(const QString& text);
    void controlTextDidEndEditing(const QString& text);
    // The menu's first item: posts the message for a command that is not available.
    void filterGamesAction();
    // The search field for pane 40, null for every other pane.
    QWidget* viewOfPane(int pane) const;
    // Builds the menu (the first item, the recent searches, Clear) as searchMenu; the
    // field's menu button builds it anew for each showing.
    void createSearchMenu();
    // Before the tab goes: the observer leaves its games array.
    void detachFromTab();

    QLineEdit* searchField() const { return m_searchField; }
    GamesFilterReadout* textField() const { return m_textField; }
    // The menu last built; null before the first.
    QMenu* searchMenu() const { return m_searchMenu; }

protected:
    void layoutSubviews() override;

private:
    void installSearchMenuButton();
    void chooseRecentSearch(const QString& text);

    QPointer<KovaldiDocument> m_document;
    QLineEdit* m_searchField = nullptr;
    GamesFilterReadout* m_textField = nullptr;
    QPointer<QMenu> m_searchMenu;
    std::unique_ptr<GameCountObserver> m_gameCountObserver;
};
