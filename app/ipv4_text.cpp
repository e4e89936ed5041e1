#include "app/ipv4_text.h"

#include <regex>
#include <string>

bool isValidIpv4Text(const QByteArray &text)
{
    // std::regex with ECMAScript grammar: \d matches ASCII digits only, which
    // is what the devices accept.
    static const std::regex pattern(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)",
                                    std::regex::ECMAScript);
    return std::regex_match(text.toStdString(), pattern);
}
