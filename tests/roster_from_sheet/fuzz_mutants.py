"""Mutations of the roster's files that reach past plain values and formats:
score cells written straight into the worksheet's XML (shared and inline
strings, rich text, phonetic runs, booleans, formulas with and without their
results), a sheet's stated size lying, merges and hidden ranges to the last
row and column, .ods cells whose shown text differs from their value, and
CSV in other encodings and separators."""

import io
import re
import zipfile

from sheet_maker import SCORE, rezipped

ANY = object()       # a cell whose shown text this run does not know
REFUSED = object()   # a cell the converter must never take
FILLER_STRINGS = [f"<t>{50 + k}.5</t>" for k in range(12)]  # valid scores, so a misread index is taken silently
# (cell XML, shared string items it adds, what a spreadsheet shows); {ref} is the cell, {string} the first item.
XML_SCORES = [
    ('<c r="{ref}" t="inlineStr"><is><r><t>7</t></r><r><rPr><b/></rPr><t>8.8</t></r></is></c>', [], "78.8"),
    ('<c r="{ref}" t="inlineStr"><is><t>78.8</t><rPh sb="0" eb="1"><t>qi</t></rPh></is></c>', [], "78.8"),
    ('<c r="{ref}" t="inlineStr"><is><t>78.8&#10;</t></is></c>', [], REFUSED),
    ('<c r="{ref}" t="inlineStr"/>', [], REFUSED),
    ('<c r="{ref}" t="s"><v>{string}</v></c>', ["<r><t>6</t></r><r><rPr><i/></rPr><t>0</t></r>"], "60"),
    ('<c r="{ref}" t="s"><v>{string}</v></c>', ['<t>缺考</t><rPh sb="0" eb="2"><t>que kao</t></rPh>'], "缺考"),
    ('<c r="{ref}" t="s"><v>{string}</v></c>', ['<t xml:space="preserve">78.8 </t>'], REFUSED),
    ('<c r="{ref}" t="s"><v>{string}</v></c>', ["<t>_x0037_8.8</t>"], ANY),
    ('<c r="{ref}" t="s"><v>1_0</v></c>', [], REFUSED),
    ('<c r="{ref}" t="s"><v>99999</v></c>', [], REFUSED),
    ('<c r="{ref}" t="s"><v>-1</v></c>', [], REFUSED),
    ('<c r="{ref}" t="str"><f>TEXT(A2,"0.0")</f><v>78.8</v></c>', [], "78.8"),
    ('<c r="{ref}" t="str"><f>A1</f><v></v></c>', [], REFUSED),
    ('<c r="{ref}"><f>30.1+0.1</f><v>30.200000000000003</v></c>', [], "30.2"),
    ('<c r="{ref}"><f>60.1+4.8</f><v>64.899999999999991</v></c>', [], "64.9"),
    ('<c r="{ref}"><f t="shared" ref="{ref}" si="0">1+1</f></c>', [], REFUSED),
    ('<c r="{ref}"><f>1+1</f><v></v></c>', [], REFUSED),
    ('<c r="{ref}" t="b"><v>1</v></c>', [], REFUSED),
    ('<c r="{ref}" t="b"><v>2</v></c>', [], REFUSED),
    ('<c r="{ref}" t="e"><f>1/0</f><v>#DIV/0!</v></c>', [], REFUSED),
    ('<c r="{ref}" t="d"><v>2019-07-01T00:00:00</v></c>', [], REFUSED),
    ('<c r="{ref}"><v>-0</v></c>', [], "0"),
    ('<c r="{ref}"><v>7.88E1</v></c>', [], "78.8"),
    ('<c r="{ref}"><v> 78.8 </v></c>', [], "78.8"),
    ('<c r="{ref}"><v>78.80000000000001</v></c>', [], "78.8"),
    ('<c r="{ref}"><v>78.8000000000001</v></c>', [], REFUSED),
    ('<c r="{ref}"><v>0x4E</v></c>', [], REFUSED),
    ('<c r="{ref}"><v>NaN</v></c>', [], REFUSED),
    ('<c r="{ref}"/>', [], REFUSED),
]
# Parts of a worksheet's XML that state it larger than it is; a converter that
# reads only the used cells takes the roster as it is.
STATED_LARGE = [
    ("dimension", ""),
    ("far cell", '<row r="1048576"><c r="XFD1048576" s="0"/></row>'),
    ("merge", '<mergeCell ref="H1:XFD1048576"/>'),
    ("merge", '<mergeCell ref="G2:G1048576"/>'),
    ("merge", '<mergeCell ref="A1048575:XFD1048576"/>'),
    ("columns", '<col min="8" max="16384" width="9" hidden="1"/>'),
    ("far rows", '<row r="1048000" hidden="1"/><row r="1048576" ht="30" customHeight="1"/>'),
]
# (value, what an .ods records as shown)
ODS_SCORES = [(78.84, "78.8"), (78.8, "78.80"), (60, "60.0"), (78.8, "缺考"), (78.8, ""), (78.8, "78.8 "),
              (78.8, "七十八点八"), ("78.8", "78.8"), ("缺考", "缺考"), (30.200000000000003, "30.2"), (78.8, "#####")]
