/*
 * Draws a stone with a prisoner count on it. setPlayer compares the board's capture counts with
 * the ones kept from its last call and asks for a repaint only when something differs; paintEvent
 * then fetches the count's text afresh from a command. The tab must be set before setPlayer, or a
 * capture goes unnoticed.
 */
#include "app/cg_to_play.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/player_bar_layout.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/command/prisoners_command.h"
#include "core/command/user_interface.h"
#include "core/settings/options.h"
#include "kit/kit_fonts.h"
#include "kit/named_images.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kOptionStoneQuality = 2;
constexpr double kPrisonerFontSize = 14;

}  // namespace

CgToPlay::CgToPlay(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void CgToPlay::setPlayer(int player, int stone) {
    bool countsChanged = false;
    if (m_gamesTab != nullptr) {
        const GoBoard& board = m_gamesTab->Board();
        // The kept counts only detect a change and are not what is drawn: going from 3 to 4
        // captures repaints even with the same stone and player.
        countsChanged = board.numCaptured[0] != m_blackPrisoners || board.numCaptured[1] != m_whitePrisoners;
        m_blackPrisoners = board.numCaptured[0];
        m_whitePrisoners = board.numCaptured[1];
    }
    if (stone == m_stone && player == m_player && !countsChanged) return;
    m_player = player;
    m_stone = stone;
    update();
}

void CgToPlay::setShowHalfSize(bool halfSize) {
    if (halfSize == m_showHalfSize) return;
    m_showHalfSize = halfSize;
    update();
}

void CgToPlay::paintEvent(QPaintEvent*) {
    const QRectF r = StoneImageRect(QRectF(rect()), m_margin, m_showHalfSize);
    const bool shaded = GetIntOption(kOptionStoneQuality) != 0;
    const char* name = nullptr;
    // A stone value other than 1 or 2 leaves the name null, so no image is drawn, though a count
    // still can be.
    if (m_stone == 2) name = shaded ? "white_stone_shaded.png" : "white_stone.png";
    if (m_stone == 1) name = shaded ? "black_stone_shaded.png" : "black_stone.png";
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name != nullptr) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(r, NamedImage(QString::fromLatin1(name)));
    }
    if (!m_showPrisoners || m_gamesTab == nullptr) return;
    PrisonersCmd command(m_gamesTab, 0, m_player);
    String8 count;
    if (m_gamesTab->Interface() != nullptr) {
        m_gamesTab->Interface()->CommandText(&command, true, count);
    } else {
        command.GetText(true, count);
    }
    if (count.IsEmpty()) return;
    const QFont font = SystemFontOfSize(kPrisonerFontSize, false);
    const double textHeight = QFontMetricsF(font).height();
    // Centres a strip of the text's height on the stone: top 4, height 40 and text 16 high start
    // it at 4 + 24 / 2 = 16.
    const QRectF line(r.left(), r.top() + (r.height() - textHeight) / 2, r.width(), textHeight);
    painter.setFont(font);
    painter.setPen(m_stone == 1 ? Qt::white : Qt::black);
    // A count wider than the stone is cut off at its edges.
    painter.setClipRect(line);
    painter.drawText(line, Qt::AlignCenter, QStringFromString8(count));
}
