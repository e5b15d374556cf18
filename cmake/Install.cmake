# What `cmake --install` puts where, laid out as Debian lays out games (cmake/InstallLayout.cmake):
# the program, its data, a desktop entry and icon for the menus, a man page, and the documents a
# package must carry (copyright, the font's licence, the changelog).
set(QUARANTOR_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/${QUARANTOR_INSTALL_BINDIR}/quarantor)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS quarantor RUNTIME DESTINATION ${QUARANTOR_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources DESTINATION ${QUARANTOR_INSTALL_DATADIR})

configure_file(${packaging}/quarantor.desktop.in ${generated}/quarantor.desktop @ONLY)
install(FILES ${generated}/quarantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/quarantor.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# AppStream metadata for software centres, named after its component id: the reverse of the
# project's domain, with the hyphens AppStream does not allow turned into underscores.
set(QUARANTOR_APPSTREAM_ID example.c_seed_e72f4aab.Quarantor)
set(QUARANTOR_HOMEPAGE https://c-seed-e72f4aab.example/quarantor)
configure_file(${packaging}/quarantor.metainfo.xml.in
               ${generated}/${QUARANTOR_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${QUARANTOR_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the changelog compressed without a time stamp, so that builds repeat exactly.
add_custom_command(
    OUTPUT ${generated}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/changelog ${generated}/changelog
    COMMAND gzip -9nf ${generated}/changelog
    DEPENDS ${packaging}/changelog)
add_custom_target(changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${packaging}/copyright ${PROJECT_SOURCE_DIR}/Resources/fonts/LICENSE-OFL.txt
              ${generated}/changelog.gz
        DESTINATION ${QUARANTOR_INSTALL_DOCDIR})

# The man page is the program's own --help, so the two never disagree. help2man comes with the
# packaging tools (scripts/install-deps.sh); a build without it simply has no man page.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    add_custom_command(
        OUTPUT ${generated}/quarantor.6.gz
        COMMAND ${HELP2MAN} --no-info --section=6 --output=${generated}/quarantor.6
                "--name=${PROJECT_DESCRIPTION}" $<TARGET_FILE:quarantor>
        COMMAND gzip -9nf ${generated}/quarantor.6
        DEPENDS quarantor
        COMMENT "Man page from quarantor --help")
    add_custom_target(manual_page ALL DEPENDS ${generated}/quarantor.6.gz)
    install(FILES ${generated}/quarantor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(STATUS "help2man not found: no man page")
endif()
