#pragma once

class QUdpSocket;

namespace textproto {

// A site's boards all answer one multicast request within a few tens of
// milliseconds; the default socket buffer holds only a few hundred replies.
// Raises the buffer to a few megabytes (beyond the system limit when the
// process may, as root can).
void enlargeReceiveBuffer(QUdpSocket &socket);

} // namespace textproto
