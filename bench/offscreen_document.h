#pragma once
// What the benchmarks of the document window share: the application started offscreen
// with a settings folder of its own, and its first untitled document, untimed.
#include <QApplication>

#include <cstdlib>
#include <string>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "core/settings/option_entries.h"

// The document, null when it cannot be made. Call once per run; nothing is destroyed, as
// Qt's own globals go at exit after the application.
inline KovaldiDocument* OpenOffscreenDocument(const char* benchName) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KOVALDI_RESOURCES", KV_SOURCE_RESOURCES, 0);
    std::string folder = std::string("/tmp/kv-") + benchName + "-XXXXXX";
    if (mkdtemp(folder.data()) != nullptr) setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    static int argc = 1;
    static std::string name = benchName;
    static char* argv[] = {name.data(), nullptr};
    new QApplication(argc, argv);
    auto* delegate = new KovaldiAppDelegate();
    delegate->applicationWillFinishLaunching();
    // The untitled game starts without clocks: a running clock would repaint mid-measure.
    for (int size : {9, 13, 19}) {
        for (int speed = 0; speed < 5; ++speed) SetTimeSettingsOption(size, speed, 0, 0, 0);
    }
    QString error;
    return delegate->documentController()->openUntitledDocumentAndDisplay(true, &error);
}
