/*
 * Compares the boxes noted by ModalBoxCloser with the texts ProgramOracle gives and gathers a
 * phrase for each difference, so one failure can report several faults.
 */
#include "not_found_message.h"

#include "program_oracle.h"
#include "text_description.h"

#include <QFontDatabase>

QStringList notFoundMessageFaults(const QList<ModalBoxCloser::Seen> &seen, qsizetype expectedCount)
{
    // A wrong count is reported alone, without a look at the boxes. With 0 expected and none seen,
    // the loop has nothing to do and the result is empty.
    if (seen.size() != expectedCount)
        return {QStringLiteral("%1 message boxes, expected %2").arg(seen.size()).arg(expectedCount)};
    const QString missText = ProgramOracle::text("miss_message");
    const QString title = ProgramOracle::text("message_title");
    const QStringList buttonTexts {ProgramOracle::text("ok_button")};
    QStringList faults;
    for (const ModalBoxCloser::Seen &box : seen) {
        if (!box.isMessageBox) {
            faults << QStringLiteral("a modal window that is not a message box");
            // The other fields of such an entry still hold their defaults, so checking them would
            // only add misleading faults.
            continue;
        }
        if (box.text != missText || box.title != title)
            faults << QStringLiteral("a message box %1 titled %2").arg(describeText(box.text), describeText(box.title));
        // Whole lists are compared, so an extra button is a fault just as a missing or renamed one
        // is.
        if (box.buttons != QList {QMessageBox::Ok} || box.buttonTexts != buttonTexts)
            faults << QStringLiteral("a message box with the buttons %1").arg(box.buttonTexts.join(u", "));
        if (box.buttonsWithIcons != 0 || box.icon != QMessageBox::NoIcon)
            faults << QStringLiteral("a message box with an icon");
        // The desktop's own font, whatever the query window's controls use.
        const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (box.font != desktopFont)
            faults << QStringLiteral("a message box in %1, not in the desktop's %2")
                          .arg(box.font.toString(), desktopFont.toString());
    }
    return faults;
}
