#include "app/single_instance.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// KVL1 starts took the first answer as the hand-over, KVL2 starts a word that did not come
// in time; the ones before never speak to these.
constexpr char kMagic[] = "KVL3";
constexpr size_t kHeaderBytes = 8;
constexpr size_t kMaxMessageBytes = kHeaderBytes + size_t(kMaxInstanceItems) * (4 + kMaxInstanceItemBytes);
constexpr int kReadTimeoutMs = 2000;
// Connections read at once; more wait in the socket's queue until one of these ends.
constexpr size_t kMostPeers = 256;
// The wait for the lock under which an unanswered socket file is removed.
constexpr int kRemovalLockWaitMs = 2000;
constexpr char kReady[] = "READY\n";  // the instance can take the items
constexpr char kTake[] = "TAKE\n";    // the start leaves them to it
constexpr char kTaken[] = "TAKEN\n";  // the instance has them
constexpr size_t kTakeBytes = sizeof(kTake) - 1;
// Messages kept for a receiver to come; beyond them a start is refused and runs by itself.
constexpr size_t kMostWaitingMessages = 64;

void PutUint32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

uint32_t GetUint32(const std::string& data, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return value;
}

// The folder exists (made now if needed), is ours and closed to everyone else.
bool PrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::string FolderOf(const std::string& socketPath) {
    size_t slash = socketPath.rfind('/');
    return slash == std::string::npos ? std::string() : socketPath.substr(0, slash);
}

// The lock file, held within the wait (tried again until it is over: a lock that can
// wait has no bound of its own); -1 when it was not got.
int LockWithin(const std::string& lockPath, int waitMs) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        usleep(10000);
    }
    close(fd);
    return -1;
}

void Unlock(int fd) {
    if (fd < 0) return;
    flock(fd, LOCK_UN);
    close(fd);
}

// Socket files are removed under their own lock, held for a few calls and nothing else:
// a start that found one unanswered would otherwise remove the live socket another start
// put in its place meanwhile.
std::string RemovalLockPath(const std::string& socketPath) { return FolderOf(socketPath) + "/removal-lock"; }

bool FitsAddress(const std::string& socketPath) {
    return !socketPath.empty() && socketPath.size() < sizeof(sockaddr_un{}.sun_path);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

sockaddr_un AddressOf(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    return address;
}

// Nothing answers at the path: no file, or a socket file nobody listens at. An instance
// that lives accepts even while it is stopped or busy (the kernel queues the connection)
// or says that its queue is full; anything but a refusal is taken for a live one.
bool NobodyListensAt(const std::string& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_un address = AddressOf(socketPath);
    int error = 0;
    while (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        error = errno;
        if (error != EINTR) break;
    }
    close(fd);
    return error == ECONNREFUSED || error == ENOENT;
}

// Removes what is at the path when nobody answers there (left by an instance that
// ended without removing it); false when something answers there now.
bool RemoveUnanswered(const std::string& socketPath) {
    const int lock = LockWithin(RemovalLockPath(socketPath), kRemovalLockWaitMs);
    if (lock < 0) return false;
    const bool removed = NobodyListensAt(socketPath) && (unlink(socketPath.c_str()) == 0 || errno == ENOENT);
    Unlock(lock);
    return removed;
}

}  // namespace

std::string InstanceSocketPath() {
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::string(runtime) + "/kovaldi";
    } else {
        folder = "/tmp/kovaldi-" + std::to_string(getuid());
    }
    if (!PrivateFolder(folder)) return std::string();
    std::string path = folder + "/instance";
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::string();
    return path;
}

InstanceLock::InstanceLock(const std::string& socketPath, int waitMs) {
    if (socketPath.empty()) return;
    m_fd = LockWithin(FolderOf(socketPath) + "/lock", waitMs);
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    Unlock(m_fd);
    m_fd = -1;
}

bool EncodeInstanceMessage(const std::vector<std::string>& items, std::string& out) {
    out.clear();
    if (items.size() > size_t(kMaxInstanceItems)) return false;
    out.append(kMagic, 4);
    PutUint32(out, uint32_t(items.size()));
    for (const std::string& item : items) {
        if (item.size() > size_t(kMaxInstanceItemBytes)) return false;
        PutUint32(out, uint32_t(item.size()));
        out.append(item);
    }
    return true;
}

