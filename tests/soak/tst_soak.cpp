/*
 * Runs one long random session on a single query window and stops at the first step with a fault.
 * pick() draws an operation that suits the current state, perform() carries it out through the
 * driver, and modelFaults() compares the window with what the test expects. That expectation is
 * kept in state_ and panelShown_, which follow from the operations and the oracle and are not read
 * off the window. The environment may set the number of steps and the seed.
 */
#include "offscreen_notices.h"
#include "query_window_driver.h"
#include "query_window_fixture.h"
#include "random_texts.h"
#include "roster_oracle.h"
#include "text_description.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

using State = QueryWindowDriver::State;
using Entry = QueryWindowDriver::Entry;

enum class Operation { Hit, NearMiss, CrossedPair, Arbitrary, Edit, Toggle, Tick, Events, RealTick, Move, Continue };

// A weight counts relative to the sum of its table, which need not be a round number.
struct Weighted {
    Operation operation;
    int weight;
};

// The weights add up to 199, so a hit comes up in about a quarter of the draws. Continue is absent
// because its button is hidden in this state.
const std::array<Weighted, 9> kEntryOperations {{
    {Operation::Hit, 50},
    {Operation::NearMiss, 50},
    {Operation::CrossedPair, 15},
    {Operation::Arbitrary, 15},
    {Operation::Edit, 15},
    {Operation::Toggle, 20},
    {Operation::Tick, 20},
    {Operation::Events, 8},
    {Operation::Move, 6},
}};
// The queries are absent here, since the confirm button is hidden while a result is shown.
const std::array<Weighted, 6> kResultOperations {{
    {Operation::Continue, 80},
    {Operation::Edit, 30},
    {Operation::Toggle, 30},
    {Operation::Tick, 30},
    {Operation::Events, 10},
    {Operation::Move, 20},
}};
// Waiting out a real 50 ms interval is slow; it is the rare exception to the forced ticks.
constexpr int kRealTickPerMille = 3;

const char *nameOf(Operation operation)
{
    switch (operation) {
    case Operation::Hit:
        return "hit";
    case Operation::NearMiss:
        return "near miss";
    case Operation::CrossedPair:
        return "crossed pair";
    case Operation::Arbitrary:
        return "arbitrary";
    case Operation::Edit:
        return "edit";
    case Operation::Toggle:
        return "toggle";
    case Operation::Tick:
        return "forced tick";
    case Operation::Events:
        return "events";
    case Operation::RealTick:
        return "real tick";
    case Operation::Move:
        return "move";
    case Operation::Continue:
        return "continue";
    }
    return "?";
}

// An unset variable or one that is not an integer gives the fallback; 0 is a value like any other,
// so SOAK_OPERATIONS=0 performs no step.
int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

// Long random sessions through the window's real handlers, each step checked
// against the roster oracle and the two window states.
class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { silenceOffscreenPlatformNotices(); }
    void randomSession();

private:
    Operation pick(State state);
    QStringList perform(Operation operation);
    QStringList query(const QString &id, const QString &ticket);
    Entry anyEntry(const QString &text);
    QStringList modelFaults();

    std::unique_ptr<RandomTexts> random_;
    std::unique_ptr<RosterOracle> oracle_;
    std::unique_ptr<QueryWindowFixture> fixture_;
    std::unique_ptr<QueryWindowDriver> driver_;
    State state_ = State::Entry;
    bool panelShown_ = false;
    // 0 means that no count has been taken yet.
    qsizetype widgetsOnceDocked_ = 0;
    std::map<Operation, int> counts_;
};

void SoakTest::randomSession()
{
    const int operations = fromEnvironment("SOAK_OPERATIONS", 5000);
    const auto seed = quint32(fromEnvironment("SOAK_SEED", 20190615));
    // The session's random choices are drawn from this one object, so an added or removed draw
    // shifts all choices after it for a given seed.
    random_ = std::make_unique<RandomTexts>(seed);
    oracle_ = std::make_unique<RosterOracle>();
    fixture_ = std::make_unique<QueryWindowFixture>();
    driver_ = std::make_unique<QueryWindowDriver>(*fixture_);

    for (int step = 0; step < operations; ++step) {
        const Operation operation = pick(state_);
        ++counts_[operation];
        const QStringList faults = perform(operation) + modelFaults();
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, operation %2 (%3):\n  %4")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(QLatin1String(nameOf(operation)), faults.join(QStringLiteral("\n  ")))));
    }

    QStringList summary;
    for (const auto &[operation, count] : counts_)
        summary << QStringLiteral("%1 %2").arg(QLatin1String(nameOf(operation))).arg(count);
    qInfo("%d operations, seed %u: %s", operations, seed, qPrintable(summary.join(QStringLiteral(", "))));
    // The driver refers to the fixture's window, so it goes first.
    driver_.reset();
    fixture_.reset();
}

Operation SoakTest::pick(State state)
{
    // Real ticks are drawn ahead of the tables, at 3 in 1000 for either state.
    if (random_->below(1000) < kRealTickPerMille)
        return Operation::RealTick;
    const auto choose = [this](const auto &table) {
        int total = 0;
        for (const Weighted &entry : table)
            total += entry.weight;
        // The weights are taken off the roll until it turns negative. In the entry table a roll of
        // 60 becomes 10 after Hit and -40 after NearMiss, so NearMiss is chosen.
        int roll = random_->below(total);
        for (const Weighted &entry : table) {
            if ((roll -= entry.weight) < 0)
                return entry.operation;
        }
        // Not reached while the roll is below the total, but the function has to return something.
        return table.back().operation;
    };
    return state == State::Entry ? choose(kEntryOperations) : choose(kResultOperations);
}

