#pragma once

#include <QObject>

// Installed on the application, answers every message box with its OK button
// as soon as the box is shown, the way a user's click would: the click is
// queued, so the box's own event loop runs and ends it.
class MessageBoxAnswerer : public QObject
{
public:
    int answered() const { return answered_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int answered_ = 0;
};
