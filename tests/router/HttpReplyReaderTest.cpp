// Reading a router's HTTP replies within caps: the ways a reply may end, and
// the ways it may run on.
#include <gtest/gtest.h>

#include <string>

#include "net/router/HttpReplyReader.h"

namespace tolvan::router {
namespace {

using State = HttpReplyReader::State;

// Body cap for the table: a 65-byte length or body goes past it, as does a chunk size of 0x41, or
// 0x20 followed by 0x21, which sums to 65.
constexpr std::size_t kCap = 64;

struct Case {
    const char* name;
    std::string bytes;
    bool closeAfter;  // the router closes the connection after the bytes
    State state;
    std::string body;
};

// Whole and a byte at a time: where the bytes are cut makes no difference.
HttpReplyReader Read(const Case& c, bool byteByByte) {
    // Read passes a second limit of 128, which the case of headers past their cap outruns with a
    // 200-byte header value.
    HttpReplyReader reader(kCap, 128);
    if (byteByByte) {
        // Feeding one byte per call checks that a split inside a line end, a header or a chunk
        // size changes nothing.
        for (char byte : c.bytes) reader.Feed(std::string_view(&byte, 1));
    } else {
        reader.Feed(c.bytes);
    }
    // For a reply with no length and no chunking the close is what ends the body; a close while
    // headers are still coming makes the reply Malformed.
    if (c.closeAfter) reader.Close();
    return reader;
}

TEST(HttpReplyReader, EndsWhereTheReplySaysAndStopsAtItsCaps) {
    const std::string head = "HTTP/1.1 200 OK\r\nServer: x\r\n";
    const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // A length cut short by the close still ends as Done with what arrived, while the same bytes
    // left open stay Reading; a declared length shorter than what arrives keeps only that many
    // bytes.
    const Case cases[] = {
        {"length", head + "Content-Length: 5\r\n\r\nhello", false, State::Done, "hello"},
        {"bytes after the length", head + "Content-Length: 2\r\n\r\nhello", false, State::Done,
         "he"},
        {"chunks", chunked + "5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n", false, State::Done,
         "hello world"},
        {"up to the close", "HTTP/1.0 200 OK\r\n\r\nabc", true, State::Done, "abc"},
        {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", false, State::Done, "abc"},
        {"cut short by the close", head + "Content-Length: 9\r\n\r\nabc", true, State::Done, "abc"},
        {"still coming", head + "Content-Length: 9\r\n\r\nabc", false, State::Reading, "abc"},
        {"a length past the cap", head + "Content-Length: 65\r\n\r\n", false, State::TooLong, ""},
        {"a body past the cap", head + "\r\n" + std::string(65, 'x'), false, State::TooLong, ""},
        {"a chunk past the cap", chunked + "41\r\n", false, State::TooLong, ""},
        {"chunks past the cap", chunked + "20\r\n" + std::string(32, 'x') + "\r\n21\r\n", false,
         State::TooLong, std::string(32, 'x')},
        {"a chunk size past any number", chunked + "ffffffffffffffffff\r\n", false,
         State::Malformed, ""},
        {"headers past their cap", head + "X: " + std::string(200, 'x'), false, State::TooLong, ""},
        {"not HTTP", "SSH-2.0-x\r\n\r\n", false, State::Malformed, ""},
        {"no status", "HTTP/1.1 OK\r\n\r\n", false, State::Malformed, ""},
        {"a length that is no number", head + "Content-Length: 5x\r\n\r\n", false, State::Malformed,
         ""},
        {"a chunk size that is no number", chunked + "zz\r\n", false, State::Malformed, ""},
        {"closed in the headers", head, true, State::Malformed, ""},
    };
    for (const Case& c : cases) {
        for (bool byteByByte : {false, true}) {
            const HttpReplyReader reader = Read(c, byteByByte);
            EXPECT_EQ(reader.state(), c.state) << c.name << (byteByByte ? ", byte by byte" : "");
            // Kept bytes are compared only outside TooLong; in every state the body must stay
            // within kCap.
            if (reader.state() != State::TooLong) {
                EXPECT_EQ(reader.Body(), c.body) << c.name;
            }
            EXPECT_LE(reader.Body().size(), kCap) << c.name;
        }
    }
}

// The status of a SOAP fault (500) is kept with its body: the error code is in it.
TEST(HttpReplyReader, AFaultKeepsItsStatusAndBody) {
    // A 500 status still ends as Done, with Status and Body both kept.
    HttpReplyReader reader(kCap);
    reader.Feed("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\n<x/>");
    EXPECT_EQ(reader.state(), State::Done);
    EXPECT_EQ(reader.Status(), 500);
    EXPECT_EQ(reader.Body(), "<x/>");
}

// A sender that never stops: what is kept stays at the cap, however much comes.
TEST(HttpReplyReader, AnEndlessBodyKeepsNoMoreThanTheCap) {
    // Plain pieces of 4096 bytes reach the 16384-byte cap on the fourth Feed; chunked pieces of
    // 0x400, that is 1024 bytes, need about sixteen, both under the limit of 20.
    const std::size_t cap = 16 * 1024;
    for (const char* head :
         {"HTTP/1.1 200 OK\r\n\r\n", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"}) {
        HttpReplyReader reader(cap);
        reader.Feed(head);
        const bool chunked = std::string_view(head).find("chunked") != std::string_view::npos;
        const std::string piece =
            chunked ? "400\r\n" + std::string(1024, 'x') + "\r\n" : std::string(4096, 'x');
        int fed = 0;
        while (reader.Feed(piece) == State::Reading && fed < 100000) ++fed;
        EXPECT_EQ(reader.state(), State::TooLong) << head;
        EXPECT_LE(reader.Body().size(), cap);
        EXPECT_LT(fed, 20) << "stopped once the cap was reached";
    }
}

}  // namespace
}  // namespace tolvan::router