ODS_JUNK = [b' table:number-columns-repeated="16384"', b' table:number-rows-repeated="100000"',
            b' table:number-rows-spanned="1048576"', b' office:value-type="float" office:value="1e999"',
            b' table:formula="of:=1+1"', b' table:visibility="collapse"', b"<table:covered-table-cell/>",
            b'<text:s text:c="99999999"/>', b' office:value-type="boolean" office:boolean-value="true"',
            b' office:value-type="date" office:date-value="2019-07-01"', b"<text:p>#DIV/0!</text:p>"]
TEXT_ENCODINGS = ["utf-8", "utf-8-sig", "gb18030", "utf-16", "utf-16-le", "utf-16-be"]
TEXT_SEPARATORS = [",", ",", ";", "\t"]


def score_ref(sheet, k):
    return f"E{sheet.row_of(k)}"


def xml_cells(rng, sheet, clean):
    """Some score cells rewritten in XML and, at times, the sheet stated far
    larger than it is; the expected texts, and whether it must be taken."""
    chosen = {k: rng.choice(XML_SCORES) for k in rng.sample(range(len(sheet.records)), rng.randint(0, 3))}
    worksheet = zipfile.ZipFile(io.BytesIO(clean)).read("xl/worksheets/sheet1.xml").decode()
    sheet.shared_strings = list(FILLER_STRINGS)
    expected = {}
    for k, (template, items, shown) in chosen.items():
        ref = f"E{sheet.row_of(k)}"
        old = re.search(f'<c r="{ref}"[^>]*?(/>|>.*?</c>)', worksheet)[0]
        sheet.xml_patches.append((old.encode(), template.format(ref=ref, string=len(sheet.shared_strings)).encode()))
        sheet.shared_strings += items
        expected[k] = {"score": shown}
    stated = rng.sample(STATED_LARGE, rng.randint(0, 3))
    merges = "".join(xml for kind, xml in stated if kind == "merge")
    columns = "".join(xml for kind, xml in stated if kind == "columns")
    rows = "".join(xml for kind, xml in stated if kind in ("far cell", "far rows"))
    if any(kind == "dimension" for kind, _ in stated):
        old = re.search(r"<dimension [^>]*/>", worksheet)[0]
        sheet.xml_patches.append((old.encode(), b'<dimension ref="A1:XFD1048576"/>'))
    if columns:
        sheet.xml_patches.append((b"<sheetData>", f"<cols>{columns}</cols><sheetData>".encode()))
    if rows or merges:
        merges = f'<mergeCells count="1">{merges}</mergeCells>' if merges else ""
        sheet.xml_patches.append((b"</sheetData>", f"{rows}</sheetData>{merges}".encode()))
    return expected, not expected


def ods_cells(rng, sheet, records):
    """Score cells whose recorded shown text is not their value's plain text."""
    expected = {}
    for k in rng.sample(range(len(records)), rng.randint(1, 3)):
        value, shown = rng.choice(ODS_SCORES)
        sheet.rows[k][SCORE] = value
        sheet.shown[(k, SCORE)] = shown
        expected[k] = {"score": shown_numeral(shown.strip(" ")) if shown.strip() and "#" not in shown else REFUSED}
    return expected


def shown_numeral(text):
    """A numeral as the roster keeps it: 60.0 is 60, 78.80 is 78.8."""
    if re.fullmatch(r"-?[0-9]+\.[0-9]+", text):
        text = text.rstrip("0").rstrip(".")
    return text


def garbled_ods(rng, data):
    """The .ods with one of its attributes or elements planted in content.xml."""
    def change(name, part):
        if name == "content.xml":
            places = [match.end() for match in re.finditer(rb"<table:table-(?:cell|row)", part)]
            for _ in range(rng.randint(1, 3)):
                at = rng.choice(places)
                part = part[:at] + rng.choice(ODS_JUNK) + part[at:]
        return part
    return rezipped(data, change)