InstanceDecode DecodeInstanceMessage(const std::string& data, std::vector<std::string>& items) {
    items.clear();
    if (data.size() > kMaxMessageBytes) return InstanceDecode::Invalid;
    if (data.size() < 4) return data.compare(0, data.size(), kMagic, data.size()) == 0 ? InstanceDecode::Incomplete
                                                                                    : InstanceDecode::Invalid;
    if (data.compare(0, 4, kMagic, 4) != 0) return InstanceDecode::Invalid;
    if (data.size() < kHeaderBytes) return InstanceDecode::Incomplete;
    uint32_t count = GetUint32(data, 4);
    if (count > uint32_t(kMaxInstanceItems)) return InstanceDecode::Invalid;
    size_t at = kHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        if (data.size() < at + 4) return InstanceDecode::Incomplete;
        uint32_t length = GetUint32(data, at);
        if (length > uint32_t(kMaxInstanceItemBytes)) return InstanceDecode::Invalid;
        at += 4;
        if (data.size() < at + length) return InstanceDecode::Incomplete;
        items.push_back(data.substr(at, length));
        at += length;
    }
    if (data.size() != at) {
        items.clear();
        return InstanceDecode::Invalid;
    }
    return InstanceDecode::Complete;
}

namespace {

enum class Answer { kGot, kOther, kEnded, kNone };

// Waits at most waitMs in all (negative: without end) for the instance's answer. kOther:
// another answer; kEnded: the connection ended (or failed) before it; kNone: the wait
// ran out first.
Answer AwaitAnswer(int fd, const char* expected, int waitMs) {
    const size_t length = std::strlen(expected);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    while (answer.size() < length) {
        int pollMs = -1;
        if (waitMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return Answer::kNone;
            pollMs = int(left.count());
        }
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, pollMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Answer::kEnded;
        if (ready == 0) return Answer::kNone;
        // No more than the answer: nothing follows it before the start speaks.
        char buffer[16];
        const ssize_t got = recv(fd, buffer, std::min(sizeof(buffer), length - answer.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return Answer::kEnded;
        answer.append(buffer, size_t(got));
    }
    return answer == expected ? Answer::kGot : Answer::kOther;
}

class Connection {
public:
    Connection() : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Connection() {
        if (m_fd >= 0) close(m_fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

HandOver SendToRunningInstance(const std::string& socketPath, const std::vector<std::string>& items, int waitMs) {
    HandOverTiming timing;
    timing.offerWaitMs = waitMs;
    return SendToRunningInstance(socketPath, items, timing);
}

HandOver SendToRunningInstance(const std::string& socketPath, const std::vector<std::string>& items,
                               const HandOverTiming& timing) {
    if (socketPath.empty()) return HandOver::kNoInstance;
    std::string message;
    if (!EncodeInstanceMessage(items, message)) return HandOver::kNotTaken;
    Connection connection;
    const int fd = connection.fd();
    if (fd < 0) return HandOver::kNotTaken;
    // An instance whose queue is full (stopped, or very many starts at once) would hold
    // the connection and the message's sending without end.
    const int waitMs = timing.offerWaitMs;
    timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    sockaddr_un address = AddressOf(socketPath);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return errno == ENOENT || errno == ECONNREFUSED ? HandOver::kNoInstance : HandOver::kNotTaken;
    if (timing.reached) timing.reached();
    // A connection closed under the message: an instance that ended (or refused it).
    if (!WriteAll(fd, message.data(), message.size())) return errno == EPIPE ? HandOver::kGone : HandOver::kNotTaken;
    switch (AwaitAnswer(fd, kReady, waitMs)) {
        case Answer::kGot: break;
        case Answer::kEnded: return HandOver::kGone;
        case Answer::kOther: return HandOver::kNotTaken;
        case Answer::kNone:
            // Given up: closing without a word tells the instance to drop the items, even
            // when its offer comes now, before the close.
            if (timing.gaveUp) timing.gaveUp();
            if (timing.heldUpMs > 0) {
                pollfd late{fd, POLLIN, 0};
                while (poll(&late, 1, timing.heldUpMs) < 0 && errno == EINTR) {
                }
            }
            return HandOver::kNotTaken;
    }
    // From here the instance takes them once it comes to them, or never: only its word
    // tells which, and its end without the word that it did not.
    if (!WriteAll(fd, kTake, kTakeBytes)) return HandOver::kGone;
    switch (AwaitAnswer(fd, kTaken, -1)) {
        case Answer::kGot: return HandOver::kTaken;
        case Answer::kOther: return HandOver::kNotTaken;
        default: return HandOver::kGone;
    }
}

struct InstanceServer::Peer {
    QSocketNotifier* readable = nullptr;
    QTimer* deadline = nullptr;
    std::string data;                // the message; after the offer, the start's word
    std::vector<std::string> items;  // offered, waiting for the start's word and its turn
    bool offered = false;
    bool asked = false;  // the start said to take them: waits in the line for its turn
    bool done = false;
};

InstanceServer::InstanceServer(Receiver receiver, QObject* parent) : QObject(parent), m_receiver(std::move(receiver)) {}

InstanceServer::~InstanceServer() { Close(); }

void InstanceServer::SetReceiver(Receiver receiver) {
    m_receiver = std::move(receiver);
    if (!m_receiver) return;
    std::vector<std::vector<std::string>> waiting;
    waiting.swap(m_waiting);
    for (const std::vector<std::string>& items : waiting) m_receiver(items);
}

void InstanceServer::Close() {
    if (m_turn != nullptr) m_turn->stop();
    m_asked.clear();
    // A start not taken from yet sees its connection end and looks again.
    for (auto& [fd, peer] : m_peers) {
        delete peer->readable;
        delete peer->deadline;
        close(fd);
    }
    m_peers.clear();
    delete m_listening;
    m_listening = nullptr;
    if (m_listenFd < 0) return;
    // Only the socket file this instance made: another may have come in its place. Under
    // the lock of removals, so that none comes between the look and the removal; a lock
    // that cannot be had leaves the file, which the next start removes.
    const int lock = LockWithin(RemovalLockPath(m_path), kRemovalLockWaitMs);
    struct stat info {};
    if (lock >= 0 && lstat(m_path.c_str(), &info) == 0 && info.st_dev == m_pathDevice && info.st_ino == m_pathInode)
        unlink(m_path.c_str());
    Unlock(lock);
    // After the removal: a start that connected before it is not left waiting.
    close(m_listenFd);
    m_listenFd = -1;
    m_path.clear();
}

bool InstanceServer::Listen(const std::string& socketPath) {
    if (!Bind(socketPath)) return false;
    Watch();
    return true;
}

void InstanceServer::Watch() {
    if (m_listenFd < 0 || m_listening != nullptr) return;
    m_listening = new QSocketNotifier(qintptr(m_listenFd), QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, [this] { TakeConnection(); });
}

bool InstanceServer::Bind(const std::string& socketPath, const std::function<void()>& found) {
    if (!FitsAddress(socketPath)) return false;
    Close();
    // A live instance keeps its path even when it did not answer in time: taking it would
    // leave it unreachable, and its path gone when this one ends.
    if (!NobodyListensAt(socketPath)) return false;
    if (found) found();
    // Made under a name of this process's own, then linked to the path only where
    // nothing is there: of two starts that both found nobody (one went on without the
    // lock), the second finds the first and leaves it the path.
    const std::string made = socketPath + "." + std::to_string(getpid());
    if (!FitsAddress(made)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // A socket file of that name is left by an ended process of the same id.
    unlink(made.c_str());
    sockaddr_un address = AddressOf(made);
    struct stat info {};
    bool taken = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 chmod(made.c_str(), 0600) == 0 && lstat(made.c_str(), &info) == 0 && listen(fd, SOMAXCONN) == 0;
    if (taken) {
        // What is there belongs to an instance that ended, unless one answers there now.
        for (int tries = 0;; ++tries) {
            if (link(made.c_str(), socketPath.c_str()) == 0) break;
            if (errno != EEXIST || tries == 2 || !RemoveUnanswered(socketPath)) {
                taken = false;
                break;
            }
        }
    }
    unlink(made.c_str());
    if (!taken) {
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_path = socketPath;
    m_pathDevice = info.st_dev;
    m_pathInode = info.st_ino;
    return true;
}

void InstanceServer::TakeConnection() {
    while (m_peers.size() < kMostPeers) {
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none waiting (or a failure the next connection may not have)
        }
        ucred peer{};
        socklen_t size = sizeof(peer);
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
            ++m_refused;
            close(fd);
            continue;
        }
        auto entry = std::make_unique<Peer>();
        entry->readable = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(entry->readable, &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        // A peer that says too little in time is dropped.
        entry->deadline = new QTimer(this);
        entry->deadline->setSingleShot(true);
        connect(entry->deadline, &QTimer::timeout, this, [this, fd] { Expire(fd); });
        entry->deadline->start(kReadTimeoutMs);
        m_peers[fd] = std::move(entry);
        // A start writes its message as it connects: mostly it is there already.
        Read(fd);
    }
    // The rest wait in the queue until a peer ends.
    m_listening->setEnabled(false);
}

void InstanceServer::Expire(int fd) {
    // What came while the loop was busy elsewhere counts.
    Read(fd);
    auto it = m_peers.find(fd);
    if (it != m_peers.end() && !it->second->offered) Refuse(fd);
}

void InstanceServer::Read(int fd) {
    auto it = m_peers.find(fd);
    if (it == m_peers.end() || it->second->done || it->second->asked) return;
    Peer& peer = *it->second;
    const size_t most = peer.offered ? kTakeBytes : kMaxMessageBytes;
    char buffer[4096];
    bool ended = false;  // the peer sends no more: it shut its end or closed it
    for (;;) {
        const size_t room = most + 1 - peer.data.size();
        ssize_t got = recv(fd, buffer, std::min(sizeof(buffer), room), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0) {
            // After the offer this is a start gone with its items (a reset, when it left
            // the offer unread): dropped, as one closed without a word.
            if (peer.offered) {
                Refuse(fd);
            } else {
                Drop(fd);
            }
            return;
        }
        if (got == 0) {
            ended = true;
            break;
        }
        peer.data.append(buffer, size_t(got));
        if (peer.data.size() > most) break;
    }
    if (peer.offered) {
        TakeOrDrop(fd, ended);
        return;
    }
    std::vector<std::string> items;
    switch (DecodeInstanceMessage(peer.data, items)) {
        case InstanceDecode::Incomplete:
            // Gone before a whole message: forgotten, as a closed connection.
            if (ended) Drop(fd);
            return;
        case InstanceDecode::Invalid: Refuse(fd); return;
        case InstanceDecode::Complete: break;
    }
    // A start that closed its end has stopped waiting and opens its items itself.
    if (ended || (!m_receiver && m_waiting.size() + m_asked.size() >= kMostWaitingMessages)) {
        Refuse(fd);
        return;
    }
    if (!WriteAll(fd, kReady, sizeof(kReady) - 1)) {
        Refuse(fd);
        return;
    }
    // Offered: the start decides. No deadline from here: the start waits for its turn.
    peer.offered = true;
    peer.items = std::move(items);
    peer.data.clear();
    peer.deadline->stop();
}

void InstanceServer::TakeOrDrop(int fd, bool ended) {
    Peer& peer = *m_peers.at(fd);
    const bool prefix =
        peer.data.size() <= kTakeBytes && peer.data.compare(0, peer.data.size(), kTake, peer.data.size()) == 0;
    if (!prefix) {
        Refuse(fd);
        return;
    }
    if (peer.data.size() < kTakeBytes) {
        // Gone without the word: the start's wait ran out, and it opens its items itself
        // (though this instance offered to take them, even before it closed).
        if (ended) Refuse(fd);
        return;
    }
    // Taken in its turn, whether or not the start still reads the answer; nothing more
    // is read from it.
    peer.asked = true;
    peer.readable->setEnabled(false);
    m_asked.push_back(fd);
    NextTurn();
}

void InstanceServer::NextTurn() {
    // A receiver that runs a loop of its own (a dialog) has the next start taken after it.
    if (m_taking || m_asked.empty()) return;
    if (m_turn == nullptr) {
        m_turn = new QTimer(this);
        m_turn->setSingleShot(true);
        m_turn->setInterval(0);
        connect(m_turn, &QTimer::timeout, this, [this] { TakeNext(); });
    }
    m_turn->start();
}

void InstanceServer::TakeNext() {
    if (m_asked.empty()) return;
    const int fd = m_asked.front();
    m_asked.pop_front();
    auto it = m_peers.find(fd);
    if (it == m_peers.end()) return;
    std::vector<std::string> items = std::move(it->second->items);
    it->second->done = true;
    // The word before the opening: a start told it opens nothing, and one that was not
    // told (this instance ended first) opens its items itself.
    WriteAll(fd, kTaken, sizeof(kTaken) - 1);
    ++m_accepted;
    Drop(fd);
    if (m_receiver) {
        m_taking = true;
        // A copy: the receiver may replace itself.
        Receiver receiver = m_receiver;
        receiver(items);
        m_taking = false;
    } else {
        m_waiting.push_back(std::move(items));
    }
    NextTurn();
}

void InstanceServer::Refuse(int fd) {
    auto it = m_peers.find(fd);
    if (it == m_peers.end() || it->second->done) return;
    it->second->done = true;
    ++m_refused;
    Drop(fd);
}

void InstanceServer::Drop(int fd) {
    auto it = m_peers.find(fd);
    if (it == m_peers.end()) return;
    std::unique_ptr<Peer> peer = std::move(it->second);
    m_peers.erase(it);
    if (peer->asked) m_asked.erase(std::remove(m_asked.begin(), m_asked.end(), fd), m_asked.end());
    // The notifier or the timer may be the sender of the event being handled.
    peer->readable->setEnabled(false);
    peer->readable->deleteLater();
    peer->deadline->stop();
    peer->deadline->deleteLater();
    close(fd);
    // Room for the connections waiting in the queue.
    if (m_listening != nullptr && !m_listening->isEnabled()) m_listening->setEnabled(true);
}
