#pragma once
// Comparison of a drawn image with a stored one (tests/data/kit/<name>.png). Antialiased
// edges may move by a shade between library builds, so a few pixels may differ a little;
// with KV_UPDATE_GOLDEN set the stored image is written instead.

#include <QImage>
#include <gtest/gtest.h>

::testing::AssertionResult MatchesGolden(const QImage& image, const char* name);
