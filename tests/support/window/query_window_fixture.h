#pragma once

#include "instructions_panel/instructions_panel.h"
#include "modal_box_closer.h"
#include "query_window/query_window.h"
#include "twips_rect.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTimer;

// The query window started as the program starts it: built and shown on the
// offscreen screen, with no event processed yet. Its controls are found by the
// names the program gives them; the steps are the ones a user takes.
class QueryWindowFixture
{
public:
    QueryWindowFixture();
    // On windowSystem rather than the platform's.
    explicit QueryWindowFixture(std::unique_ptr<WindowSystem> windowSystem);
    // Fails the running test if a modal window came up after the last step
    // that asked about boxes.
    ~QueryWindowFixture();

    QLineEdit *box(int index) const;
    QPushButton *button(const char *name) const;
    QTimer *timer() const;

    // Object names of every control, in a fixed order.
    static const QStringList &controlNames();
    // The controls each window state shows, in the order of controlNames().
    static QStringList entryState();
    static QStringList resultState();
    QStringList visibleControls() const;
    QStringList boxTexts() const;
    // Every box's, label's and button's visibility and text, one line each.
    QStringList controlStates() const;

    void type(int index, const QString &text);
    void click(const char *buttonName);
    void clickToggle() { click("Command4"); }
    // Runs action and returns the modal windows that came up since the last
    // such step, this one included; every one of them has been closed.
    QList<ModalBoxCloser::Seen> closingBoxes(const std::function<void()> &action,
                                             std::function<void()> whileBoxShown = {});
    QList<ModalBoxCloser::Seen> confirm(std::function<void()> whileBoxShown = {});
    // Types the numbers of the record at slot and confirms; true if the result state came.
    bool showResultOf(qint16 slot);

    // The one top-level window named "Form2", if there is one; a second one
    // ends the test run, since no later step could be trusted.
    static InstructionsPanel *panel();
    static int panelCount();
    // Offscreen, the screen is 800 x 800 pixels and a framed window gets
    // 2-pixel frame margins: the query window's outer rectangle is 610 x 339
    // pixels, 9150 x 5085 twips, and it starts centred at these twips.
    static constexpr float kCentredLeft = 1425.0f;
    static constexpr float kCentredTop = 3457.5f;
    // Where the panel belongs beside a query window whose outer top-left
    // stands at these twips: against its right edge, level with its top, as
    // tall and half as wide; and the pixel its frame's top-left comes to.
    static TwipsRect dockedPanelRect(float queryLeft, float queryTop);
    static QPoint dockedPanelPixel(float queryLeft, float queryTop);

    // Counts ticks of Timer1 from now on; each one seen has finished its work.
    [[nodiscard]] bool waitForTicks(int count);
    enum class Ending { ExitButton, CloseRequest };
    // Ends the program from inside its event loop and returns the code the
    // loop exits with; a program still running after ten seconds gives -1.
    [[nodiscard]] int exitCodeOfEnding(Ending ending);

    // Offscreen, the plain one; in a real X server, the program's own.
    const std::unique_ptr<WindowSystem> windowSystem;
    QueryWindow window {*windowSystem};

private:
    QSignalSpy ticks_;
    ModalBoxCloser boxes_;
};
