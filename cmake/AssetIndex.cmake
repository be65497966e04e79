# The asset index: every file of an asset folder, one path a line relative to it, sorted, in
# <folder>/index.txt. The game lists folders from it (a phone's app package cannot be walked);
# `megastomp --check-assets` reports a file the index leaves out and an indexed file that is gone.
# The build writes it into its asset bundle on every build (cmake/BundleAssets.cmake), and
# `cmake --install` installs it with the assets. For a folder made by hand:
#   cmake -D FOLDER=<asset folder> -P cmake/AssetIndex.cmake
function(megastomp_write_asset_index folder)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(REMOVE_ITEM files index.txt)
  list(SORT files)
  set(text "# Every file of this asset folder, one path a line relative to it. The build writes this list\n")
  string(APPEND text "# (cmake/AssetIndex.cmake); the game lists folders from it.\n")
  foreach(f ${files})
    string(APPEND text "${f}\n")
  endforeach()
  set(old "")
  if(EXISTS ${folder}/index.txt)
    file(READ ${folder}/index.txt old)
  endif()
  # Rewritten only when it changes, so an unchanged bundle keeps its timestamps.
  if(NOT old STREQUAL text)
    file(WRITE ${folder}/index.txt "${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT FOLDER)
    message(FATAL_ERROR "usage: cmake -D FOLDER=<asset folder> -P cmake/AssetIndex.cmake")
  endif()
  megastomp_write_asset_index(${FOLDER})
endif()
