#pragma once
// Gives the allocator's free memory back to the system: after a large collection closes,
// its freed blocks would otherwise stay resident for the rest of the run.

void ReturnFreeHeapMemory();
