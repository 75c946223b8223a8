# The monkey run: random pointer and keyboard input on the built program under a private X server,
# from a fixed seed. A short run is a test (label e2e); with TINTWELL_BENCHMARKS a long run is the
# target monkey-long. Meant to be included once, from the end-to-end tests' folder or any other.
include_guard(GLOBAL)

# -B: the run writes no bytecode beside the scripts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TINTWELL_MONKEY_COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/monkey.py
    --binary $<TARGET_FILE:Tintwell>
    --desktop-entry ${TINTWELL_DESKTOP_ENTRY}
    --support-dir ${PROJECT_SOURCE_DIR}/tests/support)

if(BUILD_TESTING)
    add_test(NAME e2e_monkey
        COMMAND ${TINTWELL_CONTAINED} ${TINTWELL_MONKEY_COMMAND} --seed 20260101 --seconds 30 --deadline 150
            --output-dir ${PROJECT_BINARY_DIR}/monkey)
    # The run stops itself and everything it started well before this timeout.
    set_tests_properties(e2e_monkey PROPERTIES LABELS "e2e;monkey" TIMEOUT 180)
endif()

if(TINTWELL_BENCHMARKS)
    add_custom_target(monkey-long
        COMMAND ${TINTWELL_MONKEY_COMMAND} --seed 20260102 --seconds 900 --deadline 1100
            --output-dir ${PROJECT_BINARY_DIR}/monkey-long
        USES_TERMINAL
        COMMENT "Fifteen minutes of random input on the program")
    add_dependencies(monkey-long Tintwell)
endif()