QStringList SoakTest::perform(Operation operation)
{
    const QList<RosterOracle::Record> &records = oracle_->records();
    // Drawn for each operation, even for those that do not use it.
    const RosterOracle::Record &record = records[random_->below(int(records.size()))];
    switch (operation) {
    case Operation::Hit:
        return query(record.id, record.ticket);
    case Operation::NearMiss: {
        // 0 damages the ID number, 1 the ticket number and 2 both.
        const int damage = random_->below(3);
        return query(damage != 1 ? random_->damaged(record.id) : record.id,
                     damage != 0 ? random_->damaged(record.ticket) : record.ticket);
    }
    case Operation::CrossedPair: {
        const RosterOracle::Record &other = records[random_->below(int(records.size()))];
        // Three times in four the ticket of another draw is used; otherwise the record's own two
        // numbers change places. Both draws may give the same record, which makes a true pair, and
        // query() lets the oracle decide.
        return random_->below(4) ? query(record.id, other.ticket) : query(record.ticket, record.id);
    }
    case Operation::Arbitrary:
        return query(random_->arbitrary(30), random_->below(2) ? record.ticket : random_->arbitrary(30));
    case Operation::Edit: {
        const QString text = random_->below(2) ? random_->arbitrary(20) : random_->damaged(record.name);
        // Only the shown boxes can be typed into.
        const int index = random_->below(state_ == State::Entry ? 2 : 4);
        return driver_->enter(index, text, anyEntry(text));
    }
    case Operation::Toggle:
        // The model flips without looking at the panel, so a toggle that does nothing shows up as
        // a difference.
        panelShown_ = !panelShown_;
        return driver_->toggleInstructions();
    case Operation::Tick:
        return driver_->tick();
    case Operation::Events:
        // Pending events are delivered without a check of their own; modelFaults() judges the
        // window.
        QCoreApplication::processEvents();
        return {};
    case Operation::RealTick:
        if (!fixture_->waitForTicks(1))
            return {QStringLiteral("Timer1 did not tick within 5 s")};
        return {};
    case Operation::Move:
        // Each coordinate runs from -300 to 899, so the window is also placed partly beyond the
        // left and top edges.
        return driver_->moveTo(QPoint(random_->below(1200) - 300, random_->below(1200) - 300));
    case Operation::Continue:
        state_ = State::Entry;
        return driver_->continueQuery();
    }
    return {};
}

// The boxes are read back because typed control characters act as keys and may leave other text
// than was asked for. This has to happen before confirm(), which empties the boxes on a miss. The
// next state then follows from the held pair.
QStringList SoakTest::query(const QString &id, const QString &ticket)
{
    QStringList faults = driver_->enter(0, id, anyEntry(id));
    faults += driver_->enter(1, ticket, anyEntry(ticket));
    const QString heldId = fixture_->box(0)->text();
    const QString heldTicket = fixture_->box(1)->text();
    faults += driver_->confirm(*oracle_);
    state_ = oracle_->find(heldId, heldTicket) ? State::Result : State::Entry;
    return faults;
}

// Half the draws set the text, a quarter paste it and a quarter type it; a text longer than 40
// units is set where it would have been typed.
QueryWindowDriver::Entry SoakTest::anyEntry(const QString &text)
{
    switch (random_->below(4)) {
    case 0:
        return text.size() <= 40 ? Entry::Type : Entry::SetText;
    case 1:
        return Entry::Paste;
    default:
        return Entry::SetText;
    }
}

QStringList SoakTest::modelFaults()
{
    QStringList faults = driver_->stateFaults(state_);
    // Message boxes or panels that outlive their use would pile up here.
    if (QueryWindowFixture::panel()) {
        // Qt makes one desktop widget of its own when it first needs the screen's.
        const QWidgetList all = QApplication::allWidgets();
        // Desktop widgets are left out, because one appearing later would look like a leak.
        const auto widgets = std::count_if(all.cbegin(), all.cend(),
                                           [](const QWidget *widget) { return widget->windowType() != Qt::Desktop; });
        // The first count with a panel present becomes the baseline, and each later count must
        // equal it.
        if (widgetsOnceDocked_ == 0)
            widgetsOnceDocked_ = widgets;
        else if (widgets != widgetsOnceDocked_)
            faults
                << QStringLiteral("%1 widgets exist, %2 once the panel was there").arg(widgets).arg(widgetsOnceDocked_);
    }
    // The panel is created during the session, so it is compared only once it exists.
    if (const QWidget *panel = QueryWindowFixture::panel(); panel && panel->isVisible() != panelShown_)
        faults << QStringLiteral("the instructions panel is %1").arg(QLatin1String(panelShown_ ? "hidden" : "shown"));
    if (state_ == State::Entry) {
        // stateFaults() checks only that these two boxes are hidden; a name or score left in them
        // would otherwise go unnoticed.
        for (int index : {2, 3}) {
            if (!fixture_->box(index)->text().isEmpty())
                faults << QStringLiteral("hidden Text1(%1) holds %2")
                              .arg(index)
                              .arg(describeText(fixture_->box(index)->text()));
        }
    }
    return faults;
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
