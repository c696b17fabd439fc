#pragma once

#include "fonts/chinese_fonts.h"
#include "units/twips.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <string>

// The query window's controls as laid out in twips. The window makes each
// one from its entry here; the start-up yardstick and the high-DPI test read
// the whole table.
namespace control_layout {

enum class Face { SongTi, HeiTi };

struct Font {
    Face face;
    qreal pointSize;
    bool bold = false;
};

struct Control {
    const char *objectName;
    const char16_t *text; // empty for a text box
    int left, top, width, height; // twips
    Font font;
    bool red = false;
    // The narrow instructions button shows its caption as a column, one character a line.
    bool captionAsColumn = false;
    // Given its font only when first shown, before that the body font: a line
    // edit loads a font's face as soon as it is given it, hidden or not.
    bool fontOnFirstShow = false;
};

// The window's client area.
inline constexpr int kClientWidth = 9090;
inline constexpr int kClientHeight = 5025;

inline constexpr Font kBodyFont {Face::SongTi, 18};

// One control a line, as a table.
// clang-format off
inline constexpr Control kBanner {"Label5", u"2019年雁原事业单位公开招聘工作人员笔试成绩", 240, 360, 8535, 495,
    {Face::HeiTi, 18.75, true}, true};
inline constexpr Control kIdLabel {"Label1", u"身份证号：", 1560, 1320, 1815, 495, kBodyFont};
inline constexpr Control kIdBox {"Text1(0)", u"", 3480, 1320, 3615, 495, kBodyFont};
inline constexpr Control kIdMark {"Label6", u"*", 7200, 1320, 735, 375, {Face::HeiTi, 18, true}, true};
inline constexpr Control kTicketLabel {"Label2", u"准考证号：", 1560, 1920, 1815, 495, kBodyFont};
inline constexpr Control kTicketBox {"Text1(1)", u"", 3480, 1920, 3615, 495, kBodyFont};
inline constexpr Control kTicketMark {"Label7", u"*", 7200, 1920, 735, 375, {Face::HeiTi, 18, true}, true};
inline constexpr Control kNameLabel {"Label3", u"姓    名：", 1560, 2520, 1815, 495, kBodyFont};
inline constexpr Control kNameBox {"Text1(2)", u"", 3480, 2520, 3615, 495, kBodyFont};
inline constexpr Control kScoreLabel {"Label4", u"成    绩：", 1560, 3120, 1815, 495, kBodyFont};
inline constexpr Control kScoreBox {"Text1(3)", u"", 3480, 3120, 3615, 495, {Face::SongTi, 15.75, true}, false, false, true};
inline constexpr Control kQueryButton {"Command3", u"确    定", 2760, 2880, 3255, 615, kBodyFont};
inline constexpr Control kNewQueryButton {"Command1", u"继续查询", 1680, 3960, 2295, 615, kBodyFont};
inline constexpr Control kExitButton {"Command2", u"退    出", 5040, 3960, 2295, 615, kBodyFont};
inline constexpr Control kInstructionsButton {"Command4", u"软件使用说明", 8760, 1560, 375, 1575, {Face::SongTi, 12}, false, true};
inline constexpr Control kFooter {"Label8", u"雁原人社局办公室制", 6360, 4680, 2655, 375, {Face::SongTi, 14.25}, true};

// In the order they are made: later ones stack above earlier ones.
inline constexpr std::array<std::reference_wrapper<const Control>, 16> kControls {
    kBanner, kIdLabel, kIdBox, kIdMark,
    kTicketLabel, kTicketBox, kTicketMark, kNameLabel,
    kNameBox, kScoreLabel, kScoreBox, kQueryButton,
    kNewQueryButton, kExitButton, kInstructionsButton, kFooter,
};
// clang-format on

inline QRect twipsRect(const Control &control)
{
    return {control.left, control.top, control.width, control.height};
}

inline QRect pixelRect(const Control &control)
{
    return twips::toPixels(control.left, control.top, control.width, control.height);
}

inline QFont qFont(const Font &font)
{
    return font.face == Face::SongTi ? chinese_fonts::songTi(font.pointSize, font.bold)
                                     : chinese_fonts::heiTi(font.pointSize, font.bold);
}

// The table's own characters, not a copy.
inline QString text(const Control &control)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(control.text),
                                qsizetype(std::char_traits<char16_t>::length(control.text)));
}

// The text the control shows.
inline QString shownText(const Control &control)
{
    if (!control.captionAsColumn)
        return text(control);
    QStringList characters;
    for (const QChar character : text(control))
        characters << QString(character);
    return characters.join(QLatin1Char('\n'));
}

} // namespace control_layout
