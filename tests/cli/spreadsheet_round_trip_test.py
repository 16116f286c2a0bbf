#!/usr/bin/env python3
"""The table through real spreadsheets and back: LibreOffice Calc (headless, German and English)
and gnumeric's ssconvert save the table with an edited value and formatted columns (#,##0 and a
currency), Python's csv module writes it with every quoting it has; import must give the files of
the edited table byte for byte. Exit status 77 (skipped) where the spreadsheets are missing.

Usage: spreadsheet_round_trip_test.py ZELVORA SOURCE_DIR WORK_DIR
"""
import csv
import filecmp
import io
import os
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

zelvora, source, work = sys.argv[1:4]
for program in ("soffice", "ssconvert"):
    if shutil.which(program) is None:
        print(f"{program} is not installed (scripts/install-deps.sh test spreadsheets)")
        sys.exit(77)

if "de_DE.utf8" not in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
    print("the locale de_DE.UTF-8 is missing (scripts/install-deps.sh test spreadsheets)")
    sys.exit(77)

failures = []


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def zelvora_import(table, out):
    done = run([zelvora, "import", table, "--out", out])
    return done.returncode, done.stderr


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
calcs = os.path.join(work, "kalkulation")
os.makedirs(calcs)
shutil.copy(os.path.join(source, "data", "TOMPRENA.DAT"), calcs)

# A second calculation whose title begins with a quote and holds the separators.
table = run([zelvora, "table", "--csv", "--details", calcs]).stdout
rows = list(csv.reader(io.StringIO(table)))
header = rows[0]
second = list(rows[1])
second[0] = "FAUST.DAT"
second[1] = '"Faust"; Teil 1, gebunden'
with open(os.path.join(work, "zwei.csv"), "w", newline="", encoding="utf-8") as f:
    csv.writer(f).writerows([header, second])
status, err = zelvora_import(os.path.join(work, "zwei.csv"), calcs)
assert status == 0, err

table = run([zelvora, "table", "--csv", "--details", calcs]).stdout
rows = list(csv.reader(io.StringIO(table)))
header = rows[0]
copies = header.index("Verkaufsauflage")
price = header.index("Ladenpreis")
fixed = header.index("Fixe Herstellkosten")
results = set(range(2 + 26, 2 + 26 + 26))
text_columns = {0, 1} | {c for c, name in enumerate(header) if name.startswith("Bezeichnung ")}

# The edit a controller makes in the spreadsheet: Verkaufsauflage of the first title to 3500.
edited = [list(r) for r in rows]
edited[1][copies] = "3500"
expected = os.path.join(work, "erwartet")
with open(os.path.join(work, "erwartet.csv"), "w", newline="", encoding="utf-8") as f:
    csv.writer(f).writerows(edited)
status, err = zelvora_import(os.path.join(work, "erwartet.csv"), expected)
assert status == 0, err


def check(what, table_file, must_hold=()):
    out = os.path.join(work, "aus-" + what.replace(" ", "-"))
    with open(table_file, encoding="utf-8-sig") as f:
        text = f.read()
    for piece in must_hold:
        if piece not in text:
            failures.append(f"{what}: the saved table does not hold {piece!r}")
    status, err = zelvora_import(table_file, out)
    if status != 0:
        failures.append(f"{what}: import exit {status}: {err}")
        return
    names = sorted(os.listdir(expected))
    if sorted(os.listdir(out)) != names:
        failures.append(f"{what}: files {sorted(os.listdir(out))} instead of {names}")
        return
    for name in names:
        if not filecmp.cmp(os.path.join(out, name), os.path.join(expected, name), shallow=False):
            failures.append(f"{what}: {name} differs")
    print(f"ok {what}")


# Python's csv module with each of its quotings and line ends.
for quoting, name in ((csv.QUOTE_MINIMAL, "minimal"), (csv.QUOTE_ALL, "all"),
                      (csv.QUOTE_NONNUMERIC, "nonnumeric")):
    for dialect in ("excel", "excel-tab"):
        path = os.path.join(work, f"python-{name}-{dialect}.csv")
        with open(path, "w", newline="", encoding="utf-8") as f:
            csv.writer(f, dialect=dialect, quoting=quoting,
                       lineterminator="\n" if dialect == "excel-tab" else "\r\n").writerows(edited)
        check(f"python {name} {dialect}", path)

