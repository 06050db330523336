/* Test helper for scripts/wine/browser.sh, run under Wine: GET http://127.0.0.1:PORT/PATH as a
 * Windows process of the prefix, as a browser of the same user would. The client accepts the
 * sign-in redirect only from a process of its own user, which a Unix process is not to Wine.
 *   http_get.exe http://127.0.0.1:PORT/PATH
 * Prints the status line; exit status 0 when an answer came. */
#include <winsock2.h>
#include <ws2tcpip.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 2 || strncmp(argv[1], "http://127.0.0.1:", 17) != 0) {
        fprintf(stderr, "usage: http_get http://127.0.0.1:PORT/PATH\n");
        return 1;
    }
    const char *rest = argv[1] + 17;
    const int port = atoi(rest);
    const char *path = strchr(rest, '/');
    if (port <= 0 || port > 65535)
        return 1;
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 1;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    struct sockaddr_in addr = {0};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((u_short)port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s == INVALID_SOCKET || connect(s, (struct sockaddr *)&addr, sizeof addr) != 0) {
        fprintf(stderr, "http_get: cannot connect to port %d\n", port);
        return 1;
    }
    char request[8192];
    const int n = snprintf(request, sizeof request, "GET %s HTTP/1.0\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n",
                           path ? path : "/", port);
    if (n <= 0 || n >= (int)sizeof request || send(s, request, n, 0) != n)
        return 1;
    char answer[4096];
    int total = 0, got;
    while ((got = recv(s, answer + total, (int)sizeof answer - 1 - total, 0)) > 0 && total < (int)sizeof answer - 1)
        total += got;
    closesocket(s);
    WSACleanup();
    answer[total] = 0;
    char *eol = strstr(answer, "\r\n");
    if (eol)
        *eol = 0;
    printf("%s\n", answer);
    return total > 0 ? 0 : 1;
}
