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
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "BRISEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
        DISCOVERY_TIMEOUT 60)
endfunction()
