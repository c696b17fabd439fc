"""What a cell publishes and whether the sheet shows exactly that: a cell is
taken only when the text it shows under its format is its published text."""

import datetime
import re
import unicodedata

import sheet_messages as say
from number_format import general_text, is_date_format, is_number, shown_text

# Cut a line for Python or for the compiler, or hide in it: never in a roster field.
BREAKING = re.compile(r"[\x00-\x1f\x7f-\x9f\u2028\u2029,]")
INVISIBLE_SPACES = "\u200b\u200c\u200d\u2060\ufeff"
NUMBER_TEXT = re.compile(r"-?[0-9]+(\.[0-9]+)?")
SCIENTIFIC = re.compile(r"[0-9](\.[0-9]+)?[eE]\+?[0-9]+")


def value_text(value):
    """The cell's value as the roster takes it: a number as General shows it."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if is_number(value):
        return general_text(value)
    return str(value)


def one_line(text):
    """The text with whatever breaks a line shown as ↵, for messages."""
    return re.sub(r"\r\n|[\n\r\x0b\x0c\x1c-\x1e\x85\u2028\u2029]", "↵", text)


def shown_of(cell):
    """What the cell shows; None when its format cannot be told."""
    if cell.shown is not None:
        return cell.shown
    return shown_text(cell.value, cell.number_format, cell.date_1904)


def has_space(text):
    return any(c.isspace() or unicodedata.category(c) == "Zs" or c in INVISIBLE_SPACES for c in text)


def same_number(shown, published):
    """60.0 shows 60 and 78.80 shows 78.8; 060 or 78.9 do not."""
    if not NUMBER_TEXT.fullmatch(shown):
        return False
    if "." in shown:
        shown = shown.rstrip("0").rstrip(".")
    return shown == published


def cell_fault(where, field, cell):
    """(kind, message) for a cell the roster cannot take, or None."""
    if cell.error:
        return "error", say.error_value(where, cell.error)
    if cell.uncached:
        return "uncached", say.uncached_formula(where)
    if cell.unreadable is not None:
        return "unreadable", say.unreadable_number(where, cell.unreadable)
    if isinstance(cell.value, (datetime.date, datetime.time, datetime.timedelta)):
        return "date", say.date_value(where, one_line(value_text(cell.value)))
    published = value_text(cell.value)
    shown = shown_of(cell)
    if shown is None:
        return "format", say.format_unknown(where, published, cell.number_format)
    shown = one_line(shown)
    if field == "id" and (is_number(cell.value) or SCIENTIFIC.fullmatch(published.strip())):
        return "number id", say.number_id(where, shown)
    if BREAKING.search(published):
        return "breaking", say.comma_or_line_break(where, shown)
    if has_space(published):
        return "space", say.space_in_cell(where, shown)
    if shown.strip(" ") == published or (field == "score" and is_number(cell.value) and
                                         same_number(shown.strip(" "), published)):
        if field == "ticket" and is_number(cell.value) and len(published) < 10:
            return "short ticket", say.short_number_ticket(where, shown)
        return None
    if cell.shown is None and is_number(cell.value) and is_date_format(cell.number_format):
        return "date", say.shown_as_date(where, shown, published, cell.number_format)
    return "shown otherwise", say.shown_otherwise(where, shown, published, is_number(cell.value), field)
