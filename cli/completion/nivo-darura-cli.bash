# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
# bash completion for nivo-darura-cli: its commands, each command's options,
# the families and the output formats. The commands and options are the
# program's own --help (which opens no socket), so that they never drift
# from what it takes.

_nivo_darura_cli_commands()
{
    "$1" --help 2>/dev/null | awk '/^Commands:/{inside = 1; next} /^$/{inside = 0} inside {print $1}'
}

_nivo_darura_cli_options()
{
    "$1" ${2:+"$2"} --help 2>/dev/null | grep -E '^ +-' | grep -oE -- '--[[:alnum:]][[:alnum:]-]*'
}

_nivo_darura_cli()
{
    local program=${COMP_WORDS[0]}
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    case $prev in
        --family) mapfile -t COMPREPLY < <(compgen -W "corvanta vortelan telvo all" -- "$cur"); return ;;
        --format) mapfile -t COMPREPLY < <(compgen -W "table json csv" -- "$cur"); return ;;
        --flow) mapfile -t COMPREPLY < <(compgen -W "none hardware rs485" -- "$cur"); return ;;
        --baud) mapfile -t COMPREPLY < <(compgen -W "9600 115200" -- "$cur"); return ;;
        --work-mode) mapfile -t COMPREPLY < <(compgen -W "0 1 2 3 4" -- "$cur"); return ;;
        --password-file | --new-password-file | --credentials)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
        --wait | --port-wait | --timeout | --user | --new-user | --ip | --mask | --gateway | --name | --hwid)
            return ;;
    esac

    local commands command= word
    commands=$(_nivo_darura_cli_commands "$program")
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        if [[ -z $command && " "$(echo $commands)" " == *" $word "* ]]; then
            command=$word
        fi
    done

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_nivo_darura_cli_options "$program" "$command")" -- "$cur")
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    elif [[ $command == apply ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

complete -F _nivo_darura_cli nivo-darura-cli
