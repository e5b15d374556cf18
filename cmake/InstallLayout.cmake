# Where an installed game lives under the prefix, as Debian lays out games: the program in
# <prefix>/games, its data in <prefix>/share/quarantor. The data folder's absolute path is
# compiled into the program (src/app/build_info.hpp.in), and its path relative to the
# program's folder too, so that an install moved with `cmake --install --prefix` still plays.
include(GNUInstallDirs)
set(QUARANTOR_INSTALL_BINDIR games)
set(QUARANTOR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quarantor)
set(QUARANTOR_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quarantor)
set(QUARANTOR_INSTALLED_DATA_DIRECTORY ${CMAKE_INSTALL_FULL_DATADIR}/quarantor)
file(RELATIVE_PATH QUARANTOR_DATA_DIRECTORY_FROM_PROGRAM
     ${CMAKE_INSTALL_PREFIX}/${QUARANTOR_INSTALL_BINDIR} ${QUARANTOR_INSTALLED_DATA_DIRECTORY})
