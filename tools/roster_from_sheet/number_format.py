"""The text a spreadsheet shows for a value under its number format: every
section with its condition, quoted and escaped literals, '@', fixed decimals,
percentages, thousands, scientific notation and dates. A format this cannot
render gives None, so that the cell is refused rather than guessed at."""

import datetime
import math
import re
from decimal import ROUND_HALF_UP, Decimal, InvalidOperation

GENERAL_WORDS = ("general", "g/通用格式", "通用格式")
CONDITION = re.compile(r"(<=|>=|<>|<|>|=)\s*(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)")
# Brackets that only colour a section, in English or Chinese spreadsheets.
COLOUR = re.compile(r"(?i)black|blue|cyan|green|magenta|red|white|yellow|color\s*[0-9]{1,2}|"
                    r"[黑蓝青绿白黄红]色|洋红色?|紫红色?|颜色\s*[0-9]{1,2}")
DATE_LETTERS = set("ymdhsYMDHS")
EXCEL_EPOCH = datetime.datetime(1899, 12, 30)
MAC_EPOCH = datetime.datetime(1904, 1, 1)


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def finite(value):
    try:
        return math.isfinite(value)
    except OverflowError:  # an integer beyond any double
        return False


def general_text(value):
    """A number as Excel shows it in General: at most 15 significant digits."""
    if isinstance(value, int):
        return str(value)
    text = "%.15g" % value
    if "e" in text:
        mantissa, exponent = text.split("e")
        return f"{mantissa}E{'-' if exponent.startswith('-') else '+'}{abs(int(exponent)):02d}"
    return text


def split_sections(number_format):
    """The format's sections, split at semicolons outside quotes and brackets."""
    sections, current, k = [], "", 0
    while k < len(number_format):
        c = number_format[k]
        if c == '"':
            end = number_format.find('"', k + 1)
            end = len(number_format) if end < 0 else end + 1
            current += number_format[k:end]
            k = end
            continue
        if c in "\\_*" and k + 1 < len(number_format):
            current += number_format[k:k + 2]
            k += 2
            continue
        if c == "[":
            end = number_format.find("]", k)
            end = len(number_format) if end < 0 else end + 1
            current += number_format[k:end]
            k = end
            continue
        if c == ";":
            sections.append(current)
            current = ""
        else:
            current += c
        k += 1
    return sections + [current]


def tokens(section):
    """The section as (kind, text) tokens: literal, condition, placeholder
    characters, text (@), general, date parts; None for a bracket it cannot tell."""
    out, k = [], 0
    while k < len(section):
        c = section[k]
        if c == '"':
            end = section.find('"', k + 1)
            end = len(section) if end < 0 else end
            out.append(("literal", section[k + 1:end]))
            k = end + 1
        elif c == "\\":
            out.append(("literal", section[k + 1:k + 2]))
            k += 2
        elif c == "_":
            out.append(("literal", " "))
            k += 2
        elif c == "*":
            if section[k + 1:k + 2] not in (" ", ""):
                return None  # repeated to the column's width, which the file does not tell
            k += 2
        elif c == "[":
            end = section.find("]", k)
            end = len(section) if end < 0 else end
            inner = section[k + 1:end]
            k = end + 1
            condition = CONDITION.fullmatch(inner)
            if condition:
                out.append(("condition", condition.groups()))
            elif inner.startswith("$"):
                out.append(("literal", inner[1:].split("-")[0]))
            elif not COLOUR.fullmatch(inner):
                return None  # elapsed time, Chinese numerals, or what a spreadsheet would not take
        elif section[k:k + 7].lower() == "general":
            out.append(("general", ""))
            k += 7
        elif section[k:k + 7].lower() == "g/通用格式":
            out.append(("general", ""))
            k += 7
        elif section[k:k + 4] == "通用格式":
            out.append(("general", ""))
            k += 4
        elif c == "@":
            out.append(("text", ""))
            k += 1
        elif c in "0#?.,%":
            out.append(("digit", c))
            k += 1
        elif c in "eE" and k + 1 < len(section) and section[k + 1] in "+-":
            out.append(("exponent", section[k:k + 2]))
            k += 2
        elif c == "/":
            return None  # a fraction
        elif c in DATE_LETTERS or section[k:k + 5].upper() == "AM/PM":
            return [("date", section)]
        else:
            out.append(("literal", c))
            k += 1
    return out


