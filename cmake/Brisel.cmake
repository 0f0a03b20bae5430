# Precompiled headers (BRISEL_PCH): the standard library's headers, and for
# the test programs the test framework's, parsed once for the whole tree
# instead of once per batch. One header is built for the libraries and one
# for the test programs (position-independent code and executables' code
# cannot share one); every other target reuses them.
set(BRISEL_PCH_STD)
foreach(_h algorithm array cstddef cstdint cstdio cstdlib cstring functional map memory string utility vector)
    list(APPEND BRISEL_PCH_STD "$<$<COMPILE_LANGUAGE:CXX>:<${_h}$<ANGLE-R>>")
endforeach()
if(BRISEL_PCH)
    set(_pch_dir ${PROJECT_BINARY_DIR}/pch)
    file(WRITE ${_pch_dir}/empty.cpp "")
    file(WRITE ${_pch_dir}/main.cpp "int main() { return 0; }\n")
    # With clang the header's own build leaves out its timestamp, so that
    # ccache can reuse what was compiled with it (with the sloppiness set in
    # the top CMakeLists); gcc writes none.
    set(BRISEL_PCH_OPTIONS)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(BRISEL_PCH_OPTIONS "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    add_library(brisel_pch_lib OBJECT ${_pch_dir}/empty.cpp)
    target_compile_options(brisel_pch_lib PRIVATE ${BRISEL_PCH_OPTIONS})
    target_precompile_headers(brisel_pch_lib PRIVATE ${BRISEL_PCH_STD})
endif()

# The test programs' own code never runs under the fuzzer, so in a tree that
# also builds the fuzz targets it leaves out the fuzzer's coverage hooks: a
# test batch compiled a seventh faster without them. The code under test
# keeps them (the fuzz targets link the same libraries).
#
# In a Release tree the test programs' own code is compiled unoptimised: the
# Release tests are there to run the optimised libraries, and optimising the
# tests' long bodies of checks was two thirds of that tree's cold build
# (a test batch compiled four times faster at -O0). The libraries and the
# client keep -O2.
function(brisel_test_code_options target)
    if(BRISEL_FUZZ)
        target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O0>)
endfunction()

# Lets a library or test program parse the shared headers once: KIND is LIB
# or TEST.
function(brisel_use_pch target kind)
    if(NOT BRISEL_PCH)
        return()
    endif()
    if(kind STREQUAL "TEST")
        if(NOT TARGET brisel_pch_test)
            add_executable(brisel_pch_test ${PROJECT_BINARY_DIR}/pch/main.cpp)
            target_link_libraries(brisel_pch_test PRIVATE GTest::gtest GTest::gmock)
            target_compile_options(brisel_pch_test PRIVATE ${BRISEL_PCH_OPTIONS})
            brisel_test_code_options(brisel_pch_test)
            target_precompile_headers(brisel_pch_test PRIVATE ${BRISEL_PCH_STD}
                                      "$<$<COMPILE_LANGUAGE:CXX>:<gmock/gmock.h$<ANGLE-R>>"
                                      "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>")
        endif()
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM brisel_pch_test)
    else()
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM brisel_pch_lib)
    endif()
endfunction()

# One library per source folder. Sources are globbed so that adding a file
# never means editing a shared list. Game code folders are static libraries;
# a folder tree may set BRISEL_LIBRARY_KIND (platform/ sets SHARED). A
# sub-folder that carries its own CMakeLists.txt is a library of its own, so
# its sources stay out of the folder's library.
#
# UNITY compiles the library's files in batches of BRISEL_UNITY_BATCH (with
# BRISEL_UNITY): only for a folder whose file-scope names are all distinct.
# EXCLUDE names sub-folders whose files the caller builds otherwise.
function(brisel_library name dir)
    cmake_parse_arguments(ARG "UNITY" "" "DEPS;PUBLIC_LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    foreach(_excluded ${ARG_EXCLUDE})
        list(FILTER _srcs EXCLUDE REGEX "^${dir}/${_excluded}/")
    endforeach()
    file(GLOB_RECURSE _own_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(_list ${_own_lists})
        get_filename_component(_sub ${_list} DIRECTORY)
        string(LENGTH "${_sub}/" _sub_len)
        foreach(_src ${_srcs})
            string(SUBSTRING "${_src}" 0 ${_sub_len} _head)
            if(_head STREQUAL "${_sub}/")
                list(REMOVE_ITEM _srcs ${_src})
            endif()
        endforeach()
    endforeach()
    if(NOT BRISEL_LIBRARY_KIND)
        set(BRISEL_LIBRARY_KIND STATIC)
    endif()
    if(_srcs)
        add_library(${name} ${BRISEL_LIBRARY_KIND} ${_srcs})
        target_include_directories(${name} PUBLIC
            ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/tessary/include)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
        if(BRISEL_UNITY AND ARG_UNITY)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRISEL_UNITY_BATCH})
        endif()
        brisel_use_pch(${name} LIB)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE
            ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/tessary/include)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# One GoogleTest executable per subsystem, every .cpp of the folder.
function(brisel_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT _srcs)
        return()
    endif()
    add_executable(${name} ${_srcs})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    # Test files share most of their headers; compiling them in batches parses
    # those headers once per batch, which is most of a cold build's time.
    if(BRISEL_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRISEL_UNITY_BATCH})
    endif()
    brisel_test_code_options(${name})
    brisel_use_pch(${name} TEST)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "BRISEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
        DISCOVERY_TIMEOUT 60)
endfunction()
