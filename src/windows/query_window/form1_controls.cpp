// The query window's controls, as laid out in twips.
#include "form1.h"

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

const QColor kRed(255, 0, 0);

// The add helpers pass the pixel rectangle returned here straight to setGeometry, so they must not
// convert it again.
QRect twipsRect(int left, int top, int width, int height)
{
    return twips::toPixels(left, top, width, height);
}

// One character a line: the caption wrapped to the narrow button's width.
QString verticalCaption(const QString &caption)
{
    QStringList characters;
    for (const QChar character : caption)
        characters << QString(character);
    // Joining puts breaks only between characters: a caption of six becomes six lines with five
    // breaks and no empty line at the end.
    return characters.join(QLatin1Char('\n'));
}

} // namespace

// Runs in the constructor before Form_Load, which already writes to the boxes and hides controls.
// Within it, the boxes must exist before the deferred font, the buddies and the tab order use
// their pointers.
void Form1::createControls()
{
    const QFont song18 = songTi(18);
    Label5 = addLabel("Label5", QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩"),
                      twipsRect(240, 360, 8535, 495), heiTi(18.75, true), true);
    Label1 = addLabel("Label1", QStringLiteral("身份证号："), twipsRect(1560, 1320, 1815, 495), song18);
    addTextBox(0, twipsRect(3480, 1320, 3615, 495), song18);
    Label6 = addLabel("Label6", QStringLiteral("*"), twipsRect(7200, 1320, 735, 375), heiTi(18, true), true);
    Label2 = addLabel("Label2", QStringLiteral("准考证号："), twipsRect(1560, 1920, 1815, 495), song18);
    addTextBox(1, twipsRect(3480, 1920, 3615, 495), song18);
    Label7 = addLabel("Label7", QStringLiteral("*"), twipsRect(7200, 1920, 735, 375), heiTi(18, true), true);
    Label3 = addLabel("Label3", QStringLiteral("姓    名："), twipsRect(1560, 2520, 1815, 495), song18);
    addTextBox(2, twipsRect(3480, 2520, 3615, 495), song18);
    Label4 = addLabel("Label4", QStringLiteral("成    绩："), twipsRect(1560, 3120, 1815, 495), song18);
    // The score box starts hidden: it takes its own face only when first shown.
    addTextBox(3, twipsRect(3480, 3120, 3615, 495), song18);
    DeferredFont::setOnFirstShow(*Text1[3], songTi(15.75, true));
    // This button covers 2880 to 3495 twips down, overlapping the name row (2520 to 3015) and the
    // score row (3120 to 3615). The two states therefore swap them: showing the result hides this
    // button, and showEntryState hides those rows.
    Command3 = addButton("Command3", QStringLiteral("确    定"), twipsRect(2760, 2880, 3255, 615), song18);
    Command1 = addButton("Command1", QStringLiteral("继续查询"), twipsRect(1680, 3960, 2295, 615), song18);
    Command2 = addButton("Command2", QStringLiteral("退    出"), twipsRect(5040, 3960, 2295, 615), song18);
    Command4 = addButton("Command4", QStringLiteral("软件使用说明"), twipsRect(8760, 1560, 375, 1575),
                         songTi(12));
    Label8 = addLabel("Label8", QStringLiteral("雁原人社局办公室制"), twipsRect(6360, 4680, 2655, 375),
                      songTi(14.25), true);

    // addButton has stored the one-line caption as the accessible name, so changing only the
    // visible text here leaves assistive technology a name without line breaks.
    Command4->setText(verticalCaption(Command4->accessibleName()));
    // A buddy ties each caption to its box for assistive technology. The captions contain no
    // ampersand, so no shortcut key comes with it.
    Label1->setBuddy(Text1[0]);
    Label2->setBuddy(Text1[1]);
    Label3->setBuddy(Text1[2]);
    Label4->setBuddy(Text1[3]);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    setTabOrder();
}

QLabel *Form1::addLabel(const char *name, const QString &text, const QRect &rect, const QFont &labelFont,
                        bool red)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window fills itself with the same palette role, so the label's opaque background blends
    // into it.
    label->setBackgroundRole(QPalette::Button);
    label->setForegroundRole(QPalette::ButtonText);
    label->setAutoFillBackground(true);
    if (red) {
        // The text is drawn in the ButtonText role set above, so the red must go into that role;
        // changing WindowText would have no effect. The palette is a copy and takes effect only
        // through setPalette.
        QPalette palette = label->palette();
        palette.setColor(QPalette::ButtonText, kRed);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit *Form1::addTextBox(int index, const QRect &rect, const QFont &boxFont)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
    box->setGeometry(rect);
    box->setFont(boxFont);
    // QLineEdit otherwise cuts text at 32767 characters, and the search would then see something
    // other than what was entered.
    box->setMaxLength(std::numeric_limits<int>::max());
    // The index must be 0 to 3, as the array access is unchecked. The same number appears in the
    // object name, for example Text1(2) for the name box.
    Text1[index] = box;
    return box;
}

QPushButton *Form1::addButton(const char *name, const QString &text, const QRect &rect, const QFont &buttonFont)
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

// Hides QWidget's static function of the same name, so the calls below need the qualified name.
void Form1::setTabOrder()
{
    const QList<QWidget *> order {Text1[0], Text1[1], Text1[2], Text1[3], Command1, Command2, Command3, Command4};
    // Each call places one widget after its predecessor, so the pairs must run from front to back:
    // eight widgets give seven calls. Hidden controls keep their place in the chain and are passed
    // over until shown.
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}
