#include "form1.h"

#include "application_title.h"
#include "chaxun.h"
#include "chinese_fonts.h"
#include "form2.h"
#include "twips.h"
#include "window_system.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kClientWidth = 9090;
constexpr int kClientHeight = 5025;
constexpr int kDockInterval = 50;

const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, kWindowFlags)
    , geometry_(*this)
{
    setWindowTitle(QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"));
    // With the format named and detection off, Qt's own PNG reader decodes the
    // icon without loading and asking every image-format plugin first.
    QImageReader icon(QStringLiteral(":/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    setWindowIcon(QPixmap::fromImage(icon.read()));
    setFixedSize(twips::toPixels(kClientWidth, kClientHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    createControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kDockInterval);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();

    Form_Load();
}

Form1::~Form1()
{
    delete form2_;
}

void Form1::Form_Load()
{
    // The native window comes first, so that the window is centred on its
    // outer size before it is ever shown.
    create();
    WindowSystem::instance().learnFrameBeforeShowing(*this);
    centreOnScreen();
    WindowSystem::instance().watchFrame(*this, [this] { frameChanged(); });

    for (i = 0; i <= 3; ++i)
        Text1[i]->setText(QString());
    showEntryState();

    chushi();
    chushi2();
    chushi3();
    roster::fillIdNumbers(shenfenzheng);

    Text1[0]->setFocus();
}

void Form1::centreOnScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    geometry_.setLeft((twips::fromPixels(screen.width()) - geometry_.width()) / 2);
    geometry_.setTop((twips::fromPixels(screen.height()) - geometry_.height()) / 2);
    marginsCentredOn_ = WindowSystem::instance().frameMargins(*this);
}

// A window manager that could not tell the frame before showing the window
// tells it now: centre once more on the real outer size, and give the panel
// that size too.
void Form1::frameChanged()
{
    if (!centredOnRealFrame_ && WindowSystem::instance().frameMargins(*this) != marginsCentredOn_) {
        centredOnRealFrame_ = true;
        centreOnScreen();
    }
    if (form2_)
        form2_->matchSize(geometry_);
}

void Form1::showEntryState()
{
    Text1[2]->hide();
    Text1[3]->hide();
    Label3->hide();
    Label4->hide();
    Command1->hide();
    Command2->hide();
}

void Form1::chushi() { roster::fillTicketNumbers(zhunkaozheng); }
void Form1::chushi2() { roster::fillNames(xingming); }
void Form1::chushi3() { roster::fillScoreTexts(chengji); }

void Form1::Command1_Click()
{
    for (j = 0; j <= 3; ++j)
        Text1[j]->setText(QString());
    showEntryState();
    Command3->show();
    Text1[0]->setFocus();
}

void Form1::Command2_Click()
{
    endProgram();
}

void Form1::Command3_Click()
{
    query::chaxun(Text1[0]->text(), Text1[1]->text(), i, shenfenzheng, zhunkaozheng);
    if (i > roster::kLastRecordSlot) {
        QMessageBox message(QMessageBox::NoIcon, kApplicationTitle,
                            QStringLiteral("身份证号或准考证号错误，请重新输入！"), QMessageBox::Ok, this);
        // Without a translation installed Qt names the button in English, and
        // some styles give it an icon.
        QAbstractButton *ok = message.button(QMessageBox::Ok);
        ok->setText(QStringLiteral("确定"));
        ok->setIcon(QIcon());
        message.exec();
        Text1[0]->setText(QString());
        Text1[1]->setText(QString());
        return;
    }
    Command3->hide();
    Command2->show();
    Command1->show();
    Text1[2]->setText(xingming[i]);
    Text1[2]->show();
    Text1[3]->setText(chengji[i]);
    Text1[3]->show();
    Label3->show();
    Label4->show();
    Text1[0]->setFocus();
}

void Form1::Command4_Click()
{
    Form2 &form2 = panel();
    if (form2.isVisible())
        form2.hide();
    else
        form2.show();
}

void Form1::Timer1_Timer()
{
    TwipsGeometry &docked = panel().twipsGeometry();
    docked.setLeft(geometry_.width() + geometry_.left());
    docked.setTop(geometry_.top());
}

// The panel comes into being on first use; if something outside the program
// closed it, the next use builds it afresh.
Form2 &Form1::panel()
{
    if (!form2_) {
        form2_ = new Form2(geometry_);
        WindowSystem::instance().dockPanel(*form2_, *this);
    }
    return *form2_;
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void Form1::endProgram()
{
    Timer1->stop();
    delete form2_;
    hide();
    QCoreApplication::exit(0);
}
