/*
 * Turns a C++ type's runtime name into readable text, demangling it where the compiler's ABI
 * encodes names.
 */
#include "core/domain/json/type_name.h"

#include <QRegularExpression>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

QString typeName(const std::type_info& type) {
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle allocates the buffer with malloc, so it must be released with free; on failure
  // the raw name is used.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  QString name = QString::fromUtf8(status == 0 ? demangled.get() : type.name());
#else
  // MSVC names are readable already, with "struct " or "class " before each type.
  static const QRegularExpression kinds(QStringLiteral(R"(\b(struct|class|enum) )"));
  QString name = QString::fromUtf8(type.name()).remove(kinds);
#endif
  return name.replace(QStringLiteral("> >"), QStringLiteral(">>"));
}
