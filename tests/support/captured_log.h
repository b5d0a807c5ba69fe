#pragma once

#include <QStringList>

// Every message logged while it lives, kept instead of printed, so a test can read what the log
// would have shown. One at a time: it takes the process's message handler.
class CapturedLog {
public:
  CapturedLog();
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;
  ~CapturedLog();

  const QStringList& messages() const;
  QString text() const { return messages().join(u'\n'); }
};
