#pragma once
// The string toolkit: CP866 case mapping, trimming, words, fields, numbers,
// zero-terminated buffers and paths. Results are cut at 255 characters.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

// Case mapping, CP866 (Russian letters included).
unsigned char UpCaseChar(unsigned char c);
unsigned char LoCaseChar(unsigned char c);
unsigned char LoCaseAscii(unsigned char c);  // ASCII letters only
ShortString UpperCase(std::string_view s);
void UpperCaseInPlace(ShortString& s);
ShortString LowerCase(std::string_view s);

// Trimming and access (spaces only; tabs stay).
void Trim(ShortString& s);
ShortString TrimLeft(std::string_view s);
// Spaces and tabs at both ends removed.
ShortString TrimBlanks(std::string_view s);
char FirstChar(std::string_view s);  // '\0' for an empty text

// Words.
using CharSet = std::bitset<256>;
CharSet MakeCharSet(std::string_view members);
inline const CharSet kSpaceOnly = MakeCharSet(" ");
// The n-th (1-based) maximal run of characters not in delims; empty for 0 or
// past the last word.
ShortString ExtractWord(int n, std::string_view s, const CharSet& delims);
// Everything after the n-th space character of s; empty with fewer spaces.
ShortString WordTail(std::string_view s, int n);
// count characters from a 1-based index: an index below 1 counts as 1, an
// index past the end gives the empty text, a count of 0 or less takes none.
ShortString CopyText(std::string_view s, std::int32_t index, std::int32_t count);

// Fields: never shorten their input.
ShortString PadCh(std::string_view s, char c, std::uint8_t width);
ShortString Pad(std::string_view s, std::uint8_t width);
ShortString LeftPadCh(std::string_view s, char c, std::uint8_t width);
ShortString LeftPad(std::string_view s, std::uint8_t width);
ShortString CenterCh(std::string_view s, char c, std::uint8_t width);
ShortString Center(std::string_view s, std::uint8_t width);

// Numbers.
ShortString IntToStr(std::int32_t n);
std::int32_t StrToInt(std::string_view s);
// The number StrToInt reads, and whether the text was one number whole:
// false, with value 0, for anything else (an empty text too).
bool ParseInt(std::string_view s, std::int32_t& value);
std::int16_t StrToInt16(std::string_view s);
ShortString GroupThousands(std::string_view digits);
ShortString FormatThousands(std::int32_t n);
// 64-bit file sizes with separators, for the console.
ShortString FormatThousands64(std::int64_t n);
ShortString HexWord(std::uint16_t w);
ShortString HexLong(std::uint32_t n);

// Zero-terminated buffers of capacity bytes: nothing is read or written
// beyond them, and what does not fit with its NUL is cut.
void ToZString(char* buffer, std::size_t capacity, std::string_view s);
ShortString FromZString(const char* buffer, std::size_t capacity);
void ZStrCat(char* buffer, std::size_t capacity, const char* source);
std::size_t ZStrLen(const char* buffer, std::size_t capacity);

// Whether the path ends in "\\" or "/".
bool EndsInSeparator(std::string_view path);
// Appends "/" on this platform, unless the path is empty or already ends in
// either separator.
ShortString AddBackslash(std::string_view path);

}  // namespace quorvex
