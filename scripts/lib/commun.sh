# Shared by the project's scripts: paths and the installation of what is missing.
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

paquets_debian=(
  build-essential pkg-config cmake ninja-build
  libwebkit2gtk-4.1-dev libbrotli-dev zlib1g-dev nlohmann-json3-dev libasio-dev libsodium-dev
  libgtest-dev libgmock-dev
  chromium xvfb xauth x11-utils webkit2gtk-driver
  clang libclang-rt-14-dev clang-format
  poppler-utils librsvg2-bin zbar-tools
  dpkg-dev file lintian desktop-file-utils appstream
)

dire() { printf '\033[1m==> %s\033[0m\n' "$*"; }

installer_paquets_debian() { installer_paquets "${paquets_debian[@]}"; }

# Installs those of the named Debian packages that are missing (as root; otherwise says
# which and fails).
installer_paquets() {
  # One dpkg query for the whole list: a package per call costs a second on every run.
  local nom etat manquants=()
  local -A installes=()
  while read -r nom etat; do
    [[ "$etat" == installed ]] && installes["${nom%%:*}"]=1
  done < <(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "$@" 2>/dev/null)
  for p in "$@"; do
    [[ -n "${installes[$p]:-}" ]] || manquants+=("$p")
  done
  ((${#manquants[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Paquets Debian manquants : ${manquants[*]}" >&2
    echo "Installez-les (sudo apt-get install ${manquants[*]}) puis relancez." >&2
    return 1
  fi
  dire "Installation des paquets Debian : ${manquants[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
}

# Content fingerprint of the given files and folders (dependencies and build output
# within them left out, a folder given by name always read): a build step is skipped
# when its fingerprint matches the one it left.
empreinte_sources() {
  local donnes=() chemin
  for chemin in "$@"; do donnes+=(! -path "$chemin"); done
  find "$@" \( \( -name node_modules -o -name dist \) "${donnes[@]}" \) -prune -o -type f -print0 2>/dev/null |
    sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1
}

# Runs "$@" unless the fingerprint stored in $1 equals $2; stores it after a success.
si_change() {
  local fichier="$1" empreinte="$2"
  shift 2
  [[ -f "$fichier" && "$(cat "$fichier")" == "$empreinte" ]] && return 0
  rm -f "$fichier"
  "$@"
  mkdir -p "$(dirname "$fichier")"
  echo "$empreinte" >"$fichier"
}

# npm ci only when the lockfile changed since the last install.
installer_npm() {
  local dossier="$1" empreinte
  empreinte="$(sha256sum "$dossier/package-lock.json" | cut -d' ' -f1)"
  if [[ -f "$dossier/node_modules/.empreinte-verrou" && "$(cat "$dossier/node_modules/.empreinte-verrou")" == "$empreinte" ]]; then
    return 0
  fi
  dire "Paquets npm de ${dossier#"$racine"/}"
  (cd "$dossier" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  echo "$empreinte" >"$dossier/node_modules/.empreinte-verrou"
}

# interface/dist, which the host embeds; rebuilt when a source of interface/ changed.
# Run from $racine: the fingerprint covers relative paths.
construire_interface_si_change() {
  local empreinte
  empreinte="$(empreinte_sources interface)"
  [[ -f interface/dist/index.html ]] || rm -f build/.empreinte-interface
  si_change build/.empreinte-interface "$empreinte" construire_interface
}
construire_interface() {
  dire "Interface (TypeScript, Vite)"
  (cd interface && npx tsc --noEmit -p . && npx vite build --logLevel warn)
}
