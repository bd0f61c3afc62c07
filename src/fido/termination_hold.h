#pragma once
// Holds off termination (SIGINT, SIGTERM, SIGHUP, Ctrl-C) while a message
// or a packet is being written, so no file is left half written by an
// interrupted run; a signal that came meanwhile is honoured when the
// outermost hold ends. Holds nest.

namespace quorvex {

class TerminationHold {
 public:
  TerminationHold();
  ~TerminationHold();
  TerminationHold(const TerminationHold&) = delete;
  TerminationHold& operator=(const TerminationHold&) = delete;
};

}  // namespace quorvex
