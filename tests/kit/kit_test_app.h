#pragma once
// The one application object of the kit tests, made on first use, headless unless the
// environment asks for another platform.

#include <QImage>
#include <QString>

class QApplication;

QApplication& TestApp();

// Points the kit's resources at another folder for the life of the object (an empty
// folder shows how missing images and sounds behave) and forgets what was loaded.
class ResourceFolderOverride {
public:
    explicit ResourceFolderOverride(const QString& folder);
    ~ResourceFolderOverride();

private:
    QByteArray m_previous;
};

// A white image of the size, for drawing on.
QImage WhiteImage(int width, int height);
