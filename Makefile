# Entry points for people; CMake does the building.
#   make          packages, configure, build, stage under build/stage
#   make demo     the same, then run every deliverable once on this machine
#   make check    build, then every test through CTest (SANITIZE=1: ASan+UBSan tree)
#   make bench    benchmarks
#   make fuzz     every fuzz target for FUZZ_SECONDS (clang tree build/fuzz)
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

.PHONY: all deps configure build stage demo check bench fuzz clean install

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

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz:
	@scripts/deps --fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz

# Only where asked: our test and install would shadow the system's on PATH.
install: build
	@[ -n "$(PREFIX)" ] || { echo "make install needs PREFIX=<directory>, one that is not on PATH" >&2; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
