# Sourced by ./test and ./run: installs the Debian packages the build needs,
# and runs Wine (and, without a display, Xvfb) for the Windows tests.

kavul_packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix wine wine32:i386 fonts-wine xvfb clang libclang-rt-14-dev
  clang-format)

kavul_install_missing() {
  local missing=() pkg
  for pkg in "${kavul_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local add_arch=""
  dpkg --print-foreign-architectures | grep -qx i386 || add_arch="dpkg --add-architecture i386 && "
  local command="${add_arch}apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}. Install them as root with:" >&2
    echo "  $command" >&2
    return 1
  fi
  echo "Installing ${missing[*]}..."
  sh -c "$command" </dev/null >"${TMPDIR:-/tmp}/kavul-apt.log" 2>&1 || {
    tail -n 20 "${TMPDIR:-/tmp}/kavul-apt.log" >&2
    return 1
  }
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

# Creates the Wine prefix in the build folder on first use. Without a window
# manager, Wine draws the windows' frames itself.
kavul_prepare_wine() {
  export WINEPREFIX="$PWD/build/win32/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX..."
    (wineboot -i && wineserver -w) </dev/null >/dev/null 2>&1
  fi
  [ "${1:-}" = persistent ] && { wineserver -p </dev/null >/dev/null 2>&1 || true; }
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
}

# For the tests: a persistent wineserver started before any Wine process
# that could capture their output. Wine's helper processes inherit the
# descriptors of the first start, so that start has none of the caller's.
kavul_start_wine() { kavul_prepare_wine persistent; }

kavul_stop_session() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k </dev/null >/dev/null 2>&1
  [ -n "${kavul_xvfb_pid:-}" ] && kill "$kavul_xvfb_pid" 2>/dev/null
  return 0
}
