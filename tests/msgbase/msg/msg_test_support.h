#pragma once
// A *.MSG file with a distinct value in every header field, laid out byte
// by byte.

#include "support/fixtures.h"

namespace quorvex::testing {

// A report with a distinct value in every header field and a kludge line.
MsgFile SampleMsgFile();

}  // namespace quorvex::testing
