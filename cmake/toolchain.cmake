# Language, warnings, sanitizers, compiler cache and linker: the same for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

# Designated initialisers may leave out fields. GCC 12 reports overlaps inside std::string that do not exist. Clang,
# which builds only the fuzz targets, warns of what GCC's own library does, so there a warning stays a warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
else()
  add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
endif()

# Servers and scripts rely on exact single-precision results, which fused multiply-add would change.
add_compile_options(-ffp-contract=off)

set(KELT_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(KELT_SANITIZE)
  add_compile_options(-fsanitize=${KELT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KELT_SANITIZE})
  add_library(kelt_sanitizer_defaults OBJECT "${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp")
  target_compile_options(kelt_sanitizer_defaults PRIVATE -fno-sanitize=all)
  link_libraries(kelt_sanitizer_defaults)
endif()

# Fuzz targets need clang: every library gets libFuzzer's coverage hooks, and tests/fuzz links its driver.
option(KELT_FUZZ "Build the fuzz targets instead of the tests" OFF)
if(KELT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Paths are hashed relative to the checkout, so that several checkouts share one cache.
find_program(KELT_CCACHE ccache)
if(KELT_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
                                  ${KELT_CCACHE})
endif()

find_program(KELT_MOLD mold)
if(KELT_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
