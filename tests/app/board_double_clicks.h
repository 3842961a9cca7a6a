#pragma once
// Two quick clicks on one spot of a widget, sent to its window as the platform sends them,
// so that the platform decides what the widget gets: a double click (its second press
// comes as the double-click event), or a second click as quick that lands further off than
// the double-click distance, which the platform leaves a plain press. Each answers the
// types of the press, release and double-click events the widget received, in order.

#include <QEvent>
#include <QPoint>

#include <vector>

class QWidget;

std::vector<QEvent::Type> DoubleClickOn(QWidget* widget, QPoint at);
std::vector<QEvent::Type> QuickSecondClickAside(QWidget* widget, QPoint at);
// How far aside QuickSecondClickAside presses the second time: just beyond the platform's
// double-click distance.
int QuickSecondClickOffset();
