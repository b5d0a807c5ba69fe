// The installation's ".env" file, as an operator may have edited it, and each key it seems to name:
// saved with Windows line ends, it must give the same settings.
#include "fuzz_input.h"

#include "core/services/environment/env_file.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = fuzz::textOf(data, size);
  const EnvFile env = EnvFile::parse(text);
  const EnvFile withWindowsLineEnds = EnvFile::parse(QString(text).replace(u'\n', QStringLiteral("\r\n")));
  for (const QString& line : text.split(u'\n')) {
    const QString key = line.section(u'=', 0, 0).trimmed();
    if (env.contains(key) != withWindowsLineEnds.contains(key) ||
        env.value(key) != withWindowsLineEnds.value(key)) {
      fuzz::fail("Windows line ends change a setting:", key);
    }
  }
  return 0;
}
