#include "hex_sim.h"

#include "sim_log.h"
#include "simulator.h"

namespace {
QByteArray field(const QString &text, int width)
{
    QByteArray bytes = text.toUtf8().left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QByteArray addressBytes(const QString &dotted, bool reversed)
{
    const quint32 value = QHostAddress(dotted).toIPv4Address();
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * (3 - i))) & 0xff); // network order
    if (reversed)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

QString reversedAddressText(const QByteArray &bytes)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes.at(3)))
        .arg(quint8(bytes.at(2)))
        .arg(quint8(bytes.at(1)))
        .arg(quint8(bytes.at(0)));
}

bool checksumValid(const QByteArray &frame)
{
    unsigned sum = 0;
    for (int i = 1; i + 1 < frame.size(); ++i)
        sum += quint8(frame.at(i));
    return frame.size() >= 2 && quint8(frame.back()) == (sum & 0xff);
}

QString cut(const QByteArray &bytes)
{
    const int zero = int(bytes.indexOf('\0'));
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}
}

HexSim HexSim::fromSpec(const DeviceSpec &spec)
{
    HexSim d;
    d.address = QHostAddress(spec.value(QStringLiteral("ip")));
    d.mac = QByteArray::fromHex(spec.value(QStringLiteral("mac"), QStringLiteral("a1b2c3d4e5f6")).toLatin1());
    d.name = spec.value(QStringLiteral("name"), QStringLiteral("Corvanta"));
    d.username = spec.value(QStringLiteral("user"), QStringLiteral("zudor"));
    d.password = spec.value(QStringLiteral("pass"), QStringLiteral("zudor"));
    d.dhcp = spec.value(QStringLiteral("mode")) == QLatin1String("dhcp");
    d.ipSetting = spec.value(QStringLiteral("addr"), d.address.toString());
    d.mask = spec.value(QStringLiteral("mask"), QStringLiteral("255.255.255.0"));
    d.gateway = spec.value(QStringLiteral("gw"), QStringLiteral("10.77.0.254"));
    d.baudIndex = spec.value(QStringLiteral("baud"), QStringLiteral("9600")) == QLatin1String("115200") ? 1 : 0;
    d.flowIndex = spec.value(QStringLiteral("flow"), QStringLiteral("0")).toInt();
    d.workIndex = spec.value(QStringLiteral("work"), QStringLiteral("0")).toInt();
    d.refuseAll = spec.flag(QStringLiteral("refuse"));
    d.silentAfterDiscovery = spec.flag(QStringLiteral("silent"));
    d.shortDiscoveryReplies = spec.value(QStringLiteral("shortdiscovery"), QStringLiteral("0")).toInt();
    d.secondAddress = QHostAddress(spec.value(QStringLiteral("second")));
    return d;
}

QByteArray HexSim::discoveryReply() const
{
    QByteArray reply = QByteArray::fromHex("ff24010000");       // 0..4
    reply += addressBytes(address.toString(), false);           // 5..8, network order
    reply += mac;                                               // 9..14
    reply += QByteArray(4, '\0');                               // 15..18
    reply += field(name, 16);                                   // 19..34
    reply += char(0);                                           // 35
    return reply;
}

QByteArray HexSim::settingsRecord() const
{
    QByteArray record(260, '\0');
    record[0] = char(0xff);
    record[1] = 0x13;
    record[2] = 0x03;
    record[3] = char(dhcp ? 0x40 : 0x80);
    record.replace(9, 4, addressBytes(ipSetting, true));
    record.replace(13, 4, addressBytes(gateway, true));
    record.replace(17, 4, addressBytes(mask, true));
    record.replace(21, 4, QByteArray::fromHex(baudIndex == 0 ? "80250000" : "00c20100"));
    record.replace(27, 6, mac);
    record.replace(33, 16, field(name, 16));
    record[74] = char(2 * flowIndex + 1);
    record[118] = char(workIndex);
    return record;
}

bool HexSim::authenticated(const QByteArray &frame) const
{
    return !refuseAll && frame.mid(9, 6) == field(username, 6) && frame.mid(15, 6) == field(password, 6);
}

void HexSim::applySettings(const QByteArray &s)
{
    dhcp = quint8(s.at(24)) == 0x00;
    ipSetting = reversedAddressText(s.mid(30, 4));
    gateway = reversedAddressText(s.mid(34, 4));
    mask = reversedAddressText(s.mid(38, 4));
    name = cut(s.mid(42, 16));
    username = cut(s.mid(58, 6));
    password = cut(s.mid(64, 6));
}

