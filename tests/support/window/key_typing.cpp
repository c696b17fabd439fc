/*
 * Splits the text into chunks of one or two UTF-16 units and sends each as a key click that
 * carries both a key code and the chunk itself.
 */
#include "key_typing.h"

#include <QLineEdit>
#include <QTest>

namespace {

Qt::Key keyFor(const QString &chunk)
{
    // A surrogate pair has no key code and is known by its text alone.
    if (chunk.size() != 1)
        return Qt::Key_unknown;
    switch (chunk.at(0).unicode()) {
    case u'\t':
        return Qt::Key_Tab;
    case u'\n':
    case u'\r':
        return Qt::Key_Return;
    case u'\b':
        return Qt::Key_Backspace;
    case u'\x1b':
        return Qt::Key_Escape;
    case u'\x7f':
        return Qt::Key_Delete;
    default:
        break;
    }
    const char16_t unit = chunk.at(0).unicode();
    return unit >= 0x20 && unit < 0x7F ? QTest::asciiToKey(char(unit)) : Qt::Key_unknown;
}

} // namespace

void typeIntoLineEdit(QLineEdit &box, const QString &text)
{
    // QTest::keyClicks would turn everything beyond Latin-1 into an empty key.
    for (qsizetype at = 0; at < text.size();) {
        // A high surrogate takes the next unit with it; as the last unit of the text it goes
        // alone.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString chunk = text.mid(at, length);
        QTest::sendKeyEvent(QTest::Click, &box, keyFor(chunk), chunk, Qt::NoModifier);
        at += length;
    }
}
