#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Forks a child that becomes `uid` (the caller must be root), connects to the IPv4 loopback port,
// sends `request` (when there is one) and waits for the other end. The child exits with 0 when the
// connection is cut (closed or reset) without an answer, 1 when it is answered, 2 or more when it
// could not try. Only plain system calls run in the child.
inline pid_t connectAsUser(uid_t uid, quint16 port, const QByteArray &request = {})
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::alarm(20);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        ::_exit(2);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        ::_exit(3);
    if (!request.isEmpty() && ::write(fd, request.constData(), size_t(request.size())) != ssize_t(request.size()))
        ::_exit(4);
    char answer[64];
    const ssize_t n = ::read(fd, answer, sizeof answer);
    ::_exit(n > 0 ? 1 : 0);
}
