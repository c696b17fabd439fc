#pragma once

#include "form1.h"
#include "modal_box_closer.h"

#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;
class QTimer;

// A query window shown on the offscreen screen, its controls found by their
// object names, and the steps a user takes with it.
class Form1Fixture
{
public:
    Form1Fixture();

    QLineEdit *box(int index) const;
    QPushButton *button(const char *name) const;
    QTimer *timer() const;

    // Object names of every control, in a fixed order.
    static const QStringList &controlNames();
    // The controls each window state shows, in the order of controlNames().
    static QStringList entryState();
    static QStringList resultState();
    QStringList visibleControls() const;
    QStringList boxTexts() const;
    bool focusIsOnVisibleControl() const;

    void type(int index, const QString &text);
    // Runs action while closing any modal box it brings up, and returns the boxes.
    QList<ModalBoxCloser::Seen> closingBoxes(const std::function<void()> &action,
                                             std::function<void()> whileBoxShown = {});
    QList<ModalBoxCloser::Seen> confirm(std::function<void()> whileBoxShown = {});
    // Types the numbers of the record at slot and confirms; true if the result state came.
    bool showResultOf(qint16 slot);

    Form1 form;
};
