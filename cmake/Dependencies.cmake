# Every dependency is a Debian package (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
# Against libc++ the distribution's libfmt (built for libstdc++) cannot link: use fmt header-only.
add_library(megastomp_fmt INTERFACE)
if(MEGASTOMP_LIBCXX)
  target_link_libraries(megastomp_fmt INTERFACE fmt::fmt-header-only)
else()
  target_link_libraries(megastomp_fmt INTERFACE fmt::fmt)
endif()
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIRS})
endif()

add_library(megastomp_bullet INTERFACE)
target_include_directories(megastomp_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(megastomp_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(megastomp_openal INTERFACE)
target_include_directories(megastomp_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(megastomp_openal INTERFACE ${OPENAL_LIBRARY})

# stb ships its implementations inside libstb. Found through the search paths, so a cross build
# picks the target architecture's library.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(megastomp_stb INTERFACE)
target_include_directories(megastomp_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(megastomp_stb INTERFACE ${STB_LIBRARY})

# Dear ImGui: the static library plus the SDL2/OpenGL3 backends compiled from the package's sources.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
add_library(megastomp_imgui INTERFACE)
target_include_directories(megastomp_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(megastomp_imgui INTERFACE ${IMGUI_LIBRARY})
