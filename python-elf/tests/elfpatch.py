# SPDX-License-Identifier: MIT
"""Just enough reading of 64-bit little-endian ELF files to patch fixtures:
header fields, section headers, dynamic entries and symbols."""

import struct

HEADER = struct.Struct("<16sHHIQQQIHHHHHH")
SECTION = struct.Struct("<IIQQQQIIQQ")
SECTION_FIELDS = ("name", "type", "flags", "addr", "offset", "size", "link", "info", "addralign", "entsize")
DYN = struct.Struct("<qQ")
SYM = struct.Struct("<IBBHQQ")

E_TYPE = 16
E_MACHINE = 18
EI_CLASS = 4
EI_OSABI = 7


def read(path):
    with open(path, "rb") as f:
        return bytearray(f.read())


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def header(data):
    fields = HEADER.unpack_from(data, 0)
    return {"shoff": fields[6], "shentsize": fields[11], "shnum": fields[12], "shstrndx": fields[13]}


def sections(data):
    """Section headers as dicts with their own offset and their name."""
    h = header(data)
    result = []
    for index in range(h["shnum"]):
        at = h["shoff"] + index * h["shentsize"]
        entry = dict(zip(SECTION_FIELDS, SECTION.unpack_from(data, at)))
        entry["at"] = at
        entry["index"] = index
        result.append(entry)
    names = result[h["shstrndx"]]
    for entry in result:
        start = names["offset"] + entry["name"]
        entry["title"] = bytes(data[start:data.index(b"\0", start)]).decode()
    return result


def section(data, title):
    return next(s for s in sections(data) if s["title"] == title)


def set_section(data, title, **fields):
    s = section(data, title)
    values = [fields.get(name, s[name]) for name in SECTION_FIELDS]
    SECTION.pack_into(data, s["at"], *values)


def name_offset(data, text):
    """Offset of `text` in the section-name table (as a whole string)."""
    names = sections(data)[header(data)["shstrndx"]]
    table = bytes(data[names["offset"]:names["offset"] + names["size"]])
    return table.index(text.encode() + b"\0", 1) if table.startswith(b"\0") else table.index(text.encode() + b"\0")


def dynamic(data):
    """(offset, tag, value) of every entry of .dynamic."""
    s = section(data, ".dynamic")
    return [(s["offset"] + i * DYN.size,) + DYN.unpack_from(data, s["offset"] + i * DYN.size)
            for i in range(s["size"] // DYN.size)]


def set_dynamic_tag(data, old_tag, new_tag):
    offset, _, value = next(e for e in dynamic(data) if e[1] == old_tag)
    DYN.pack_into(data, offset, new_tag, value)


def symbols(data):
    """name -> offset of its entry in .dynsym."""
    s = section(data, ".dynsym")
    strings = sections(data)[s["link"]]
    result = {}
    for i in range(s["size"] // SYM.size):
        at = s["offset"] + i * SYM.size
        name = SYM.unpack_from(data, at)[0]
        start = strings["offset"] + name
        result[bytes(data[start:data.index(b"\0", start)]).decode()] = at
    return result


def set_symbol_binding(data, symbol, binding):
    at = symbols(data)[symbol]
    info = data[at + 4]
    data[at + 4] = (binding << 4) | (info & 0xF)
