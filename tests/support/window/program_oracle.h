#pragma once

#include "chinese_faces.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// What the program shows and where, as the tests expect it: read from the
// tests' oracle (tests/oracle/program.json, built in as a resource), which the
// Python tests read too.
class ProgramOracle
{
public:
    struct Font {
        ChineseFace face;
        qreal pointSize;
        bool bold;
    };
    struct Control {
        QString name;
        QByteArray className;
        QString text;
        QRect twips;
        Font font;
        bool red;
        bool inEntryState;
        bool inResultState;
    };

    // The query window's controls, in the order the window makes them.
    static const QList<Control> &controls();
    // A text of the oracle's "texts" table, e.g. "window_title".
    static QString text(const char *key);
    // The usage text's lines but the last, and the start and end of the last,
    // which gives a telephone number.
    static QStringList usageLines();
    static QString contactLineStart();
    static QString contactLineEnd();
    static QRect usageLabelTwips();
    static Font usageLabelFont();
};
