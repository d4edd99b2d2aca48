# SPDX-License-Identifier: MIT
# Entry points for people; CMake does the building.
#   make          packages, configure, build, stage under build/stage
#   make demo     the same, then run every deliverable once on this machine
#   make check    build, then every test through CTest (SANITIZE=1: ASan+UBSan tree)
#   make test     the same as make check
#   make bench    benchmarks
#   make fuzz     every fuzz target for FUZZ_SECONDS (clang tree build/fuzz)
#   make install PREFIX=/dir [DESTDIR=/root]
#   make deb      Debian packages into build/deb/; make check-deb tests them
#   make lsb      test and install for 32-bit x86 and the LSB 3 interface, under build/lsb
#   make check-lsb  the same, then their tests (SANITIZE=1: ASan+UBSan tree)
#   make check-i386  make check and make check-lsb inside a 32-bit Debian root, under build/i386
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
LSB_BUILD := build/lsb$(if $(filter 1,$(SANITIZE)),/sanitize)
# The cache generators join where the platform's 32-bit GLib, Pango and GTK are (make check-i386).
LSB_PARTS := support;test;install

.PHONY: all deps configure build stage demo check test bench fuzz clean install install-prefix deb check-deb lsb check-lsb check-i386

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

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz

# Only where asked. PREFIX is checked before anything is built; test and install go to
# PREFIX/lib/vardel/bin, so they never shadow the system's own.
install: install-prefix
	@$(MAKE) build
	cmake --install $(BUILD)

install-prefix:
	@case "$(PREFIX)" in /*) ;; "") echo "make install needs PREFIX=<directory>, for example PREFIX=/usr/local" >&2; exit 1;; *) echo "make install: PREFIX must be an absolute directory, not $(PREFIX)" >&2; exit 1;; esac

deb: deps
	@JOBS=$(JOBS) scripts/deb $(CURDIR)/build/deb

check-deb: deb
	@JOBS=$(JOBS) packaging/check-deb $(CURDIR)/build/deb

lsb:
	@scripts/deps --lsb
	cmake -S . -B $(LSB_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3 -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/lsb-i386.cmake "-DVARDEL_PARTS=$(LSB_PARTS)" -DVARDEL_INSTALL_TOOLDIR=bin $(CONFIGURE_FLAGS)
	cmake --build $(LSB_BUILD) -j $(JOBS)
	cmake --install $(LSB_BUILD) --prefix $(CURDIR)/$(LSB_BUILD)/stage >/dev/null

check-lsb: lsb
	cd $(LSB_BUILD) && ctest --output-on-failure -j $(JOBS)

# The root holds what scripts/deps installs here, as i386 packages, and never Debian's own
# MySQL extension. It shares this machine's network: the application tests fetch packages.
# Both suites run whatever the first one gives; either failing fails the whole.
check-i386:
	@scripts/deps --i386
	scripts/debian-root run --arch i386 --name i386 --share-network \
	    --packages "$$(scripts/deps --list --lsb)" --never "php8.2-mysql php-mysql" \
	    --env CI=$(CI) -- \
	    sh -c 'cd "$$1" || exit 1; status=0; \
	        make check BUILD=build/i386 JOBS=$(JOBS) || status=1; \
	        make check-lsb LSB_BUILD=build/i386/lsb "LSB_PARTS=support;test;install;modcache" JOBS=$(JOBS) || status=1; \
	        exit $$status' sh $(CURDIR)

clean:
	rm -rf build
