# `cmake --install <build> --prefix <folder>` lays out a relocatable game:
#   <prefix>/bin/megastomp
#   <prefix>/lib/megastomp/libmegastomp_video.so   (the recorder's encoder, loaded when recording)
#   <prefix>/share/megastomp/assets/...   (the authored data and the font)
#   <prefix>/share/doc/megastomp/         (licence and third-party notices)
# The game finds ../share/megastomp/assets from its own folder at run time, so the prefix can be
# moved anywhere.
include(GNUInstallDirs)
if(TARGET megastomp)
  install(TARGETS megastomp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET megastomp_video)
  install(TARGETS megastomp_video LIBRARY DESTINATION lib/megastomp)
endif()
install(DIRECTORY ${MEGASTOMP_BUNDLE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/megastomp/assets)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
