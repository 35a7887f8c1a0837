# How a folder becomes a target. Sources are found by folder, so adding a file needs no edit here.

# Sets `out` to the .cpp files in and below the given folders.
function(kelt_sources out)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Adds each subfolder of `parent` that has a CMakeLists.txt.
function(kelt_add_subdirectories parent)
  file(GLOB lists CONFIGURE_DEPENDS "${parent}/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory("${folder}")
  endforeach()
endfunction()

# Links `target` privately against libraries that pkg-config knows.
function(kelt_link_packages target)
  foreach(package IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "${package}" id)
    pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    target_link_libraries(${target} PRIVATE PkgConfig::${id})
  endforeach()
endfunction()

# kelt_platform_library(<name> [USES <platform library>...] [PACKAGES <pkg-config name>...])
# Makes the current folder the library kelt_<name>, which is also a member of kelt_platform.
function(kelt_platform_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PACKAGES")
  kelt_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(kelt_${name} STATIC ${sources})
  target_include_directories(kelt_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  list(TRANSFORM arg_USES PREPEND kelt_)
  target_link_libraries(kelt_${name} PUBLIC ${arg_USES})
  kelt_link_packages(kelt_${name} ${arg_PACKAGES})
  target_link_libraries(kelt_platform INTERFACE kelt_${name})
endfunction()

# kelt_test(<name> [USES <target>...] [PACKAGES <pkg-config name>...])
# Makes the *_test.cpp files in and below the current folder the program tests/<name>_test. CTest runs each test in a
# process of its own, under the name <name>.<Suite>.<Test>.
function(kelt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PACKAGES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "*_test.cpp")
  add_executable(${name}_test ${sources})
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
  target_link_libraries(${name}_test PRIVATE ${arg_USES} kelt_test_support kelt_test_main GTest::gmock)
  kelt_link_packages(${name}_test ${arg_PACKAGES})
  gtest_discover_tests(${name}_test TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES TIMEOUT 180)
endfunction()
