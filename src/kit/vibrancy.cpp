/*
 * Both calls ignore their arguments, and inserting answers null.
 */
#include "kit/vibrancy.h"

QWidget* InsertVibrancyView(QWidget*, int) { return nullptr; }
void RemoveVibrancyViewBlending(QWidget*) {}
