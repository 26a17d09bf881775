#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs, taken from the conversion tests' cases, in each
target's input layout (see the comment above LLVMFuzzerTestOneInput in each target)."""
import hashlib
import math
import os
import shutil
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))


def text(s):
    """A text in fuzzing::textFrom's layout: Latin-1 when it fits, else UTF-16."""
    try:
        return b"\x00" + s.encode("latin-1")
    except UnicodeEncodeError:
        return b"\x01" + s.encode("utf-16-le")


SEPARATORS = {",": b"\x00\x00\x00", ".": b"\x01\x00\x00", "\u066b": b"\x02\x00\x00"}

integers = ["150", "0", "+150", "-150", "   150", "2147483647", "-2147483648", "2147483648",
            "-2147483649", "$64", "x64", "X64", "0x64", "0X64", "$FFFFFFFF", "$80000000",
            "$000000064", "$100000000", "0x", "$", "+$64", "- 5", "150 ", "15a", "\t150", "",
            "+", "-", "\u0661\u0665\u0660", "\uff11\uff15\uff10", "сто"]
floats = [("150,5", ","), ("150,005", ","), ("200,999", ","), ("185.25", "."), ("150,", ","),
          (",5", ","), ("-,5", ","), ("+150,5", ","), ("  -1,5e2  ", ","), ("1,5E2", ","),
          ("15e+1", ","), ("15000E-2", ","), ("150,e1", ","), ("000150,5", ","),
          ("0E99999", ","), ("1,7976931348623157E308", ","), ("0,1E309", ","),
          ("4,9406564584124654E-324", ","), ("1E-99999", ","), ("1E400", ","),
          ("150,0000000000001", ","), ("150,5", "."), ("150.5", ","), ("150,+5", ","),
          ("150, 5", ","), ("$64,000", ","), ("1 000,5", ","), ("e5", ","), ("1e", ","),
          ("150\u066b5", "\u066b"), ("",  ","), ("1,000000000000000111035854989671722847788259969092905521392822265625", ",")]
doubles = [150.5, 100.05, 150.0, 200.999, 185.25, -2.5, 0.0, -0.0, 1500.0, 0.1 + 0.2,
           150 + 1e-13, 1.23456789012345678, 150.000000000001, 0.00001, 1e-6,
           0.000009999999999999999, 123456789012345.0, 1e15, 999999999999999.9, 1.5e20,
           1.5e-7, 1e100, sys.float_info.max, 5e-324, math.nan, math.inf, -math.inf]
scores = [(",", "150", "5"), (",", "100", "000"), (",", "200", "999"), (",", "99", "000"),
          (",", "201", "000"), (",", "150", "-1"), (",", "150", "1000"), (",", "", "000"),
          (",", "15a", "x"), (",", "$64", "000"), (",", "0x64", "000"), (",", "150", "+5"),
          (",", "150", " 5"), (",", "+150", "5"), (",", "   150", "500"),
          (",", "150", "0000000000001"), (".", "185", "250"), ("\u066b", "150", "5"),
          (",", "150", "005")]


def write(target, inputs):
    folder = os.path.join(here, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for data in inputs:
        name = hashlib.sha1(data).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


write("fuzz_integer", [text(s) for s in integers])
write("fuzz_float", [SEPARATORS[sep] + text(s) for s, sep in floats])
write("fuzz_format", [struct.pack("<d", d) + sep for d in doubles for sep in
                      (SEPARATORS[","], SEPARATORS["."])])
write("fuzz_score", [SEPARATORS[sep] + b"\x00" + text(w + "\x00" + f) for sep, w, f in scores])
