#pragma once

#include <QObject>
#include <QTimer>

class Navigator;

// A visitor's flow leaves its peak behind in the allocator, a little higher now and then; a terminal
// that runs for months gives it back each time the flow ends. Not at once on the return to the first
// page: a walk over a fragmented heap takes milliseconds, in which other threads' allocations wait,
// and the page is shown first. A page or overlay opened over the first page before then puts it off
// until the next return. Lives as long as the navigator.
class FreedMemoryAfterReturn : public QObject {
  Q_OBJECT
public:
  explicit FreedMemoryAfterReturn(Navigator& navigator);

private:
  QTimer due_;
};
