#pragma once

#include <QString>

// What the terminal tells the server about the PC it runs on, read once at start.
struct MachineDescription {
  QString deviceId;
  QString userName;
  QString productName;
  QString computerName;
  QString operatingSystem;

  bool operator==(const MachineDescription&) const = default;
};

// Reads the description of this PC (built per platform).
MachineDescription readMachineDescription();
