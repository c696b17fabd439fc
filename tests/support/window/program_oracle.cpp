/*
 * Parses the built-in JSON resource once, on first use, and serves typed pieces of it. The
 * accessors share that one cached root object, and two helpers turn its arrays and objects into
 * rectangles and fonts. An unreadable resource or a missing text ends the run through qFatal,
 * while other absent entries come out as Qt's defaults, such as an empty string or zero.
 */
#include "program_oracle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QJsonObject &oracle()
{
    static const QJsonObject document = [] {
        QFile file(QStringLiteral(":/oracle/program.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the tests' oracle is not built in");
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(file.readAll(), &error);
        // Also catches valid JSON whose top level is not an object.
        if (!parsed.isObject())
            qFatal("the tests' oracle does not parse: %s", qPrintable(error.errorString()));
        return parsed.object();
    }();
    return document;
}

// The array holds left, top, width and height, in the order QRect's constructor takes them.
QRect rectOf(const QJsonValue &value)
{
    const QJsonArray numbers = value.toArray();
    return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()};
}

ProgramOracle::Font fontOf(const QJsonObject &object)
{
    // Any name but "HeiTi", a missing one included, gives SongTi.
    const ChineseFace face = object[u"face"].toString() == u"HeiTi" ? ChineseFace::HeiTi : ChineseFace::SongTi;
    return {face, object[u"point_size"].toDouble(), object[u"bold"].toBool()};
}

QJsonObject usage()
{
    return oracle()[u"usage"].toObject();
}

} // namespace

const QList<ProgramOracle::Control> &ProgramOracle::controls()
{
    static const QList<Control> controls = [] {
        QList<Control> made;
        for (const QJsonValue value : oracle()[u"query_window"][u"controls"].toArray()) {
            const QJsonObject control = value.toObject();
            const QJsonArray shownIn = control[u"shown_in"].toArray();
            // Filled by position, so the values must keep the order of Control's fields.
            made.append({control[u"name"].toString(), control[u"class"].toString().toLatin1(),
                         control[u"text"].toString(), rectOf(control[u"twips"]), fontOf(control),
                         control[u"red"].toBool(), shownIn.contains(QStringLiteral("entry")),
                         shownIn.contains(QStringLiteral("result"))});
        }
        return made;
    }();
    return controls;
}

QString ProgramOracle::text(const char *key)
{
    // A misspelt key must stop the run, or a test would compare against an empty text.
    const QJsonValue value = oracle()[u"texts"][QLatin1String(key)];
    if (!value.isString())
        qFatal("the tests' oracle has no text %s", key);
    return value.toString();
}

QStringList ProgramOracle::usageLines()
{
    QStringList lines;
    for (const QJsonValue line : usage()[u"lines"].toArray())
        lines << line.toString();
    return lines;
}

QString ProgramOracle::contactLineStart()
{
    return usage()[u"contact_line_start"].toString();
}

QString ProgramOracle::contactLineEnd()
{
    return usage()[u"contact_line_end"].toString();
}

QRect ProgramOracle::usageLabelTwips()
{
    return rectOf(oracle()[u"panel"][u"usage_label"][u"twips"]);
}

ProgramOracle::Font ProgramOracle::usageLabelFont()
{
    return fontOf(oracle()[u"panel"][u"usage_label"].toObject());
}
