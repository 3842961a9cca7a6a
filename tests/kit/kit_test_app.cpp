/*
 * Prepares the process for the kit tests: one lazily made QApplication, a guard that switches the
 * resource folder through an environment variable, and a white canvas.
 */
#include "kit_test_app.h"

#include <QApplication>
#include <cstdlib>

#include "kit/board_texture.h"
#include "kit/named_images.h"

QApplication& TestApp() {
    static QApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // QApplication keeps a reference to argc and the argv pointer, so both must live as long
        // as it does.
        static int argc = 1;
        static char name[] = "kit_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

ResourceFolderOverride::ResourceFolderOverride(const QString& folder) : m_previous(qgetenv("KOVALDI_RESOURCES")) {
    qputenv("KOVALDI_RESOURCES", folder.toUtf8());
    // Without this, images already loaded from the former folder would still be served.
    ForgetNamedImages();
    ForgetScaledBoardTextures();
}

ResourceFolderOverride::~ResourceFolderOverride() {
    qputenv("KOVALDI_RESOURCES", m_previous);
    ForgetNamedImages();
    ForgetScaledBoardTextures();
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The font library keeps caches for the life of the process; the leak checker must not
// count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
