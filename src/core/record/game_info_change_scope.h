#pragma once
// GameInfoChangeScope: brackets an edit of a game's information so that whoever lists
// the game hears "will change" before and "changed" after, once per node even when
// scopes on the same node nest. The scopes form one process-wide stack of at most 8
// nodes (main thread only). The listener is installed by the store of open files.

#include <cstdint>

class Node;

class GameInfoChangeScope {
public:
    static constexpr int kMaxDepth = 8;

    struct Listener {
        virtual ~Listener() = default;
        virtual void GameInfoWillChange(Node* node) = 0;
        virtual void GameInfoChanged(Node* node) = 0;
    };

    explicit GameInfoChangeScope(Node* node);
    GameInfoChangeScope(const GameInfoChangeScope&) = delete;
    GameInfoChangeScope& operator=(const GameInfoChangeScope&) = delete;
    ~GameInfoChangeScope();

    // Not owned; null: nobody listens.
    static void SetListener(Listener* listener);
    static int Depth();
    // Scopes closed so far: a value that moves whenever any game's information may have
    // changed, for caches of values read from game roots.
    static uint64_t ChangeCount();

private:
    Node* m_node;
    bool m_pushed = false;
};
