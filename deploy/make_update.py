#!/usr/bin/env python3
"""Writes Zelvio's catalogue update answer from a readable station list.

usage: make_update.py STATIONS.ini UPDATE.html

STATIONS.ini is UTF-8 text in the INI form of the catalogue, with plain stream addresses in URL_<n>; lines that
start with ";" are comments. UPDATE.html gets "<BODY>", the stations as Windows-1250 bytes with CR LF line ends and
the addresses scrambled as the catalogue stores them, and "</BODY>". It is replaced only when the whole list is good.
"""
import os
import re
import sys
import tempfile

# The program's one-byte scramble key (kScrambleKey in src/common/Scramble.h): each address byte is XORed with it.
SCRAMBLE_KEY = 0xA5
ADDRESS_KEY = re.compile(r"URL_\d+", re.IGNORECASE)


class BadLine(Exception):
    pass


def encode(text, number):
    try:
        return text.encode("cp1250")
    except UnicodeEncodeError as error:
        raise BadLine(f"line {number}: {text[error.start]!r} has no Windows-1250 character") from None


def update_body(text):
    lines = []
    names = set()
    for number, line in enumerate(text.split("\n"), 1):
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            name = line[1:-1]
            if not line.endswith("]") or not name or name != name.strip() or "]" in name:
                raise BadLine(f"line {number}: a station name stands in [ ], is not empty, holds no ] and "
                              "neither starts nor ends with a blank")
            if name.casefold() in names:
                raise BadLine(f"line {number}: station {name!r} is listed twice")
            names.add(name.casefold())
            lines.append(b"[" + encode(name, number) + b"]")
        elif "=" in line:
            if not names:
                raise BadLine(f"line {number}: a key before the first station")
            key, value = (part.strip() for part in line.split("=", 1))
            data = encode(value, number)
            if ADDRESS_KEY.fullmatch(key):
                data = bytes(byte ^ SCRAMBLE_KEY for byte in data)
                if any(byte in b"\0\r\n" for byte in data):
                    raise BadLine(f"line {number}: the address holds a character that cannot be stored scrambled")
            lines.append(encode(key, number) + b"=" + data)
        else:
            raise BadLine(f"line {number}: neither [station name] nor key=value")
    return b"<BODY>\r\n" + b"".join(line + b"\r\n" for line in lines) + b"</BODY>\r\n"


def replace_file(path, data):
    """Writes the file whole or not at all, keeping the old file's permissions (a new one is readable by all)."""
    try:
        mode = os.stat(path).st_mode & 0o7777
    except FileNotFoundError:
        mode = 0o644
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(path)), prefix=".update-")
    try:
        with os.fdopen(handle, "wb") as file:
            file.write(data)
            file.flush()
            os.fsync(file.fileno())
        os.chmod(temporary, mode)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    source, target = arguments
    try:
        with open(source, encoding="utf-8") as file:
            body = update_body(file.read())
        replace_file(target, body)
    except BadLine as error:
        print(f"make_update.py: {source} {error}; {target} is unchanged", file=sys.stderr)
        return 1
    except (OSError, UnicodeDecodeError) as error:
        print(f"make_update.py: {error}; {target} is unchanged", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
