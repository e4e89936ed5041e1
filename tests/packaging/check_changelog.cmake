# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# CHANGELOG.md in, Debian changelog and AppStream releases out, byte for
# byte: the text survives what CMake lists do to ";" and "[", Markdown that
# neither format shows is dropped, "Unreleased" is left out, XML is
# escaped, and every date carries its true day of the week (lintian checks
# it).
#
#   cmake -P check_changelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/changelog.cmake)

function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${what}:\n--- expected\n${expected}\n--- got\n${actual}")
    endif()
endfunction()

foreach(case IN ITEMS "1970-01-01|Thu, 01 Jan 1970" "2000-02-29|Tue, 29 Feb 2000"
                      "2024-03-01|Fri, 01 Mar 2024" "2026-12-13|Sun, 13 Dec 2026"
                      "2100-03-01|Mon, 01 Mar 2100")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 iso)
    list(GET case 1 expected)
    darura_rfc2822_date(${iso} date)
    expect("the date of ${iso}" "${date}" "${expected} 00:00:00 +0000")
endforeach()

string(CONCAT markdown
    "# Changelog\n\nIntroduction; not a release.\n\n"
    "## [Unreleased]\n\n### Added\n\n- Not released yet.\n\n"
    "## [1.1.0] - 2027-01-05\n\n"
    "### Fixed\n\n"
    "- A fix; with a [link](https://nivo-darura.example), `code`, & <angle> and an\n"
    "  unbalanced [ bracket, long enough to be wrapped onto a second line here.\n"
    "- Another.\n\n"
    "## [1.0.0] - 2026-12-13\n\n### Added\n\n- First.\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/check_changelog.md "${markdown}")
darura_read_changelog(${CMAKE_CURRENT_BINARY_DIR}/check_changelog.md pkg "Dev <dev@nivo.example>")
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/check_changelog.md)

expect("the newest release" "${DARURA_RELEASE_VERSION} ${DARURA_RELEASE_DATE} ${DARURA_RELEASE_EPOCH}"
       "1.1.0 2027-01-05 1799107200")
string(CONCAT debian
    "pkg (1.1.0) unstable; urgency=medium\n\n"
    "  * Fixed:\n"
    "    - A fix; with a link, code, & <angle> and an unbalanced [ bracket, long\n"
    "      enough to be wrapped onto a second line here.\n"
    "    - Another.\n\n"
    " -- Dev <dev@nivo.example>  Tue, 05 Jan 2027 00:00:00 +0000\n\n"
    "pkg (1.0.0) unstable; urgency=medium\n\n"
    "  * Added:\n"
    "    - First.\n\n"
    " -- Dev <dev@nivo.example>  Sun, 13 Dec 2026 00:00:00 +0000\n")
expect("the Debian changelog" "${DARURA_DEBIAN_CHANGELOG}" "${debian}")
string(CONCAT appstream
    "    <release version=\"1.1.0\" date=\"2027-01-05\">\n"
    "      <description>\n"
    "        <p>Fixed:</p>\n"
    "        <ul>\n"
    "          <li>A fix; with a link, code, &amp; &lt;angle&gt; and an unbalanced [ bracket, "
    "long enough to be wrapped onto a second line here.</li>\n"
    "          <li>Another.</li>\n"
    "        </ul>\n"
    "      </description>\n"
    "    </release>\n"
    "    <release version=\"1.0.0\" date=\"2026-12-13\">\n"
    "      <description>\n"
    "        <p>Added:</p>\n"
    "        <ul>\n"
    "          <li>First.</li>\n"
    "        </ul>\n"
    "      </description>\n"
    "    </release>\n")
expect("the AppStream releases" "${DARURA_APPSTREAM_RELEASES}" "${appstream}")
