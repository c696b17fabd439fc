/*
 * Answers accessibility queries about a QLineEdit by reading the widget at the moment of the call,
 * and carries requests to change it back to the same widget. Offsets are used as given except in
 * the before, after and at queries, where offsetOrCursor() first puts in the caret's place and
 * Qt's default code then finds the text boundaries. Edits build the whole new text and hand it to
 * QLineEdit::setText(). Places on the screen are converted between the widget's and global
 * coordinates.
 */
#include "accessibility/line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>

LineEditAccessible::LineEditAccessible(QLineEdit *lineEdit)
    : QAccessibleWidget(lineEdit, QAccessible::EditableText)
{ }

QLineEdit *LineEditAccessible::lineEdit() const
{
    // The constructor accepts nothing but a QLineEdit, so the stored widget can be cast back
    // without a check.
    return static_cast<QLineEdit *>(widget());
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each text interface is a separate base with its own place inside the object, and a void
    // pointer carries no type, so the cast to the exact base must come before the return.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text type) const
{
    // The typed text counts as the value; the other kinds of text, such as the name, are left to
    // QAccessibleWidget.
    if (type == QAccessible::Value)
        return lineEdit()->text();
    return QAccessibleWidget::text(type);
}

void LineEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type == QAccessible::Value)
        lineEdit()->setText(text);
    else
        QAccessibleWidget::setText(type, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !lineEdit()->isReadOnly();
    state.readOnly = lineEdit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 here, so an index other than 0, or a line edit without a
    // selection, yields an empty range.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection at most, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a length where the interface gives an end: offsets 2 and 5 select three
    // characters from position 2.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // mid() takes a negative length as "up to the end", so reversed offsets are turned away first.
    // Offsets 2 and 5 in "abcdef" give "cde".
    if (startOffset > endOffset)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

// AT-SPI asks about "the caret" with offset -2, which Qt 6.4's bridge passes
// on unchanged (seen with Qt 6.4.2).
int LineEditAccessible::offsetOrCursor(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    // The base class has to be named: an unqualified call would come back to this override without
    // end.
    return QAccessibleTextInterface::textBeforeOffset(offsetOrCursor(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(offsetOrCursor(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(offsetOrCursor(offset), boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(lineEdit()->text().size());
}

// Measured from the caret, whose place the line edit tells with its scrolling
// taken into account.
QRect LineEditAccessible::characterRect(int offset) const
{
    const QString whole = lineEdit()->text();
    // The place after the last character is valid for the caret but holds no character, so it has
    // no rectangle.
    if (offset < 0 || offset >= whole.size())
        return QRect();
    const QFontMetrics metrics(lineEdit()->font());
    const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The two widths differ by the way from the caret to the character: with the caret at x 50, 10
    // pixels of text before offset and 30 before the caret, x is 50 + 10 - 30 = 30.
    const int x = caret.left() + metrics.horizontalAdvance(whole.left(offset))
        - metrics.horizontalAdvance(whole.left(lineEdit()->cursorPosition()));
    const QPoint topLeft = lineEdit()->mapToGlobal(QPoint(x, caret.top()));
    return QRect(topLeft, QSize(metrics.horizontalAdvance(whole.at(offset)), caret.height()));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The order matters: the end is scrolled into view first and the start last, so the start is
    // sure to be visible and the caret stays there.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// Qt 6.4's own line edit interface answers an empty run at every offset
// (start == end == offset; seen with Qt 6.4.2); Orca 43 joins those runs one
// short and reads every box without its last character. A line edit has one
// run, all of it.
QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Offsets 1 and 3 turn "abcd" into "ad". setText() replaces the whole content, so the caret
    // moves to the end and the undo history is cleared; inserting and replacing work the same way.
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}
