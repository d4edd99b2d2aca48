# SPDX-License-Identifier: MIT
"""Malformed files end in elf.error with a message, never in a crash."""
import struct

import pytest

import elf
import elfpatch
from helpers import NATIVE_HEADER_SIZE

HUGE = 0x7FFFFFF0


def message(function, path):
    with pytest.raises(elf.error) as caught:
        function(path)
    return str(caught.value)


def verneed(data, index):
    """Offset of requirement record `index` of .gnu.version_r."""
    offset = elfpatch.section(data, ".gnu.version_r")["offset"]
    for _ in range(index):
        offset += struct.unpack_from("<I", data, offset + 12)[0]
    return offset


def verdef(data, index):
    offset = elfpatch.section(data, ".gnu.version_d")["offset"]
    for _ in range(index):
        offset += struct.unpack_from("<I", data, offset + 16)[0]
    return offset


def put32(offset_of, field, value):
    return lambda d: struct.pack_into("<I", d, offset_of(d) + field, value)


def put16(offset_of, field, value):
    return lambda d: struct.pack_into("<H", d, offset_of(d) + field, value)


def dynamic_value(tag, value):
    return lambda d: elfpatch.set_dynamic_value(d, tag, value)


def symbol_name(symbol, value):
    return lambda d: struct.pack_into("<I", d, elfpatch.symbols(d)[symbol], value)


def section(title, **fields):
    return lambda d: elfpatch.set_section(d, title, **fields)


def end_of(d):
    return len(d) + 4096


CASES = [
    # (fixture, patch, function, message)
    ("dynsym", section(".dynsym", entsize=0), "getDynSym", "invalid section entry size"),
    ("dynsym", section(".dynsym", entsize=1), "getDynSym", "error getting symbol"),
    ("dynsym", symbol_name("global_function", HUGE), "getDynSym", "error getting string"),
    ("dynsym", lambda d: elfpatch.set_section(d, ".dynsym", link=elfpatch.section(d, ".text")["index"]),
     "getDynSym", "error getting string"),
    ("dynsym", section(".dynsym", name=HUGE), "getDynSym", "error getting section name"),
    ("dynsym", lambda d: elfpatch.set_section(d, ".dynsym", offset=len(d) + 4096), "getDynSym",
     "error getting section data"),
    ("runpath", section(".dynamic", entsize=0), "getRPATH", "invalid section entry size"),
    ("runpath", section(".dynamic", entsize=0), "inspect", "invalid section entry size"),
    ("runpath", dynamic_value(29, HUGE), "getRPATH", "error getting string"),
    ("user", dynamic_value(1, HUGE), "inspect", "error getting string"),
    ("user", dynamic_value(14, HUGE), "inspect", "error getting string"),
    ("runpath", section(".dynamic", name=HUGE), "getRPATH", "error getting section name"),
    ("runpath", lambda d: elfpatch.set_section(d, ".dynamic", offset=len(d) + 4096), "getRPATH",
     "error getting section data"),
    ("user", lambda d: elfpatch.set_section(d, ".dynamic", offset=len(d) + 4096), "inspect",
     "error getting section data"),
    ("debug", lambda d: [struct.pack_into("<I", d, s["at"], HUGE)
                         for s in elfpatch.sections(d) if s["title"].startswith(".debug")],
     "hasDebug", "error getting section name"),
    # Requirement records: chains that loop or leave the section.
    ("user", put32(lambda d: verneed(d, 0), 12, 0), "inspect", "corrupt section .gnu.version_r"),
    ("user", put32(lambda d: verneed(d, 0), 12, HUGE), "inspect", "corrupt section .gnu.version_r"),
    ("user", put32(lambda d: verneed(d, 0), 8, HUGE), "inspect", "corrupt section .gnu.version_r"),
    ("user", put16(lambda d: verneed(d, 0), 2, 0xFFFF), "inspect", "corrupt section .gnu.version_r"),
    ("user", section(".gnu.version_r", info=0xFFFFFFFF), "inspect", "corrupt section .gnu.version_r"),
    ("user", put32(lambda d: verneed(d, 0), 4, HUGE), "inspect", "error getting string"),
    # Definition records.
    ("versioned", put32(lambda d: verdef(d, 0), 16, 0), "inspect", "corrupt section .gnu.version_d"),
    ("versioned", put32(lambda d: verdef(d, 1), 16, HUGE), "inspect", "corrupt section .gnu.version_d"),
    ("versioned", put32(lambda d: verdef(d, 0), 12, HUGE), "inspect", "corrupt section .gnu.version_d"),
    ("versioned", section(".gnu.version_d", info=0xFFFFFFFF), "inspect", "corrupt section .gnu.version_d"),
    ("versioned", section(".gnu.version_d", size=0), "inspect", "corrupt section .gnu.version_d"),
]


