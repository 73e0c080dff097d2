# The deb-src entry that the web build's source packages need, chosen from an apt configuration.
# Sourced by scripts/deps; tests/scripts/ runs it over fixture folders.
#
#   deb_src_entry APT_DIR CODENAME
# prints nothing when APT_DIR (normally /etc/apt) already has an enabled deb-src entry for a Debian archive;
# otherwise prints a deb822 stanza for the mirror, suites and keyring of the first enabled binary entry of the
# Debian archive (not its security archive), read from sources.list and sources.list.d/*.list and *.sources.
# Fails with a message on stderr when the configuration holds no such entry.

# One line per enabled entry, from every file in apt's order: "TYPES<TAB>URI<TAB>SUITES<TAB>SIGNED-BY", types and
# suites space-separated.
deb_src_entries() {
  local dir="$1" file
  local files=()
  [ -f "$dir/sources.list" ] && files+=("$dir/sources.list")
  for file in "$dir"/sources.list.d/*.list "$dir"/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function flush() {
      if (types != "" && uris != "" && tolower(enabled) != "no") {
        n = split(uris, u, " ")
        for (i = 1; i <= n; i++) printf "%s\t%s\t%s\t%s\n", types, u[i], suites, signed
      }
      types = uris = suites = signed = enabled = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    deb822 && /^[ \t]*#/ { next }  # a comment line, which does not end a stanza
    !deb822 { sub(/#.*/, "") }
    { sub(/[ \t]+$/, "") }
    deb822 && /^$/ { flush(); next }
    deb822 {
      field = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      if (field == "types:") types = value
      else if (field == "uris:") uris = value
      else if (field == "suites:") suites = value
      else if (field == "signed-by:") signed = value
      else if (field == "enabled:") enabled = value
      next
    }
    $1 == "deb" || $1 == "deb-src" {
      type = $1; i = 2; signed = ""
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /^\[?signed-by=/) { signed = $i; sub(/^\[?signed-by=/, "", signed); sub(/\]$/, "", signed) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      if (i + 1 <= NF) printf "%s\t%s\t%s\t%s\n", type, $i, $(i + 1), signed
      signed = ""
    }
    END { flush() }
  ' "${files[@]}"
}

# A Debian archive's URI, but not its security archive nor another vendor's repository.
deb_src_is_debian_archive() {
  case "$1" in
    *debian-security*|*security.debian.org*) return 1 ;;
    *debian*) return 0 ;;
    *) return 1 ;;
  esac
}

deb_src_entry() {
  local dir="$1" codename="$2" types uri suites signed
  local first_uri="" first_signed="" first_suites=()
  while IFS=$'\t' read -r types uri suites signed; do
    deb_src_is_debian_archive "$uri" || continue
    if [[ " $types " == *" deb-src "* ]]; then return 0; fi
    [[ " $types " == *" deb "* ]] || continue
    if [ -z "$first_uri" ]; then first_uri="$uri"; first_signed="$signed"; fi
    if [ "$uri" = "$first_uri" ]; then
      local s
      for s in $suites; do [[ " ${first_suites[*]} " == *" $s "* ]] || first_suites+=("$s"); done
    fi
  done < <(deb_src_entries "$dir")
  if [ -z "$first_uri" ]; then
    echo "no enabled Debian archive entry (deb or Types: deb) in $dir/sources.list or $dir/sources.list.d/" >&2
    return 1
  fi
  [ ${#first_suites[@]} -gt 0 ] || first_suites=("$codename")
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$first_uri" "${first_suites[*]}" "${first_signed:-/usr/share/keyrings/debian-archive-keyring.gpg}"
}
