#pragma once
// A crashmail system in a temporary directory, for tests that prove other
// programs read what we write and that we read what they write: an
// inbound, a netmail area, a BAD area and the echo areas asked for. Every
// echo area is linked to the node 2:5020/1 and to point 1 of the system's
// own address, the packet source of digests as the manual page sets it up.
// It tosses with crashmail's default security. The peers must be installed
// (QUORVEX_REQUIRE_PEER).

#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"

namespace quorvex::testing {

// A message that crashwrite puts into a packet from 2:5020/1.
struct Posting {
  std::string from, fromAddress, to, toAddress, subject;
  std::string area;  // empty: netmail
  std::string text;  // LF line ends; crashwrite makes them CR
};

struct CrashmailArea {
  std::string tag;
  std::string format;  // "MSG" or "JAM"
  std::string folder;  // below the system's directory; a JAM base name
  int keepNum = 0;     // crashmaint MAINT keeps this many messages; 0: all
};

class CrashmailSystem {
 public:
  CrashmailSystem(std::string aka, std::vector<CrashmailArea> echoAreas);

  // crashwrite: one packet with one message into the inbound.
  void Post(const Posting& posting);
  // crashmail: tosses the inbound; every packet must be taken (none renamed
  // .bad) and nothing may land in the BAD area.
  void Toss();
  // The same without those expectations: crashmail's log.
  ProcessResult TossAsItComes();
  // crashmaint over every area, MAINT PACK unless other tasks are named.
  ProcessResult Maintain(const std::vector<std::string>& tasks = {"MAINT", "PACK"});

  std::string Area(std::string_view folder) const { return dir_ / folder; }
  std::string Inbound() const { return dir_ / "in"; }
  std::string BadArea() const { return dir_ / "bad"; }
  const TempDir& dir() const { return dir_; }

 private:
  std::string Prefs() const { return dir_ / "crashmail.prefs"; }

  TempDir dir_;
  std::string aka_;
};

// A message as a tosser stored it, read from the format's bytes.
struct TossedMessage {
  std::string from, to, subject;
  std::string msgId, pid;            // kludge values, without the kludge names
  std::vector<std::string> kludges;  // the other kludges, as "NAME: value"
  std::vector<std::string> lines;    // the visible text
  std::string origin;                // JAM: the OADDRESS subfield
  friend bool operator==(const TossedMessage&, const TossedMessage&) = default;
};

// JAM: every message that the .jdx names (8-byte records, the header offset
// in the second word, 0xFFFFFFFF when deleted), in index order: a header of
// 76 bytes followed by its subfields in the .jhr, the text in the .jdt.
std::vector<TossedMessage> ReadJamArea(const std::string& base);
// *.MSG: one "N.msg" per message, in number order.
std::vector<TossedMessage> ReadMsgArea(const std::string& directory);
// Squish, as the husky library stores it: the frames of the first num_msg
// records of the .sqi, each a 28-byte frame header, the 238-byte message
// header, the control information and the text.
std::vector<TossedMessage> ReadSquishArea(const std::string& base);

}  // namespace quorvex::testing
