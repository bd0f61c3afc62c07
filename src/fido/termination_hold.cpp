/*
 * Counts the live holds, so that only the outermost one calls HoldTermination and
 * ReleaseTermination on the current environment.
 */
#include "fido/termination_hold.h"

#include "platform/environment.h"

namespace quorvex {

namespace {

int depth = 0;

}  // namespace

TerminationHold::TerminationHold() {
  if (depth++ == 0) platform::CurrentEnvironment().HoldTermination();
}

TerminationHold::~TerminationHold() {
  if (--depth == 0) platform::CurrentEnvironment().ReleaseTermination();
}

}  // namespace quorvex
