#pragma once
// The core's two random generators: a linear congruential one (Random32, RandomInt,
// RandomFloat) and the Park-Miller minimal standard one (the ParkMiller functions).
//
// Threads: each generator is one process-wide stream. Engine and library threads draw
// from it while the main thread may draw too; every draw advances the state with one
// atomic compare-and-swap, so draws never race and a thread drawing alone from a given
// state gets exactly the sequence of the single-threaded generator. Random32 takes its
// three steps in one swap, so its three parts come from consecutive states.

#include <cstdint>

uint32_t Random32();
// n x r / 32768 with a 15-bit output r: in [0, n) for positive n.
int RandomInt(int n);
float RandomFloat();

void ParkMillerNext();
int ParkMillerRandomInt(int n);
uint64_t ParkMillerRandomUnsigned(uint64_t n);

// Reproducible: the linear state becomes 1 and the Park-Miller state is kept.
// Otherwise both are seeded from the processor-time clock.
void SeedRandom(bool reproducible);

// The states themselves, for tests and for saving a stream's position.
uint64_t GetLinearRandomState();
void SetLinearRandomState(uint64_t state);
uint64_t GetParkMillerState();
void SetParkMillerState(uint64_t state);
