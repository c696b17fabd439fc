/*
 * Builds the panel with its label, then sizes and docks it, still hidden, from the query window's
 * outer rectangle. matchSize() does the sizing both at docking and whenever the window system
 * reports a changed frame. The colours are set apart from that, at construction and again when the
 * application's palette changes. An accepted close is announced through closed().
 */
#include "instructions_panel.h"

#include "fonts/chinese_fonts.h"
#include "units/twips.h"
#include "window_system/window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPalette>

namespace {

const QString kUsageText =
    QStringList {
        QStringLiteral("软件使用说明："),
        QStringLiteral("1、本软件只能查询2019年雁原事业单位公开招聘工作人员笔试成绩。"),
        QStringLiteral("2、查询时，必须输入准考证号和身份证号，二者缺一不可。"),
        QStringLiteral("3、身份证号如有字母，请输入大写字母。"),
        QStringLiteral("在查询过程中，如有疑问请致电0000-12345678。"),
    }
        .join(QStringLiteral("\r\n"));

} // namespace

InstructionsPanel::InstructionsPanel(const TwipsGeometry &queryWindow, WindowSystem &windowSystem)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , geometry_(*this, windowSystem)
{
    useActiveColours();

    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("软件使用说明"));
    resize(twips::toPixels(4680, 5190));

    usageLabel = new QLabel(usageText(), this);
    usageLabel->setObjectName(QStringLiteral("Label1"));
    usageLabel->setGeometry(twips::toPixels(360, 480, 3975, 4575));
    usageLabel->setFont(chinese_fonts::songTi(14.25));
    usageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    usageLabel->setWordWrap(true);
    usageLabel->setAutoFillBackground(true);

    // The native window is made here, ahead of docking, while the panel has not yet been shown.
    create();
    dockHidden(queryWindow);
    // The callback keeps a reference to queryWindow, not a copy, so that object has to be alive
    // whenever the callback runs.
    windowSystem.refitOnFrameChange(*this, [this, &queryWindow] { matchSize(queryWindow); });
}

// The panel never becomes active; in the inactive colours some styles
// (Adwaita-Dark) draw its text grey on dark grey.
void InstructionsPanel::useActiveColours()
{
    // Starts from the application's palette, not the panel's own, so that a second call picks up
    // new colours instead of those set last time.
    QPalette colours = QApplication::palette(this);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = QPalette::ColorRole(role);
        colours.setColor(QPalette::Inactive, colourRole, colours.color(QPalette::Active, colourRole));
    }
    setPalette(colours);
}

void InstructionsPanel::changeEvent(QEvent *event)
{
    // The palette set on the panel would otherwise keep the colours of the old theme.
    if (event->type() == QEvent::ApplicationPaletteChange)
        useActiveColours();
    QWidget::changeEvent(event);
}

QString InstructionsPanel::usageText()
{
    return kUsageText;
}

void InstructionsPanel::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Emitted after the base class has handled the event, and not for a close that was refused.
    if (event->isAccepted())
        emit closed();
}

// Each value is read afresh from the query window at its own step.
void InstructionsPanel::dockHidden(const TwipsGeometry &queryWindow)
{
    setVisible(false);
    matchSize(queryWindow);
    // The panel's left edge is the query window's right one: a window at 1000 twips and 9000 wide
    // puts it at 10000.
    geometry_.setLeft(queryWindow.width() + queryWindow.left());
    geometry_.setTop(queryWindow.top());
}

// A fixed size tells the window manager that the panel is not to be resized.
void InstructionsPanel::matchSize(const TwipsGeometry &queryWindow)
{
    // The fixed size of the previous call must be lifted first, or it would hold the panel at its
    // old height and width.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    geometry_.setHeight(queryWindow.height());
    geometry_.setWidth(queryWindow.width() / 2);
    setFixedSize(size());
}
