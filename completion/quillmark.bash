# Bash completion for quillmark: its commands, each command's options, the section names after
# --sections (a comma list, completed after its last comma), nothing after -j (a number),
# folders for serve, and file names everywhere else.
# Installed as share/bash-completion/completions/quillmark, where bash-completion finds it; it
# needs nothing from that package, so it may also be sourced on its own.

# The options of one command.
_quillmark_options() {
    case $1 in
    report) echo "--sections --crlf -j --jobs -o --output --help" ;;
    json) echo "--lines --schema -j --jobs -o --output --help" ;;
    check) echo "-j --jobs -o --output --help" ;;
    diff) echo "--sections --json -o --output --help" ;;
    map) echo "-o --output --help" ;;
    html) echo "-o --output --help" ;;
    history) echo "--csv --raw --json --as-given -j --jobs -o --output --help" ;;
    events) echo "--json --as-given -j --jobs -o --output --help" ;;
    sqlite) echo "-j --jobs -o --output --schema --help" ;;
    layout) echo "--json --ksy -o --output --help" ;;
    bytes) echo "--at --record --json -o --output --help" ;;
    watch) echo "--once --poll --follow-links --settle --help" ;;
    serve) echo "--archive --port --listen --help" ;;
    esac
}

# The sections not yet listed in the comma list being typed, each with that list before it.
_quillmark_sections() {
    local current=$1 listed="" last=$1 section
    if [[ $current == *,* ]]; then
        listed=${current%,*},
        last=${current##*,}
    fi
    for section in wizards items cities units; do
        [[ ,$listed == *,$section,* ]] && continue
        [[ $section == "$last"* ]] && COMPREPLY+=("$listed$section")
    done
}

_quillmark() {
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "report json check diff map html history events sqlite layout bytes watch serve help --help --version" -- "$current")
        return
    fi
    # help takes one command.
    if [[ ${COMP_WORDS[1]} == help ]]; then
        ((COMP_CWORD == 2)) &&
            mapfile -t COMPREPLY < <(compgen -W "report json check diff map html history events sqlite layout bytes watch serve" -- "$current")
        return
    fi
    if [[ $previous == --sections ]]; then
        _quillmark_sections "$current"
        # A comma and the next section may follow.
        compopt -o nospace
        return
    fi
    # A port or an address: nothing to offer. The archive and the game folder: folders.
    if [[ $previous == --port || $previous == --listen ]]; then
        return
    fi
    if [[ ${COMP_WORDS[1]} == serve && $current != -* ]]; then
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -d -- "$current")
        return
    fi
    # -j takes a number of jobs, --at an offset and --record a record's name, which no list holds.
    if [[ $previous == -j || $previous == --jobs || $previous == --at || $previous == --record ]]; then
        return
    fi
    if [[ $current == -* && $previous != -o && $previous != --output ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_quillmark_options "${COMP_WORDS[1]}")" -- "$current")
        return
    fi
    compopt -o filenames
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
}

complete -F _quillmark quillmark
