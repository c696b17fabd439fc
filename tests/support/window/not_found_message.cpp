#include "not_found_message.h"

#include "text_description.h"

#include <QFontDatabase>

namespace {

const QString kNotFoundText = QStringLiteral("身份证号或准考证号错误，请重新输入！");
const QString kTitle = QStringLiteral("成绩查询");

} // namespace

QStringList notFoundMessageFaults(const QList<ModalBoxCloser::Seen> &seen, qsizetype expectedCount)
{
    if (seen.size() != expectedCount)
        return {QStringLiteral("%1 message boxes, expected %2").arg(seen.size()).arg(expectedCount)};
    QStringList faults;
    for (const ModalBoxCloser::Seen &box : seen) {
        if (!box.isMessageBox) {
            faults << QStringLiteral("a modal window that is not a message box");
            continue;
        }
        if (box.text != kNotFoundText || box.title != kTitle)
            faults << QStringLiteral("a message box %1 titled %2").arg(describeText(box.text), describeText(box.title));
        if (box.buttons != QList {QMessageBox::Ok} || box.buttonTexts != QStringList {QStringLiteral("确定")})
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
