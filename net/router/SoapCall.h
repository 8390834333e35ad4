// One SOAP action on a router's control URL, sent by HttpExchange (so the
// reply is capped and the whole call has a deadline) and read with
// miniupnpc's own name-value parser.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "net/router/HttpExchange.h"

struct NameValueParserData;

namespace tolvan::router {

struct SoapArgument {
    const char* name;
    std::string value;
};

class SoapReply {
  public:
    SoapReply();
    ~SoapReply();
    SoapReply(SoapReply&&) noexcept;
    SoapReply& operator=(SoapReply&&) noexcept;

    HttpResult::Kind kind = HttpResult::Kind::Failed;
    // The text of the element `name` in the reply (the last one of that
    // name, as miniupnpc's own calls read it); nothing when there is none.
    std::optional<std::string> Value(const char* name) const;

  private:
    friend SoapReply CallSoap(const std::string&, const std::string&, const char*,
                              std::initializer_list<SoapArgument>, HttpLimits);
    std::unique_ptr<NameValueParserData> values_;
};

// Calls `action` of `serviceType` at `controlUrl` with `arguments` in order.
SoapReply CallSoap(const std::string& controlUrl, const std::string& serviceType,
                   const char* action, std::initializer_list<SoapArgument> arguments,
                   HttpLimits limits);

}  // namespace tolvan::router
