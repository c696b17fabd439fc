// The query window's controls, made from the layout table.
#include "query_window.h"

#include "control_layout.h"
#include "deferred_font.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace {

const QColor kRed(255, 0, 0);

} // namespace

void QueryWindow::createControls()
{
    using namespace control_layout;

    // Each control is made in its own face. A line edit lays out its empty
    // text in the application font and in its parent's before its own font
    // applies, and finding the desktop's default family costs a fallback
    // search over every installed face. The message box, a window of its
    // own, keeps the application font, which is back before anything shows.
    const QFont bodyFont = qFont(kBodyFont);
    setFont(bodyFont);
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(bodyFont);
    for (const Control &control : kControls) {
        const QRect rect = pixelRect(control);
        const QFont font = control.fontOnFirstShow ? bodyFont : qFont(control.font);
        QWidget *made = nullptr;
        switch (control.kind) {
        case Kind::Label:
            made = addLabel(control.objectName, text(control), rect, font, control.red);
            break;
        case Kind::TextBox:
            made = addTextBox(control.objectName, rect, font);
            break;
        case Kind::Button: {
            QPushButton *button = addButton(control.objectName, text(control), rect, font);
            if (control.captionAsColumn)
                button->setText(shownText(control));
            made = button;
            break;
        }
        }
        if (control.fontOnFirstShow)
            DeferredFont::setOnFirstShow(*made, qFont(control.font));
    }
    QApplication::setFont(applicationFont);
    const auto child = [this]<typename Widget>(const char *name, Widget *&member) {
        member = findChild<Widget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    child("Label5", bannerLabel);
    child("Label1", idLabel);
    child("Label2", ticketLabel);
    child("Label3", nameLabel);
    child("Label4", scoreLabel);
    child("Label6", idMark);
    child("Label7", ticketMark);
    child("Label8", footerLabel);
    child("Text1(0)", idBox);
    child("Text1(1)", ticketBox);
    child("Text1(2)", nameBox);
    child("Text1(3)", scoreBox);
    child("Command3", queryButton);
    child("Command1", newQueryButton);
    child("Command2", exitButton);
    child("Command4", instructionsButton);

    idLabel->setBuddy(idBox);
    ticketLabel->setBuddy(ticketBox);
    nameLabel->setBuddy(nameBox);
    scoreLabel->setBuddy(scoreBox);

    connect(newQueryButton, &QPushButton::clicked, this, &QueryWindow::startNewQuery);
    connect(exitButton, &QPushButton::clicked, this, &QueryWindow::endProgram);
    connect(queryButton, &QPushButton::clicked, this, &QueryWindow::query);
    connect(instructionsButton, &QPushButton::clicked, this, &QueryWindow::toggleInstructions);

    orderTabs();
}
QLabel *QueryWindow::addLabel(const char *name, const QString &text, const QRect &rect, const QFont &labelFont,
                        bool red)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setBackgroundRole(QPalette::Button);
    label->setForegroundRole(QPalette::ButtonText);
    label->setAutoFillBackground(true);
    if (red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::ButtonText, kRed);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit *QueryWindow::addTextBox(const char *name, const QRect &rect, const QFont &boxFont)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    box->setFont(boxFont);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QPushButton *QueryWindow::addButton(const char *name, const QString &text, const QRect &rect, const QFont &buttonFont)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setFont(buttonFont);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    // Enter presses the focused button, as on Windows. Qt does that only for
    // auto-default buttons, which the Windows style draws a pixel smaller.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(key, button, button, &QAbstractButton::click, Qt::WidgetShortcut);
    return button;
}

void QueryWindow::orderTabs()
{
    const QList<QWidget *> order {idBox, ticketBox, nameBox, scoreBox, newQueryButton, exitButton, queryButton,
                                  instructionsButton};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}
