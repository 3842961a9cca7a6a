#pragma once
// Images by name from the resources folder (images/), loaded once and kept. A name is tried
// as it stands, then with ".png", then with ".svg" (rendered at its own size). A missing
// image gives an image of no size, which draws nothing.

#include <QImage>
#include <QString>

// The reference stays valid until ForgetNamedImages.
const QImage& NamedImage(const QString& name);
// Forgets every loaded image (the resources folder changed).
void ForgetNamedImages();
