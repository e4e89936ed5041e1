/*
 * On Linux it first tries SO_RCVBUFFORCE, which lifts the system cap when permitted. On failure,
 * or elsewhere, it falls back to Qt's ReceiveBufferSizeSocketOption.
 */
#include "textproto/udp_receive_buffer.h"

#include <QUdpSocket>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace textproto {

void enlargeReceiveBuffer(QUdpSocket &socket)
{
    const int bytes = 8 * 1024 * 1024;
#if defined(Q_OS_LINUX)
    const int fd = int(socket.socketDescriptor());
    if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) == 0)
        return;
#endif
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(bytes));
}

} // namespace textproto
