/*
 * Gathers the tab's mode, the match area and the library's counts in refreshStatsView and writes
 * them into child widgets, then places those by hand in layoutSubviews. startAnimatingMatching and
 * stopAnimatingMatching flip m_isAnimating, the flag that decides whether the progress bar or the
 * texts and pie take the room beside the icon. Until setGamesTab has given it a tab, a refresh
 * does nothing, and setting the tab does not itself refresh, so the caller does that afterwards.
 * Clicks on the view and on its icon both end in josekiAction, which passes a command to the tab's
 * interface.
 */
#include "app/matching_stats_view.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>
#include <cmath>

#include "app/zi_winning_stats.h"
#include "core/collection/library_matcher.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"
#include "kit/named_images.h"
#include "kit/nsui_label.h"
#include "kit/text_drawing.h"

namespace {

constexpr int kJosekiMatchingMode = 6;
// The matching window for the tab's position (NewMainWindowCmd for the matching tab).
constexpr int kMatchingWindowCommandId = 4896;
constexpr int kTextColorIndex = 13;
constexpr int kProgressSide = 36;

// A share of a search that ended early is that of the games found before it ended.
QString ShareText(const char* letter, int count, int matches, bool partial) {
    // A move nobody played yields an empty text, not "0%". The division below relies on matches
    // being above 0, which movesText checks first.
    if (count <= 0) return QString();
    // The share is cut, not rounded: 2 of 3 gives 66, and 1 of 200 gives 0, so a rare move can
    // still read "A: 0%".
    const int share = int(count * 100.0 / matches);
    return QString::fromLatin1(letter) + QStringLiteral(": ") + (partial ? QStringLiteral("\u2248") : QString()) +
           QString::number(share) + QLatin1Char('%');
}

}  // namespace

MatchingStatsView::MatchingStatsView(const QRect& frame, QWidget* parent) : NSUIView(frame, parent) {
    m_countLabel = newTextLabelWithSize(16, true, this);
    m_countLabel->addTarget([this](NSUILabel*) { josekiAction(); });
    m_movesLabel = newTextLabelWithSize(14, false, this);
    // A click on the texts is a click on the view.
    m_countLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The press falls through to this view, where mousePressEvent handles it.
    m_movesLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_josekiIcon = new QToolButton(this);
    m_josekiIcon->setAutoRaise(true);
    m_josekiIcon->setFocusPolicy(Qt::NoFocus);
    m_josekiIcon->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    setIcon(QStringLiteral("pattern-whole"));
    connect(m_josekiIcon, &QToolButton::clicked, this, [this] { josekiAction(); });
    m_progressView = new QProgressBar(this);
    // An empty range makes QProgressBar show a busy indicator, as the search reports no progress
    // here.
    m_progressView->setRange(0, 0);
    m_progressView->setTextVisible(false);
    m_progressView->hide();
    m_winningStats = new ZIvWinningStats(QRect(), this);
    // No tab is set yet, so this returns at once and the icon chosen above stays.
    refreshStatsView();
}

