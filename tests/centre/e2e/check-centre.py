#!/usr/bin/python3
"""Checks the centre after the wizard's deliveries: the store against the
files that arrived, the CSV against the store, the pages Chromium built
against the store.
    check-centre.py STORE CSV PAGES-FOLDER DROP HOST-STORE MAIL COLLECT-2"""
import csv, html.parser, io, os, sqlite3, sys

store, csv_path, pages, drop, host, mail, again = sys.argv[1:8]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def own(tag):
    c = tag[:1]
    return c in (b";", b"_") or (b"a" <= c <= b"z")


def text_fields(path):
    """The field lines between the markers, CRs of a text-mode file taken off."""
    data = open(path, "rb").read()
    if b"\r\n" in data:
        data = data.replace(b"\r\n", b"\n")
    body = data.split(b">BeginFields\n", 1)[1].split(b">EndFields\n", 1)[0]
    return [(line[:4], line[5:]) for line in body.split(b"\n") if line]


def call_fields(path):
    """The host's text copy of a call, merged as the text forms list fields."""
    lines = open(path, "rb").read().split(b"\n")
    assert lines[0] == b"TYPE:Register", lines[0]
    merged = {}
    for line in lines[1:]:
        if line and not own(line[:4]):
            merged[line[:4]] = line[5:]
    return list(merged.items())


db = sqlite3.connect(store)
rows = db.execute("SELECT id, method, source, product, duplicates FROM registrations ORDER BY id").fetchall()
fields = {r[0]: db.execute("SELECT tag, value FROM fields WHERE registration=? ORDER BY position", (r[0],)).fetchall()
          for r in rows}
deliveries = {r[0]: db.execute("SELECT method, source FROM deliveries WHERE registration=? ORDER BY id",
                               (r[0],)).fetchall() for r in rows}
check(len(rows) == 3, "three registrations, not %d: %r" % (len(rows), rows))
rejects = db.execute("SELECT source, reason FROM rejects").fetchall()
check(len(rejects) == 1 and rejects[0][0].endswith("/call-0099.rec") and rejects[0][1].startswith("cut short: frame "),
      "only the cut call record set aside: %r" % rejects)
notes = {b"Zo\xeb & Chlo\xe9 <i, \"upload\" \x80 5": "upload twice",
         b"by modem, 'call' & <b": "modem", b"saved \xabmail\xbb file; a=b, c": "mail"}
by_note = {}
for rid, method, source, product, dups in rows:
    f = dict(fields[rid])
    by_note[notes.get(f.get(b"NOTE"), "?")] = rid
    check(product == b"BRV2", "registration %d's product %r" % (rid, product))
    check(all(not own(t) for t, _ in fields[rid]), "no wizard's own tags in %d" % rid)
    # Every delivery of it carried exactly its fields.
    for dmethod, dsource in deliveries[rid]:
        got = call_fields(dsource[:-4] + ".txt") if dmethod == "modem" else text_fields(dsource)
        check([(bytes(t), bytes(v)) for t, v in fields[rid]] == got,
              "registration %d: the store's fields are those of %s" % (rid, dsource))
check(set(by_note) == {"upload twice", "modem", "mail"}, "each buyer's note, byte for byte: %r" % by_note)

twice = by_note.get("upload twice")
if twice:
    methods = [m for m, _ in deliveries[twice]]
    check(sorted(methods) == ["ftp", "modem"], "the lost-answer call and the upload are one registration: %r" % methods)
    check(dict((r[0], r[4]) for r in rows)[twice] == 1, "counted as one further delivery")
for name in ("modem", "mail"):
    rid = by_note.get(name)
    if rid:
        check([m for m, _ in deliveries[rid]] == [name], "%s delivered once by %s" % (name, name))
        check(dict((r[0], r[4]) for r in rows)[rid] == 0, "%s has no further delivery" % name)
f = dict(fields[by_note["modem"]]) if "modem" in by_note else {}
check(f.get(b"FNAM") == b"Ann" and f.get(b"STAT") == b"CA" and f.get(b"MFGR") == b"BRVL", "the walk's answers")
check("0 new, 0 again (further deliveries), 5 files met before" in open(again).read(),
      "collecting again changes nothing: " + open(again).read())

# The CSV: one row per registration, every field in its column, bytes kept.
with open(csv_path, newline="", encoding="latin-1") as f:
    table = list(csv.reader(f))
header, body = table[0], table[1:]
check(header[:6] == ["id", "method", "received", "product", "duplicates", "source"], "CSV columns %r" % header[:6])
check(len(body) == 3, "three CSV rows")
for line in body:
    rid = int(line[0])
    row = dict(zip(header, line))
    check(row["duplicates"] == str(dict((r[0], r[4]) for r in rows)[rid]), "CSV duplicates of %d" % rid)
    for tag, value in fields[rid]:
        check(row[tag.decode("latin-1")] == value.decode("latin-1"), "CSV %d %r" % (rid, tag))


class Cells(html.parser.HTMLParser):
    """The text of every table cell, and any element inside a cell."""
    def __init__(self):
        super().__init__()
        self.cells, self.inner, self.cell = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag in ("td", "th"):
            self.cell = ""
        elif self.cell is not None and tag not in ("a", "span"):
            self.inner.append(tag)

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.cells.append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def cells(name):
    p = Cells()
    p.feed(open(os.path.join(pages, name), encoding="utf-8").read())
    return p


listing = cells("list.html")
check(not listing.inner, "no markup from values in the list: %r" % listing.inner)
check(any(c.endswith("/call-0099.rec") for c in listing.cells) and
      any(c.startswith("cut short: frame ") for c in listing.cells), "the list shows what was set aside and why")
for rid, method, source, product, dups in rows:
    page = cells("registration-%d.html" % rid)
    check(not page.inner, "no markup from values on page %d: %r" % (rid, page.inner))
    pairs = list(zip(page.cells, page.cells[1:]))
    for tag, value in fields[rid]:
        check((tag.decode("cp1252"), value.decode("cp1252")) in pairs,
              "page %d shows %s as %r" % (rid, tag, value.decode("cp1252")))
    f = dict(fields[rid])
    check(f[b"FNAM"].decode("cp1252") in listing.cells, "the list shows %d" % rid)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
