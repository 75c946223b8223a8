# The two commands of the README, and a few more. CMake does the building; this file only strings
# the steps together.
BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
WERROR    := $(if $(CI),ON,OFF)

CMAKE_CONFIG = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWELL_WERROR=$(WERROR)

.PHONY: setup configure build run test bench package clean

setup:
	scripts/install-deps

configure: setup
	$(CMAKE_CONFIG)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/Tintwell

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600

bench: setup
	$(CMAKE_CONFIG) -DTINTWELL_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --build $(BUILD_DIR) --target run-benchmarks

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
