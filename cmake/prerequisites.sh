# Sourced by ./test, ./run and ./release: installs the Debian packages the
# build needs, and runs Wine (and, without a display, Xvfb) for the Windows
# tests.

# fonts-vlgothic: a Japanese face, as a system in code page 932 has, for the
# window tests there.
kavul_packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-win32 wine wine32:i386 fonts-wine xvfb clang libclang-rt-14-dev
  clang-format git locales fonts-vlgothic)

# How long the set-up waits for another package manager to let go of its
# locks, in seconds: a fresh machine often runs its upgrades at boot.
kavul_apt_lock_timeout=${KAVUL_APT_LOCK_TIMEOUT:-300}

# Whether apt-get's last run, logged in $1, failed on another's lock.
kavul_apt_locked() {
  tail -n 3 "$1" | grep -e "Could not get lock" -e "Unable to acquire the dpkg" >/dev/null
}

# apt-get with its output in the log $2, waiting for the locks of another
# package manager until the deadline $1 (in the shell's SECONDS). apt-get
# waits for the dpkg locks itself (DPkg::Lock::Timeout), but not for the
# package lists' lock of "update" nor the download folder's: for those it
# runs again every few seconds.
kavul_apt_get() {
  local deadline=$1 log=$2
  shift 2
  while true; do
    apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" \
      </dev/null >>"$log" 2>&1 && return 0
    kavul_apt_locked "$log" && [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 5
  done
}

kavul_install_missing() {
  local missing=() pkg
  for pkg in "${kavul_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local add_arch=""
  dpkg --print-foreign-architectures | grep -qx i386 || add_arch="dpkg --add-architecture i386 && "
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}. Install them as root with:" >&2
    echo "  ${add_arch}apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]} (waiting up to ${kavul_apt_lock_timeout} seconds for any other package manager)..."
  local log="${TMPDIR:-/tmp}/kavul-apt.log" deadline=$((SECONDS + kavul_apt_lock_timeout))
  : >"$log"
  { [ -z "$add_arch" ] || dpkg --add-architecture i386 >>"$log" 2>&1; } &&
    kavul_apt_get "$deadline" "$log" update &&
    DEBIAN_FRONTEND=noninteractive kavul_apt_get "$deadline" "$log" install -y \
      --no-install-recommends "${missing[@]}" && return 0
  tail -n 20 "$log" >&2
  if kavul_apt_locked "$log"; then
    echo "Another package manager still held its lock after ${kavul_apt_lock_timeout} seconds." \
      "Let it finish (a fresh machine may be installing its upgrades), then try again." >&2
  fi
  return 1
}

# Configures a preset once and builds what is stale.
kavul_build() {
  local preset=$1
  if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null || return 1
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}

# Starts Xvfb when no display is set; kavul_stop_session stops it.
kavul_start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  kavul_xvfb_pid=$!
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
}

kavul_wine_fonts=/usr/share/wine/fonts

# Gives a prefix Wine's own fonts ("wine"), or takes them away ("host").
# Debian's Wine does not look for them by itself: without them "MS Sans
# Serif" is drawn with a host font.
kavul_set_fonts() {
  local fonts="$1/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  if [ "$2" = wine ]; then
    cp -u "$kavul_wine_fonts"/* "$fonts"/
  else
    (cd "$kavul_wine_fonts" && for f in *; do rm -f "$fonts/$f"; done)
  fi
}

# Creates the Wine prefix in the build folder on first use, with Wine's own
# fonts (prefixes of earlier builds get them too). Without a window manager,
# Wine draws the windows' frames itself. With "persistent", its wineserver
# stays up, for the tests.
kavul_prepare_wine() {
  export WINEPREFIX="$PWD/build/win32/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX..."
    (wineboot -i && wineserver -w) </dev/null >/dev/null 2>&1
  fi
  kavul_set_fonts "$WINEPREFIX" wine
  [ "${1:-}" = persistent ] && { wineserver -p </dev/null >/dev/null 2>&1 || true; }
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
}

# The prefix of each screen of cmake/screens.txt, wineprefix-NAME: a copy of
# the first prefix that shares its files through hard links, with registries
# of its own, its own density and its own fonts. Its windows are not left to
# a window manager, as the test display has none: Wine would otherwise wait
# two seconds for one at each window's end.
kavul_prepare_screens() {
  local base="$PWD/build/win32/wineprefix" name dpi fonts locale program prefix
  while read -r name dpi fonts locale program; do
    case "$name" in "#"* | "") continue ;; esac
    prefix="$base-$name"
    if [ ! -f "$prefix/system.reg" ]; then
      rm -rf "$prefix"
      cp -al "$base" "$prefix" 2>/dev/null || cp -a "$base" "$prefix"
      for reg in "$base"/*.reg; do cp --remove-destination "$reg" "$prefix/"; done
    fi
    kavul_set_fonts "$prefix" "$fonts"
    (
      export WINEPREFIX="$prefix" LC_ALL="$locale"
      wineserver -p </dev/null >/dev/null 2>&1 || true
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    )
  done <cmake/screens.txt
}

# The locales the test screens take their code pages from, made when
# missing: Wine maps no file name outside ASCII under a locale that does not
# exist.
kavul_make_locales() {
  local locale missing=()
  for locale in $(awk '!/^#/ && NF { print $4 }' cmake/screens.txt | sort -u); do
    locale -a 2>/dev/null | grep -qix "$(echo "$locale" | sed 's/UTF-8$/utf8/')" ||
      missing+=("$locale")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local command="" name
  for name in "${missing[@]}"; do
    command+="${command:+ && }localedef -i ${name%%.*} -f UTF-8 $name"
  done
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing locales: ${missing[*]}. Make them as root with:" >&2
    echo "  $command" >&2
    return 1
  fi
  sh -c "$command"
}

# For the tests: a persistent wineserver in every prefix, started before any
# Wine process that could capture their output. Wine's helper processes
# inherit the descriptors of the first start, so that start has none of the
# caller's.
kavul_start_wine() {
  kavul_make_locales
  kavul_prepare_wine persistent
  kavul_prepare_screens
}

kavul_stop_session() {
  local prefix
  if [ -n "${WINEPREFIX:-}" ]; then
    for prefix in "$PWD/build/win32/wineprefix" "$PWD"/build/win32/wineprefix-*; do
      [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k </dev/null >/dev/null 2>&1
    done
  fi
  [ -n "${kavul_xvfb_pid:-}" ] && kill "$kavul_xvfb_pid" 2>/dev/null
  return 0
}
