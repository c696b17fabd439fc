#include "accessibility/expandable_toggle.h"

#include "accessibility/notice.h"
#include "accessibility/spoken_text.h"

#include <QAbstractButton>
#include <QAccessible>

ExpandableToggle::ExpandableToggle(QAbstractButton &button, std::function<bool()> shown, Words notices,
                                   QString shownText)
    : QObject(&button)
    , button_(button)
    , shown_(std::move(shown))
    , notices_(std::move(notices))
    , shownText_(std::move(shownText))
    , notice_(new Notice(button))
{ }

const ExpandableToggle *ExpandableToggle::of(const QAbstractButton &button)
{
    return button.findChild<const ExpandableToggle *>(QString(), Qt::FindDirectChildrenOnly);
}

bool ExpandableToggle::expanded() const
{
    return shown_();
}

// The state change is Qt's own way. Qt 6.4's AT-SPI bridge does not pass it
// on (seen with Qt 6.4.2), nor a changed name or description; it does pass a
// notification's showing, which Orca speaks at once: the notice says it.
void ExpandableToggle::toggled()
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent stateChange(&button_, changed);
    QAccessible::updateAccessibility(&stateChange);
    if (!QAccessible::isActive())
        return;
    if (expanded())
        notice_->tell(notices_.shown, accessibility::withTelephoneNumbersDigitByDigit(shownText_));
    else
        notice_->tell(notices_.hidden);
}
