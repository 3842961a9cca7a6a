#pragma once
// Panes of the document window that are not built yet: each takes its place and size in
// the main view and records the calls the main view makes on it, so that the main view's
// forwarding can be seen.

#include <QStringList>

#include "kit/nsui_view.h"

class StandInPane : public NSUIView {
public:
    explicit StandInPane(const QString& name, QWidget* parent = nullptr);
    // The calls received, as "name(args)".
    QStringList calls;
    void record(const QString& call) { calls.append(call); }
};
