"""Writes a results file of the records given, for the end-to-end tests.

Arguments: the file, then one argument a record, "name|correct|attempted|date": the name in
Windows-1252 with \\xNN for any byte, the counts, and the date as an OLE Automation date (nan for a
damaged one).
"""

import codecs
import struct
import sys


def record(argument):
    name, correct, attempted, date = argument.rsplit("|", 3)
    name = codecs.escape_decode(name.encode("latin-1"))[0]
    return (bytes([len(name)]) + name.ljust(20, b"\0") + b"\0" + struct.pack("<HH", int(correct), int(attempted))
            + b"\0\0" + struct.pack("<d", float(date)))


with open(sys.argv[1], "wb") as out:
    for argument in sys.argv[2:]:
        out.write(record(argument))
