/*
 * Ties an observer to at most one list: Attach leaves a different former list, joins the new one
 * and reports its current count and rows, and destruction detaches.
 */
#include "core/collection/player_array_observer.h"

#include "core/collection/player_array.h"

PlayerArrayObserver::~PlayerArrayObserver() { Detach(); }

void PlayerArrayObserver::Attach(PlayerArray* players) {
    if (players != m_players) Detach();
    m_players = players;
    if (players == nullptr) return;
    players->AddObserver(this);
    int count = players->VisibleCount();
    CountChanged(count);
    // An empty list reports the range 0 to -1.
    RangeChanged(0, count - 1);
}

void PlayerArrayObserver::Detach() {
    if (m_players != nullptr) m_players->RemoveObserver(this);
    m_players = nullptr;
}