def is_date_format(number_format):
    return any(section == [("date", text)] for text in split_sections(number_format or "")
               for section in [tokens(text)])


def condition_holds(condition, value):
    operator, limit = condition
    limit = float(limit)
    return {"<": value < limit, ">": value > limit, "=": value == limit, "<=": value <= limit,
            ">=": value >= limit, "<>": value != limit}[operator]


def pick_section(sections, value):
    """The section a number is shown by, and whether its sign is left to the section."""
    numeric = sections[:3]
    conditions = [next((text for kind, text in section if kind == "condition"), None) for section in numeric]
    if conditions[0] is None and any(conditions[1:]):
        return None, False  # a condition out of its place, which spreadsheets read differently
    if any(conditions[:2]):
        for section, condition in zip(numeric, conditions):
            if condition is None or condition_holds(condition, value):
                return section, condition is not None or section is not numeric[0]
        return [("literal", "#" * 6)], True
    if len(numeric) == 1 or (value > 0 or (value == 0 and len(numeric) == 2)):
        return numeric[0], False
    if value < 0:
        return numeric[1], True
    return numeric[2], True


def shown_text(value, number_format, date_1904=False):
    """The text the sheet shows for the value; None when it cannot be told."""
    if value is None:
        return ""
    if number_format is None:
        return None
    raw = split_sections(number_format)
    sections = [tokens(section) for section in raw]
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if not isinstance(value, str) and not is_number(value):
        return str(value)
    if not is_number(value):
        if len(sections) >= 4:
            section = sections[3]
        elif len(sections) == 1 and sections[0] and any(kind == "text" for kind, _ in sections[0]):
            section = sections[0]
        elif any(("text", "") in (section or []) for section in sections[1:]):
            return None  # text placed in a number's section
        else:
            return value
        return None if section is None else literal_text(section, value)
    if any(section is None for section in sections[:3]) or not finite(value):
        return None
    section, signed = pick_section(sections, value)
    if section is None:
        return None
    if any(kind == "date" for kind, _ in section):
        return date_text(section[0][1], value, date_1904)
    # A section of its own for negatives shows no sign; otherwise it leads, before any literal.
    sign = "-" if value < 0 and not signed else ""
    if any(kind == "text" for kind, _ in section):
        # A number under the text format shows as in General.
        if len(raw) > 1 or any(kind not in ("text", "condition") for kind, _ in section):
            return None
        section = [("general", "")]
    if any(kind == "general" for kind, _ in section):
        return sign + literal_text(section, general_text(abs(value)), "general")
    if not any(kind == "digit" and text in "0#?" for kind, text in section):
        return literal_text(section, "")
    number = digits_text(section, abs(value))
    if number is None:
        return None
    return sign + literal_text(section, number, "digits")


def literal_text(section, text, slot="text"):
    """The section's literals with the text at its slot (@, General or the digits)."""
    out, placed = "", False
    for kind, part in section:
        if kind == "literal":
            out += part
        elif kind == slot or (slot == "digits" and kind in ("digit", "exponent")):
            if not placed:
                out += text
                placed = True
    return out


def digits_text(section, value):
    """The number under the section's digit placeholders, or None for a
    shape this cannot tell (fractions, digits split by literals)."""
    kinds = [kind for kind, _ in section if kind != "condition"]
    first = kinds.index("digit")
    last = len(kinds) - 1 - [kind in ("digit", "exponent") for kind in reversed(kinds)].index(True)
    if "literal" in kinds[first:last + 1] or "general" in kinds or "text" in kinds:
        return None
    pattern = "".join(text for kind, text in section if kind in ("digit", "exponent"))
    scaled = Decimal(general_text(value) if isinstance(value, float) else value)
    percents = pattern.count("%")
    scaled *= Decimal(100) ** percents
    pattern = pattern.replace("%", "")
    while pattern.endswith(","):
        scaled /= 1000
        pattern = pattern[:-1]
    if len(re.findall(r"[eE][-+]", pattern)) > 1:
        return None
    if re.search(r"[eE][-+]", pattern):
        number = scientific_text(pattern, scaled)
        return None if number is None else number + "%" * percents
    integer, _, fraction = pattern.partition(".")
    if "." in fraction:
        return None
    try:
        rounded = scaled.quantize(Decimal(1).scaleb(-len(fraction)), rounding=ROUND_HALF_UP)
    except InvalidOperation:
        return None
    whole, _, decimals = f"{abs(rounded):f}".partition(".")
    minimum = integer.count("0")
    whole = whole.lstrip("0").rjust(minimum, "0")
    if "," in integer and whole:
        whole = f"{int(whole):,}".rjust(minimum, "0")
    kept = list(decimals)
    for k in reversed(range(len(fraction))):
        if fraction[k] == "0" or kept[k] != "0":
            break
        kept[k] = " " if fraction[k] == "?" else ""
    point = "." + "".join(kept) if "." in pattern else ""
    return whole + point + "%" * percents


