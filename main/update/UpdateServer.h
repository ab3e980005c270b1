// Where this build of Velorin looks for updates and whose signature it
// trusts. Each program file is linked with its own values (main/settings/),
// so one build tree can hold programs that talk to different servers.
#pragma once
#include <string>

namespace velorin {

// The update server: a host name or address, optionally followed by ":port";
// empty in a build made without one, which checks for no update.
const char* UpdateServerHost();

// DER SubjectPublicKeyInfo of the RSA key that signs update files.
const std::string& UpdateSigningKey();

}  // namespace velorin
