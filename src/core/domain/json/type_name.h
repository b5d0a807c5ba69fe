#pragma once

#include <QString>

#include <typeinfo>

// The name of a type as the code spells it ("DisplayPanel", "QList<ServiceInterval>"), for diagnostics.
QString typeName(const std::type_info& type);

template <typename T> QString typeNameOf() {
  return typeName(typeid(T));
}
