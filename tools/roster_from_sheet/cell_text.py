"""What a cell holds as text, and what the sheet shows of it under its
number format, so that a value that prints otherwise than it is can be named."""

import re
from decimal import ROUND_HALF_UP, Decimal

GENERAL_FORMATS = {"general", "@", "", "g/通用格式", "通用格式"}
# A number with a fixed count of decimals, maybe with thousands separators or as a percentage.
FIXED_FORMAT = re.compile(r"(#,##)?0(?:\.(0+))?(%)?")


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def value_text(value):
    """The cell's value as the roster takes it: a whole number without a
    decimal point, any other number in its shortest exact form."""
    if value is None:
        return ""
    if is_number(value):
        if float(value).is_integer():
            return str(int(value))
        return repr(float(value))
    return str(value)


def bare_format(number_format):
    """The first section of a number format without colours, literals and padding."""
    section = number_format.split(";")[0]
    section = re.sub(r'\[[^\]]*\]|"[^"]*"|\\.|_.|\*.', "", section)
    return section.strip()


def displayed_text(value, number_format):
    """The text the sheet shows for the value, or None for a format this
    cannot tell (dates, fractions, scientific notation)."""
    if not is_number(value):
        return value_text(value)
    shape = bare_format(number_format)
    if shape.lower() in GENERAL_FORMATS:
        return value_text(value) if float(value).is_integer() else f"{float(value):.10g}"
    fixed = FIXED_FORMAT.fullmatch(shape)
    if not fixed:
        return None
    grouped, decimals, percent = fixed.groups()
    number = Decimal(repr(float(value))) * (100 if percent else 1)
    rounded = number.quantize(Decimal(1).scaleb(-len(decimals or "")), rounding=ROUND_HALF_UP)
    text = f"{rounded:,}" if grouped else f"{rounded}"
    return text + ("%" if percent else "")


def shows_its_value(value, number_format):
    """Whether a number prints as its value: 60 shown as 60.0 does, 78.84 shown as 78.8 does not."""
    shown = displayed_text(value, number_format)
    if shown is None or not re.fullmatch(r"-?[0-9,]+(\.[0-9]+)?", shown):
        return False
    return Decimal(shown.replace(",", "")) == Decimal(repr(float(value)))
