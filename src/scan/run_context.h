#pragma once
// What lives for the whole run: the build profile, the template settings
// (not reset between templates), the packet-written flag and the digest
// serial generator (separate from the message-id one).

#include "fido/profile.h"
#include "fido/serial.h"
#include "template/template.h"

namespace quorvex {

struct RunContext {
  explicit RunContext(const Profile& p) : profile(p) {}
  const Profile& profile;
  TemplateSettings settings;
  bool digestWritten = false;
  SerialGenerator digestSerials;
};

}  // namespace quorvex
