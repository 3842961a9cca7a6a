#pragma once
// The player bar over the board: White's stone, name and clock on the left, Black's clock,
// name and stone on the right, the ring of the side to move (pulsing while a computer
// player thinks), prisoner counts on the stones and the winner's mark by the name.
// A stone or its ring sets that colour to play, a name asks for its player's
// information, anywhere else the game information.

#include "kit/nsui_view.h"

class CgPlayerLabel;
class CgTimeLeft;
class CgToPlay;
class GamesTab;
class Node;
class ToPlayIndicator;

class CgPlayerView : public NSUIView {
public:
    explicit CgPlayerView(const QRect& frame, QWidget* parent = nullptr);

    void setupAllConstraints();
    void setCurrentNode(Node* node, GamesTab* tab);
    void refreshPlayerNames();
    void onIdle();
    // 0 when no game is shown: no ring.
    void setToPlay(int color);
    void startActivityIndicatorFor(int color);
    void stopActivityIndicator();
    // While the colour's engine is asked for the score of the finished game, and then what
    // became of it, its clock's place says so; colour 0 or an empty text: the clock.
    void showScoreStatusFor(int color, const QString& text);
    // Hiding the bar stops the pulsing.
    void setVisible(bool visible) override;

    void whiteToPlayAction();
    void blackToPlayAction();
    // A press at a point of the bar's coordinates (the names pass theirs on).
    void mouseDownAt(const QPointF& point);

    CgPlayerLabel* whitePlayerLabel() const { return m_whitePlayer; }
    CgPlayerLabel* blackPlayerLabel() const { return m_blackPlayer; }
    CgToPlay* whiteToPlay() const { return m_whiteToPlay; }
    CgToPlay* blackToPlay() const { return m_blackToPlay; }
    ToPlayIndicator* whiteToPlayIndicator() const { return m_whiteIndicator; }
    ToPlayIndicator* blackToPlayIndicator() const { return m_blackIndicator; }
    CgTimeLeft* whiteTimeLeft() const { return m_whiteTime; }
    CgTimeLeft* blackTimeLeft() const { return m_blackTime; }
    Node* currentNode() const { return m_currentNode; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }

protected:
    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void performSetToPlay(int color);

    CgPlayerLabel* m_whitePlayer;
    CgPlayerLabel* m_blackPlayer;
    CgToPlay* m_whiteToPlay;
    CgToPlay* m_blackToPlay;
    ToPlayIndicator* m_whiteIndicator;
    ToPlayIndicator* m_blackIndicator;
    CgTimeLeft* m_whiteTime;
    CgTimeLeft* m_blackTime;
    Node* m_currentNode = nullptr;
    GamesTab* m_gamesTab = nullptr;
    int m_scoreStatusColor = 0;
    QString m_scoreStatus;
};
