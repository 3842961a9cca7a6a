#pragma once
// KvGlobalData: the global state of the user-interface model: the registry of the
// special tabs that documents share (library, matching, problems) with its observers,
// and a global games array. The core creates it before the user interface and deletes
// it after the user interface. Main thread only.

#include "core/base/list_of.h"
#include "core/collection/file_store.h"
#include "core/record/games_array.h"

class Frame;
class GamesTab;
class GameTabs;

// Hears of tabs added to and removed from a registry. Joins the registry's observers
// when constructed (once) and leaves them when destroyed.
class GameTabsObserver {
public:
    explicit GameTabsObserver(GameTabs* registry);
    GameTabsObserver(const GameTabsObserver&) = delete;
    GameTabsObserver& operator=(const GameTabsObserver&) = delete;
    virtual ~GameTabsObserver();

    virtual void TabAdded(int key, Frame* frame) = 0;
    // Before an unregistered tab is deleted.
    virtual void TabRemoved(GamesTab* tab) = 0;

    GameTabs* Registry() const { return m_registry; }

protected:
    GameTabs* m_registry;  // not owned
};

// The store of open game files (the global one while the registry lives) and the special
// tabs, owned; at most one of each kind.
class GameTabs {
public:
    GameTabs() = default;
    GameTabs(const GameTabs&) = delete;
    GameTabs& operator=(const GameTabs&) = delete;
    // Deletes the problems, the matching and the library tab, in this order.
    ~GameTabs();

    // Registers a tab by its type and answers -1. Types 1 and 6 become the problems tab
    // only when there is none; type 2 and type 3 replace the library or matching tab,
    // deleting the previous one when it is another object; other types and null: nothing.
    int Add(GamesTab* tab);
    // Takes a tab away and deletes it. A registered special tab is deleted and its slot
    // cleared. Any other tab (a games tab, or a special-type tab that is not the one
    // registered) is deleted after every observer heard TabRemoved; a tab that keeps its
    // position first deselects its game and remembers the node. False only for null.
    bool Remove(GamesTab* tab);
    // 1 the problems tab, 2 the library tab, 3 the matching tab; null otherwise.
    GamesTab* TabOfType(int type) const;
    // The problems, library and matching tab, in this order, as present.
    void SpecialTabs(ListOf<GamesTab>& tabs) const;
    void NotifyTabAdded(int key, Frame* frame);
    // A new tab of the type; null for types the factory refuses (4 and 5).
    static GamesTab* CreateTab(int type);

    const ListOf<GameTabsObserver>& Observers() const { return m_observers; }
    void AddObserver(GameTabsObserver* observer);
    void RemoveObserver(GameTabsObserver* observer);
    FileStore& Store() { return m_fileStore; }

private:
    // First in, last out: the tabs' files live in it until every tab is gone.
    FileStore m_fileStore;
    ListOf<GameTabsObserver> m_observers;
    GamesTab* m_libraryTab = nullptr;
    GamesTab* m_matchingTab = nullptr;
    GamesTab* m_problemsTab = nullptr;
};

class KvGlobalData {
public:
    KvGlobalData();
    KvGlobalData(const KvGlobalData&) = delete;
    KvGlobalData& operator=(const KvGlobalData&) = delete;
    // Frees the global games and their trees, then the special tabs.
    virtual ~KvGlobalData();

    GameTabs& Tabs() { return m_tabs; }
    GamesArray& Games() { return m_games; }

private:
    GameTabs m_tabs;
    GamesArray m_games{true};  // owns its trees
};