LOCALES = {
    # language, country, LibreOffice's language number, separator, environment locale
    "de": ("de", "DE", 1031, ";", "de_DE.UTF-8", "de_DE.utf8"),
    "en": ("en", "US", 1033, ",", "C.UTF-8", "C.utf8"),
}


def fods(locale):
    language, country = LOCALES[locale][:2]
    lang = f'number:language="{language}" number:country="{country}"'
    symbol = f'<number:currency-symbol {lang}>€</number:currency-symbol>'
    number = '<number:number number:decimal-places="2" number:min-integer-digits="1" ' \
             'number:grouping="true"/>'
    # German: 1.234,50 €; English: €1,234.50.
    currency = number + "<number:text> </number:text>" + symbol if locale == "de" \
        else symbol + number
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
           'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
           'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
           'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
           'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
           'office:version="1.2" '
           'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
           '<office:styles>',
           f'<number:number-style style:name="N1" {lang}><number:number '
           'number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>'
           '</number:number-style>',
           f'<number:currency-style style:name="N2" {lang}>{currency}</number:currency-style>',
           '<style:style style:name="tausend" style:family="table-cell" '
           'style:data-style-name="N1"/>',
           '<style:style style:name="waehrung" style:family="table-cell" '
           'style:data-style-name="N2"/>',
           '</office:styles><office:body><office:spreadsheet><table:table table:name="Tabelle">']
    for r, row in enumerate(rows):
        out.append("<table:table-row>")
        for c, cell in enumerate(row):
            if r == 0 or c in text_columns or cell == "":
                out.append('<table:table-cell office:value-type="string"><text:p>'
                           f'{escape(cell)}</text:p></table:table-cell>')
                continue
            value = "3500" if (r == 1 and c == copies) else cell
            style = ' table:style-name="tausend"' if c == copies else \
                ' table:style-name="waehrung"' if c in (price, fixed) else ""
            out.append(f'<table:table-cell{style} office:value-type="float" '
                       f'office:value="{value}"><text:p>{value}</text:p></table:table-cell>')
        out.append("</table:table-row>")
    out.append("</table:table></office:spreadsheet></office:body></office:document>")
    return "\n".join(out)


for locale, (language, country, number, separator, env_locale, gnumeric_locale) in \
        LOCALES.items():
    sheet = os.path.join(work, f"tabelle-{locale}.fods")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write(fods(locale))
    env = dict(os.environ, LC_ALL=env_locale, LANG=env_locale)
    profile = "file://" + os.path.join(work, f"libreoffice-{locale}")
    outdir = os.path.join(work, f"libreoffice-{locale}-out")
    options = f"{ord(separator)},34,76,1,,{number},false,true,true"
    done = run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                f"csv:Text - txt - csv (StarCalc):{options}", "--outdir", outdir, sheet], env=env,
               timeout=120)
    saved = os.path.join(outdir, f"tabelle-{locale}.csv")
    if not os.path.exists(saved):
        failures.append(f"LibreOffice {locale}: no CSV ({done.stderr})")
        continue
    formatted = ("3.500", "24,00 €", "4.300,00 €") if locale == "de" else \
        ('"3,500"', "€24.00", '"€4,300.00"')
    check(f"LibreOffice {locale}", saved, formatted)

    # gnumeric reads the document LibreOffice saves and writes it as a German or English user's
    # gnumeric would.
    done = run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "ods",
                "--outdir", outdir, sheet], env=env, timeout=120)
    gnumeric = os.path.join(outdir, f"gnumeric-{locale}.csv")
    done = run(["ssconvert", "-T", "Gnumeric_stf:stf_assistant", "-O",
                f"separator={separator} format=preserve locale={gnumeric_locale}",
                os.path.join(outdir, f"tabelle-{locale}.ods"), gnumeric], env=env, timeout=120)
    if not os.path.exists(gnumeric):
        failures.append(f"gnumeric {locale}: no CSV ({done.stderr})")
        continue
    check(f"gnumeric {locale}", gnumeric, formatted[:1])

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
