#include "app/games_search_bar.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <algorithm>

#include "app/game_count_observer.h"
#include "app/games_filter_readout.h"
#include "app/kovaldi_document.h"
#include "app/main_view_layout.h"
#include "app/recent_searches.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"
#include "kit/string_bridge.h"

namespace {

constexpr uint32_t kQuickFilterFlags = kWorksWithoutGame | kUpdatesGamesList;
constexpr int kFilterGamesTextId = 4544;
constexpr int kNotAvailableMessage = 607;
constexpr int kMargin = 3;
constexpr int kMinFieldWidth = 100;
constexpr int kReadoutRightMargin = 6;
constexpr const char* kLinkPrefix = "kovaldi://";

bool IsLink(const QString& text) { return text.startsWith(QLatin1String(kLinkPrefix), Qt::CaseSensitive); }

}  // namespace

GamesSearchBar::GamesSearchBar(const QRect& frame, KovaldiDocument* document, QWidget* parent)
    : NSUIView(frame, parent), m_document(document) {
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    // The clear button shows only over a text, and its icon is looked up in the icon
    // theme, which cost every window's start: it is made with the first text.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !m_searchField->isClearButtonEnabled()) m_searchField->setClearButtonEnabled(true);
    });
    // Typed changes only: the readout's own text must not filter again.
    connect(m_searchField, &QLineEdit::textEdited, this, &GamesSearchBar::controlTextDidChange);
    connect(m_searchField, &QLineEdit::editingFinished, this,
            [this] { controlTextDidEndEditing(m_searchField->text()); });
    installSearchMenuButton();
    m_textField = new GamesFilterReadout(QRect(), this);
    setupAllConstraints();
    updateFilterReadout();
    GamesTab* tab = document != nullptr ? document->tab() : nullptr;
    if (tab != nullptr) m_gameCountObserver = std::make_unique<GameCountObserver>(&tab->Games(), this);
}

GamesSearchBar::~GamesSearchBar() { m_gameCountObserver.reset(); }

void GamesSearchBar::detachFromTab() { m_gameCountObserver.reset(); }

void GamesSearchBar::setupAllConstraints() { setNeedsLayout(); }

void GamesSearchBar::layoutSubviews() {
    // "H:|-3-[search(>=100)]-3-[text(>=40)]-6-|", centres aligned; "V:|-3-[search]-3-|". The
    // readout is as wide as its count (a 40-wide one cut 10,000 to "0000"), and keeps a gap
    // from the divider and the player bar's ring beyond it.
    const int readoutWidth = m_textField->preferredWidth();
    const int fieldHeight = std::max(0, height() - 2 * kMargin);
    const int fieldWidth = std::max(kMinFieldWidth, width() - 2 * kMargin - kReadoutRightMargin - readoutWidth);
    m_searchField->setGeometry(kMargin, kMargin, fieldWidth, fieldHeight);
    m_textField->setGeometry(kMargin + fieldWidth + kMargin, kMargin, readoutWidth, fieldHeight);
}

void GamesSearchBar::updateFilterReadout() {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab == nullptr) return;
    m_textField->setNumAccepted(tab->Games().VisibleCount(), tab->Games().Count());
    if (m_searchField->hasFocus()) return;
    String8 readout;
    tab->ActiveFilter().ReadoutText(readout);
    const QString text = QStringFromString8(readout);
    if (m_searchField->text() != text) m_searchField->setText(text);
}

void GamesSearchBar::performSearchWithCurrentString(const QString& text, bool editingEnded) {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    UserInterface* ui = tab != nullptr ? tab->Interface() : nullptr;
    if (ui == nullptr) return;
    // A link opens once, when it is complete, not at each key from "kovaldi://" on.
    if (!IsLink(text) || editingEnded) {
        String8 quick;
        String8FromQString(text, quick);
        QuickFilterCmd command(tab, kQuickFilterFlags, quick);
        ui->Perform(&command);
        if (editingEnded && command.refusedTextId != 0) PostAlert(command.refusedTextId, kAlertInformation, true);
    }
    if (editingEnded) RecordRecentSearch(text);
    // The command may have closed the document's tab (a link opened in its place).
    if (m_document && m_document->tab() == tab) updateFilterReadout();
}

void GamesSearchBar::controlTextDidChange(const QString& text) { performSearchWithCurrentString(text, false); }

void GamesSearchBar::controlTextDidEndEditing(const QString& text) { performSearchWithCurrentString(text, true); }

void GamesSearchBar::filterGamesAction() { PostAlert(kNotAvailableMessage, kAlertError, true); }

QWidget* GamesSearchBar::viewOfPane(int pane) const { return pane == kPaneSearch ? m_searchField : nullptr; }

void GamesSearchBar::installSearchMenuButton() {
    QAction* menuButton = m_searchField->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                   QLineEdit::LeadingPosition);
    menuButton->setObjectName(QStringLiteral("searchMenuButton"));
    connect(menuButton, &QAction::triggered, this, [this] {
        createSearchMenu();
        m_searchMenu->popup(m_searchField->mapToGlobal(QPoint(0, m_searchField->height())));
    });
}

void GamesSearchBar::createSearchMenu() {
    // Built afresh for each showing, so that the recent part is current and no hidden
    // pop-up window outlives its use.
    if (m_searchMenu) m_searchMenu->deleteLater();
    m_searchMenu = new QMenu(QStringLiteral("Search Menu"), this);
    m_searchMenu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* filter = m_searchMenu->addAction(LocalizedQString(kFilterGamesTextId));
    connect(filter, &QAction::triggered, this, &GamesSearchBar::filterGamesAction);
    m_searchMenu->addSeparator();
    const QStringList recents = LoadRecentSearches();
    auto tagged = [](QAction* action, int tag) {
        action->setData(tag);
        return action;
    };
    if (recents.isEmpty()) {
        tagged(m_searchMenu->addAction(QStringLiteral("No recent searches")), kNoRecentsTag)->setEnabled(false);
    } else {
        tagged(m_searchMenu->addAction(QStringLiteral("Recent Searches")), kRecentsTitleTag)->setEnabled(false);
        for (const QString& recent : recents) {
            // Shown as it was typed: an "&" is no mnemonic.
            QAction* item = tagged(m_searchMenu->addAction(QString(recent).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                                   kRecentsTag);
            connect(item, &QAction::triggered, this, [this, recent] { chooseRecentSearch(recent); });
        }
        tagged(m_searchMenu->addSeparator(), kRecentsTitleTag);
    }
    QAction* clear = tagged(m_searchMenu->addAction(QStringLiteral("Clear")), kClearTag);
    connect(clear, &QAction::triggered, this, [] { ClearRecentSearches(); });
}

void GamesSearchBar::chooseRecentSearch(const QString& text) {
    m_searchField->setText(text);
    controlTextDidChange(text);
    controlTextDidEndEditing(text);
}
