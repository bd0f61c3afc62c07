/*
 * Maps the type letter to a MessageBase subclass and manages the one object the caller's
 * unique_ptr owns. OpenBase builds on CreateBase, and both its failure path and CloseBase end in
 * DisposeBase.
 */
#include "msgbase/base_factory.h"

#include "msgbase/area_kind.h"
#include "msgbase/jam/jam_base.h"
#include "msgbase/msg/fido_msg_base.h"
#include "msgbase/squish/squish_base.h"

namespace quorvex {

bool CreateBase(std::string_view areaSpec, std::unique_ptr<MessageBase>& base, const Profile& profile) {
  base.reset();
  ShortString path;
  switch (ParseAreaSpec(areaSpec, path)) {
    case AreaKind::FidoMsg:
      base = std::make_unique<FidoMsgBase>(profile);
      return true;
    case AreaKind::Jam:
      base = std::make_unique<JamBase>(profile);
      return true;
    case AreaKind::Squish:
      base = std::make_unique<SquishBase>(profile);
      return true;
    case AreaKind::Invalid:
      return false;
  }
  return false;
}

bool OpenBase(std::string_view areaSpec, std::unique_ptr<MessageBase>& base, const Profile& profile) {
  if (!CreateBase(areaSpec, base, profile)) return false;
  ShortString path;
  // CreateBase keeps the path it parsed to itself, so the spec is parsed again; its letter is
  // known to be valid here.
  ParseAreaSpec(areaSpec, path);
  if (base->OpenArea(path)) return true;
  DisposeBase(base);
  return false;
}

bool CloseBase(std::unique_ptr<MessageBase>& base) {
  if (!base) return false;
  base->CloseArea();
  return DisposeBase(base);
}

bool DisposeBase(std::unique_ptr<MessageBase>& base) {
  // Noted before the reset, after which the pointer is null either way.
  const bool hadBase = base != nullptr;
  base.reset();
  return hadBase;
}

}  // namespace quorvex
