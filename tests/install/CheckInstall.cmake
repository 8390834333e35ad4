# Installs the build into a fresh folder and checks that everything a desktop needs lands where
# it looks for it. Run by ctest:
# cmake -DBUILD_DIR=... -DPREFIX=... -DLIBDIR=... -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/tolvan
  ${LIBDIR}/tolvan/tolvan-sound.so
  share/tolvan/xiangicq.html
  share/applications/tolvan.desktop
  share/metainfo/example.tolvan.Tolvan.metainfo.xml
  share/man/man6/tolvan.6.gz
  share/icons/hicolor/scalable/apps/tolvan.svg)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tolvan.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The menu entry starts the program by the name it is installed under, with the record
# opened from the desktop, and shows its icon.
file(STRINGS "${PREFIX}/share/applications/tolvan.desktop" exec REGEX "^Exec=")
file(STRINGS "${PREFIX}/share/applications/tolvan.desktop" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=tolvan %f" OR NOT icon STREQUAL "Icon=tolvan")
  message(FATAL_ERROR "desktop entry: ${exec} ${icon}")
endif()

execute_process(COMMAND "${PREFIX}/bin/tolvan" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^Tolvan [0-9.]+\n$")
  message(FATAL_ERROR "installed program: ${result} '${version}'")
endif()
file(REMOVE_RECURSE "${PREFIX}")
