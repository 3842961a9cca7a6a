// The player-dictionary view drawn: an entry of the shipped dictionary and a woman's entry
// with markup, in the kit's pinned face. The name forms are left out of the drawn entry:
// their scripts come from whatever fallback fonts a machine has.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../kit/golden_image.h"
#include "app/player_dict_lookup.h"
#include "app/player_dict_view.h"
#include "app_test_fixture.h"
#include "core/settings/text_tables.h"

namespace {

QImage DrawDictView(const PlayerDictInfo& info) {
    PlayerDictView view(QRect(0, 0, 320, 500), info);
    view.labelView()->setTextInteractionFlags(Qt::NoTextInteraction);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

using PlayerDictGoldenTest = AppTest;

TEST_F(PlayerDictGoldenTest, TwoEntriesDrawn) {
    PlayerDictInfo seigen = PlayerDictInfoForName(String8("Go Seigen"), GetPlayerDictionary(), nullptr);
    ASSERT_EQ(seigen.nameEnglish(), "Go Seigen");
    seigen.setNameKanji(QString());
    seigen.setNameHangul(QString());
    seigen.setNameSimplified(QString());
    seigen.setNameTraditional(QString());
    seigen.setGames(QStringLiteral("12 (7+ 5-: 58%)"));
    EXPECT_TRUE(MatchesGolden(DrawDictView(seigen), "player_dict_go_seigen"));

    PlayerDictInfo woman;
    woman.setNameEnglish(QStringLiteral("Rui Naiwei"));
    woman.setIsFemale(true);
    woman.setAltNames(QStringLiteral("(Jui Nai-wei)"));
    woman.setGames(QStringLiteral("0 (0+ 0-: 0%)"));
    woman.setTitleWinner(QStringLiteral("__Titles__"));
    woman.setWinner(QStringLiteral("Guksu (2000), the _[_Bachi_]_ Cup"));
    woman.setStory(QStringLiteral("A text long enough to wrap onto a second line inside the indented margins."));
    EXPECT_TRUE(MatchesGolden(DrawDictView(woman), "player_dict_woman"));
}

}  // namespace
