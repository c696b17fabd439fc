// The query window's controls, as laid out in twips.
#include "query_window.h"

#include "chinese_fonts.h"
#include "deferred_font.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace {

using chinese_fonts::heiTi;
using chinese_fonts::songTi;
using twips::toPixels;

const QColor kRed(255, 0, 0);

// One character a line: the caption wrapped to the narrow button's width.
QString verticalCaption(const QString &caption)
{
    QStringList characters;
    for (const QChar character : caption)
        characters << QString(character);
    return characters.join(QLatin1Char('\n'));
}

} // namespace

void QueryWindow::createControls()
{
    const QFont song18 = songTi(18);
    bannerLabel = addLabel("Label5", QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩"),
                           toPixels(240, 360, 8535, 495), heiTi(18.75, true), true);
    idLabel = addLabel("Label1", QStringLiteral("身份证号："), toPixels(1560, 1320, 1815, 495), song18);
    idBox = addTextBox(0, toPixels(3480, 1320, 3615, 495), song18);
    idMark = addLabel("Label6", QStringLiteral("*"), toPixels(7200, 1320, 735, 375), heiTi(18, true), true);
    ticketLabel = addLabel("Label2", QStringLiteral("准考证号："), toPixels(1560, 1920, 1815, 495), song18);
    ticketBox = addTextBox(1, toPixels(3480, 1920, 3615, 495), song18);
    ticketMark = addLabel("Label7", QStringLiteral("*"), toPixels(7200, 1920, 735, 375), heiTi(18, true), true);
    nameLabel = addLabel("Label3", QStringLiteral("姓    名："), toPixels(1560, 2520, 1815, 495), song18);
    nameBox = addTextBox(2, toPixels(3480, 2520, 3615, 495), song18);
    scoreLabel = addLabel("Label4", QStringLiteral("成    绩："), toPixels(1560, 3120, 1815, 495), song18);
    // The score box starts hidden: it takes its own face only when first shown.
    scoreBox = addTextBox(3, toPixels(3480, 3120, 3615, 495), song18);
    DeferredFont::setOnFirstShow(*scoreBox, songTi(15.75, true));
    queryButton = addButton("Command3", QStringLiteral("确    定"), toPixels(2760, 2880, 3255, 615), song18);
    newQueryButton = addButton("Command1", QStringLiteral("继续查询"), toPixels(1680, 3960, 2295, 615), song18);
    exitButton = addButton("Command2", QStringLiteral("退    出"), toPixels(5040, 3960, 2295, 615), song18);
    instructionsButton = addButton("Command4", QStringLiteral("软件使用说明"), toPixels(8760, 1560, 375, 1575),
                                   songTi(12));
    footerLabel = addLabel("Label8", QStringLiteral("雁原人社局办公室制"), toPixels(6360, 4680, 2655, 375),
                           songTi(14.25), true);

    instructionsButton->setText(verticalCaption(instructionsButton->accessibleName()));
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

QLineEdit *QueryWindow::addTextBox(int index, const QRect &rect, const QFont &boxFont)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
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
