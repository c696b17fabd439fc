#pragma once

#include "units/twips_geometry.h"

#include <QWidget>

class QLabel;
class WindowSystem;

// The usage instructions: a frameless window that the query window keeps
// docked to its right edge. Building it sizes and docks it from the query
// window's outer rectangle, hidden. Closed from outside, it goes for good:
// its owner, the query window, builds a new one on next use.
class InstructionsPanel : public QWidget
{
    Q_OBJECT

public:
    InstructionsPanel(const TwipsGeometry &queryWindow, WindowSystem &windowSystem);

    static QString usageText();

    TwipsGeometry &twipsGeometry() { return geometry_; }
    // As tall as the query window's outer rectangle and half as wide.
    void matchSize(const TwipsGeometry &queryWindow);

signals:
    void closed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void useActiveColours();
    void dockHidden(const TwipsGeometry &queryWindow);

    TwipsGeometry geometry_;
    QLabel *usageLabel = nullptr;
};
