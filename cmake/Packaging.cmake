# `cpack -G DEB` in the build folder makes tolvan_<version>_<arch>.deb from what `cmake --install`
# installs. The libraries it needs come from dpkg-shlibdeps (Qt, and miniupnpc and libnatpmp for
# the router, libminiupnpc17 and libnatpmp1; libcrypto for the link's identity, libssl3, which
# also holds the libssl Qt's TLS plugin loads); what is loaded at run time without
# being linked (the font the windows ask for, Qt's own Chinese texts, the browser opener) is
# named here; Qt's X11 platform and JPEG plugins come with libqt6gui6. The computer opponent and
# the analysis run Debian's xiangqi engine as a child process: recommended, as the game goes on
# without it.
set(CPACK_PACKAGE_NAME tolvan)
set(CPACK_PACKAGE_VENDOR Brenmoor)
set(CPACK_PACKAGE_CONTACT "Tolvan <comments@tolvan.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvan)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolvan is Chinese chess (xiangqi) for two people on two computers joined by one TCP
connection on port 2003. The players chat, start games with an optional time limit per move
and an optional handicap, move, offer draws and surrender. Each copy checks its own player's
moves and keeps an event log and a chat log that can be saved. The program speaks Traditional
Chinese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, fairy-stockfish")

include(CPack)
