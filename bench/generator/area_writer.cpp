/*
 * Generates numbered messages from a layout and writes them as a *.MSG directory, a Squish area or
 * a JAM area. AreaMessage derives the content from the number and the layout alone, so the three
 * writers store the same sequence. The *.MSG writer builds and writes one message at a time, while
 * the other two convert the whole area in memory, have the test layouts arrange it, and then write
 * the finished files through WriteBytes.
 */
#include "generator/area_writer.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "generator/report_messages.h"
#include "layouts/byte_layout.h"
#include "layouts/jam_area.h"
#include "layouts/squish_area.h"

namespace quorvex::bench {

namespace {

constexpr std::string_view kSeenBy = "SEEN-BY: ";
// The \x01 belongs to the prefix, so cutting kPath.size() characters removes it together with the
// name.
constexpr std::string_view kPath = "\x01PATH: ";
// The system every generated message is from and to.
constexpr std::string_view kAddress = "2:5020/9999.0";

// Where the body starts: behind the leading kludge lines.
std::size_t BodyStart(std::string_view text) {
  std::size_t at = 0;
  // Each pass skips one line that opens with \x01, its CR included: "\x01A\rHi" gives 3. Without a
  // CR the kludge takes the rest of the text, so the result stays within text.size(). Kludges
  // behind the first ordinary line, such as PATH, remain in the body.
  while (at < text.size() && text[at] == '\x01') {
    const std::size_t cr = text.find('\r', at);
    at = cr == std::string_view::npos ? text.size() : cr + 1;
  }
  return at;
}

testing::SquishFixtureMessage SquishMessageOf(const testing::MsgFile& file) {
  testing::SquishFixtureMessage message;
  message.from = file.from;
  message.to = file.to;
  message.subject = file.subject;
  message.net = 5020;
  message.node = 9999;
  const std::string_view text(file.text);
  const std::size_t body = BodyStart(text);
  // Nothing is added between the lines; the \x01 that opens each one marks where it begins.
  for (const std::string& line : testing::SplitAtCr(text.substr(0, body))) message.control += line;
  message.control.push_back('\0');
  message.text = std::string(text.substr(body)) + '\0';
  return message;
}

// Every message of the area in the form of its format.
template <typename Message, typename Convert>
std::vector<Message> AreaMessages(const AreaLayout& layout, Convert convert) {
  std::vector<Message> messages;
  messages.reserve(static_cast<std::size_t>(layout.count));
  for (std::int32_t number = 1; number <= layout.count; ++number) messages.push_back(convert(AreaMessage(layout, number)));
  return messages;
}

// Tests each line wherever it stands, so SEEN-BY and PATH lines leave the text while other kludges
// stay in rest, with their CR put back.
testing::JamTestMessage JamMessageOf(const testing::MsgFile& file) {
  std::string rest;
  std::vector<testing::JamTestSubfield> trailing;
  for (const std::string& line : testing::SplitAtCr(file.text)) {
    if (line.starts_with(kSeenBy)) {
      trailing.push_back({testing::kSeenBy2D, line.substr(kSeenBy.size())});
    } else if (line.starts_with(kPath)) {
      trailing.push_back({testing::kPath2D, line.substr(kPath.size())});
    } else {
      rest += line + '\r';
    }
  }
  // The qualified name calls the helper of the test layouts, not this function again.
  testing::JamTestMessage message =
      testing::JamMessageOf(file.from, file.to, file.subject, rest, std::string(kAddress));
  message.subfields.insert(message.subfields.end(), trailing.begin(), trailing.end());
  return message;
}

}  // namespace

bool IsReportNumber(const AreaLayout& layout, std::int32_t number) {
  // Testing reportEvery first keeps a zero from reaching the remainder.
  return layout.reportEvery > 0 && number % layout.reportEvery == 0;
}

testing::MsgFile AreaMessage(const AreaLayout& layout, std::int32_t number) {
  if (!IsReportNumber(layout, number)) return layout.echomail ? EchomailMessage(number) : OrdinaryMessage(number);
  // The division is exact here, and its divisor is above zero, because IsReportNumber held. With
  // reportEvery 10, message 30 is report 3 and comes from FastEcho, message 40 is report 4 and
  // comes from ALLFIX.
  const bool fromFastEcho = (number / layout.reportEvery) % 2 == 1;
  return fromFastEcho ? FastEchoReport(number, layout.areasPerFastEchoReport) : AllfixReport(number);
}

std::string MsgFileName(const AreaLayout& layout, std::int32_t number) {
  return std::to_string(number) + (layout.upperCaseNames ? ".MSG" : ".msg");
}

bool WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the state tested next. A failed
  // open ends in false as well.
  out.close();
  return static_cast<bool>(out);
}

bool WriteMsgFile(const std::filesystem::path& file, const testing::MsgFile& message) {
  return WriteBytes(file, testing::BuildMsgFile(message));
}

bool WriteMsgArea(const std::filesystem::path& directory, const AreaLayout& layout) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // The error code decides, not the return value, which is also false when the directory already
  // exists.
  if (error) return false;
  for (std::int32_t number = 1; number <= layout.count; ++number) {
    if (!WriteMsgFile(directory / MsgFileName(layout, number), AreaMessage(layout, number))) return false;
  }
  return true;
}

bool WriteSquishReportArea(const std::string& base, const AreaLayout& layout) {
  testing::SquishFixture fixture;
  fixture.messages = AreaMessages<testing::SquishFixtureMessage>(layout, SquishMessageOf);
  const testing::SquishFixtureFiles files = testing::LayOutSquishArea(fixture);
  // A failed .sqd write leaves the .sqi unwritten; nothing is removed afterwards.
  return WriteBytes(base + ".sqd", files.sqd) && WriteBytes(base + ".sqi", files.sqi);
}

bool WriteJamReportArea(const std::string& base, const AreaLayout& layout) {
  testing::JamTestArea area;
  area.messages = AreaMessages<testing::JamTestMessage>(layout, JamMessageOf);
  const testing::JamTestFiles files = testing::LayOutJamArea(area);
  return WriteBytes(base + ".jhr", files.jhr) && WriteBytes(base + ".jdx", files.jdx) &&
         WriteBytes(base + ".jdt", files.jdt);
}

}  // namespace quorvex::bench
