#pragma once
// Small operations on buttons and segment groups that the views share.

#include <functional>

class QAbstractButton;
class QButtonGroup;

// Highlighting of button images is the platform's; the request is accepted and ignored.
void SetAdjustsImageWhenHighlighted(QAbstractButton* button, bool adjusts);
// Performs the action with the button on every click.
void AddTargetAction(QAbstractButton* button, std::function<void(QAbstractButton*)> action);
// The index of the checked segment of a group of segments, or -1 when none is checked.
int SelectedSegmentIndex(const QButtonGroup& segments);
