#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// One way a text typed or pasted into a box goes wrong, made from the text
// that belongs there: slips a user makes and hostile pastes.
struct TextDamage {
    const char *name;
    std::function<QString(const QString &)> apply;
};
const QList<TextDamage> &textDamages();

// A pair typed for one record that must find no record at all.
struct MismatchedPair {
    QString name;
    QString id;
    QString ticket;
};

// The record the pairs are made from: the first whose ID number ends in X,
// so that a lowercase x is one of the slips; slot 1 if there is none.
qint16 mismatchBaseSlot();
// Every text damage to either number of that record, slips across both
// numbers and records, and the pairs of two records.
QList<MismatchedPair> mismatchedPairs();
// The pairs as the rows of a data-driven test, in the columns "id" and "ticket".
void addMismatchedPairRows();
