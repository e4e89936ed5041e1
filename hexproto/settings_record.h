#pragma once

#include <QString>

// Fields of the 260-byte settings record and of the 36-byte discovery reply,
// read by position from their lowercase hex text.
namespace hexproto {

inline constexpr int kSettingsRecordHexLength = 520;
inline constexpr int kRefusalHexLength = 8;
inline constexpr int kDiscoveryReplyHexLength = 72;

// "00" when byte 3 is 0x40 (DHCP), otherwise "80" (static).
QString recordIpMode(const QString &record);
// Addresses are stored least significant byte first.
QString recordIpAddressHex(const QString &record);     // as stored, 8 characters
QString recordAddress(const QString &record, int position);
inline constexpr int kRecordIpAddressPos = 18;
inline constexpr int kRecordGatewayPos = 26;
inline constexpr int kRecordSubnetMaskPos = 34;
int recordBaudrateIndex(const QString &record);
int recordFlowControlIndex(const QString &record);
int recordWorkModeIndex(const QString &record);

// Discovery reply fields.
QString discoveryAddressHex(const QString &reply); // network order
QString discoveryMacHex(const QString &reply);
QString discoveryNameHex(const QString &reply);

} // namespace hexproto
