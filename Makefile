# Entry points for people; CMake does the building.
#   make          packages, configure, build, stage under build/stage
#   make demo     the same, then run every deliverable once on this machine
#   make check    build, then every test through CTest (SANITIZE=1: ASan+UBSan tree)
#   make test     the same as make check
#   make bench    benchmarks
#   make install PREFIX=/dir [DESTDIR=/root]
#   make deb      Debian packages into build/deb/; make check-deb tests them
#   make clean

JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD := build/sanitize
CONFIGURE_FLAGS := -DVARDEL_SANITIZE=ON
else
BUILD := build
CONFIGURE_FLAGS :=
endif
STAGE := $(CURDIR)/$(BUILD)/stage
# The stage mirrors an install under /usr/local; make install configures its own prefix.
INSTALL_PREFIX := $(if $(PREFIX),$(abspath $(PREFIX)),/usr/local)
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build stage demo check test bench clean install install-prefix deb check-deb

all: stage

deps:
	@scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3 -DCMAKE_INSTALL_PREFIX=$(INSTALL_PREFIX) $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

stage: build
	rm -rf $(STAGE)
	cmake --install $(BUILD) --prefix $(STAGE) >/dev/null

demo: stage
	@scripts/demo $(STAGE) $(CURDIR)/$(BUILD)

check: stage
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: check

bench: stage
	@scripts/bench $(STAGE) $(CURDIR)/$(BUILD)

# Only where asked. PREFIX is checked before anything is built; test and install go to
# PREFIX/lib/vardel/bin, so they never shadow the system's own.
install: install-prefix
	@$(MAKE) build
	cmake --install $(BUILD)

install-prefix:
	@case "$(PREFIX)" in /*) ;; "") echo "make install needs PREFIX=<directory>, for example PREFIX=/usr/local" >&2; exit 1;; *) echo "make install: PREFIX must be an absolute directory, not $(PREFIX)" >&2; exit 1;; esac

deb: deps
	@scripts/deb $(CURDIR)/build/deb

check-deb: deb
	@/usr/bin/python3 packaging/check_deb.py $(CURDIR)/build/deb

clean:
	rm -rf build
