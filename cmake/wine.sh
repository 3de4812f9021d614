# The one place that decides which Wine runs a Windows build, in which
# prefix and on which display. Sourced by the set-up (./test, ./run,
# ./release, bench/run, docs/refresh-pictures), by cmake/wine-fixture, which
# makes the prefixes and their displays, and by cmake/wine-run, through
# which CTest runs every Windows program.
#
# Both builds name their Wine loader outright: Debian's `wine` wrapper takes
# the 32-bit loader whenever wine32 is installed. One wineserver serves both
# loaders, and it is 64-bit code, which runs on every machine we have.

kavul_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kavul_wineserver=/usr/lib/wine/wineserver64
kavul_wine_fonts=/usr/share/wine/fonts

# The Wine loader that runs the programs of build $1 (win32 or win64).
kavul_wine_loader() {
  case "$1" in
    win32) echo /usr/lib/wine/wine ;;
    win64) echo /usr/lib/wine/wine64 ;;
    *) echo "Unknown Windows build '$1': win32 or win64." >&2 && return 1 ;;
  esac
}

# Exports the environment Wine needs for build $1, in the prefix of screen
# $2 of cmake/screens.txt (the build's own prefix without it), and sets
# kavul_wine to the loader.
kavul_wine_env() {
  kavul_wine=$(kavul_wine_loader "$1") || return 1
  export WINELOADER="$kavul_wine" WINESERVER="$kavul_wineserver"
  export WINEPREFIX="$kavul_root/build/$1/wineprefix${2:+-$2}"
  export WINEARCH="$1" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
}

# The file beside the prefix in which cmake/wine-fixture keeps the number of
# the display it started for that prefix.
kavul_display_file() {
  echo "$WINEPREFIX.display"
}

# A path of the host as Wine's drive Z: names it.
kavul_windows_path() {
  local path=$1
  echo "Z:${path//\//\\}"
}