NSUILabel* MatchingStatsView::newTextLabelWithSize(double size, bool bold, QWidget* parent) {
    auto* label = new NSUILabel(QRect(), parent);
    label->setFont(SystemFontOfSize(size, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColorFromRGBA(ColorForIndex(kTextColorIndex)));
    label->setPalette(palette);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Areas 1 and 2 share an image; any number without a case, 0 and 3 among them, gets the
// whole-board one.
QString MatchingStatsView::imageNameForArea(int area) {
    switch (area) {
        case 1: case 2: return QStringLiteral("pattern-recent");
        case 4: return QStringLiteral("pattern-top-left");
        case 5: return QStringLiteral("pattern-top-right");
        case 6: return QStringLiteral("pattern-bottom-left");
        case 7: return QStringLiteral("pattern-bottom-right");
        case 8: return QStringLiteral("pattern-top");
        case 9: return QStringLiteral("pattern-left");
        case 10: return QStringLiteral("pattern-right");
        case 11: return QStringLiteral("pattern-bottom");
        default: return QStringLiteral("pattern-whole");
    }
}

// At most three of the four shares are shown. The counts are not sorted here: the ranking below
// expects a, b and c in falling order. With 200 matches and counts 100, 60, 20 and 30 for the
// others, the shares are 50, 30, 10 and 15, so the result is A, B, then "*", and C is dropped.
QString MatchingStatsView::movesText(int matches, int a, int b, int c, int other, bool partial) {
    if (matches <= 0) return QString();
    const QString partA = ShareText("A", a, matches, partial), partB = ShareText("B", b, matches, partial),
                  partC = ShareText("C", c, matches, partial), partO = ShareText("*", other, matches, partial);
    // These are cut just as in ShareText, so the order agrees with the printed numbers. Of 1000
    // matches, 101 for A and 109 for the others both count as 10, a tie.
    const int pA = a > 0 ? int(a * 100.0 / matches) : 0, pB = b > 0 ? int(b * 100.0 / matches) : 0,
              pC = c > 0 ? int(c * 100.0 / matches) : 0, pO = other > 0 ? int(other * 100.0 / matches) : 0;
    // The other moves take their rank among the three; ties go to the lettered move.
    const QString sep = QStringLiteral("  ");
    if (pO > pA) return partO + sep + partA + sep + partB;
    if (pO > pB) return partA + sep + partO + sep + partB;
    if (pO > pC) return partA + sep + partB + sep + partO;
    return partA + sep + partB + sep + partC;
}

void MatchingStatsView::setIcon(const QString& name) {
    // Refreshes come often with the same area; this avoids loading the image again.
    if (name == m_josekiIconName) return;
    m_josekiIconName = name;
    m_josekiIcon->setIcon(QIcon(QPixmap::fromImage(NamedImage(name))));
}

void MatchingStatsView::refreshStatsView() {
    if (m_gamesTab == nullptr) return;
    const bool matching = m_gamesTab->ShownContestMode() == kJosekiMatchingMode;
    // sizeThatFits depends on the mode, so a change of mode needs a new layout.
    if (matching != m_wasMatching) {
        setNeedsLayout();
        m_wasMatching = matching;
    }
    m_josekiIcon->setVisible(!isCompactWidth());
    // A running animation skips this branch even outside matching mode, so its area icon stays
    // until stopAnimatingMatching.
    if (!m_isAnimating && !matching) {
        m_winningStats->setBlackPercent(0);
        m_winningStats->setWhitePercent(0);
        m_countLabel->setText(QString());
        m_movesLabel->setText(QString());
        setIcon(QStringLiteral("matching.png"));
        updateConstraints();
        return;
    }
    // During the animation the area comes from setMatchTypeWhileAnimating, which therefore has to
    // be called before startAnimatingMatching; otherwise the previous value, at first 0, picks the
    // image.
    const int area = m_isAnimating ? m_matchTypeWhileAnimating : m_gamesTab->Match();
    setIcon(imageNameForArea(area));
    if (m_isAnimating) {
        for (QWidget* view : {static_cast<QWidget*>(m_countLabel), static_cast<QWidget*>(m_movesLabel),
                              static_cast<QWidget*>(m_winningStats)}) {
            // layoutSubviews leaves these three alone while animating, so the empty frames last
            // until the refresh after the animation.
            view->setGeometry(QRect());
            view->hide();
        }
    } else {
        m_countLabel->show();
        m_movesLabel->show();
        m_winningStats->show();
        const int matches = LibraryMatchCount();
        QString count = QString::number(matches);
        if (LibraryMatchCountIsPartial()) count += QLatin1Char('+');
        count += QStringLiteral(" \u3009");
        int black = 0, white = 0;
        LibraryWinPercentages(black, white);
        // The library gives whole percentages and the pie takes fractions: 55 becomes 0.55.
        m_winningStats->setBlackPercent(black * 0.01);
        m_winningStats->setWhitePercent(white * 0.01);
        m_countLabel->setText(count);
        m_movesLabel->setText(movesText(matches, LibraryMoveACount(), LibraryMoveBCount(), LibraryMoveCCount(),
                                        LibraryOtherMoveCount(), LibraryMatchCountIsPartial()));
    }
    updateConstraints();
}

void MatchingStatsView::startAnimatingMatching() {
    // Set before the refresh, which reads it to choose the area and hide the texts.
    m_isAnimating = true;
    setNeedsLayout();
    m_progressView->show();
    refreshStatsView();
}

void MatchingStatsView::stopAnimatingMatching() {
    // Cleared first, so that the refresh below shows the texts again and layoutSubviews places
    // them.
    m_isAnimating = false;
    setNeedsLayout();
    m_progressView->hide();
    refreshStatsView();
}

void MatchingStatsView::josekiAction() {
    if (m_gamesTab == nullptr || m_gamesTab->Interface() == nullptr) return;
    m_gamesTab->Interface()->PerformCommandId(kMatchingWindowCommandId, m_gamesTab, false);
}

void MatchingStatsView::mousePressEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) josekiAction();
    // Accepted in either case, so the press does not travel on to the parent widget.
    event->accept();
}

