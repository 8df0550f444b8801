"""Writes a settings file (kantovar.ini) for a test, or checks the lines one holds. Values are given in UTF-8 and
stored in Windows-1250; the stream address of LastRUrl is given plain and stored scrambled, as the program does.
Usage: settings_file.py write FILE KEY=VALUE...   ([SETTINGS] with these keys, CR LF line ends)
       settings_file.py holds FILE LINE...        (every line is in the file; a line ending in = matches a prefix)"""
import sys

SCRAMBLE_KEY = 0xA5


def line(text):
    key, equals, value = text.partition("=")
    data = value.encode("cp1250")
    if key == "LastRUrl":
        data = bytes(b ^ SCRAMBLE_KEY for b in data)
    return key.encode("cp1250") + equals.encode() + data


def main(action, path, lines):
    if action == "write":
        with open(path, "wb") as f:
            f.write(b"[SETTINGS]\r\n" + b"".join(line(text) + b"\r\n" for text in lines))
        return 0
    held = open(path, "rb").read().split(b"\r\n")
    missing = [text for text in lines
               if not any(h == line(text) or (text.endswith("=") and h.startswith(line(text))) for h in held)]
    if missing:
        print("missing:", missing, file=sys.stderr)
    return 1 if missing else 0


sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
