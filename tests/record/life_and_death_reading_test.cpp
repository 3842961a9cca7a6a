#include "core/record/life_and_death_reading.h"

#include <gtest/gtest.h>

namespace {

TEST(LifeAndDeathReadingTest, Placeholder) { SUCCEED(); }

}  // namespace
