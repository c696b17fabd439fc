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
    // search over every installed face (docs/performance.md, "On a desktop's
    // fonts"). The message box, a window of its own, keeps the application
    // font, which is back before anything shows.
    const QFont bodyFont = qFont(kBodyFont);
    setFont(bodyFont);
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(bodyFont);
    // In the table's order, later controls above earlier ones.
    bannerLabel = addLabel(kBanner);
    idLabel = addLabel(kIdLabel);
    idBox = addTextBox(kIdBox);
    idMark = addLabel(kIdMark);
    ticketLabel = addLabel(kTicketLabel);
    ticketBox = addTextBox(kTicketBox);
    ticketMark = addLabel(kTicketMark);
    nameLabel = addLabel(kNameLabel);
    nameBox = addTextBox(kNameBox);
    scoreLabel = addLabel(kScoreLabel);
    scoreBox = addTextBox(kScoreBox);
    queryButton = addButton(kQueryButton);
    newQueryButton = addButton(kNewQueryButton);
    exitButton = addButton(kExitButton);
    instructionsButton = addButton(kInstructionsButton);
    footerLabel = addLabel(kFooter);
    QApplication::setFont(applicationFont);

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

void QueryWindow::place(QWidget &control, const control_layout::Control &layout)
{
    control.setObjectName(QLatin1String(layout.objectName));
    control.setGeometry(control_layout::pixelRect(layout));
    if (layout.fontOnFirstShow) {
        control.setFont(font());
        DeferredFont::setOnFirstShow(control, control_layout::qFont(layout.font));
    } else {
        control.setFont(control_layout::qFont(layout.font));
    }
}

QLabel *QueryWindow::addLabel(const control_layout::Control &layout)
{
    auto *label = new QLabel(control_layout::text(layout), this);
    place(*label, layout);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setBackgroundRole(QPalette::Button);
    label->setForegroundRole(QPalette::ButtonText);
    label->setAutoFillBackground(true);
    if (layout.red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::ButtonText, kRed);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit *QueryWindow::addTextBox(const control_layout::Control &layout)
{
    auto *box = new QLineEdit(this);
    place(*box, layout);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QPushButton *QueryWindow::addButton(const control_layout::Control &layout)
{
    auto *button = new QPushButton(control_layout::shownText(layout), this);
    place(*button, layout);
    button->setAccessibleName(control_layout::text(layout));
    button->setAutoDefault(false);
    // Enter presses the focused button, as on Windows. Qt does that only for
    // auto-default buttons, which the Windows style draws a pixel smaller.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(key, button, button, &QAbstractButton::click, Qt::WidgetShortcut);
    return button;
}

void QueryWindow::orderTabs()
{
    const QList<QWidget *> order {idBox,          ticketBox,  nameBox,     scoreBox,
                                  newQueryButton, exitButton, queryButton, instructionsButton};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}
