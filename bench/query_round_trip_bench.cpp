// The confirm button's round trip on a shown (offscreen) query window: from
// the click on "确    定" to the answer on the window. Typing the numbers and
// going back with "继续查询" happen between the timed parts.
#include "modal_box_closer.h"
#include "query_window/query_window.h"
#include "roster/roster_rows.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>

namespace {

struct Controls {
    explicit Controls(QueryWindow &shown)
        : form(shown)
    { }

    QueryWindow &form;
    QLineEdit *id = form.findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
    QLineEdit *ticket = form.findChild<QLineEdit *>(QStringLiteral("Text1(1)"));
    QLineEdit *name = form.findChild<QLineEdit *>(QStringLiteral("Text1(2)"));
    QPushButton *confirm = form.findChild<QPushButton *>(QStringLiteral("Command3"));
    QPushButton *again = form.findChild<QPushButton *>(QStringLiteral("Command1"));
    ModalBoxCloser closer;
};

Controls *window = nullptr;

QString text(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
}

// The offscreen platform warns each time a message box is shown; on a real
// display there is no such warning, so it is kept out of the figures.
QtMessageHandler otherMessages = nullptr;

void dropOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        otherMessages(type, context, message);
}

enum class Outcome { Hit, Miss };

// painted: also let the event loop paint what the click changed into the
// window's backing store and flush it, as it does before the user sees it.
void roundTrip(benchmark::State &state, int idSlot, int ticketSlot, bool painted)
{
    const QString id = text(roster::kRows[idSlot - 1].idNumber());
    const QString ticket = text(roster::kRows[ticketSlot - 1].ticketNumber());
    const Outcome expected = idSlot == ticketSlot ? Outcome::Hit : Outcome::Miss;
    for (auto _ : state) {
        window->id->setText(id);
        window->ticket->setText(ticket);
        QApplication::processEvents();
        window->closer.takeSeen();

        const auto started = std::chrono::steady_clock::now();
        window->confirm->click();
        if (painted)
            QApplication::processEvents();
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());

        const bool shown = window->name->isVisible();
        const bool answered = window->closer.takeSeen().size() == 1;
        if (expected == Outcome::Hit ? !shown || answered : shown || !answered || !window->id->text().isEmpty()) {
            state.SkipWithError("the click did not give the expected answer");
            break;
        }
        if (shown)
            window->again->click();
    }
}

void hitSlot1(benchmark::State &state)
{
    roundTrip(state, 1, 1, false);
}
void hitSlot1345(benchmark::State &state)
{
    roundTrip(state, 1345, 1345, false);
}
void miss(benchmark::State &state)
{
    roundTrip(state, 1, 1345, false);
}
void hitSlot1345Painted(benchmark::State &state)
{
    roundTrip(state, 1345, 1345, true);
}
void missPainted(benchmark::State &state)
{
    roundTrip(state, 1, 1345, true);
}

BENCHMARK(hitSlot1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(hitSlot1345)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(miss)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(hitSlot1345Painted)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(missPainted)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    otherMessages = qInstallMessageHandler(dropOffscreenSizeHintWarnings);
    QApplication application(argc, argv);
    const std::unique_ptr<WindowSystem> windowSystem = window_system::connectToPlatform();
    QueryWindow form(*windowSystem);
    form.show();
    Controls queryWindow(form);
    QApplication::processEvents();
    window = &queryWindow;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
