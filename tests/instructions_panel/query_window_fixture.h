#pragma once

#include "form1.h"
#include "form2.h"

#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <memory>

class QPushButton;
class QTimer;

// A window's outer rectangle in twips, compared exactly: half twips count.
struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool operator==(const TwipsRect &) const = default;
};

TwipsRect twipsRectOf(const TwipsGeometry &geometry);
char *toString(const TwipsRect &rect);

// The query window started as the program starts it: built and shown, with no
// event processed yet. Everything in it is found by the names the program gives.
class QueryWindowFixture
{
public:
    struct Record {
        QString id;
        QString ticket;
        QString name;
        QString score;
    };

    QueryWindowFixture();

    Form1 &form1() { return *form1_; }
    template<typename Control>
    Control *control(const char *name) const
    {
        return form1_->findChild<Control *>(QString::fromLatin1(name));
    }
    QTimer *timer() const;

    // The one top-level window named "Form2", if there is one.
    static Form2 *panel();
    static int panelCount();

    // Where the panel belongs now: against the query window's right edge,
    // level with its top, as tall and half as wide.
    TwipsRect dockedPanelRect() const;
    QPoint dockedPanelTopLeft() const;

    // Counts ticks of Timer1 from now on; each one seen has finished its work.
    [[nodiscard]] bool waitForTicks(int count);

    void click(const char *buttonName);
    void clickToggle() { click("Command4"); }
    // Types both numbers and confirms; a message box, should one open, is dismissed.
    void query(const Record &record);
    // Every box's, label's and button's text and visibility.
    QStringList controlStates() const;

    static Record rosterRecord(qint16 slot);

private:
    std::unique_ptr<Form1> form1_;
    QSignalSpy ticks_;
};
