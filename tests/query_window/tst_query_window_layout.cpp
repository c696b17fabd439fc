#include "chinese_faces.h"
#include "query_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kTwipsPerPixel = 15;

QRect pixelsOf(int left, int top, int width, int height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

constexpr ChineseFace kSong = ChineseFace::SongTi;
constexpr ChineseFace kHei = ChineseFace::HeiTi;

struct Control {
    const char *name;
    const char *kind;
    QString text;
    QRect pixels;
    ChineseFace face;
    qreal pointSize;
    bool bold;
    bool inEntryState;
    bool inResultState;
};

} // namespace

class QueryWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void labelColours_data();
    void labelColours();
};

void QueryWindowLayoutTest::controls_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<ChineseFace>("face");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("inEntryState");
    QTest::addColumn<bool>("inResultState");

    const Control table[] = {
        {"Label5", "QLabel", QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩"),
         pixelsOf(240, 360, 8535, 495), kHei, 18.75, true, true, true},
        {"Label1", "QLabel", QStringLiteral("身份证号："), pixelsOf(1560, 1320, 1815, 495), kSong, 18, false, true,
         true},
        {"Text1(0)", "QLineEdit", QString(), pixelsOf(3480, 1320, 3615, 495), kSong, 18, false, true, true},
        {"Label6", "QLabel", QStringLiteral("*"), pixelsOf(7200, 1320, 735, 375), kHei, 18, true, true, true},
        {"Label2", "QLabel", QStringLiteral("准考证号："), pixelsOf(1560, 1920, 1815, 495), kSong, 18, false, true,
         true},
        {"Text1(1)", "QLineEdit", QString(), pixelsOf(3480, 1920, 3615, 495), kSong, 18, false, true, true},
        {"Label7", "QLabel", QStringLiteral("*"), pixelsOf(7200, 1920, 735, 375), kHei, 18, true, true, true},
        {"Label3", "QLabel", QStringLiteral("姓    名："), pixelsOf(1560, 2520, 1815, 495), kSong, 18, false, false,
         true},
        {"Text1(2)", "QLineEdit", QString(), pixelsOf(3480, 2520, 3615, 495), kSong, 18, false, false, true},
        {"Label4", "QLabel", QStringLiteral("成    绩："), pixelsOf(1560, 3120, 1815, 495), kSong, 18, false, false,
         true},
        {"Text1(3)", "QLineEdit", QString(), pixelsOf(3480, 3120, 3615, 495), kSong, 15.75, true, false, true},
        {"Command3", "QPushButton", QStringLiteral("确    定"), pixelsOf(2760, 2880, 3255, 615), kSong, 18, false, true,
         false},
        {"Command1", "QPushButton", QStringLiteral("继续查询"), pixelsOf(1680, 3960, 2295, 615), kSong, 18, false,
         false, true},
        {"Command2", "QPushButton", QStringLiteral("退    出"), pixelsOf(5040, 3960, 2295, 615), kSong, 18, false,
         false, true},
        {"Command4", "QPushButton", QStringLiteral("软件使用说明"), pixelsOf(8760, 1560, 375, 1575), kSong, 12, false,
         true, true},
        {"Label8", "QLabel", QStringLiteral("雁原人社局办公室制"), pixelsOf(6360, 4680, 2655, 375), kSong, 14.25, false,
         true, true},
    };
    for (const Control &control : table) {
        QTest::newRow(control.name) << QByteArray(control.kind) << control.text << control.pixels << control.face
                                    << control.pointSize << control.bold << control.inEntryState
                                    << control.inResultState;
    }
}

void QueryWindowLayoutTest::controls()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(QRect, pixels);
    QFETCH(ChineseFace, face);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, inEntryState);
    QFETCH(bool, inResultState);

    QueryWindowFixture fixture;
    auto *control = fixture.window.findChild<QWidget *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &fixture.window);
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);

    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
    } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(box->text(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
        // The narrow instructions button shows its caption as a column, one character a line.
        const QString shown =
            button->objectName() == QLatin1String("Command4") ? QStringLiteral("软\n件\n使\n用\n说\n明") : text;
        QCOMPARE(button->text(), shown);
    }

    QCOMPARE(control->geometry(), pixels);

    // The face that resolves, in the first state that shows the control.
    const auto checkFace = [&] {
        const QString mismatch = faceMismatch(control->font(), face, pointSize, bold);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    };
    QCOMPARE(control->isVisibleTo(&fixture.window), inEntryState);
    if (inEntryState)
        checkFace();
    QVERIFY(fixture.showResultOf(1));
    QCOMPARE(control->isVisibleTo(&fixture.window), inResultState);
    if (!inEntryState)
        checkFace();
}

void QueryWindowLayoutTest::labelColours_data()
{
    QTest::addColumn<bool>("red");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        QTest::newRow(name) << false;
    for (const char *name : {"Label5", "Label6", "Label7", "Label8"})
        QTest::newRow(name) << true;
}

void QueryWindowLayoutTest::labelColours()
{
    QFETCH(bool, red);

    QueryWindowFixture fixture;
    auto *label = fixture.window.findChild<QLabel *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(label);
    const QPalette system = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = label->palette().color(group, label->foregroundRole());
        QCOMPARE(text, red ? QColor(255, 0, 0) : system.color(group, QPalette::ButtonText));
        QCOMPARE(label->palette().color(group, label->backgroundRole()), system.color(group, QPalette::Button));
    }
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
}

QTEST_MAIN(QueryWindowLayoutTest)
#include "tst_query_window_layout.moc"
