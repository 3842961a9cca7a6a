#include "kit/named_images.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <unordered_map>
#include <utility>

#include "kit/resource_folder.h"

namespace {

// Node-based, so that an image handed out stays where it is while others are loaded: a
// painter holds several at once.
std::unordered_map<QString, QImage>& Images() {
    static std::unordered_map<QString, QImage> images;
    return images;
}

QImage RenderSvg(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return QImage();
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage LoadImage(const QString& name) {
    const QString base = ResourcePath(QStringLiteral("images/") + name);
    if (name.endsWith(u".svg")) return RenderSvg(base);
    for (const QString& path : {base, base + QStringLiteral(".png")}) {
        if (QFileInfo(path).isFile()) {
            QImage image(path);
            // Converted in place: a copy of the 1 MB board texture cost its pages at start.
            if (!image.isNull()) return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    if (QFileInfo(base + QStringLiteral(".svg")).isFile()) return RenderSvg(base + QStringLiteral(".svg"));
    return QImage();
}

}  // namespace

const QImage& NamedImage(const QString& name) {
    auto& images = Images();
    auto it = images.find(name);
    if (it == images.end()) it = images.emplace(name, LoadImage(name)).first;
    return it->second;
}

void ForgetNamedImages() { Images().clear(); }