@pytest.mark.parametrize("fixture, patch, function, expected", CASES)
def test_malformed_fixture(fx, copy, fixture, patch, function, expected):
    path = copy(getattr(fx, fixture), patch)
    assert message(getattr(elf, function), path) == expected


def both(*patches):
    def patch(data):
        for one in patches:
            one(data)
    return patch


def set_machine(value):
    return lambda d: struct.pack_into("<H", d, elfpatch.E_MACHINE, value)


def renamed(title, other):
    return lambda d: elfpatch.set_section(d, title, name=elfpatch.name_offset(d, other))


def raised(text):
    return ("elf.error", text)


# Two faults in one file: the step that comes first decides.
ORDER_CASES = [
    # (fixture, patch, function, outcome)
    # The OS ABI is judged before the machine, so an unlisted machine does not hide it.
    ("user", both(lambda d: d.__setitem__(elfpatch.EI_OSABI, 42), set_machine(1)), "inspect",
     raised("unknown ELF abi")),
    # An unlisted machine ends the object before any section is read.
    ("user", both(set_machine(1), section(".gnu.version_r", type=1)), "inspect", ([], [])),
    ("user", both(set_machine(1), section(".dynamic", entsize=0)), "inspect", ([], [])),
    # A version section is judged by its type before its records.
    ("versioned", section(".gnu.version_d", type=1, info=0xFFFFFFFF), "inspect",
     raised("wrong type for section .gnu.version_d")),
    # The name of a dynamic symbol table is checked before its data.
    ("dynsym", both(section(".dynsym", entsize=0), renamed(".dynsym", ".dynstr")), "getDynSym",
     raised("Mismatching section header")),
    # A table without data is skipped before its entry size matters.
    ("dynsym", section(".dynsym", entsize=0, size=0), "getDynSym", []),
    # A dynamic section of another name is skipped before its entries are read.
    ("runpath", both(section(".dynamic", entsize=0), renamed(".dynamic", ".dynsym")), "getRPATH", None),
    # Only sections of the dynamic type count, whatever their name.
    ("runpath", section(".dynamic", type=1), "getRPATH", None),
]


@pytest.mark.parametrize("fixture, patch, function, expected", ORDER_CASES)
def test_first_deciding_step_wins(fx, copy, fixture, patch, function, expected):
    path = copy(getattr(fx, fixture), patch)
    try:
        outcome = getattr(elf, function)(path)
    except elf.error as caught:
        outcome = raised(str(caught))
    assert outcome == expected


def test_next_offsets_are_only_followed_while_records_remain(fx, copy):
    # The last record's next offset is never used, whatever it holds.
    def last_next(data):
        s = elfpatch.section(data, ".gnu.version_d")
        struct.pack_into("<I", data, verdef(data, s["info"] - 1) + 16, HUGE)
    assert elf.inspect(copy(fx.versioned, last_next)) == elf.inspect(fx.versioned)


def test_requirement_aux_chain_loop(fx, copy):
    # libc's record of the user library names two versions; make the first
    # auxiliary entry point at itself.
    def loop(data):
        for index in range(2):
            offset = verneed(data, index)
            count = struct.unpack_from("<H", data, offset + 2)[0]
            if count >= 2:
                aux = offset + struct.unpack_from("<I", data, offset + 8)[0]
                struct.pack_into("<I", data, aux + 12, 0)
                return
        raise AssertionError("no record with two versions")
    assert elf.inspect(fx.user)  # sanity: it reads as it is
    data = elfpatch.read(fx.user)
    counts = [struct.unpack_from("<H", data, verneed(data, i) + 2)[0] for i in range(2)]
    if max(counts) < 2:
        pytest.skip("fixture has no record with two versions")
    assert message(elf.inspect, copy(fx.user, loop)) == "corrupt section .gnu.version_r"


@pytest.mark.parametrize("size", [0, 1, 4, 15, 16, 40, NATIVE_HEADER_SIZE - 1])
def test_short_files(fx, tmp_path, size):
    path = tmp_path / "short"
    path.write_bytes(fx.versioned.read_bytes()[:size])
    assert elf.inspect(path) is None
    assert elf.stripped(path) is True
    assert elf.getRPATH(path) is None
    for function in (elf.getType, elf.getDynSym, elf.hasDebug):
        assert message(function, path) == "failed to get ELF header"
    assert type(elf.hasUnresolvedSymbols(path)) is str
