# The Windows build: Debian's cross toolchain, Wine and NSIS, and the target's own libraries
# built once per machine from Debian's source packages (with Debian's patches).
# Sourced after commun.sh.

paquets_windows=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
  dpkg-dev autoconf automake libtool nsis
)

# The libraries' prefix, outside the clone: one folder per toolchain file, source
# versions and recipe (the two functions below), so a change to any of them builds anew.
prefixe_dependances_windows() {
  local versions cle
  versions="$(dpkg-query -W -f='${source:Package}=${source:Version} ' libsodium-dev libbrotli-dev libgtest-dev \
    libasio-dev nlohmann-json3-dev g++-mingw-w64-x86-64-posix)"
  cle="$( (declare -f telecharger_sources construire_dependances_windows
    cat "$racine/cmake/mingw-w64-x86_64.cmake"
    echo "$versions") | sha256sum | cut -c1-16)"
  echo "${ZIVARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zivaro}/windows-$cle"
}

# apt-get source with deb-src entries derived from the configured deb entries, in a
# folder of its own: the machine's apt configuration is left untouched.
telecharger_sources() {
  local travail="$1"
  shift
  mkdir -p "$travail/apt/sources.list.d" "$travail/apt/lists/partial" "$travail/apt/cache"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$travail/apt/sources.list.d/${f##*/}"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] && sed -nE 's/^deb([[:space:]])/deb-src\1/p' "$f" >>"$travail/apt/sources.list.d/derivees.list"
  done
  local options=(-qq -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$travail/apt/sources.list.d"
    -o Dir::State::Lists="$travail/apt/lists" -o Dir::Cache="$travail/apt/cache")
  [[ $(id -u) -eq 0 ]] && options+=(-o APT::Sandbox::User=root)
  # A third-party entry without sources fails its own fetch only: apt-get source below
  # says so if what it needs is missing.
  apt-get "${options[@]}" update || true
  # The very versions the Linux build links, named by their installed binary packages.
  local paquet source
  for paquet in "$@"; do
    source="$(dpkg-query -W -f='${source:Package}=${source:Version}' "$paquet")"
    (cd "$travail" && apt-get "${options[@]}" source "$source" >/dev/null)
  done
}

# In a subshell: its scratch folder goes with it, whatever step fails.
construire_dependances_windows() (
  set -euo pipefail
  local prefixe="$1" travail
  travail="$(mktemp -d)"
  trap 'rm -rf "$travail"' EXIT
  # Installed in place (the .pc files name their prefix), marked whole at the end.
  local cible=x86_64-w64-mingw32 chaine="$racine/cmake/mingw-w64-x86_64.cmake"
  rm -rf "$prefixe" && mkdir -p "$prefixe"
  dire "Bibliothèques Windows depuis les sources Debian (une fois par machine) → $prefixe"
  telecharger_sources "$travail" libsodium-dev libbrotli-dev libgtest-dev

  (cd "$travail"/libsodium-*/ && autoreconf -fi >/dev/null 2>&1 &&
    ./configure -q --host=$cible --prefix="$prefixe" --disable-shared --enable-static --disable-dependency-tracking \
      CC=$cible-gcc-posix >/dev/null &&
    make -s -j"$(nproc)" >/dev/null 2>&1 && make -s install >/dev/null)

  local projet
  for projet in brotli googletest; do
    cmake -S "$travail"/$projet-*/ -B "$travail/construit-$projet" -G Ninja -Wno-dev \
      -DCMAKE_TOOLCHAIN_FILE="$chaine" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixe" \
      -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DBROTLI_DISABLE_TESTS=ON >/dev/null
    cmake --build "$travail/construit-$projet" >/dev/null
    cmake --install "$travail/construit-$projet" >/dev/null
  done
  # Brotli 1.0.9 builds DLLs whatever is asked and names its static archives *-static.a:
  # keep the archives under the names its .pc files link.
  local a
  for a in "$prefixe"/lib/libbrotli*-static.a; do mv "$a" "${a%-static.a}.a"; done
  rm -f "$prefixe"/lib/libbrotli*.dll.a "$prefixe"/bin/libbrotli*.dll

  # Header-only: copied from Debian's packages so the target build never reads /usr/include.
  mkdir -p "$prefixe/include"
  cp -r /usr/include/asio /usr/include/asio.hpp /usr/include/nlohmann "$prefixe/include/"
  touch "$prefixe/.complet"
)

# The prefix, built when missing; its path on stdout.
dependances_windows() {
  local prefixe
  prefixe="$(prefixe_dependances_windows)"
  [[ -f "$prefixe/.complet" ]] || construire_dependances_windows "$prefixe" >&2
  echo "$prefixe"
}

# The WebView2 SDK: one pinned version of NuGet's Microsoft.Web.WebView2, restored by the
# dotnet client through a throwaway project, of which only the C++ headers and the x64
# loader DLL are kept (its static loader is built for MSVC's runtime: mingw cannot link it).
version_webview2=1.0.4314.35

restaurer_webview2() (
  set -euo pipefail
  local dossier="$1" travail
  travail="$(mktemp -d)"
  trap 'rm -rf "$travail"' EXIT
  dire "SDK WebView2 $version_webview2 (NuGet, une fois par machine) → $dossier"
  cat >"$travail/restauration.csproj" <<PROJET
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup><TargetFramework>net$(dotnet --version | cut -d. -f1).0</TargetFramework></PropertyGroup>
  <ItemGroup><PackageDownload Include="Microsoft.Web.WebView2" Version="[$version_webview2]" /></ItemGroup>
</Project>
PROJET
  DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1 \
    dotnet restore "$travail/restauration.csproj" --packages "$travail/paquets" >/dev/null
  local paquet="$travail/paquets/microsoft.web.webview2/$version_webview2"
  rm -rf "$dossier" && mkdir -p "$dossier/x64"
  cp -r "$paquet/build/native/include" "$dossier/"
  cp "$paquet/build/native/x64/WebView2Loader.dll" "$dossier/x64/"
  cp "$paquet/LICENSE.txt" "$dossier/"
  touch "$dossier/.complet"
)

# The SDK's folder on stdout, restored when missing; nothing, and one line on stderr,
# where the dotnet client is missing: then the Windows host is built without its window.
sdk_webview2() {
  if ! command -v dotnet >/dev/null; then
    echo "dotnet absent : SDK WebView2 non restauré, l'hôte Windows est construit et testé sans sa fenêtre." >&2
    return 0
  fi
  local dossier="${ZIVARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zivaro}/webview2-$version_webview2"
  [[ -f "$dossier/.complet" ]] || restaurer_webview2 "$dossier" >&2
  echo "$dossier"
}

# Runs the Windows build's CTest suites under Wine, in a Wine prefix and home of their
# own, with the Wine server started once for all (else every test pays its start).
# $1: the JUnit report to write.
tester_sous_wine() {
  local rapport="$1" temporaire code=0
  temporaire="$(mktemp -d)"
  mkdir -p "$temporaire/maison"
  (
    export HOME="$temporaire/maison" WINEPREFIX="$temporaire/prefixe" WINEDEBUG=-all
    # No Mono nor Gecko: nothing tested here uses them, and their installers would ask.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    # The server first, with no pipe of ours: the services it starts outlive the tests.
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 300 wineboot --init </dev/null >/dev/null 2>&1
    # One program run to the end before the parallel ones: the prefix's services are up.
    timeout 120 wine "$racine/build-windows/bin/zivaro_pont_tests.exe" --gtest_list_tests </dev/null >/dev/null 2>&1 || true
    # Wine now and then fails to start a process at all (no output, a few milliseconds):
    # such a test runs once more; a test that fails on its own fails both times.
    ctest --test-dir "$racine/build-windows" --output-on-failure -j2 --timeout 120 --repeat until-pass:2 \
      --output-junit "$rapport"
    code=$?
    wineserver -k 2>/dev/null
    exit $code
  ) || code=$?
  rm -rf "$temporaire"
  return $code
}
