# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Which tracked files carry the licence header, in which comment syntax and
# where. Sourced by scripts/add-licence-headers.sh, which writes headers,
# and tests/packaging/check_licence_headers.sh, which checks them, so that
# both follow one set of rules.

LICENCE_COPYRIGHT='SPDX-FileCopyrightText: 2026 NIVO Darura developers'

# The comment style of a file (its path relative to the top of the tree):
#   //      C++ sources and headers
#   #       scripts, CMake, configuration, desktop entries
#   xml     Designer forms, resource collections, XML (after any declaration)
#   scdoc   manual page sources (after the title line, which must come first)
#   none    no header: images, Markdown, the licence texts, fuzz inputs,
#           the translations (lupdate rewrites them whole)
#   unknown no rule yet: add one here
licence_comment_style() {
    case "$1" in
        fuzz/regressions/*|*.png|*.md|*.ts|LICENSE|packaging/copyright|.gitignore) echo none ;;
        *.cpp|*.h|*.h.in) echo '//' ;;
        *.sh|*.bash|*.cmake|CMakeLists.txt|*/CMakeLists.txt|*.conf|*.desktop|.clang-format|*.fingerprint) echo '#' ;;
        *.ui|*.qrc|*.xml|*.xml.in) echo xml ;;
        *.scd) echo scdoc ;;
        *) if [ "$(head -c 2 "$1" 2>/dev/null)" = '#!' ]; then echo '#'; else echo unknown; fi ;;
    esac
}

# The licence of a file. AppStream wants its metadata under a permissive
# licence, so that catalogues can gather it: FSFAP.
licence_id() {
    case "$1" in
        resources/*.metainfo.xml.in) echo FSFAP ;;
        *) echo GPL-3.0-or-later ;;
    esac
}

# A header line as a file of `style` writes it.
licence_comment() {
    local style=$1 text=$2
    case "$style" in
        xml) printf '<!-- %s -->\n' "$text" ;;
        scdoc) printf '; %s\n' "$text" ;;
        *) printf '%s %s\n' "$style" "$text" ;;
    esac
}

# How many first lines come before the header: a shebang, an XML
# declaration, or the title of a manual page.
licence_lines_before_header() {
    local path=$1 style=$2 first
    first=$(head -n 1 "$path")
    case "$style" in
        scdoc) echo 1 ;;
        xml) [[ "$first" == '<?xml'* ]] && echo 1 || echo 0 ;;
        *) [[ "$first" == '#!'* ]] && echo 1 || echo 0 ;;
    esac
}
