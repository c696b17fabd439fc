#pragma once

#include <QStringList>
#include <QStringView>

namespace rostercheck {

// Each returns the rules the value breaks, empty when it is well formed.
QStringList idNumberFaults(QStringView idNumber);
QStringList ticketNumberFaults(QStringView ticketNumber);
QStringList nameFaults(QStringView name);
QStringList scoreTextFaults(QStringView scoreText);

} // namespace rostercheck
