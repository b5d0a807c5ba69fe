#include "core/services/crash_reports/exception_description.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace {

// The name as the source spells it ("DecodeError", "std::runtime_error") where the compiler's
// run-time library can say so; MSVC's names are readable already.
QString readableTypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  if (status == 0 && demangled) {
    return QString::fromUtf8(demangled.get());
  }
#endif
  return QString::fromUtf8(type.name());
}

} // namespace

ExceptionDescription ExceptionDescription::of(std::exception_ptr error) {
  const ExceptionDescription unknown{.type = QStringLiteral("unknown exception"), .message = {}};
  if (!error) {
    return unknown;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return {.type = readableTypeName(typeid(e)), .message = QString::fromUtf8(e.what())};
  } catch (...) {
    return unknown;
  }
}
