"""Whether a catalogue took every value of an update page: each key of each station in the page's body holds the
same value in the catalogue (names and keys in any case). Usage: update_merged.py UPDATE_PAGE CATALOGUE; exits 0
when it did, and names what differs otherwise."""
import sys

def sections(text):
    found, keys = {}, None
    for line in text.split(b"\r\n"):
        line = line.strip()
        if line.startswith(b"[") and line.endswith(b"]"):
            keys = found.setdefault(line[1:-1].lower(), {})
        elif keys is not None and b"=" in line:
            key, value = line.split(b"=", 1)
            keys.setdefault(key.strip().lower(), value.strip())
    return found

update = open(sys.argv[1], "rb").read().split(b"<BODY>", 1)[1].replace(b"</BODY>", b"", 1)
catalogue = sections(open(sys.argv[2], "rb").read())
wrong = [(name, key) for name, keys in sections(update).items() for key, value in keys.items()
         if catalogue.get(name, {}).get(key) != value]
for name, key in wrong:
    print(f"{name!r}: {key!r} differs", file=sys.stderr)
sys.exit(1 if wrong else 0)
