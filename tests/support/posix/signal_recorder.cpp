/*
 * Swaps in a SIGTERM handler that just sets a flag, and puts the previous action back at the end.
 * Flag and saved action are global, so two recorders must not overlap.
 */
#include "support/posix/signal_recorder.h"

namespace quorvex::testing {

namespace {

volatile std::sig_atomic_t delivered = 0;
struct sigaction previous {};

void Record(int) { delivered = 1; }

}  // namespace

SignalRecorder::SignalRecorder() {
  delivered = 0;
  struct sigaction record {};
  record.sa_handler = Record;
  sigemptyset(&record.sa_mask);
  sigaction(SIGTERM, &record, &previous);
}

SignalRecorder::~SignalRecorder() { sigaction(SIGTERM, &previous, nullptr); }

bool SignalRecorder::Delivered() const { return delivered != 0; }

}  // namespace quorvex::testing