void HexSim::handle(Simulator &sim, const QByteArray &frame, const QHostAddress &from, quint16 fromPort)
{
    const QString dev = address.toString();
    if (frame == QByteArray::fromHex("ff010102")) {
        QByteArray reply = discoveryReply();
        if (shortDiscoveryReplies > 0) {
            --shortDiscoveryReplies;
            reply.chop(1);
        }
        sim.send(address, 1901, reply, from, fromPort);
        return;
    }
    if (frame.size() < 21 || frame.mid(3, 6) != mac)
        return;
    if (silentAfterDiscovery) {
        simlog::act(dev, QStringLiteral("ignored"), QStringLiteral("reason=silent"));
        return;
    }
    if (!checksumValid(frame)) {
        simlog::act(dev, QStringLiteral("rejected"), QStringLiteral("reason=checksum"));
        return;
    }
    const QByteArray kind = frame.left(3).toHex();
    const bool authentic = authenticated(frame);

    if (kind == "ff1303" && frame.size() == 22) {
        if (secondAddress.protocol() == QAbstractSocket::IPv4Protocol)
            sim.send(secondAddress, 1901, QByteArray::fromHex("ff130300"), from, fromPort);
        if (authentic) {
            simlog::act(dev, QStringLiteral("read"), QStringLiteral("result=record"));
            sim.send(address, 1901, settingsRecord(), from, fromPort);
        } else {
            simlog::act(dev, QStringLiteral("read"), QStringLiteral("result=refused"));
            sim.send(address, 1901, QByteArray::fromHex("ff130300"), from, fromPort);
        }
        return;
    }
    if (!authentic) {
        simlog::act(dev, QStringLiteral("rejected"), QStringLiteral("reason=credentials frame=") + QString::fromLatin1(kind));
        return;
    }
    if (kind == "ff1302" && frame.size() == 22) {
        simlog::act(dev, QStringLiteral("restart"));
    } else if (kind == "ff130b" && frame.size() == 22) {
        simlog::act(dev, QStringLiteral("factory-reset"));
    } else if (kind == "ff5206" && frame.size() == 85) {
        baudIndex = frame.mid(21, 4) == QByteArray::fromHex("80250000") ? 0 : 1;
        flowIndex = (quint8(frame.at(28)) - 1) / 2;
        workIndex = quint8(frame.at(72));
        simlog::act(dev, QStringLiteral("serial"),
                    QStringLiteral("baud=%1 flow=%2 work=%3").arg(baudIndex).arg(flowIndex).arg(workIndex));
    } else if (kind == "ff5605" && frame.size() == 89) {
        pendingSettings = frame;
        simlog::act(dev, QStringLiteral("settings"),
                    QStringLiteral("mode=%1 ip=%2 gw=%3 mask=%4 name=%5 user=%6 pass=%7")
                        .arg(QString::fromLatin1(frame.mid(24, 1).toHex()))
                        .arg(reversedAddressText(frame.mid(30, 4)))
                        .arg(reversedAddressText(frame.mid(34, 4)))
                        .arg(reversedAddressText(frame.mid(38, 4)))
                        .arg(QString::fromLatin1(cut(frame.mid(42, 16)).toUtf8().toPercentEncoding()))
                        .arg(QString::fromLatin1(cut(frame.mid(58, 6)).toUtf8().toPercentEncoding()))
                        .arg(QString::fromLatin1(cut(frame.mid(64, 6)).toUtf8().toPercentEncoding())));
    } else if (kind == "ff1304" && frame.size() == 22) {
        if (pendingSettings.isEmpty()) {
            simlog::act(dev, QStringLiteral("commit"), QStringLiteral("applied=0"));
            return;
        }
        applySettings(pendingSettings);
        pendingSettings.clear();
        simlog::act(dev, QStringLiteral("commit"),
                    QStringLiteral("applied=1 user=%1 pass=%2")
                        .arg(QString::fromLatin1(username.toUtf8().toPercentEncoding()),
                             QString::fromLatin1(password.toUtf8().toPercentEncoding())));
    } else {
        simlog::act(dev, QStringLiteral("rejected"), QStringLiteral("reason=unknown-frame"));
    }
}
