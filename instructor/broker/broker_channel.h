// The instructor's station on a broker channel: the link, the channel log's source on it and the
// inbox of the trainees' results, held together so that the window, its dialogs and its tabs can
// share them for as long as any of them uses the channel.
#pragma once

#include <filesystem>
#include <string>

#include "ether/broker/broker_link.h"
#include "instructor/broker/broker_record_source.h"
#include "instructor/broker/broker_result_inbox.h"

namespace brelvan {

class BrokerChannel {
  public:
    // `resultsFolder` takes the place of the exchange folder for the results: they are laid
    // into its "Ergebnisse". The link is not started yet.
    BrokerChannel(BrokerSettings settings, std::filesystem::path resultsFolder)
        : address_(address_of(settings)),
          link_(std::move(settings)),
          source_(link_),
          inbox_(link_, std::move(resultsFolder)) {}
    BrokerChannel(const BrokerChannel&) = delete;
    BrokerChannel& operator=(const BrokerChannel&) = delete;

    BrokerLink& link() { return link_; }
    BrokerRecordSource& source() { return source_; }
    BrokerResultInbox& inbox() { return inbox_; }
    // "mqtt://host:port NAME" (the channel last): no user, no password.
    const std::string& address() const { return address_; }

    static std::string address_of(const BrokerSettings& settings) {
        return (settings.tls ? "mqtts://" : "mqtt://") + settings.host + ":" +
               std::to_string(settings.port) + " " + settings.channel;
    }

  private:
    std::string address_;
    BrokerLink link_;
    BrokerRecordSource source_;
    BrokerResultInbox inbox_;
};

}  // namespace brelvan
