/*
 * Computes game signatures both ahead of time and on demand, through one guarded entry.
 * PreProcessGames cuts the games array into ranges and queues an operation for each; the
 * operation's Main takes its copied roots one by one through ComputeGameSignatureOnce, then hands
 * the same roots to the shared position index. A caller that needs a signature sooner uses the
 * same function, so it and the workers meet at the root's guard.
 */
#include "core/collection/cg_lib_matcher.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "core/base/hooks.h"
#include "core/collection/game_signature.h"
#include "core/collection/library_position_index.h"
#include "core/record/games_array.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

namespace {

// Striped guards: a root's signature (and the stored moves it loads) is one thread's at a time.
constexpr int kGuardCount = 256;
std::mutex gRootGuards[kGuardCount];

std::mutex& GuardOf(const Node* root) {
    const auto address = reinterpret_cast<uintptr_t>(root);
    // Roots may share a guard: addresses 0x1040 and 0x5040 give 65 and 321, both guard 65. They
    // then merely wait for each other.
    return gRootGuards[(address >> 6) % kGuardCount];
}

}  // namespace

bool ComputeGameSignatureOnce(Node* root) {
    if (root == nullptr) return false;
    // Once published, a signature is only read: searches pass without the guard.
    if (root->IsRoot() && root->AsRoot()->HasPublishedSignature()) return false;
    // Two threads can both find the flag unset above; the guard makes the second wait until the
    // first is done.
    std::lock_guard<std::mutex> lock(GuardOf(root));
    return ComputeGameSignature(root);
}

bool HasGameSignature(Node* root) {
    return root->IsRoot() && root->AsRoot()->HasPublishedSignature();
}

PreProcessGamesOperation::PreProcessGamesOperation(const GamesArray& games, int first, int last)
    : m_firstGame(first), m_lastGame(last) {
    for (int i = std::max(first, 0); i <= last && i < games.Count(); ++i) {
        Node* entry = games.At(i);
        m_roots.push_back(entry != nullptr ? entry->Root() : nullptr);
    }
}

void PreProcessGamesOperation::Main() {
    for (Node* root : m_roots) {
        // Asked before each root, so a cancel takes effect between games; leaving here also skips
        // the position index.
        if (IsCancelled()) return;
        ComputeGameSignatureOnce(root);
    }
    // The positions of the range for whole-board searches, from the same replay.
    LibraryPositionIndex::Shared().AddGames(m_roots, [this] { return IsCancelled(); });
}

CgLibMatcher::CgLibMatcher(const GamesArray& libGames, int processors) : m_games(libGames) {
    if (processors <= 0) processors = gSystemHooks ? int(gSystemHooks->GetProcessorCount()) : 1;
    m_operationQueue = std::make_unique<OperationQueue>(processors);
}

CgLibMatcher::~CgLibMatcher() { CancelAndWait(); }

void CgLibMatcher::PreProcessGames() {
    m_operationQueue->CancelWaitingOperations();
    m_ranges.clear();
    const int entries = m_games.Count();
    for (int first = 0; first < entries; first += kPreProcessRange) {
        // 4500 entries give the ranges 0-1999, 2000-3999 and 4000-4499.
        const int last = std::min(first + kPreProcessRange - 1, entries - 1);
        m_ranges.emplace_back(first, last);
        m_operationQueue->AddOperation(std::make_shared<PreProcessGamesOperation>(m_games, first, last));
    }
}

void CgLibMatcher::WaitUntilAllGamesHaveBeenProcessed() { m_operationQueue->WaitUntilAllOperationsAreFinished(); }

void CgLibMatcher::CancelAndWait() {
    m_operationQueue->CancelAllOperations();
    m_operationQueue->WaitUntilAllOperationsAreFinished();
}
