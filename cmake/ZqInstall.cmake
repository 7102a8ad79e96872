# Installing: `cmake --install build --prefix P`.
#
# The program keeps its read-only files (the language, sound and theme
# modules, the help page) in the folder it runs from, so the program, its
# modules and the setup tools go together into P/lib/zanquil, and P/bin holds
# links to the programs a user starts. The program finds that folder through
# its own path, links resolved, so it runs the same from the build tree and
# from an install. The desktop entry, the icons and the saved-game file type
# go where the desktop looks for them.
include(GNUInstallDirs)
set(ZQ_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/zanquil)

install(TARGETS zanquil zqppc zquninstall RUNTIME DESTINATION ${ZQ_INSTALL_APPDIR})
install(TARGETS uninstzq LIBRARY DESTINATION ${ZQ_INSTALL_APPDIR})
install(FILES ${ZQ_BIN_DIR}/zqlangceENG.dll ${ZQ_BIN_DIR}/ZQWAVE.DLL ${ZQ_BIN_DIR}/ZQPLUG01.DLL
        DESTINATION ${ZQ_INSTALL_APPDIR})
install(DIRECTORY ${ZQ_BIN_DIR}/Help DESTINATION ${ZQ_INSTALL_APPDIR})

foreach(_program zanquil zqppc zquninstall)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${ZQ_INSTALL_APPDIR}/${_program}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_program}\" SYMBOLIC)")
endforeach()

set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${_desktop}/zanquil.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/zanquil-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zanquil.xml)
install(FILES ${_desktop}/zanquil-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME zanquil.png)
install(FILES ${_desktop}/zanquil-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME zanquil.png)
install(FILES ${_desktop}/saved-game-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/mimetypes
        RENAME application-x-zanquil-game.png)
install(FILES ${_desktop}/saved-game-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/mimetypes
        RENAME application-x-zanquil-game.png)
