# cmake -P: makes the build's asset bundle, the same layout an installed copy has: the authored
# data from the checkout, the font copied from the system's font package, and the index of it all.
#   -D SOURCE=<checkout>/assets -D BUNDLE=<build>/assets -D FONT=<font file>
include(${CMAKE_CURRENT_LIST_DIR}/AssetIndex.cmake)
file(GLOB_RECURSE wanted RELATIVE ${SOURCE} ${SOURCE}/*)
file(GLOB_RECURSE present RELATIVE ${BUNDLE} ${BUNDLE}/*)
# The bundle's index is its own (written last); one written by hand into the checkout is not copied.
list(REMOVE_ITEM wanted index.txt)
list(REMOVE_ITEM present index.txt)
# A file deleted from the checkout leaves the bundle too.
foreach(f ${present})
  if(NOT f STREQUAL "fonts/wqy-microhei.ttc" AND NOT EXISTS ${SOURCE}/${f})
    file(REMOVE ${BUNDLE}/${f})
  endif()
endforeach()
foreach(f ${wanted})
  get_filename_component(parent ${BUNDLE}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(COPY_FILE ${SOURCE}/${f} ${BUNDLE}/${f} ONLY_IF_DIFFERENT)
endforeach()
file(MAKE_DIRECTORY ${BUNDLE}/fonts)
file(COPY_FILE ${FONT} ${BUNDLE}/fonts/wqy-microhei.ttc ONLY_IF_DIFFERENT)
megastomp_write_asset_index(${BUNDLE})
