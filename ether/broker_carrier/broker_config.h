// The [Ether] keys of the configuration turned into the settings of a broker link, or the
// clear reason they are refused (the exchange folder then stays in use).
#pragma once

#include <optional>
#include <string>

#include "ether/broker/broker_settings.h"
#include "station/config_file.h"

namespace brelvan {

// The configuration names a broker: the ether goes there instead of the exchange folder.
inline bool names_broker(const EtherKeys& keys) {
    return !keys.broker.empty();
}

// The password of a PasswordFile: its first line (without the line end). The file must be a
// plain file of the user's own that neither the group nor others may read or write, and at
// most 4 KiB. The error text names the file and what is wrong, never its content.
std::optional<std::string> read_password_file(const std::string& path, std::string& password);

// Broker address, channel name, user and password (Password, or PasswordFile when given — both
// at once is refused), CA file (it must be readable). The client id is left to the caller.
// Returns the error text (cp1252, without "** "), or nullopt with `out` filled.
std::optional<std::string> broker_settings_from_keys(const EtherKeys& keys, BrokerSettings& out);

}  // namespace brelvan

namespace brelvan {

class RandomSource;

// A client id of its own for each copy: "brelvan-" + the given name (the own MMSI, "instructor")
// + "-" + eight random hex digits, so two copies of one station do not push each other off.
std::string broker_client_id(const std::string& name, RandomSource& random);

}  // namespace brelvan
