#pragma once
// MatchingStatsView: the replay bar's summary of the library search for the current
// position while the tab is in joseki matching mode: an icon of the matched area, the
// number of matching games, the shares of the continuations A, B, C and of the other
// moves, and a pie of the Black and White wins. Outside that mode it shows the generic
// matching icon alone. A click opens the matching window for the tab's position.

#include <QSize>
#include <QString>

#include "kit/nsui_view.h"

class GamesTab;
class NSUILabel;
class QProgressBar;
class QToolButton;
class ZIvWinningStats;

class MatchingStatsView : public NSUIView {
public:
    static constexpr int kHeight = 40;
    static constexpr int kGap = 8;

    explicit MatchingStatsView(const QRect& frame, QWidget* parent = nullptr);

    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }
    int matchTypeWhileAnimating() const { return m_matchTypeWhileAnimating; }
    void setMatchTypeWhileAnimating(int area) { m_matchTypeWhileAnimating = area; }
    NSUILabel* countLabel() const { return m_countLabel; }
    void setCountLabel(NSUILabel* label) { m_countLabel = label; }
    NSUILabel* movesLabel() const { return m_movesLabel; }
    void setMovesLabel(NSUILabel* label) { m_movesLabel = label; }
    QToolButton* josekiIcon() const { return m_josekiIcon; }
    void setJosekiIcon(QToolButton* icon) { m_josekiIcon = icon; }
    ZIvWinningStats* winningStats() const { return m_winningStats; }
    void setWinningStats(ZIvWinningStats* stats) { m_winningStats = stats; }
    QProgressBar* progressView() const { return m_progressView; }
    void setProgressView(QProgressBar* progress) { m_progressView = progress; }
    // The name of the image the icon shows now.
    const QString& josekiIconName() const { return m_josekiIconName; }
    bool isAnimating() const { return m_isAnimating; }

    static NSUILabel* newTextLabelWithSize(double size, bool bold, QWidget* parent);
    // The image shown for a match area (the tab's match area of the library search).
    static QString imageNameForArea(int area);
    // The moves text for the match count and the counts of A, B, C and the other moves;
    // the shares of a partial search (one that ended at its limit) are marked "≈".
    static QString movesText(int matches, int a, int b, int c, int other, bool partial = false);

    void refreshStatsView();
    void startAnimatingMatching();
    void stopAnimatingMatching();
    void josekiAction();
    float moveLabelWidth() const;
    float countLabelWidth() const { return moveLabelWidth(); }
    float iconWidth() const;
    QSize sizeThatFits(QSize size) const;
    void setupAllConstraints();
    void updateConstraints();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void layoutSubviews() override;
    void changeEvent(QEvent* event) override;

private:
    void setIcon(const QString& name);

    GamesTab* m_gamesTab = nullptr;
    bool m_wasMatching = false;
    bool m_isAnimating = false;
    int m_matchTypeWhileAnimating = 0;
    NSUILabel* m_countLabel = nullptr;
    NSUILabel* m_movesLabel = nullptr;
    QToolButton* m_josekiIcon = nullptr;
    ZIvWinningStats* m_winningStats = nullptr;
    QProgressBar* m_progressView = nullptr;
    QString m_josekiIconName;
};
