# Where an installation puts the game. GNUInstallDirs gives the plain layout (bin/, share/lonevector);
# LV_GAMES_LAYOUT gives Debian's layout for games (games/, share/games/lonevector). The game finds its
# data folder relative to its own executable, so the prefix may move after installing.
include(GNUInstallDirs)
option(LV_GAMES_LAYOUT "Install the programs in games/ and the content in share/games/lonevector" OFF)
if(LV_GAMES_LAYOUT)
  set(LV_INSTALL_BINDIR games)
  set(LV_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/lonevector)
else()
  set(LV_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(LV_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/lonevector)
endif()
foreach(dir BINDIR DATADIR)
  cmake_path(ABSOLUTE_PATH LV_INSTALL_${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    NORMALIZE OUTPUT_VARIABLE LV_INSTALL_FULL_${dir})
endforeach()
file(RELATIVE_PATH LV_DATA_FROM_BIN ${LV_INSTALL_FULL_BINDIR} ${LV_INSTALL_FULL_DATADIR})
