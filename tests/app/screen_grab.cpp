// Reads a board off the X server: grabs the whole screen and, for every point the
// application reported ("board-point VERTEX x y cell"), tells a black stone, a white stone
// or an empty point by the colour a little right of and a third of a cell below the centre
// (off the grid lines, move numbers and marks; white stones are shaded there, so white is
// any light grey). Prints "black VERTEX..." and "white VERTEX..." lines, sorted as
// GNU Go's list_stones would be compared. Optionally saves the grab as a PNG.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s POINTS_FILE [GRAB.png]\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 3;
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return 3;
    if (argc > 2) image.save(QString::fromLocal8Bit(argv[2]));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 4;
    QTextStream in(&file);
    std::vector<std::string> black, white;
    int points = 0;
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(QLatin1Char(' '));
        if (words.size() != 5 || words[0] != QLatin1String("board-point")) continue;
        const int cell = words[4].toInt();
        const int x = words[2].toInt() + cell / 2 + cell / 5;
        const int y = words[3].toInt() + cell / 2 + cell / 3;
        if (!image.rect().contains(x, y)) return 5;
        const QColor colour = image.pixelColor(x, y);
        const int low = std::min({colour.red(), colour.green(), colour.blue()});
        const int high = std::max({colour.red(), colour.green(), colour.blue()});
        if (high < 90) black.push_back(words[1].toStdString());
        if (low > 150 && high - low < 40) white.push_back(words[1].toStdString());
        ++points;
    }
    if (points == 0) return 4;
    std::sort(black.begin(), black.end());
    std::sort(white.begin(), white.end());
    for (const auto* list : {&black, &white}) {
        std::printf("%s", list == &black ? "black" : "white");
        for (const std::string& vertex : *list) std::printf(" %s", vertex.c_str());
        std::printf("\n");
    }
    return 0;
}
