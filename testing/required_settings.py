# SPDX-License-Identifier: MIT
"""What every pytest suite of the tree does first: stop with the names of the
settings it lacks. CTest sets them; a suite run by hand would otherwise fail
in every test, or skip them all, for one missing variable."""

import os

import pytest


def stop_unless_set(suite, variables, how, other_missing=()):
    """Raises a usage error naming the unset variables (and other_missing, lines
    about what else is absent); `how` says how to run the suite with them."""
    missing = [name for name in variables if not os.environ.get(name)] + list(other_missing)
    if missing:
        raise pytest.UsageError(f"{suite} need {', '.join(missing)}: run them through CTest ({how})")
