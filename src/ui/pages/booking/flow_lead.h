#pragma once

// Whether a page of the booking road may lead the flow on from what the flow's holder publishes.
// Only an operation the page started itself leads on, and only until the page has led on once: the
// page opens its lead when it starts one (a booking start, a service, Continue, a duration) and closes
// it when it navigates. Any other state leads nowhere from here: the late answer of an operation whose
// page the visitor left by Back, or the answers that an edit on the confirmation page cleared. Errors
// are shown whoever started the operation.
class FlowLead {
public:
  void open() { open_ = true; }
  void close() { open_ = false; }
  bool isOpen() const { return open_; }

private:
  bool open_ = false;
};
