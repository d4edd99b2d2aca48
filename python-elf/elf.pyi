# SPDX-License-Identifier: MIT
"""provides access to elf shared library dependencies"""

import os
from typing import Literal, Optional, Tuple, Union

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]

# ("abi", class, (os or None, machine)) or ("soname", name or None, () or (version,))
_Entry = Union[
    Tuple[Literal["abi"], str, Tuple[Optional[str], str]],
    Tuple[Literal["soname"], Optional[str], Union[Tuple[()], Tuple[str]]],
]

class error(Exception): ...

ET_NONE: int
ET_REL: int
ET_EXEC: int
ET_DYN: int
ET_CORE: int

def inspect(path: _Path, /) -> Optional[Tuple[list[_Entry], list[_Entry]]]:
    """inspect an ELF file for dependency information"""

def stripped(path: _Path, /) -> bool:
    """returns whether or not an ELF file has been stripped"""

def hasDebug(path: _Path, /) -> bool:
    """returns whether or not an ELF file has debugging info"""

def hasUnresolvedSymbols(path: _Path, /) -> Union[Literal[False], str]:
    """returns whether or not an ELF file has unresolved symbols"""

def getRPATH(path: _Path, /) -> Optional[str]:
    """returns the RPATH or RUNPATH set in an ELF file (if any)"""

def getDynSym(path: _Path, /) -> list[str]:
    """returns the list of dynamic symbols"""

def getType(path: _Path, /) -> int:
    """returns the ELF type of the file (elf.ET_EXEC, elf.ET_DYN, etc)"""
