#pragma once

#include "twips_geometry.h"

#include <QWidget>

class QLabel;

// The usage instructions: a frameless window that the query window keeps
// docked to its right edge. Building it sizes and docks it from the query
// window's outer rectangle, hidden.
class InstructionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit InstructionsPanel(const TwipsGeometry &queryWindow);

    TwipsGeometry &twipsGeometry() { return geometry_; }
    // As tall as the query window's outer rectangle and half as wide.
    void matchSize(const TwipsGeometry &queryWindow);

protected:
    void changeEvent(QEvent *event) override;

private:
    void useActiveColours();
    void dockHidden(const TwipsGeometry &queryWindow);

    TwipsGeometry geometry_;
    QLabel *usageLabel = nullptr;
};
