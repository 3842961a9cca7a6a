#pragma once
// Where the kit finds its images and sounds: the file hooks' resources folder while the
// core runs, else $KOVALDI_RESOURCES, else the resources of the source tree.

#include <QString>

QString ResourceFolder();
// The file of that name among the resources, joined with '/'.
QString ResourcePath(const QString& relative);
