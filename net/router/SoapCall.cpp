/*
 * Sends a UPnP action as a SOAP request over HTTP and parses the reply's name-value pairs with
 * miniupnpc's parser. CallSoap checks the control URL and service type, wraps the escaped
 * arguments in an envelope, puts POST headers in front and hands it to HttpExchange. SoapReply
 * owns the parsed list, which must be freed with ClearNameValueList; that is why its destructor
 * and move assignment are written out. The reply's kind mirrors the HTTP result, and values exist
 * only for an answered call.
 */
#include "net/router/SoapCall.h"

#include <miniupnpc/upnpreplyparse.h>

#include <algorithm>

#include "net/router/HttpUrl.h"

namespace tolvan::router {

namespace {

// Argument values only go into element text, so escaping these three is enough; "a<b" is sent as
// "a&lt;b".
std::string Escaped(const std::string& value) {
    std::string text;
    for (char c : value) {
        switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            default:
                text += c;
        }
    }
    return text;
}

// The service type comes from the router's description and goes into a
// header and an attribute.
bool FitsInHeader(const std::string& text) {
    // Bytes from 0x7f up are refused whether char is signed or not. With the quote, '<' and '&'
    // also refused, the text cannot close the quoted SOAPAction header or the xmlns attribute.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= ' ' && c < 0x7f && c != '"' && c != '<' && c != '&';
    });
}

std::string Envelope(const std::string& serviceType, const char* action,
                     std::initializer_list<SoapArgument> arguments) {
    std::string body =
        "<?xml version=\"1.0\"?>\r\n"
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>";
    body += "<u:" + std::string(action) + " xmlns:u=\"" + serviceType + "\">";
    for (const SoapArgument& argument : arguments) {
        body += "<" + std::string(argument.name) + ">" + Escaped(argument.value) + "</" +
                argument.name + ">";
    }
    body += "</u:" + std::string(action) + "></s:Body></s:Envelope>\r\n";
    return body;
}

std::string Request(const HttpUrl& url, const std::string& serviceType, const char* action,
                    const std::string& body) {
    // Content-Length counts the body's bytes; SOAPAction joins the service type and the action
    // with '#'.
    return "POST " + url.path + " HTTP/1.1\r\nHost: " + url.authority +
           "\r\nUser-Agent: Tolvan, UPnP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: text/xml\r\nSOAPAction: \"" + serviceType + "#" + action +
           "\"\r\nConnection: Close\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n\r\n" + body;
}

}  // namespace

SoapReply::SoapReply() = default;

SoapReply::~SoapReply() {
    // The list holds allocations of its own, which ClearNameValueList frees before the unique_ptr
    // deletes the struct.
    if (values_) ClearNameValueList(values_.get());
}

// Moving leaves the other reply's values_ null, so its destructor skips clearing.
SoapReply::SoapReply(SoapReply&&) noexcept = default;

SoapReply& SoapReply::operator=(SoapReply&& other) noexcept {
    if (this != &other) {
        // This reply's own list is cleared before it takes the other one, or its entries would be
        // lost when the pointer is replaced.
        if (values_) ClearNameValueList(values_.get());
        kind = other.kind;
        values_ = std::move(other.values_);
    }
    return *this;
}

std::optional<std::string> SoapReply::Value(const char* name) const {
    if (!values_) return std::nullopt;
    const char* value = GetValueFromNameValueList(values_.get(), name);
    // A missing name gives nothing, which differs from a present but empty value.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

SoapReply CallSoap(const std::string& controlUrl, const std::string& serviceType,
                   const char* action, std::initializer_list<SoapArgument> arguments,
                   HttpLimits limits) {
    SoapReply reply;
    const std::optional<HttpUrl> url = ParseHttpUrl(controlUrl);
    // A bad URL or service type returns at once, with the default kind and no values, without
    // touching the network.
    if (!url || !FitsInHeader(serviceType)) return reply;
    const std::string body = Envelope(serviceType, action, arguments);
    HttpResult result = HttpExchange(*url, Request(*url, serviceType, action, body), limits);
    reply.kind = result.kind;
    if (result.kind != HttpResult::Kind::Answered) return reply;
    // Only an answered call gets a list; for any other kind values_ stays null and Value returns
    // nothing.
    reply.values_ = std::make_unique<NameValueParserData>();
    ParseNameValue(result.body.data(), static_cast<int>(result.body.size()), reply.values_.get());
    return reply;
}

}  // namespace tolvan::router