def scientific_text(pattern, value):
    mantissa_pattern, exponent_pattern = re.split(r"[eE][-+]", pattern)
    sign_pattern = re.search(r"[eE]([-+])", pattern)[1]
    whole_pattern, _, fraction_pattern = mantissa_pattern.partition(".")
    if len(whole_pattern) > 1:
        return None  # engineering notation, in steps of three
    decimals = len(fraction_pattern)
    if value == 0:
        exponent = 0
    else:
        exponent = value.copy_abs().adjusted()
    try:
        mantissa = (value.scaleb(-exponent)).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    except InvalidOperation:
        return None
    if abs(mantissa) >= 10:
        exponent += 1
        mantissa = (value.scaleb(-exponent)).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    exponent_sign = "-" if exponent < 0 else ("+" if sign_pattern == "+" else "")
    return f"{mantissa}E{exponent_sign}{str(abs(exponent)).rjust(len(exponent_pattern), '0')}"


def date_text(section, value, date_1904):
    """A serial date under a date format, as yyyy-mm-dd hh:mm:ss parts."""
    days = float(value)
    if days < 0 or (not date_1904 and days < 61):
        # Before March 1900 Excel counts a 29 February that never was and
        # other spreadsheets do not: they show different days. Negatives show ####.
        return None
    try:
        moment = (MAC_EPOCH if date_1904 else EXCEL_EPOCH) + datetime.timedelta(days=days)
    except (OverflowError, ValueError):
        return None
    moment = moment.replace(microsecond=0) + datetime.timedelta(seconds=round(moment.microsecond / 1e6))
    parts = re.findall(r'"[^"]*"|\\.|\[[^\]]*\]|y+|m+|d+|h+|s+|AM/PM|A/P|.', section, re.IGNORECASE)
    out, after_hour = "", False
    twelve = any(part.upper() in ("AM/PM", "A/P") for part in parts)
    for k, part in enumerate(parts):
        lower = part.lower()
        following = next((p.lower()[0] for p in parts[k + 1:] if p.lower()[:1] in "ymdhs" and p.isalpha()), "")
        if part.startswith('"'):
            out += part[1:-1]
        elif part.startswith("\\"):
            out += part[1:]
        elif part.startswith("[") or part in ("_", "*"):
            continue
        elif lower.startswith("y"):
            out += f"{moment.year:04d}" if len(part) > 2 else f"{moment.year % 100:02d}"
        elif lower.startswith("m") and (after_hour or following == "s") and len(part) <= 2:
            out += f"{moment.minute:0{len(part)}d}"
        elif lower.startswith("m"):
            out += f"{moment.month:0{min(len(part), 2)}d}" if len(part) <= 2 else moment.strftime("%B" if len(part) > 3 else "%b")
        elif lower.startswith("d"):
            out += f"{moment.day:0{min(len(part), 2)}d}" if len(part) <= 2 else moment.strftime("%A" if len(part) > 3 else "%a")
        elif lower.startswith("h"):
            hour = (moment.hour % 12 or 12) if twelve else moment.hour
            out += f"{hour:0{min(len(part), 2)}d}"
        elif lower.startswith("s"):
            out += f"{moment.second:0{min(len(part), 2)}d}"
        elif part.upper() in ("AM/PM", "A/P"):
            out += ("AM" if moment.hour < 12 else "PM")[:len(part) // 2]
        else:
            out += part
        after_hour = lower.startswith("h") or (after_hour and not part.isalpha())
    return out