void MatchingStatsView::changeEvent(QEvent* event) {
    NSUIView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshStatsView();
}

// Measured on a fixed sample, so the width does not jump as the shares change. Size and weight
// have to match those given to m_movesLabel in the constructor.
float MatchingStatsView::moveLabelWidth() const {
    return float(SizeWithFontOfSize(QStringLiteral("A:100%  B:99%  C:99%"), 14, false).width());
}

float MatchingStatsView::iconWidth() const { return isCompactWidth() ? 36 : 40; }

QSize MatchingStatsView::sizeThatFits(QSize) const {
    // Without a tab (before the bar gives it one) the view is the icon alone.
    if (m_gamesTab == nullptr || m_gamesTab->ShownContestMode() != kJosekiMatchingMode) {
        return QSize(int(iconWidth()), kHeight);
    }
    // Both labels count with the same width: if the sample measures 150, the regular layout asks
    // for 150 + 10 + 150 + 40 + 5 = 355. Rounding up keeps a fraction of a point from being lost.
    return QSize(int(std::ceil(moveLabelWidth() + 10 + countLabelWidth() + iconWidth() + 5)), kHeight);
}

void MatchingStatsView::setupAllConstraints() { layoutSubviews(); }

// Lays out at once by a direct call, with no constraint objects behind the name.
void MatchingStatsView::updateConstraints() { setupAllConstraints(); }

// At height 40 in regular width the icon takes 40, left is 48 and row is 19; the count starts at
// 48 + 19 + 8 = 75, and the moves text at y 20 with height 20. In compact width left is 0 and the
// count starts at 27.
void MatchingStatsView::layoutSubviews() {
    const int w = width(), h = height();
    const bool compact = isCompactWidth();
    // The icon is square and as high as the view; the pie and the count share the top
    // row, the moves text lies one point below them.
    const int icon = compact ? 0 : h;
    m_josekiIcon->setGeometry(0, 0, icon, icon);
    m_josekiIcon->setIconSize(QSize(icon, icon));
    const int left = compact ? 0 : icon + kGap;
    m_progressView->setGeometry(left, 0, kProgressSide, kProgressSide);
    if (m_isAnimating) return;
    const int row = std::max(0, (h - 1) / 2);
    m_winningStats->setGeometry(left, 0, row, row);
    const int countX = left + row + kGap;
    // A view narrower than countX gives the label width 0 instead of a negative one.
    m_countLabel->setGeometry(countX, 0, std::max(0, w - countX), row);
    m_movesLabel->setGeometry(left, row + 1, std::max(0, w - left), std::max(0, h - row - 1));
}
