#pragma once

#include <QObject>
#include <QString>

// Words for a screen reader, heard but never seen: a notification that
// comes into view with the owner as its accessible parent. Qt 6.4 has no
// announcement event (QAccessibleAnnouncementEvent came with Qt 6.8); its
// AT-SPI bridge passes on a notification's showing, which Orca 43 speaks at
// once and, since it interrupts nothing, in full before what follows.
class Notice : public QObject
{
    Q_OBJECT

public:
    explicit Notice(QObject &owner);

    void tell(const QString &words, const QString &more = QString());
    // Forgets the words without a sound, so that nothing is left to read.
    void clear();

    const QString &words() const { return words_; }
    const QString &more() const { return more_; }

private:
    QString words_;
    QString more_;
};
