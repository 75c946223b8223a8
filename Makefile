# The two commands of the README, and a few more. CMake does the building; this file only strings
# the steps together.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
ASAN_DIR  ?= build-asan
JOBS      ?= $(shell nproc)
WERROR    := $(if $(CI),ON,OFF)

CMAKE_CONFIG = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWELL_WERROR=$(WERROR)
PACKAGES_CHECKED = $(BUILD_DIR)/packages-checked.stamp
CONFIGURED       = $(BUILD_DIR)/configured.stamp

.PHONY: setup configure build run test suite bench package clean

setup:
	scripts/install-deps

configure: setup
	$(CMAKE_CONFIG)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# make run checks the packages again only when their list has changed and configures only a new
# build tree (the build itself configures again when a CMake file has changed); it builds the
# program alone.
$(PACKAGES_CHECKED): scripts/packages.txt
	scripts/install-deps
	mkdir -p $(@D) && touch $@

$(CONFIGURED): | $(PACKAGES_CHECKED)
	$(CMAKE_CONFIG)
	touch $@

run: $(PACKAGES_CHECKED) $(CONFIGURED)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Tintwell
	$(BUILD_DIR)/app/Tintwell

# The suite runs in the three ways below, watched by home-check: whatever it writes into the home it
# was given, instead of the tests' own folders, fails the run.
test:
	tests/support/home-check $(MAKE) --no-print-directory suite

suite: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600
	# The printing, packaging and end-to-end tests once more in a build of their own with unusual
	# maker's details, as an unprivileged user (nobody, when this runs as root) with a plain PATH.
	tests/support/run-as-plain-user $(JOBS) -DTINTWELL_WERROR=$(WERROR)
	# The whole suite once more, built with AddressSanitizer, LeakSanitizer and UBSan.
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWELL_WERROR=$(WERROR) -DTINTWELL_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --timeout 600

# Benchmarks build in a tree of their own, optimised, and never run as tests.
bench: setup
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTINTWELL_BENCHMARKS=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	cmake --build $(BENCH_DIR) --target run-benchmarks

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR)
