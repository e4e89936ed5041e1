# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# CHANGELOG.md is the one record of releases. This reads it, in the Keep a
# Changelog form ("## [1.0.0] - 2026-12-13", "### Added", "- text"), and
# writes what a Debian package and an AppStream file say about the same
# releases. "Unreleased" is left out of both: it is not a release yet.

# Days since 1970-01-01 of a proleptic Gregorian date (the civil-from-days
# inverse, in integers, so that no external tool is needed).
function(darura_days_since_epoch year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR shifted "${month} + 9")
    else()
        math(EXPR shifted "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yoe "${year} - ${era} * 400")
    math(EXPR doy "(153 * ${shifted} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    set(${out} ${days} PARENT_SCOPE)
endfunction()

# The date as Debian's changelog writes it: "Sun, 13 Dec 2026 00:00:00 +0000".
function(darura_rfc2822_date iso out)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${iso}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    darura_days_since_epoch(${CMAKE_MATCH_1} ${month} ${day} days)
    math(EXPR weekday "(${days} + 4) % 7") # 1970-01-01 was a Thursday
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Words of `text` in lines of at most `width` characters, the first line
# after `first`, the others after `rest`.
function(darura_wrap text width first rest out)
    # Kept out of the way of list splitting, as in darura_read_changelog.
    string(ASCII 1 semicolon)
    string(ASCII 2 open_bracket)
    string(ASCII 3 close_bracket)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "[" "${open_bracket}" text "${text}")
    string(REPLACE "]" "${close_bracket}" text "${text}")
    string(REGEX REPLACE "[ \t]+" ";" words "${text}")
    set(result "")
    set(line "${first}")
    set(line_has_word FALSE)
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" candidate)
        if(line_has_word AND candidate GREATER width)
            string(APPEND result "${line}\n")
            set(line "${rest}${word}")
        elseif(line_has_word)
            string(APPEND line " ${word}")
        else()
            string(APPEND line "${word}")
        endif()
        set(line_has_word TRUE)
    endforeach()
    string(APPEND result "${line}\n")
    string(REPLACE "${semicolon}" ";" result "${result}")
    string(REPLACE "${open_bracket}" "[" result "${result}")
    string(REPLACE "${close_bracket}" "]" result "${result}")
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(darura_xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads `changelog` and sets, in the caller's scope:
#   DARURA_RELEASE_VERSION, DARURA_RELEASE_DATE   the newest release
#   DARURA_RELEASE_EPOCH                          its date, seconds since 1970
#   DARURA_DEBIAN_CHANGELOG                       the Debian changelog text
#   DARURA_APPSTREAM_RELEASES                     <release> elements
# `package` and `maintainer` name the Debian package and who signs it.
function(darura_read_changelog changelog package maintainer)
    file(READ "${changelog}" content)
    # A CMake list splits on ";" and pairs "[" with "]": keep both out of
    # the way while the text is cut into lines.
    string(ASCII 1 semicolon)
    string(ASCII 2 open_bracket)
    string(ASCII 3 close_bracket)
    string(REPLACE ";" "${semicolon}" content "${content}")
    string(REPLACE "[" "${open_bracket}" content "${content}")
    string(REPLACE "]" "${close_bracket}" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")

    set(debian "")
    set(appstream "")
    set(newest_version "")
    set(in_release FALSE)
    set(item "")
    set(section "")
    set(deb_entry "")
    set(xml_entry "")
    set(in_list FALSE)
    # One pass; a "- " line starts an item, an indented line continues it.
    # A sentinel release heading at the end closes the last release.
    list(APPEND lines "## ${open_bracket}end${close_bracket}")
    foreach(raw IN LISTS lines)
        string(REPLACE "${open_bracket}" "[" line "${raw}")
        string(REPLACE "${close_bracket}" "]" line "${line}")
        string(REPLACE "${semicolon}" ";" line "${line}")
        set(flush_item FALSE)
        if(line MATCHES "^## " OR line MATCHES "^### " OR line MATCHES "^- " OR line STREQUAL "")
            set(flush_item TRUE)
        endif()
        if(flush_item AND NOT item STREQUAL "")
            # Markdown that neither format shows: code quotes and links.
            string(REPLACE "`" "" item "${item}")
            string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" item "${item}")
            darura_wrap("${item}" 78 "    - " "      " wrapped)
            string(APPEND deb_entry "${wrapped}")
            if(NOT in_list)
                # Items before any "### " heading still form a list.
                string(APPEND xml_entry "        <ul>\n")
                set(in_list TRUE)
            endif()
            darura_xml_escape("${item}" escaped)
            string(APPEND xml_entry "          <li>${escaped}</li>\n")
            set(item "")
        endif()

        if(line MATCHES "^## \\[([^]]*)\\]( - ([0-9-]+))?")
            set(title "${CMAKE_MATCH_1}")
            set(date "${CMAKE_MATCH_3}")
            if(in_release)
                if(in_list)
                    string(APPEND xml_entry "        </ul>\n")
                endif()
                string(APPEND debian "${package} (${release_version}) unstable; urgency=medium\n\n"
                                     "${deb_entry}\n -- ${maintainer}  ${release_date}\n\n")
                string(APPEND appstream "    <release version=\"${release_version}\" date=\"${release_iso}\">\n"
                                        "      <description>\n${xml_entry}      </description>\n"
                                        "    </release>\n")
            endif()
            set(in_release FALSE)
            set(in_list FALSE)
            set(deb_entry "")
            set(xml_entry "")
            if(NOT title STREQUAL "Unreleased" AND NOT title STREQUAL "end")
                if(NOT date MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
                    message(FATAL_ERROR "${changelog}: release ${title} has no date (## [${title}] - YYYY-MM-DD)")
                endif()
                set(in_release TRUE)
                set(release_version "${title}")
                set(release_iso "${date}")
                darura_rfc2822_date("${date}" release_date)
                if(newest_version STREQUAL "")
                    set(newest_version "${title}")
                    set(newest_date "${date}")
                endif()
            endif()
        elseif(NOT in_release)
            # Text before the first release, or of "Unreleased".
        elseif(line MATCHES "^### (.*)$")
            set(section "${CMAKE_MATCH_1}")
            string(APPEND deb_entry "  * ${section}:\n")
            if(in_list)
                string(APPEND xml_entry "        </ul>\n")
            endif()
            darura_xml_escape("${section}" escaped)
            string(APPEND xml_entry "        <p>${escaped}:</p>\n        <ul>\n")
            set(in_list TRUE)
        elseif(line MATCHES "^- (.*)$")
            set(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^[ \t]+(.*)$" AND NOT item STREQUAL "")
            string(APPEND item " ${CMAKE_MATCH_1}")
        endif()
    endforeach()

    if(newest_version STREQUAL "")
        message(FATAL_ERROR "${changelog} names no release")
    endif()
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${newest_date}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    darura_days_since_epoch(${CMAKE_MATCH_1} ${month} ${day} days)
    math(EXPR epoch "${days} * 86400")

    set(DARURA_RELEASE_VERSION "${newest_version}" PARENT_SCOPE)
    set(DARURA_RELEASE_DATE "${newest_date}" PARENT_SCOPE)
    set(DARURA_RELEASE_EPOCH "${epoch}" PARENT_SCOPE)
    string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
    set(DARURA_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
    set(DARURA_APPSTREAM_RELEASES "${appstream}" PARENT_SCOPE)
endfunction()
