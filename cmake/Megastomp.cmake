# Shared compile settings and the helpers every folder uses.
add_library(megastomp_options INTERFACE)
target_compile_options(megastomp_options INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# No fused multiply-add behind the code's back: an attempt must play the same whether or not the
# target has FMA (aarch64 always does; clang contracts by default).
target_compile_options(megastomp_options INTERFACE -ffp-contract=off)
if(MEGASTOMP_WERROR)
  target_compile_options(megastomp_options INTERFACE -Werror)
endif()
target_include_directories(megastomp_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(megastomp_options INTERFACE MEGASTOMP_VERSION="${PROJECT_VERSION}")
if(MEGASTOMP_DEVELOPMENT)
  target_compile_definitions(megastomp_options INTERFACE MEGASTOMP_DEVELOPMENT=1)
endif()
if(MEGASTOMP_FUZZ)
  target_compile_options(megastomp_options INTERFACE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  target_link_options(megastomp_options INTERFACE -fsanitize=address)
endif()
if(MEGASTOMP_SANITIZE)
  target_compile_options(megastomp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(megastomp_options INTERFACE -fsanitize=address,undefined)
endif()

# The checkout's path reaches only the files that name MEGASTOMP_SOURCE_DIR, so every other object
# compiles to the same bytes in any clone and the compiler cache hits across folders.
function(megastomp_source_dir_define)
  foreach(source ${ARGN})
    file(STRINGS ${source} uses REGEX "MEGASTOMP_SOURCE_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS MEGASTOMP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      # A unity batch would drop the define (and carry the path into its other sources).
      set_property(SOURCE ${source} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Game, content and app code reach the engine through platform headers only. Backends link PRIVATE
# to the platform library that wraps them, so their include paths stop there, and the fence folder
# comes first on the include path of the layers above: its stand-ins for the backends' headers (the
# ones reachable from /usr/include without any flag) stop the compile with a message.
set(MEGASTOMP_BACKEND_FENCE ${PROJECT_SOURCE_DIR}/cmake/fence)
function(megastomp_fence target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} BEFORE INTERFACE ${MEGASTOMP_BACKEND_FENCE})
  else()
    target_include_directories(${target} BEFORE PRIVATE ${MEGASTOMP_BACKEND_FENCE})
  endif()
endfunction()

# megastomp_library(<name> [DEPS <targets>...] [BACKENDS <targets>...]): a static library of every
# .cpp in the calling folder. BACKENDS (Bullet, GL, AL, SDL, SQLite, ImGui) link PRIVATE; game_*
# libraries are fenced off them.
function(megastomp_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;BACKENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that has only headers so far.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE megastomp_options ${ARG_DEPS})
  else()
    megastomp_source_dir_define(${sources})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC megastomp_options ${ARG_DEPS})
    if(ARG_BACKENDS)
      target_link_libraries(${name} PRIVATE ${ARG_BACKENDS})
    endif()
  endif()
  if(name MATCHES "^game_")
    megastomp_fence(${name})
  endif()
endfunction()

# megastomp_test(<name> [DEPS <targets>...] [PROPERTIES <key> <value>...]): one GoogleTest executable
# of every .cpp in the calling folder; PROPERTIES are set on every test it holds (RUN_SERIAL TRUE).
function(megastomp_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  megastomp_source_dir_define(${sources})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE megastomp_options megastomp_testing ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ${ARG_PROPERTIES} ENVIRONMENT "MEGASTOMP_HEADLESS=1;SDL_AUDIODRIVER=dummy")
endfunction()

# The asset bundle: <build>/assets, remade on every build from the checkout's assets/ plus the
# font from Debian's fonts-wqy-microhei. The game finds its assets at run time beside its
# executable, so every folder of the build that holds programs gets an `assets` link to it.
find_file(MEGASTOMP_FONT_FILE wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH REQUIRED)
set(MEGASTOMP_BUNDLE ${PROJECT_BINARY_DIR}/assets)
function(megastomp_bundle_target)
  file(MAKE_DIRECTORY ${MEGASTOMP_BUNDLE}/fonts)
  add_custom_target(megastomp_bundle ALL
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}/assets -D BUNDLE=${MEGASTOMP_BUNDLE}
            -D FONT=${MEGASTOMP_FONT_FILE} -P ${PROJECT_SOURCE_DIR}/cmake/BundleAssets.cmake
    COMMENT "Asset bundle" VERBATIM)
endfunction()

# Links <dir>/assets to the bundle in every folder (from `dir` down) that builds an executable.
function(megastomp_bundle_beside_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(has_program OFF)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(has_program ON)
      add_dependencies(${t} megastomp_bundle)
    endif()
  endforeach()
  get_property(binary DIRECTORY ${dir} PROPERTY BINARY_DIR)
  if(has_program AND NOT EXISTS ${binary}/assets)
    file(CREATE_LINK ${MEGASTOMP_BUNDLE} ${binary}/assets SYMBOLIC)
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    megastomp_bundle_beside_programs(${sub})
  endforeach()
endfunction()
