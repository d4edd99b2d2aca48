# SPDX-License-Identifier: MIT
import pytest

import elf
import elfpatch


def test_get_type(fx, copy):
    assert elf.getType(fx.norpath) == elf.ET_DYN
    assert elf.getType(fx.obj64) == elf.ET_REL
    assert elf.getType(fx.obj32) == elf.ET_REL
    assert elf.getType(fx.program) == elf.ET_EXEC
    core = copy(fx.norpath, lambda d: d.__setitem__(slice(16, 18), (4).to_bytes(2, "little")))
    assert elf.getType(core) == elf.ET_CORE
    odd = copy(fx.norpath, lambda d: d.__setitem__(slice(16, 18), (0xfe01).to_bytes(2, "little")))
    assert elf.getType(odd) == 0xfe01


@pytest.mark.parametrize("name", ["text", "outer", "empty"])
def test_get_type_without_header(fx, name):
    with pytest.raises(elf.error) as caught:
        elf.getType(getattr(fx, name))
    assert str(caught.value) == "failed to get ELF header"


def test_stripped(fx):
    assert elf.stripped(fx.debug) is False
    assert elf.stripped(fx.debug_stripped) is False  # only the debugging sections went
    assert elf.stripped(fx.all_stripped) is True
    # Files in which libelf finds no sections count as stripped.
    for name in ("text", "outer", "empty"):
        assert elf.stripped(getattr(fx, name)) is True


def test_has_debug(fx, copy):
    assert elf.hasDebug(fx.debug) is True
    assert elf.hasDebug(fx.debug_stripped) is False
    assert elf.hasDebug(fx.all_stripped) is False
    assert elf.hasDebug(fx.norpath) is False

    def debug_as_nobits(data):
        for s in elfpatch.sections(data):
            if s["title"].startswith(".debug"):
                elfpatch.set_section(data, s["title"], type=8)
    assert elf.hasDebug(copy(fx.debug, debug_as_nobits)) is False

    # Only the first six bytes count: ".debugfoo" and ".debug" match too.
    def renamed(new):
        def patch(data):
            elfpatch.set_section(data, ".comment", type=1)
            offset = elfpatch.section(data, ".comment")["name"]
            names = elfpatch.sections(data)[elfpatch.header(data)["shstrndx"]]
            start = names["offset"] + offset
            data[start:start + len(".comment")] = new.encode().ljust(len(".comment"), b"\0")
        return patch
    assert elf.hasDebug(copy(fx.all_stripped, renamed(".debugfo"))) is True
    assert elf.hasDebug(copy(fx.all_stripped, renamed(".debug"))) is True
    assert elf.hasDebug(copy(fx.all_stripped, renamed(".debu"))) is False


def test_has_debug_without_header(fx):
    with pytest.raises(elf.error) as caught:
        elf.hasDebug(fx.text)
    assert str(caught.value) == "failed to get ELF header"


@pytest.mark.parametrize("name, expected", [
    ("runpath", "/opt/runpath"),
    ("rpath", "/opt/rpath"),
    ("both_equal", "/opt/same"),
    ("norpath", None),
    ("obj64", None),
    ("text", None),   # no sections, and no header is asked for
    ("outer", None),
])
def test_get_rpath(fx, name, expected):
    assert elf.getRPATH(getattr(fx, name)) == expected


def test_get_rpath_fixtures_have_the_tags(fx):
    tags = lambda path: [e[1] for e in elfpatch.dynamic(elfpatch.read(path)) if e[1] in (15, 29)]
    assert sorted(tags(fx.both_equal)) == [15, 29]
    assert sorted(tags(fx.both_different)) == [15, 29]


def test_get_rpath_conflict(fx):
    with pytest.raises(elf.error) as caught:
        elf.getRPATH(fx.both_different)
    assert str(caught.value) == "RPATH/RUNPATH entries conflict"


def test_get_rpath_ignores_other_dynamic_sections(fx, copy):
    def rename(data):
        elfpatch.set_section(data, ".dynamic", name=elfpatch.name_offset(data, ".dynsym"))
    assert elf.getRPATH(copy(fx.runpath, rename)) is None


def test_get_dyn_sym(fx):
    names = elf.getDynSym(fx.dynsym)
    assert "global_function" in names and "local_function" in names
    assert "weak_function" not in names      # weak
    assert "data_object" not in names        # not a function
    assert "undefined_function" not in names  # value 0
    assert len(names) == len(set(names))


def test_get_dyn_sym_bindings(fx):
    names = set(elf.getDynSym(fx.dynsym_bindings))
    assert "local_function" in names       # local functions of the table stay
    assert "unique_function" in names      # any binding but weak and 3
    assert "binding3_function" not in names
    assert "global_function" in names


def test_get_dyn_sym_without_table(fx):
    assert elf.getDynSym(fx.obj64) == []
    with pytest.raises(elf.error) as caught:
        elf.getDynSym(fx.text)
    assert str(caught.value) == "failed to get ELF header"


def test_get_dyn_sym_section_name(fx, copy):
    longer = copy(fx.dynsym, lambda d: elfpatch.set_section(d, ".dynsym", name=elfpatch.name_offset(d, ".dynsymextra")))
    assert elf.getDynSym(longer) == elf.getDynSym(fx.dynsym)
    other = copy(fx.dynsym, lambda d: elfpatch.set_section(d, ".dynsym", name=elfpatch.name_offset(d, ".dynstr")))
    with pytest.raises(elf.error) as caught:
        elf.getDynSym(other)
    assert str(caught.value) == "Mismatching section header"


def test_get_dyn_sym_empty_table_is_skipped(fx, copy):
    assert elf.getDynSym(copy(fx.dynsym, lambda d: elfpatch.set_section(d, ".dynsym", size=0))) == []
