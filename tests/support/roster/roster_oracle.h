#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// What a query must answer, worked out apart from the search: the roster's
// records, read once through the fill functions, keyed by their exact
// (ID number, ticket number) pair.
class RosterOracle
{
public:
    struct Record {
        qint16 slot = 0;
        QString id;
        QString ticket;
        QString name;
        QString score;
    };

    RosterOracle();

    // The record that carries exactly this pair, or nullptr.
    const Record *find(const QString &id, const QString &ticket) const;
    const QList<Record> &records() const { return records_; }

private:
    QList<Record> records_;
    QHash<std::pair<QString, QString>, qsizetype> byPair_;
};
