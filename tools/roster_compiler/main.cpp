#include "roster_checker.h"
#include "rows_source.h"
#include "tool_streams.h"

#include <QCoreApplication>
#include <QFile>

using rostercheck::printError;

int main(int argc, char *argv[])
{
    rostercheck::useBinaryStderr();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        printError(QStringLiteral("usage: roster_compiler ROSTER_CSV OUTPUT_CPP"));
        return 2;
    }
    const QString inputPath = arguments[1];
    const QString outputPath = arguments[2];

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: cannot read: %2").arg(inputPath, input.errorString()));
        return 1;
    }
    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(input.readAll());
    if (!result.faults.isEmpty()) {
        for (const QString &line : rostercheck::describeFaults(inputPath, result.faults))
            printError(line);
        return 1;
    }

    QString errorText;
    if (!rostercheck::writeIfChanged(outputPath, rostercheck::rowsSource(result.records), &errorText)) {
        printError(QStringLiteral("%1: cannot write: %2").arg(outputPath, errorText));
        return 1;
    }
    return 0;
}
