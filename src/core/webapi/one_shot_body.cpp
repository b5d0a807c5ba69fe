/*
 * Hands out the body from front to back, moving an offset that nothing sets back.
 */
#include "core/webapi/one_shot_body.h"

#include <cstring>

OneShotBody::OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data)) {
  open(QIODevice::ReadOnly);
}

qint64 OneShotBody::readData(char* into, qint64 maxSize) {
  const qint64 count = std::min(maxSize, data_.size() - offset_);
  if (count <= 0) {
    // Tells QIODevice that no more will come; 0 would mean no data for now.
    return -1;
  }
  std::memcpy(into, data_.constData() + offset_, static_cast<size_t>(count));
  const bool first = offset_ == 0;
  offset_ += count;
  if (first) {
    Q_EMIT taken();
  }
  return count;
}
