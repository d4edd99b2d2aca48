# Entry points for people; CMake does the building.
#   make          packages, configure, build, stage under build/stage
#   make demo     the same, then run every deliverable once on this machine
#   make check    build, then every test through CTest (SANITIZE=1: ASan+UBSan tree)
#   make bench    benchmarks
#   make lsb      test and install for 32-bit x86 and the LSB 3 interface, under build/lsb
#   make check-lsb  the same, then their tests (SANITIZE=1: ASan+UBSan tree)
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
LSB_BUILD := build/lsb$(if $(filter 1,$(SANITIZE)),/sanitize)

.PHONY: all deps configure build stage demo check bench clean install

all: stage

deps:
	@scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3 $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

stage: build
	cmake --install $(BUILD) --prefix $(STAGE) >/dev/null

demo: stage
	@scripts/demo $(STAGE) $(CURDIR)/$(BUILD)

check: stage
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE bench

bench: stage
	@scripts/bench $(STAGE) $(CURDIR)/$(BUILD)

.PHONY: lsb check-lsb

lsb:
	@scripts/deps --lsb
	cmake -S . -B $(LSB_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3 -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/lsb-i386.cmake "-DVARDEL_PARTS=support;test;install" $(CONFIGURE_FLAGS)
	cmake --build $(LSB_BUILD) -j $(JOBS)
	cmake --install $(LSB_BUILD) --prefix $(CURDIR)/$(LSB_BUILD)/stage >/dev/null

check-lsb: lsb
	cd $(LSB_BUILD) && ctest --output-on-failure -j $(JOBS) -LE bench

# Only where asked: our test and install would shadow the system's on PATH.
install: build
	@[ -n "$(PREFIX)" ] || { echo "make install needs PREFIX=<directory>, one that is not on PATH" >&2; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
