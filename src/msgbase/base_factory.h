#pragma once
// Turns an area's type letter and path into a message base object, opens it,
// and closes and destroys it again. The reference is either empty or owns one
// object.

#include <memory>
#include <string_view>

#include "fido/profile.h"
#include "msgbase/message_base.h"

namespace quorvex {

// Empties the reference, then stores a new, unopened base of the kind the
// type letter names; false for an empty text or an unknown letter.
bool CreateBase(std::string_view areaSpec, std::unique_ptr<MessageBase>& base, const Profile& profile);
// CreateBase and OpenArea; never leaves an unopened object in the reference.
bool OpenBase(std::string_view areaSpec, std::unique_ptr<MessageBase>& base, const Profile& profile);
// CloseArea and DisposeBase; false for an empty reference.
bool CloseBase(std::unique_ptr<MessageBase>& base);
// Destroys the object, if any, and answers whether there was one.
bool DisposeBase(std::unique_ptr<MessageBase>& base);

}  // namespace quorvex
