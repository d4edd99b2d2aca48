# SPDX-License-Identifier: MIT
"""Just enough reading of little-endian ELF files, 32-bit and 64-bit, to patch fixtures:
header fields, section headers, dynamic entries and symbols."""

import struct
from types import SimpleNamespace

SECTION_FIELDS = ("name", "type", "flags", "addr", "offset", "size", "link", "info", "addralign", "entsize")
# The two classes order the same header and section fields alike; a symbol's fields differ.
LAYOUTS = {
    1: SimpleNamespace(header=struct.Struct("<16sHHIIIIIHHHHHH"), section=struct.Struct("<IIIIIIIIII"),
                       dyn=struct.Struct("<iI"), sym=struct.Struct("<IIIBBH"), sym_info=12),
    2: SimpleNamespace(header=struct.Struct("<16sHHIQQQIHHHHHH"), section=struct.Struct("<IIQQQQIIQQ"),
                       dyn=struct.Struct("<qQ"), sym=struct.Struct("<IBBHQQ"), sym_info=4),
}

E_TYPE = 16
E_MACHINE = 18
EI_CLASS = 4
EI_OSABI = 7


def is_elf(data):
    """A little-endian ELF file of either class."""
    return data[:4] == b"\x7fELF" and data[EI_CLASS] in LAYOUTS and data[5] == 1


def layout(data):
    return LAYOUTS[data[EI_CLASS]]


def read(path):
    with open(path, "rb") as f:
        return bytearray(f.read())


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def header(data):
    fields = layout(data).header.unpack_from(data, 0)
    return {"shoff": fields[6], "shentsize": fields[11], "shnum": fields[12], "shstrndx": fields[13]}


def sections(data):
    """Section headers as dicts with their own offset and their name."""
    h = header(data)
    result = []
    for index in range(h["shnum"]):
        at = h["shoff"] + index * h["shentsize"]
        entry = dict(zip(SECTION_FIELDS, layout(data).section.unpack_from(data, at)))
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
    layout(data).section.pack_into(data, s["at"], *values)


def name_offset(data, text):
    """Offset of `text` in the section-name table (as a whole string)."""
    names = sections(data)[header(data)["shstrndx"]]
    table = bytes(data[names["offset"]:names["offset"] + names["size"]])
    return table.index(text.encode() + b"\0", 1) if table.startswith(b"\0") else table.index(text.encode() + b"\0")


def dynamic(data):
    """(offset, tag, value) of every entry of .dynamic."""
    s = section(data, ".dynamic")
    entry = layout(data).dyn
    return [(s["offset"] + i * entry.size,) + entry.unpack_from(data, s["offset"] + i * entry.size)
            for i in range(s["size"] // entry.size)]


def set_dynamic_tag(data, old_tag, new_tag):
    offset, _, value = next(e for e in dynamic(data) if e[1] == old_tag)
    layout(data).dyn.pack_into(data, offset, new_tag, value)


def set_dynamic_value(data, tag, value):
    offset = next(e[0] for e in dynamic(data) if e[1] == tag)
    layout(data).dyn.pack_into(data, offset, tag, value)


def symbols(data):
    """name -> offset of its entry in .dynsym."""
    s = section(data, ".dynsym")
    strings = sections(data)[s["link"]]
    entry = layout(data).sym
    result = {}
    for i in range(s["size"] // entry.size):
        at = s["offset"] + i * entry.size
        name = entry.unpack_from(data, at)[0]
        start = strings["offset"] + name
        result[bytes(data[start:data.index(b"\0", start)]).decode()] = at
    return result


def set_symbol_binding(data, symbol, binding):
    at = symbols(data)[symbol] + layout(data).sym_info
    data[at] = (binding << 4) | (data[at] & 0xF)
