#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

// What every fuzz target shares: the input as bytes, text or JSON, and a finding that ends the run.
namespace fuzz {

// Qt's warnings about odd input would drown the fuzzer's own output; fatal messages still end the run.
inline void silenceQtMessages() {
  static const bool silenced = [] {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
      }
    });
    return true;
  }();
  (void)silenced;
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  silenceQtMessages();
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Invalid UTF-8 becomes replacement characters, as it does where the product reads network text.
inline QString textOf(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(bytesOf(data, size));
}

inline std::optional<QJsonDocument> jsonOf(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::nullopt;
  }
  return document;
}

// A broken property of the code under test: the fuzzer keeps the input that led here.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString()) {
  std::fprintf(stderr, "fuzz finding: %s %s\n", what, qPrintable(detail.left(4000)));
  std::abort();
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
