/*
 * Checks parsing, validating, formatting, comparing, merging and clearing of zone:net/node.point
 * addresses held as signed 16-bit fields. Parsing works on an address the caller has already
 * filled: fields the text doesn't give may keep their old values, so the starting address is part
 * of each result. The parser accepts nearly any text, while the stricter whole-address check tells
 * whether every character of it counted. Most expectations compare formatted text, so a failed
 * check shows readable addresses.
 */
#include "fido/address.h"

#include <string>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// The casts narrow without a range check, so callers pass values that fit 16 bits; negative fields
// are legal and used below.
FidoAddress Address(int zone, int net, int node, int point) {
  return FidoAddress{static_cast<std::int16_t>(zone), static_cast<std::int16_t>(net),
                     static_cast<std::int16_t>(node), static_cast<std::int16_t>(point)};
}

// A node form without a point sets the point to 0 instead of keeping the 3 of the start, while
// ".9" keeps node 1 and replaces only the point. Numbers wrap to 16 bits, so 65535 is read as -1,
// and a "$" makes them hexadecimal: "$10" is 16.
TEST(ParseAddress, FullAndRelativeForms) {
  const FidoAddress start = Address(2, 50, 1, 3);
  const struct {
    const char* text;
    FidoAddress expected;
  } cases[] = {
      {"2:50/100.7@othernet", Address(2, 50, 100, 7)},
      {"2:50/100", Address(2, 50, 100, 0)},
      {"3:60/200.1", Address(3, 60, 200, 1)},
      {"60/200", Address(2, 60, 200, 0)},
      {"60/200.4", Address(2, 60, 200, 4)},
      {"300", Address(2, 50, 300, 0)},
      {"300.5", Address(2, 50, 300, 5)},
      {".9", Address(2, 50, 1, 9)},
      {"/400", Address(2, 50, 400, 0)},
      {"2:60", Address(2, 50, 1, 3)},          // a zone alone sets nothing
      {"2:60@fidonet", Address(2, 50, 1, 3)},  // nor with a domain
      {"2:50/100 ", Address(2, 50, 0, 0)},     // "100 " is not a number
      {"2:50/12x.1", Address(2, 50, 0, 1)},
      {"65535", Address(2, 50, -1, 0)},
      {"2:65535/$10", Address(2, -1, 16, 0)},
      {"-1:50/1", Address(-1, 50, 1, 0)},
      {"@fidonet", Address(2, 50, 0, 0)},  // what is left is an empty node form
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh copy for each case: after "3:60/200.1", a reused address would turn "300" into
    // 3:60/300 instead of 2:50/300.
    FidoAddress address = start;
    EXPECT_TRUE(ParseAddress(c.text, address));
    EXPECT_EQ(FormatAddressFull(address).str(), FormatAddressFull(c.expected).str());
  }
}

// Refusal leaves the defaults intact, unlike "@fidonet" above, which succeeds and zeroes node and
// point.
TEST(ParseAddress, EmptyTextIsRefusedAndChangesNothing) {
  FidoAddress address = Address(2, 50, 1, 3);
  EXPECT_FALSE(ParseAddress("", address));
  EXPECT_EQ(address, Address(2, 50, 1, 3));
}

// What a template's address setting may hold: text of which every character
// counts. The rest still parses as above, but not as the sysop meant.
TEST(IsWholeAddress, EveryCharacterCounts) {
  const struct {
    const char* text;
    bool whole;
  } cases[] = {
      {"2:50/100.7@othernet", true},
      {"2:50/100", true},
      {"60/200.4", true},
      {"300", true},
      {"300.5", true},
      {".9", true},
      {"/400", true},
      {"2: 50/100", true},  // a number may start with spaces
      {"2:50/$64", true},
      {"", false},
      {"2:60", false},
      {"2:50/100 ", false},
      {"2:50/12x.1", false},
      {"2:50/", false},
      {"2:50/100.7.1", false},
      {"50.1/100", false},
      {"300.5.1", false},
      {".9.1", false},
      {"@fidonet", false},
      {"node", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWholeAddress(c.text), c.whole) << c.text;
}

TEST(FormatAddress, PointOnlyWhenPresentInTheShortForm) {
  EXPECT_EQ(FormatAddress(Address(2, 50, 100, 7)), "2:50/100.7");
  EXPECT_EQ(FormatAddress(Address(2, 50, 100, 0)), "2:50/100");
  EXPECT_EQ(FormatAddressFull(Address(2, 50, 100, 0)), "2:50/100.0");
  EXPECT_EQ(FormatAddressNoPoint(Address(2, 50, 100, 7)), "2:50/100");
  EXPECT_EQ(FormatAddress(Address(2, 50, -1, 0)), "2:50/-1");
  EXPECT_EQ(FormatAddressFull(Address(-32768, 32767, -1, -2)), "-32768:32767/-1.-2");
}

// The first differing field decides, zone first. Net -1 sorts before net 1, where an unsigned
// comparison would see 65535 and put it after.
TEST(CompareAddress, FieldByFieldAsSignedNumbers) {
  const struct {
    FidoAddress a, b;
    int result;
  } cases[] = {
      {Address(2, 50, 100, 0), Address(2, 50, 100, 1), -1},
      {Address(3, 1, 1, 0), Address(2, 999, 999, 9), 1},
      {Address(2, 50, 100, 7), Address(2, 50, 100, 7), 0},
      {Address(2, -1, 0, 0), Address(2, 1, 0, 0), -1},
      {Address(2, 50, 200, 0), Address(2, 50, 100, 9), 1},
      {Address(-32768, 0, 0, 0), Address(32767, 0, 0, 0), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatAddressFull(c.a).str() + " vs " + FormatAddressFull(c.b).str());
    EXPECT_EQ(CompareAddress(c.a, c.b), c.result);
    // Swapping the operands must flip the sign, and equal addresses stay at 0 both ways.
    EXPECT_EQ(CompareAddress(c.b, c.a), -c.result);
  }
}

// Zero in the target means unknown: a field is copied only if the mask names it and the target
// holds 0 there.
TEST(MergeAddress, FillsOnlyUnknownMaskedFields) {
  const FidoAddress source = Address(2, 50, 1, 0);
  FidoAddress target = Address(0, 0, 100, 0);
  MergeAddress(kPartZone | kPartNet, source, target);
  EXPECT_EQ(target, Address(2, 50, 100, 0));

  // Zone 1 is already known and survives the source's 2; only net 0 becomes 50.
  target = Address(1, 0, 100, 0);
  MergeAddress(3, source, target);
  EXPECT_EQ(target, Address(1, 50, 100, 0));

  target = Address(0, 0, 0, 5);
  MergeAddress(kPartPoint, Address(2, 50, 1, 9), target);
  EXPECT_EQ(target, Address(0, 0, 0, 5));

  // Zone and net stay 0 although the source has 2 and 50, since the mask leaves them out.
  target = Address(0, 0, 0, 0);
  MergeAddress(kPartNode | kPartPoint, Address(2, 50, 1, 9), target);
  EXPECT_EQ(target, Address(0, 0, 1, 9));
}

TEST(ClearAddress, AllFieldsZero) {
  FidoAddress address = Address(2, 50, 1, 3);
  ClearAddress(address);
  EXPECT_EQ(address, Address(0, 0, 0, 0));
}

}  // namespace
}  // namespace quorvex
