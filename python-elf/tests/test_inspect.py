# SPDX-License-Identifier: MIT
import struct

import pytest

import elf
import elfpatch
from helpers import FIXTURES, NATIVE_ABI, NATIVE_LIBC_BASE, shared, write_archive

ABI64 = ("abi", "ELF64", ("SysV", "x86_64"))
ABI32 = ("abi", "ELF32", ("SysV", "x86"))


def merged(*lists):
    seen = {}
    for entries in lists:
        for entry in entries:
            seen.setdefault(entry, None)
    return list(seen)


def test_versioned_library(fx):
    requirements, provisions = elf.inspect(fx.versioned)
    assert requirements[0] == NATIVE_ABI
    assert provisions == [
        ("soname", "libversioned.so.1", ("VERS_1",)),
        ("soname", "libversioned.so.1", ("VERS_2",)),
        ("soname", "libversioned.so.1", ()),
    ]


def test_library_requiring_versions(fx):
    requirements, provisions = elf.inspect(fx.user)
    assert requirements[0] == NATIVE_ABI
    for entry in [("soname", "libversioned.so.1", ("VERS_1",)), ("soname", "libversioned.so.1", ("VERS_2",)),
                  ("soname", "libversioned.so.1", ()), ("soname", "libc.so.6", ()),
                  ("soname", "libc.so.6", (NATIVE_LIBC_BASE,))]:
        assert entry in requirements
    assert {e[0] for e in requirements} == {"abi", "soname"}
    assert len(requirements) == len(set(requirements))
    assert provisions == [("soname", "libuser.so.2", ())]


def test_32_bit_library(fx):
    requirements, provisions = elf.inspect(fx.lib32)
    assert requirements[0] == ABI32
    assert ("soname", "libc.so.6", ()) in requirements
    assert ("soname", "libc.so.6", ("GLIBC_2.0",)) in requirements
    assert provisions == []


def test_objects(fx):
    assert elf.inspect(fx.obj64) == ([ABI64], [])
    assert elf.inspect(fx.obj32) == ([ABI32], [])


def test_not_elf(fx):
    assert elf.inspect(fx.text) is None


def test_archives(fx):
    parts = [elf.inspect(p) for p in (fx.obj64, fx.obj32, fx.versioned)]
    requirements, provisions = elf.inspect(fx.outer)
    assert requirements == merged(*(p[0] for p in parts))
    assert provisions == merged(*(p[1] for p in parts))
    assert ABI32 in requirements and ABI64 in requirements
    assert elf.inspect(fx.inner) == (merged(parts[1][0], parts[2][0]), parts[2][1])
    assert elf.inspect(fx.empty) == ([], [])


def test_archive_entries_are_a_set(fx, tmp_path):
    obj = fx.obj64.read_bytes()
    lib = fx.versioned.read_bytes()
    twice = write_archive(tmp_path / "twice.a", [("a.o", obj), ("b.o", obj), ("l.so", lib), ("m.so", lib)])
    assert elf.inspect(twice) == elf.inspect(write_archive(tmp_path / "once.a", [("a.o", obj), ("l.so", lib)]))


def test_archive_members_alike_in_layout(fx, tmp_path):
    # Members differing only in their texts: what one member left behind
    # must not stand for the next one's texts.
    members = []
    for letter in "abcdefgh":
        name = f"lib{letter * 4}.so"
        shared(name, "versioned.c", f"-Wl,-soname,{name}", "-Wl,--version-script=" + str(FIXTURES / "versioned.map"),
               cwd=tmp_path)
        members.append((name, (tmp_path / name).read_bytes()))
    requirements, provisions = elf.inspect(write_archive(tmp_path / "alike.a", members))
    assert provisions == [entry for name, _ in members for entry in elf.inspect(tmp_path / name)[1]]
    assert len({entry[1] for entry in provisions}) == len(members)


def test_nested_archive_ends_at_its_size(fx, tmp_path):
    # Each empty archive must hold nothing of what follows it in its parent:
    # read on past their ends, these would nest forty deep.
    empties = [(f"e{index}.a", b"!<arch>\n") for index in range(40)]
    archive = write_archive(tmp_path / "empties.a", empties + [("o.o", fx.obj64.read_bytes())])
    assert elf.inspect(archive) == elf.inspect(fx.obj64)


def test_archive_nesting(fx, tmp_path):
    inner = fx.obj32.read_bytes()
    path = tmp_path / "nest0.a"
    write_archive(path, [("o.o", inner)])
    for level in range(1, 10):
        path = write_archive(tmp_path / f"nest{level}.a", [(f"n{level}.a", path.read_bytes())])
    assert elf.inspect(path) == ([ABI32], [])
    for level in range(10, 40):
        path = write_archive(tmp_path / f"nest{level}.a", [(f"n{level}.a", path.read_bytes())])
    with pytest.raises(elf.error) as caught:
        elf.inspect(path)
    assert str(caught.value) == "archives nested too deeply"


def test_failing_member_fails_the_archive(fx, tmp_path, copy):
    bad = copy(fx.obj32, lambda d: d.__setitem__(7, 42)).read_bytes()
    archive = write_archive(tmp_path / "bad.a", [("good.o", fx.obj64.read_bytes()), ("bad.o", bad)])
    with pytest.raises(elf.error) as caught:
        elf.inspect(archive)
    assert str(caught.value) == "unknown ELF abi"


