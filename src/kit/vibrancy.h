#pragma once
// Translucent window backgrounds. This platform has no visual-effect view, so no view is
// inserted and nothing changes.

class QWidget;

QWidget* InsertVibrancyView(QWidget* view, int blendingMode);
void RemoveVibrancyViewBlending(QWidget* view);
