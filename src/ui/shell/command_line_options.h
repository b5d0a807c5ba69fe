#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

struct CommandLineOptions {
  // A host name: one of the two cloud domains, or a custom host. Absent keeps the stored region.
  std::optional<QString> region;
  // Only the exact value "1" (the default) opens the kiosk window.
  bool kiosk = true;

  bool operator==(const CommandLineOptions&) const = default;
};

class CommandLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads --region and --kiosk from the program's arguments (the first one is the program itself).
// Throws CommandLineError for an option it does not know or one without its value.
CommandLineOptions parseCommandLine(const QStringList& arguments);
