/*
 * Checks how telephone numbers are rewritten for speech and what QAccessible reports for controls
 * in a window passed to accessibility::adopt. Each slot ending in _data fills a table, and Qt Test
 * runs the slot of the matching name once per row. The control tests build small windows of their
 * own, so they share no state.
 */
#include "accessibility/accessibility.h"
#include "accessibility/expandable_toggle.h"
#include "accessibility/spoken_text.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// The controls of an adopted window as assistive technology asks after them.
class AccessibleControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void telephoneNumbersAreSpeltDigitByDigit_data();
    void telephoneNumbersAreSpeltDigitByDigit();
    void aLineEditHasOneAttributeRunOverItsWholeText_data();
    void aLineEditHasOneAttributeRunOverItsWholeText();
    void aToggleTellsWhetherItsThingIsShown();
    void otherWindowsKeepQtsOwnInterfaces();
};

void AccessibleControlsTest::telephoneNumbersAreSpeltDigitByDigit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("in a sentence") << QStringLiteral("如有疑问请致电0000-12345678。")
                                   << QStringLiteral("如有疑问请致电0 0 0 0-1 2 3 4 5 6 7 8。");
    // Dashes stay where they are and only the digits within a group are spaced apart, also with
    // more than two groups.
    QTest::newRow("three groups") << QStringLiteral("010-123-45") << QStringLiteral("0 1 0-1 2 3-4 5");
    // Each number is rewritten on its own, and the character between them gets no spaces.
    QTest::newRow("two numbers") << QStringLiteral("12-34或56-78") << QStringLiteral("1 2-3 4或5 6-7 8");
    // From here on the text must come back unchanged, because no dash in it has digits on both
    // sides.
    QTest::newRow("a year stays a number") << QStringLiteral("2019年") << QStringLiteral("2019年");
    QTest::newRow("a list number") << QStringLiteral("1、本软件") << QStringLiteral("1、本软件");
    QTest::newRow("a dash without digits after it") << QStringLiteral("2019-年") << QStringLiteral("2019-年");
    QTest::newRow("empty") << QString() << QString();
}

void AccessibleControlsTest::telephoneNumbersAreSpeltDigitByDigit()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(accessibility::withTelephoneNumbersDigitByDigit(text), spoken);
}

void AccessibleControlsTest::aLineEditHasOneAttributeRunOverItsWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("at the start") << QStringLiteral("990521199706215417") << 0;
    // The number has 18 characters, so 17 is the last valid offset.
    QTest::newRow("at the last character") << QStringLiteral("990521199706215417") << 17;
    // An offset in the middle must still yield the whole run, here 0 to 3.
    QTest::newRow("in Chinese") << QStringLiteral("常悦明") << 1;
    // With no text the run is empty: both start and end must be 0.
    QTest::newRow("empty") << QString() << 0;
}

void AccessibleControlsTest::aLineEditHasOneAttributeRunOverItsWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QWidget window;
    // Adoption comes before the first query, because Qt caches the interface it creates for an
    // object.
    accessibility::adopt(window);
    auto *box = new QLineEdit(text, &window);
    QAccessibleTextInterface *accessibleText = QAccessible::queryAccessibleInterface(box)->textInterface();
    QVERIFY(accessibleText);
    // Neither value can be a correct result, so a call that leaves them untouched fails the
    // comparisons.
    int start = -1;
    int end = -1;
    accessibleText->attributes(offset, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, text.size());
    QCOMPARE(accessibleText->text(0, accessibleText->characterCount()), text);
}

void AccessibleControlsTest::aToggleTellsWhetherItsThingIsShown()
{
    QWidget window;
    accessibility::adopt(window);
    auto *toggle = new QPushButton(QStringLiteral("软件使用说明"), &window);
    auto *plain = new QPushButton(QStringLiteral("确    定"), &window);
    bool shown = false;
    auto *expandable = new ExpandableToggle(
        *toggle, [&shown] { return shown; }, {QStringLiteral("shown"), QStringLiteral("hidden")}, QString());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toggle);
    QVERIFY(accessible->state().expandable);
    QVERIFY(!accessible->state().expanded);
    shown = true;
    // The new state must be in place before this call, so that asking the function now gives the
    // new answer.
    expandable->toggled();
    QVERIFY(accessible->state().expanded);
    // The second button shares the adopted window but has no ExpandableToggle, which shows that
    // adoption alone makes nothing expandable.
    QVERIFY(!QAccessible::queryAccessibleInterface(plain)->state().expandable);
    // Being expandable must not cost the button its ordinary press action.
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// A message box's buttons, for one, keep Qt's own interface and its name.
void AccessibleControlsTest::otherWindowsKeepQtsOwnInterfaces()
{
    // One window is adopted first, so the check covers a button outside it while adoption is in
    // effect.
    QWidget adopted;
    accessibility::adopt(adopted);
    QWidget other;
    auto *button = new QPushButton(QStringLiteral("确定"), &other);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("确定"));
}

QTEST_MAIN(AccessibleControlsTest)
#include "tst_accessible_controls.moc"
