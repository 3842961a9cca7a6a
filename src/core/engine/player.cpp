/*
 * Sets up the state that players share, and gives the mirror player a board that exists from
 * StartGame until EndGame.
 */
#include "core/engine/player.h"

#include "core/board/go_board.h"

// m_view can read m_param because m_param is declared, and so initialised, before it.
Player::Player(GoBoard* board, GameContest* contest, int color, int kind, const String8& name)
    : m_param(board != nullptr ? board->param : GoBoardParam()),
      m_contest(contest),
      m_view(std::make_unique<ViewData>(board != nullptr ? board->boardSize : m_param.boardSize)),
      m_name(name),
      m_color(color),
      m_kind(kind) {}

Player::~Player() = default;

bool Player::OnTurn(Node*) { return false; }

MirrorPlayer::MirrorPlayer(GoBoard* board, GameContest* contest, int color, int kind, const String8& name)
    : Player(board, contest, color, kind, name) {}

MirrorPlayer::~MirrorPlayer() = default;

void MirrorPlayer::OnMovePlayed() {
    // There is no board before StartGame or after EndGame.
    if (m_board != nullptr) (void)m_board->GetRecentMove(1);
}

void MirrorPlayer::StartGame() { m_board = std::make_unique<GoBoard>(m_param); }

void MirrorPlayer::EndGame() { m_board.reset(); }
