#include "instructions_panel.h"

#include "fonts/chinese_fonts.h"
#include "units/twips.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

const QString kUsageText = QStringList {
    QStringLiteral("软件使用说明："),
    QStringLiteral("1、本软件只能查询2019年雁原事业单位公开招聘工作人员笔试成绩。"),
    QStringLiteral("2、查询时，必须输入准考证号和身份证号，二者缺一不可。"),
    QStringLiteral("3、身份证号如有字母，请输入大写字母。"),
    QStringLiteral("在查询过程中，如有疑问请致电0000-12345678。"),
}.join(QStringLiteral("\r\n"));

} // namespace

InstructionsPanel::InstructionsPanel(const TwipsGeometry &queryWindow, WindowSystem &windowSystem)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , geometry_(*this, windowSystem)
{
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

    create();
    dockHidden(queryWindow);
}

QString InstructionsPanel::usageText()
{
    return kUsageText;
}

void InstructionsPanel::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// Each value is read afresh from the query window at its own step.
void InstructionsPanel::dockHidden(const TwipsGeometry &queryWindow)
{
    setVisible(false);
    matchSize(queryWindow);
    geometry_.setLeft(queryWindow.width() + queryWindow.left());
    geometry_.setTop(queryWindow.top());
}

void InstructionsPanel::matchSize(const TwipsGeometry &queryWindow)
{
    geometry_.setHeight(queryWindow.height());
    geometry_.setWidth(queryWindow.width() / 2);
}
