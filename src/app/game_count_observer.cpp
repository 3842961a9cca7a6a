/*
 * A changed range or count makes the bar refresh its readout; the numbers passed in are not used.
 */
#include "app/game_count_observer.h"

#include "app/games_search_bar.h"

GameCountObserver::~GameCountObserver() { m_bar = nullptr; }

void GameCountObserver::RangeChanged(int, int) {
    if (m_bar != nullptr) m_bar->updateFilterReadout();
}

void GameCountObserver::CountChanged(int) {
    if (m_bar != nullptr) m_bar->updateFilterReadout();
}