@pytest.mark.parametrize("order, expected", [
    (("text", "abi", "type"), "unknown ELF abi"),
    (("type", "abi"), "wrong type for section .gnu.version_d"),
    (("machine", "type", "abi"), "wrong type for section .gnu.version_d"),
])
def test_first_failing_member_decides(fx, tmp_path, copy, order, expected):
    # Members are read in order and the first failure ends the walk; members
    # that are not ELF or of an unlisted machine pass quietly.
    members = {
        "text": fx.text.read_bytes(),
        "abi": copy(fx.obj32, lambda d: d.__setitem__(7, 42)).read_bytes(),
        "type": copy(fx.versioned, lambda d: elfpatch.set_section(d, ".gnu.version_d", type=1)).read_bytes(),
        "machine": copy(fx.user, set_machine(1)).read_bytes(),
    }
    archive = write_archive(tmp_path / "two-bad.a", [(f"{n}.o", members[n]) for n in order])
    with pytest.raises(elf.error) as caught:
        elf.inspect(archive)
    assert str(caught.value) == expected


OS_NAMES = {0: "SysV", 1: "HPUX", 2: "NetBSD", 3: "Linux", 6: "Solaris", 7: "Aix", 8: "Irix",
            9: "FreeBSD", 10: "Tru64", 11: "Modesto", 12: "OpenBSD", 97: "ARM", 255: None}


@pytest.mark.parametrize("abi, name", sorted(OS_NAMES.items()))
def test_os_abi_table(fx, copy, abi, name):
    requirements, provisions = elf.inspect(copy(fx.versioned, lambda d: d.__setitem__(7, abi)))
    assert requirements[0] == ("abi", NATIVE_ABI[1], (name, NATIVE_ABI[2][1]))
    assert len(provisions) == 3


@pytest.mark.parametrize("abi", [4, 5, 13, 64, 96, 98, 254])
def test_unknown_os_abi(fx, copy, abi):
    with pytest.raises(elf.error) as caught:
        elf.inspect(copy(fx.versioned, lambda d: d.__setitem__(7, abi)))
    assert str(caught.value) == "unknown ELF abi"


MACHINES = {2: "sparc", 3: "x86", 4: "68k", 8: "mipseb", 10: "mipsel", 15: "parisc", 19: "960", 20: "ppc",
            21: "ppc64", 22: "s390", 40: "arm", 50: "ia64", 62: "x86_64", 0x9026: "alpha"}


def set_machine(value):
    return lambda d: d.__setitem__(slice(18, 20), value.to_bytes(2, "little"))


@pytest.mark.parametrize("machine, name", sorted(MACHINES.items()))
def test_machine_table(fx, copy, machine, name):
    requirements, _ = elf.inspect(copy(fx.versioned, set_machine(machine)))
    assert requirements[0] == ("abi", NATIVE_ABI[1], ("SysV", name))


@pytest.mark.parametrize("machine", [0, 1, 183, 243, 0x9025])
def test_unknown_machine_contributes_nothing(fx, copy, machine):
    assert elf.inspect(copy(fx.user, set_machine(machine))) == ([], [])


def test_unknown_class_is_not_elf(fx, copy):
    # libelf itself does not take a file of another class for an ELF file.
    odd = copy(fx.versioned, lambda d: d.__setitem__(4, 3))
    assert elf.inspect(odd) is None
    with pytest.raises(elf.error):
        elf.getType(odd)


def definition_flags(data, index, flags):
    s = elfpatch.section(data, ".gnu.version_d")
    offset = s["offset"]
    for _ in range(index):
        offset += struct.unpack_from("<I", data, offset + 16)[0]
    struct.pack_into("<H", data, offset + 2, flags)


def test_definitions_before_a_base(fx, copy):
    _, provisions = elf.inspect(copy(fx.versioned, lambda d: definition_flags(d, 0, 0)))
    assert provisions == [("soname", None, ("libversioned.so.1",)), ("soname", None, ("VERS_1",)),
                          ("soname", None, ("VERS_2",)), ("soname", "libversioned.so.1", ())]


def test_base_carries_over(fx, copy):
    # A second base renames the library for the definitions after it.
    _, provisions = elf.inspect(copy(fx.versioned, lambda d: definition_flags(d, 1, 1)))
    assert provisions == [("soname", "VERS_1", ("VERS_2",)), ("soname", "libversioned.so.1", ())]


@pytest.mark.parametrize("section", [".gnu.version_r", ".gnu.version_d"])
def test_version_section_of_wrong_type(fx, copy, section):
    with pytest.raises(elf.error) as caught:
        elf.inspect(copy(fx.versioned if section.endswith("_d") else fx.user,
                         lambda d: elfpatch.set_section(d, section, type=1)))
    assert str(caught.value) == f"wrong type for section {section}"


def test_skipped_sections(fx, copy):
    requirements, provisions = elf.inspect(fx.user)
    # A no-bits section is skipped before its name or type is looked at.
    nobits = elf.inspect(copy(fx.user, lambda d: elfpatch.set_section(d, ".gnu.version_r", type=8)))
    assert nobits == ([e for e in requirements if e[0] == "abi" or e[2] == ()], provisions)
    # So is a section whose name cannot be read.
    unnamed = elf.inspect(copy(fx.user, lambda d: elfpatch.set_section(d, ".dynamic", name=0x7fffffff)))
    assert unnamed == ([e for e in requirements if e[0] == "abi" or e[2] != ()], [])
    # .dynamic is found by its name alone; as program data libelf gives no
    # dynamic entries from it.
    with pytest.raises(elf.error) as caught:
        elf.inspect(copy(fx.user, lambda d: elfpatch.set_section(d, ".dynamic", type=1)))
    assert str(caught.value) == "error getting dynamic entry"
