#include "query_window.h"

#include "application_title.h"
#include "instructions_panel.h"
#include "twips.h"
#include "window_icon.h"
#include "window_system.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kClientWidth = 9090;
constexpr int kClientHeight = 5025;
constexpr int kDockInterval = 50;

// Without the dialog hint Windows gets a sizable frame round the fixed size.
const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

QueryWindow::QueryWindow(QWidget *parent)
    : QWidget(parent, kWindowFlags)
    , geometry_(*this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"));
    // Decoded at build time: reading the PNG would run its decoder at every start.
    const QImage icon(reinterpret_cast<const uchar *>(window_icon::kPixels), window_icon::kWidth, window_icon::kHeight,
                      QImage::Format_ARGB32_Premultiplied);
    setWindowIcon(QPixmap::fromImage(icon));
    setFixedSize(twips::toPixels(kClientWidth, kClientHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    createControls();

    dockTimer = new QTimer(this);
    dockTimer->setObjectName(QStringLiteral("Timer1"));
    dockTimer->setInterval(kDockInterval);
    connect(dockTimer, &QTimer::timeout, this, &QueryWindow::keepPanelDocked);
    dockTimer->start();

    load();
}

QueryWindow::~QueryWindow()
{
    delete panel_;
}

void QueryWindow::load()
{
    // The native window comes first, so that the window is centred on its
    // outer size before it is ever shown.
    create();
    WindowSystem::instance().placeByFrame(*this, [this] { placeOnScreen(); });

    for (QLineEdit *box : {idBox, ticketBox, nameBox, scoreBox})
        box->setText(QString());
    showEntryState();
    candidates_.load();

    idBox->setFocus();
}

void QueryWindow::placeOnScreen()
{
    centreOnScreen();
    if (panel_)
        panel_->matchSize(geometry_);
}

void QueryWindow::centreOnScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    geometry_.setLeft((twips::fromPixels(screen.width()) - geometry_.width()) / 2);
    geometry_.setTop((twips::fromPixels(screen.height()) - geometry_.height()) / 2);
}

void QueryWindow::showEntryState()
{
    nameBox->hide();
    scoreBox->hide();
    nameLabel->hide();
    scoreLabel->hide();
    newQueryButton->hide();
    exitButton->hide();
}

void QueryWindow::showResultState()
{
    queryButton->hide();
    exitButton->show();
    newQueryButton->show();
    nameBox->show();
    scoreBox->show();
    nameLabel->show();
    scoreLabel->show();
}

void QueryWindow::query()
{
    if (search::CandidateLookup::takesTime())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const search::QueryResult result = candidates_.find(idBox->text(), ticketBox->text());
    if (search::CandidateLookup::takesTime())
        QGuiApplication::restoreOverrideCursor();

    // Not a wrong number: the numbers stay for another try.
    if (result.couldNotRun) {
        tell(QStringLiteral("内存不足，无法查询，请关闭其他程序后重试！"));
        return;
    }
    const std::optional<search::Candidate> &found = result.candidate;
    if (!found) {
        tell(QStringLiteral("身份证号或准考证号错误，请重新输入！"));
        idBox->setText(QString());
        ticketBox->setText(QString());
        return;
    }
    nameBox->setText(found->name);
    scoreBox->setText(found->scoreText);
    showResultState();
    idBox->setFocus();
}

void QueryWindow::tell(const QString &text)
{
    QMessageBox message(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, this);
    // Without a translation installed Qt names the button in English, and
    // some styles give it an icon.
    QAbstractButton *ok = message.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("确定"));
    ok->setIcon(QIcon());
    message.exec();
}

void QueryWindow::startNewQuery()
{
    for (QLineEdit *box : {idBox, ticketBox, nameBox, scoreBox})
        box->setText(QString());
    showEntryState();
    queryButton->show();
    idBox->setFocus();
}

void QueryWindow::toggleInstructions()
{
    InstructionsPanel &instructions = panel();
    if (instructions.isVisible())
        instructions.hide();
    else
        instructions.show();
}

void QueryWindow::keepPanelDocked()
{
    const TwipsRect window = geometry_.rect();
    panel().twipsGeometry().moveTo(window.width + window.left, window.top);
}

// The panel comes into being on first use; if something outside the program
// closed it, the next use builds it afresh.
InstructionsPanel &QueryWindow::panel()
{
    if (!panel_) {
        panel_ = new InstructionsPanel(geometry_);
        WindowSystem::instance().dockPanel(*panel_, *this);
    }
    return *panel_;
}

void QueryWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void QueryWindow::endProgram()
{
    dockTimer->stop();
    delete panel_;
    hide();
    QCoreApplication::exit(0);
}
