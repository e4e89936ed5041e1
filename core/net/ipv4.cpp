#include "core/net/ipv4.h"

#include <QRegularExpression>
#include <QStringList>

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

std::optional<QString> canonicalIpv4(const QString &text)
{
    if (!isValidIpv4Text(text.toUtf8()))
        return std::nullopt;
    QStringList parts = text.split(QLatin1Char('.'));
    for (QString &part : parts) {
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        part = QString::number(value);
    }
    return parts.join(QLatin1Char('.'));
}

QString lastIpOctet(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("(\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3})"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch())
        return QString();
    return match.captured(1).split(QLatin1Char('.')).last();
}
