# The set-up sourced by ./test, ./run, ./release, bench/run and
# docs/refresh-pictures: installs the Debian packages the build needs, finds
# out which Windows builds this machine can run, builds, and runs steps side
# by side.

. "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

# fonts-vlgothic: a Japanese face, as a system in code page 932 has, for the
# window tests there and in UTF-8 (cmake/wine-fixture). fonts-liberation:
# the face Wine draws "Microsoft Sans Serif" with where it lacks its own
# fonts, as on most machines with Wine (its package recommends it).
# wine32 only where 32-bit code runs: elsewhere it could not start.
# strip-nondeterminism: the release zips' entries without the builder's ids.
kavul_packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine64 fonts-wine xvfb clang
  libclang-rt-14-dev clang-format git locales fonts-vlgothic fonts-liberation
  strip-nondeterminism)

# Whether this machine runs 32-bit x86 code itself, found by trying: a
# 148-byte 32-bit Linux program asks the kernel for its machine's name and
# exits 0 only on "x86_64", the answer a 64-bit kernel gives a 32-bit program
# it runs itself. Where the kernel runs no 32-bit code, the program cannot
# start ("Exec format error"); under a CPU emulator registered for such
# programs through binfmt_misc (qemu-i386), the emulator answers "i686". In
# both cases 32-bit Wine cannot start a program.
#   sub esp,400; mov ebx,esp; mov eax,122; int 0x80        uname(esp)
#   mov ebx,1; compare esp+260 with "x86_64\0"; else ebx=0   the machine
#   mov eax,1; int 0x80                                      exit(ebx)
kavul_runs_32bit_code() {
  if [ -z "${kavul_32bit_code:-}" ]; then
    local probe
    probe=$(mktemp) || return 1
    printf '%b' '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' \
      '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' \
      '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00' \
      '\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08' \
      '\x00\x80\x04\x08\x94\x00\x00\x00\x94\x00\x00\x00\x05\x00\x00\x00' \
      '\x00\x10\x00\x00\x81\xec\x90\x01\x00\x00\x89\xe3\xb8\x7a\x00\x00' \
      '\x00\xcd\x80\xbb\x01\x00\x00\x00\x81\xbc\x24\x04\x01\x00\x00\x78' \
      '\x38\x36\x5f\x75\x18\x66\x81\xbc\x24\x08\x01\x00\x00\x36\x34\x75' \
      '\x0c\x80\xbc\x24\x0a\x01\x00\x00\x00\x75\x02\x31\xdb\xb8\x01\x00' \
      '\x00\x00\xcd\x80' >"$probe"
    chmod +x "$probe"
    if "$probe" </dev/null >/dev/null 2>&1; then kavul_32bit_code=yes; else kavul_32bit_code=no; fi
    rm -f "$probe"
  fi
  [ "$kavul_32bit_code" = yes ]
}

# The Windows builds this machine runs, in kavul_run_builds, and those it
# only builds and checks, in kavul_checked_builds, with the reason in
# kavul_checked_why. KAVUL_WINDOWS_BUILDS names the builds to run (for
# example "win64"); by default, every build the machine can run.
kavul_choose_windows_builds() {
  kavul_run_builds=() kavul_checked_builds=() kavul_checked_why=""
  local wanted build
  if [ -n "${KAVUL_WINDOWS_BUILDS:-}" ]; then
    for build in ${KAVUL_WINDOWS_BUILDS}; do
      kavul_wine_loader "$build" >/dev/null || return 1
    done
  fi
  for build in win64 win32; do
    wanted=yes
    [ -n "${KAVUL_WINDOWS_BUILDS:-}" ] && ! [[ " ${KAVUL_WINDOWS_BUILDS} " = *" $build "* ]] &&
      wanted=no
    if [ "$wanted" = no ]; then
      kavul_checked_builds+=("$build")
      kavul_checked_why="KAVUL_WINDOWS_BUILDS=${KAVUL_WINDOWS_BUILDS}"
    elif [ "$build" = win32 ] && ! kavul_runs_32bit_code; then
      [ -n "${KAVUL_WINDOWS_BUILDS:-}" ] && {
        echo "KAVUL_WINDOWS_BUILDS names win32, but this machine runs no 32-bit code." >&2
        return 1
      }
      kavul_checked_builds+=("$build")
      kavul_checked_why="this machine runs no 32-bit code"
    else
      kavul_run_builds+=("$build")
    fi
  done
  if [ ${#kavul_run_builds[@]} -eq 0 ]; then
    echo "KAVUL_WINDOWS_BUILDS=${KAVUL_WINDOWS_BUILDS} runs no Windows build: name win64, win32 or both." >&2
    return 1
  fi
}

# The one Windows build that ./run opens and docs/refresh-pictures takes its
# pictures from, in kavul_one_build: the 32-bit one, which users of every
# Windows take, where this machine runs it (as kavul_choose_windows_builds
# chooses), otherwise the 64-bit one.
kavul_choose_one_build() {
  kavul_choose_windows_builds || return 1
  kavul_one_build=win64
  if [[ " ${kavul_run_builds[*]} " = *" win32 "* ]]; then kavul_one_build=win32; fi
}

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
  local missing=() pkg packages=("${kavul_packages[@]}")
  kavul_runs_32bit_code && packages+=(wine32:i386)
  for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local add_arch=""
  if kavul_runs_32bit_code && ! dpkg --print-foreign-architectures | grep -qx i386; then
    add_arch="dpkg --add-architecture i386 && "
  fi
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

# The closing line of ./test: which Windows builds ran and which were only
# checked, and why.
kavul_builds_summary() {
  local line="Windows builds: ${kavul_run_builds[*]} run under Wine"
  [ ${#kavul_checked_builds[@]} -eq 0 ] ||
    line+="; ${kavul_checked_builds[*]} built and checked, not run: $kavul_checked_why"
  echo "$line."
}

# Builds run as many jobs at once, and CTest as many tests, as the machine
# has cores.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# Configures a preset, so that a change to it reaches an existing build
# folder, and builds what is stale.
kavul_build() {
  cmake --preset "$1" >/dev/null || return 1
  cmake --build --preset "$1"
}

# Runs the shell functions named at the same time, each with its output in
# build/logs/NAME.log, and prints each log whole as its function ends, so
# that no two mix. Fails when any failed, naming them.
kavul_side_by_side() {
  local logs=build/logs name pid status failed=()
  local -A name_of=()
  mkdir -p "$logs"
  echo "Running side by side: $* (their logs in $logs/, each shown when it ends)"
  for name in "$@"; do
    "$name" </dev/null >"$logs/$name.log" 2>&1 &
    name_of[$!]=$name
  done
  while [ ${#name_of[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${!name_of[@]}" || status=$?
    name=${name_of[$pid]}
    unset "name_of[$pid]"
    cat "$logs/$name.log"
    if [ "$status" -eq 0 ]; then
      echo "== $name: done"
    else
      echo "== $name: failed, exit status $status"
      failed+=("$name")
    fi
  done
  [ ${#failed[@]} -eq 0 ] && return 0
  echo "Failed: ${failed[*]}" >&2
  return 1
}

# Fails, listing them, when any of our C++ sources is not as clang-format
# lays it out.
kavul_check_format() {
  local files
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
  clang-format --dry-run -Werror "${files[@]}"
}
