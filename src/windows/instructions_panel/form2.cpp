#include "form2.h"

#include "chinese_fonts.h"
#include "twips.h"
#include "window_system.h"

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

Form2::Form2(const TwipsGeometry &form1)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | WindowSystem::instance().panelFlags())
    , geometry_(*this)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("软件使用说明"));
    // Closed from outside, the panel goes for good; the query window builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::toPixels(4680, 5190));

    Label1 = new QLabel(kUsageText, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips::toPixels(360, 480, 3975, 4575));
    Label1->setFont(chinese_fonts::songTi(14.25));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setAutoFillBackground(true);

    create();
    Form_Load(form1);
}

void Form2::Form_Load(const TwipsGeometry &form1)
{
    setVisible(false);
    matchSize(form1);
    geometry_.setLeft(form1.width() + form1.left());
    geometry_.setTop(form1.top());
}

void Form2::matchSize(const TwipsGeometry &form1)
{
    geometry_.setHeight(form1.height());
    geometry_.setWidth(form1.width() / 2);
}
