#include "query_window.h"

#include "application_title.h"
#include "control_layout.h"
#include "instructions_panel/instructions_panel.h"
#include "units/twips.h"
#include "window_icon.h"
#include "window_system/window_system.h"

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

constexpr int kDockInterval = 50;

// Without the dialog hint Windows gets a sizable frame round the fixed size.
const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

QueryWindow::QueryWindow(WindowSystem &windowSystem, QWidget *parent)
    : QWidget(parent, kWindowFlags)
    , windowSystem_(windowSystem)
    , geometry_(*this, windowSystem)
    , accessibility_(*this)
    , dockKeeper_(*this, windowSystem)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kWindowCaption);
    // Decoded at build time: reading the PNG would load libpng and zlib and
    // run them at every start (docs/performance.md, "On a desktop's fonts").
    const QImage icon(reinterpret_cast<const uchar *>(window_icon::kPixels), window_icon::kWidth, window_icon::kHeight,
                      QImage::Format_ARGB32_Premultiplied);
    setWindowIcon(QPixmap::fromImage(icon));
    setFixedSize(twips::toPixels(control_layout::kClientWidth, control_layout::kClientHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The native window comes first, so that the window manager works out its
    // frame while the controls and their fonts are built, and the window is
    // centred on its outer size before it is ever shown.
    create();
    windowSystem_.askForFrame(*this);
    createControls();
    accessibility_.describeInstructionsToggle(*instructionsButton, [this] { return instructionsShown(); });

    dockTimer = new QTimer(this);
    dockTimer->setObjectName(QStringLiteral("Timer1"));
    dockTimer->setInterval(kDockInterval);
    connect(dockTimer, &QTimer::timeout, this, &QueryWindow::keepPanelDocked);
    dockTimer->start();
    windowSystem_.onScreensChanged(*this, [this] { dockKeeper_.screensChanged(); });

    load();
}

QueryWindow::~QueryWindow() = default;

void QueryWindow::load()
{
    windowSystem_.placeByFrame(*this, [this] { placeOnScreen(); });
    // Between ticks too, so that the panel does not trail a drag.
    windowSystem_.followFrame(*this, [this] {
        if (panel_)
            dockPanel();
    });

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

// On the primary monitor, wherever it stands among the others.
void QueryWindow::centreOnScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    geometry_.setLeft(twips::fromPixels(screen.left()) + (twips::fromPixels(screen.width()) - geometry_.width()) / 2);
    geometry_.setTop(twips::fromPixels(screen.top()) + (twips::fromPixels(screen.height()) - geometry_.height()) / 2);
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
        accessibility_.tellNumbersCleared();
        return;
    }
    nameBox->setText(found->name);
    scoreBox->setText(found->scoreText);
    // The focus goes where a sighted candidate finds it, before the button
    // that held it hides; a screen reader speaks the result first.
    accessibility_.tellResult(nameLabel->text() + found->name + QStringLiteral("，") + scoreLabel->text()
                              + found->scoreText);
    idBox->setFocus();
    showResultState();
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
    // Orca takes the first event of a box for the focus: the focus moves
    // before emptying the box sends its caret event.
    accessibility_.forgetResult();
    idBox->setFocus();
    for (QLineEdit *box : {idBox, ticketBox, nameBox, scoreBox})
        box->setText(QString());
    showEntryState();
    queryButton->show();
}

void QueryWindow::toggleInstructions()
{
    InstructionsPanel &instructions = panel();
    if (dockKeeper_.panelWanted(instructions))
        instructions.hide();
    else
        instructions.show();
    dockKeeper_.panelToggled();
    accessibility_.instructionsToggled();
}

bool QueryWindow::instructionsShown() const
{
    return panel_ && dockKeeper_.panelWanted(*panel_);
}

void QueryWindow::keepPanelDocked()
{
    dockPanel();
    dockKeeper_.keep(panel());
}

void QueryWindow::dockPanel()
{
    const TwipsRect window = geometry_.rect();
    panel().twipsGeometry().moveTo(window.width + window.left, window.top);
}

// The panel comes into being on first use; if something outside the program
// closed it, the next use builds it afresh.
InstructionsPanel &QueryWindow::panel()
{
    if (!panel_) {
        panel_ = std::make_unique<InstructionsPanel>(geometry_, windowSystem_);
        connect(panel_.get(), &InstructionsPanel::closed, this, &QueryWindow::dropClosedPanel);
        windowSystem_.dockPanel(*panel_, *this);
    }
    return *panel_;
}

// The panel may still be inside its own close handling.
void QueryWindow::dropClosedPanel()
{
    panel_.release()->deleteLater();
}

// The fixed-size window takes no maximised or full-screen state, which some
// window managers give on request (xfwm4 full screen).
void QueryWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && windowState() & refused)
        QMetaObject::invokeMethod(
            this, [this, refused] { setWindowState(windowState() & ~refused); }, Qt::QueuedConnection);
}

void QueryWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void QueryWindow::endProgram()
{
    dockTimer->stop();
    panel_.reset();
    hide();
    QCoreApplication::exit(0);
}
