#pragma once

#include "twips_geometry.h"

#include <QWidget>

class QLabel;

// The usage instructions: a frameless window that the query window keeps
// docked to its right edge. Building it runs its Load, which sizes and docks
// it from the query window's outer rectangle.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(const TwipsGeometry &form1);

    TwipsGeometry &twipsGeometry() { return geometry_; }
    // As tall as the query window's outer rectangle and half as wide.
    void matchSize(const TwipsGeometry &form1);

private:
    void Form_Load(const TwipsGeometry &form1);

    TwipsGeometry geometry_;
    QLabel *Label1 = nullptr;
};
