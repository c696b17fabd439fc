#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class Notice;

// What assistive technology is told of a button that shows and hides
// something: whether that is shown (the button's expanded state), and at
// each change a notice in words, with the text shown beside it as it is
// read out (telephone numbers digit by digit).
class ExpandableToggle : public QObject
{
    Q_OBJECT

public:
    struct Words {
        QString shown;
        QString hidden;
    };

    // A child of button; shown tells whether the button's thing is shown.
    ExpandableToggle(QAbstractButton &button, std::function<bool()> shown, Words notices, QString shownText);

    static const ExpandableToggle *of(const QAbstractButton &button);
    bool expanded() const;
    // After the button has shown or hidden its thing.
    void toggled();

private:
    QAbstractButton &button_;
    std::function<bool()> shown_;
    Words notices_;
    QString shownText_;
    Notice *notice_;
};
