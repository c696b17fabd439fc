"""Writes a sheet_maker.Sheet as an OpenDocument spreadsheet the way
LibreOffice stores one: each cell's value beside the text it shows, merges
as spans over covered cells, alike cells and trailing rows repeated, hidden rows collapsed."""

import itertools
import zipfile
from xml.sax.saxutils import escape, quoteattr

NAMESPACES = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
              'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
              'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')
MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest '
            'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" '
            'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>')


def cell_xml(value, shown, span):
    spanned = f' table:number-rows-spanned="{span}"' if span > 1 else ""
    if value is None:
        return f"<table:table-cell{spanned}/>"
    if isinstance(value, (int, float)):
        kind = f'office:value-type="float" office:value="{value!r}"'
    else:
        kind = 'office:value-type="string"'
    return f"<table:table-cell {kind}{spanned}><text:p>{escape(shown)}</text:p></table:table-cell>"


def repeated(cells):
    """The cells with each run of alike ones written once with its count, as LibreOffice writes them."""
    for cell, run in itertools.groupby(cells):
        count = len(list(run))
        yield cell.replace("-cell", f'-cell table:number-columns-repeated="{count}"', 1) if count > 1 else cell


def table_xml(sheet, plain_text):
    rows = sheet.all_rows()
    first_record_row = sheet.row_of(0) - 1
    spans = {(sheet.row_of(first) - 1, column): last - first + 1 for first, last, column in sheet.merges}
    covered = {(sheet.row_of(k) - 1, column) for first, last, column in sheet.merges for k in range(first + 1, last + 1)}
    out = [f"<table:table table:name={quoteattr(sheet.sheet_name)}>",
           '<table:table-column table:number-columns-repeated="1024"/>']
    for r, row in enumerate(rows):
        k = r - first_record_row
        hidden = ' table:visibility="collapse"' if k in sheet.hidden_rows and k >= 0 else ""
        cells = []
        for column, value in enumerate(row):
            if (r, column) in covered:
                cells.append("<table:covered-table-cell/>")
                continue
            cells.append(cell_xml(value, sheet.shown.get((k, column), plain_text(value)), spans.get((r, column), 1)))
        out.append(f"<table:table-row{hidden}>{''.join(repeated(cells))}"
                   '<table:table-cell table:number-columns-repeated="1000"/></table:table-row>')
    out.append('<table:table-row table:number-rows-repeated="1048000"><table:table-cell '
               'table:number-columns-repeated="1024"/></table:table-row></table:table>')
    return "".join(out)


def write_ods(sheet, path, plain_text):
    tables = table_xml(sheet, plain_text)
    if sheet.cover:
        tables = ('<table:table table:name="封面"><table:table-row><table:table-cell office:value-type="string">'
                  "<text:p>2019年事业单位笔试成绩</text:p></table:table-cell></table:table-row></table:table>"
                  + tables)
    content = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content {NAMESPACES} office:version="1.2">'
               f"<office:body><office:spreadsheet>{tables}</office:spreadsheet></office:body>"
               "</office:document-content>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        archive.writestr("META-INF/manifest.xml", MANIFEST)
        archive.writestr("content.xml", content)
