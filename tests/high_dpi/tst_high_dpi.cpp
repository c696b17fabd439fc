// The query window at the scale factor given by QT_SCALE_FACTOR: it keeps
// its proportions in device pixels, and every caption stays within its control.
#include "caption_placement.h"
#include "query_window/control_layout.h"
#include "query_window/query_window.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

constexpr double kTwipsPerPixel = 15.0;
// 606 x 335 logical pixels at 15 twips each.
const QSize kClientTwips(9090, 5025);

double expectedScale()
{
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return given ? scale : 1.0;
}

// Halves round away from zero: 5025 twips at a scale of 1.5 are 502.5 device pixels and give 503.
int devicePixels(double twips, double scale)
{
    return int(std::lround(twips / kTwipsPerPixel * scale));
}

// One colour channel more than 48 steps off is enough. Fainter shades, such as the outermost
// smoothing of a glyph, count as background.
bool differsFrom(QRgb pixel, QRgb background)
{
    constexpr int kTolerance = 48;
    return std::abs(qRed(pixel) - qRed(background)) > kTolerance
        || std::abs(qGreen(pixel) - qGreen(background)) > kTolerance
        || std::abs(qBlue(pixel) - qBlue(background)) > kTolerance;
}

} // namespace

// The tests share one window, built in initTestCase, so a test that changes it must put it back.
// The scale is read once as well: one run of the program covers one scale factor.
class HighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowRendersAtTheScaleFactor();
    void controlsKeepTheirPlacesInDevicePixels_data();
    void controlsKeepTheirPlacesInDevicePixels();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void renderedLabelsAreNotCutAtTheirEdges_data();
    void renderedLabelsAreNotCutAtTheirEdges();

private:
    // A wrong name or type ends the whole run here with the name in the message, so callers use
    // the pointer without a check.
    template <typename Control>
    Control *control(const QString &name) const
    {
        auto *found = form_->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // Declared before form_, which is built on it, so that it's destroyed after the window.
    std::unique_ptr<WindowSystem> windowSystem_;
    std::unique_ptr<QueryWindow> form_;
    double scale_ = 1.0;
};

void HighDpiTest::initTestCase()
{
    scale_ = expectedScale();
    windowSystem_ = window_system::connectToPlatform();
    form_ = std::make_unique<QueryWindow>(*windowSystem_);
    form_->show();
    // The later tests use the window's handle and grab its contents, so they start only once it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void HighDpiTest::cleanupTestCase()
{
    // The window goes first, while the window system it was built on still exists.
    form_.reset();
}

void HighDpiTest::windowRendersAtTheScaleFactor()
{
    // Checked before the image, whose size in device pixels follows from this ratio.
    QCOMPARE(form_->windowHandle()->devicePixelRatio(), scale_);
    // The image's size is in device pixels: at a scale of 2 the client area must give 1212 x 670.
    const QImage client = form_->grab().toImage();
    QCOMPARE(client.size(),
             QSize(devicePixels(kClientTwips.width(), scale_), devicePixels(kClientTwips.height(), scale_)));
}

void HighDpiTest::controlsKeepTheirPlacesInDevicePixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    for (const control_layout::Control &control : control_layout::kControls)
        QTest::newRow(control.objectName)
            << QString::fromLatin1(control.objectName) << control_layout::twipsRect(control);
}

// Device pixels of a control are its logical pixels times the ratio; each
// edge may land one device pixel off where twips become whole pixels.
void HighDpiTest::controlsKeepTheirPlacesInDevicePixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    const QRectF logical = control<QWidget>(name)->geometry();
    const double ratio = form_->windowHandle()->devicePixelRatio();
    // QRectF's right and bottom are position plus size, without the 1 that QRect takes off, so the
    // edges compared below are the true outer ones.
    const QRectF device(logical.topLeft() * ratio, logical.size() * ratio);
    // Built from width and height, because the right and bottom of the integer twips rectangle
    // would be one twip short.
    const QRectF expected(twips.left() / kTwipsPerPixel * scale_, twips.top() / kTwipsPerPixel * scale_,
                          twips.width() / kTwipsPerPixel * scale_, twips.height() / kTwipsPerPixel * scale_);
    // One logical pixel expressed in device pixels: at a scale of 1.5 an edge may be 1.5 device
    // pixels off.
    const double allowed = scale_;
    QVERIFY2(std::abs(device.left() - expected.left()) <= allowed && std::abs(device.top() - expected.top()) <= allowed
                 && std::abs(device.right() - expected.right()) <= allowed
                 && std::abs(device.bottom() - expected.bottom()) <= allowed,
             qPrintable(QStringLiteral("device rect %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(device.left())
                            .arg(device.top())
                            .arg(device.width())
                            .arg(device.height())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.width())
                            .arg(expected.height())));
}

