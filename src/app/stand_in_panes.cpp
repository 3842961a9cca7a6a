/*
 * A placeholder pane whose object name is the name it is given, so it can be found among the
 * widgets.
 */
#include "app/stand_in_panes.h"

StandInPane::StandInPane(const QString& name, QWidget* parent) : NSUIView(parent) { setObjectName(name); }
