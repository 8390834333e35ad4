// Sends any bytes as a datagram from "the gateway" (a socket on the loopback)
// and reads it as NatPmpGateway does, with libnatpmp's
// readnatpmpresponseorretry. An answer it takes must be one of the three
// kinds with the router's result 0; a refusal one of the router's results.
#include <arpa/inet.h>
#include <natpmp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;

struct Link {
    int gateway = -1;  // sends the answers
    sockaddr_in here{};
    natpmp_t natpmp{};
};

int LoopbackSocket(sockaddr_in& address) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    Require(s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0,
            "a loopback socket (is lo up?)");
    return s;
}

// One pair of sockets for the whole run, the reading one connected to the
// gateway as libnatpmp's own is; it waits a second at most.
Link& TheLink() {
    static Link link = [] {
        Link l;
        sockaddr_in gateway{};
        l.gateway = LoopbackSocket(gateway);
        l.natpmp.s = LoopbackSocket(l.here);
        l.natpmp.gateway = gateway.sin_addr.s_addr;
        const timeval wait{1, 0};
        Require(connect(l.natpmp.s, reinterpret_cast<sockaddr*>(&gateway), sizeof gateway) == 0 &&
                    setsockopt(l.natpmp.s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0,
                "the reading socket is set up");
        return l;
    }();
    return link;
}

// The address request, as AskAddress leaves it waiting for its answer.
void AskAddress(natpmp_t& natpmp) {
    natpmp.has_pending_request = 1;
    natpmp.pending_request[0] = 0;  // version
    natpmp.pending_request[1] = 0;  // opcode: the public address
    natpmp.pending_request_len = 2;
    natpmp.try_number = 0;
    gettimeofday(&natpmp.retry_time, nullptr);
    natpmp.retry_time.tv_sec += 60;
}

bool IsRouterResult(int error) {
    return error == NATPMP_ERR_UNSUPPORTEDVERSION || error == NATPMP_ERR_UNSUPPORTEDOPCODE ||
           error == NATPMP_ERR_UNDEFINEDERROR || error == NATPMP_ERR_NOTAUTHORIZED ||
           error == NATPMP_ERR_NETWORKFAILURE || error == NATPMP_ERR_OUTOFRESOURCES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Link& link = TheLink();
    const ssize_t sent = sendto(link.gateway, data, size, 0,
                                reinterpret_cast<const sockaddr*>(&link.here), sizeof link.here);
    Require(sent == static_cast<ssize_t>(size), "the datagram is sent");
    AskAddress(link.natpmp);
    natpmpresp_t response{};
    const int result = readnatpmpresponseorretry(&link.natpmp, &response);
    if (result >= 0) {
        Require(response.type == NATPMP_RESPTYPE_PUBLICADDRESS ||
                    response.type == NATPMP_RESPTYPE_UDPPORTMAPPING ||
                    response.type == NATPMP_RESPTYPE_TCPPORTMAPPING,
                "an answer is of a known kind");
        Require(response.resultcode == 0, "an answer taken carries the result 0");
    } else {
        Require(IsRouterResult(result),
                "a datagram from the gateway is an answer or the router's refusal");
    }
    return 0;
}
