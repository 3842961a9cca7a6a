/*
 * Keeps each generator's state in an atomic and makes every draw by applying a pure step function
 * inside a compare-and-swap loop. The public functions then mask or scale the new state to the
 * range asked for. Relaxed ordering is enough, because the states guard no other data.
 */
#include "core/board/random.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<uint64_t> gLinearState{1};
std::atomic<uint64_t> gParkMillerState{12345};

constexpr uint64_t kParkMillerModulus = 0x7FFFFFFF;

constexpr uint64_t LinearStep(uint64_t s) { return s * 214013u + 2531011u; }
// From state 1 the step gives 2745024, and its bits from 16 up give the output 41.
constexpr uint32_t LinearOutput(uint64_t s) { return uint32_t(s >> 16) & 0x7FFF; }

// Carta's method: 16807 x s mod (2^31 - 1) without a division.
constexpr uint64_t ParkMillerStep(uint64_t s) {
    // Since 2^31 leaves remainder 1, the bits of the product from 31 up can be added back at the
    // bottom. For a state below 2^31 the sum stays under twice the modulus, so one subtraction is
    // enough.
    uint64_t lo = 16807 * (s & 0xFFFF);
    uint64_t hi = 16807 * (s >> 16);
    uint64_t t = lo + ((hi & 0x7FFF) << 16) + (hi >> 15);
    if (t > kParkMillerModulus) t -= kParkMillerModulus;
    return t;
}

// Advances the linear state by `steps` in one atomic update; answers the states after
// each step through `states`.
void LinearAdvance(int steps, uint64_t* states) {
    uint64_t old = gLinearState.load(std::memory_order_relaxed);
    for (;;) {
        uint64_t s = old;
        for (int i = 0; i < steps; ++i) states[i] = s = LinearStep(s);
        // A failed swap loads the current state into old, so all steps are computed again from
        // there.
        if (gLinearState.compare_exchange_weak(old, s, std::memory_order_relaxed)) return;
    }
}

uint64_t LinearDraw() {
    uint64_t s;
    LinearAdvance(1, &s);
    return LinearOutput(s);
}

uint64_t ParkMillerDraw() {
    uint64_t old = gParkMillerState.load(std::memory_order_relaxed);
    for (;;) {
        uint64_t s = ParkMillerStep(old);
        if (gParkMillerState.compare_exchange_weak(old, s, std::memory_order_relaxed)) return s;
    }
}

// n x r as a 32-bit product, divided with truncation.
int ScaleBy15Bits(int n, uint32_t r) { return int32_t(uint32_t(n) * r) / 32768; }

}  // namespace

uint32_t Random32() {
    uint64_t s[3];
    LinearAdvance(3, s);
    // 15 + 15 + 2 bits fill the 32.
    return LinearOutput(s[0]) | (LinearOutput(s[1]) << 15) | ((LinearOutput(s[2]) & 3) << 30);
}

int RandomInt(int n) { return ScaleBy15Bits(n, uint32_t(LinearDraw())); }

// The largest output, 32767, gives 1.0, so the upper end is included.
float RandomFloat() { return float(LinearDraw()) * (1.0f / 32767.0f); }

void ParkMillerNext() { ParkMillerDraw(); }

int ParkMillerRandomInt(int n) { return ScaleBy15Bits(n, uint32_t(ParkMillerDraw() & 0x7FFF)); }

uint64_t ParkMillerRandomUnsigned(uint64_t n) {
    // Uses the whole state, not just its low 15 bits; in double the product cannot wrap.
    return uint64_t(double(n) * double(ParkMillerDraw()) / double(kParkMillerModulus));
}

void SeedRandom(bool reproducible) {
    if (reproducible) {
        gLinearState.store(1, std::memory_order_relaxed);
        return;
    }
    uint64_t s = LinearStep(uint64_t(clock()));
    gLinearState.store(s, std::memory_order_relaxed);
    // An output of 0 would leave Park-Miller stuck at 0 for good; take 1 then.
    uint64_t pm = uint64_t(LinearOutput(s)) * 32767 / 32768;
    // An output of 1 also scales to 0 by truncation.
    gParkMillerState.store(pm == 0 ? 1 : pm, std::memory_order_relaxed);
}

uint64_t GetLinearRandomState() { return gLinearState.load(std::memory_order_relaxed); }
void SetLinearRandomState(uint64_t state) { gLinearState.store(state, std::memory_order_relaxed); }
uint64_t GetParkMillerState() { return gParkMillerState.load(std::memory_order_relaxed); }
void SetParkMillerState(uint64_t state) { gParkMillerState.store(state, std::memory_order_relaxed); }
