# KIPPAMOO_SANITIZE=ON builds everything with AddressSanitizer (with its leak
# checker) and UndefinedBehaviorSanitizer, and runs the tests with options
# that stop them at the first report. Undefined behaviour stops the program
# rather than printing a line and going on, so that no test can pass over it.
option(KIPPAMOO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KIPPAMOO_SANITIZE)
    set(_kippamoo_sanitize_flags
        -fsanitize=address,undefined
        -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${_kippamoo_sanitize_flags})
    add_link_options(${_kippamoo_sanitize_flags})

    # Leaks inside the system's libraries, which are theirs and not ours.
    set(KIPPAMOO_LEAK_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers/lsan.supp")
    cmake_path(NORMAL_PATH KIPPAMOO_LEAK_SUPPRESSIONS)
    set(_kippamoo_asan_options
        "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
    set(_kippamoo_ubsan_options "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
    set(KIPPAMOO_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=${_kippamoo_asan_options}" ${_kippamoo_ubsan_options}
        "LSAN_OPTIONS=print_suppressions=0:suppressions=${KIPPAMOO_LEAK_SUPPRESSIONS}")

    # The tests run with a screen reader's bus suppress one leak of Qt's more,
    # by a frame that only the slow unwinder reaches (Qt has no frame
    # pointers); LeakSanitizer reads one file, so both lists go in one.
    set(_kippamoo_bus_suppressions "${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers/lsan-accessibility-bus.supp")
    cmake_path(NORMAL_PATH _kippamoo_bus_suppressions)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${KIPPAMOO_LEAK_SUPPRESSIONS}" "${_kippamoo_bus_suppressions}")
    file(READ "${KIPPAMOO_LEAK_SUPPRESSIONS}" _kippamoo_common)
    file(READ "${_kippamoo_bus_suppressions}" _kippamoo_on_the_bus)
    file(WRITE "${CMAKE_BINARY_DIR}/lsan-accessibility-bus.supp" "${_kippamoo_common}${_kippamoo_on_the_bus}")
    set(KIPPAMOO_SANITIZER_ENVIRONMENT_ON_THE_BUS
        "ASAN_OPTIONS=${_kippamoo_asan_options}:fast_unwind_on_malloc=0" ${_kippamoo_ubsan_options}
        "LSAN_OPTIONS=print_suppressions=0:suppressions=${CMAKE_BINARY_DIR}/lsan-accessibility-bus.supp")
endif()

# Gives tests the sanitizers' options in a sanitizer build; nothing otherwise.
# Every test added in this directory or below must pass through here.
#   kippamoo_sanitizer_environment([ACCESSIBILITY_BUS] TEST...)
# ACCESSIBILITY_BUS: the tests run the program with a screen reader's bus.
function(kippamoo_sanitizer_environment)
    cmake_parse_arguments(ARG "ACCESSIBILITY_BUS" "" "" ${ARGN})
    if(KIPPAMOO_SANITIZE)
        set(environment ${KIPPAMOO_SANITIZER_ENVIRONMENT})
        if(ARG_ACCESSIBILITY_BUS)
            set(environment ${KIPPAMOO_SANITIZER_ENVIRONMENT_ON_THE_BUS})
        endif()
        set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT ${environment})
    endif()
endfunction()

# The tests that scripts/test.sh runs a second time in a sanitizer build:
# those that drive most of our own code. Each carries the label `sanitize`,
# and the target `sanitize_tests` builds their programs and nothing else.
#   kippamoo_sanitize_test(TEST [PROGRAM target])   PROGRAM defaults to TEST
add_custom_target(sanitize_tests)
function(kippamoo_sanitize_test test)
    cmake_parse_arguments(ARG "" "PROGRAM" "" ${ARGN})
    if(NOT ARG_PROGRAM)
        set(ARG_PROGRAM "${test}")
    endif()
    set_property(TEST "${test}" APPEND PROPERTY LABELS sanitize)
    kippamoo_sanitizer_environment("${test}")
    add_dependencies(sanitize_tests "${ARG_PROGRAM}")
endfunction()
