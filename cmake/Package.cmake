# `make package`: a Debian package of the install (cmake/Install.cmake) made by CPack. Build it
# with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does), since the program looks for its data
# under the prefix it was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarantor)
set(CPACK_PACKAGE_VENDOR "The Quarantor developers")
set(CPACK_PACKAGE_CONTACT "Quarantor maintainers <maintainers@users.noreply.c-seed-e72f4aab.example>")
# The long description, in lines short enough for an 80-column terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Walk an outdoor level and shoot vaccine syringes from a crossbow at infected"
    "people who come in waves. Throw books that burst and hurl them away, pick up"
    "a laptop shield, a face mask, food and syringes that speed up or strengthen"
    "your crossbow, and survive as many waves as you can.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the runtime libraries from the program itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