void HighDpiTest::captionsFitTheirControls_data()
{
    QTest::addColumn<QString>("name");
    // For a text box, the longest text it is made to show; empty for a
    // label or button, whose own caption counts.
    QTest::addColumn<QString>("shownText");

    for (const char *label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        QTest::newRow(label) << label << QString();
    for (const char *button : {"Command1", "Command2", "Command3", "Command4"})
        QTest::newRow(button) << button << QString();
    // From here the row's title is longer than the control's name, so the name is given in its own
    // column.
    QTest::newRow("Text1(0) ID number") << "Text1(0)" << QStringLiteral("11010119900307123X");
    QTest::newRow("Text1(1) ticket number") << "Text1(1)" << QStringLiteral("1234567890");
    QTest::newRow("Text1(2) four-character name") << "Text1(2)" << QStringLiteral("欧阳慧敏");
    QTest::newRow("Text1(3) annotated score") << "Text1(3)" << QStringLiteral("78.5  退役士兵加10分");
}

void HighDpiTest::captionsFitTheirControls()
{
    QFETCH(QString, name);
    QFETCH(QString, shownText);

    // A control that starts hidden is measured as it shows: the score box
    // takes its own face only then.
    QWidget *widget = control<QWidget>(name);
    // isHidden() tells whether the control itself was hidden, which is the state setHidden() can
    // restore.
    const bool startsHidden = widget->isHidden();
    widget->show();
    // A failing QVERIFY2 returns from the function at once. The guard runs on that path too, so
    // the next row finds the shared window as it was.
    const auto hideAgain = qScopeGuard([&] { widget->setHidden(startsHidden); });
    // The overload is chosen by the control's actual class. Whatever is neither label nor button
    // is taken for a line edit, so a row naming another kind of control would dereference a null
    // pointer here.
    CaptionPlacement placement;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        placement = CaptionPlacement::of(*label);
    else if (auto *button = qobject_cast<const QPushButton *>(widget))
        placement = CaptionPlacement::of(*button);
    else
        placement = CaptionPlacement::of(*qobject_cast<const QLineEdit *>(widget), shownText);

    const QRect &area = placement.visibleArea;
    const QRect &caption = placement.caption;
    QVERIFY2(placement.captionFits(),
             qPrintable(QStringLiteral("caption %1,%2 %3x%4 outside visible %5,%6 %7x%8")
                            .arg(caption.x())
                            .arg(caption.y())
                            .arg(caption.width())
                            .arg(caption.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
}

void HighDpiTest::renderedLabelsAreNotCutAtTheirEdges_data()
{
    QTest::addColumn<QString>("name");
    for (const char *label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        QTest::newRow(label) << label;
}

// A caption cut off by its label leaves glyph pieces in the label's last
// visible column or row; one that fits leaves background there.
void HighDpiTest::renderedLabelsAreNotCutAtTheirEdges()
{
    QFETCH(QString, name);

    auto *label = control<QLabel>(name);
    const QImage image = label->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), scale_);
    // The grab holds the whole label, even a part beyond the window's edge, so the column and row
    // to look at come from the visible area and not from the image's size.
    const QRect visible = CaptionPlacement::of(*label).visibleArea;
    // right() is the last pixel inside, so adding 1 gives the edge. Scaled and rounded down, it
    // leaves out a device column that is only partly covered: a right() of 100 at a scale of 1.5
    // gives 151.5, then 151, and the last full column is 150.
    const int lastColumn = int(std::floor((visible.right() + 1) * scale_)) - 1;
    const int lastRow = int(std::floor((visible.bottom() + 1) * scale_)) - 1;
    // Keeps the pixel reads below inside the image.
    QVERIFY(lastColumn < image.width() && lastRow < image.height());

    // The reference colour for ink: whatever differs from it clearly is taken for a piece of a
    // glyph.
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    int inkInLastColumn = 0;
    // Adds 1 for a pixel with ink and 0 otherwise, so a failure reports how many pixels the
    // caption touches.
    for (int y = 0; y <= lastRow; ++y)
        inkInLastColumn += differsFrom(image.pixel(lastColumn, y), background);
    int inkInLastRow = 0;
    for (int x = 0; x <= lastColumn; ++x)
        inkInLastRow += differsFrom(image.pixel(x, lastRow), background);
    QCOMPARE(inkInLastColumn, 0);
    QCOMPARE(inkInLastRow, 0);
}

QTEST_MAIN(HighDpiTest)
#include "tst_high_dpi.moc"
