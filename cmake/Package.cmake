# Installation and the Debian package: the game, its built content and fonts' packages, a
# desktop entry and an icon. The installed program finds its content in ../share/solitaire.
include(GNUInstallDirs)
install(TARGETS solitaire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/solitaire/content
        PATTERN "ContactSheets" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/solitaire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/solitaire.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solitaire)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike with pictures to collect, a gift lottery and daily challenges")
set(CPACK_PACKAGE_CONTACT "The Solitaire team <team@solitaire.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are read from the system at run time, so they are not found by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-manrope, fonts-roboto-slab, fonts-noto-cjk, libgl1-mesa-dri")
include(CPack)
