#pragma once

#include <QRandomGenerator>
#include <QString>

// Texts for the soak run, drawn from one seeded generator so that a run can be
// repeated: the roster's own numbers slightly damaged, and arbitrary UTF-16.
class RandomTexts
{
public:
    explicit RandomTexts(quint32 seed);

    int below(int bound) { return int(generator_.bounded(bound)); }

    // One small change of the kind a user makes: a wrong, missing, extra or
    // swapped character, a lowercase x, a full-width digit, a stray space or
    // line break.
    QString damaged(const QString &text);
    // Code units from every corner: digits, controls, lone surrogates, CJK,
    // combining marks, direction overrides, emoji.
    QString arbitrary(int maxLength);

private:
    QChar arbitraryUnit();

    QRandomGenerator generator_;
};
