/*
 * Declares the window that takes an ID number and a ticket number, looks the pair up in two tables
 * and shows the name and score held at the same slot of two others. The constructor builds the
 * controls, starts the timer and then runs Form_Load, which places the window and fills the
 * tables. From then on, button clicks and timer ticks drive it.
 */
#pragma once

#include "roster_tables.h"
#include "twips_geometry.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Form2;

// The query window. Its controls keep their numbered names as object names,
// so that every one of them can be found by name.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    TwipsGeometry &twipsGeometry() { return geometry_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    QLabel *addLabel(const char *name, const QString &text, const QRect &twipsRect, const QFont &font,
                     bool red = false);
    QLineEdit *addTextBox(int index, const QRect &twipsRect, const QFont &font);
    QPushButton *addButton(const char *name, const QString &text, const QRect &twipsRect, const QFont &font);
    void setTabOrder();

    void Form_Load();
    void centreOnScreen();
    void frameChanged();
    void showEntryState();
    void chushi();
    void chushi2();
    void chushi3();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Timer1_Timer();

    Form2 &panel();
    void endProgram();

    roster::Table shenfenzheng;
    roster::Table zhunkaozheng;
    roster::Table xingming;
    roster::Table chengji;
    // Carries the slot from the search in Command3_Click to the name and score lookups; a value
    // above roster::kLastRecordSlot means no match. Form_Load also counts with it.
    qint16 i = 0;
    qint16 j = 0;

    TwipsGeometry geometry_;
    QMargins marginsCentredOn_;
    bool centredOnRealFrame_ = false;
    // Turns null when the panel is destroyed, so the delete in ~Form1 does nothing after the one
    // in endProgram.
    QPointer<Form2> form2_;

    std::array<QLineEdit *, 4> Text1 {};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QTimer *Timer1 = nullptr;
};
