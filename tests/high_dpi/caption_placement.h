#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Where a control draws its caption, and the part of the control in which the
// caption can be seen, both in the control's own logical coordinates.
struct CaptionPlacement {
    QRect visibleArea;
    QRect caption;

    bool captionFits() const { return visibleArea.contains(caption); }

    static CaptionPlacement of(const QLabel &label);
    static CaptionPlacement of(const QPushButton &button);
    static CaptionPlacement of(const QLineEdit &box, const QString &text);
};
