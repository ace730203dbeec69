#pragma once
// The hourglass while a long task runs: set when made, the default pointer back on every way out.

namespace platform {

class BusyCursor final {
public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
