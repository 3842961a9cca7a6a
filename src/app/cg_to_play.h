#pragma once
// A stone of the player bar: a button that draws a black or white stone with the number of
// prisoners the colour `player` has taken written on it.

#include <QAbstractButton>

class GamesTab;

class CgToPlay : public QAbstractButton {
public:
    explicit CgToPlay(QWidget* parent = nullptr);

    // Reads the tab's prisoner counts; redraws only when the stone, the player or a count
    // changed.
    void setPlayer(int player, int stone);
    void setShowHalfSize(bool halfSize);
    void setShowPrisoners(bool show) { m_showPrisoners = show; }

    int player() const { return m_player; }
    void setPlayer(int player) { m_player = player; }
    int stone() const { return m_stone; }
    void setStone(int stone) { m_stone = stone; }
    int margin() const { return m_margin; }
    void setMargin(int margin) { m_margin = margin; }
    bool showPrisoners() const { return m_showPrisoners; }
    bool showHalfSize() const { return m_showHalfSize; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_player = 1;
    int m_stone = 0;
    int m_margin = 4;
    bool m_showPrisoners = false;
    bool m_showHalfSize = false;
    GamesTab* m_gamesTab = nullptr;
    int m_blackPrisoners = 0;
    int m_whitePrisoners = 0;
};
