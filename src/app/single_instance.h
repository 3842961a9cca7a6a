#pragma once
// One running application per user. A start while another runs hands its files and
// links to the running one over a local socket in a folder only the user can enter and
// exits. The running instance takes messages only from processes of the same user and
// only of bounded size; it reads them as file paths and links, never as commands.
//
// Message: "KVL3", a 32-bit count, then per item a 32-bit length and the bytes (little
// endian); at most 64 items of at most 4,096 bytes each. The instance answers "READY\n"
// when it can take them; the start then says "TAKE\n", and the instance, when it comes to
// them, answers "TAKEN\n" and opens them at once. A file is opened by the start or by the
// instance, never by both, and never by neither: a start whose wait for "READY\n" ran out
// closes without a word and opens its items itself, and the instance drops a request whose
// start went before saying "TAKE\n". A start that said it waits for "TAKEN\n" as long as
// the connection lasts: the instance ending before it took them leaves them to the start.

#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
class QTimer;

constexpr int kMaxInstanceItems = 64;
constexpr int kMaxInstanceItemBytes = 4096;

// The socket of this user: $XDG_RUNTIME_DIR/kovaldi/instance, else
// /tmp/kovaldi-<uid>/instance. The folder is made with mode 0700; empty when it exists
// but belongs to another user or others may enter it.
std::string InstanceSocketPath();

// Serialises the start of instances: held from the first look for a running instance
// until this start has reached it or taken the socket, never through a hand-over and
// never while the application is built. A start waits for it at most waitMs: the one
// holding it may be stopped or hung, and without it a start still hands over or takes
// the socket (two starts that both take it without the lock find each other: one gets
// it, the other hands over to that one). Released when destroyed.
class InstanceLock {
public:
    InstanceLock(const std::string& socketPath, int waitMs);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // False when the wait ran out (or the lock file could not be made).
    bool Held() const { return m_fd >= 0; }
    void Release();

private:
    int m_fd = -1;
};

enum class HandOver {
    kTaken,       // the instance opens the items: the start must not
    kNoInstance,  // nothing listens at the path
    kGone,        // the instance closed the connection without taking them: look again
    kNotTaken,    // an instance is there but did not answer in time, or not as one
};

struct HandOverTiming {
    int offerWaitMs = 5000;  // the most a start waits for the instance's offer
    // Told once the instance has the connection: the start lock is not needed any more.
    std::function<void()> reached;
    // Told when the wait for the offer ran out, before the connection closes.
    std::function<void()> gaveUp;
    // For tests: after that, the connection is kept this long or until a late offer
    // comes, as a start held up by load at that moment would keep it.
    int heldUpMs = 0;
};

// Hands the items to the instance listening at the path. Needs no application object.
// Once it said to take them, it waits for the instance's word that it did as long as the
// connection lasts: an instance busy with the starts before it comes to them in turn.
HandOver SendToRunningInstance(const std::string& socketPath, const std::vector<std::string>& items,
                               const HandOverTiming& timing);
// With the given wait for the offer.
HandOver SendToRunningInstance(const std::string& socketPath, const std::vector<std::string>& items, int waitMs);

bool EncodeInstanceMessage(const std::vector<std::string>& items, std::string& out);
enum class InstanceDecode { Incomplete, Complete, Invalid };
InstanceDecode DecodeInstanceMessage(const std::string& data, std::vector<std::string>& items);

// The running instance's end, on a plain socket watched by the event loop: the program
// links no network library for it. It takes every start that reaches it, however many
// come at once, and hands over the items of one start per turn of the event loop, so
// that it answers the starts still coming between the files it opens.
class InstanceServer : public QObject {
public:
    using Receiver = std::function<void(const std::vector<std::string>& items)>;
    explicit InstanceServer(Receiver receiver, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at the path, replacing a socket file that nobody listens at; false, leaving
    // the path as it is, when something still listens there (an instance that is busy or
    // stopped) or comes to listen there meanwhile. Ending removes the socket file only
    // while it is the one made here.
    bool Listen(const std::string& socketPath);
    // Listen in two steps. Bind takes the path and needs no application object: starts
    // that connect meanwhile wait in the socket's queue. Watch reads them from the event
    // loop, once there is one. For tests, found is told when nobody listened at the path,
    // just before the path is taken.
    bool Bind(const std::string& socketPath, const std::function<void()>& found = nullptr);
    void Watch();
    // Items taken while there is no receiver wait for the next one, which gets them at
    // once: the start-up files load before the run can open more, and their progress
    // dialog lets later starts hand over meanwhile. A receiver opens the items before it
    // returns: their start has been told they are taken.
    void SetReceiver(Receiver receiver);
    // Stops listening and removes the socket file. The starts whose items it has not
    // taken yet look again, and find the next instance or become it.
    void Close();
    // Messages taken, and refused or dropped, so far; starts that said to take their
    // items and wait for their turn.
    int Accepted() const { return m_accepted; }
    int Refused() const { return m_refused; }
    int Waiting() const { return int(m_asked.size()); }

private:
    struct Peer;

    void TakeConnection();
    void Read(int fd);
    // A peer whose time to send its message ran out: what it sent by then is read, and
    // it is dropped when that is not a whole message.
    void Expire(int fd);
    // The start's word after the offer: to take its items, or to drop them.
    void TakeOrDrop(int fd, bool ended);
    // Takes the items of the first start that asked, one start per turn of the loop.
    void NextTurn();
    void TakeNext();
    void Refuse(int fd);
    // Closes the connection and forgets it (after the current event).
    void Drop(int fd);

    Receiver m_receiver;
    std::vector<std::vector<std::string>> m_waiting;  // messages taken without a receiver
    int m_listenFd = -1;
    std::string m_path;  // of the socket listened at, removed when listening ends
    dev_t m_pathDevice = 0;  // the socket file made there, told from one put in its place
    ino_t m_pathInode = 0;
    QSocketNotifier* m_listening = nullptr;
    std::map<int, std::unique_ptr<Peer>> m_peers;
    std::deque<int> m_asked;   // peers that said to take their items, in their order
    QTimer* m_turn = nullptr;  // takes the next of them
    bool m_taking = false;     // a receiver runs
    int m_accepted = 0;
    int m_refused = 0;
};
