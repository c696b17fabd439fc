#include "field_rules.h"

#include "id_check_character.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace rostercheck {

namespace {

constexpr qsizetype kIdNumberLength = 18;
constexpr qsizetype kTicketNumberLength = 10;
constexpr qsizetype kShortestName = 2;
constexpr qsizetype kLongestName = 4;
// The CJK Unified Ideographs by Unicode's blocks, so that ideographs later
// added to a block count too, and the twelve unified ones among the
// compatibility ideographs. Real names use the extensions' rare characters.
struct IdeographRange {
    char32_t first;
    char32_t last;
};
constexpr IdeographRange kIdeographs[] = {
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xFA0E, 0xFA0F},   {0xFA11, 0xFA11},   {0xFA13, 0xFA14},
    {0xFA1F, 0xFA1F},   {0xFA21, 0xFA21},   {0xFA23, 0xFA24},   {0xFA27, 0xFA29},   {0x20000, 0x2A6DF},
    {0x2A700, 0x2B73F}, {0x2B740, 0x2B81F}, {0x2B820, 0x2CEAF}, {0x2CEB0, 0x2EBEF}, {0x2EBF0, 0x2EE5F},
    {0x30000, 0x3134F}, {0x31350, 0x323AF}, {0x323B0, 0x3347F},
};

const QString kAbsentHead = QStringLiteral("缺考");
const QString kHeadSeparator = QStringLiteral("  ");
const QStringList kAnnotations = {QString(), QStringLiteral("退役士兵加10分"), QStringLiteral("三支一扶加10分")};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool isValidDate(QStringView yyyymmdd)
{
    return QDate(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt()).isValid();
}

bool isIdeograph(uint c)
{
    return std::any_of(std::begin(kIdeographs), std::end(kIdeographs),
                       [c](IdeographRange range) { return c >= range.first && c <= range.last; });
}

bool isScoreNumber(QStringView head)
{
    static const QRegularExpression kNumber(QStringLiteral("^(0|[1-9][0-9]?)(\\.[1-9])?$"));
    return kNumber.match(head).hasMatch();
}

} // namespace

QStringList idNumberFaults(QStringView idNumber)
{
    if (idNumber.size() != kIdNumberLength)
        return {QStringLiteral("should be %1 characters, not %2").arg(kIdNumberLength).arg(idNumber.size())};

    QStringList faults;
    const QStringView body = idNumber.first(kIdNumberLength - 1);
    const QChar checkCharacter = idNumber.back();
    const bool checkCharacterWellFormed = isAsciiDigit(checkCharacter) || checkCharacter == u'X';
    if (!allAsciiDigits(body))
        faults << QStringLiteral("characters 1 to 17 should be ASCII digits");
    if (!checkCharacterWellFormed)
        faults << QStringLiteral("check character should be an ASCII digit or uppercase X");
    if (!faults.isEmpty())
        return faults;

    if (!isValidDate(body.mid(6, 8)))
        faults << QStringLiteral("characters 7 to 14 should be a valid date YYYYMMDD");
    const QChar expected = QLatin1Char(idCheckCharacter(std::u16string_view(body.utf16(), std::size_t(body.size()))));
    if (checkCharacter != expected)
        faults << QStringLiteral("check character should be %1").arg(expected);
    return faults;
}

QStringList ticketNumberFaults(QStringView ticketNumber)
{
    if (ticketNumber.size() == kTicketNumberLength && allAsciiDigits(ticketNumber))
        return {};
    return {QStringLiteral("should be exactly %1 ASCII digits").arg(kTicketNumberLength)};
}

QStringList nameFaults(QStringView name)
{
    const QList<uint> characters = name.toUcs4();
    QStringList faults;
    if (characters.size() < kShortestName || characters.size() > kLongestName)
        faults << QStringLiteral("should be %1 to %2 characters, not %3")
                      .arg(kShortestName)
                      .arg(kLongestName)
                      .arg(characters.size());
    if (!std::all_of(characters.begin(), characters.end(), isIdeograph))
        faults << QStringLiteral("should hold only CJK unified ideographs");
    return faults;
}

QStringList scoreTextFaults(QStringView scoreText)
{
    const qsizetype separator = scoreText.indexOf(kHeadSeparator);
    if (separator < 0 || scoreText.count(u' ') != kHeadSeparator.size())
        return {QStringLiteral("should be a score head, exactly two spaces, then the annotation")};

    const QStringView head = scoreText.first(separator);
    const QStringView annotation = scoreText.sliced(separator + kHeadSeparator.size());
    QStringList faults;
    const bool absent = head == kAbsentHead;
    if (!absent && !isScoreNumber(head))
        faults << QStringLiteral("score head should be %1 or a number of one or two digits, without "
                                 "leading zero, optionally with . and one digit 1 to 9")
                      .arg(kAbsentHead);
    if (!kAnnotations.contains(annotation))
        faults << QStringLiteral("annotation should be empty, %1 or %2").arg(kAnnotations[1], kAnnotations[2]);
    else if (absent && !annotation.isEmpty())
        faults << QStringLiteral("an absentee's score text should have no annotation");
    return faults;
}

} // namespace rostercheck
