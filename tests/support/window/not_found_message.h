#pragma once

#include "modal_box_closer.h"

#include <QStringList>

// What differs from expectedCount message boxes that each tell the user the
// numbers found no record, as the query window must show it: its text and
// title, one OK button named 确定 without an icon, no icon of its own, the
// desktop's font.
// Empty when the boxes seen are exactly those.
QStringList notFoundMessageFaults(const QList<ModalBoxCloser::Seen> &seen, qsizetype expectedCount);
