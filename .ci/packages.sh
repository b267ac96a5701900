# Sourced by the checks that need tools beyond the build's own.

# install_missing_packages CHECK PACKAGE...: installs from Debian those of the packages that are
# not installed yet, saying so under the check's name.
install_missing_packages() {
    local check=$1 package missing=()
    shift
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "$check: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
